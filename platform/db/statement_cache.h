#pragma once

#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace veska::db {

// Prepared statements of one connection, kept by their text. A statement in use (a
// routine may run the same text while its caller's statement is still stepping) is not
// handed out twice: the second user gets a fresh one that is finalized after use.
class StatementCache {
  public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    class Lease {
      public:
        Lease(sqlite3_stmt* stmt, Entry* entry) : stmt_(stmt), entry_(entry) {}
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        sqlite3_stmt* get() const { return stmt_; }

      private:
        sqlite3_stmt* stmt_;
        Entry* entry_;  // nullptr for a one-off statement
    };

    Lease acquire(const std::string& sql);

  private:
    sqlite3* db_;
    std::map<std::string, Entry> entries_;
};

}  // namespace veska::db

#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "result_set.h"

struct sqlite3;
struct sqlite3_stmt;

namespace veska::db {

// The columns of a prepared statement's result: they stay the same from one execution to
// the next, so they are worked out once. Names are unique (see uniqueColumnNames); a
// column without declared or hinted type is typed by each result's values.
struct StatementColumns {
    std::vector<ResultColumn> columns;
    std::vector<bool> dates;  // values of the column are date-times
};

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
        std::shared_ptr<const StatementColumns> columns;  // once described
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
        // The statement's columns as described by its first use; empty until then.
        std::shared_ptr<const StatementColumns>& columns() {
            return entry_ ? entry_->columns : ownColumns_;
        }

      private:
        sqlite3_stmt* stmt_;
        Entry* entry_;  // nullptr for a one-off statement
        std::shared_ptr<const StatementColumns> ownColumns_;
    };

    Lease acquire(const std::string& sql);

  private:
    sqlite3* db_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace veska::db

/*
 * Lends out prepared statements by SQL text and takes them back when the Lease ends. Leases point
 * into the cache, so they must end before it is destroyed.
 */
#include "statement_cache.h"

#include <sqlite3.h>

#include "sqlite_errors.h"

namespace veska::db {

StatementCache::~StatementCache() {
    for (auto& [sql, entry] : entries_) sqlite3_finalize(entry.stmt);
}

StatementCache::Lease::Lease(Lease&& other) noexcept
    : stmt_(other.stmt_), entry_(other.entry_), ownColumns_(std::move(other.ownColumns_)) {
    // The emptied source then skips its destructor's work, so the statement is released once.
    other.stmt_ = nullptr;
}

StatementCache::Lease::~Lease() {
    if (!stmt_) return;
    // Every execution binds all of its parameters again, so the old values may stay.
    sqlite3_reset(stmt_);
    if (entry_)
        entry_->busy = false;
    else
        sqlite3_finalize(stmt_);
}

StatementCache::Lease StatementCache::acquire(const std::string& sql) {
    auto it = entries_.find(sql);
    if (it != entries_.end() && !it->second.busy) {
        it->second.busy = true;
        return Lease(it->second.stmt, &it->second);
    }
    sqlite3_stmt* stmt = nullptr;
    check(db_, sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr));
    if (it != entries_.end()) return Lease(stmt, nullptr);
    // References to unordered_map elements survive rehashing, so the Lease may keep this address
    // while other texts are added.
    Entry& entry = entries_[sql];
    entry = Entry{stmt, true, nullptr};
    return Lease(stmt, &entry);
}

}  // namespace veska::db

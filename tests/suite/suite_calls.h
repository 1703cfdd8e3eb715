#pragma once

#include <functional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/database_error.h"

namespace veska::suite {

inline db::Binds oneBind(const std::string& name, db::Variant value) {
    db::Binds binds;
    binds.set(name, std::move(value));
    return binds;
}

// The first column of the first row.
inline db::Variant scalar(db::Connection& c, const std::string& sql, const db::Binds& binds = {}) {
    return c.select(sql, binds).rows.at(0).at(0);
}

// The database error that `action` raises, "no error" when it raises none.
inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace veska::suite

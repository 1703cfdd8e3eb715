/*
 * Sorts errors by dynamic type first, then by the code their text has to start with.
 */
#include "database_error.h"

#include <string_view>

namespace veska::db {

bool isUnavailable(const std::exception& error) {
    if (dynamic_cast<const DatabaseError*>(&error) == nullptr) return false;
    const std::string_view text = error.what();
    return text.starts_with("ORA-00054") || text.starts_with("ORA-03113");
}

}  // namespace veska::db

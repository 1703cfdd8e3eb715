#pragma once

#include <cstddef>
#include <string>

namespace veska::db::dialect {

// Errors of the rewrite. Messages name the construct or position, never the statement's
// text or literals (they may carry passwords or personal data).
[[noreturn]] void unsupported(const std::string& construct);
[[noreturn]] void syntaxError(const std::string& expected, std::size_t offset);
[[noreturn]] void wrongArgumentCount(const std::string& function);

}  // namespace veska::db::dialect

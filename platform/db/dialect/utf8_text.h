#pragma once

#include <string>
#include <string_view>

namespace veska::db::dialect {

// Text as characters, so that lengths and positions count characters as Oracle does on a
// UTF-8 database. A byte that is not valid UTF-8 becomes one character of its own (U+DC80 +
// byte) and is written back unchanged.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Case of Latin letters, accented ones included (ç -> Ç, ã -> Ã); other characters unchanged.
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);
bool isLetterOrDigit(char32_t c);

}  // namespace veska::db::dialect

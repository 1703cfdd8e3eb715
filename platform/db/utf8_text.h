#pragma once

#include <string>
#include <string_view>

namespace veska::db {

// Text as characters, so that lengths and positions count characters as Oracle does on a
// UTF-8 database. A byte that is not valid UTF-8 becomes one character of its own (U+DC80 +
// byte) and is written back unchanged.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Case of Latin letters, accented ones included (ç -> Ç, ã -> Ã); other characters unchanged.
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);
bool isLetterOrDigit(char32_t c);

// Whole-text forms of the above: case of UTF-8 text, its number of characters, and the text
// cut to at most `count` characters from character `start` (0-based).
std::string utf8Upper(const std::string& text);
std::string utf8Lower(const std::string& text);
std::size_t utf8Length(const std::string& text);
std::string utf8Substr(const std::string& text, std::size_t start, std::size_t count);

// The text without blanks (space, tab, CR, LF) at either end.
std::string trimmed(std::string_view text);

}  // namespace veska::db

#pragma once

#include <string>

namespace veska::db {

// Upper and lower case of UTF-8 text for ASCII and the Latin-1 letters (ç, ã, é …), the
// letters of the suite's languages; other characters are kept as they are.
std::string utf8Upper(const std::string& text);
std::string utf8Lower(const std::string& text);

// Number of characters (code points) of UTF-8 text, and the text cut to at most `count`
// characters from character `start` (0-based).
std::size_t utf8Length(const std::string& text);
std::string utf8Substr(const std::string& text, std::size_t start, std::size_t count);

}  // namespace veska::db

#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace veska::db {

// Names are ASCII; the C library's toupper would cost a call per character.
inline char upperNameChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Database names are compared without regard to case.
std::string upperName(std::string name);
inline bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperNameChar(x) == upperNameChar(y);
           });
}

// Orders names without regard to case, so maps keyed by names need no upper-case copies.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return upperNameChar(x) < upperNameChar(y); });
    }
};

}  // namespace veska::db

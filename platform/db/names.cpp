#include "names.h"

#include <algorithm>
#include <cctype>

namespace veska::db {
namespace {
int upper(char c) {
    return std::toupper(static_cast<unsigned char>(c));
}
}  // namespace

std::string upperName(std::string name) {
    for (char& c : name) c = static_cast<char>(upper(c));
    return name;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return upper(x) < upper(y); });
}

}  // namespace veska::db

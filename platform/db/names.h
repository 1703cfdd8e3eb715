#pragma once

#include <string>
#include <string_view>

namespace veska::db {

// Database names are compared without regard to case.
std::string upperName(std::string name);
bool sameName(std::string_view a, std::string_view b);

// Orders names without regard to case, so maps keyed by names need no upper-case copies.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace veska::db

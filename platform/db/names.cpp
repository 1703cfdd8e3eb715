#include "names.h"

#include <cctype>

namespace veska::db {

std::string upperName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace veska::db

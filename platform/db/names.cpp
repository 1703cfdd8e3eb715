/*
 * Takes the name by value and upper-cases that copy in place.
 */
#include "names.h"

namespace veska::db {

std::string upperName(std::string name) {
    for (char& c : name) c = upperNameChar(c);
    return name;
}

}  // namespace veska::db

#pragma once

#include <string>

namespace veska::db {

// Database names are compared without regard to case: keys are kept in upper case.
std::string upperName(std::string name);

}  // namespace veska::db

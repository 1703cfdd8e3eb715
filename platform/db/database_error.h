#pragma once

#include <stdexcept>
#include <string>

namespace veska::db {

// Raised by every failing statement; the text carries the engine's own message.
class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace veska::db

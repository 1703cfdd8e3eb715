#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace veska::db {

// Raised by every failing statement; the text carries the engine's own message.
class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// True for a database that could not answer: its lock held past the busy timeout, or an
// engine failure. A caller that reads a failed statement as "no row" or "no value" lets
// such an error pass, so that the operator sees the database's text and not a wrong reason.
bool isUnavailable(const std::exception& error);

}  // namespace veska::db

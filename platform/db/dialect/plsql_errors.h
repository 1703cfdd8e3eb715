#pragma once

#include <string>

#include "../database_error.h"

namespace veska::db::dialect::plsql {

// A user exception raised by RAISE; handlers match it by its declaration, not by text.
class UserException : public DatabaseError {
  public:
    UserException(int id, const std::string& name);
    int id() const { return id_; }

  private:
    int id_;
};

// The Oracle code of a predefined exception name (NO_DATA_FOUND → 1403), 0 when unknown.
int predefinedException(const std::string& upperName);

// The Oracle message for a predefined exception's code ("ORA-01403: no data found").
std::string predefinedMessage(int oraCode);

// The code of the first "ORA-nnnnn" in an error text; 0 when it carries none.
int oraCodeOf(const std::string& message);

// SQLCODE for a failure: +100 for no data found, 1 for a user exception, minus the ORA code.
int sqlCodeOf(const std::exception& error);

// Parse-time failures, worded as the server's compiler words them.
[[noreturn]] void unsupported(const std::string& construct);
[[noreturn]] void undeclared(const std::string& name);
[[noreturn]] void compileError(const std::string& message);

}  // namespace veska::db::dialect::plsql

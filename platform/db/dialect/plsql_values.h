#pragma once

#include "../variant.h"
#include "plsql_program.h"

namespace veska::db::dialect::plsql {

// Converts a value assigned to a local to the local's declared type, as Oracle's implicit
// conversions do; a value that does not fit raises ORA-06502.
Variant convertForLocal(const Variant& value, const Local& local);

}  // namespace veska::db::dialect::plsql

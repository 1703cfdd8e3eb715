#pragma once

#include <span>

#include "sql_function_call.h"

namespace veska::db::dialect {

// The functions of each family, registered together by registerOracleFunctions.
std::span<const SqlFunction> oracleTextFunctions();
std::span<const SqlFunction> oracleNumberFunctions();
std::span<const SqlFunction> oracleDateFunctions();

}  // namespace veska::db::dialect

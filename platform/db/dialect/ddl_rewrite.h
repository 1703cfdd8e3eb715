#pragma once

#include <optional>
#include <string>

#include "emitter.h"
#include "sql_parser.h"

namespace veska::db::dialect {

// CREATE TABLE / INDEX / VIEW / SEQUENCE and DROP for the suite's schema files, with the
// parser standing after CREATE or DROP; names and types as the emitter's target has them.
std::string rewriteCreate(SqlParser& parser, Emitter& emitter);
std::string rewriteDrop(SqlParser& parser, Emitter& emitter);

// SET ROLE r [IDENTIFIED BY p], with the parser standing after SET.
RoleRequest parseSetRole(SqlParser& parser);

}  // namespace veska::db::dialect

#pragma once

#include <string>

#include "sql_parser.h"
#include "sqlite_emitter.h"

namespace veska::db::dialect {

// CREATE TABLE / INDEX / VIEW / SEQUENCE and DROP for the suite's schema files, with the
// parser standing after CREATE or DROP. Schema tables become "S.T"; a sequence is a row
// of veska_sequence.
std::string rewriteCreate(SqlParser& parser, SqliteEmitter& emitter);
std::string rewriteDrop(SqlParser& parser, SqliteEmitter& emitter);

// SET ROLE r [IDENTIFIED BY p], with the parser standing after SET.
std::string rewriteSetRole(SqlParser& parser);

}  // namespace veska::db::dialect

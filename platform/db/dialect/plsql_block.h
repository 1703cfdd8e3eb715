#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../variant.h"
#include "rewrite.h"

namespace veska::db {
class Connection;
}

namespace veska::db::dialect::plsql {

struct BlockProgram;  // a parsed anonymous block; immutable, shared by every run

// Parses an anonymous block from BEGIN or DECLARE to its final END (an optional ";" and
// "/" may follow). Its SQL statements are rewritten once here with `context`, block
// variables becoming bind slots. Raises DatabaseError naming an unsupported construct.
std::shared_ptr<const BlockProgram> parseBlock(const TokenList& tokens,
                                               const RewriteContext& context);

// Runs a program on `connection`. The caller holds the connection's lock and provides
// atomicity; `parameter` gives the value of each :name the block uses. An error leaves
// as DatabaseError (RAISE_APPLICATION_ERROR gives "ORA-2xxxx: text").
void runBlock(const BlockProgram& program, Connection& connection,
              const std::function<Variant(const std::string& upperName)>& parameter);

}  // namespace veska::db::dialect::plsql

/*
 * The base answer for engines without server routines: a call fails as undeclared.
 */
#include "engine.h"

#include "database_error.h"

namespace veska::db {

Variant Engine::callServerRoutine(const std::string& name, const std::vector<Variant>&) {
    throw DatabaseError("PLS-00201: identifier '" + name + "' must be declared");
}

}  // namespace veska::db

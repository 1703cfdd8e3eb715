/*
 * Checks a routine's argument count before its body indexes into them.
 */
#include "routine_args.h"

#include "platform/db/database_error.h"

namespace veska::suite {

void requireArgs(const std::string& routine, const std::vector<db::Variant>& args,
                 std::size_t least, std::size_t most) {
    // Both bounds are inclusive: 17 and 17 accept exactly 17.
    if (args.size() < least || args.size() > most)
        throw db::DatabaseError("PLS-00306: wrong number or types of arguments in call to '" +
                                routine + "'");
}

}  // namespace veska::suite

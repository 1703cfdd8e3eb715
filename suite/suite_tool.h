#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veska::suite {

// The veska-suite command line (arguments after the program name):
//   init DATABASE                      create a suite database with the demo plant
//   reset DATABASE                     delete a suite database and create it again
//   sql DATABASE "<statement>" [name=value ...]
// DATABASE is a file or a PostgreSQL address ("postgresql://...").
// `sql` runs as the administrator session (USER is SYSTEM; on a server, the address's user).
// Returns the exit status; errors go to `err` with the engine's message.
int runSuiteTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace veska::suite

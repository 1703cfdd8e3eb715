#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veska::suite {

// The veska-suite command line (arguments after the program name):
//   init FILE                          create a suite database with the demo plant
//   reset FILE                         delete a suite database and create it again
//   sql FILE "<statement>" [name=value ...]
// `sql` runs as the administrator session (USER is SYSTEM). Returns the exit status;
// errors go to `err` with the engine's message.
int runSuiteTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace veska::suite

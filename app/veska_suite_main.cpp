// veska-suite: creates, resets and queries a suite database file (see suite/suite_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "suite/suite_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return veska::suite::runSuiteTool(arguments, std::cout, std::cerr);
}

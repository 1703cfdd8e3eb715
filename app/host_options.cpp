/*
 * Turns the command line into a HostOptions by walking the arguments once, pairing each option
 * with the value after it. Fields whose option is absent keep the struct's defaults, and a
 * repeated option keeps its last value. Any argument that does not fit raises the usage text, so
 * no partly filled result is returned.
 */
#include "host_options.h"

#include <stdexcept>

namespace veska::app {
namespace {

const char* const kUsage =
    "usage: veska-host [--database FILE] [--user NAME] [--password PASSWORD]\n"
    "                  [--open station|prelabels|automation] [--language 1|2|3]\n"
    "                  [--library FILE] [--smoke] [--screenshot FILE.png]\n"
    "                  [--line ID] [--printer-port PORT] [--scenario FOLDER]";

}  // namespace

HostOptions parseHostOptions(int argc, char** argv) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // This flag takes no value, so it is matched before the check that another argument
        // follows and may stand last.
        if (option == "--smoke") {
            options.smoke = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(kUsage);
        const std::string value = argv[++i];
        if (option == "--database") {
            options.database = value;
        } else if (option == "--user") {
            options.user = value;
        } else if (option == "--password") {
            options.password = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--line") {
            options.line = value;
        } else if (option == "--scenario") {
            options.scenario = value;
        } else if (option == "--printer-port") {
            options.printerPort = value;
        } else if (option == "--library") {
            options.library = value;
        } else if (option == "--open" &&
                   (value == "station" || value == "prelabels" || value == "automation")) {
            options.open = value;
        } else if (option == "--language" && (value == "1" || value == "2" || value == "3")) {
            // The condition admits only the digits 1 to 3, so '2' - '0' gives 2.
            options.language = value[0] - '0';
        } else {
            // Also reached by --open or --language with a value outside its list.
            throw std::invalid_argument(kUsage);
        }
    }
    return options;
}

}  // namespace veska::app

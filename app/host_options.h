#pragma once

#include <optional>
#include <string>

namespace veska::app {

struct HostOptions {
    std::string database = "demo/plant.db";
    std::string user = "SUPERVISOR";
    std::string password;  // empty: the demo account's password of `user`
    std::string library;   // empty: libveska_etiquetas.so beside the host
    std::string open;      // station | prelabels | automation
    int language = 1;
    bool smoke = false;       // run unattended: sync, open each window, report, exit
    std::string screenshot;   // save the launcher (with --open station: the station) and exit
    std::string line;         // the station's line, chosen in its login
    std::string printerPort;  // the station's printer port, typed in its login
    std::string scenario;     // with --open station: the operator's demo session; with --open
                              // automation: the demo line of --line; its devices'
                              // files in this folder
};

// Reads the command line; a bad option raises std::invalid_argument with the usage text.
HostOptions parseHostOptions(int argc, char** argv);

}  // namespace veska::app

#pragma once

#include "app/host_options.h"
#include "app/plugin_library.h"
#include "platform/db/connection.h"

namespace veska::app {

// The operator's demo session at the station, through the loaded library: the simulators keep
// their files in the folder of `--scenario`, the workstation's scale port leads to the simulated
// scale, the operator logs in and works the scenario. Prints "station demo: B boxes, L labels,
// R refused" and, when a step did not come out, which. Returns 0 when every step came out.
int runStationDemo(const PluginLibrary& library, db::Connection& connection,
                   const HostOptions& options);

}  // namespace veska::app

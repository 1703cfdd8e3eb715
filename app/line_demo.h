#pragma once

#include "app/host_options.h"
#include "app/plugin_library.h"
#include "platform/db/connection.h"

namespace veska::app {

// The demo automated line `--line` through the loaded library: the workstation's labels go
// to a printer simulator keeping its files in the folder of `--scenario`, the automated
// window starts the line, and `veska-sim conveyor` feeds the line's pre-labels (10 % refused
// on purpose, at least one); the reader-and-scale line reads them on a pseudo-terminal and
// weighs them on a scale simulator on another. Prints "automated line <supplier>: A accepted,
// R refused, E entries, L labels". Returns 0 when every box was recorded and
// accepted = entries = labels with some refused.
int runLineDemo(const PluginLibrary& library, db::Connection& connection,
                const HostOptions& options);

}  // namespace veska::app

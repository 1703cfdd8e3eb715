#pragma once

#include <QStringList>

namespace veska::sim {

// veska-sim printer --listen HOST:PORT --out DIR
// A raw network label printer: each connection is one job, kept when the peer closes it as
// the next numbered file of DIR (0001.zpl, 0002.zpl ...). A line per job on the standard
// output. Standard input: "quit" ends the simulator.
int runPrinter(const QStringList& arguments);

}  // namespace veska::sim

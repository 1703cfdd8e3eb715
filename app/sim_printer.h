#pragma once

#include <QStringList>

namespace veska::sim {

// veska-sim printer --listen HOST:PORT --out DIR [--stamp] [--png [--dpi N]]
// A raw network label printer: each connection is one job, kept when the peer closes it as
// the next numbered file of DIR (0001.zpl, 0002.zpl ...). A line per job on the standard
// output (with --stamp: ", last byte at MS", the monotonic clock). With --png the picture of
// each job is kept beside it (0001.png), drawn at N dpi (203, 300 or 600; default 203), before
// its line is written. Port 0 listens on a free
// port, which the first line names. Standard input: "quit" ends the simulator.
int runPrinter(const QStringList& arguments);

}  // namespace veska::sim

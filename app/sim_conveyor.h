#pragma once

#include <QStringList>

namespace veska::sim {

// veska-sim conveyor asuan|aplipack|torfresma|reader --database FILE --line N
//     [--rate BOXES_PER_MIN] [--count N] [--refuse PERCENT] [--address HOST:PORT]
//     [--link PATH] [--delay MS] [--hold] [--user NAME --password TEXT]
// Feeds the line's pre-labels as its conveyor would, one box at a time, some refused on
// purpose (a pre-label that does not exist), and prints a line per box with the reply and
// its latency:
//   torfresma  connects to the workstation (127.0.0.1:9096) and reads each box's reply
//   aplipack   listens for the workstation (127.0.0.1:9095); no reply is expected
//   asuan      a PLC for the OPC client library (127.0.0.1:9097); a box is done when the
//              workstation has written "0" and then "1" to the write item
//   reader     a barcode reader on a new pseudo-terminal (--link makes a symbolic link;
//              --delay gives the workstation time to open it)
// A conveyor the workstation connects to first prints "conveyor SUPPLIER listening on
// HOST:PORT", the reader "reader on DEVICE".
// At the end: "conveyor SUPPLIER: N boxes, A accepted, R refused, U unanswered"; with --hold
// the conveyor stays up afterwards (a PLC the line still polls) until it is ended.
int runConveyor(const QStringList& arguments);

}  // namespace veska::sim

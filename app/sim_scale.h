#pragma once

#include <QStringList>

namespace veska::sim {

// veska-sim scale --model MODEL (--pty [--link PATH] | --tcp HOST:PORT) [--interval MS]
//                 [--stamp]
// Sends the model's frames continuously. Standard input sets what the scale shows:
//   12.345     a stable weight in kilograms
//   ~12.345    an oscillating weight around it
//   mute       stop sending (a silent scale); "unmute" sends again
//   drop       end the current network connections
//   quit       end the simulator
// With --stamp a line per frame sent: "frame stable|oscillating KG at MS" (monotonic clock).
int runScale(const QStringList& arguments);

}  // namespace veska::sim

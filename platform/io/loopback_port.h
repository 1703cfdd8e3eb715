#pragma once

#include <QtGlobal>

namespace veska::io {

// A loopback TCP port that nothing listens on at the moment of the call (the system's
// choice), for a local peer started next.
quint16 freeLoopbackPort();

}  // namespace veska::io

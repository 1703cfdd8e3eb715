/*
 * Listens on port 0, which lets the system choose, and releases the port when the probe is
 * destroyed.
 */
#include "loopback_port.h"

#include <QTcpServer>

namespace veska::io {

quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace veska::io

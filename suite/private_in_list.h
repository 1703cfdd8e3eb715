#pragma once

#include "platform/db/connection.h"

namespace veska::suite {

// Makes the rows of the IN-list table VESKA.CLAUSULA_IN private to the connection and to
// the thread that writes them: two stations, two processes or the window thread and a
// reading thread on one connection never see or clear each other's keys. A view of the
// same name in the connection's temporary schema stands in front of the shared table.
void makeInListPrivate(db::Connection& connection);

}  // namespace veska::suite

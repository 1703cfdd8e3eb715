#pragma once

namespace veska::db {

// How long a statement waits for another process's lock on the database file before it
// fails with ORA-00054: the setting VESKA_DB_BUSY_TIMEOUT in seconds (decimals allowed),
// 10 seconds when unset or not a number.
int busyTimeoutMs();

}  // namespace veska::db

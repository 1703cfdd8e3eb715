#pragma once

#include <chrono>

struct sqlite3;

namespace veska::db {

// How long a statement waits for another process's lock on the database file before it
// fails with ORA-00054: the setting VESKA_DB_BUSY_TIMEOUT in seconds (decimals allowed),
// 10 seconds when unset or not a number.
int busyTimeoutMs();

// Waits for another process's lock in short steps: the engine's own wait sleeps whole
// milliseconds and more, far longer than a label's unit of work holds the lock, so that
// processes writing at once would mostly sleep.
class BusyWait {
  public:
    explicit BusyWait(int timeoutMs) : timeout_(timeoutMs) {}
    void install(sqlite3* db);

  private:
    static int retry(void* self, int attempt);
    std::chrono::milliseconds timeout_;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace veska::db

/*
 * Reads the lock timeout from the environment and serves as SQLite's busy handler, sleeping
 * briefly between attempts until the time is up. SQLite keeps the pointer given by install, so the
 * BusyWait must stay in place while the connection can call it.
 */
#include "busy_timeout.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace veska::db {

int busyTimeoutMs() {
    constexpr int kDefaultMs = 10000;
    const char* setting = std::getenv("VESKA_DB_BUSY_TIMEOUT");
    if (setting == nullptr || *setting == '\0') return kDefaultMs;
    char* end = nullptr;
    const double seconds = std::strtod(setting, &end);
    // "0.5" gives 500 ms and "0" fails at once; "5s", a negative number or more than an hour falls
    // back to the default.
    if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 3600) return kDefaultMs;
    return static_cast<int>(std::lround(seconds * 1000));
}

void BusyWait::install(sqlite3* db) {
    sqlite3_busy_handler(db, &BusyWait::retry, this);
}

// 50 µs, doubling up to 1 ms, until the timeout has passed since the first attempt.
int BusyWait::retry(void* self, int attempt) {
    auto& wait = *static_cast<BusyWait*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) wait.since_ = now;
    if (now - wait.since_ >= wait.timeout_) return 0;
    // The capped shift cannot overflow: 50, 100, 200, 400, 800, then 1600 cut to 1000 µs.
    const auto step = std::chrono::microseconds(50 << std::min(attempt, 5));
    std::this_thread::sleep_for(
        std::min<std::chrono::microseconds>(step, std::chrono::milliseconds(1)));
    return 1;
}

}  // namespace veska::db

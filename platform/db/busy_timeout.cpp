#include "busy_timeout.h"

#include <cmath>
#include <cstdlib>

namespace veska::db {

int busyTimeoutMs() {
    constexpr int kDefaultMs = 10000;
    const char* setting = std::getenv("VESKA_DB_BUSY_TIMEOUT");
    if (setting == nullptr || *setting == '\0') return kDefaultMs;
    char* end = nullptr;
    const double seconds = std::strtod(setting, &end);
    if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 3600) return kDefaultMs;
    return static_cast<int>(std::lround(seconds * 1000));
}

}  // namespace veska::db

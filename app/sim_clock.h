#pragma once

#include <QString>
#include <chrono>

namespace veska::sim {

// The machine's monotonic clock in milliseconds, as "--stamp" prints it: every process on the
// machine reads the same clock, so a bench can set a simulator's moments beside its own.
inline QString monotonicMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return QString::number(std::chrono::duration<double, std::milli>(since).count(), 'f', 3);
}

}  // namespace veska::sim

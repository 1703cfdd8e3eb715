/*
 * Hands out reconnect waits that double up to the cap: with the defaults 1, 2, 4, 8, 16, 30, 30 s.
 */
#include "backoff.h"

#include <algorithm>

namespace veska::io {

Backoff::ms Backoff::nextDelay() {
    const ms delay = next_;
    next_ = std::min(next_ * 2, cap_);
    return delay;
}

void Backoff::disconnected(Clock::time_point now) {
    if (upSince_ != Clock::time_point{} && now - upSince_ >= stable_) next_ = first_;
    // Cleared, so a second call without connected() in between leaves the waits as they are.
    upSince_ = {};
}

}  // namespace veska::io

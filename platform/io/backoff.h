#pragma once

#include <chrono>

namespace veska::io {

// The reconnect policy of a link: waits of 1 s, 2 s, 4 s... up to a cap between failed
// attempts. The waits start again from the first only once a connection stayed up for a
// while, so that a peer that accepts and drops at once is not hammered.
class Backoff {
  public:
    using Clock = std::chrono::steady_clock;
    using ms = std::chrono::milliseconds;

    explicit Backoff(ms first = ms(1000), ms cap = ms(30000), ms stable = ms(10000))
        : first_(first), cap_(cap), stable_(stable), next_(first) {}

    // The wait before the next attempt; the one after it doubles, up to the cap.
    ms nextDelay();
    void connected(Clock::time_point now = Clock::now()) { upSince_ = now; }
    // Starts the waits again when the connection that ended stayed up long enough.
    void disconnected(Clock::time_point now = Clock::now());

  private:
    ms first_;
    ms cap_;
    ms stable_;
    ms next_;
    Clock::time_point upSince_{};
};

}  // namespace veska::io

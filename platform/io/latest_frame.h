#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

#include "frame_queue.h"

namespace veska::io {

// The last frame of a device that sends all the time (a scale): each new frame replaces
// the previous one, so the reader always gets the newest and nothing piles up.
class LatestFrame {
  public:
    void set(Frame frame);
    // The last frame and its number (counting from 1); no frame yet gives number 0.
    std::pair<std::optional<Frame>, quint64> get() const;
    // Waits until a frame numbered after `seen` is in, the deadline passes or a stop is
    // requested; true when a newer frame is in.
    bool waitNewer(quint64 seen, std::stop_token stop,
                   std::chrono::steady_clock::time_point deadline);

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Frame> frame_;
    quint64 number_ = 0;
};

}  // namespace veska::io

/*
 * Keeps one frame and a running number under one mutex; a reader gives the number it got from
 * get() to waitNewer() to sleep until set() brings a later one.
 */
#include "latest_frame.h"

namespace veska::io {

void LatestFrame::set(Frame frame) {
    {
        std::lock_guard lock(mutex_);
        frame_ = std::move(frame);
        ++number_;
    }
    changed_.notify_all();
}

std::pair<std::optional<Frame>, quint64> LatestFrame::get() const {
    std::lock_guard lock(mutex_);
    return {frame_, number_};
}

bool LatestFrame::waitNewer(quint64 seen, std::stop_token stop,
                            std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // A reader that saw 3 while the number is now 5 returns at once; frame 4 is gone.
    return changed_.wait_until(lock, stop, deadline, [&] { return number_ > seen; });
}

}  // namespace veska::io

/*
 * Passes frames from one thread to another in order of arrival, under one mutex: push() appends
 * and wakes a waiting pop(), which takes from the front.
 */
#include "frame_queue.h"

namespace veska::io {

bool FrameQueue::push(Frame frame) {
    {
        std::lock_guard lock(mutex_);
        // The frame was taken by value, so a refused one is gone once this returns.
        if (frames_.size() >= capacity_) return false;
        frames_.push_back(std::move(frame));
    }
    ready_.notify_one();
    return true;
}

std::optional<Frame> FrameQueue::pop(std::stop_token stop, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The result is that of the last look at the queue, so a frame already there is handed out
    // even after a stop request.
    if (!ready_.wait_for(lock, stop, timeout, [this] { return !frames_.empty(); })) return {};
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

std::optional<Frame> FrameQueue::tryPop() {
    std::lock_guard lock(mutex_);
    if (frames_.empty()) return {};
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

std::size_t FrameQueue::size() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
}

void FrameQueue::clear() {
    std::lock_guard lock(mutex_);
    frames_.clear();
}

}  // namespace veska::io

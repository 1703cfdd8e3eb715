#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace veska::io {

// One message as a link received it, whole, with the peer it came from, so that an answer
// goes back to that peer only.
struct Frame {
    QByteArray bytes;
    quint64 origin = 0;  // the link's id of the peer; 0 for a link with one peer
    std::chrono::steady_clock::time_point arrived = std::chrono::steady_clock::now();
};

// The bounded, locked queue between a link's worker and the thread that handles its
// messages. A full queue refuses a frame (the worker reports it) instead of blocking the
// worker's event loop.
class FrameQueue {
  public:
    explicit FrameQueue(std::size_t capacity = 1024) : capacity_(capacity) {}

    bool push(Frame frame);
    // The next frame, or nothing when the timeout passes or a stop is requested first.
    std::optional<Frame> pop(std::stop_token stop, std::chrono::milliseconds timeout);
    std::optional<Frame> tryPop();
    std::size_t size() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<Frame> frames_;
    std::size_t capacity_;
};

// Where a link's worker hands its frames: false when the frame was refused.
using FrameSink = std::function<bool(Frame)>;

inline FrameSink sinkOf(FrameQueue& queue) {
    return [&queue](Frame frame) { return queue.push(std::move(frame)); };
}

}  // namespace veska::io

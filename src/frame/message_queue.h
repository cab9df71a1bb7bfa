// Posted messages wait for a frame end: one posted during frame N is handled at the end of
// frame N+1. Posts made while the queue is being handled wait for the next frame end.
#pragma once

#include <functional>
#include <vector>

#include "core/message.h"

namespace pibbet {

class MessageQueue {
public:
    void Post(Message message) { next_.push_back(std::move(message)); }

    // Handles what was posted before the previous frame end, then moves this frame's posts up.
    void Dispatch(const std::function<void(const Message&)>& handle);

    bool Empty() const { return current_.empty() && next_.empty(); }

private:
    std::vector<Message> current_;  // handled at the coming frame end
    std::vector<Message> next_;     // new posts
};

}  // namespace pibbet

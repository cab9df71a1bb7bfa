#include "frame/message_queue.h"

#include <utility>

namespace pibbet {

void MessageQueue::Dispatch(const std::function<void(const Message&)>& handle) {
    // Taken out first: a handler may post, and posts must not land in the list being walked.
    std::vector<Message> batch = std::move(current_);
    current_.clear();
    for (const Message& message : batch) handle(message);
    std::swap(current_, next_);
}

}  // namespace pibbet

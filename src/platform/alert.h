// Native alert dialogs: a title, a message and one or two buttons. They never block the frame
// loop; the answer comes later through the callback. One shows at a time, the others wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pibbet {

// The pressed button, 1-based in the order given; 0 when the alert was cancelled.
using AlertDone = std::function<void(int button)>;

struct AlertId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Alerts {
public:
    virtual ~Alerts() = default;
    virtual AlertId Show(std::string title, std::string message, std::vector<std::string> buttons,
                         AlertDone done = {}) = 0;
    // Closes a shown or waiting alert; its callback gets 0.
    virtual void Cancel(AlertId alert) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace pibbet

// Recording stand-in for alert dialogs: the test reads what was shown and presses buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/alert.h"

namespace pibbet {

class FakeAlerts : public Alerts {
public:
    struct Shown {
        AlertId id;
        std::string title, message;
        std::vector<std::string> buttons;
        AlertDone done;
        bool open = true;
    };

    AlertId Show(std::string title, std::string message, std::vector<std::string> buttons,
                 AlertDone done = {}) override;
    void Cancel(AlertId alert) override;
    bool IsShowing() const override { return Open() != nullptr; }

    // Presses a button (1-based) of the oldest open alert; false when none is open.
    bool Press(int button);
    // Presses the button with this caption.
    bool Press(const std::string& caption);
    const Shown* Open() const;
    const Shown& Last() const { return shown.back(); }

    std::vector<Shown> shown;
};

}  // namespace pibbet

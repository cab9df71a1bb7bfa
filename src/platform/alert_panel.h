// Alerts drawn by the platform: a dimmed screen, a panel with the title, the message
// (wrapped to the panel) and a row of buttons. A button fires when a touch that began on it
// ends on it. Alerts wait in line; the callback runs after the panel has gone.
#pragma once

#include <deque>
#include <memory>

#include "platform/alert.h"
#include "platform/display.h"
#include "platform/events.h"

namespace pibbet {

class Group;
class Stage;

class StageAlerts : public Alerts {
public:
    // Draws into layer, which the owner keeps above the game.
    StageAlerts(Stage& stage, std::shared_ptr<Group> layer);
    ~StageAlerts() override;

    AlertId Show(std::string title, std::string message, std::vector<std::string> buttons,
                 AlertDone done = {}) override;
    void Cancel(AlertId alert) override;
    bool IsShowing() const override { return current_ != nullptr; }

private:
    struct Pending {
        AlertId id;
        std::string title, message;
        std::vector<std::string> buttons;
        AlertDone done;
    };
    // The back key answers the alert on show with 0, as a phone's does; the game never sees it.
    bool OnKey(const KeyEvent& event);
    void ShowNext();
    void Build(const Pending& alert);
    void Close(int button);

    Stage& stage_;
    std::shared_ptr<Group> layer_;
    std::shared_ptr<Group> panel_;
    std::unique_ptr<Pending> current_;
    std::deque<Pending> waiting_;
    std::uint64_t lastId_ = 0;
    int pressed_ = 0;  // button under a touch that began on it
    ListenerId keyListener_ = 0;
};

// Breaks text into lines no wider than width in the font (at blanks; "\n" always breaks).
std::vector<std::string> WrapText(const std::string& text, const std::string& font, double size,
                                  double width);

}  // namespace pibbet

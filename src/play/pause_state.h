// The pause menu over a level: resume, restart at the last checkpoint (a tap on the restart
// button) or at the start (holding it for three seconds, with a countdown), leave for the
// screen the level was started from, and the options. The level stands still beneath it,
// since only the top state is updated.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame/base_state.h"
#include "platform/display.h"

namespace pibbet {

class GameplayState;
class ImageButton;
class StateFactory;
class TextButton;

class PauseState : public BaseState {
public:
    static constexpr double kHoldSeconds = 3;
    // A hold that slides this far on either axis is let go.
    static constexpr double kHoldSlack = 40;
    static constexpr double kShadeAlpha = 128.0 / 255;
    static constexpr double kShadeMs = 200;
    static constexpr double kPanelMs = 200;
    static constexpr double kMessageMs = 300;
    static constexpr double kMessageX = 0.44;  // share of the content width
    static constexpr const char* kResumeSound = "pause_resume.mp3";

    // Over the play state `play`, with its level index (none for own levels and test plays),
    // its level name and spider.
    PauseState(GameFrame& game, const std::shared_ptr<GameplayState>& play);

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    // The hold listener on the restart button.
    bool touch(const TouchEvent& event);

    std::optional<double> levelIndex;
    std::string levelName;

    std::shared_ptr<Group> panel;
    std::shared_ptr<Group> resetMsg;
    std::shared_ptr<Text> dropCounter, textCounter;
    double startX = 0, startY = 0;
    bool updateCount = false;
    double timer = 0;

    std::shared_ptr<ImageButton> restartButton, resumeButton, exitButton;
    std::shared_ptr<TextButton> optionsButton;  // none while the options cannot open

private:
    void BuildTitle(double k);
    void BuildCountdown(double k);
    void BuildButtons(double k);
    void BuildOptionsButton(double k);
    void ReleaseHold(int touchId);
    // The spider's animation, held while the menu is up.
    void HoldSpider(bool hold);

    std::weak_ptr<GameplayState> play_;
    int holdTouch_ = -1;
    ListenerId holdListener_ = 0;
};

// Registers the pause menu. It opens only over a play state on top of the stack.
void RegisterPauseState(StateFactory& factory);

}  // namespace pibbet

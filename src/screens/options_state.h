// The options: sound and music switches, the control scheme, the level clock and, on phones,
// vibration and the shake gesture; the ways to the dressing room, the tutorial slideshow and
// the credits. Volumes and the shake flag change at once; the rest is announced on leaving,
// so that the options file is written once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/base_state.h"
#include "screens/menu_machine.h"

namespace pibbet {

class ImageButton;
class OnOffSlider;
class TextButton;

class OptionsState : public BaseState {
public:
    // The volumes of the audio manager and the preferred scheme letter when it was pushed.
    OptionsState(GameFrame& game, double sfxVolume, double musicVolume, std::string control);

    void ChangeControlScheme();
    void ChangeTimer();
    void ChangeVibrate();
    void ChangeNoShake();
    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    void SaveOptions();

    // Two buttons on one spot; the one for the current value shows.
    struct Toggle {
        std::shared_ptr<ImageButton> whenOn, whenOff;
        void Show(bool on);
    };

    bool sfxStart, musicStart;
    std::string controlStart, control;
    bool timer, vibrate;
    std::shared_ptr<OnOffSlider> soundSwitch, musicSwitch;
    Toggle controlButtons;  // on: finger ("P"), off: joystick ("A")
    Toggle timerButtons, vibrateButtons, noShakeButtons;
    std::vector<Gear> gears;
    std::vector<std::shared_ptr<TextButton>> textButtons;
    std::shared_ptr<ImageButton> dressingRoomButton, backButton;

private:
    Toggle AddToggle(const char* onBase, const char* offBase, void (OptionsState::*change)(),
                     double x, double y);
};

}  // namespace pibbet

// The ending: days and nights go by outside the machine until it rattles, its door bursts and
// Pibbet jumps free; the last slide rolls the end credits, and a touch after they stop goes
// back to the main menu.
#pragma once

#include <memory>
#include <random>

#include "platform/display.h"
#include "screens/story_state.h"

namespace pibbet {

class CreditsWidget;

class OutroState : public StoryState {
public:
    // A shine and its own pending delay and tween, cancelled when the credits roll.
    struct Shine {
        std::shared_ptr<Image> image;
        TimerHandle delay;
        TweenHandle tween;
    };
    // A sun with its glow and the shadow it casts.
    struct Sun {
        std::shared_ptr<Image> glow, body, shadow;
    };

    explicit OutroState(GameFrame& game);
    ~OutroState() override;

    void Enter() override;
    void Update(double dt) override;
    void PopSun(const Sun& sun);
    void PopMoon();
    void Glimmer(Shine& shine);
    void StartRattle();
    void EndRattle();
    void StartExplosion();
    void RollCredits();

    bool moonPopped = false, sunPopped = false, rattled = false, exploded = false,
         creditsStarted = false;
    bool midRattle = false;
    TimerHandle rattleTimer;
    Sun sunOne, sunThree;
    Shine glimmerOne, glimmerThree;
    std::shared_ptr<Image> moon, sunGlowFour, sunBodyFour, gumballMachine;
    std::shared_ptr<Group> largeMachineGroup;
    std::shared_ptr<Image> largeMachine, intactDoor, brokenDoor, pibbet, finalImage;
    std::shared_ptr<Rect> blackness;
    std::unique_ptr<CreditsWidget> credits;
    bool leaving = false;

private:
    Sun AddSun(Group& slide);
    double Up(double phone, double tablet) const;

    std::minstd_rand shake_;
};

}  // namespace pibbet

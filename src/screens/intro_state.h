// The opening story over the guided first level: five picture slides, the last a close-up of
// the machine whose coin the player taps; the coin drops, the knob turns, the door opens, the
// screen zooms into it and pops, uncovering the level.
#pragma once

#include <memory>

#include "frame/base_state.h"
#include "platform/display.h"
#include "screens/story_frame.h"

namespace pibbet {

class StateFactory;

class IntroState : public BaseState {
public:
    static constexpr double kEffectDelayMs = 200;
    static constexpr double kMoneyShotMs = 2000;
    static constexpr double kGlowTurn = 45;  // degrees per second

    explicit IntroState(GameFrame& game);

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool Previous() { return frame.Previous(); }
    bool Next() { return frame.Next(); }

    StoryFrame frame;
    bool blinking = false, glimmering = false, jerking = false, coinDropped = false;
    std::shared_ptr<Image> blinkImage, unblinkFrame, blinkFrame, glimmer;
    std::shared_ptr<Image> unjerkFrame, jerkFrame, moneyShot;
    std::shared_ptr<Group> largeMachineGroup;
    std::shared_ptr<Image> largeMachine, coinImage, fakeCoin, glowImage;
    std::shared_ptr<Image> closedDoor, openDoor, knobImage;
    TimerHandle jerkTimer;

private:
    void BuildSlides();
    void BuildMachine(Group& slide);
    void BlinkOne();
    void BlinkTwo();
    void Glimmer();
    void Jerk();
    void MoneyShot();
    void CoinDrop();
    void Turn();
    void Zoom();
    // Plays a sound only while slide n is the one shown.
    void PlayOn(int n, const char* sound);

    bool shineLooping_ = false;
};

void RegisterIntroState(StateFactory& factory);

}  // namespace pibbet

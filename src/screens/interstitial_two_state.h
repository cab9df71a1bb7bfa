// The story after the second act: Pibbet flies at the glass, cracks it and rattles the whole
// machine, and the child outside blinks at it; "Continue" starts level 61.
#pragma once

#include <memory>
#include <random>

#include "platform/display.h"
#include "screens/story_state.h"

namespace pibbet {

class InterstitialTwoState : public StoryState {
public:
    explicit InterstitialTwoState(GameFrame& game);

    void Enter() override;
    void Update(double dt) override;
    void Blink();
    void StartSlideTwo();
    void StartSlideThree();

    bool slideTwoStarted = false, slideThreeStarted = false;
    double shakeTimer = 0;  // seconds of shaking left
    std::shared_ptr<Image> slideOneFrameOne, slideOneFrameTwo, pibbet, crack, gumballMachine, blink;
    TimerHandle blinkTimer;

private:
    std::minstd_rand shake_;
};

}  // namespace pibbet

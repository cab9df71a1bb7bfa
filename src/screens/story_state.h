// The base of the story screens between the acts and at the end: the story frame, and the
// "Continue" button on the last slide that leads into the next act. Leaving cancels every
// delay and tween the story started.
#pragma once

#include <memory>
#include <string>

#include "frame/base_state.h"
#include "platform/display.h"
#include "screens/story_frame.h"

namespace pibbet {

class StateFactory;
class TextButton;

class StoryState : public BaseState {
public:
    StoryState(GameFrame& game, StateId type, const StoryLook& look);
    void Exit() override;

    StoryFrame story;
    std::shared_ptr<TextButton> continueButton;

protected:
    // A slide of a base picture and two frames above it, hidden until they fade in.
    struct FrameOverlays {
        std::shared_ptr<Image> one, two;
    };
    FrameOverlays AddFramedSlide(const std::string& base, const std::string& first,
                                 const std::string& second);
    // The first frame fades in with its sound after a beat, and a second after it, with a whip.
    void RevealFrames(const FrameOverlays& frames, double firstFadeMs, const std::string& sound);
    // Centred on (x, y) of the slide, hidden until FadeInContinue; it starts the level straight
    // away, so the return state stays the level select.
    void AddContinue(Group& slide, double x, double y, int level);
    // A button group's own alpha does not stop taps, so the button stays hidden until it fades in.
    void FadeInContinue();
};

// The two act interstitials and the ending.
void RegisterActStoryStates(StateFactory& factory);

}  // namespace pibbet

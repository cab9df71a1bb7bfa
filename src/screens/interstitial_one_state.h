// The story after the first act: Pibbet's capsule cracks open, and the two halves of him tumble
// off into the machine's second chamber; "Continue" starts level 31.
#pragma once

#include <memory>

#include "platform/display.h"
#include "screens/story_state.h"

namespace pibbet {

class InterstitialOneState : public StoryState {
public:
    explicit InterstitialOneState(GameFrame& game);

    void Enter() override;
    void Update(double dt) override;
    void StartSlideTwo();
    void StartSlideThree();

    bool slideTwoStarted = false, slideThreeStarted = false;
    std::shared_ptr<Image> slideOneOverlay, slideTwoFrameOne, slideTwoFrameTwo;
    std::shared_ptr<Image> lightPibbet, darkPibbet;
};

}  // namespace pibbet

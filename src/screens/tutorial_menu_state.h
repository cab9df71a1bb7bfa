// The tutorial slideshow of the options screen: the finger card, then the cards of the levels
// from 1 up to the first one not yet finished, paged by swipes and three buttons over the
// dimmed options screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/base_state.h"
#include "frame/progress_file.h"
#include "platform/display.h"
#include "screens/slide_pager.h"

namespace pibbet {

struct DeviceProfile;
class ImageButton;
class StateFactory;

class TutorialMenuState : public BaseState {
public:
    static constexpr double kVeilAlpha = 172.0 / 255;
    static constexpr double kFadeInMs = 300;
    static constexpr double kButtonMs = 200;

    explicit TutorialMenuState(GameFrame& game);

    void Enter() override;
    void Exit() override;
    void Previous();
    void Next();

    std::vector<std::string> cards;  // the card pictures, in order
    SlidePager pager;
    std::shared_ptr<ImageButton> prevButton, closeButton, nextButton;

private:
    void AfterMove(SlidePager::Move move);
    void FadeButton(ImageButton& button, double alpha);
};

// The card pictures the slideshow pages through for this progress.
std::vector<std::string> SlideshowCards(const ProgressTable& progress, const DeviceProfile& device);

void RegisterTutorialMenuState(StateFactory& factory);

}  // namespace pibbet

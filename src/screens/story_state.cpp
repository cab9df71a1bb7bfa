/*
 * Supplies what the act story screens have in common: slides with two overlay frames, the timed
 * reveal of those frames, and a Continue button that opens a level. A screen first builds with
 * AddFramedSlide and AddContinue, and later calls RevealFrames and FadeInContinue. Both of these
 * work through story.pending, which is how Exit can stop them halfway.
 */
#include "screens/story_state.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "play/play_args.h"
#include "screens/interstitial_one_state.h"
#include "screens/interstitial_two_state.h"
#include "screens/outro_state.h"
#include "widgets/text_button.h"

namespace pibbet {

// displayGroup belongs to the base, which is constructed before the member story that draws into
// it.
StoryState::StoryState(GameFrame& g, StateId type, const StoryLook& look)
    : BaseState(g, type), story(g, *displayGroup, look) {}

void StoryState::AddContinue(Group& slide, double x, double y, int level) {
    const WidgetContext ui{game.stage, game.music};
    continueButton =
        TextButton::New(ui, &slide, "Continue", [this, level](TextButton&, const TouchEvent&) {
            game.states.ChangeState(State_Gameplay, GameplayArgs{level});
        });
    // The height is known only once the button exists. With a height of 40 and y at 100, SetPos
    // gets 80.
    continueButton->SetPos(x, y - continueButton->displayGroup->Height() / 2);
    continueButton->displayGroup->alpha = 0;
    continueButton->displayGroup->isVisible = false;
}

StoryState::FrameOverlays StoryState::AddFramedSlide(const std::string& base,
                                                     const std::string& first,
                                                     const std::string& second) {
    auto slide = story.NewSlide();
    story.Place(*slide, story.Picture(base));
    // Braces evaluate from left to right, so the first frame is created before the second. Neither
    // gets an offset, so both lie centred on the base picture.
    FrameOverlays frames{story.Place(*slide, story.Picture(first)),
                         story.Place(*slide, story.Picture(second))};
    frames.one->alpha = frames.two->alpha = 0;
    return frames;
}

void StoryState::RevealFrames(const FrameOverlays& frames, double firstFadeMs,
                              const std::string& sound) {
    // With a firstFadeMs of 500 the first frame starts at 750 ms and is full at 1250, the whip
    // sounds at 2250 and the second frame is full at 2750. The second delay starts from the end of
    // the first fade, so a longer fade pushes the rest back.
    story.pending.After(750, [this, frames, firstFadeMs, sound] {
        game.music.PlaySound(sound);
        story.pending.To(frames.one,
                         {.alpha = 1, .time = firstFadeMs, .onComplete = [this, frames] {
                              story.pending.After(1000, [this, frames] {
                                  game.music.PlaySound("whip.mp3");
                                  story.pending.To(frames.two, {.alpha = 1, .time = 500});
                              });
                          }});
    });
}

void StoryState::FadeInContinue() {
    // AddContinue must have run before this, as the pointer is used untested.
    continueButton->displayGroup->isVisible = true;
    story.pending.To(continueButton->displayGroup, {.alpha = 1, .time = 500});
}

void StoryState::Exit() {
    // Comes before the button's own clean-up, because a fade still running may have the button's
    // group as its target.
    story.CleanUp();
    if (continueButton) continueButton->CleanUp();
    continueButton.reset();
    BaseState::Exit();
}

void RegisterActStoryStates(StateFactory& factory) {
    factory.Register(State_InterstitialOne,
                     [](GameFrame& game) { return std::make_shared<InterstitialOneState>(game); });
    factory.Register(State_InterstitialTwo,
                     [](GameFrame& game) { return std::make_shared<InterstitialTwoState>(game); });
    factory.Register(State_Outro,
                     [](GameFrame& game) { return std::make_shared<OutroState>(game); });
}

}  // namespace pibbet

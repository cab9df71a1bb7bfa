/*
 * Builds three story slides and plays an effect on each. Enter lays out the pictures and hands
 * StartEntrance the callback that reveals the overlay of slide one. Update watches the pager and
 * starts the effects of slides two and three when they are first shown. The delays and tweens
 * started here run through story.pending.
 */
#include "screens/interstitial_one_state.h"

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {
constexpr StoryLook kLook{
    .phoneX = 0.98, .phoneY = 1.1, .entranceDelayMs = 500, .arrowFadeMs = 300};
constexpr int kNextLevel = 31;
}  // namespace

InterstitialOneState::InterstitialOneState(GameFrame& g)
    : StoryState(g, State_InterstitialOne, kLook) {}

void InterstitialOneState::Enter() {
    game.music.LoadSFX({"pop.mp3", "awooga.mp3", "whistle_fall.mp3", "whip.mp3"});
    story.Build();

    auto one = story.NewSlide();
    story.Place(*one, story.Picture("interstitial01_01a"));
    slideOneOverlay = story.Place(*one, story.Picture("interstitial01_01b"));
    // Invisible until the callback below fades it in.
    slideOneOverlay->alpha = 0;

    const FrameOverlays two =
        AddFramedSlide("interstitial01_02a", "interstitial01_02b", "interstitial01_02c");
    slideTwoFrameOne = two.one;
    slideTwoFrameTwo = two.two;

    auto three = story.NewSlide();
    story.Place(*three, story.Picture("interstitial01_03"));
    lightPibbet = story.Place(*three, story.Picture("interstitial01_03pibbet_light"), 100, 30);
    darkPibbet = story.Place(*three, story.Picture("interstitial01_03pibbet_dark"), 100, 30);
    AddContinue(*three, 0, 150 * story.fy, kNextLevel);

    story.StartEntrance([this] {
        story.pending.After(750, [this] {
            story.pending.To(slideOneOverlay, {.alpha = 1, .time = 300});
            game.music.PlaySound("pop.mp3");
        });
    });
}

// Polls the pager, whose slide numbers count from 1. The flags keep an effect from starting again
// when the player pages back and returns.
void InterstitialOneState::Update(double) {
    const int shown = story.pager.currentSlide;
    if (shown == 2 && !slideTwoStarted) {
        slideTwoStarted = true;
        StartSlideTwo();
    } else if (shown == 3 && !slideThreeStarted) {
        slideThreeStarted = true;
        StartSlideThree();
    }
}

void InterstitialOneState::StartSlideTwo() {
    RevealFrames({slideTwoFrameOne, slideTwoFrameTwo}, 500, "awooga.mp3");
}

// The two halves of Pibbet spin away down into the dark.
void InterstitialOneState::StartSlideThree() {
    // Called ahead of the fall, so the button does not wait for the 2750 ms (250 + 2500) until the
    // halves have landed.
    FadeInContinue();
    story.pending.After(250, [this] {
        // Tween targets are plain coordinates, so the scaling is applied here: with fx 2 the x
        // target is -300.
        const double x = -150 * story.fx, y = 50 * story.fy;
        story.pending.To(lightPibbet, {.x = x,
                                       .y = y,
                                       .rotation = 180,
                                       .scale = 0.2,
                                       .time = 2500,
                                       .easing = Easing::OutQuad});
        // Target, time and easing match the light half's, which keeps the two together on the way;
        // this one also fades out, leaving the light one at the end.
        story.pending.To(darkPibbet, {.x = x,
                                      .y = y,
                                      .rotation = 180,
                                      .alpha = 0,
                                      .scale = 0.2,
                                      .time = 2500,
                                      .easing = Easing::OutQuad});
        game.music.PlaySound("whistle_fall.mp3");
    });
}

}  // namespace pibbet

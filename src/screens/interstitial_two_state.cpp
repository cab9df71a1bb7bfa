/*
 * Builds three story slides and adds two effects of its own: a shake shared by several pictures
 * and a blink that repeats. Update starts the effects of slides two and three on first sight, then
 * turns the remaining shake time into small random tilts. The timed callbacks merely set
 * shakeTimer, so the hit on the glass and the rattle of the machine share one piece of code.
 */
#include "screens/interstitial_two_state.h"

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {
constexpr StoryLook kLook{.phoneX = 0.95, .phoneY = 1, .entranceDelayMs = 500, .arrowFadeMs = 300};
constexpr int kNextLevel = 61;
constexpr double kHitShake = 0.5, kRattleShake = 0.3;  // seconds
}  // namespace

InterstitialTwoState::InterstitialTwoState(GameFrame& g)
    : StoryState(g, State_InterstitialTwo, kLook) {}

void InterstitialTwoState::Enter() {
    game.music.LoadSFX({"pop.mp3", "swoosh.mp3", "powerup.mp3", "whip.mp3", "fall1.mp3",
                        "rattle.mp3", "child_blink.mp3"});
    story.Build();

    const FrameOverlays one =
        AddFramedSlide("interstitial02_01a", "interstitial02_01b", "interstitial02_01c");
    slideOneFrameOne = one.one;
    slideOneFrameTwo = one.two;

    auto two = story.NewSlide();
    story.Place(*two, story.Picture("interstitial02_02"));
    pibbet = story.Place(*two, story.Picture("interstitial02_pibbet"), -11, -25);
    // Starts tiny; StartSlideTwo brings it up to full scale.
    pibbet->SetScale(0.08);
    crack = game.stage.Device().IsTablet()
                ? story.Place(*two, story.Picture("interstitial02_crackedglass"), -30, 50)
                : story.Place(*two, story.Picture("interstitial02_crackedglass"), 5, 70);
    crack->isVisible = false;

    auto three = story.NewSlide();
    story.Place(*three, story.Picture("interstitial02_03a"));
    gumballMachine = story.Place(*three, story.Picture("interstitial02_03b"), 123, 0);
    story.Place(*three, story.Picture("interstitial02_03c"));
    blink = story.Place(*three, story.Picture("interstitial02_eyesclosed"), -120, 46);
    blink->isVisible = false;
    AddContinue(*three, 0, 170 * story.fy, kNextLevel);

    // Timed from Enter, 1500 ms in (500 + 1000), and not chained to the entrance callback.
    story.pending.After(kLook.entranceDelayMs + 1000, [this] { game.music.PlaySound("pop.mp3"); });
    story.StartEntrance([this] {
        RevealFrames({slideOneFrameOne, slideOneFrameTwo}, 300, "powerup.mp3");
    });
}

void InterstitialTwoState::Update(double dt) {
    const int shown = story.pager.currentSlide;
    if (shown == 2 && !slideTwoStarted) {
        slideTwoStarted = true;
        StartSlideTwo();
    } else if (shown == 3 && !slideThreeStarted) {
        slideThreeStarted = true;
        StartSlideThree();
    }
    std::uniform_int_distribution<int> tilt(-2, 2);
    // Read before the subtraction, so the frame that uses up the time still tilts: with 0.01 s
    // left and a dt of 0.016 the timer ends at -0.006, and the next frame sets the pictures
    // upright.
    const bool shaking = shakeTimer > 0;
    if (shaking) shakeTimer -= dt;
    // slides[1] is the second slide, as this list counts from 0 and currentSlide from 1; Enter
    // must have built it. The rotation is written even when nothing shakes, so no other rotation
    // on these three objects would last.
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{
             story.pager.slides[1].get(), pibbet.get(), gumballMachine.get()})
        o->rotation = shaking ? tilt(shake_) : 0;
}

// Pibbet comes flying out of the dark at the glass.
void InterstitialTwoState::StartSlideTwo() {
    story.pending.After(300, [this] {
        game.music.PlaySound("swoosh.mp3");
        // The easing holds the growth back until late in the flight. Shake, crack, sound and the
        // Continue button hang on its completion, 1300 ms after the slide appears.
        story.pending.To(
            pibbet,
            {.y = 60, .scale = 1, .time = 1000, .easing = Easing::InExpo, .onComplete = [this] {
                 shakeTimer = kHitShake;
                 crack->isVisible = true;
                 game.music.PlaySound("fall1.mp3");
                 FadeInContinue();
             }});
    });
}

void InterstitialTwoState::StartSlideThree() {
    story.pending.After(300, [this] {
        shakeTimer = kRattleShake;
        game.music.PlaySound("rattle.mp3");
    });
    story.pending.After(200, [this] { Blink(); });
}

// Schedules itself again: shut for 400 ms, open for 3500, a round of 3900 ms. The chain runs on
// when the player pages away, and just the sound is held back then.
void InterstitialTwoState::Blink() {
    blink->isVisible = true;
    if (story.pager.currentSlide == 3) game.music.PlaySound("child_blink.mp3");
    blinkTimer = story.pending.After(400, [this] {
        blink->isVisible = false;
        blinkTimer = story.pending.After(3500, [this] { Blink(); });
    });
}

}  // namespace pibbet

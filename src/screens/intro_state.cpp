/*
 * Plays a five-panel picture story whose last panel waits for the player to tap a coin. Enter
 * builds the panels and starts the entrance, and Update starts the effects of panels two to four
 * when each is first shown. The coin tap ends paging and sets off a chain of tween callbacks that
 * leads from CoinDrop through Turn and Zoom to PopState. Timers and tweens go through
 * frame.pending, and the blinking and glimmering effects keep scheduling themselves.
 */
#include "screens/intro_state.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

constexpr double kPhoneX = 0.98, kPhoneY = 1.1;
constexpr const char* kShine = "coin_shine.wav";
constexpr const char* kKnob = "knob_turning.mp3";
constexpr const char* kBlink = "child_blink.mp3";
constexpr double kCoinX = 1, kCoinY = -230;
constexpr double kMachineDrop = 120;

}  // namespace

// The frame is built on displayGroup, which exists by now because the base class is constructed
// before the members.
IntroState::IntroState(GameFrame& g)
    : BaseState(g, State_Intro),
      frame(g, *displayGroup,
            {.phoneX = kPhoneX, .phoneY = kPhoneY, .entranceDelayMs = 2000, .arrowFadeMs = 500}) {}

void IntroState::Enter() {
    game.music.LoadSFX({kKnob, "coin_drop.mp3", kShine, "coin_touch.mp3", kBlink, "streetnoise.mp3",
                        "door_open.mp3", "coin_slot.mp3", "medal_shine.mp3", "swoosh.mp3",
                        "oooh.mp3", "ding.wav", "keys.mp3"});
    frame.Build();
    BuildSlides();
    frame.afterMove = [this](SlidePager::Move move) {
        // The coin calls from the last slide, once, however often it is reached.
        if (move == SlidePager::Move::Next && frame.pager.currentSlide == frame.pager.Count() &&
            !shineLooping_ && !coinDropped) {
            shineLooping_ = true;
            // Loops until the coin is tapped or the screen is left.
            game.music.PlaySound(kShine, true);
        }
    };
    // Panel one has no effect of its own, so nothing needs to follow the entrance.
    frame.StartEntrance(nullptr);
    game.music.PlaySound("streetnoise.mp3");
}

// n serves both as the number in the picture name and as the 1-based slide number that Update
// tests. Panels 2 to 4 get overlays that stay hidden until their effect starts.
void IntroState::BuildSlides() {
    for (int n = 1; n <= 5; ++n) {
        std::shared_ptr<Group> slide = frame.NewSlide();
        auto base = frame.Place(*slide, frame.Picture("intro_panel0" + std::to_string(n)));
        switch (n) {
            case 2:
                blinkImage = frame.Place(*slide, frame.Picture("intro_blink"), -155, -24);
                blinkImage->isVisible = false;
                break;
            case 3:
                // The base picture is kept because BlinkTwo has to hide it while the blink picture
                // shows.
                unblinkFrame = base;
                blinkFrame = frame.Place(*slide, frame.Picture("intro_panel03b"));
                blinkFrame->isVisible = false;
                glimmer = frame.Place(*slide, "summary_glimmer.png", -90, -108);
                // Hidden, tiny and turned to -90 is also the pose in which Glimmer leaves the
                // picture after each round.
                glimmer->isVisible = false;
                glimmer->SetScale(0.01);
                glimmer->rotation = -90;
                break;
            case 4:
                unjerkFrame = base;
                jerkFrame = frame.Place(*slide, frame.Picture("intro_panel04b"));
                jerkFrame->isVisible = false;
                moneyShot = frame.Place(*slide, frame.Picture("intro_panel04c"));
                moneyShot->isVisible = false;
                break;
            case 5:
                BuildMachine(*slide);
                break;
        }
    }
}

// The pieces are added from back to front, so the coin lies behind the slot and the knob when it
// drops to them. The glow and a second coin go on the slide itself, outside the mask.
void IntroState::BuildMachine(Group& slide) {
    auto masked = Group::Create(&slide);
    masked->SetMask(frame.Picture("intro_outro_mask"));
    largeMachineGroup = Group::Create(masked.get());
    largeMachineGroup->y = kMachineDrop * frame.fy;
    Group& m = *largeMachineGroup;
    largeMachine = frame.Place(m, frame.Picture("outro_machine_closeup"));
    coinImage = frame.Place(m, frame.Picture("intro_coin"), kCoinX, kCoinY);
    closedDoor = frame.Place(m, frame.Picture("outro_door_intact"), 2, 33);
    openDoor = frame.Place(m, frame.Picture("intro_dooropen"), 2, -5);
    openDoor->isVisible = false;
    frame.Place(m, frame.Picture("intro_coinslot"), 3, -76);
    knobImage = frame.Place(m, frame.Picture("intro_knob"), 3, -45);

    // These two are not inside the machine group, so its offset is added to reach the same height
    // as the coin within: with fy 1, 120 - 230 = -110.
    const double coinY = largeMachineGroup->y + kCoinY * frame.fy;
    glowImage = frame.Place(slide, frame.Picture("intro_glow"), kCoinX);
    glowImage->y = coinY;
    fakeCoin = frame.Place(slide, frame.Picture("intro_coin"), kCoinX);
    fakeCoin->y = coinY;
    // This front copy just takes the tap. CoinDrop removes it, which uncovers coinImage, the coin
    // that moves.
    fakeCoin->AddTapListener([this](const TapEvent&) {
        if (coinDropped) return true;
        CoinDrop();
        game.globals.medalBlackboard.Post("GameStarted", true);
        game.music.StopLoopingSound(kShine);
        game.music.PlaySound("coin_touch.mp3");
        return true;
    });
}

// The flags matter beyond saving work: the blinking, glimmering and jerking effects schedule
// themselves again, so a second start would run two chains side by side.
void IntroState::Update(double dt) {
    const int current = frame.pager.currentSlide;
    if (current == 2 && !blinking) {
        blinking = true;
        frame.pending.After(kEffectDelayMs, [this] { BlinkOne(); });
        game.music.PlaySound("oooh.mp3");
    } else if (current == 3 && !glimmering) {
        glimmering = true;
        frame.pending.After(kEffectDelayMs, [this] { Glimmer(); });
        frame.pending.After(kEffectDelayMs, [this] { BlinkTwo(); });
    } else if (current == 4 && !jerking) {
        jerking = true;
        // The handle is kept so that MoneyShot can stop the jerking.
        jerkTimer = frame.pending.After(kEffectDelayMs, [this] { Jerk(); });
        frame.pending.After(kMoneyShotMs, [this] { MoneyShot(); });
        game.music.PlaySound("keys.mp3");
    }
    // Multiplying by dt makes the turning speed independent of the frame rate. The pointer is
    // empty until BuildMachine has run.
    if (glowImage) glowImage->rotation += kGlowTurn * dt;
}

// The repeating effects go on after the player has paged away; this keeps them silent unless their
// own panel is showing.
void IntroState::PlayOn(int n, const char* sound) {
    if (frame.pager.currentSlide == n) game.music.PlaySound(sound);
}

// Eyes shut for 400 ms and open for 3500, a round of 3900 ms.
void IntroState::BlinkOne() {
    blinkImage->isVisible = true;
    PlayOn(2, kBlink);
    frame.pending.After(400, [this] {
        blinkImage->isVisible = false;
        frame.pending.After(3500, [this] { BlinkOne(); });
    });
}

// Exchanges two whole pictures, so one of them is visible at any moment. A round takes 3300 ms:
// 300 shut and 3000 open.
void IntroState::BlinkTwo() {
    unblinkFrame->isVisible = false;
    blinkFrame->isVisible = true;
    PlayOn(3, kBlink);
    frame.pending.After(300, [this] {
        unblinkFrame->isVisible = true;
        blinkFrame->isVisible = false;
        frame.pending.After(3000, [this] { BlinkTwo(); });
    });
}

// Grows while turning from -90 to 0, then shrinks while turning on to 90. With the pause a round
// takes 700 + 500 + 3500 = 4700 ms.
void IntroState::Glimmer() {
    glimmer->isVisible = true;
    PlayOn(3, "medal_shine.mp3");
    frame.pending.To(glimmer,
                     {.rotation = 0, .scale = 1.5, .time = 700, .onComplete = [this] {
                          frame.pending.To(
                              glimmer,
                              {.rotation = 90, .scale = 0.01, .time = 500, .onComplete = [this] {
                                   glimmer->isVisible = false;
                                   // Turned back after hiding, so the jump from 90 to -90 is not
                                   // seen.
                                   glimmer->rotation = -90;
                                   frame.pending.After(3500, [this] { Glimmer(); });
                               }});
                      }});
}

// The two pictures start in opposite states and flip together every 200 ms, so one of them shows
// at a time.
void IntroState::Jerk() {
    unjerkFrame->isVisible = !unjerkFrame->isVisible;
    jerkFrame->isVisible = !jerkFrame->isVisible;
    // Stored anew on each call, because cancelling needs the handle of the latest timer.
    jerkTimer = frame.pending.After(200, [this] { Jerk(); });
}

void IntroState::MoneyShot() {
    unjerkFrame->isVisible = jerkFrame->isVisible = false;
    moneyShot->isVisible = true;
    // Without this the next Jerk would flip both pictures, hidden just above, back into view.
    frame.pending.timers().Cancel(jerkTimer);
    game.music.PlaySound("ding.wav");
}

void IntroState::CoinDrop() {
    // Besides blocking a second tap, this keeps afterMove from starting the shine loop.
    coinDropped = true;
    fakeCoin->Remove();
    fakeCoin.reset();
    // The rest of the chain plays on the last slide and zooms into it, so the player must not page
    // away.
    frame.StopPaging();
    const bool tablet = game.stage.Device().IsTablet();
    frame.pending.To(glowImage, {.alpha = 0, .time = 600});
    // The coin speeds up as it drops 157 (225 on tablets) and shrinks to 0.35, then rises by 5 in
    // 200 ms. Turn starts after that small rebound.
    frame.pending.To(
        coinImage, {.y = coinImage->y + (tablet ? 225 : 157),
                    .scale = 0.35,
                    .time = 1200,
                    .easing = Easing::InExpo,
                    .onComplete = [this] {
                        frame.pending.To(
                            coinImage,
                            {.y = coinImage->y - 5, .time = 200, .onComplete = [this] { Turn(); }});
                        game.music.PlaySound("coin_slot.mp3");
                    }});
    game.music.PlaySound("coin_drop.mp3");
}

// Moves the coin aside and turns the knob in three steps to the absolute angles 120, 240 and 360.
// Three turns of 600 ms and two pauses of 400 make 2600 ms before the machine lifts.
void IntroState::Turn() {
    const bool tablet = game.stage.Device().IsTablet();
    frame.pending.To(coinImage, {.x = coinImage->x + (tablet ? 52 : 35),
                                 .y = coinImage->y + (tablet ? 20 : 11),
                                 .time = 300});
    game.music.PlaySound(kKnob);
    // The knob's three turns, each after a pause, then the machine lifts to show its door.
    auto turn = [this](double to, std::function<void()> then) {
        game.music.PlaySound(kKnob);
        frame.pending.To(knobImage, {.rotation = to, .time = 600, .onComplete = std::move(then)});
    };
    // The nested callbacks take turn by value, since this function has long returned when they
    // run.
    frame.pending.To(knobImage,
                     {.rotation = 120, .time = 600, .onComplete = [this, turn] {
                          // The coin disappears once the first third of the turn is done.
                          coinImage->alpha = 0;
                          frame.pending.After(400, [this, turn] {
                              turn(240, [this, turn] {
                                  frame.pending.After(400, [this, turn] {
                                      turn(360, [this] {
                                          // With fy 1 the group goes from its starting y of 120 up
                                          // to -60, and Zoom counts from that new place.
                                          frame.pending.To(
                                              largeMachineGroup,
                                              {.y = largeMachineGroup->y - 180 * frame.fy,
                                               .time = 800,
                                               .onComplete = [this] { Zoom(); }});
                                      });
                                  });
                              });
                          });
                      }});
}

// Swaps the doors, waits 600 ms, then enlarges the whole last slide until the screen fades to
// black.
void IntroState::Zoom() {
    closedDoor->isVisible = false;
    openDoor->isVisible = true;
    game.music.PlaySound("door_open.mp3");
    frame.pending.After(600, [this] {
        const std::shared_ptr<DisplayObject>& slide = frame.pager.slides.back();
        // Delayed a little because the zoom's easing makes it start slowly.
        frame.pending.After(150, [this] { game.music.PlaySound("swoosh.mp3"); });
        // The target builds on the lifted machine: with fy 1 that is -60 + 500 = 440.
        frame.pending.To(
            slide, {.y = largeMachineGroup->y + 500 * frame.fy,
                    .scale = 12,
                    .time = 1000,
                    .easing = Easing::InExpo,
                    .onComplete = [this] {
                        Stage& stage = game.stage;
                        // Spans the visible width from the screen's own origin, so the sides
                        // beyond the content area darken too.
                        auto black = Rect::Create(displayGroup.get(), stage.ScreenOriginX(), 0,
                                                  stage.VisibleWidth(), frame.H);
                        black->fill = kBlack;
                        black->alpha = 0;
                        frame.pending.To(black, {.alpha = 1, .time = 1000, .onComplete = [this] {
                                                     // Cleared once the black is opaque, so their
                                                     // vanishing is not seen. The black then holds for
                                                     // 400 ms before the screen closes.
                                                     frame.prevButton->displayGroup->alpha = 0;
                                                     frame.background->alpha = 0;
                                                     frame.pager.slides.back()->alpha = 0;
                                                     frame.pending.After(
                                                         400, [this] { game.states.PopState(); });
                                                 }});
                    }});
    });
}

void IntroState::Exit() {
    // Needed when the player leaves without tapping the coin, as the loop would otherwise play on.
    game.music.StopLoopingSound(kShine);
    frame.CleanUp();
    BaseState::Exit();
}

void RegisterIntroState(StateFactory& factory) {
    factory.Register(State_Intro,
                     [](GameFrame& game) { return std::make_shared<IntroState>(game); });
}

}  // namespace pibbet

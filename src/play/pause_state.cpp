/*
 * Runs the pause menu that slides in over a held level. Enter builds shade, panel, texts and
 * buttons, stills the spider's animation and adds a second touch listener to the restart button. A
 * tap there kills the spider; a hold starts a countdown that touch arms, Update runs down and
 * ReleaseHold calls off, and at zero the level is reset. updateCount, timer and holdTouch_ carry
 * the hold between these methods. Exit undoes what Enter hooked up, so the two have to stay in
 * step.
 */
#include "play/pause_state.h"

#include <fmt/format.h>

#include <cmath>

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"
#include "world/animation_component.h"
#include "world/spider.h"

namespace pibbet {
namespace {

constexpr double kTabletScale = 1.6;
constexpr double kShadowOffset = 2;
constexpr double kTitleInset = 20;
const Color kCountdownRed{230, 30, 30, 255};

// A text over a black copy of itself two units right and down; the front copy is returned
// and the shadow is kept in `shadow`.
std::shared_ptr<Text> Shadowed(Group* group, const std::string& text, double cx, double cy,
                               double size, Color color, std::shared_ptr<Text>& shadow) {
    // Created before the front copy, so that it lies behind it.
    shadow = Text::Create(group, text, cx + kShadowOffset, cy + kShadowOffset, "appleberry", size);
    shadow->color = kBlack;
    auto front = Text::Create(group, text, cx, cy, "appleberry", size);
    front->color = color;
    return front;
}

std::string Title(const std::optional<double>& levelIndex, const std::string& levelName) {
    if (!levelIndex) return levelName;
    // The cast drops any fraction of the stored double: index 14 with the name Jump gives "14 -
    // Jump". A level without an index shows its name alone.
    return fmt::format("{} - {}", static_cast<long long>(*levelIndex), levelName);
}

}  // namespace

// Copies the title's parts but keeps only a weak hold on the play state, so the menu does not keep
// the level alive; HoldSpider has to lock it each time.
PauseState::PauseState(GameFrame& g, const std::shared_ptr<GameplayState>& play)
    : BaseState(g, State_Pause),
      levelIndex(play->levelIndex),
      levelName(play->levelName),
      play_(play) {}

void PauseState::Enter() {
    Stage& stage = game.stage;
    const double k = stage.Device().IsTablet() ? kTabletScale : 1;
    Tweens& tweens = stage.GetTweens();

    // Starts at the screen origin and spans the visible width, which can differ from the
    // content's. It is created before the panel and therefore lies under it.
    auto shade = Rect::Create(displayGroup.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                              stage.ContentHeight());
    shade->fill = kBlack;
    shade->alpha = 0;
    tweens.To(shade, {.alpha = kShadeAlpha, .time = kShadeMs});

    panel = Group::Create(displayGroup.get());
    // Behind the panel picture until a hold slides it out.
    resetMsg = Group::Create(panel.get());
    resetMsg->alpha = 0;
    auto picture = Image::Create(panel.get(), ImageVariant("pausemenu_graphic", stage.Device()));
    picture->PlaceTopLeft(0, 0);
    BuildCountdown(k);
    BuildTitle(k);
    BuildButtons(k);

    HoldSpider(true);
    game.music.SetPlaybackSpeed(1);

    const double width = picture->Width();
    // One picture width left of the visible edge, so the panel starts fully out of sight before it
    // slides in.
    panel->x = stage.ScreenOriginX() - width;
    tweens.To(panel, {.x = stage.ScreenOriginX(), .time = kPanelMs});

    // Beside the button's own listener, which makes the tap: both see every phase.
    holdListener_ = restartButton->displayGroup->AddTouchListener(
        [this](const TouchEvent& e) { return touch(e); });
}

void PauseState::BuildCountdown(double k) {
    const double H = game.stage.ContentHeight();
    const double centre = panel->Width() / 2;
    std::shared_ptr<Text> shadow;
    Shadowed(resetMsg.get(), "Reset to Start of Level in", centre, 0.45 * H, std::floor(28 * k),
             kWhite, shadow);
    // The "3" is only a first text; Update rewrites both the front copy and its shadow, which is
    // why both are kept as members.
    textCounter = Shadowed(resetMsg.get(), "3", centre, 0.54 * H, std::floor(60 * k), kCountdownRed,
                           dropCounter);
}

void PauseState::BuildTitle(double k) {
    const std::string text = Title(levelIndex, levelName);
    std::shared_ptr<Text> shadow;
    auto title = Shadowed(panel.get(), text, 0, 0, std::floor(32 * k), kWhite, shadow);
    // The title is built at 0, 0 first because its width is known only then. In a panel 300 wide,
    // a title of 200 starts at 50, while one of 290 would start at 5 and is held at 20.
    const double left = std::max(kTitleInset, (panel->Width() - title->Width()) / 2);
    title->PlaceTopLeft(left, 20 * k);
    shadow->PlaceTopLeft(left + kShadowOffset, 20 * k + kShadowOffset);
}

void PauseState::BuildButtons(double k) {
    WidgetContext ui{game.stage, game.music};
    auto button = [&](const char* over, const char* click, double x, double y,
                      ImageButton::TapHandler tap) {
        auto b =
            ImageButton::New(ui, panel.get(), ui.Picture(over), std::move(tap), ui.Picture(click));
        // Positions are written for a phone and scaled here: on a tablet 75, 209 becomes 120,
        // 334.4.
        b->SetPos(x * k, y * k);
        return b;
    };
    restartButton = button("btn_restart_over", "btn_restart_click", 75, 209,
                           [this](ImageButton&, const TouchEvent&) {
                               game.PostMessage(Message("KillSpider"));
                               game.states.PopState();
                           });
    resumeButton = button("btn_play_over", "btn_play_click", 166, 142,
                          [this](ImageButton&, const TouchEvent&) {
                              game.music.PlaySound(kResumeSound);
                              game.states.PopState();
                          });
    // The way out leads back to where the level was started from, so its picture shows a wrench
    // for the editor and the level list otherwise.
    const bool editor = game.globals.pauseReturnState == State_LevelEditor;
    exitButton = button(editor ? "btn_wrench_over" : "btn_levels_over",
                        editor ? "btn_wrench_click" : "btn_levels_click", 237, 242,
                        [this](ImageButton&, const TouchEvent&) {
                            game.states.ChangeState(game.globals.pauseReturnState);
                        });
    BuildOptionsButton(k);
}

// The options' button shows once the options are a screen of the game.
void PauseState::BuildOptionsButton(double k) {
    if (!game.factory.Has(State_Options)) return;
    WidgetContext ui{game.stage, game.music};
    optionsButton = TextButton::New(
        ui, panel.get(), "Options",
        [this](TextButton&, const TouchEvent&) { game.states.PushState(State_Options); });
    optionsButton->SetPos(140 * k, game.stage.ContentHeight() - 80 * k);
}

bool PauseState::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began: {
            startX = event.x;
            startY = event.y;
            updateCount = true;
            // Every new touch starts the full time again; a hold that was broken off does not
            // carry over.
            timer = kHoldSeconds;
            holdTouch_ = event.id;
            resetMsg->alpha = 1;
            game.stage.GetTweens().To(
                resetMsg, {.x = kMessageX * game.stage.ContentWidth(), .time = kMessageMs});
            // Ties this finger to the button, so its moves and its lift still arrive here after it
            // slides off.
            game.stage.SetFocus(restartButton->displayGroup, event.id);
            break;
        }
        case TouchPhase::Moved:
            // Leaving the slack on either axis ends the hold. updateCount is then false, so later
            // moves of the same finger do nothing until a new touch begins.
            if (updateCount && (std::abs(event.x - startX) > kHoldSlack ||
                                std::abs(event.y - startY) > kHoldSlack)) {
                ReleaseHold(event.id);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            ReleaseHold(event.id);
            break;
    }
    return false;
}

// Ends the countdown, slides the message back behind the panel and frees the finger. After a hold
// broken off by moving it runs a second time at the lift, which merely starts the slide back
// again.
void PauseState::ReleaseHold(int touchId) {
    updateCount = false;
    // The callback holds the message weakly, so it does nothing if the menu has closed before the
    // slide ends. The alpha drops only then, which keeps the message visible on its way back.
    std::weak_ptr<Group> message = resetMsg;
    game.stage.GetTweens().To(resetMsg, {.x = 0, .time = kMessageMs, .onComplete = [message] {
                                             if (auto m = message.lock()) m->alpha = 0;
                                         }});
    game.stage.SetFocus(nullptr, touchId);
}

void PauseState::Update(double dt) {
    if (!updateCount) return;
    timer -= dt;
    // Rounding up shows the second that is still running: 2.4 left reads 3 and 0.2 reads 1. The
    // reset comes once the timer reaches 0 or less.
    const double left = std::ceil(timer);
    // ceil of a small negative number is -0, which would print as "-0".
    const std::string shown = fmt::format("{}", left <= 0 ? 0 : static_cast<int>(left));
    textCounter->SetText(shown);
    dropCounter->SetText(shown);
    if (left > 0) return;
    // Cleared first, so another Update cannot fire the reset a second time.
    updateCount = false;
    // Before the pop: the finger's later lift then meets the closing menu's guard, not the
    // restart button.
    game.stage.SetFocus(nullptr, holdTouch_);
    game.states.PopState();
    game.PostMessage(Message("ResetLevel"));
}

void PauseState::Exit() {
    HoldSpider(false);
    // The test covers a menu that leaves without its buttons having been built. The listener goes
    // before CleanUp, while the button's group is still there to remove it from.
    if (restartButton && restartButton->displayGroup) {
        restartButton->displayGroup->RemoveListener(holdListener_);
    }
    // Iterates over the addresses of the members, so the reset clears the members themselves and
    // not copies.
    for (auto* b : {&restartButton, &resumeButton, &exitButton}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    if (optionsButton) optionsButton->CleanUp();
    optionsButton.reset();
    BaseState::Exit();
}

bool PauseState::HandleKeyEvent(const KeyEvent& event) {
    // Acts on release and posts a message instead of popping the state from inside its own key
    // handler. The answer is true for every key, not just this one.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

// Does nothing when the play state is gone, has no level or its spider has no animation, so Exit
// can call it even after the level was torn down.
void PauseState::HoldSpider(bool hold) {
    auto play = play_.lock();
    if (!play || !play->level) return;
    AnimationComponent* anim = play->level->spider().animComp.get();
    if (!anim) return;
    if (hold) {
        anim->Pause();
    } else {
        anim->Play();
    }
}

void RegisterPauseState(StateFactory& factory) {
    factory.Register(State_Pause, [](GameFrame& game) -> std::shared_ptr<BaseState> {
        // A pause asked for by the menu key arrives a frame late: by then the summary or a
        // tutorial card may have come up over the level, and then no menu opens.
        std::shared_ptr<BaseState> top = game.states.TopPtr();
        // The type is checked on the state that is on top now, not on the one that was there when
        // the pause was asked for.
        if (!top || top->type != State_Gameplay) return nullptr;
        auto play = std::dynamic_pointer_cast<GameplayState>(top);
        // The cast gives null for a state of another class, and a level that has not been loaded
        // has nothing to pause; returning null opens no menu.
        if (!play || !play->level) return nullptr;
        return std::make_shared<PauseState>(game, play);
    });
}

}  // namespace pibbet

/*
 * Shows the level tiles a page at a time and turns pages by swipe. PreLoad builds the pictures,
 * pages and markers, with the current page at x = 0 and the others one rest distance to the left
 * or right. Touch events then drag the current page and its neighbours, and on release the pages
 * slide on or back by tween. Update reads the page positions afresh and moves the act pictures to
 * match, so dragging and tweens need no code for the pictures.
 */
#include "screens/level_select_state.h"

#include <cmath>
#include <string>

#include "frame/game_frame.h"
#include "frame/progress_file.h"

namespace pibbet {

LevelSelectState::LevelSelectState(GameFrame& game) : BaseState(game, State_LevelSelect) {
    currentScreen = PageOf(game.globals.lastLevelPlayed);
    game.music.LoadSFX({kFlipSound});
}

int LevelSelectState::PageOf(int levelIndex) {
    // Whole-number division puts level 15 on page 1, level 16 on page 2 and level 90 on page 6;
    // level 0 and level 91 fall back to page 1.
    if (levelIndex < 1 || levelIndex > kPages * kLevelsPerPage) return 1;
    return (levelIndex - 1) / kLevelsPerPage + 1;
}

void LevelSelectState::PreLoad() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const bool tablet = device.IsTablet();
    Group* group = displayGroup.get();

    for (int act = 1; act <= 3; ++act) {
        std::string base = "levelselect_act" + std::to_string(act);
        std::string file = tablet                      ? base + "_ipad.jpg"
                           : stage.ScreenOriginX() < 0 ? base + "_ip5.png"
                                                       : base + ".jpg";
        auto image = Image::Create(group, file);
        image->x = stage.ContentWidth() / 2;
        image->y = stage.ContentHeight() / 2;
        backgrounds.push_back({image, {2 * act - 1, 2 * act}});
    }
    // Rest() is computed from this width, so it must be set before the first page is placed.
    bgWidth = backgrounds.front().image->Width();

    // Every level is open once all have been finished.
    int lastOpen = FindFirstUnbeatenLevel(game.globals.playerProgress).value_or(999);
    for (int page = 1; page <= kPages; ++page) {
        // Page 2, for example, gets levels 16 to 30. When every level is finished, 999 lies above
        // them all and no tile is locked.
        screens.push_back(std::make_unique<LevelSelectScreen>(
            game, group, (page - 1) * kLevelsPerPage + 1, page * kLevelsPerPage, lastOpen));
        if (page > 1) Page(page).x = Rest();
    }

    const double r = tablet ? 10 : 6;
    for (int i = 1; i <= kPages; ++i) {
        auto marker = Circle::Create(group, stage.ContentWidth() / 2 + (i - 3) * 4 * r,
                                     stage.ContentHeight() - (10 + r), r);
        marker->fill = kWhite;
        marker->alpha = i == currentScreen ? 1 : 0.3;
        screenMarkers.push_back(marker);
    }

    for (int page = 1; page < currentScreen; ++page) Page(page).x = -Rest();
    Page(currentScreen).x = 0;
    ResetImages();

    WidgetContext ui{stage, game.music};
    backButton = ImageButton::New(
        ui, group, ImageVariant("btn_back_over", device),
        [this](ImageButton&, const TouchEvent&) { game.states.ChangeState(State_MainMenu); },
        ImageVariant("btn_back_click", device));
    if (tablet) {
        backButton->SetPos(71, stage.ContentHeight() - 71);
    } else {
        // On wide phones the origin is negative, which moves the button out towards the real
        // screen edge: an origin of -44 turns 50 into 6.
        backButton->SetPos(50 + stage.ScreenOriginX(), stage.ContentHeight() - 50);
    }

    game.music.LoadMusic("MenuMusic.wav");
    touchListener_ =
        displayGroup->AddTouchListener([this](const TouchEvent& e) { return touch(e); });
    preloaded = true;
}

void LevelSelectState::Enter() {
    if (!preloaded) PreLoad();
    game.music.PlayMusic("MenuMusic.wav");
}

// Puts the pages other than the current one back at rest, without a tween. A page turn needs this
// because a drag also moves the neighbour that takes no part in the turn: with a rest distance of
// 500, dragging page 2 by -100 leaves page 1 at -600 until this sets it to -500.
void LevelSelectState::ResetImages() {
    for (int page = 1; page <= kPages; ++page) {
        if (page == currentScreen) continue;
        Page(page).x = page < currentScreen ? -Rest() : Rest();
    }
}

void LevelSelectState::Slide(int page, double x, bool thenReset) {
    TweenParams params{.x = x, .time = kPageMs, .easing = Easing::OutExpo};
    if (thenReset) params.onComplete = [this] { ResetImages(); };
    // The handle keeps just the latest tween, while a page turn starts two and CancelMove up to
    // three.
    tween = game.stage.GetTweens().To(screens[page - 1]->displayGroup, params);
}

void LevelSelectState::Mark(int page, double alpha) {
    game.stage.GetTweens().To(screenMarkers[page - 1],
                              {.alpha = alpha, .time = kPageMs, .easing = Easing::OutExpo});
}

void LevelSelectState::NextScreen() {
    if (currentScreen >= kPages) return;
    Slide(currentScreen, -Rest());
    Mark(currentScreen, 0.3);
    ++currentScreen;
    // The reset hangs on the incoming page and runs when it arrives; by then currentScreen already
    // names the new page, so that page is left alone.
    Slide(currentScreen, 0, true);
    Mark(currentScreen, 1);
    game.music.PlaySound(kFlipSound);
}

void LevelSelectState::PrevScreen() {
    if (currentScreen <= 1) return;
    Slide(currentScreen, Rest());
    Mark(currentScreen, 0.3);
    --currentScreen;
    Slide(currentScreen, 0, true);
    Mark(currentScreen, 1);
    game.music.PlaySound(kFlipSound);
}

// Sends back the three pages a drag can have moved, so no reset has to follow.
void LevelSelectState::CancelMove() {
    Slide(currentScreen, 0);
    if (currentScreen > 1) Slide(currentScreen - 1, -Rest());
    if (currentScreen < kPages) Slide(currentScreen + 1, Rest());
}

bool LevelSelectState::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            startPos = prevPos = event.x;
            break;
        case TouchPhase::Moved: {
            // Every page tween stops, not just the last one started, so that the pages keep
            // their spacing under the finger.
            for (auto& s : screens) game.stage.GetTweens().CancelAll(*s->displayGroup);
            // A move can come without a start position; it then counts as the start, and this
            // first step moves nothing.
            if (!startPos) startPos = prevPos = event.x;
            double dx = event.x - *prevPos;
            for (int page = currentScreen - 1; page <= currentScreen + 1; ++page) {
                if (page >= 1 && page <= kPages) Page(page).x += dx;
            }
            prevPos = event.x;
            break;
        }
        case TouchPhase::Ended: {
            double d = startPos ? event.x - *startPos : 0;
            // The swipe must be longer than 40: -40 slides the page back, -41 turns it. On the
            // last page a left swipe also ends in CancelMove.
            if (d < -kSwipe && currentScreen < kPages) {
                NextScreen();
            } else if (d > kSwipe && currentScreen > 1) {
                PrevScreen();
            } else {
                CancelMove();
            }
            startPos.reset();
            prevPos.reset();
            break;
        }
        case TouchPhase::Cancelled:
            CancelMove();
            startPos.reset();
            prevPos.reset();
            break;
    }
    return true;
}

void LevelSelectState::Update(double dt) {
    // After Exit there is no first page to ask for its width; the pictures are gone too, so the
    // loop does not run.
    const double h = screens.empty() ? 0 : screens.front()->background->width / 2;
    for (ActBackground& bg : backgrounds) {
        // These are the centres of the act's two pages. The picture follows the first page while
        // that is right of the middle, and the second once that is left of it. With h = 240, page
        // 2 at -100 draws act 1 at 140, while page 3 at 400 draws act 2 at 640.
        double a = Page(bg.linkedScreens[0]).x + h;
        double b = Page(bg.linkedScreens[1]).x + h;
        // The act's picture stays put while the player pages within the act.
        bg.image->x = a > h ? a : b < h ? b : h;
    }
}

void LevelSelectState::Exit() {
    // The listener captures this state, so it comes off first, while the group is still held.
    if (touchListener_ && displayGroup) displayGroup->RemoveListener(touchListener_);
    touchListener_ = 0;
    BaseState::Exit();
    for (auto& s : screens) s->CleanUp();
    screens.clear();
    backgrounds.clear();
    screenMarkers.clear();
    backButton.reset();
}

bool LevelSelectState::HandleKeyEvent(const KeyEvent& event) {
    // Back acts on release, so one press posts one message.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

}  // namespace pibbet

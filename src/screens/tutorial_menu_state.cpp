/*
 * Replays the tutorial cards as a slideshow over a veil, with buttons to go back, close and go on.
 * SlideshowCards chooses the files from the player's progress when the state is constructed, and
 * Enter turns each file into a slide of the pager. Taps on the side buttons and swipes both end in
 * AfterMove, which fades those buttons to suit the new position.
 */
#include "screens/tutorial_menu_state.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "play/level_list.h"
#include "play/tutorial_state.h"
#include "widgets/image_button.h"
#include "widgets/veil.h"
namespace pibbet {
namespace {

constexpr const char* kFingerCard = "tute_finger_pibbet";
constexpr double kButtonRise = 50, kTabletButtonRise = 80;  // above the bottom edge

}  // namespace

std::vector<std::string> SlideshowCards(const ProgressTable& progress,
                                        const DeviceProfile& device) {
    // The first unbeaten level is included: if that is level 5, the tutorials of levels 1 to 5 are
    // collected. With no unbeaten level, the list runs to kLastLevel.
    const int last = FindFirstUnbeatenLevel(progress).value_or(LevelList::kLastLevel);
    // The finger card goes in whatever the progress, so the list is never empty and Enter can rely
    // on slides.front().
    std::vector<std::string> cards{ImageVariant(kFingerCard, device)};
    for (int i = 1; i <= last; ++i) {
        // A level without a tutorial string adds nothing, while one key can bring several cards.
        if (std::optional<std::string> key = LevelList::GetTutorialString(i)) {
            for (std::string& file : CardFiles(*key, device)) cards.push_back(std::move(file));
        }
    }
    return cards;
}

TutorialMenuState::TutorialMenuState(GameFrame& g)
    : BaseState(g, State_TutorialMenu),
      cards(SlideshowCards(g.globals.playerProgress, g.stage.Device())),
      pager(g.stage.GetTweens(), g.stage.Device().contentWidth) {}

void TutorialMenuState::Enter() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const double W = device.contentWidth, H = stage.ContentHeight();
    Veil(stage, *displayGroup, kVeilAlpha);

    for (const std::string& file : cards) {
        auto card = Image::Create(displayGroup.get(), file);
        card->y = H / 2;
        pager.slides.push_back(card);
    }
    // Has to follow the loop, since it places only the slides already in the vector: the first at
    // W / 2, the others at 1.5 * W.
    pager.Rest();
    // Only the first card fades in; the others wait off the right edge at full alpha.
    pager.slides.front()->alpha = 0;
    stage.GetTweens().To(pager.slides.front(),
                         {.alpha = 1, .time = kFadeInMs, .easing = Easing::OutExpo});

    const WidgetContext ui{stage, game.music};
    auto button = [&](const char* base, double x, auto onTap) {
        auto b = ImageButton::New(
            ui, displayGroup.get(), ImageVariant(std::string(base) + "_over", device),
            [onTap](ImageButton&, const TouchEvent&) { onTap(); },
            ImageVariant(std::string(base) + "_click", device));
        b->SetPos(x, H - (device.IsTablet() ? kTabletButtonRise : kButtonRise));
        return b;
    };
    prevButton = button("btn_reverse", W / 4, [this] { Previous(); });
    closeButton = button("btn_levels", W / 2, [this] { game.states.PopState(); });
    nextButton = button("btn_play", 3 * W / 4, [this] { Next(); });
    // Hidden by alpha alone, not by isVisible. A tap that still arrived on the first card would
    // change nothing, because pager.Previous() returns false there.
    prevButton->displayGroup->alpha = 0;
    if (pager.Count() == 1) nextButton->displayGroup->alpha = 0;

    displayGroup->AddTouchListener([this](const TouchEvent& e) {
        // During a drag, or after a swipe too short to page, the pager returns Move::None and
        // AfterMove leaves the buttons alone.
        AfterMove(pager.touch(e));
        return true;
    });
}

void TutorialMenuState::FadeButton(ImageButton& button, double alpha) {
    game.stage.GetTweens().To(button.displayGroup, {.alpha = alpha, .time = kButtonMs});
}

void TutorialMenuState::Previous() {
    // A refused move must not reach AfterMove, which would take it for a real one and start fades.
    if (pager.Previous()) AfterMove(SlidePager::Move::Previous);
}

void TutorialMenuState::Next() {
    if (pager.Next()) AfterMove(SlidePager::Move::Next);
}

// A side button fades out at its end of the row and back in once there is a card that way.
void TutorialMenuState::AfterMove(SlidePager::Move move) {
    const int current = pager.currentSlide, count = pager.Count();
    if (move == SlidePager::Move::Previous) {
        // Two separate tests, because both can hold at once: with two cards, the step from 2 back
        // to 1 fades btn_reverse out and btn_play in.
        if (current == 1) FadeButton(*prevButton, 0);
        // The alpha test spares a button that is already fully shown a needless tween.
        if (current < count && nextButton->displayGroup->alpha < 1) FadeButton(*nextButton, 1);
    } else if (move == SlidePager::Move::Next) {
        if (current == count) FadeButton(*nextButton, 0);
        if (current > 1 && prevButton->displayGroup->alpha < 1) FadeButton(*prevButton, 1);
    }
}

void TutorialMenuState::Exit() {
    // Pointers to the members, so that reset() clears the members themselves; the null test covers
    // an Exit without a finished Enter.
    for (auto* b : {&prevButton, &closeButton, &nextButton}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    BaseState::Exit();
}

void RegisterTutorialMenuState(StateFactory& factory) {
    factory.Register(State_TutorialMenu,
                     [](GameFrame& game) { return std::make_shared<TutorialMenuState>(game); });
}

}  // namespace pibbet

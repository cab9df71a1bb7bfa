/*
 * Shows a level's tutorial card, one or two pictures over a veil, and moves on with each tap.
 * Enter parks the pictures off the right edge and slides the first one in. Continue sends the
 * current picture out to the left and brings in the next, or pops the state when none is left.
 * currentImage is the index of the next picture, so the one on screen is at currentImage - 1.
 */
#include "play/tutorial_state.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "play/level_list.h"
#include "play/play_args.h"
#include "widgets/veil.h"
namespace pibbet {

std::vector<std::string> CardFiles(const std::string& cardText, const DeviceProfile& device) {
    std::vector<std::string> files;
    // Only the first bar splits: "run|jump" gives two files, "run" gives one. The result therefore
    // has at least one entry, which Enter relies on when it takes the front.
    const std::size_t bar = cardText.find('|');
    files.push_back(ImageVariant(cardText.substr(0, bar), device));
    if (bar != std::string::npos) files.push_back(ImageVariant(cardText.substr(bar + 1), device));
    return files;
}

TutorialState::TutorialState(GameFrame& g, int index)
    : BaseState(g, State_Tutorial), levelIndex(index) {}

void TutorialState::Enter() {
    Stage& stage = game.stage;
    const double W = stage.Device().contentWidth, H = stage.ContentHeight();
    Veil(stage, *displayGroup, kVeilAlpha)->AddTapListener([this](const TapEvent&) {
        Continue();
        return true;
    });

    std::optional<std::string> card = LevelList::GetTutorialString(levelIndex);
    if (!card) {
        Log("No tutorial card for level {}", levelIndex);
        // Leaves the veil up with no pictures, so the next tap goes straight to the pop in
        // Continue.
        return;
    }
    for (const std::string& file : CardFiles(*card, stage.Device())) {
        auto image = Image::Create(displayGroup.get(), file);
        image->x = 1.5 * W;
        image->y = H / 2;
        images.push_back(image);
    }
    stage.GetTweens().To(images.front(), {.x = W / 2, .time = kSlideMs, .easing = Easing::OutExpo});
}

void TutorialState::Continue() {
    const double W = game.stage.Device().contentWidth;
    Tweens& tweens = game.stage.GetTweens();
    if (currentImage < images.size()) {
        tweens.To(images[currentImage - 1],
                  {.x = -0.5 * W, .time = kSlideMs, .easing = Easing::OutExpo});
        tweens.To(images[currentImage], {.x = W / 2, .time = kSlideMs, .easing = Easing::OutExpo});
        ++currentImage;
        return;
    }
    // A further tap on the veil after the pop must not pop the state underneath as well.
    if (hasBeenPopped) return;
    hasBeenPopped = true;
    game.states.PopState();
}

void TutorialState::Exit() {
    images.clear();
    BaseState::Exit();
}

void RegisterTutorialState(StateFactory& factory) {
    factory.Register<TutorialArgs>(State_Tutorial, [](GameFrame& game, const TutorialArgs& args) {
        return std::make_shared<TutorialState>(game, args.levelIndex);
    });
}

}  // namespace pibbet

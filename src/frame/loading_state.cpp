/*
 * Covers the building of a large scene with a picture chosen for the device's screen. Enter places
 * the picture and arms the preload; Update then adds up time, runs the target's preload step by
 * step and finally pops this screen and enters the target. Enter has to come first, because no
 * step runs until it has set the task to Waiting.
 */
#include "frame/loading_state.h"

#include <algorithm>

#include "frame/game_frame.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {

LoadingState::LoadingState(GameFrame& g, std::shared_ptr<BaseState> target)
    : BaseState(g, State_Loading), loadState(std::move(target)) {}

void LoadingState::Enter() {
    const DeviceProfile& device = game.stage.Device();
    std::shared_ptr<Image> image;
    if (device.IsTablet()) {
        image = Image::Create(displayGroup.get(), "loading_screen_ipad.jpg");
        image->x = device.ContentCenterX();
        image->y = device.ContentCenterY();
    } else if (game.stage.ScreenOriginX() < 0) {
        image = Image::Create(displayGroup.get(), "loading_screen_ip5.png");
        double visible = game.stage.VisibleWidth();
        if (image->width > visible) {
            // Only the width shrinks: a picture 600 wide on 480 visible units gets an xScale of
            // 0.8.
            image->xScale = visible / image->width;
            image->x = device.ContentCenterX();
        } else {
            image->PlaceTopLeft(game.stage.ScreenOriginX(), 0);
        }
        image->y = device.ContentCenterY();
    } else {
        image = Image::Create(displayGroup.get(), "loading_screen.jpg");
        image->x = device.ContentCenterX();
        image->y = device.ContentCenterY();
    }
    loadThread_ = Task::Waiting;
}

void LoadingState::Update(double dt) {
    timeSpentLoading += dt;
    if (loadThread_ == Task::Waiting && timeSpentLoading >= kStartDelay) {
        // One step per update, repeated until it returns true; the target is entered in a later
        // update at the earliest.
        if (loadState->PreLoadStep()) loadThread_ = Task::Done;
    } else if (loadState->preloaded && timeSpentLoading >= kMinimumShowTime) {
        // Keep the target alive across the pop: only the stack holds it.
        std::shared_ptr<BaseState> target = loadState;
        game.states.PopState();
        target->Enter();
    }
}

}  // namespace pibbet

/*
 * Draws the launch picture once on entry, then adds up frame times until the main menu is due.
 */
#include "frame/splash_screen_state.h"

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {

SplashScreenState::SplashScreenState(GameFrame& g) : BaseState(g, State_SplashScreen) {}

void SplashScreenState::Enter() {
    Stage& stage = game.stage;
    auto white = Rect::Create(displayGroup.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                              stage.ContentHeight());
    white->fill = kWhite;
    // A negative origin means that the visible area starts left of the content, so the longer
    // picture is used.
    const char* file = stage.ScreenOriginX() < 0 ? "Default-Long.png" : "Default-Landscape.png";
    auto image = Image::Create(displayGroup.get(), file);
    // A picture without height would divide by zero.
    if (image->height > 0) image->SetScale(stage.ContentHeight() / image->height);
    image->x = stage.Device().ContentCenterX();
    image->y = stage.Device().ContentCenterY();
}

void SplashScreenState::Update(double dt) {
    shown_ += dt;
    if (done_ || shown_ < kShowTime) return;
    // Set first, so that further updates cannot ask for the menu again.
    done_ = true;
    game.states.ChangeState(State_MainMenu);
}

}  // namespace pibbet

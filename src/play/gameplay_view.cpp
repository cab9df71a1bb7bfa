// The camera over the level and the drawing of the layers with parallax and shake.
#include <algorithm>

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "world/obstacle_manager.h"
#include "world/particle_system.h"
#include "world/spider.h"

namespace pibbet {
namespace {

constexpr double kMedParallax = 0.35;
constexpr double kFastParallax = 0.7;
constexpr double kMinBackdropSpan = 200;
constexpr int kShake = 3;

}  // namespace

void GameplayState::UpdateCamera() {
    cameraRect = FollowCamera(cameraRect, spider->pos, levelBounds, View());
}

bool GameplayState::PanCamera(double dt) {
    if (!cameraPanPath) return false;
    return PanCameraStep(cameraRect, cameraPathCurrentWaypoint, *cameraPanPath, View(), dt);
}

bool GameplayState::SlideCamera(const Vector2& target, double dt) {
    const ViewSize view = View();
    const double halfW = view.W / 2, halfH = view.H / 2;
    Vector2 centre = CameraCentre(cameraRect);
    bool arrived = SlideCentre(centre, target, slideSpeed, dt);
    double scale = displayGroup->xScale + zoomSpeed * dt;
    cameraRect = CameraAround(centre, halfW / scale, halfH / scale);
    displayGroup->SetScale(scale);
    if (extraWidth) slowBackgroundLayer->SetScale(scale);
    // The HUD stays put on the screen while the level zooms, and fades out.
    Group& hud = *controls->displayGroup;
    hud.x = -(halfW - halfW / scale);
    hud.y = -(halfH - halfH / scale);
    hud.alpha = std::max(0.0, 1.5 - scale);
    return arrived;
}

void GameplayState::CenterCamera() {
    Vector2 centre = spider ? spider->pos : startGoal->pos;
    if (internalState == Phase_Pan && cameraPanPath && !cameraPanPath->empty()) {
        centre = cameraPanPath->front();
    }
    cameraRect = CentredCamera(centre, levelBounds, View());
}

void GameplayState::Draw() {
    if (!preloaded || loadError || !spider) return;
    const Stage& stage = game.stage;
    const double originX = stage.ScreenOriginX();
    double shakeX = 0, shakeY = 0;
    if (shakeTimer > 0) {
        shakeX = spider->RandomInt(-kShake, kShake);
        shakeY = spider->RandomInt(-kShake, kShake);
    }
    const Vector2 centre = CameraCentre(cameraRect);
    const double x0 = -cameraRect.left + shakeX + originX, y0 = -cameraRect.top + shakeY;
    if (staticGears.empty()) {
        const ViewSize view = View();
        const double boundsCx = (levelBounds.left + levelBounds.right) / 2;
        const double boundsCy = (levelBounds.top + levelBounds.bottom) / 2;
        if (extraWidth) {
            double spanX =
                std::max(kMinBackdropSpan, levelBounds.right - levelBounds.left - view.W);
            double spanY =
                std::max(kMinBackdropSpan, levelBounds.bottom - levelBounds.top - view.H);
            double fx =
                (centre.x - (levelBounds.left + stage.ContentWidth() / 2 - originX)) / spanX;
            double fy = (centre.y - (levelBounds.top + view.H / 2)) / spanY;
            slowBackgroundLayer->x = stage.ContentWidth() / 2 - *extraWidth * fx - originX;
            slowBackgroundLayer->y = stage.ContentHeight() / 2 - *extraHeight * fy;
        }
        medBackgroundLayer->x = x0 + (centre.x - boundsCx) * kMedParallax;
        medBackgroundLayer->y = y0 + (centre.y - boundsCy) * kMedParallax;
        fastBackgroundLayer->x = x0 + (centre.x - boundsCx) * kFastParallax;
        fastBackgroundLayer->y = y0 + (centre.y - boundsCy) * kFastParallax;
        backgroundLayer->x = x0;
        backgroundLayer->y = y0;
    }
    for (Group* layer : {objectLayer.get(), foregroundLayer.get()}) {
        layer->x = x0;
        layer->y = y0;
    }
    obstacleManager_.DrawAll(cameraRect);
    bool hidden = internalState == Phase_Pan || (internalState == Phase_Fade && fadingIn);
    if (hidden != life.hidden) life.SetHidden(*spider, hidden);
    // The end sequence and the rescue move the spider's pictures with tweens.
    bool placeLook = internalState != Phase_Complete && internalState != Phase_Transport;
    if (!hidden) life.Draw(*spider, cameraRect, originX, placeLook);
    for (const auto& stars : psystems) stars->Draw();
}

}  // namespace pibbet

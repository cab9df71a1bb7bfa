// The camera over the level and the drawing of the layers with parallax and shake.
#include <algorithm>
#include <array>

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "world/animation_component.h"
#include "world/level.h"
#include "world/spider.h"

namespace pibbet {
namespace {

// A layer's share is the part of the camera's travel it gets back in Draw. When the camera moves
// 100 units right, the object layer moves 100 left, the medium layer 65 and the fast layer 30, so
// a larger share means a slower layer.
constexpr double kMedParallax = 0.35;
constexpr double kFastParallax = 0.7;
// Keeps the backdrop's divisor above zero: a level snapped to the view's size would otherwise
// leave a span of 0.
constexpr double kMinBackdropSpan = 200;
constexpr int kShake = 3;

}  // namespace

void GameplayState::UpdateCamera() {
    cameraRect = FollowCamera(cameraRect, level->spider().pos, level->bounds(), View());
}

bool GameplayState::PanCamera(double dt) {
    const auto& path = level->panPath();
    if (!path) return false;
    // Both the camera box and the waypoint counter are passed by reference and move on here. False
    // also covers a level without a pan path, so the caller reads it as nothing left to pan.
    return PanCameraStep(cameraRect, cameraPathCurrentWaypoint, *path, View(), dt);
}

bool GameplayState::SlideCamera(const Vector2& target, double dt) {
    const ViewSize view = View();
    const double halfW = view.W / 2, halfH = view.H / 2;
    Vector2 centre = CameraCentre(cameraRect);
    bool arrived = SlideCentre(centre, target, slideSpeed, dt);
    // The box shrinks as the scale grows, so both describe the same zoom: at scale 1.25 the camera
    // covers 1 / 1.25 = 80% of the view's width and height. Changing one without the other would
    // make culling and drawing disagree.
    double scale = displayGroup->xScale + zoomSpeed * dt;
    cameraRect = CameraAround(centre, halfW / scale, halfH / scale);
    displayGroup->SetScale(scale);
    if (extraWidth) slowBackgroundLayer->SetScale(scale);
    // The HUD stays put on the screen while the level zooms, and fades out.
    Group& hud = *controls->displayGroup;
    hud.x = -(halfW - halfW / scale);
    hud.y = -(halfH - halfH / scale);
    // At scale 1 the HUD stands at half opacity and at 1.5 it is gone; the max stops a deeper zoom
    // from giving a negative alpha.
    hud.alpha = std::max(0.0, 1.5 - scale);
    return arrived;
}

void GameplayState::CenterCamera() {
    // The spider stands at the start goal until it first moves.
    Vector2 centre = level->spider().pos;
    const auto& path = level->panPath();
    // The fly-over starts from its first waypoint instead of the spider. The empty check must come
    // before front(), which has no meaning on an empty path.
    if (internalState == Phase_Pan && path && !path->empty()) centre = path->front();
    cameraRect = CentredCamera(centre, level->bounds(), View());
}

void GameplayState::Draw() {
    if (!preloaded || loadError || !level) return;
    const Stage& stage = game.stage;
    Spider* spider = &level->spider();
    const BoundsBox& levelBounds = level->bounds();
    const double originX = stage.ScreenOriginX();
    double shakeX = 0, shakeY = 0;
    if (shakeTimer > 0) {
        shakeX = spider->RandomInt(-kShake, kShake);
        shakeY = spider->RandomInt(-kShake, kShake);
    }
    const Vector2 centre = CameraCentre(cameraRect);
    // Maps level coordinates to the screen: the camera's left edge lands on the screen origin. The
    // shake enters here, so it moves the layers placed from x0 and y0, while cameraRect itself
    // stays steady.
    const double x0 = -cameraRect.left + shakeX + originX, y0 = -cameraRect.top + shakeY;
    // With static gears the backdrop layers are left where they are; only the object and
    // foreground layers follow the camera.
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
            // Runs from 0 with the view at the top bound to 1 at the bottom bound. For bounds 0 to
            // 1000 and a view 320 high the span is 680, so a centre at 160 gives 0 and one at 840
            // gives 1. The slow layer then travels extraHeight in all, however tall the level is.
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
    level->DrawObjects(cameraRect);
    DrawSpider();
    level->DrawParticles();
}

void GameplayState::DrawSpider() {
    Spider* spider = &level->spider();
    DisplayObject* sprite = spider->animComp ? spider->animComp->sprite.get() : nullptr;
    const std::array<DisplayObject*, 3> pictures{spider->visual.get(), sprite,
                                                 spider->hatTexture.get()};
    // During the fly-over and the opening fade the pictures are hidden and the return skips Draw,
    // so nothing is positioned either.
    if (internalState == Phase_Pan || (internalState == Phase_Fade && fadingIn)) {
        for (DisplayObject* picture : pictures) {
            if (picture) picture->isVisible = false;
        }
        return;
    }
    // The end sequence and the rescue fly the pictures with tweens, which have the last word
    // on where they stand; only the hat rides on the body into the goal, while the tube
    // carries it off on its own.
    std::size_t tweened = 0;  // how many of body, sprite, hat
    if (internalState == Phase_Complete) tweened = 2;
    if (internalState == Phase_Transport) tweened = 3;
    std::array<Vector2, 3> held;
    // The count works because the array is ordered body, sprite, hat: 2 leaves out the hat, 3
    // takes it in. Positions are saved before Draw writes its own and put back afterwards.
    for (std::size_t i = 0; i < tweened; ++i) {
        if (pictures[i]) held[i] = {pictures[i]->x, pictures[i]->y};
    }
    spider->Draw(cameraRect);
    for (std::size_t i = 0; i < tweened; ++i) {
        if (!pictures[i]) continue;
        pictures[i]->x = held[i].x;
        pictures[i]->y = held[i].y;
    }
    // Must follow the restore above, so that the hat is offset from the tweened body and not from
    // where Draw had put it.
    if (internalState == Phase_Complete && spider->visual && spider->hatTexture) {
        spider->hatTexture->x = spider->visual->x + spider->hatOffset.x;
        spider->hatTexture->y = spider->visual->y + spider->hatOffset.y;
    }
}

}  // namespace pibbet

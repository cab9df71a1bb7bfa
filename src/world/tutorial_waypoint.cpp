/*
 * Leads the spider through three spots and then leaves. HandleCollision reports a touch to
 * MoveToNextLocation, which moves the orb, its captions and its walls on together; currentLocation
 * runs from 1 to 3 and becomes 4 when the orb departs. Update counts the hold at the third spot,
 * animates orb and hand, and recomputes pos from desiredPos, which Draw then copies to the group.
 * LoadContent has to run before InitWalls, which does nothing without a layer.
 */
#include "world/tutorial_waypoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display.h"
#include "world/block.h"
#include "world/level.h"
#include "world/spider.h"
#include "world/tutorial_text.h"

namespace pibbet {
namespace {

constexpr Vector2 kHandRest(115, 28);
constexpr double kHandTravel = 50;
constexpr double kHandMostAlpha = 0.7;
// The orb is 1.1 times its size at timer 0.5 and 0.9 times at 1.5.
constexpr double kPulse = 0.1;
constexpr double kShownAlpha = 0.01;  // not yet seen, but already there to touch
constexpr double kWallStep = Block::kHalfSize * 2;

}  // namespace

TutorialWaypoint::TutorialWaypoint(Tweens& tweens, TutorialText& captions, const Entity& spider,
                                   double contentWidth, double contentHeight)
    : Entity(spider.pos.x + locations[0].x, spider.pos.y + locations[0].y),
      tweens_(tweens),
      captions_(captions),
      start_(spider.pos),
      contentWidth_(contentWidth),
      contentHeight_(contentHeight) {
    type = Type_TutorialWaypoint;
    boundsRadius = kRadius;
    desiredPos = pos;
}

TutorialWaypoint::~TutorialWaypoint() {
    for (TweenHandle h : fades_) tweens_.Cancel(h);
}

// The entries of locations are steps, not positions, so they add up. From a start at (100, 500)
// the spots are (900, 450), (900, 150) and (2500, 150).
Vector2 TutorialWaypoint::Spot(int n) const {
    Vector2 spot = start_;
    for (int i = 0; i < std::clamp(n, 1, 3); ++i) spot = spot + locations[i];
    return spot;
}

// Exactly 0 means departed, which is why a waiting orb keeps a small alpha above 0:
// HandleCollision and Update skip an orb that is gone.
bool TutorialWaypoint::Gone() const {
    return !group || group->alpha == 0;
}

// The order of the walls matters to FadeWalls and Restart: three left of spot 1, three below spot
// 2, then three below spot 3.
void TutorialWaypoint::InitWalls(Level& level) {
    auto layer = layer_.lock();
    if (!layer) return;
    std::vector<std::unique_ptr<Block>> walls;
    const Vector2 one = Spot(1);
    for (int i = -1; i <= 1; ++i) {
        walls.push_back(std::make_unique<Block>(one.x - 2 * kWallStep, one.y + i * kWallStep,
                                                Type_NormalBlock));
    }
    for (int spot : {2, 3}) {
        const Vector2 s = Spot(spot);
        for (int i = -1; i <= 1; ++i) {
            walls.push_back(std::make_unique<Block>(s.x + i * kWallStep, s.y + 2 * kWallStep,
                                                    Type_NormalBlock));
        }
    }
    wallList.clear();
    for (auto& w : walls) {
        // The plain pointer is taken before ownership moves to the level; wallList only refers to
        // the blocks.
        Block* wall = w.get();
        level.AddObject(std::move(w), *layer);
        if (wallList.size() < 6 && wall->visual) wall->visual->alpha = 0;
        wallList.push_back(wall);
    }
    group->ToFront();
}

void TutorialWaypoint::Restart() {
    // A fade still running would overwrite the alphas set below.
    for (TweenHandle h : fades_) tweens_.Cancel(h);
    fades_.clear();
    timer = -kAppearDelay;
    holdTimer = kHoldTime;
    colliding = exiting = false;
    currentLocation = 1;
    desiredPos = pos = Spot(1);
    for (std::size_t i = 0; i < wallList.size(); ++i) {
        if (const auto& v = wallList[i]->visual) v->alpha = i < 6 ? 0 : 1;
    }
    if (!group) return;
    group->alpha = kShownAlpha;
    orb->isVisible = true;
    orb->rotation = 0;
    orb->SetScale(1);
    hand->x = kHandRest.x;
    hand->y = kHandRest.y;
    hand->alpha = 0;
    Draw();
}

void TutorialWaypoint::LoadContent(Group& layer) {
    layer_ = std::static_pointer_cast<Group>(layer.shared_from_this());
    group = Group::Create(&layer);
    orb = Image::Create(group.get(), "waypoint_ipad.png");
    hand = Image::Create(group.get(), "hand_ipad.png");
    hand->x = kHandRest.x;
    hand->y = kHandRest.y;
    hand->alpha = 0;
    group->alpha = kShownAlpha;
    visual = group;
    Entity::LoadContent(layer);
}

// first counts from 1, so 4 fades wallList[3] to wallList[5]. With no walls built the loop does
// nothing.
void TutorialWaypoint::FadeWalls(int first, double alpha) {
    for (int i = first; i < first + 3 && i <= static_cast<int>(wallList.size()); ++i) {
        if (const auto& v = wallList[i - 1]->visual)
            fades_.push_back(tweens_.To(v, {.alpha = alpha, .time = kWallFadeMs}));
    }
}

// SetIndex fades and rebuilds even for the index already shown, and repeated touches at the third
// spot ask for caption 7 again and again.
void TutorialWaypoint::ShowCaption(int index) {
    if (captions_.currentIndex != index) captions_.SetIndex(index);
}

void TutorialWaypoint::MoveToNextLocation() {
    // A touch at the third spot only shows the caption; the orb leaves once Update has run
    // holdTimer down and calls this again.
    if (currentLocation == 3 && holdTimer > 0) {
        ShowCaption(7);
        return;
    }
    if (currentLocation == 1 || currentLocation == 2) {
        ++currentLocation;
        if (hand) hand->alpha = 0;
        timer = 0;
        FadeWalls(currentLocation == 2 ? 1 : 4, 1);
        // currentLocation is already raised, so on reaching 2 this is locations[1], the step from
        // spot 1 to spot 2.
        const Vector2 step = locations[currentLocation - 1];
        desiredPos = desiredPos + step;
        pos = pos + step;
        if (group) {
            group->x += step.x;
            group->y += step.y;
        }
        ShowCaption(currentLocation + 3);
        PullOntoScreen();
        // Left set, it would start the hold countdown at the third spot before the spider gets
        // there.
        colliding = false;
        return;
    }
    if (currentLocation != 3) return;
    FadeWalls(7, 0);
    currentLocation = 4;
    ShowCaption(8);
    exiting = true;
    if (orb) orb->isVisible = false;
    timer = 0;
}

void TutorialWaypoint::HandleCollision(Spider& spider) {
    if (Gone() || exiting) return;
    // A spider without a bounds radius counts as a point; with a radius of 20 it touches at
    // distances below 70.
    const double reach = kRadius + spider.boundsRadius.value_or(0);
    if (Vector2::Distance(spider.pos, pos) >= reach) return;
    colliding = true;
    MoveToNextLocation();
}

void TutorialWaypoint::Update(double dt) {
    // Once begun, the countdown goes on even if the spider moves away.
    if (currentLocation == 3 && (colliding || holdTimer != kHoldTime)) {
        holdTimer -= dt;
        if (holdTimer <= 0) MoveToNextLocation();
    }
    if (!Gone()) {
        Entity::Update(dt);
        const double before = timer;
        timer += dt;
        // True just for the update that carries timer across 0, so the fade is not started again
        // on later frames.
        if (before < 0 && timer >= 0) {
            fades_.push_back(tweens_.To(group, {.alpha = 1, .time = kShowMs}));
        }
        orb->rotation += kSpinPerSecond * dt;
        // A pulse with a two-second period.
        orb->SetScale(1 + kPulse * std::sin(std::numbers::pi * timer));
        // k is the hand's progress. At timer 0.5 the hand stands at (90, 53) with alpha 0.5; from
        // 1 on it stays at (65, 78) with alpha 0.7. A negative timer gives a negative k, which the
        // alpha clamp turns into a hidden hand. On exit the movement runs backwards for a second
        // before the group disappears.
        double k = std::min(timer, 1.0);
        if (exiting) {
            if (k == 1) {
                // A fade-in still running would lift the alpha from 0 again and bring the orb
                // back.
                tweens_.CancelAll(*group);
                group->alpha = 0;
            } else {
                k = 1 - k;
            }
        }
        hand->x = kHandRest.x - kHandTravel * k;
        hand->y = kHandRest.y + kHandTravel * k;
        hand->alpha = std::clamp(k, 0.0, kHandMostAlpha);
    }
    PullOntoScreen();
}

// The orb waits at the screen's edge until its spot comes into view.
void TutorialWaypoint::PullOntoScreen() {
    auto layer = layer_.lock();
    const double lx = layer ? layer->x : 0, ly = layer ? layer->y : 0;
    // Works on one axis. With the layer at -200, a width of 1024 and an edge of 120, a desired
    // 1300 would be at 1100 on screen, so it becomes 1104, which is 904 on screen. A desired 900
    // fits and is kept.
    auto pull = [](double lo, double desired, double edge, double size) {
        if (lo + desired + edge > size) return size - edge - lo;
        if (lo + desired - edge < 0) return edge - lo;
        return desired;
    };
    pos.x = pull(lx, desiredPos.x, kEdgeX, contentWidth_);
    pos.y = pull(ly, desiredPos.y, kEdgeY, contentHeight_);
}

// The argument is ignored; the orb is hidden through its alpha instead.
void TutorialWaypoint::Draw(bool) {
    if (!group) return;
    group->isVisible = true;
    group->x = pos.x;
    group->y = pos.y;
}

}  // namespace pibbet

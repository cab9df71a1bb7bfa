// The guide orb of the guided first level: a glowing orb with a pointing hand that waits at
// three spots in turn, moves the captions on as the spider reaches each one, and fades walls
// in behind the spider (and out of its way at the end). It waits at the edge of the screen
// until its spot comes into view.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/vector2.h"
#include "platform/tween.h"
#include "world/entity.h"

namespace pibbet {

class Block;
class Group;
class Image;
class Level;
class TutorialText;

class TutorialWaypoint : public Entity {
public:
    static constexpr double kRadius = 50;
    static constexpr double kAppearDelay = 5;  // seconds of play before it shows
    static constexpr double kHoldTime = 3;     // at the last spot, from the first touch
    static constexpr double kWallFadeMs = 400;
    static constexpr double kShowMs = 200;
    static constexpr double kSpinPerSecond = 30;
    static constexpr double kEdgeX = 120, kEdgeY = 100;  // how far in from the screen's edges
    static constexpr int kWallCount = 9;

    // At the first spot, worked out from the spider's start. content: the content area's
    // size, which the orb keeps itself inside.
    TutorialWaypoint(Tweens& tweens, TutorialText& captions, const Entity& spider,
                     double contentWidth, double contentHeight);
    ~TutorialWaypoint() override;

    // The nine walls around the spots, loaded into the orb's layer and filed in level; the
    // first six start transparent, which lets the spider through. Then the orb is drawn in
    // front of them.
    void InitWalls(Level& level);
    void MoveToNextLocation();
    // Back to the first spot as a new orb would stand, its walls as they were made (a restart
    // of the level).
    void Restart();
    void LoadContent(Group& layer) override;
    void HandleCollision(Spider& spider) override;
    void Update(double dt) override;
    void Draw(bool visible = true) override;

    // Spot n (1 to 3) in level coordinates.
    Vector2 Spot(int n) const;
    bool Gone() const;

    double timer = -kAppearDelay;
    double holdTimer = kHoldTime;
    bool colliding = false;
    int currentLocation = 1;
    static constexpr std::array<Vector2, 4> locations = {Vector2(800, -50), Vector2(0, -300),
                                                         Vector2(1600, 0), Vector2(0, 0)};
    Vector2 desiredPos;
    bool exiting = false;
    std::shared_ptr<Group> group;
    std::shared_ptr<Image> orb, hand;
    std::vector<Block*> wallList;

private:
    void FadeWalls(int first, double alpha);
    void ShowCaption(int index);
    void PullOntoScreen();

    Tweens& tweens_;
    TutorialText& captions_;
    Vector2 start_;
    double contentWidth_, contentHeight_;
    std::weak_ptr<Group> layer_;
    std::vector<TweenHandle> fades_;
};

}  // namespace pibbet

// Pibbet, the player's spider: the one body of a level that moves by physics. It hangs from
// pegs by its arms (pull and push pegs are springs, anchors rigid ropes), falls, drags
// through the air and is steered by the player. Update is one step of that motion, done in a
// fixed order after the collision pass has acted on the spider's fields.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "services/vector2.h"
#include "world/arm.h"
#include "world/entity.h"

namespace pibbet {

class Group;
class Hook;
class MusicMan;
struct Globals;

class Spider : public Entity {
  public:
    // Whoever gets closer to a peg than this grabs it; a held spring peg farther than this
    // is let go.
    static constexpr double kGrabRadius = 75;
    static constexpr double kBoundsRadius = 16;

    // A spider standing at the start goal, which is also its first checkpoint. globals
    // gives the power-up flags; music plays the arms' sounds and may be none (tests).
    Spider(const Entity& startGoal, const Globals& globals, MusicMan* music);
    ~Spider() override;

    // One step of the motion; the death sequence instead while the spider is dead.
    void Update(double dt) override;
    // Gives hook an arm unless a live arm already targets it (also one pulling back).
    void AddHook(Hook& hook);
    // pos plus the anchors' moves this frame, each weighted by its distance: the farther
    // anchor weighs more. pos when no anchor is held.
    Vector2 GetWeightedAverageAnchorPosition() const;
    // Steps the death sequence; called by Update while isDead.
    void UpdateDeathAnimation(double dt);
    // Turns the pupil toward the motion; reads the velocity of the start of the step.
    void UpdateEye(double dt);

    // Makes goal the respawn point; true when it was not that already.
    bool SetLastCheckpoint(const Entity& goal);
    // Moves the spider out of block by push; a spider on anchor ropes slides around them
    // (the average of the moves each held anchor allows).
    void AdjustPosForCollision(const Vector2& push, const Entity& block);
    Vector2 PerAnchorCollisionAdjustment(const Vector2& push, const Entity& block,
                                         const Hook& anchor) const;

    // A whole number from low to high, both included (the arms' sound variants).
    int RandomInt(int low, int high);

    const Globals& globals;
    MusicMan* music;

    double grabRadius = kGrabRadius;
    Vector2 acc;  // for the next step; a flow tile replaces it during the collision pass
    Vector2 vel;
    Vector2 lastPos;  // where the last integration step started
    // Steering, length 0 to 1; exactly zero in the control's dead zone.
    Vector2 controlInput;
    // A finger is down, so the arms may hold.
    bool velking = true;
    // The finger rests in the control's dead zone.
    bool useSuperFriction = false;

    // The pool: arms[0 .. armCount - 1] are live, the rest wait for reuse. Arms are made by
    // AddHook only and kept until the spider goes.
    std::vector<std::unique_ptr<Arm>> arms;
    int armCount = 0;
    int maxArmCount = 0;

    // Pegs within grabRadius counted by this frame's collision pass.
    int nearbyHookCount = 0;
    // Seconds nearly still with no peg in reach; the play state fetches the spider at 3.
    double resetTimer = 0;
    // Blocks touched earlier in this collision pass, for the crush test.
    std::vector<Entity*> possiblyCrushingBlocks;
    const Entity* lastBoostTile = nullptr;
    double currentTime = 0;  // the level clock, set by the play state
    // Target of the beat-level flight, set when that power-up is activated.
    const Entity* endGoal = nullptr;
    Vector2 screenPos;

    bool isDead = false;
    // What killed it: "spiked", "electrocuted", "crushed", "outOfBounds"; empty for none.
    std::string deathType;
    const Entity* lastCheckpoint = nullptr;
    double lastCheckpointTime = 0;  // level time at which lastCheckpoint was reached
    // The arms' display group, lowest in the spider's layer. Until the spider's look is
    // built there is none, and arms made meanwhile have no image.
    std::shared_ptr<Group> armGroup;
    std::string armImgPath;
    std::string handImgPath;

  private:
    // What the held anchors of one step come to.
    struct AnchorHold {
        int count = 0;
        const Hook* last = nullptr;  // the last anchor in arm order
        Vector2 shift;               // the anchors' moves this frame, summed
        bool moved = false;
    };

    void FlyToEndGoal(double dt);
    void UpdateArms(double dt);
    AnchorHold AddPegForces(Vector2& a) const;
    std::optional<Vector2> TwoAnchorTarget(const AnchorHold& hold) const;
    void SetAnchorArmLengths(double length);
    void RetractFarAnchors(const Vector2& at);

    std::minstd_rand random;
};

}  // namespace pibbet

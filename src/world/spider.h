// Pibbet, the player's spider: the one body of a level that moves by physics. It hangs from
// pegs by its arms (pull and push pegs are springs, anchors rigid ropes), falls, drags
// through the air and is steered by the player. Update is one step of that motion, done in a
// fixed order after the collision pass has acted on the spider's fields.
//
// Beyond the motion (spider.cpp): its look and drawing (spider_look.cpp), its deaths,
// respawn and checkpoints (spider_death.cpp), and the push-out of blocks around the anchors
// it holds (spider_pushout.cpp).
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/power_ups.h"
#include "core/vector2.h"
#include "world/arm.h"
#include "world/entity.h"

namespace pibbet {

class Group;
class Hook;
class Image;
class MusicMan;
class ParticleSystem;
class Sprite;

// What the spider wears from the start of a level: rows of HatList and ColorList.
struct SpiderOutfit {
    int hat = 1;
    int color = 1;
};

// The spider's deathType: how it died, which picks the death sequence. Empty for a tube
// rescue, which is no death.
inline constexpr const char* kDeathSpiked = "spiked";
inline constexpr const char* kDeathElectrocuted = "electrocuted";
inline constexpr const char* kDeathCrushed = "crushed";
inline constexpr const char* kDeathOutOfBounds = "outOfBounds";

class Spider : public Entity {
public:
    // Whoever gets closer to a peg than this grabs it; a held spring peg farther than this
    // is let go.
    static constexpr double kGrabRadius = 75;
    static constexpr double kBoundsRadius = 16;

    // A spider standing at the start goal, which is also its first checkpoint. powerUps are
    // the flags in force (they change during the level); music plays the arms' sounds and may
    // be none (tests).
    Spider(const Entity& startGoal, const PowerUpFlags& powerUps, MusicMan* music);
    ~Spider() override;

    // Loads the sounds of deaths, pegs and the level's start and end, and builds the look in
    // layer (the play state's foreground layer): arms and body below everything the layer
    // holds, then the animation sprite, the off-screen marker and the hat on top, in the
    // outfit's colour and hat.
    void LoadContent(Group& layer) override;
    // Wears the hat of that HatList row (1: none). An unknown row is logged and wears none.
    void SetHat(int index);
    // Takes the ColorList row's body, eyelid, arms, hands and animation sheet; arms held at
    // the time show the new colour at once. An unknown row is logged and takes row 1.
    void SetColor(int index);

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
    // Places and shows the spider's pictures for this frame and sets screenPos. The arms,
    // the hat, the off-screen marker and the flame follow it.
    void Draw(const BoundsBox& cameraRect);
    using Entity::Draw;

    // Makes goal the checkpoint to respawn at, reached at currentTime; false when it
    // already was.
    bool SetLastCheckpoint(const Entity& goal);
    // The start of a death the play state has seen: arms dropped, the death animation
    // started by deathType.
    void PreKill();
    // Back at the last checkpoint, still, armless, the hat on its head; isDead stays true
    // until the play state has rewound the level.
    void Kill();
    // A full restart from startGoal at time 0.
    void Reset(const Entity& startGoal);

    // Moves the spider out of block by push; held anchors make it slide around its ropes
    // instead of straight.
    void AdjustPosForCollision(const Vector2& push, const Entity& block);
    // Where the push puts the spider on the rope of anchor.
    Vector2 PerAnchorCollisionAdjustment(const Vector2& push, const Entity& block,
                                         const Hook& anchor) const;

    // The flame and trails of the beat-level flight, aimed at endGoal and hidden; call once
    // endGoal is set.
    void LoadFlame();
    void SetFlameVisibility(bool visible);
    void CleanUp() override;

    // A whole number from low to high, both included (the arms' sound variants).
    int RandomInt(int low, int high);

    const PowerUpFlags& powerUps;
    // Put on by LoadContent.
    SpiderOutfit outfit;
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

    // Dying or waiting for respawn. Hazards set it with deathType; the play state clears it
    // after Kill.
    bool isDead = false;
    std::string deathType;  // kDeath..., or empty
    bool doneDying = false;
    // Seconds left of an out-of-bounds death, during which the spider is hidden.
    double outOfBoundsTimer = 0;
    // Set by the play state: above the level's top (hidden, marker shown), and holding a
    // long-drop frame this frame.
    bool isAboveScreen = false;
    bool doNotDrawFrame = false;
    const Entity* lastCheckpoint = nullptr;
    double lastCheckpointTime = 0;  // level time when lastCheckpoint was reached

    // The arms' display group, lowest in the spider's layer; it also holds the flame. Until
    // the spider's look is built there is none, and arms made meanwhile have no image.
    std::shared_ptr<Group> armGroup;
    std::string armImgPath;
    std::string handImgPath;
    // visual is the group of the still body: body, masked pupil, eyelid.
    std::shared_ptr<Image> bodyTexture;
    std::shared_ptr<Image> eyeTexture;
    std::shared_ptr<Image> eyelidTexture;
    std::shared_ptr<Image> hatTexture;
    // The hat's place from the body centre: worn, and now (it sways down in a death; the
    // tube rescue lifts it away).
    Vector2 hatStartOffset;
    Vector2 hatOffset;
    double hatFallTimer = 0;
    std::shared_ptr<Image> oobIndicatorTexture;
    std::shared_ptr<Sprite> flameAnim;
    std::unique_ptr<ParticleSystem> flameTrail;
    std::unique_ptr<ParticleSystem> starTrail;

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

    Group* BodyGroup() const;
    Sprite* AnimSprite() const;
    // The death animation has ended: not playing and not held by the pause menu.
    bool AnimationEnded() const;
    bool AnimationIs(const char* name) const;
    void PlayAnimation(const char* name);
    void DropArms();
    void FallHat(double dt);
    void StepTwoPartDeath(const char* first, const char* second, double dt);
    void StepCrushedDeath(double dt);
    void SetSquash(double xScale, double yScale);
    void AimFlame();
    void ReloadArms();

    std::weak_ptr<Group> layer_;
    double squash_ = 1;  // the body's height share while it is crushed
    std::minstd_rand random;
};

}  // namespace pibbet

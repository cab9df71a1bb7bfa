/*
 * Advances the spider by one step, or hands over to the death sequence or the beat-level flight.
 * Update first settles the arms, then gathers gravity, drag, steering and peg forces in local
 * copies. The number of held anchors decides the rest: none leaves the spider free, one acts as a
 * rope, and two or more hold it still unless they move. The collision pass fills the peg count and
 * block list between steps, so Update clears them for the next pass.
 */
#include "world/spider.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/sprite.h"
#include "world/hook.h"
#include "world/particle_system.h"
#include "world/spider_motion.h"

namespace pibbet {

namespace {

// With two or more anchors, an anchor arm farther than this share of the grab radius is
// pulled back.
constexpr double kFarAnchorShare = 1.1;
// Room for the blocks of one collision pass without growing during play.
constexpr size_t kCrushListCapacity = 8;

Vector2 PositionBeforeMove(const Hook& peg) {
    return peg.pos - peg.distanceMoved;
}

}  // namespace

// Keeps powerUps by reference and startGoal and music by pointer, so they must stay valid while
// the spider uses them.
Spider::Spider(const Entity& startGoal, const PowerUpFlags& powerUps, MusicMan* music)
    : Entity(startGoal.pos.x, startGoal.pos.y), powerUps(powerUps), music(music) {
    type = Type_Spider;
    boundsRadius = kBoundsRadius;
    halfSize = {kBoundsRadius, kBoundsRadius};
    lastPos = pos;
    screenPos = pos;
    lastCheckpoint = &startGoal;
    possiblyCrushingBlocks.reserve(kCrushListCapacity);
}

Spider::~Spider() = default;

void Spider::Update(double dt) {
    // Returns before possiblyCrushingBlocks is cleared, since StepCrushedDeath measures the gap
    // between its first two blocks.
    if (isDead) {
        UpdateDeathAnimation(dt);
        return;
    }
    if (powerUps.beatLevelActive) {
        FlyToEndGoal(dt);
        return;
    }
    // Needs the peg count of the last collision pass, so it comes before the reset.
    resetTimer = motion::StuckTimer(resetTimer, lastPos, pos, nearbyHookCount, dt);
    possiblyCrushingBlocks.clear();
    nearbyHookCount = 0;

    // The step works on copies: the eye reads the velocity the step started with, and the
    // arms and the anchors read the position it started from.
    Vector2 a = motion::AddGravityAndDrag(acc, vel);
    // Finished arms must go first: the helpers below use each live arm's targetHook without a null
    // check.
    UpdateArms(dt);
    if (armCount > 0 && velking) {
        a = motion::AddSteering(a, vel, controlInput, useSuperFriction);
    }
    AnchorHold hold;
    if (velking) hold = AddPegForces(a);

    Vector2 v = vel;
    std::optional<Vector2> snapTarget;
    std::optional<double> ropeLength;
    if (hold.count >= 2) {
        // Hanging between anchors: this step's forces are dropped.
        a = Vector2::Zero();
        v = Vector2::Zero();
        if (hold.moved) snapTarget = TwoAnchorTarget(hold);
    } else if (hold.count == 1) {
        if (auto rope = motion::HoldOnRope(hold.last->pos, hold.shift, pos, a, v, dt)) {
            a = rope->acc;
            v = rope->vel;
            ropeLength = rope->length;
        }
    }

    // The next Update hands this and pos to StuckTimer, so a push in between is part of the
    // distance between them.
    lastPos = pos;
    motion::Motion m = motion::Integrate(pos, v, a, dt);
    if (snapTarget) m = motion::SnapTo(*snapTarget, m, dt);
    a = Vector2::Zero();

    if (ropeLength) {
        // A rope longer than the grab radius is cut to it: with a radius of 75, 90 becomes 75.
        double L = std::min(*ropeLength, grabRadius);
        m.pos = motion::KeepOnRope(hold.last->pos, m.pos, L);
        SetAnchorArmLengths(L);
    } else if (hold.count >= 2) {
        RetractFarAnchors(m.pos);
    }

    UpdateEye(dt);
    acc = a;
    vel = m.vel;
    pos = m.pos;
    Entity::Update(dt);
}

// The flight leaves the arms, acc, lastPos and resetTimer as they are. Without an endGoal no move
// is computed, yet the eye and trails go on.
void Spider::FlyToEndGoal(double dt) {
    if (endGoal) {
        motion::Motion m = motion::FlyToward(endGoal->pos, {pos, vel}, dt);
        pos = m.pos;
        vel = m.vel;
    }
    UpdateEye(dt);
    Entity::Update(dt);
    if (flameTrail) flameTrail->Update(dt);
    if (starTrail) starTrail->Update(dt);
}

void Spider::UpdateArms(double dt) {
    for (int i = 0; i < armCount;) {
        Arm& arm = *arms[i];
        if (!velking) arm.Retract();
        arm.Update(dt);
        if (arm.targetHook) {
            ++i;
            continue;
        }
        // Finished: behind the live ones, and look at the arm swapped into slot i next.
        std::swap(arms[i], arms[armCount - 1]);
        // With A, B, C live and B finished, the order is now A, C, B, and armCount drops to 2.
        arms[armCount - 1]->HideImage();
        --armCount;
    }
}

Spider::AnchorHold Spider::AddPegForces(Vector2& a) const {
    AnchorHold hold;
    for (int i = 0; i < armCount; ++i) {
        const Arm& arm = *arms[i];
        if (!arm.isHooked) continue;
        const Hook& peg = *arm.targetHook;
        if (peg.IsAnchor()) {
            ++hold.count;
            hold.last = &peg;
            if (!peg.distanceMoved.IsZero()) {
                hold.shift = hold.shift + peg.distanceMoved;
                // Kept apart from shift because moves can cancel: (3, 0) and (-3, 0) sum to zero
                // though both anchors moved.
                hold.moved = true;
            }
            continue;
        }
        // Kill pegs that are held pull like pull pegs.
        a = a + motion::PegForce(peg.pos - pos, peg.distanceMoved, peg.type == Type_PushHook,
                                 controlInput, vel);
    }
    return hold;
}

// Two anchors are solved by RopeCrossing; more than two, or ropes without a crossing, fall back on
// the weighted average.
std::optional<Vector2> Spider::TwoAnchorTarget(const AnchorHold& hold) const {
    if (hold.count == 2) {
        const Hook* other = nullptr;
        for (int i = 0; i < armCount && !other; ++i) {
            const Arm& arm = *arms[i];
            if (arm.isHooked && arm.targetHook->IsAnchor() && arm.targetHook != hold.last)
                other = arm.targetHook;
        }
        if (other) {
            const Hook& A = *hold.last;
            const Hook& B = *other;
            auto crossing = motion::RopeCrossing(A.pos, PositionBeforeMove(A), B.pos,
                                                 PositionBeforeMove(B), pos);
            if (crossing) return crossing;
        }
    }
    return GetWeightedAverageAnchorPosition();
}

void Spider::SetAnchorArmLengths(double length) {
    for (int i = 0; i < armCount; ++i) {
        if (arms[i]->targetHook->IsAnchor()) arms[i]->length = length;
    }
}

void Spider::RetractFarAnchors(const Vector2& at) {
    // With a grabRadius of 75 the limit is 82.5.
    double reach = kFarAnchorShare * grabRadius;
    for (int i = 0; i < armCount; ++i) {
        Arm& arm = *arms[i];
        if (arm.targetHook->IsAnchor() && Vector2::Distance(arm.targetHook->pos, at) > reach)
            arm.Retract();
    }
}

void Spider::AddHook(Hook& hook) {
    for (int i = 0; i < armCount; ++i) {
        if (arms[i]->targetHook == &hook) return;
    }
    // The pool grows only when all its arms are live: with 3 made and 2 live, the count becomes 3
    // and arms[2] is reused.
    ++armCount;
    if (armCount > maxArmCount) {
        arms.push_back(std::make_unique<Arm>(*this, hook, armImgPath, handImgPath));
        maxArmCount = armCount;
    } else {
        arms[armCount - 1]->Reset(hook);
    }
}

Vector2 Spider::GetWeightedAverageAnchorPosition() const {
    double T = 0;
    for (int i = 0; i < armCount; ++i) {
        const Hook& peg = *arms[i]->targetHook;
        if (peg.IsAnchor()) T += Vector2::Distance(pos, PositionBeforeMove(peg));
    }
    // T is 0 without an anchor, or with the spider exactly on the anchors' earlier positions;
    // returning here avoids dividing by it.
    if (T == 0) return pos;
    // pos + sum(moved_k d_k / T)
    Vector2 shift;
    for (int i = 0; i < armCount; ++i) {
        const Hook& peg = *arms[i]->targetHook;
        if (!peg.IsAnchor()) continue;
        double d = Vector2::Distance(pos, PositionBeforeMove(peg));
        // Anchors 30 and 60 away give T = 90, so a move of 9 shifts the spider by 3 for the near
        // one and by 6 for the far one.
        shift = shift + peg.distanceMoved * d / T;
    }
    return pos + shift;
}

int Spider::RandomInt(int low, int high) {
    // The distribution requires that low does not exceed high.
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace pibbet

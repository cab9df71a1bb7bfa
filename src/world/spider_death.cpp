// The spider's deaths, respawn and checkpoints. A death runs one step per frame until
// doneDying; the play state then calls Kill and rewinds the level to lastCheckpointTime.
#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/particle_system.h"
#include "world/spider.h"

namespace pibbet {

namespace {

constexpr const char* kSkull = "pibbet_deathskull";
constexpr const char* kElectrocution = "pibbet_electrocution";
constexpr const char* kKillPegDeath = "pibbet_killpeg_death";
constexpr const char* kKillPegFlyaway = "pibbet_killpeg_flyaway";

// Blocks farther apart than this leave the spider's 32-unit body room: no squash.
constexpr double kBlockSize = 50;
constexpr double kBodySize = 32;
constexpr double kFlattest = 0.01;
// A squashed body spreads by half of what it loses in height.
constexpr double kSpread = 0.5;

// The hat sways +-10 units and sinks 20 units per second.
constexpr double kHatSway = 10;
constexpr double kHatSwayRate = 4;
constexpr double kHatSink = 20;

}  // namespace

Sprite* Spider::AnimSprite() const {
    return animComp ? animComp->sprite.get() : nullptr;
}

bool Spider::AnimationEnded() const {
    if (!animComp) return true;
    if (animComp->isPaused) return false;
    const Sprite* sprite = AnimSprite();
    return !(sprite && sprite->IsAnimating());
}

bool Spider::AnimationIs(const char* name) const {
    return animComp && animComp->currentAnim == name;
}

void Spider::PlayAnimation(const char* name) {
    if (animComp) animComp->Trigger(name);
}

void Spider::UpdateDeathAnimation(double dt) {
    if (deathType == kDeathSpiked) {
        StepTwoPartDeath(kKillPegDeath, kKillPegFlyaway, dt);
    } else if (deathType == kDeathElectrocuted) {
        StepTwoPartDeath(kElectrocution, kSkull, dt);
    } else if (deathType == kDeathCrushed) {
        StepCrushedDeath(dt);
    } else if (deathType == kDeathOutOfBounds) {
        outOfBoundsTimer -= dt;
        if (outOfBoundsTimer <= 0) doneDying = true;
    } else if (!deathType.empty()) {
        // No sequence to wait for; a death must still end.
        Log("Spider: unknown death \"{}\" ends at once", deathType);
        doneDying = true;
    }
    // No death type: the tube rescue, which the play state runs and ends itself.
}

void Spider::StepTwoPartDeath(const char* first, const char* second, double dt) {
    if (AnimationEnded()) {
        if (!AnimationIs(first)) {
            doneDying = true;
            return;
        }
        PlayAnimation(second);
    }
    const Sprite* sprite = AnimSprite();
    if (AnimationIs(second) && sprite && sprite->IsAnimating()) FallHat(dt);
}

void Spider::StepCrushedDeath(double dt) {
    if (AnimationIs(kSkull)) {
        if (AnimationEnded()) {
            doneDying = true;
            animComp->currentAnim.clear();
        } else if (const Sprite* sprite = AnimSprite(); sprite && sprite->IsAnimating()) {
            FallHat(dt);
        }
        return;
    }
    if (possiblyCrushingBlocks.size() >= 2) {
        const Vector2& b1 = possiblyCrushingBlocks[0]->pos;
        const Vector2& b2 = possiblyCrushingBlocks[1]->pos;
        const bool column = b1.x == b2.x;
        const bool row = !column && b1.y == b2.y;
        if (column || row) {
            double gap = column ? std::abs(b1.y - b2.y) : std::abs(b1.x - b2.x);
            double s = std::max((gap - kBlockSize) / kBodySize, kFlattest);
            if (s < squash_) {
                squash_ = s;
                double wide = 1 + (1 - s) * kSpread;
                if (column) {
                    SetSquash(wide, s);
                    pos.y = (b1.y + b2.y) / 2;
                } else {
                    SetSquash(s, wide);
                    pos.x = (b1.x + b2.x) / 2;
                }
                return;
            }
        }
    }
    // The gap stopped closing. Blocks on paths may also have slid out of line, and then
    // the squash can never finish: the skull plays either way.
    squash_ = 1;
    SetSquash(1, 1);
    PlayAnimation(kSkull);
    if (!animComp) doneDying = true;
}

void Spider::SetSquash(double xScale, double yScale) {
    for (DisplayObject* body :
         {static_cast<DisplayObject*>(visual.get()), static_cast<DisplayObject*>(AnimSprite())}) {
        if (!body) continue;
        body->xScale = xScale;
        body->yScale = yScale;
    }
}

void Spider::FallHat(double dt) {
    hatFallTimer += dt;
    hatOffset.x = hatStartOffset.x - std::sin(kHatSwayRate * hatFallTimer) * kHatSway;
    hatOffset.y += kHatSink * dt;
}

void Spider::DropArms() {
    for (int i = 0; i < armCount; ++i) {
        arms[i]->Retract();
        arms[i]->HideImage();
    }
    armCount = 0;
}

void Spider::PreKill() {
    DropArms();
    doneDying = false;
    if (deathType == kDeathElectrocuted) {
        PlayAnimation(kElectrocution);
    } else if (deathType == kDeathSpiked) {
        PlayAnimation(kKillPegDeath);
    }
}

void Spider::Kill() {
    isDead = true;
    acc = Vector2::Zero();
    vel = Vector2::Zero();
    if (lastCheckpoint) pos = lastCheckpoint->pos;
    hatOffset = hatStartOffset;
    hatFallTimer = 0;
    DropArms();
    possiblyCrushingBlocks.clear();
    lastBoostTile = nullptr;
    deathType.clear();
    // A restart can cut a death short: the spider must not come back hidden or flattened.
    outOfBoundsTimer = 0;
    squash_ = 1;
    SetSquash(1, 1);
    // The flight starts again from the checkpoint.
    AimFlame();
}

void Spider::Reset(const Entity& startGoal) {
    lastCheckpoint = &startGoal;
    lastCheckpointTime = 0;
    currentTime = 0;
    Kill();
    isDead = false;
}

bool Spider::SetLastCheckpoint(const Entity& goal) {
    if (lastCheckpoint == &goal) return false;
    lastCheckpoint = &goal;
    lastCheckpointTime = currentTime;
    return true;
}

}  // namespace pibbet

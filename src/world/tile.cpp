/*
 * Tiles change the spider's motion while its centre lies inside their box, edges included.
 * Construction settles the direction, loading builds the picture and the bounds, and each
 * collision test then either applies the tile's effect or switches off a lit slow or nonstick tile
 * the spider has left. Effects are written straight into the spider's acceleration, velocity or
 * flags, so they must run before its motion step. A turn requested before the picture exists is
 * kept and applied on loading.
 */
#include "world/tile.h"

#include <fmt/format.h>

#include "core/world_random.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/object_look.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {

namespace {

constexpr int kFlowStartFrame = 4;
constexpr int kStickyLooks = 3;
// Gravity works with a downward flow and against an upward one.
constexpr double kFlowDown = 0.5;
// Gravity of 150 is added later, so an upward flow nets 200 * 1.5 - 150 = 150 up and a downward
// one 200 * 0.5 + 150 = 250 down.
constexpr double kFlowUp = 1.5;

bool Directed(int type) {
    return type == Type_BoostTile || type == Type_FlowTile;
}

}  // namespace

Tile::Tile(double x, double y, int type, std::optional<Vector2> direction) : Entity(x, y) {
    this->type = type;
    halfSize = {kHalfSize, kHalfSize};
    if (Directed(type)) {
        SetEffectDirection(direction.value_or(UpVec));
        // a zero vector has no direction: it points up
        if (effectDirection.IsZero()) SetEffectDirection(UpVec);
        // Unit length makes the strengths apply in full: (3, 4) becomes (0.6, 0.8).
        effectDirection.Normalize();
    }
    if (type == Type_BoostTile) {
        animComp = std::make_unique<AnimationComponent>("boostAnim001");
        animComp->SetTrigger("idle", {.triggerType = Trigger_Constant});
    } else if (type == Type_FlowTile) {
        animComp = std::make_unique<AnimationComponent>("flowAnim001");
        animComp->SetTrigger("idle", {.triggerType = Trigger_Constant});
    }
}

Tile::~Tile() = default;

// Does not normalise, so a later caller's vector length scales the push or kick. A direction off
// the four axes leaves the picture's turn unchanged.
void Tile::SetEffectDirection(const Vector2& direction) {
    effectDirection = direction;
    std::optional<double> turn;
    if (direction == DownVec) {
        turn = 180;
    } else if (direction == UpVec) {
        turn = 0;
    } else if (direction == LeftVec) {
        turn = 270;
    } else if (direction == RightVec) {
        turn = 90;
    }
    if (!turn) return;
    if (visual) {
        visual->rotation = *turn;
    } else {
        rotation = turn;
    }
}

void Tile::LoadContent(Group& layer) {
    if (visual) {
        // Loaded again: the new image keeps the direction the old one showed.
        if (!rotation) rotation = visual->rotation;
        visual->Remove();
    }
    visual.reset();
    switch (type) {
        case Type_SlowTile:
        case Type_NonstickTile: {
            auto group = Group::Create(&layer);
            std::string name = "nonsticktile";
            if (type == Type_SlowTile) {
                name = fmt::format("stickytile0{}", RandomWhole(1, kStickyLooks));
            }
            offVisual = Image::Create(group.get(), name + "_off.png");
            onVisual = Image::Create(group.get(), name + "_on.png");
            onVisual->isVisible = false;
            visual = group;
            LoadSounds(world, {"tile_bloop.wav"});
            break;
        }
        default:
            visual = Image::Create(&layer, "blank.png");
            if (type == Type_BoostTile) LoadSounds(world, {"boost.mp3"});
            break;
    }
    // Once handed over, the stored turn is cleared, so a later reload reads the picture's current
    // rotation instead.
    if (rotation) {
        visual->rotation = *rotation;
        rotation.reset();
    }
    UpdateBounds();
    Entity::LoadContent(layer);
    if (type == Type_FlowTile && animComp && animComp->sprite) {
        animComp->sprite->SetFrame(kFlowStartFrame);
    }
}

void Tile::UpdateBounds() {
    boundsBox = BoxAround(pos, halfSize);
}

void Tile::HandleCollision(Spider& spider) {
    if (IsCulledOut(*this) || spider.powerUps.beatLevelActive) return;
    if (!boundsBox) UpdateBounds();
    const BoundsBox& b = *boundsBox;
    const Vector2& p = spider.pos;
    // edges included, the spider's radius not counted
    if (p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom) {
        ActOn(spider);
    } else if (isOn) {
        ShowOn(false);
    }
}

void Tile::ActOn(Spider& spider) {
    switch (type) {
        case Type_FlowTile: {
            double f = 1;
            if (effectDirection == DownVec) f = kFlowDown;
            if (effectDirection == UpVec) f = kFlowUp;
            // Assigned, not added: it replaces the acceleration so far, and the last flow tile
            // handled wins.
            spider.acc = effectDirection * (FlowStrength * f);
            break;
        }
        case Type_BoostTile:
            // A different tile kicks at once; the same one waits over 0.15 s, so after a kick at
            // 2.00 it is silent through 2.15.
            if (spider.lastBoostTile != this || lastUseTime + BoostReuseTime < spider.currentTime) {
                spider.vel = spider.vel + effectDirection * BoostStrength;
                spider.lastBoostTile = this;
                lastUseTime = spider.currentTime;
                if (animComp) animComp->Trigger("flash");
                PlaySound(world, "boost.mp3");
            }
            break;
        case Type_SlowTile:
        case Type_NonstickTile:
            if (type == Type_SlowTile) {
                double speed = spider.vel.Length();
                // Scaling keeps the heading: (300, 400) has speed 500 and becomes (60, 80).
                if (speed > SlowSpeedCap) spider.vel = spider.vel * (SlowSpeedCap / speed);
            } else {
                spider.velking = false;
            }
            // The effect above repeats on every test inside, but the sound and picture change only
            // on entry.
            if (!isOn) {
                PlaySound(world, "tile_bloop.wav");
                ShowOn(true);
            }
            break;
        default:
            break;
    }
}

// Boost and flow tiles have neither image, hence the null checks.
void Tile::ShowOn(bool on) {
    isOn = on;
    if (onVisual) onVisual->isVisible = on;
    if (offVisual) offVisual->isVisible = !on;
}

}  // namespace pibbet

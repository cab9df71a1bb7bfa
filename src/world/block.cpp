/*
 * Gives blocks their pictures and settles their contact with the spider. Update keeps the position
 * from before the move, and HandleCollision measures the spider's distance to the box and ends in
 * one of three ways: electrocution, a crush, or a push with a changed velocity. The crush test
 * works across blocks through a list kept on the spider, so it depends on the blocks being checked
 * one after another. ShowDisabledLook changes only the look; whether a kill block kills is read
 * from the spider's power-ups at each contact.
 */
#include "world/block.h"

#include <algorithm>
#include <cmath>

#include "core/world_random.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/tween.h"
#include "world/animation_component.h"
#include "world/object_look.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {

namespace {

constexpr double kWallElasticity = 0.1;
constexpr double kRubberElasticity = 0.8;
constexpr double kWallFriction = 0.075;
constexpr double kRubberFriction = 0.05;
constexpr int kDefaultWallImage = 2;
constexpr double kKillBlockFace = 40;
constexpr Vector2 kEyesStart{2, -2};
constexpr Vector2 kEyesRest{0, -5};
constexpr double kEyesReach = 5;
constexpr double kFadeMs = 400;
// The rubber block blinks every 5 to 10 s, its first blink 0 to 5 s early.
constexpr double kBlinkPeriod = 5;
constexpr double kBlinkSpread = 5;

std::shared_ptr<SpriteSheet> KillBlockSheet() {
    // one sheet for every kill block
    static const std::shared_ptr<SpriteSheet> sheet =
        SpriteSheet::FromGrid("original_block_kill.png", 100, 100, 7,
                              {{"idle", {1}, 999999, 0}, {"shock", {2, 3, 4, 5, 6, 7}, 100, 3}});
    return sheet;
}

// The face the spider is on; a tie takes the vertical face.
Vector2 FaceNormal(const Vector2& e) {
    // Y points down: an offset of (20, -25) gives (0, -1), the top face, and the tie (25, 25)
    // gives (0, 1), the bottom.
    if (std::abs(e.x) > std::abs(e.y)) return {e.x > 0 ? 1.0 : -1.0, 0};
    return {0, e.y > 0 ? 1.0 : -1.0};
}

Vector2 DropSlow(const Vector2& v) {
    // Compares squares to avoid a root: (1.2, 1.6) has the squared length 4 and is dropped.
    return v.LengthSquared() <= Block::kRestSpeedSquared ? Vector2::Zero() : v;
}

}  // namespace

Block::Block(double x, double y, int type) : Entity(x, y), lastPos(x, y) {
    this->type = type;
    halfSize = {kHalfSize, kHalfSize};
    const bool rubber = type == Type_RubberBlock;
    elasticity = rubber ? kRubberElasticity : kWallElasticity;
    friction = rubber ? kRubberFriction : kWallFriction;
    if (rubber) {
        animComp = std::make_unique<AnimationComponent>("bounceAnim001");
        animComp->SetTrigger("idle", {.triggerType = Trigger_Constant});
        animComp->SetTrigger("blink", {.triggerType = Trigger_Timer,
                                       .period = kBlinkPeriod + kBlinkSpread * RandomUnit()});
        // Drawn apart from the period, so rubber blocks made together do not blink in step.
        animComp->timer = kBlinkSpread * RandomUnit();
    }
}

Block::~Block() = default;

std::string Block::WallImageFile(int option, double* rotation) {
    OptionLook look = LookForOption(option);
    // There is no picture 0: the plain block stands in, turned or not.
    if (look.image == 0) look.image = kDefaultWallImage;
    if (rotation) *rotation = look.rotation;
    return OptionImageFile("block", look.image);
}

void Block::LoadContent(Group& layer) {
    // Takes the old picture out of its layer first, so that loading again does not leave two.
    if (visual) visual->Remove();
    visual.reset();
    switch (type) {
        case Type_KillBlock: {
            auto group = Group::Create(&layer);
            AddDarkFace(*group, kKillBlockFace);
            irises = Image::Create(group.get(), "kill_block_eyes.png");
            irises->x = kEyesStart.x;
            irises->y = kEyesStart.y;
            sprite = Sprite::Create(group.get(), KillBlockSheet());
            sprite->Play("idle");
            // The sprite holds this listener, so a shared pointer in it would make the sprite keep
            // itself alive.
            std::weak_ptr<Sprite> shock = sprite;
            sprite->AddEndListener([shock] {
                auto s = shock.lock();
                if (s && s->Sequence() == "shock") s->Play("idle");
            });
            visual = group;
            break;
        }
        case Type_RubberBlock:
            visual = Image::Create(&layer, "blank.png");
            LoadSounds(world, {"bounce.mp3"});
            break;
        default: {
            double rotation = 0;
            visual = Image::Create(&layer, WallImageFile(ShownOption(), &rotation));
            visual->rotation = rotation;
            LoadSounds(world, {"wallhit.mp3"});
            break;
        }
    }
    UpdateBounds();
    // Must come after the switch, because it places the visual made there at pos.
    Entity::LoadContent(layer);
}

void Block::Update(double dt) {
    // Taken before the path moves pos; HandleCollision needs it to tell which side the spider came
    // from.
    lastPos = pos;
    Entity::Update(dt);
    if (irises && spiderRef) LookToward(*irises, kEyesRest, kEyesReach, pos, spiderRef->pos);
}

void Block::UpdateBounds() {
    boundsBox = BoxAround(pos, halfSize);
}

void Block::HandleCollision(Spider& spider) {
    if (IsCulledOut(*this) || spider.powerUps.beatLevelActive) return;
    if (visual && visual->alpha == 0) return;  // the guide's invisible walls
    if (!boundsBox) UpdateBounds();
    // A powered-down kill block goes on as a plain obstacle, with the wall elasticity and friction
    // from the constructor.
    const bool kills = type == Type_KillBlock && !spider.powerUps.powerDownActive;

    // For a block at (100, 100) and a spider at (140, 100) the nearest point is (125, 100), so
    // delta is (15, 0) and dist 15.
    Vector2 delta = spider.pos - NearestPointInBox(spider.pos, *boundsBox);
    double dist = delta.Length();
    if (dist == 0) {
        // The centre is inside: the side it came from.
        delta = spider.lastPos - lastPos;
        dist = delta.Length();
    }
    // Stored before the contact test, so a block out of reach gets a distance too.
    distanceToPlayer = dist;
    // A dist still at 0 gives no direction, and RespondToContact would divide by it.
    if (dist == 0 || dist >= spider.boundsRadius.value_or(Spider::kBoundsRadius)) return;

    if (kills) {
        Electrocute(spider);
        return;
    }
    // Tested before the response, so a crushed spider is neither pushed nor bounced.
    if (Crushes(spider)) return;
    RespondToContact(spider, delta, dist);
}

void Block::Electrocute(Spider& spider) {
    PostDeath(world);
    if (sprite) sprite->Play("shock");
    spider.isDead = true;
    spider.deathType = kDeathElectrocuted;
    PlaySound(world, "zapdeath.mp3");
}

bool Block::Crushes(Spider& spider) {
    // The list must be emptied before the same blocks are checked again: a block still in it would
    // match its own column and row.
    auto& touched = spider.possiblyCrushingBlocks;
    for (Entity* other : touched) {
        // The centres must be exactly equal. Blocks at (100, 100) and (100, 180) with the spider
        // at (110, 140) make a column, as 110 lies within 75 to 125.
        bool column = other->pos.x == pos.x && spider.pos.x >= boundsBox->left &&
                      spider.pos.x <= boundsBox->right;
        bool row = other->pos.y == pos.y && spider.pos.y >= boundsBox->top &&
                   spider.pos.y <= boundsBox->bottom;
        if (!column && !row) continue;
        spider.isDead = true;
        spider.deathType = kDeathCrushed;
        PlaySound(world, "squish.mp3");
        PostDeath(world);
        // the death squashes the spider between these two
        touched.assign({other, this});
        // Leaves the loop at once, since assigning to the list has invalidated its iterators.
        return true;
    }
    touched.push_back(this);
    return false;
}

void Block::PlayImpact(const Vector2& n) {
    if (type != Type_RubberBlock) {
        PlaySound(world, "wallhit.mp3");
        return;
    }
    PlaySound(world, "bounce.mp3");
    if (!animComp) return;
    // The normal has one non-zero part, so the last branch is the bottom face.
    if (n.x < 0) {
        animComp->Trigger("bounce_left");
    } else if (n.x > 0) {
        animComp->Trigger("bounce_right");
    } else if (n.y < 0) {
        animComp->Trigger("bounce_up");
    } else {
        animComp->Trigger("bounce_down");
    }
}

void Block::RespondToContact(Spider& spider, const Vector2& delta, double dist) {
    const double R = spider.boundsRadius.value_or(Spider::kBoundsRadius);
    // push = delta / dist (R - dist): the depth of the contact along delta
    Vector2 push = delta / dist * (R - dist);
    // Taken from the centres, not from delta, so a contact at a corner still reflects off one
    // whole face.
    Vector2 n = FaceNormal(spider.pos - pos);
    Vector2& vel = spider.vel;
    // The push grows with depth: 30 units/s straight in gives 150 at depth 5 and sounds, but 60 at
    // depth 2 and stays silent.
    if (-Vector2::Dot(vel, push) > kImpactSoundThreshold) PlayImpact(n);

    // vn = n (n . vel), vt = vel - vn
    Vector2 vn = n * Vector2::Dot(n, vel);
    Vector2 vt = vel - vn;
    // Only inward motion is reflected; a spider already leaving keeps its speed. Landing on a
    // still wall block with velocity (100, 200), it leaves with (92.5, -20).
    if (Vector2::Dot(vn, n) < 0) vn = vn * -elasticity;
    // friction rubs toward the block's own motion
    Vector2 blockVel = movingComponent ? GetCurrentVelocity() : Vector2::Zero();
    vt = vt - (vt - blockVel) * friction;
    // A block moving along the normal brings a normal part in through the friction, which would
    // alter the bounce.
    vt = vt - n * Vector2::Dot(vt, n);
    vel = DropSlow(vn) + DropSlow(vt);

    spider.AdjustPosForCollision(push, *this);
}

void Block::ShowDisabledLook(Tweens& tweens) {
    // The kind test is what allows the unchecked cast to Group below.
    if (type != Type_KillBlock || !visual || visual->Kind() != ObjectKind::Group) return;
    auto group = std::static_pointer_cast<Group>(visual);
    auto disabled = Image::Create(group.get(), "killblock_disabled.png");
    disabled->alpha = 0;
    tweens.To(disabled, {.alpha = 1, .time = kFadeMs});
    if (!sprite) return;
    std::weak_ptr<Sprite> shock = sprite;
    tweens.To(sprite, {.alpha = 0, .time = kFadeMs, .onComplete = [shock] {
                           if (auto s = shock.lock()) s->Remove();
                       }});
    // Released at once, not when the fade ends, so Electrocute can no longer play the shock on it.
    sprite.reset();
}

}  // namespace pibbet

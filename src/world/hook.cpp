/*
 * Gives pegs their pictures, animation and contact tests. Update moves the peg and its spin or
 * rings; HandleCollision either kills the spider or counts the peg as within reach and, while
 * velking is set, hands it to the spider. visual is the picture in use: SetVisualGrabbed parks the
 * normal one in oldVisual and puts it back on release, while ShowDisabledLook replaces it.
 */
#include "world/hook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display.h"
#include "platform/tween.h"
#include "world/object_look.h"
#include "world/particle_system.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {

namespace {

constexpr double kRingRadii[] = {5, 10, 15};
constexpr double kFadeMs = 400;
// The peg's contact circle and the spider's.
constexpr double kKillReach = Hook::kRadius + Spider::kBoundsRadius;

}  // namespace

Hook::Hook(double x, double y, int type) : Entity(x, y) {
    this->type = type;
    halfSize = {kHalfSize, kHalfSize};
    boundsRadius = kRadius;
}

Hook::~Hook() {
    CleanUp();
}

void Hook::LoadContent(Group& layer) {
    switch (type) {
        case Type_KillHook:
            visual = Image::Create(&layer, "new_hook_kill.png");
            LoadSounds(world, {"peg_kill.mp3"});
            break;
        case Type_PushHook: {
            auto group = Group::Create(&layer);
            Image::Create(group.get(), "original_hook_push.png");
            rings.clear();
            for (double r : kRingRadii) {
                auto ring = Image::Create(group.get(), "green_stroke.png");
                ring->SetScale(r / kRingMaxRadius);
                rings.push_back({ring, r});
            }
            visual = group;
            break;
        }
        case Type_AnchorHook:
            visual = Image::Create(&layer, "anchorpeg_open.png");
            // Replaces the size set by the constructor, so an anchor has its full size only once
            // loaded.
            halfSize = {kAnchorHalfSize, kAnchorHalfSize};
            LoadSounds(world, {"anchor.mp3"});
            break;
        default:
            visual = Image::Create(&layer, "peg001.png");
            break;
    }
    Entity::LoadContent(layer);
}

void Hook::Update(double dt) {
    if (movingComponent) {
        Vector2 before = pos;
        Entity::Update(dt);
        distanceMoved = pos - before;
    } else {
        Entity::Update(dt);
    }
    if (type == Type_KillHook && !connected && visual) visual->rotation += kSpinSpeed * dt;
    if (type == Type_PushHook) UpdateRings(dt);
    UpdateBurst(particleEffect, dt);
}

void Hook::UpdateRings(double dt) {
    bool shown = visual && visual->isVisible;
    for (Ring& ring : rings) {
        ring.radius += kRingSpeed * dt;
        if (ring.radius >= kRingMaxRadius) ring.radius = kRingRestartRadius;
        // Radii advance even while the peg is hidden, so the pulse does not stall until it is
        // shown again.
        if (!shown) continue;
        // Radius 12 gives scale 0.8 and alpha 3 - 2.4 = 0.6.
        double scale = ring.radius / kRingMaxRadius;
        ring.image->SetScale(scale);
        // opaque up to radius 10, gone at 15
        ring.image->alpha = std::min(1.0, 3 - 3 * scale);
    }
}

void Hook::HandleCollision(Spider& spider) {
    if (IsCulledOut(*this) || spider.powerUps.beatLevelActive) return;
    // With the power-down on, a kill peg falls through to the grab test like the others.
    const bool kills = type == Type_KillHook && !spider.powerUps.powerDownActive;
    Vector2 d = spider.pos - pos;
    double q = d.LengthSquared();
    if (kills && q < kKillReach * kKillReach) {
        PostDeath(world);
        spider.isDead = true;
        spider.deathType = kDeathSpiked;
        PlaySound(world, "peg_kill.mp3");
        // An older burst is cleaned up before its system is replaced; the new one starts at the
        // spider, not at the peg.
        if (particleEffect) particleEffect->CleanUp();
        particleEffect = std::make_unique<ParticleSystem>(spider.pos.x, spider.pos.y,
                                                          ParticleSystem::Type_SpikePeg);
        particleEffect->LoadContent(visual ? visual->Parent() : nullptr);
        return;
    }
    // Runs before the grab test, so an anchor turns even toward a spider out of reach.
    if (IsAnchor()) FaceSpider(d);
    if (q < spider.grabRadius * spider.grabRadius) {
        ++spider.nearbyHookCount;
        if (spider.velking) spider.AddHook(*this);
    }
}

void Hook::FaceSpider(const Vector2& d) {
    // A zero vector has no direction to normalise, so the picture keeps its angle.
    if (d.IsZero() || !visual) return;
    Vector2 n = d;
    n.Normalize();
    // The lower side points at the spider: below 0, left 90, above 180, right 270. A unit
    // vector may come out a hair longer than 1, which acos refuses.
    double angle = std::acos(std::clamp(n.y, -1.0, 1.0)) * 180 / std::numbers::pi;
    // acos covers only 0 to 180. For n = (1, 0) it gives 90, which becomes 270; (-1, 0) stays at
    // 90.
    if (n.x > 0) angle = 360 - angle;
    visual->rotation = angle;
}

void Hook::SetVisualGrabbed(bool grabbed, Group* armGroup, const std::string& handImgPath) {
    if (!visual || (type != Type_PullHook && type != Type_AnchorHook)) return;
    if (!grabbed) {
        if (!oldVisual) return;
        // The normal picture takes over the held one's position, as the peg may have moved
        // meanwhile.
        oldVisual->x = visual->x;
        oldVisual->y = visual->y;
        if (IsAnchor()) oldVisual->rotation = visual->rotation;
        oldVisual->isVisible = true;
        visual->Remove();
        visual = std::move(oldVisual);
        oldVisual.reset();
        return;
    }
    // Held again (a new hand colour): the held look is rebuilt from the normal picture.
    if (oldVisual) SetVisualGrabbed(false, armGroup, handImgPath);
    std::shared_ptr<DisplayObject> held;
    Group* spiderLayer = armGroup ? armGroup->Parent() : nullptr;
    if (IsAnchor() && spiderLayer) {
        // closes over the arm's end
        auto closed = ImageInPlaceOf(*visual, "anchorpeg_closed.png", 0);
        spiderLayer->InsertAt(spiderLayer->IndexOf(armGroup) + 1, closed);
        held = closed;
    } else {
        // Also the anchor's fallback when there is no arm group or it has no parent.
        held = ImageAbove(*visual, IsAnchor() ? "anchorpeg_closed.png" : handImgPath);
    }
    if (!IsAnchor()) held->rotation = 0;
    visual->isVisible = false;
    oldVisual = std::move(visual);
    visual = std::move(held);
}

void Hook::ShowDisabledLook(Tweens& tweens) {
    if (type != Type_KillHook || !visual) return;
    std::shared_ptr<DisplayObject> spiked = visual;
    auto disabled = ImageAbove(*spiked, "killpeg_disabled.png");
    disabled->alpha = 0;
    tweens.To(disabled, {.alpha = 1, .time = kFadeMs});
    // The callback holds a weak pointer, so it does not itself keep the picture alive and does
    // nothing if it is already destroyed.
    std::weak_ptr<DisplayObject> gone = spiked;
    tweens.To(spiked, {.alpha = 0, .time = kFadeMs, .onComplete = [gone] {
                           if (auto old = gone.lock()) old->Remove();
                       }});
    // visual switches at once, so later updates act on the disabled picture while the spiked one
    // is still fading.
    visual = disabled;
}

void Hook::CleanUp() {
    if (particleEffect) particleEffect->CleanUp();
    particleEffect.reset();
}

}  // namespace pibbet

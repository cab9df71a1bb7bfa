// The spider's look: the still body with its moving pupil, the colour skin, the hat, the
// animation sprite, the off-screen marker and the flame of the beat-level flight, and how
// they are drawn each frame.
#include <cmath>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "services/item_catalogues.h"
#include "services/music_man.h"
#include "world/animation_component.h"
#include "world/particle_system.h"
#include "world/spider.h"
#include "world/spider_motion.h"

namespace pibbet {

namespace {

constexpr const char* kCharacterSheet = "pibbet_anims";
constexpr const char* kIdle = "pibbet_idle_01";
// The idle fidget comes back every 15 to 20 s, drawn anew with each colour.
constexpr double kIdleEarliest = 15;
constexpr double kIdleLatest = 20;
constexpr const char* kFlameSheet = "flameAnim";
constexpr const char* kFlame = "pibbet_fire";

constexpr const char* kPupilImg = "pibbet_pupil.png";
constexpr const char* kStencilImg = "pibbet_stencil.png";
constexpr const char* kIndicatorImg = "oobIndicator.png";
const Vector2 kEyelidAt{-4, -6};
// How far the pupil looks off centre at full speed.
constexpr double kEyeReach = 7;
// The marker hangs just inside the top edge of the view.
constexpr double kIndicatorDrop = 0.55;

// What the spider, its arms, the blocks and the play state play during a level.
const std::vector<std::string>& LevelSounds() {
    static const std::vector<std::string> sounds{
        "zapdeath.mp3",   "endlevel.mp3",   "squish.mp3",     "fall1.mp3",
        "fall2.mp3",      "startlevel.mp3", "suck.mp3",       "fwoomp.mp3",
        "peg_norm1.mp3",  "peg_norm2.mp3",  "peg_norm3.mp3",  "peg_norm4.mp3",
        "peg_pulse1.mp3", "peg_pulse2.mp3", "peg_pulse3.mp3", "peg_pulse4.mp3",
    };
    return sounds;
}

void PlaceAt(DisplayObject* object, const Vector2& at) {
    if (!object) return;
    object->x = at.x;
    object->y = at.y;
}

}  // namespace

Group* Spider::BodyGroup() const {
    return static_cast<Group*>(visual.get());
}

void Spider::LoadContent(Group& layer) {
    if (music) music->LoadSFX(LevelSounds());
    layer_ = std::static_pointer_cast<Group>(layer.shared_from_this());
    // Loaded again: the old look goes first, or the new body would lack its pupil.
    for (DisplayObject* old : {static_cast<DisplayObject*>(armGroup.get()), visual.get(),
                               static_cast<DisplayObject*>(oobIndicatorTexture.get())}) {
        if (old) old->Remove();
    }
    bodyTexture.reset();
    eyeTexture.reset();
    eyelidTexture.reset();
    // Below the blocks the layer already holds: arms at the very bottom, the body above.
    armGroup = Group::Create(nullptr);
    layer.InsertAt(1, armGroup);
    auto body = Group::Create(nullptr);
    layer.InsertAt(2, body);
    visual = body;
    PlaceAt(visual.get(), pos);
    SetColor(outfit.color);
    oobIndicatorTexture = Image::Create(&layer, kIndicatorImg);
    oobIndicatorTexture->isVisible = false;
    SetHat(outfit.hat);
}

void Spider::SetHat(int index) {
    const HatRow* row = HatList().Find(index);
    if (!row) {
        Log("Spider: no hat {}, wearing none", index);
        row = &HatList()[1];
    }
    if (hatTexture) hatTexture->Remove();
    hatTexture.reset();
    if (auto layer = layer_.lock()) hatTexture = Image::Create(layer.get(), row->imgPath);
    hatStartOffset = {row->xOffset, row->yOffset};
    hatOffset = hatStartOffset;
    hatFallTimer = 0;
    PlaceAt(hatTexture.get(), pos + hatOffset);
}

void Spider::SetColor(int index) {
    const ColorRow* row = ColorList().Find(index);
    if (!row) {
        Log("Spider: no colour {}, taking the first", index);
        row = &ColorList()[1];
    }
    if (Group* body = BodyGroup()) {
        if (bodyTexture) bodyTexture->Remove();
        bodyTexture = Image::Create(body, row->bodyImg);
        bodyTexture->ToBack();
        if (!eyeTexture) {
            eyeTexture = Image::Create(body, kPupilImg);
            eyeTexture->SetMask(kStencilImg);
        } else {
            eyeTexture->ToFront();
        }
        if (eyelidTexture) eyelidTexture->Remove();
        eyelidTexture = Image::Create(body, row->eyelidImg);
        PlaceAt(eyelidTexture.get(), kEyelidAt);
    }

    if (Sprite* old = AnimSprite()) old->Remove();
    animComp = std::make_unique<AnimationComponent>(kCharacterSheet);
    // The sheet is cached per colour, so this builds (or finds) this colour's sheet.
    animComp->colorExtension = row->animColorExtension;
    AnimTrigger idle;
    idle.triggerType = Trigger_Timer;
    idle.period = std::uniform_real_distribution<double>(kIdleEarliest, kIdleLatest)(random);
    animComp->SetTrigger(kIdle, idle);
    if (auto layer = layer_.lock()) {
        animComp->LoadContent(*layer);
        if (Sprite* sprite = AnimSprite()) {
            PlaceAt(sprite, pos);
            sprite->xScale = visual ? visual->xScale : 1;
            sprite->yScale = visual ? visual->yScale : 1;
            // Nothing plays yet: Draw shows the still body.
            sprite->isVisible = false;
        }
    }
    if (hatTexture) hatTexture->ToFront();

    armImgPath = row->armImg;
    handImgPath = row->handImg;
    ReloadArms();
}

void Spider::ReloadArms() {
    for (int i = 0; i < static_cast<int>(arms.size()); ++i) {
        Arm& arm = *arms[i];
        arm.LoadContent(armImgPath);
        arm.handImgPath = handImgPath;
        arm.SwapHandGraphic();
        // A pooled arm waits unseen; a live one is placed at once, not at the group's origin.
        if (i < armCount) {
            arm.Draw();
        } else {
            arm.HideImage();
        }
    }
}

void Spider::UpdateEye(double dt) {
    if (!eyeTexture) return;
    // The pupil looks along the motion while its mask keeps the eye's outline in place.
    Vector2 e = vel / motion::MaxSpeed * kEyeReach;
    PlaceAt(eyeTexture.get(), e);
    if (Mask* mask = eyeTexture->GetMask()) {
        mask->maskX = -e.x;
        mask->maskY = -e.y;
    }
}

void Spider::Draw(const BoundsBox& cameraRect) {
    for (int i = 0; i < armCount; ++i) arms[i]->Draw();
    Entity::Draw(true);
    Sprite* sprite = AnimSprite();
    PlaceAt(visual.get(), pos);
    PlaceAt(sprite, pos);
    screenPos = pos - Vector2(cameraRect.left, cameraRect.top);
    if (hatTexture) {
        PlaceAt(hatTexture.get(), (visual ? Vector2(visual->x, visual->y) : pos) + hatOffset);
        hatTexture->isVisible = true;
    }
    // An animation stands in for the still body only while it plays, is paused, or the play
    // state holds a long-drop frame.
    if (sprite && !sprite->IsAnimating() && !animComp->isPaused && !doNotDrawFrame) {
        sprite->isVisible = false;
        if (visual) visual->isVisible = true;
    }
    doNotDrawFrame = false;
    if (oobIndicatorTexture) oobIndicatorTexture->isVisible = false;
    if (outOfBoundsTimer > 0 || isAboveScreen) {
        for (DisplayObject* shown :
             {static_cast<DisplayObject*>(visual.get()), static_cast<DisplayObject*>(sprite),
              static_cast<DisplayObject*>(hatTexture.get())}) {
            if (shown) shown->isVisible = false;
        }
        if (isAboveScreen && oobIndicatorTexture) {
            oobIndicatorTexture->x = pos.x;
            oobIndicatorTexture->y =
                cameraRect.top + kIndicatorDrop * oobIndicatorTexture->Height();
            oobIndicatorTexture->isVisible = true;
        }
    }
    if (flameAnim) {
        PlaceAt(flameAnim.get(), pos);
        for (ParticleSystem* trail : {flameTrail.get(), starTrail.get()}) {
            if (!trail) continue;
            PlaceAt(trail->displayGroup.get(), pos);
            trail->Draw();
        }
    }
}

void Spider::LoadFlame() {
    if (!armGroup) return;
    if (flameAnim) flameAnim->Remove();
    for (auto* trail : {&flameTrail, &starTrail}) {
        if (*trail) (*trail)->CleanUp();
    }
    flameAnim = Sprite::Create(armGroup.get(), CachedSpriteSheet(kFlameSheet));
    PlaceAt(flameAnim.get(), pos);
    flameAnim->Play(kFlame);
    flameTrail = std::make_unique<ParticleSystem>(pos.x, pos.y, ParticleSystem::Type_FlameTrail);
    starTrail = std::make_unique<ParticleSystem>(pos.x, pos.y, ParticleSystem::Type_StarTrail);
    // The trails' first particles fly the way the aim gives them.
    AimFlame();
    flameTrail->LoadContent(armGroup.get());
    starTrail->LoadContent(armGroup.get());
    SetFlameVisibility(false);
}

void Spider::AimFlame() {
    if (!flameAnim || !endGoal) return;
    Vector2 d = endGoal->pos - pos;
    flameAnim->rotation = std::atan2(d.y, d.x) * motion::DegreesPerRadian;
    // Standing on the goal itself gives no direction: the trails keep theirs.
    if (d.IsZero()) return;
    Vector2 away = -d;
    away.Normalize();
    for (ParticleSystem* trail : {flameTrail.get(), starTrail.get()}) {
        if (trail) trail->awayVec = away;
    }
}

void Spider::SetFlameVisibility(bool visible) {
    if (!flameAnim) return;
    flameAnim->isVisible = visible;
    for (ParticleSystem* trail : {flameTrail.get(), starTrail.get()}) {
        if (trail && trail->displayGroup) trail->displayGroup->isVisible = visible;
    }
}

void Spider::CleanUp() {
    Entity::CleanUp();
    arms.clear();
    armCount = 0;
    maxArmCount = 0;
    possiblyCrushingBlocks.clear();
    for (ParticleSystem* trail : {flameTrail.get(), starTrail.get()}) {
        if (trail) trail->CleanUp();
    }
}

}  // namespace pibbet

/*
 * Takes one arm through reaching, holding and pulling back, and draws it as a picture stretched
 * from the spider toward the peg. Update grows the length until it meets the peg, then keeps it
 * equal to the distance; after Retract it shrinks the length and finally clears targetHook. That
 * null pointer marks the arm as idle, and Update, Draw and Retract then do nothing until Reset
 * supplies a peg.
 */
#include "world/arm.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/display.h"
#include "services/music_man.h"
#include "world/hook.h"
#include "world/spider.h"
#include "world/spider_motion.h"

namespace pibbet {

namespace {
// The arm image is 91 units long; its horizontal scale stretches it to the arm's length.
constexpr double kArmImageScale = 1.0 / 91;
constexpr int kGrabSoundVariants = 4;
}  // namespace

Arm::Arm(Spider& owner, Hook& targetHook, const std::string& armImgPath,
         const std::string& handImgPath)
    : owner(owner), targetHook(&targetHook), handImgPath(handImgPath) {
    LoadContent(armImgPath);
}

Arm::~Arm() {
    if (visual) visual->Remove();
}

void Arm::Reset(Hook& hook) {
    length = 0;
    targetHook = &hook;
    isHooked = true;
    state = EXTEND;
}

void Arm::LoadContent(const std::string& armImgPath) {
    if (visual) visual->Remove();
    visual.reset();
    // Without an arm group the arm has no picture, yet its states still run.
    if (!owner.armGroup) return;
    visual = Image::Create(owner.armGroup.get(), armImgPath);
    visual->SetReferencePoint(ReferencePoint::CenterLeft);
}

void Arm::Update(double dt) {
    if (!targetHook) return;
    Hook& peg = *targetHook;
    double d = Vector2::Distance(owner.pos, peg.pos);
    // An anchor holds at any distance.
    bool outOfReach = d > owner.grabRadius && !peg.IsAnchor();
    switch (state) {
        case EXTEND:
            length += ExtendSpeed * dt;
            // Tested before the reach, so a peg met in this step is caught first. With dt 0.02 the
            // arm gains 10 units a step: a peg 95 away is caught on the tenth, and length is set
            // back from 100 to 95.
            if (d <= length) {
                length = d;
                state = HOOKED;
                peg.SetVisualGrabbed(true, owner.armGroup.get(), handImgPath);
                PlayGrabSound();
            } else if (outOfReach) {
                LetGo();
            }
            break;
        case HOOKED:
            length = d;
            if (outOfReach) LetGo();
            break;
        case RETRACT:
            length -= 2 * ExtendSpeed * dt;
            if (length <= 0) targetHook = nullptr;
            break;
    }
    if (targetHook) targetHook->connected = isHooked;
}

void Arm::Draw() {
    if (!targetHook || !visual) return;
    Vector2 v = targetHook->pos - owner.pos;
    // Without a direction or a length there is nothing to stretch, so the picture is hidden.
    if (v.IsZero() || length == 0) {
        visual->isVisible = false;
        return;
    }
    visual->isVisible = true;
    visual->x = owner.pos.x;
    visual->y = owner.pos.y;
    // An arm 182 units long gets a horizontal scale of 2.
    visual->xScale = length * kArmImageScale;
    visual->rotation = std::atan2(v.y, v.x) * motion::DegreesPerRadian;
}

void Arm::Retract() {
    if (!targetHook) return;
    targetHook->connected = false;
    // Only a hooked arm has switched the peg to its grabbed look, so this must be tested before
    // state changes.
    if (state == HOOKED) targetHook->SetVisualGrabbed(false, owner.armGroup.get(), handImgPath);
    state = RETRACT;
}

void Arm::SwapHandGraphic() {
    if (!targetHook || state != HOOKED) return;
    targetHook->SetVisualGrabbed(false, owner.armGroup.get(), handImgPath);
    targetHook->SetVisualGrabbed(true, owner.armGroup.get(), handImgPath);
}

void Arm::HideImage() {
    if (visual) visual->isVisible = false;
}

void Arm::LetGo() {
    isHooked = false;
    Retract();
}

// Uses targetHook unchecked: Update calls it only while a peg is set.
void Arm::PlayGrabSound() {
    if (!owner.music) return;
    if (targetHook->IsAnchor()) {
        owner.music->PlaySound("anchor.mp3");
        return;
    }
    int k = owner.RandomInt(1, kGrabSoundVariants);
    const char* kind = targetHook->type == Type_PushHook ? "peg_pulse" : "peg_norm";
    owner.music->PlaySound(fmt::format("{}{}.mp3", kind, k));
}

}  // namespace pibbet

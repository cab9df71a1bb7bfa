/*
 * Puts the menu's spider together from separate pictures and keeps him moving. The constructor
 * places the parts in one group and starts the blinking, which then renews itself by timer. Update
 * drives the eyes and limbs from a single sine value, so they sway in step. The timer's callback
 * uses this object, so CleanUp must cancel it before the object goes; the destructor sees to that.
 */
#include "screens/main_menu_pibbet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/stage.h"

namespace pibbet {

namespace {

// Each limb's centre in the capsule group, as the artwork draws it (phone units).
struct LimbPlace {
    const char* base;
    double x, y;
    // The point the limb turns about when Update sets its rotation.
    ReferencePoint pivot;
};

constexpr LimbPlace kCapsuleBack{"capsule_back", 0, 10, ReferencePoint::Center};
// The order must match the limbs array in the constructor, which pairs them by index.
constexpr LimbPlace kLimbs[] = {
    {"leg01_lft_antenna", -24, -74, ReferencePoint::Center},
    {"leg02_rt_antenna", 24, -74, ReferencePoint::Center},
    {"leg06_lft_arm", -76, 4, ReferencePoint::Center},
    {"leg03_rt_arm", 80, 4, ReferencePoint::CenterLeft},
    {"leg05_lft_leg", -28, 67, ReferencePoint::BottomCenter},
    {"leg04_rt_leg", 31, 67, ReferencePoint::BottomLeft},
};
constexpr LimbPlace kCapsuleFront{"capsule_front", 0, 10, ReferencePoint::Center};

}  // namespace

MainMenuPibbet::MainMenuPibbet(Stage& stage, Group* parentGroup) : stage_(stage) {
    const bool tablet = stage.Device().IsTablet();
    const std::string suffix = tablet ? "_ipad" : "";
    const double scale = tablet ? 1.5 : 1;  // the tablet pictures are drawn half as large again
    sway_ = tablet ? Vector2(-3, 6) : Vector2(-2, 4);
    displayGroup = Group::Create(parentGroup);

    auto place = [&](const LimbPlace& p) {
        auto img = Image::Create(displayGroup.get(), p.base + suffix + ".png");
        img->x = p.x * scale;
        img->y = p.y * scale;
        img->SetReferencePoint(p.pivot);
        return img;
    };
    // The parts are created from back to front, so the limbs come between the two capsule halves
    // and the eyes come last.
    place(kCapsuleBack);
    std::shared_ptr<Image>* limbs[] = {&antennaLeft, &antennaRight, &armLeft,
                                       &armRight,    &legLeft,      &legRight};
    for (size_t i = 0; i < std::size(kLimbs); ++i) *limbs[i] = place(kLimbs[i]);
    place(kCapsuleFront);

    blinkName_[0] = "pibbet_blink01" + suffix;
    blinkName_[1] = "pibbet_blink02" + suffix;
    // Without the sheet there is no eye sprite; Blink and Update test for that, and the limbs
    // still sway.
    if (auto sheet = SpriteSheet::Load(tablet ? "blink_ipad" : "blink")) {
        eyeSprite = Sprite::Create(displayGroup.get(), sheet);
        eyeSprite->Prepare(blinkName_[0]);
    }
    Blink(true);
}

MainMenuPibbet::~MainMenuPibbet() {
    CleanUp();
}

// Plays one blink and sets up the other for 8 s later, alternating while the menu stands.
void MainMenuPibbet::Blink(bool second) {
    if (eyeSprite) eyeSprite->Play(blinkName_[second ? 1 : 0]);
    blinkTimer =
        stage_.GetTimers().After(kBlinkGapMs, displayGroup, [this, second] { Blink(!second); });
}

void MainMenuPibbet::Update(double dt) {
    double s = std::sin(timer);
    // The sway lingers at one end.
    timer += s <= -0.9 ? dt * 1.25 : dt * 2;
    centerPos = sway_ * s;
    // The eyes never move right of the centre. On a phone, s = 1 gives (-2, 4), while s = -1 gives
    // (2, -4), which is cut to (0, -4).
    centerPos.x = std::min(centerPos.x, 0.0);
    if (eyeSprite) {
        eyeSprite->x = centerPos.x;
        eyeSprite->y = centerPos.y;
    }
    antennaLeft->rotation = antennaRight->rotation = s * 5;
    legLeft->rotation = legRight->rotation = s * 2.5;
    armLeft->rotation = s * 5;
    armRight->rotation = s * 2.5;
}

void MainMenuPibbet::CleanUp() {
    stage_.GetTimers().Cancel(blinkTimer);
    blinkTimer = {};
}

}  // namespace pibbet

// The spider of the main menu: perched in his capsule, swaying, blinking every 8 seconds.
#pragma once

#include <memory>

#include "core/vector2.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/timer.h"

namespace pibbet {

class Stage;

class MainMenuPibbet {
public:
    static constexpr double kBlinkGapMs = 8000;

    MainMenuPibbet(Stage& stage, Group* parentGroup);
    ~MainMenuPibbet();
    void Update(double dt);
    void CleanUp();

    double timer = 0;  // the sway clock, radians
    Vector2 centerPos;
    std::shared_ptr<Image> antennaLeft, antennaRight, armLeft, armRight, legLeft, legRight;
    std::shared_ptr<Sprite> eyeSprite;
    TimerHandle blinkTimer;
    std::shared_ptr<Group> displayGroup;

private:
    void Blink(bool second);

    Stage& stage_;
    Vector2 sway_;
    std::string blinkName_[2];
};

}  // namespace pibbet

// The player's steering during a level: "Player To Finger" (the spider is pulled towards the
// finger) or "Analog Stick" (an on-screen stick in the lower right corner), and the pause
// button. One instance per attempt; the preferred scheme outlives them in the globals.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/vector2.h"
#include "frame/platform_events.h"
#include "platform/display.h"
#include "widgets/image_button.h"
#include "world/steering.h"

namespace pibbet {

class GameFrame;
struct Globals;

class Controls : public std::enable_shared_from_this<Controls> {
public:
    enum class Scheme { PlayerToFinger, AnalogStick };
    static constexpr const char* kPlayerToFinger = "Player To Finger";
    static constexpr const char* kAnalogStick = "Analog Stick";
    static constexpr const char* kPauseSound = "pause_resume.mp3";
    static constexpr const char* kChangeSound = kChangeControlsSound;
    // Scheme switches closer together than this are ignored (a shake fires several).
    static constexpr double kSwitchGapMs = 500;
    static constexpr double kStickReach = 100;
    static constexpr double kStickDeadZone = 20;

    // Builds the controls in a new group of `parent` (the play state's group) and listens for
    // touches there, on the global stream and on the phones' bleed border.
    static std::shared_ptr<Controls> Create(GameFrame& game, Group* parent);
    ~Controls();

    // Once per frame, with where the spider was last drawn on the screen (from the visible
    // left edge): the steering the fingers give now. Remembers the spider's place for the
    // touches to come.
    Steering Read(const Vector2& spiderScreenPos);
    void ClearTouches() { touches.clear(); }
    // "P" or "A" sets the scheme; nothing toggles it and saves the options; anything else
    // changes nothing but still counts as a switch.
    void SwitchControlScheme(const std::optional<std::string>& letter);
    void CleanUp();

    // The preferred scheme, kept in the globals for the whole run. Other letters are ignored.
    static void SetControlPreference(Globals& globals, const std::string& letter);
    static std::string GetControlPreference(const Globals& globals);

    std::shared_ptr<Group> displayGroup;
    std::shared_ptr<Image> analogStickWell;
    std::shared_ptr<Image> analogStick;
    bool isHeld = false;  // the stick's: a finger steers with it
    Vector2 analogCenterPoint;
    Scheme currentScheme = Scheme::PlayerToFinger;
    std::optional<Vector2> touchInput;
    bool useSuperFriction = false;
    std::map<int, TouchEvent> touches;  // the finger scheme's, by touch id
    Vector2 lastKnownPosition;          // the spider's, in touch coordinates
    double aspectRatio = 1.5;
    double dragMax = 0, dragMin = 0;
    double shakeTimer = 0;
    std::shared_ptr<ImageButton> optionButton;

    // The "Player To Finger" scheme's maths for one finger at touch, the spider at spider
    // (both in touch coordinates): a pull toward the finger, full beyond dragMax, scaled
    // from dragMin, none (braking) nearer.
    static Steering SteerToFinger(const Vector2& touch, const Vector2& spider, double aspectRatio,
                                  double dragMin, double dragMax);

private:
    explicit Controls(GameFrame& game) : game_(game) {}
    void BuildPauseButton();
    bool touch(const TouchEvent& event);
    void HandlePlayerToFinger(const TouchEvent& event);
    void SteerByFingers();
    void HandleAnalogStick(const TouchEvent& event);
    void ShowStick();

    GameFrame& game_;
    std::shared_ptr<Group> playGroup_, bleedBorder_;
    ListenerId groupListener_ = 0, stageListener_ = 0, borderListener_ = 0;
    std::optional<TouchEvent> lastEvent_;
};

}  // namespace pibbet

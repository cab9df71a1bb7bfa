// What the message handler asks of the screens that later layers build. Each screen of that
// kind implements its interface; the handler finds it on the stack by its state id.
#pragma once

#include <optional>
#include <string>

namespace pibbet {

// The play state. A play state still waiting behind the loading screen is never asked.
class PlayStateLink {
public:
    virtual ~PlayStateLink() = default;
    // Electrocutes the spider unless it is dead already.
    virtual void KillSpider() = 0;
    virtual void FullReset() = 0;
    virtual void SetTimerDisplay(bool on) = 0;
    // Switches the live controls to the scheme of the letter; no letter toggles the scheme
    // and saves the options.
    virtual void SetControlPreference(const std::optional<std::string>& letter) = 0;
    virtual void PowerDownGraphics() = 0;
    // The beat-level power-up: flies the spider to the goal and lights its flame.
    virtual void ActivateBeatLevel() = 0;
    // The spider puts on the player's current hat / takes the player's current colour.
    virtual void WearCurrentHat() = 0;
    virtual void WearCurrentColor() = 0;
    // Refreshes the power-up bar's counts; nothing when the level has no bar.
    virtual void UpdateCountText() = 0;
    // The index of the built-in level being played; none for own and downloaded levels.
    virtual std::optional<int> BuiltInLevelIndex() const = 0;
};

class DressingRoomLink {
public:
    virtual ~DressingRoomLink() = default;
    virtual void ResetHatWidget() = 0;
};

class ShopLink {
public:
    virtual ~ShopLink() = default;
    virtual void ReevaluateAffordables() = 0;
};

// The level editor, for the frame's save of its level.
class LevelEditorLink {
public:
    virtual ~LevelEditorLink() = default;
    // Writes the level being edited to the file under that level name; false on failure.
    virtual bool WriteLevelFile(const std::string& path, const std::string& name) = 0;
    // After a save: no unsaved changes, and the level now bears that name.
    virtual void MarkSaved(const std::string& name) = 0;
};

class CustomListLink {
public:
    virtual ~CustomListLink() = default;
    // Rebuilds the list's current page.
    virtual void PopulateScrollGroup() = 0;
};

}  // namespace pibbet

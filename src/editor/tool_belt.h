// The conveyor belt of the fourteen tools along the bottom bar: a ring of buttons that slides
// the selected tool into the enlarged centre slot, and that the player can drag like a belt.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/editor_level.h"
#include "platform/events.h"
#include "widgets/image_button.h"
#include "widgets/widget_context.h"

namespace pibbet {

class Group;
class Image;

// b - a on the ring of 14, within -7 to 7.
int CircularDistance(int a, int b);

class ToolBelt {
public:
    static constexpr double kButtonSize = 90;
    static constexpr double kPitch = 90;
    static constexpr double kRingLength = kPitch * kToolCount + 30;
    static constexpr double kEnlarged = 4.0 / 3.0;

    // What the editor around the belt decides.
    struct Hooks {
        // The tour's gate on selecting a tool (by a tap or the belt's release).
        std::function<bool(int tool, bool tapped)> mayPick;
        // After a selection that the gate let through.
        std::function<void(int tool, bool tapped)> picked;
        std::function<bool()> mayDrag;
        std::function<void(int tool)> openTray;
        std::function<void(int tool)> showName;
    };

    ToolBelt(const WidgetContext& ui, Group& bottomBar, Hooks hooks);

    // Selects a tool, or on a second tap opens its tray. True when it acted.
    bool SwitchTool(int tool, bool tapped);
    // Every touch on a tool button. Always consumes it.
    bool DragTools(const TouchEvent& event);

    // The wall button's look row (1 to 16) and the direction images' rotation.
    void SetLook(int row);
    void SetDirection(int tool, double degrees);
    Placement Selection() const;
    void SetShown(bool shown);

    // Left edge of a button's group, for tests and the tour.
    double LeftOf(int tool) const;
    ImageButton& Button(int tool) { return *toolButtons[tool - 1]; }

    std::vector<std::shared_ptr<ImageButton>> toolButtons;
    std::vector<std::shared_ptr<Image>> subImages;  // per tool; null without one
    std::shared_ptr<Group> conveyorGroup;
    std::vector<std::shared_ptr<Image>> wheels;
    int currentPlacementTool = 1;
    int bigButton = 1;
    int blockType = 1;
    bool stopPlacement = false;
    bool stopToolChange = false;  // set by the level area while a finger places

private:
    double Centre() const;
    double RowTop() const;
    double RaisedTop() const;
    // Grows or shrinks a button's picture (and its look) and lifts or drops it.
    void Enlarge(int tool, bool big, double ms, double delay = 0);
    void MoveToSlot(int tool, double target, double time, bool wrapLeft, bool wrapRight);

    WidgetContext ui_;
    Hooks hooks_;
    double contentWidth_, contentHeight_;
    double lastX_ = 0;
    bool ignoring_ = false;
};

}  // namespace pibbet

// The trays that a second tap on the wall, boost or flow tool opens: the sixteen wall looks,
// or the four directions of a tile; and the dim layer behind an open tray.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/events.h"

namespace pibbet {

class Group;
class Rect;
class Stage;

class ToolTrays {
public:
    struct Hooks {
        std::function<bool(int row)> mayPickLook;  // the tour's gate
        std::function<void(int row)> pickLook;
        std::function<void(int tool, double degrees)> pickDirection;
        // Every touch on a tray or the dim layer, which never reaches the level.
        std::function<bool(const TouchEvent&)> swallow;
    };

    ToolTrays(Stage& stage, Group& bottomBar, Hooks hooks);

    // The tray of a tool with one (wall, boost, flow).
    void ShowTray(int tool);
    // Closes every tray that is not already hidden.
    void CloseAll();
    bool AnyOpen() const;

    std::shared_ptr<Group> blockTray, boostTray, flowTray;
    std::shared_ptr<Rect> trayBlocker;

private:
    std::shared_ptr<Group> Build(Group& parent, const char* image, double centreY);
    std::shared_ptr<Group> BuildDirections(Group& parent, int tool, const char* tileImage);
    std::shared_ptr<Group> TrayOf(int tool) const;
    void Close(const std::shared_ptr<Group>& tray);

    Stage& stage_;
    Hooks hooks_;
    std::map<const Group*, double> shownY_;
};

}  // namespace pibbet

/*
 * Runs the row of tool buttons as a ring that slides past the middle of the screen, where the
 * chosen tool stands enlarged. A tap goes straight to SwitchTool; a drag moves the buttons with
 * the finger in DragTools and ends in SwitchTool with the tool nearest the middle. During a drag
 * bigButton runs ahead of currentPlacementTool, and a selection brings the two together again.
 * Both button vectors are indexed by tool number less one. The hooks let the owner refuse a pick
 * or a drag and hear of the outcome.
 */
#include "editor/tool_belt.h"

#include <cmath>

#include "editor/tool_table.h"
#include "editor/wall_looks.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "world/entity_types.h"

namespace pibbet {
namespace {

constexpr double kWrapSpeed = 0.5;   // units per ms off the screen's edge
constexpr double kWheelTurn = -4.8;  // degrees per unit of drag
constexpr double kFarthest = 45 * kToolCount + 15;

std::string SubImageFile(int tool, int blockType) {
    if (tool == kWallTool)
        return OptionImageFile("block", LookForOption(WallLookOfRow(blockType)).image);
    if (tool == kBoostTool) return "boost_tile_static.png";
    if (tool == kFlowTool) return "flow_tile_static.png";
    return "";
}

}  // namespace

// Signed steps from a to b round the ring, positive to the right. From tool 1 to the last one the
// plain difference is kToolCount - 1, which becomes -1: one step to the left. One correction is
// enough for numbers between 1 and kToolCount. The 7 is written out and has to be kept in step
// with kToolCount.
int CircularDistance(int a, int b) {
    int d = b - a;
    if (d < -7) d += kToolCount;
    if (d > 7) d -= kToolCount;
    return d;
}

ToolBelt::ToolBelt(const WidgetContext& ui, Group& bottomBar, Hooks hooks)
    : ui_(ui),
      hooks_(std::move(hooks)),
      contentWidth_(ui.stage.ContentWidth()),
      contentHeight_(ui.stage.ContentHeight()) {
    const double c = Centre();
    conveyorGroup = Group::Create(&bottomBar);
    auto belt = Rect::Create(conveyorGroup.get(), ui.stage.ScreenOriginX(), contentHeight_ - 70,
                             ui.stage.VisibleWidth(), 70);
    belt->fill = Color{58, 44, 82, 255};
    belt->stroke = Color{43, 29, 58, 255};
    belt->strokeWidth = 3;
    const int wheelCount = ui.Tablet() ? 10 : 8;
    // A visible width of 560 with 8 wheels gives a spacing of 70, the first wheel standing 35 from
    // the screen's edge.
    const double spacing = ui.stage.VisibleWidth() / wheelCount;
    for (int k = 0; k < wheelCount; ++k) {
        auto wheel = Image::Create(conveyorGroup.get(), "wheel_ipad.png");
        wheel->x = ui.stage.ScreenOriginX() + spacing * (k + 0.5);
        wheel->y = contentHeight_ - 22;
        wheels.push_back(wheel);
    }
    for (int tool = 1; tool <= kToolCount; ++tool) {
        // The button's callback and its drag listener both capture this belt, so the belt must
        // stay where it is while the buttons can be touched.
        auto button = ImageButton::New(
            ui, &bottomBar, ToolImage(tool),
            [this, tool](ImageButton&, const TouchEvent&) { SwitchTool(tool, true); });
        button->image->width = button->image->height = kButtonSize;
        button->image->PlaceTopLeft(0, 0);
        button->displayGroup->AddTouchListener(
            [this](const TouchEvent& e) { return DragTools(e); });
        std::shared_ptr<Image> sub;
        if (HasTray(tool)) {
            sub = Image::Create(button->displayGroup.get(), SubImageFile(tool, blockType));
            sub->x = sub->y = kButtonSize / 2;
            // The comparison counts as 0 or 1, so only the wall button takes the look's rotation
            // and the others start at 0.
            sub->rotation = LookForOption(WallLookOfRow(blockType)).rotation * (tool == kWallTool);
        }
        double left = c + 15 + (tool - 1) * kPitch - kButtonSize / 2;
        // Tools too far to the right start on the left, one ring length back.
        if (left > c + kFarthest) left -= kRingLength;
        button->displayGroup->x = left;
        button->displayGroup->y = RowTop();
        toolButtons.push_back(button);
        // Tools without a tray store a null here, which keeps the indices of both vectors equal.
        subImages.push_back(sub);
    }
    Enlarge(1, true, 0);
}

double ToolBelt::Centre() const {
    return contentWidth_ / 2;
}
double ToolBelt::RowTop() const {
    return contentHeight_ - 90;
}
double ToolBelt::RaisedTop() const {
    return contentHeight_ - 105;
}

double ToolBelt::LeftOf(int tool) const {
    return toolButtons[tool - 1]->displayGroup->x;
}

// Sets size and height at once when ms and delay are both zero, and otherwise lets them glide.
// Only the images' own tweens are cancelled: the group may be sliding sideways at the same time,
// and cancelling there would stop the slide.
void ToolBelt::Enlarge(int tool, bool big, double ms, double delay) {
    const double scale = big ? kEnlarged : 1;
    auto& button = *toolButtons[tool - 1];
    Tweens& tweens = ui_.stage.GetTweens();
    auto scaleTo = [&](const std::shared_ptr<Image>& image, double time) {
        if (!image) return;
        tweens.CancelAll(*image);
        if (time <= 0 && delay <= 0) {
            image->SetScale(scale);
        } else {
            tweens.To(image, {.scale = scale, .time = time, .delay = delay});
        }
    };
    scaleTo(button.image, ms);
    // The look on a button follows a little slower while the belt is dragged.
    scaleTo(subImages[tool - 1], ms > 0 && ms < 200 ? 200 : ms);
    const double top = big ? RaisedTop() : RowTop();
    if (ms <= 0 && delay <= 0) {
        button.displayGroup->y = top;
    } else {
        tweens.To(button.displayGroup, {.y = top, .time = ms, .delay = delay});
    }
}

void ToolBelt::MoveToSlot(int tool, double target, double time, bool wrapLeft, bool wrapRight) {
    auto group = toolButtons[tool - 1]->displayGroup;
    Tweens& tweens = ui_.stage.GetTweens();
    if (!wrapLeft && !wrapRight) {
        tweens.To(group, {.x = target, .time = std::max(time, 1.0)});
        return;
    }
    // Off one edge, round the ring, and in from the other edge in what is left of the time.
    const double edge = wrapLeft ? -kButtonSize : contentWidth_ + kButtonSize;
    // At 0.5 units per ms a button 100 units from the edge needs 200 ms to leave; of a total of
    // 500 ms, 300 remain for coming in on the other side.
    const double first = std::abs(group->x - edge) / kWrapSpeed;
    const double jump = wrapLeft ? kRingLength : -kRingLength;
    // The tween may finish after the button is gone, so its callback holds the group weakly.
    std::weak_ptr<Group> weak = group;
    Tweens* all = &tweens;
    tweens.To(group, {.x = edge, .time = std::max(first, 1.0), .onComplete = [=] {
                          auto g = weak.lock();
                          if (!g) return;
                          g->x += jump;
                          const double rest = time - first;
                          // The way out used up all the time, so the button goes straight to its
                          // place.
                          if (rest <= 0) {
                              g->x = target;
                          } else {
                              all->To(g, {.x = target, .time = rest});
                          }
                      }});
}

// Returns whether the pick was taken. A tap on the tool already in hand opens its tray, if it has
// one, while a drag that ends on it is no new choice. Otherwise the chosen button slides to the
// middle and the others are spread around it by their ring distance.
bool ToolBelt::SwitchTool(int n, bool tapped) {
    if (n < 1 || n > kToolCount) return false;
    if (hooks_.mayPick && !hooks_.mayPick(n, tapped)) return false;
    if (n == currentPlacementTool) {
        if (!tapped) return false;
        if (HasTray(n) && hooks_.openTray) hooks_.openTray(n);
        if (hooks_.picked) hooks_.picked(n, tapped);
        return true;
    }
    const double c = Centre();
    // The left edge that centres the enlarged button; DragTools uses the same 45 to get from an
    // edge to a centre.
    const double slot = c - 45;
    const int previous = bigButton;
    const int travel = CircularDistance(previous, n);
    // A selection still running is taken over from where its buttons stand.
    Tweens& tweens = ui_.stage.GetTweens();
    // This has to come before the calls to Enlarge, whose height tweens run on the same groups and
    // would be cancelled as well.
    for (auto& button : toolButtons) tweens.CancelAll(*button->displayGroup);
    for (int tool = 1; tool <= kToolCount; ++tool) {
        // After a drag the enlarged button and the current tool can be two different ones, and
        // both must shrink.
        if (tool != n && (tool == previous || tool == currentPlacementTool)) {
            Enlarge(tool, false, 200);
        }
    }
    // Two ms per unit is the same speed as kWrapSpeed. For 180 units the slide takes 360 ms, and
    // the growth waits 160 ms so that its 200 ms end on arrival.
    const double time = 2 * std::abs(LeftOf(n) - slot);
    tweens.To(toolButtons[n - 1]->displayGroup, {.x = slot, .time = std::max(time, 1.0)});
    Enlarge(n, true, 200, std::max(0.0, time - 200));
    for (int tool = 1; tool <= kToolCount; ++tool) {
        if (tool == n) continue;
        const int k = CircularDistance(n, tool);
        // The enlarged button gets 15 units of extra room on each side.
        const double target = slot + kPitch * k + (k > 0 ? 15 : -15);
        const int fromPrevious = CircularDistance(previous, tool);
        // A tool that stood on one side of the new choice and now belongs on the other goes round
        // the ring instead of crossing the middle. In a ring of 15, going from tool 3 to 5 has
        // travel 2; tool 11 was at -7 and is now at +6, so it leaves on the left and comes in on
        // the right.
        MoveToSlot(tool, target, time, k > 0 && fromPrevious < travel,
                   k < 0 && fromPrevious > travel);
    }
    // Set before the hooks run, so that they find the new tool selected.
    bigButton = currentPlacementTool = n;
    if (hooks_.showName) hooks_.showName(n);
    if (hooks_.picked) hooks_.picked(n, tapped);
    return true;
}

// Handles one stroke from touch to release. Whether it is ignored is settled at its start and
// holds to its end, so a change of stopToolChange midway does not affect it. stopPlacement is on
// while the belt is dragged and goes off again when the touch ends or is cancelled.
bool ToolBelt::DragTools(const TouchEvent& e) {
    const bool begins = e.phase == TouchPhase::Began;
    const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
    if (begins) ignoring_ = stopToolChange || (hooks_.mayDrag && !hooks_.mayDrag());
    if (ignoring_) {
        if (ends) {
            stopPlacement = false;
            ignoring_ = false;
        }
        return true;
    }
    Tweens& tweens = ui_.stage.GetTweens();
    if (begins) {
        stopPlacement = true;
        // The finger takes the belt from a selection still sliding.
        for (auto& button : toolButtons) tweens.CancelAll(*button->displayGroup);
        for (int tool = 1; tool <= kToolCount; ++tool) Enlarge(tool, tool == bigButton, 0);
        // The finger keeps the button it took, wherever the belt carries it.
        if (e.target) ui_.stage.SetFocus(e.target->shared_from_this(), e.id);
    } else if (e.phase == TouchPhase::Moved) {
        const double dx = e.x - lastX_;
        // Ten units to the right turn each wheel by -48 degrees.
        for (auto& wheel : wheels) wheel->rotation += kWheelTurn * dx;
        for (auto& button : toolButtons) button->displayGroup->x += dx;
        const double c = Centre();
        int nearest = 1;
        for (int tool = 2; tool <= kToolCount; ++tool) {
            if (std::abs(LeftOf(tool) + 45 - c) < std::abs(LeftOf(nearest) + 45 - c))
                nearest = tool;
        }
        if (nearest != bigButton) {
            Enlarge(bigButton, false, 150);
            Enlarge(nearest, true, 150);
            // When another tool becomes the nearest, it keeps its place under the finger and the
            // others are laid out afresh around it, with the wider gap now beside it. Those beyond
            // kFarthest from the middle move by one ring length to the other end, so the belt has
            // no end to run into.
            const double left = LeftOf(nearest);
            for (int tool = 1; tool <= kToolCount; ++tool) {
                if (tool == nearest) continue;
                const int k = tool - nearest;
                double x = k > 0 ? left + 15 + kPitch * k : left - 15 + kPitch * k;
                if (x - c > kFarthest) x -= kRingLength;
                if (c - x > kFarthest) x += kRingLength;
                toolButtons[tool - 1]->displayGroup->x = x;
                if (tool != currentPlacementTool) Enlarge(tool, false, 150);
            }
            bigButton = nearest;
            if (hooks_.showName) hooks_.showName(nearest);
        }
    } else if (ends) {
        ui_.stage.SetFocus(nullptr, e.id);
        // Passed as not tapped, so letting go of a drag does not open a tray.
        SwitchTool(bigButton, false);
        stopPlacement = false;
    }
    // Kept from the first touch on, so each move adds only the distance since the previous event.
    lastX_ = e.x;
    return true;
}

// Replaces the wall button's small picture. The new one takes over position and scale, so it fits
// the button whether that is enlarged or not. The old one is removed only after its values are
// copied.
void ToolBelt::SetLook(int row) {
    blockType = row;
    auto& old = subImages[kWallTool - 1];
    const OptionLook look = LookForOption(WallLookOfRow(row));
    auto image = Image::Create(toolButtons[kWallTool - 1]->displayGroup.get(),
                               OptionImageFile("block", look.image));
    image->x = old->x;
    image->y = old->y;
    image->xScale = old->xScale;
    image->yScale = old->yScale;
    image->rotation = look.rotation;
    old->Remove();
    old = image;
}

// The picture's rotation is the only place where the direction is kept, and Selection reads it
// back from there. Tools without a small picture are passed over.
void ToolBelt::SetDirection(int tool, double degrees) {
    if (auto& image = subImages[tool - 1]) image->rotation = degrees;
}

Placement ToolBelt::Selection() const {
    Placement p;
    p.tool = currentPlacementTool;
    p.wallLook = WallLookOfRow(blockType);
    // Only these two tools have a direction; for the others the field keeps its default.
    if (currentPlacementTool == kBoostTool || currentPlacementTool == kFlowTool) {
        p.directionDegrees = subImages[currentPlacementTool - 1]->rotation;
    }
    return p;
}

void ToolBelt::SetShown(bool shown) {
    for (auto& button : toolButtons) button->displayGroup->isVisible = shown;
    conveyorGroup->isVisible = shown;
}

}  // namespace pibbet

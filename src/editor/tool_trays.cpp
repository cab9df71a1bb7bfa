/*
 * Builds the three trays and one dim layer up front, then only fades and slides them. A tap on a
 * picture calls the matching hook and closes its tray, while a tap on the dim layer closes them
 * all. Build stores each tray's resting height in shownY_, which ShowTray and Close read back to
 * know where to slide. A tray's isVisible flag decides whether those two act at all.
 */
#include "editor/tool_trays.h"

#include "editor/tool_table.h"
#include "editor/wall_looks.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "world/entity_types.h"

namespace pibbet {
namespace {

constexpr double kFadeMs = 250;
constexpr double kLookSpacing = 70;

// Hidden, a tray sits half its height lower than where it shows.
double HiddenDrop(const Group& tray) {
    return tray.Height() / 2;
}

}  // namespace

ToolTrays::ToolTrays(Stage& stage, Group& bottomBar, Hooks hooks)
    : stage_(stage), hooks_(std::move(hooks)) {
    // Created before the trays in the same group, so that it lies above the bar's earlier content
    // but behind every tray.
    trayBlocker = Rect::Create(&bottomBar, stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                               stage.ContentHeight());
    trayBlocker->fill = Color{0, 0, 0, 50};
    trayBlocker->alpha = 0;
    trayBlocker->AddTouchListener([this](const TouchEvent& e) { return hooks_.swallow(e); });
    trayBlocker->AddTapListener([this](const TapEvent&) {
        CloseAll();
        return true;
    });

    const double h = stage.ContentHeight();
    blockTray = Build(bottomBar, "leveleditor_4x4_tray.png", 0.665 * h - 2);
    for (int k = 0; k < kWallLookCount; ++k) {
        const int row = k + 1;
        const OptionLook look = LookForOption(WallLookOfRow(row));
        auto image = Image::Create(blockTray.get(), OptionImageFile("block", look.image));
        image->x = ((k % 4) - 1.5) * kLookSpacing;
        image->y = ((k / 4) - 1.5) * kLookSpacing;
        image->rotation = look.rotation;
        image->AddTouchListener([this](const TouchEvent& e) { return hooks_.swallow(e); });
        image->AddTapListener([this, row](const TapEvent&) {
            // A refused look still consumes the tap and leaves the tray open. With no gate set,
            // every row may be picked.
            if (hooks_.mayPickLook && !hooks_.mayPickLook(row)) return true;
            hooks_.pickLook(row);
            Close(blockTray);
            return true;
        });
    }
    boostTray = BuildDirections(bottomBar, kBoostTool, "boost_tile_static.png");
    flowTray = BuildDirections(bottomBar, kFlowTool, "flow_tile_static.png");
}

std::shared_ptr<Group> ToolTrays::Build(Group& parent, const char* image, double centreY) {
    auto tray = Group::Create(&parent);
    auto back = Image::Create(tray.get(), image);
    back->AddTouchListener([this](const TouchEvent& e) { return hooks_.swallow(e); });
    // Consumes taps that fall between the pictures, which would otherwise reach the dim layer and
    // close the tray.
    back->AddTapListener([](const TapEvent&) { return true; });
    tray->x = stage_.ContentWidth() / 2;
    // ShowTray and Close look this up with operator[], which would give 0 for a tray that had not
    // been entered here.
    shownY_[tray.get()] = centreY;
    tray->y = centreY + HiddenDrop(*tray);
    tray->alpha = 0;
    tray->isVisible = false;
    return tray;
}

std::shared_ptr<Group> ToolTrays::BuildDirections(Group& parent, int tool, const char* tileImage) {
    auto tray = Build(parent, "leveleditor_4x1_tray.png", 0.8 * stage_.ContentHeight() - 2);
    // The same 70 spacing as the looks, centred on 0; the pictures are turned 0, 90, 180 and 270
    // degrees from left to right.
    const double places[] = {-105, -35, 35, 105};
    for (int k = 0; k < 4; ++k) {
        const double degrees = 90.0 * k;
        auto image = Image::Create(tray.get(), tileImage);
        image->x = places[k];
        image->rotation = degrees;
        image->AddTouchListener([this](const TouchEvent& e) { return hooks_.swallow(e); });
        // The tray holds this picture and so its listener; a shared pointer captured there would
        // form a cycle and keep the tray alive for good.
        std::weak_ptr<Group> weak = tray;
        image->AddTapListener([this, tool, degrees, weak](const TapEvent&) {
            hooks_.pickDirection(tool, degrees);
            Close(weak.lock());
            return true;
        });
    }
    return tray;
}

std::shared_ptr<Group> ToolTrays::TrayOf(int tool) const {
    if (tool == kWallTool) return blockTray;
    if (tool == kBoostTool) return boostTray;
    if (tool == kFlowTool) return flowTray;
    return nullptr;
}

void ToolTrays::ShowTray(int tool) {
    auto tray = TrayOf(tool);
    if (!tray || tray->isVisible) return;
    Tweens& tweens = stage_.GetTweens();
    tweens.CancelAll(*tray);
    tray->isVisible = true;
    tweens.To(tray, {.y = shownY_[tray.get()], .alpha = 1, .time = kFadeMs});
    // All trays share the dim layer, so a fade out begun by closing another tray has to stop
    // before this fade in starts.
    tweens.CancelAll(*trayBlocker);
    tweens.To(trayBlocker, {.alpha = 1, .time = kFadeMs});
}

void ToolTrays::Close(const std::shared_ptr<Group>& tray) {
    if (!tray || !tray->isVisible) return;
    Tweens& tweens = stage_.GetTweens();
    // Stops a slide in that is still running, which would otherwise pull the same position and
    // alpha the other way.
    tweens.CancelAll(*tray);
    std::weak_ptr<Group> weak = tray;
    // Hidden once faded, so that its looks take no touches.
    tweens.To(tray, {.y = shownY_[tray.get()] + HiddenDrop(*tray),
                     .alpha = 0,
                     .time = kFadeMs,
                     .onComplete = [weak] {
                         if (auto t = weak.lock()) t->isVisible = false;
                     }});
    tweens.CancelAll(*trayBlocker);
    tweens.To(trayBlocker, {.alpha = 0, .time = kFadeMs});
}

void ToolTrays::CloseAll() {
    for (const auto& tray : {blockTray, boostTray, flowTray}) Close(tray);
}

// A tray counts as open until its fade out ends, about 250 ms after Close.
bool ToolTrays::AnyOpen() const {
    return blockTray->isVisible || boostTray->isVisible || flowTray->isVisible;
}

}  // namespace pibbet

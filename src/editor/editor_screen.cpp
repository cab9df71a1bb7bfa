// The editor's bars: the top bar's test, save, quit and mode buttons and wrench tab, the
// bottom bar's belt, nameplate, tab and trays, and the modes they switch.
#include <cmath>

#include "editor/editor_tutorial.h"
#include "editor/level_editor_state.h"
#include "editor/tool_table.h"
#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// Serves as both the bar's height and its travel. The nameplate's lower edge sits this far above
// the screen bottom, so hiding the bar brings it exactly to the edge: with a height of 480 it
// moves from 358 to 480.
constexpr double kBottomSlide = 122;
constexpr double kBottomMs = 400;
constexpr double kTopMs = 300;
constexpr double kTopHideDelayMs = 1200;

}  // namespace

// Shared by the bars and the trays, so that a finger on a control does not also act on the level
// beneath it.
bool LevelEditorState::SwallowTouch(const TouchEvent&) {
    // A finger that placed and then ends over a control frees the belt all the same.
    if (!touches.empty() && !doubleTouch && belt) belt->stopToolChange = false;
    // With no stored finger, later move and end events for this touch are ignored by the level's
    // touch handler.
    touches.clear();
    return true;
}

void LevelEditorState::BuildTopBar() {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double o = stage.ScreenOriginX();
    // Mirrors the left edge. With an origin of -44 and content 720 wide, the controls can use -44
    // to 764.
    const double right = stage.ContentWidth() - o;
    topBarHeight = tablet ? 82 : 63;
    WidgetContext ui{stage, game.music};
    std::string bar = tablet                          ? "leveleditor_uppernav_navbar_ipad.png"
                      : stage.Device().IsWideScreen() ? "leveleditor_uppernav_navbar_iphone5.png"
                                                      : "leveleditor_uppernav_navbar_iphone4.png";
    auto barImage = Image::Create(topUIBar.get(), bar);
    barImage->PlaceTopLeft(stage.Device().IsWideScreen() ? o : 0, 0);
    barImage->AddTouchListener([this](const TouchEvent& e) { return SwallowTouch(e); });
    barImage->AddTapListener([](const TapEvent&) { return true; });

    // Makes a button centred on the given point whose press calls a member function. The extra
    // listener on its group passes the touch to SwallowTouch, which ends any gesture on the level.
    auto control = [&](const std::string& image, double cx, double cy, auto action) {
        auto button = ImageButton::New(
            ui, topUIBar.get(), image,
            [this, action](ImageButton&, const TouchEvent&) { (this->*action)(); });
        button->SetPos(cx, cy);
        button->displayGroup->AddTouchListener(
            [this](const TouchEvent& e) { return SwallowTouch(e); });
        return button;
    };
    const std::string suffix = tablet ? "_ipad.png" : "_iphone.png";
    const double step = tablet ? 100 : 80;
    const double mid = topBarHeight / 2;
    // The three left buttons are centred at 0.6, 1.6 and 2.6 steps from the visible edge, which
    // gives 48, 128 and 208 with the phone's step of 80.
    testButton = control("leveleditor_uppernav_play" + suffix, o + step * 0.6, mid,
                         &LevelEditorState::TestLevel);
    saveButton = control("leveleditor_uppernav_save" + suffix, o + step * 1.6, mid,
                         &LevelEditorState::LaunchSave);
    quitButton =
        control("leveleditor_uppernav_quit" + suffix, o + step * 2.6, mid, &LevelEditorState::Quit);
    placeButton = control(tablet ? "btn_place.png" : "btn_place_iphone.png", right - 95, mid,
                          &LevelEditorState::ChoosePlace);
    deleteButton =
        control("btn_delete_iphone.png", right - 35, mid, &LevelEditorState::ChooseDelete);
    // The outline marks the current mode. It is a child of the button's group, so it moves with
    // the button. SwitchMode later hides one outline and shows the other.
    auto frame = [&](const std::shared_ptr<ImageButton>& button) {
        auto rect = RoundedRect::Create(button->displayGroup.get(), 0, 0, 40, 40, 5);
        rect->x = button->displayGroup->Width() / 2;
        rect->y = button->displayGroup->Height() / 2;
        rect->filled = false;
        rect->strokeWidth = 5;
        rect->stroke = kWhite;
        return rect;
    };
    placeFrame = frame(placeButton);
    deleteFrame = frame(deleteButton);
    deleteFrame->isVisible = false;

    wrenchTabButton =
        control("leveleditor_uppernav_wrench_tab.png", 0, 0, &LevelEditorState::WrenchTab);
    // Placed by its group's corner and not its centre, so the tab hangs from the bar's lower edge.
    // When the bar slides up by topBarHeight the tab ends at y 0 and can still be pressed to bring
    // the bar back.
    wrenchTabButton->displayGroup->x = o + step * 0.1;
    wrenchTabButton->displayGroup->y = topBarHeight;

    // The top bar shows the tools for a moment, then gets out of the way.
    stage.GetTimers().After(kTopHideDelayMs, topUIBar, [this] {
        // The wrench tab may have hidden the bar before this delay ran out.
        if (topBarHidden) return;
        topBarHidden = true;
        game.stage.GetTweens().To(topUIBar, {.y = -topBarHeight, .time = kTopMs});
    });
}

void LevelEditorState::BuildBottomBar() {
    Stage& stage = game.stage;
    WidgetContext ui{stage, game.music};
    const double w = stage.ContentWidth(), h = stage.ContentHeight();
    // The hooks reach belt and trays through this when they run. That is why mayDrag and openTray
    // can mention trays before it is built, but neither may be called until this method has
    // finished.
    ToolBelt::Hooks hooks;
    hooks.mayPick = [this](int tool, bool) { return gates.MayPickTool(tool); };
    hooks.picked = [this](int tool, bool tapped) { PickedTool(tool, tapped); };
    hooks.mayDrag = [this] { return gates.MayDragBelt() && !trays->AnyOpen(); };
    hooks.openTray = [this](int tool) { trays->ShowTray(tool); };
    hooks.showName = [this](int tool) { SetToolName(tool); };
    belt = std::make_unique<ToolBelt>(ui, *bottomUIBar, std::move(hooks));

    nameplate = Group::Create(bottomUIBar.get());
    Image::Create(nameplate.get(), "leveleditor_lowernav_nameplate.png");
    toolName = Text::Create(nameplate.get(), "Level Start", 0, 0, "appleberry", 24);
    toolName->color = kBlack;
    nameplate->x = w / 2;
    nameplate->y = h - kBottomSlide - nameplate->Height() / 2;

    // A transparent touch area for the tab, brought in front of its picture below so that it
    // receives the touch.
    bottomTab = Rect::Create(bottomUIBar.get(), w - stage.ScreenOriginX() - 80,
                             h - kBottomSlide - 45, 80, 45);
    bottomTab->fill = Color{0, 0, 0, 0};
    placeTabImage = Image::Create(bottomUIBar.get(), "leveleditor_lowernav_placeobj_tab.png");
    // A rectangle's position is its centre.
    placeTabImage->x = bottomTab->x;
    placeTabImage->y = bottomTab->y;
    bottomTab->ToFront();
    bottomTab->AddTouchListener([this](const TouchEvent& e) {
        // Only the release toggles the bar, but every phase is swallowed so that none of them
        // starts a gesture on the level.
        if (e.phase == TouchPhase::Ended) ToggleBottomBar();
        return SwallowTouch(e);
    });

    ToolTrays::Hooks trayHooks;
    trayHooks.mayPickLook = [this](int row) { return gates.MayPickLook(row); };
    trayHooks.pickLook = [this](int row) {
        // The look is set before the tutorial moves on, so the next step starts with the new look
        // selected.
        belt->SetLook(row);
        if (gates.step == 5) AdvanceTutorial();
    };
    trayHooks.pickDirection = [this](int tool, double degrees) {
        belt->SetDirection(tool, degrees);
    };
    trayHooks.swallow = [this](const TouchEvent& e) { return SwallowTouch(e); };
    trays = std::make_unique<ToolTrays>(stage, *bottomUIBar, std::move(trayHooks));
}

// Step 1 waits for the peg tool and steps 3 and 4 for the wall tool. Step 4 also demands a tap, so
// bringing the wall tool in by a drag completes step 3 but not step 4. One pick advances at most
// one step.
void LevelEditorState::PickedTool(int tool, bool tapped) {
    const bool advances = (gates.step == 1 && tool == kPegTool) ||
                          (gates.step == 3 && tool == kWallTool) ||
                          (gates.step == 4 && tool == kWallTool && tapped);
    if (advances) AdvanceTutorial();
}

void LevelEditorState::SetToolName(int tool) {
    // The belt is built before the nameplate's text, so a name reported that early is dropped.
    if (toolName) toolName->SetText(ToolName(tool));
}

void LevelEditorState::LaunchSave() {
    LaunchPause(false);
}

void LevelEditorState::ChoosePlace() {
    SwitchMode(EditorMode::Place);
}

void LevelEditorState::ChooseDelete() {
    SwitchMode(EditorMode::Delete);
}

// Leaves the old mode completely before entering the new one. A request for the current mode
// changes nothing, and the tutorial's gate is asked first.
void LevelEditorState::SwitchMode(EditorMode m) {
    if (!gates.MaySwitchMode(m)) return;
    if (m == mode) return;
    const double h = game.stage.ContentHeight();
    if (mode == EditorMode::Place) {
        placeFrame->isVisible = false;
        belt->SetShown(false);
        placeTabImage->isVisible = false;
    } else {
        deleteFrame->isVisible = false;
        // Undoes the lower position that Delete mode gives the nameplate.
        nameplate->y = h - kBottomSlide - nameplate->Height() / 2;
    }
    mode = m;
    if (m == EditorMode::Place) {
        placeFrame->isVisible = true;
        belt->SetShown(true);
        bottomUIBar->isVisible = true;
        placeTabImage->isVisible = true;
        // Replaces the delete label with the tool that is still selected on the belt.
        SetToolName(belt->currentPlacementTool);
    } else {
        deleteFrame->isVisible = true;
        // Subtracting the bar's own offset puts the nameplate at the same screen height whether
        // the bar is up or down. With a height of 480, a nameplate 50 high and the bar lowered by
        // 122, y is 338 inside the bar and 460 on screen.
        nameplate->y = h - 0.4 * nameplate->Height() - bottomUIBar->y;
        SetToolName(kDeleteName);
        if (gates.step == 8) AdvanceTutorial();
    }
}

void LevelEditorState::ToggleBottomBar() {
    if (!gates.MayUseBottomTab()) return;
    bottomBarHidden = !bottomBarHidden;
    // A slide still running would compete with the new one. The new slide starts from wherever the
    // bar is now.
    game.stage.GetTweens().CancelAll(*bottomUIBar);
    game.stage.GetTweens().To(bottomUIBar,
                              {.y = bottomBarHidden ? kBottomSlide : 0, .time = kBottomMs});
}

// Does not ask the tutorial's gate; WrenchTab does that before calling.
void LevelEditorState::ToggleTopBar() {
    topBarHidden = !topBarHidden;
    game.stage.GetTweens().CancelAll(*topUIBar);
    game.stage.GetTweens().To(topUIBar, {.y = topBarHidden ? -topBarHeight : 0, .time = kTopMs});
}

void LevelEditorState::WrenchTab() {
    if (!gates.MayUseWrenchTab()) return;
    ToggleTopBar();
    // During the tutorial, any press that passed the gate completes the step.
    if (gates.Running()) AdvanceTutorial();
}

}  // namespace pibbet

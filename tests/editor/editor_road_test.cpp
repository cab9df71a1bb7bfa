// A small level built by taps and drags in the real editor, on the phone and the tablet, with
// pan and zoom, the belt and a tray.
#include <gtest/gtest.h>

#include "editor/tool_trays.h"
#include "editor_fixture.h"
#include "platform/display.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// Touches go through the real editor and the tests read back the level, view and belt. EditorRoad
// runs one long session per device in which each stage builds on the last: goals, pegs, walls,
// zoom, pan, then the tray. Its order matters, since the object counts and the scale carry over.
// EditorGestures opens a fresh empty level for each test and isolates one rule about fingers,
// modes or keys.
class EditorRoad : public EditorTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The base class needs the device profile at construction, so the parameter is read here and
    // not in SetUp.
    EditorRoad()
        : EditorTest(std::string(GetParam()) == "tablet" ? DeviceProfile::Tablet()
                                                         : DeviceProfile::Phone()) {}
    // Puts the device name in front, so the phone's and the tablet's captures do not share a name.
    std::string Name(const std::string& what) { return std::string(GetParam()) + "_" + what; }
};

TEST_P(EditorRoad, BuildsASmallLevelWithPanAndZoom) {
    Open();
    LevelEditorState& editor = *Editor();
    EXPECT_DOUBLE_EQ(editor.testButton->displayGroup->alpha, 0.5);

    Vector2 start = ScreenOf(-200, -50);
    Tap(start.x, start.y);
    // Cell centres are multiples of 50, so a tap aimed at (-200, -50) lands there exactly, without
    // a snapping offset.
    EXPECT_EQ(editor.level->startGoal->pos, (Vector2{-200, -50}));

    PickTool(3);
    EXPECT_EQ(editor.toolName->GetText(), "Level End");
    Vector2 end = ScreenOf(200, -50);
    Tap(end.x, end.y);
    EXPECT_TRUE(editor.level->IsPlayable());
    EXPECT_DOUBLE_EQ(editor.testButton->displayGroup->alpha, 1);

    PickTool(4);
    std::vector<Vector2> stroke;
    // 21 points, 10 units apart, cross the cells centred on -100, -50, 0, 50 and 100. Several
    // points fall in each cell, yet a cell takes one peg, hence five.
    for (double wx = -100; wx <= 100; wx += 10) stroke.push_back(ScreenOf(wx, 50));
    Drag(stroke);
    EXPECT_EQ(CountOf(Type_PullHook), 5);

    PickTool(8);
    for (double wx : {-100.0, -50.0, 0.0}) {
        Vector2 at = ScreenOf(wx, -150);
        Tap(at.x, at.y);
    }
    EXPECT_EQ(CountOf(Type_NormalBlock), 3);
    EXPECT_TRUE(editor.hasChanged);
    Capture(Name("level"));

    // Spreading two fingers zooms out to the limit; a two-finger drag pans.
    TwoFingers({W() / 2 - 50, H() / 2}, {W() / 2 + 50, H() / 2}, {W() / 2 - 150, H() / 2},
               {W() / 2 + 150, H() / 2});
    // The fingers go from 100 to 300 apart. The scale falls by 1 for every 400 units of spread, so
    // 1 - 200 / 400 gives 0.5, just at the limit.
    EXPECT_DOUBLE_EQ(editor.view.scale, 0.5);
    const double left = editor.view.cameraRect.left;
    // Both fingers move 40 screen units to the right, which at scale 0.5 is 40 / 0.5 = 80 level
    // units, and the camera's left edge goes the other way.
    TwoFingers({300, 250}, {350, 250}, {340, 250}, {390, 250});
    // Each finger's move is a step of its own, so the scale wobbles a little on the way.
    EXPECT_NEAR(editor.view.cameraRect.left, left - 80, 3);
    EXPECT_DOUBLE_EQ(editor.frontLayer->x, -editor.view.cameraRect.left * 0.5);
    EXPECT_EQ(CountOf(Type_PullHook), 5);  // no finger of the gestures placed anything
    Capture(Name("zoomed"));

    // A second tap on the wall tool opens its looks; look 15 becomes the wall's.
    Vector2 wall = ToolAt(8);
    Tap(wall.x, wall.y);
    Frames(10);
    ASSERT_TRUE(editor.trays->AnyOpen());
    Capture(Name("tray"));
    // The looks lie 70 units apart in rows of four around this centre. Half a step right and half
    // a step up is the third look of the second row, the seventh in all.
    Tap(W() / 2 + 35, 0.665 * H() - 2 - 35);
    Frames(10);
    EXPECT_FALSE(editor.trays->AnyOpen());
    EXPECT_EQ(editor.belt->Selection().wallLook, 15);
    Capture(Name("belt"));
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorRoad, ::testing::Values("phone", "tablet"));

class EditorGestures : public EditorTest {
protected:
    void SetUp() override { Open(); }
};

TEST_F(EditorGestures, AQuickTapPlacesWhereTheFingerLifts) {
    stage.Touch(0, TouchPhase::Began, 100, 100);
    // Both touches arrive before any frame runs, so the hold time never passes and the lift at x =
    // 200 decides the cell, not the press at 100.
    stage.Touch(0, TouchPhase::Ended, 200, 100);
    Frames(5);
    EXPECT_EQ(Editor()->level->startGoal->pos, SnapToCell(Editor()->view.ToLevel(200, 100)));
}

TEST_F(EditorGestures, TwoFingersWithinTheHoldPlaceNothing) {
    stage.Touch(1, TouchPhase::Began, 200, 200);
    // One frame passes with a single finger down, short enough that the second finger still turns
    // the touch into a gesture before anything is placed.
    Frame(33);
    stage.Touch(2, TouchPhase::Began, 300, 200);
    Frames(5);
    stage.Touch(1, TouchPhase::Ended, 200, 200);
    stage.Touch(2, TouchPhase::Ended, 300, 200);
    Frames(5);
    EXPECT_TRUE(Editor()->level->GetLevelData().empty());
    EXPECT_FALSE(Editor()->hasChanged);
}

TEST_F(EditorGestures, APinchIsClampedAtEveryMove) {
    LevelEditorState& editor = *Editor();
    TwoFingers({300, 240}, {400, 240}, {150, 240}, {550, 240});  // 100 -> 400 apart
    EXPECT_DOUBLE_EQ(editor.view.scale, 0.5);
    stage.Touch(1, TouchPhase::Began, 150, 240);
    stage.Touch(2, TouchPhase::Began, 550, 240);
    stage.Touch(1, TouchPhase::Moved, 250, 240);  // 400 -> 300 apart
    stage.Touch(2, TouchPhase::Moved, 550, 240);
    // The first pinch alone would reach 1 - 300 / 400 = 0.25 but stops at 0.5. Closing by 100 then
    // adds 0.25 to the clamped value, giving 0.75; had the excess been remembered, the result
    // would be 0.5.
    EXPECT_DOUBLE_EQ(editor.view.scale, 0.75);
    // One finger up: the other neither pans nor places until it lifts too.
    stage.Touch(2, TouchPhase::Ended, 550, 240);
    // A copy, not a reference, so that later camera moves would show up in the comparison.
    const BoundsBox before = editor.view.cameraRect;
    stage.Touch(1, TouchPhase::Moved, 100, 100);
    stage.Touch(1, TouchPhase::Ended, 100, 100);
    Frames(5);
    EXPECT_EQ(editor.view.cameraRect, before);
    EXPECT_TRUE(editor.level->GetLevelData().empty());
}

TEST_F(EditorGestures, DeleteModeErasesBothLayersAndNamesItself) {
    LevelEditorState& editor = *Editor();
    PickTool(11);
    Tap(200, 200);
    PickTool(4);
    Tap(200, 200);
    // Two objects in one cell are possible because tools 11 and 4 place on different layers.
    ASSERT_EQ(editor.level->GetLevelData().size(), 2u);
    editor.SwitchMode(EditorMode::Delete);
    EXPECT_EQ(editor.toolName->GetText(), "Delete");
    EXPECT_FALSE(editor.belt->toolButtons[0]->displayGroup->isVisible);
    Tap(205, 210);
    EXPECT_TRUE(editor.level->GetLevelData().empty());
    editor.SwitchMode(EditorMode::Place);
    // Tool 4 was picked before delete mode and is still the selection on the way back.
    EXPECT_EQ(editor.toolName->GetText(), "Peg");
}

TEST_F(EditorGestures, AnOpenTrayKeepsTheLevelAndTheDimAreaClosesIt) {
    LevelEditorState& editor = *Editor();
    PickTool(11);
    Vector2 boost = ToolAt(11);
    Tap(boost.x, boost.y);
    Frames(10);
    ASSERT_TRUE(editor.trays->AnyOpen());
    Tap(200, 150);  // on the dim area over the level
    Frames(10);
    EXPECT_FALSE(editor.trays->AnyOpen());
    EXPECT_TRUE(editor.level->GetLevelData().empty());
    // The same tap as before now places an object, which shows that the open tray had kept the
    // first one from the level.
    Tap(200, 150);
    EXPECT_EQ(editor.level->GetLevelData().size(), 1u);
}

TEST_F(EditorGestures, ThePlayButtonOfAnUnplayableLevelSaysWhy) {
    // Calls the handler directly, so the test does not depend on the top bar being shown.
    Editor()->testButton->tapHandler(*Editor()->testButton, {});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.Last().title, "Oops!");
    EXPECT_EQ(alerts.Last().message,
              "Levels must have a start and end point before they can be played.");
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(EditorGestures, TheBackKeyDoesNothing) {
    // True means the key was taken, so it is not passed on even though the editor stays on top.
    EXPECT_TRUE(Editor()->HandleKeyEvent({"back", KeyPhase::Up}));
    Frames(3);
    EXPECT_EQ(game.states.Top(), Editor());
}

}  // namespace
}  // namespace pibbet

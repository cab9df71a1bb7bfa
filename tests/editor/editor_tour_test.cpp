// The editor's first-time tour driven step by step through the real controls, on the phone
// and the tablet: each step takes only its own action, and a wrong one leaves it where it is.
#include <gtest/gtest.h>

#include "editor/editor_tutorial.h"
#include "editor_fixture.h"
#include "platform/display.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// The tour is walked through in one session, with Step() read after every action to see whether it
// advanced. At several steps a wrong action comes first and must leave the number unchanged. Each
// step relies on what earlier ones left behind: the wall tool picked, the pegs placed, the scale
// reached. Step 0 means the tour is over, whether by its last action or by the skip button. A
// separate test checks the animated hands as plain functions of step and time.
class EditorTourRoad : public EditorTest, public ::testing::WithParamInterface<const char*> {
protected:
    EditorTourRoad()
        : EditorTest(std::string(GetParam()) == "tablet" ? DeviceProfile::Tablet()
                                                         : DeviceProfile::Phone()) {}
    void SetUp() override {
        // Must be set before Open, which starts the tour and clears the flag again.
        game.globals.showEditorTutorial = true;
        Open();
    }
    int Step() { return Editor()->gates.step; }
    void TapGroup(const std::shared_ptr<Group>& group) {
        const Bounds b = group->ContentBounds();
        Tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        Frames(12);
    }
    void Shot(int step) { Capture(std::string(GetParam()) + "_tour" + std::to_string(step)); }
    Vector2 Look(int row) {
        // `row` counts from 1. Look(7) has k = 6, so column 2 gives +35 and, by integer division,
        // row 1 gives -35 from the tray's centre.
        const int k = row - 1;
        return {W() / 2 + ((k % 4) - 1.5) * 70, 0.665 * H() - 2 + ((k / 4) - 1.5) * 70};
    }
    // Moves both fingers evenly about the middle of the screen; the scale drops by (to - from) /
    // 400.
    void Spread(double from, double to) {
        TwoFingers({W() / 2 - from / 2, H() / 2}, {W() / 2 + from / 2, H() / 2},
                   {W() / 2 - to / 2, H() / 2}, {W() / 2 + to / 2, H() / 2}, 8);
    }
    void Slide(double dx) {
        // The fingers stay 60 apart from start to finish, so the gesture pans without a net zoom.
        TwoFingers({300, 200}, {360, 200}, {300 + dx, 200}, {360 + dx, 200}, 12);
    }
};

TEST_P(EditorTourRoad, RunsItsElevenSteps) {
    LevelEditorState& editor = *Editor();
    EXPECT_FALSE(game.globals.showEditorTutorial);
    ASSERT_EQ(Step(), 1);
    Shot(1);
    PickTool(8);  // not the peg
    EXPECT_EQ(Step(), 1);
    PickTool(4);
    ASSERT_EQ(Step(), 2);
    Shot(2);

    std::vector<Vector2> stroke;
    // 11 points from -100 to 0 cross three cells, centred on -100, -50 and 0, so three pegs are
    // expected.
    for (double wx = -100; wx <= 0; wx += 10) stroke.push_back(ScreenOf(wx, -100));
    Drag(stroke);
    ASSERT_EQ(Step(), 3);
    EXPECT_EQ(CountOf(Type_PullHook), 3);
    Shot(3);

    PickTool(8);
    ASSERT_EQ(Step(), 4);
    Shot(4);
    Vector2 wall = ToolAt(8);
    Tap(wall.x, wall.y);
    Frames(12);
    ASSERT_EQ(Step(), 5);
    EXPECT_TRUE(editor.trays->AnyOpen());
    Shot(5);
    // A look other than the wanted one neither advances the step nor closes the tray, so the right
    // one can still be tapped.
    Tap(Look(1).x, Look(1).y);
    Frames(12);
    EXPECT_EQ(Step(), 5);
    EXPECT_TRUE(editor.trays->AnyOpen());
    Tap(Look(7).x, Look(7).y);
    Frames(12);
    ASSERT_EQ(Step(), 6);
    EXPECT_FALSE(editor.trays->AnyOpen());
    EXPECT_EQ(editor.belt->Selection().wallLook, 15);
    Shot(6);

    stroke.clear();
    for (double wx = -100; wx <= 0; wx += 10) stroke.push_back(ScreenOf(wx, 0));
    Drag(stroke);
    ASSERT_EQ(Step(), 7);
    EXPECT_EQ(CountOf(Type_NormalBlock), 3);
    Shot(7);

    TapGroup(editor.wrenchTabButton->displayGroup);
    ASSERT_EQ(Step(), 8);
    EXPECT_FALSE(editor.topBarHidden);
    Shot(8);
    TapGroup(editor.placeButton->displayGroup);
    EXPECT_EQ(Step(), 8);
    TapGroup(editor.deleteButton->displayGroup);
    ASSERT_EQ(Step(), 9);
    Shot(9);

    Vector2 empty = ScreenOf(200, 100);
    Tap(empty.x, empty.y);
    EXPECT_EQ(Step(), 9);
    // The middle one of the three pegs drawn in step 2; the view has not moved since, so ScreenOf
    // still finds it.
    Vector2 peg = ScreenOf(-50, -100);
    Tap(peg.x, peg.y);
    ASSERT_EQ(Step(), 10);
    Shot(10);

    Spread(100, 180);  // scale 0.8
    EXPECT_EQ(Step(), 10);
    // Spreading adds up over separate pinches: 80 / 400 and then 40 / 400 bring the scale from 1
    // to 0.7, and only the second one passes the step.
    Spread(100, 140);  // 0.7
    ASSERT_EQ(Step(), 11);
    Shot(11);

    // Measured from where the layers stood when the pinch step was done.
    Slide(20);
    EXPECT_EQ(Step(), 11);
    // Panning adds up as well: 20 was too little, while 20 + 15 = 35 is enough.
    Slide(15);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(editor.tour->tutorial, nullptr);
    Frames(10);
    Shot(12);
    // Counted while the closing caption is up, so its removal shows as exactly one child fewer.
    const std::size_t withCaption = editor.displayGroup->NumChildren();
    Frames(90);  // two seconds and the fade
    EXPECT_EQ(editor.displayGroup->NumChildren(), withCaption - 1);
}

TEST_P(EditorTourRoad, TheSkipButtonEndsItAndFreesEveryControl) {
    LevelEditorState& editor = *Editor();
    TapGroup(editor.tour->skipBtn->displayGroup);
    EXPECT_EQ(Step(), 0);
    const std::size_t after = editor.displayGroup->NumChildren();
    Frames(90);
    EXPECT_EQ(editor.displayGroup->NumChildren(), after);  // no closing caption came
    // Tool 9 is one that no step asks for, so picking and placing it shows that the gates are
    // open.
    PickTool(9);
    EXPECT_EQ(editor.belt->currentPlacementTool, 9);
    Tap(200, 200);
    EXPECT_EQ(CountOf(Type_KillBlock), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorTourRoad, ::testing::Values("phone", "tablet"));

TEST(EditorTutorialHands, FadeInAndRunTheirStroke) {
    auto start = HandPoses(2, 0, 720, 480, false);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_DOUBLE_EQ(start[0].alpha, 0);
    EXPECT_DOUBLE_EQ(start[0].x, 0.3 * 720);
    // At 2.5 seconds the stroke has finished: the hand has gone from 0.3 * 720 = 216 to 0.8 * 720
    // = 576 and is fully opaque.
    auto done = HandPoses(2, 2.5, 720, 480, false);
    EXPECT_DOUBLE_EQ(done[0].alpha, 1);
    EXPECT_DOUBLE_EQ(done[0].x, 0.8 * 720);
    // The pinch step needs two fingers, so it shows two hands.
    EXPECT_EQ(HandPoses(10, 1, 720, 480, false).size(), 2u);
    EXPECT_TRUE(HandPoses(1, 0, 720, 480, false)[0].mirrored);
    EXPECT_FALSE(HandPoses(1, 0, 1024, 768, true)[0].mirrored);
    EXPECT_DOUBLE_EQ(HandPeriod(3), 3);
    EXPECT_DOUBLE_EQ(HandPeriod(4), 1.5);
}

}  // namespace
}  // namespace pibbet

/*
 * Sends touches through the stage to a Controls and checks the steering direction and brake that
 * come out, for both control schemes. The fixture hangs the controls on a group that takes every
 * touch and puts the spider at (200, 200), so a finger's offset from there is what the finger
 * scheme turns into input. Tests look at the stored touch input, or call Read, which also takes in
 * the spider's new position for the touches that follow. The preference in the game's globals and
 * the fixture's clock decide which scheme is live and when it may change.
 */
#include "play/controls.h"

#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "world/entity.h"
#include "world/spider.h"

namespace pibbet {
namespace {

class ControlsTest : public FrameTest {
protected:
    explicit ControlsTest(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        playGroup = Group::Create(&stage.Root());
        // Like a state's group: the level drawn in it, and a listener that takes every touch.
        Rect::Create(playGroup.get(), 0, 0, 720, 480);
        playGroup->AddTouchListener([](const TouchEvent&) { return true; });
        controls = Controls::Create(game, playGroup.get());
        controls->lastKnownPosition = Vector2(200, 200);
        clock.Advance(1000);  // clear of the switch debounce
    }
    void Touch(TouchPhase phase, double x, double y, int id = 1) { stage.Touch(id, phase, x, y); }
    // No touch reads as (99, 99), far outside the -1 to 1 range of real input, so a missing input
    // fails a comparison instead of passing for zero.
    Vector2 Input() const { return controls->touchInput.value_or(Vector2(99, 99)); }

    std::shared_ptr<Group> playGroup;
    std::shared_ptr<Controls> controls;
};

TEST_F(ControlsTest, FingerSchemePullsTowardsTheFingerWithADeadZoneAndFullDeflection) {
    struct Case {
        double dx, dy;
        Vector2 input;
        bool brake;
    };
    // Full deflection is reached 237.6 units from the spider. A finger 150 to the right gives 150
    // / 237.6, about 0.63, while 300 would give 1.26 and is held at 1.
    const double dragMax = 0.33 * 720;
    const Case cases[] = {
        {50, 0, Vector2(0, 0), true},                // inside the dead zone: hard braking
        {150, 0, Vector2(150 / dragMax, 0), false},  // about 0.63
        {300, 0, Vector2(1, 0), false},
        {0, -100, Vector2(0, -150 / dragMax), false},  // a vertical finger counts 1.5 times
    };
    // Nothing calls Read here, so the spider stays at (200, 200) for each case. The lift must
    // clear both the input and the brake, or a case could pass on what the one before it left.
    for (const Case& c : cases) {
        Touch(TouchPhase::Began, 200 + c.dx, 200 + c.dy);
        EXPECT_NEAR(Input().x, c.input.x, 1e-12) << c.dx << "," << c.dy;
        EXPECT_NEAR(Input().y, c.input.y, 1e-12) << c.dx << "," << c.dy;
        EXPECT_EQ(controls->useSuperFriction, c.brake);
        Touch(TouchPhase::Ended, 200 + c.dx, 200 + c.dy);
        EXPECT_FALSE(controls->touchInput);
        EXPECT_FALSE(controls->useSuperFriction);
    }
    EXPECT_NEAR(150 / dragMax, 0.63, 0.01);
}

TEST_F(ControlsTest, TwoFingersHoldStillAndLiftingOneSteersTowardsTheOther) {
    // Each finger alone would steer fully: one is 300 to the right of the spider, the other 300
    // below it. Lifting the first must give (0, 1) with no further move of the second.
    Touch(TouchPhase::Began, 500, 200, 1);
    Touch(TouchPhase::Began, 200, 500, 2);
    EXPECT_TRUE(Input().IsZero());
    EXPECT_TRUE(controls->useSuperFriction);
    Touch(TouchPhase::Ended, 500, 200, 1);
    EXPECT_NEAR(Input().x, 0, 1e-12);
    EXPECT_NEAR(Input().y, 1, 1e-12) << "the other finger steers at once";
    EXPECT_FALSE(controls->useSuperFriction);
}

TEST_F(ControlsTest, StickSchemeSteersByTheDirectionFromTheStickCentre) {
    // The scheme is taken from the preference when the controls are created, and a live one keeps
    // its own, so the controls are rebuilt after the change.
    game.globals.controlPreference = "A";
    controls->CleanUp();
    controls = Controls::Create(game, playGroup.get());
    ASSERT_TRUE(controls->analogStick->isVisible);
    const Vector2 c = controls->analogCenterPoint;
    EXPECT_EQ(c, Vector2(600, 360));

    // The stick's reach is 100: a finger 150 away gives full input, but the picture stops at 100.
    // Ten units off the centre brakes. Sixty up gives -0.6, without the 1.5 factor that the finger
    // scheme puts on vertical distance.
    Touch(TouchPhase::Began, c.x + 150, c.y);
    EXPECT_EQ(Input(), Vector2(1, 0));
    EXPECT_EQ(controls->analogStick->x, c.x + 100);
    Touch(TouchPhase::Moved, c.x + 10, c.y);
    EXPECT_TRUE(Input().IsZero());
    EXPECT_TRUE(controls->useSuperFriction);
    Touch(TouchPhase::Moved, c.x, c.y - 60);
    EXPECT_NEAR(Input().y, -0.6, 1e-12);
    Touch(TouchPhase::Ended, c.x, c.y - 60);
    EXPECT_FALSE(controls->touchInput);
    EXPECT_EQ(controls->analogStick->y, c.y);
}

TEST_F(ControlsTest, SwitchesCloserThanHalfASecondAreIgnoredAndOnlyAToggleSaves) {
    controls->SwitchControlScheme(std::nullopt);
    EXPECT_EQ(controls->currentScheme, Controls::Scheme::AnalogStick);
    EXPECT_EQ(game.globals.controlPreference, "A");
    EXPECT_TRUE(controls->analogStickWell->isVisible);
    clock.Advance(300);
    controls->SwitchControlScheme("P");
    EXPECT_EQ(controls->currentScheme, Controls::Scheme::AnalogStick) << "300 ms after the last";
    // Now 500 ms have passed since the switch that took effect, and that is enough. The refused
    // attempt at 300 ms must not restart the wait, or this one would be refused too.
    clock.Advance(200);
    controls->SwitchControlScheme("P");
    EXPECT_EQ(controls->currentScheme, Controls::Scheme::PlayerToFinger);
    EXPECT_FALSE(controls->analogStickWell->isVisible);

    int saves = 0;
    // Messages are handed out twice, as at two frame ends, so a save that arrives on either is
    // counted. The one expected comes from the toggle; the switch to a named scheme adds none.
    for (int frameEnd = 0; frameEnd < 2; ++frameEnd) {
        game.messages.Dispatch([&](const Message& m) { saves += m.id == "SaveOptions"; });
    }
    EXPECT_EQ(saves, 1);
}

TEST_F(ControlsTest, PreferenceOnTheClassTakesOnlyTheTwoLetters) {
    Controls::SetControlPreference(game.globals, "A");
    EXPECT_EQ(Controls::GetControlPreference(game.globals), "A");
    Controls::SetControlPreference(game.globals, "X");
    EXPECT_EQ(Controls::GetControlPreference(game.globals), "A");
    EXPECT_EQ(controls->currentScheme, Controls::Scheme::PlayerToFinger) << "a live scheme stays";
}

TEST_F(ControlsTest, ReadGivesTheSteeringWithItsBrakeAndRemembersWhereTheSpiderIs) {
    Touch(TouchPhase::Began, 210, 200);  // dead zone around the last known position
    // The finger was measured against the old position, 10 units away, so the brake is on even
    // though Read is given (300, 300).
    Steering steering = controls->Read(Vector2(300, 300));
    ASSERT_TRUE(steering.direction);
    EXPECT_TRUE(steering.superFriction);
    EXPECT_EQ(controls->lastKnownPosition, Vector2(300, 300));
}

TEST_F(ControlsTest, TheFingerSchemesMathsAloneGiveWhatTheTouchesGive) {
    const Vector2 spider(300, 300);
    // Read comes first so that the touches below are measured from the same spider position as the
    // bare calculation. The results are compared exactly, so both ways must do the same
    // arithmetic.
    controls->Read(spider);
    for (const Vector2& finger : {Vector2(320, 300), Vector2(400, 330), Vector2(700, 100)}) {
        Touch(TouchPhase::Began, finger.x, finger.y);
        Steering live = controls->Read(spider);
        Steering alone = Controls::SteerToFinger(finger, spider, controls->aspectRatio,
                                                 controls->dragMin, controls->dragMax);
        EXPECT_EQ(live.direction, alone.direction);
        EXPECT_EQ(live.superFriction, alone.superFriction);
        Touch(TouchPhase::Ended, finger.x, finger.y);
    }
}

// On a phone wider than 3:2 the visible screen starts left of the content's origin: a finger
// on the spider, there, must find it.
class WideControlsTest : public ControlsTest {
protected:
    WideControlsTest() : ControlsTest(DeviceProfile::WidePhone()) {}
};

TEST_F(WideControlsTest, FingerOnTheSpiderBrakesWhereverTheScreenStarts) {
    ASSERT_LT(stage.ScreenOriginX(), 0);
    const Vector2 screenPos(20, 200);  // the spider's, from the visible left edge
    const double fingerX = stage.ScreenOriginX() + 20;
    Touch(TouchPhase::Began, fingerX, 200);
    // The first touch was still measured from (200, 200). Read turns the screen position into
    // content coordinates and stores it, and the move after it is the first to be measured from
    // there.
    controls->Read(screenPos);
    Touch(TouchPhase::Moved, fingerX, 200);
    Steering steering = controls->Read(screenPos);
    ASSERT_TRUE(steering.direction);
    EXPECT_TRUE(steering.direction->IsZero());
    EXPECT_TRUE(steering.superFriction);
    EXPECT_EQ(controls->lastKnownPosition, Vector2(fingerX, 200));
}

}  // namespace
}  // namespace pibbet

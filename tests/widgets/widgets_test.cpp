/*
 * Drives the menu widgets the way a player would: touches go into a Stage, time comes from a
 * virtual clock, and the tests look at the widgets' pictures, callbacks and sound calls.
 * WidgetTest writes small pictures into a temporary folder, builds the stage on it and offers a
 * layer to hold the widgets. Its helpers send touches and step time, and SliderTest adds a slider
 * to the same setup. Time stands still unless a test calls Wait, so the limits of timed behaviour
 * can be checked to the millisecond.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fakes/fake_audio.h"
#include "common/test_images.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "services/music_man.h"
#include "widgets/check_box.h"
#include "widgets/image_button.h"
#include "widgets/on_off_slider.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

void WritePng(const fs::path& path, int w, int h) {
    // A failed ASSERT returns from this helper alone; its caller carries on.
    ASSERT_TRUE(testing::WritePng(path.string(), w, h)) << path;
}

// A stage on a virtual clock whose resource folder holds plain pictures of known sizes.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { Build(DeviceProfile::Phone()); }
    // Split from SetUp so that a test can call it again with another device; the stage, the
    // context and the layer are then replaced, and widgets must be created after that.
    void Build(DeviceProfile device) {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("pibbet_widgets_" + std::to_string(::getpid()));
        fs::create_directories(root / "res");
        // Each picture is written under its plain name and with the tablet suffix, so either
        // device profile finds its own.
        for (std::string suffix : {"", "_ipad"}) {
            WritePng(root / "res" / ("btn_tube_over" + suffix + ".png"), 200, 60);
            WritePng(root / "res" / ("btn_tube_click" + suffix + ".png"), 200, 60);
            WritePng(root / "res" / ("checkmark_off" + suffix + ".png"), 40, 40);
            WritePng(root / "res" / ("checkmark_on" + suffix + ".png"), 40, 40);
            WritePng(root / "res" / ("options_soundmusic_onoff" + suffix + ".png"), 100, 30);
        }
        WritePng(root / "res" / "btn.png", 100, 40);
        WritePng(root / "res" / "btn_down.png", 100, 40);
        Directories dirs = Directories::Under(root.string());
        dirs.resources = (root / "res").string();
        // Dropping the old stage first means two stages never exist side by side during a second
        // Build.
        stage.reset();
        stage = std::make_unique<Stage>(device, clock, dirs);
        ui = std::make_unique<WidgetContext>(WidgetContext{*stage, music});
        layer = Group::Create(&stage->Root());
    }
    // The layer and the context go before the stage they were made from, and the files go last,
    // when nothing built on them is left.
    void TearDown() override {
        layer.reset();
        ui.reset();
        stage.reset();
        fs::remove_all(root);
    }
    void Touch(TouchPhase phase, double x, double y, int id = 0) { stage->Touch(id, phase, x, y); }
    void Tap(double x, double y) {
        Touch(TouchPhase::Began, x, y);
        Touch(TouchPhase::Ended, x, y);
    }
    // The whole time passes in one frame, however long: Wait(200) is a single 200 ms step, not a
    // run of short ones.
    void Wait(double ms) {
        clock.Advance(ms);
        stage->Frame();
    }
    // Counts the logged calls that start with "play" and name the menu click; each true comparison
    // adds 1.
    int Clicks() const {
        int n = 0;
        for (const auto& c : audio.calls)
            n += c.find("play") == 0 && c.find("menuclick.mp3") != std::string::npos;
        return n;
    }

    fs::path root;
    VirtualClock clock;
    FakeAudio audio;
    // Built from audio, which therefore has to be declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    MusicMan music{audio};
    std::unique_ptr<Stage> stage;
    std::unique_ptr<WidgetContext> ui;
    std::shared_ptr<Group> layer;
};

TEST_F(WidgetTest, TextButtonLabelNeverWiderThanSeventyPercentOfItsPicture) {
    auto narrow = TextButton::New(*ui, layer.get(), "Go", nullptr);
    EXPECT_EQ(narrow->textPart->xScale, 1);
    auto wide = TextButton::New(*ui, layer.get(), "A caption far too long for a button", nullptr);
    // The picture is 200 wide, so the caption is scaled down to exactly 140. The type size stays
    // at 28 and both axes shrink alike, which keeps the letters in proportion.
    EXPECT_NEAR(wide->textPart->Width() * wide->textPart->xScale, 0.7 * 200, 1e-9);
    EXPECT_EQ(wide->textPart->xScale, wide->textPart->yScale);
    EXPECT_EQ(wide->textPart->Size(), 28);
}

TEST_F(WidgetTest, TextButtonOnATabletUsesLargerTypeAndTabletPictures) {
    // SetUp has already built a phone stage, so this replaces it before the button is made.
    Build(DeviceProfile::Tablet());
    auto button = TextButton::New(*ui, layer.get(), "Go", nullptr);
    EXPECT_EQ(button->textPart->Size(), 39);
    EXPECT_EQ(button->boxPart->File(), "btn_tube_over_ipad.png");
}

TEST_F(WidgetTest, TextButtonShowsItsPressedPictureForAMomentAndFiresOnAnyRelease) {
    std::vector<std::string> fired;
    auto button = TextButton::New(*ui, layer.get(), "Go", [&](TextButton&, const TouchEvent& e) {
        fired.push_back(TouchPhaseName(e.phase));
    });
    button->displayGroup->x = 360;
    button->displayGroup->y = 240;

    Touch(TouchPhase::Began, 360, 240);
    EXPECT_TRUE(button->boxDown->isVisible);
    EXPECT_FALSE(button->boxPart->isVisible);
    // The pressed picture stays for 150 ms: it is still there at 149 and gone one millisecond
    // later, whether or not the finger has lifted.
    Wait(149);
    EXPECT_TRUE(button->boxDown->isVisible);
    Wait(1);
    EXPECT_FALSE(button->boxDown->isVisible) << "the finger is still down";
    EXPECT_TRUE(button->boxPart->isVisible);

    Touch(TouchPhase::Moved, 360, 240);
    EXPECT_TRUE(fired.empty());
    // A cancelled touch fires just like a release, and so does a release with no press before it.
    // The press and the move made no click, so the two clicks match the two firings.
    Touch(TouchPhase::Cancelled, 360, 240);
    Touch(TouchPhase::Ended, 380, 250);  // a release that began elsewhere
    EXPECT_EQ(fired, (std::vector<std::string>{"cancelled", "ended"}));
    EXPECT_EQ(Clicks(), 2);

    button->sound.clear();
    Touch(TouchPhase::Ended, 360, 240);
    EXPECT_EQ(Clicks(), 2) << "an empty sound makes the button silent";
}

TEST_F(WidgetTest, TextButtonSetPosAlignsTheBoxByItsAlignment) {
    struct Case {
        TextButton::Align align;
        double left;
    };
    // The x given to SetPos is the box's left edge, centre or right edge. With a picture 200 wide
    // and x = 300, the left edge comes out at 300, 300 - 100 = 200 or 300 - 200 = 100. The y is
    // the top edge in all three cases.
    for (Case c : {Case{TextButton::Align_Left, 300}, Case{TextButton::Align_Center, 200},
                   Case{TextButton::Align_Right, 100}}) {
        auto button = TextButton::New(*ui, layer.get(), "Go", nullptr, c.align);
        button->SetPos(300, 50);
        Bounds box = button->displayGroup->ContentBounds();
        EXPECT_NEAR(box.yMin, 50, 1e-9);
        EXPECT_NEAR(box.xMin, c.left, 1e-9) << "align " << c.align;
        button->displayGroup->Remove();
    }
}

TEST_F(WidgetTest, PressedPictureTimerDoesNothingOnceTheButtonIsGone) {
    auto button = TextButton::New(*ui, layer.get(), "Go", nullptr);
    button->displayGroup->x = 360;
    button->displayGroup->y = 240;
    // The stage may have timers of its own, so the test compares against this count instead of
    // zero.
    const std::size_t idle = stage->GetTimers().Count();
    Touch(TouchPhase::Began, 360, 240);
    ASSERT_EQ(stage->GetTimers().Count(), idle + 1) << "the call that shows the normal picture";
    // Held here only to look at them: the call must not flip them back.
    std::shared_ptr<Image> normal = button->boxPart, pressed = button->boxDown;
    // Removing the layer takes the button's group off the stage, and the reset drops the test's
    // pointer to the button. The two pictures live on through the copies above.
    layer->Remove();
    button.reset();
    // 200 ms is past the 150 ms at which the timer falls due, so it has had its chance to act.
    Wait(200);
    EXPECT_TRUE(pressed->isVisible);
    EXPECT_FALSE(normal->isVisible);
    EXPECT_EQ(stage->GetTimers().Count(), idle) << "the call is dropped, not kept for later";
}

TEST_F(WidgetTest, ImageButtonFiresOnlyOnAReleaseNearWhereTheTouchBegan) {
    struct Case {
        TouchPhase phase;
        double dx, dy;
        bool fires;
    };
    // The limit is tested on each axis: 49 units away still fires and 50 does not. A cancelled
    // touch does not fire even with no movement at all.
    const Case cases[] = {
        {TouchPhase::Ended, 0, 0, true},   {TouchPhase::Ended, 49, 0, true},
        {TouchPhase::Ended, 0, -49, true}, {TouchPhase::Ended, 50, 0, false},
        {TouchPhase::Ended, 0, 50, false}, {TouchPhase::Cancelled, 0, 0, false},
    };
    for (const Case& c : cases) {
        int fired = 0;
        auto button = ImageButton::New(*ui, layer.get(), "btn.png",
                                       [&](ImageButton&, const TouchEvent&) { ++fired; });
        button->SetPos(360, 240);  // covers 310..410 x 220..260
        // Starting at 340 puts a release 50 to the right at 390, still on the button, so it is the
        // distance that stops it from firing. Vertically, 49 up is 191, outside 220..260, and
        // needs the focus below to arrive at all.
        Touch(TouchPhase::Began, 340, 240);
        // A focus keeps the release on the button wherever it lands.
        stage->SetFocus(button->displayGroup, 0);
        Touch(c.phase, 340 + c.dx, 240 + c.dy);
        // The focus is cleared and the button cleaned up before the next case puts a new one in
        // the same place.
        stage->SetFocus(nullptr, 0);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.dx << "," << c.dy;
        button->CleanUp();
    }
}

TEST_F(WidgetTest, ImageButtonThatDoesNotBlockLetsTheTouchReachWhatLiesBeneath) {
    int beneath = 0;
    // Created before the button in the same layer, so it lies underneath, and it covers the point
    // that is tapped.
    auto under = Rect::Create(layer.get(), 0, 0, 720, 480);
    under->AddTouchListener([&](const TouchEvent&) {
        ++beneath;
        return true;
    });
    int fired = 0;
    auto button = ImageButton::New(
        *ui, layer.get(), "btn.png", [&](ImageButton&, const TouchEvent&) { ++fired; },
        "btn_down.png");
    button->SetPos(360, 240);
    Tap(360, 240);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(beneath, 0);

    // The flag is read at touch time, so changing it on a finished button takes effect with the
    // next tap. The button itself still fires.
    button->blockInput = false;
    Tap(360, 240);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(beneath, 2) << "began and ended both go on";

    button->Darken();
    // 128 of 255 is about half brightness, with alpha left full.
    EXPECT_EQ(button->downImage->tint, (Color{128, 128, 128, 255}));
    button->Lighten();
    EXPECT_EQ(button->image->tint, kWhite);
}

TEST_F(WidgetTest, RadioGroupOfCheckBoxesCanEndWithNoneChecked) {
    std::vector<std::shared_ptr<CheckBox>> boxes;
    int taps = 0;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(
            CheckBox::New(*ui, layer.get(), i == 0, "Option", [&](const TapEvent&) { ++taps; }));
        boxes.back()->SetPos(100, 100 + 100 * i);
    }
    // Each box is given the others but not itself. The relation is set from each side, because a
    // tap on any box has to clear the rest.
    boxes[0]->RelateCheckBoxes({boxes[1], boxes[2]});
    boxes[1]->RelateCheckBoxes({boxes[0], boxes[2]});
    boxes[2]->RelateCheckBoxes({boxes[0], boxes[1]});
    auto checked = [&] {
        std::vector<bool> v;
        // A box counts as checked when its flag and its mark picture agree, so a mark left hidden
        // would show up as unchecked.
        for (auto& b : boxes) v.push_back(b->checked && b->checkedImg->isVisible);
        return v;
    };

    // The first tap on the third box also clears the first one, which was built checked. The
    // second tap clears the third box itself, and nothing takes its place.
    Tap(100, 300);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    Tap(100, 300);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(Clicks(), 0) << "check boxes make no sound";
    EXPECT_NEAR(boxes[0]->text->ContentBounds().xMin, 150, 1e-9)
        << "label 50 units right of the box";
}

class SliderTest : public WidgetTest {
protected:
    // Puts the slider's group at (100, 100), so a strip x of 16 is 116 on the stage. A second call
    // replaces the slider, but changes keeps counting across both.
    void Make(bool on) {
        slider = OnOffSlider::New(*ui, layer.get(), on, [this] { ++changes; });
        slider->displayGroup->x = 100;
        slider->displayGroup->y = 100;
    }
    double StripX() const { return slider->image->x; }
    std::shared_ptr<OnOffSlider> slider;
    int changes = 0;
};

TEST_F(SliderTest, SetPosCentresTheStripBuiltOn) {
    Make(true);
    slider->SetPos(300, 200);
    Bounds box = slider->image->ContentBounds();
    EXPECT_NEAR((box.xMin + box.xMax) / 2, 300, 1e-9);
    EXPECT_NEAR((box.yMin + box.yMax) / 2, 200, 1e-9);
}

TEST_F(SliderTest, BuiltOffItSitsAtTheOffPlaceWithoutAChange) {
    Make(false);
    // The strip rests at x = 16 when off and 50 when on, a travel of 34.
    EXPECT_EQ(StripX(), 16);
    EXPECT_EQ(changes, 0);
    // Setting the state it already has does not call back.
    slider->SetOn(false);
    EXPECT_EQ(changes, 0);
    Make(true);
    EXPECT_EQ(StripX(), 50);
}

TEST_F(SliderTest, AQuickPressTogglesAndASlowOneSnapsBack) {
    Make(true);
    Touch(TouchPhase::Began, 150, 100);
    // A press held for 100 ms counts as a tap, while the one held for 300 ms below does not and
    // leaves the state alone.
    Wait(100);
    Touch(TouchPhase::Ended, 150, 100);
    EXPECT_FALSE(slider->isOn);
    EXPECT_EQ(changes, 1);
    // The strip takes some time to slide to its new place, so its position is checked after a
    // wait.
    Wait(100);
    EXPECT_EQ(StripX(), 16);

    // The strip now spans 116 - 50 .. 116 + 50 on the stage.
    Touch(TouchPhase::Began, 120, 100);
    Wait(300);
    Touch(TouchPhase::Ended, 120, 100);
    EXPECT_FALSE(slider->isOn);
    EXPECT_EQ(changes, 1);
}

TEST_F(SliderTest, ADragChangesItOnceWhenTheStripReachesAnEnd) {
    Make(false);
    Touch(TouchPhase::Began, 110, 100);
    // Holding for 250 ms gets past the tap window; otherwise the release at the end would toggle
    // the switch once more.
    Wait(250);
    // The finger travels 90 units from 110 to 200, far more than the strip's 34. The strip stops
    // at 50, and the moves after that do not call back again.
    for (double x = 120; x <= 200; x += 10) Touch(TouchPhase::Moved, x, 100);
    EXPECT_TRUE(slider->isOn) << "changed before the finger lifts";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StripX(), 50);
    Touch(TouchPhase::Moved, 190, 100);  // back a little: still right of the middle
    Touch(TouchPhase::Ended, 190, 100);
    EXPECT_TRUE(slider->isOn);
    EXPECT_EQ(changes, 1);
    Wait(100);
    EXPECT_EQ(StripX(), 50);
}

// A release inside the tap window toggles from wherever the drag left the switch, so a quick
// flick that pushed it on ends with it off again.
TEST_F(SliderTest, AFlickReleasedWithinTheTapWindowTogglesFromWhereTheDragLeftIt) {
    Make(false);
    Touch(TouchPhase::Began, 110, 100);
    Touch(TouchPhase::Moved, 130, 100);
    // 50 units from where the touch began is more than the 34 of travel, so the switch is already
    // on. The release then comes 100 ms after the press and counts as a tap, which makes the
    // second change.
    Touch(TouchPhase::Moved, 160, 100);
    EXPECT_TRUE(slider->isOn);
    Wait(100);
    Touch(TouchPhase::Ended, 160, 100);
    EXPECT_FALSE(slider->isOn);
    EXPECT_EQ(changes, 2);
    Wait(100);
    EXPECT_EQ(StripX(), 16);
}

}  // namespace
}  // namespace pibbet

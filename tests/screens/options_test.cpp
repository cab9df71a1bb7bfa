// The options: what leaving announces, every option changed by taps and found again after
// the game starts anew on the same documents, and the credits rolled to their end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "common/fakes/fake_analytics.h"
#include "common/fakes/fake_audio.h"
#include "screens/credits_state.h"
#include "screens/credits_widget.h"
#include "screens/dressing_room_state.h"
#include "screens/main_menu_state.h"
#include "screens/options_state.h"
#include "screens/shop_fixture.h"
#include "widgets/image_button.h"
#include "widgets/on_off_slider.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Opens the options, changes them by taps, leaves by the back button and looks at what was
// written, what the game's globals hold and what a second game reads back from the same folder.
// The credits are reached through the options' last button, so their fixture builds on this one,
// and the tablet fixture builds on that. Frames have to run after each tap that opens or closes a
// screen before the stack is read. The end credits are driven without a screen, by calling the
// widget's Update directly.
class OptionsTest : public ShopFixture {
protected:
    explicit OptionsTest(DeviceProfile device = DeviceProfile::Phone()) : ShopFixture(device) {}
    void Wait(double ms) { Frames(static_cast<int>(ms / stage.Device().FrameMs())); }
    OptionsState* Open() {
        game.states.PushState(State_Options);
        Wait(500);
        return Top<OptionsState>();
    }
    // Leaves the options by their back button; true when the options file was written on
    // the way out.
    bool Leave(OptionsState& options) {
        // A marker replaces the file's content, and the temporary stream closes at the end of its
        // statement, so it is on disk before the tap. If the marker is still there afterwards,
        // leaving wrote nothing.
        const std::string file = stage.Dirs().Documents("options.dat");
        std::ofstream(file) << "untouched";
        TapOn(*options.backButton->displayGroup);
        Wait(600);
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {}) != "untouched";
    }
    static void Tap(Stage& stage, const ImageButton& button) {
        pibbet::TapOn(stage, *button.displayGroup);
    }
    // A toggle is a pair of buttons with one visible, and that is the one a player could tap. Both
    // must exist: on the tablet, the vibration and shake pairs are null and cannot be passed here.
    static const ImageButton& Shown(const OptionsState::Toggle& t) {
        return t.whenOn->displayGroup->isVisible ? *t.whenOn : *t.whenOff;
    }
};

TEST_F(OptionsTest, LeavingAnnouncesOnlyWhatEndsChanged) {
    struct Case {
        const char* name;
        std::function<void(OptionsState&)> taps;
        bool saved;
    };
    const bool all = true;
    // Only a value that differs at the end counts, so two taps that cancel out write nothing. The
    // shake gesture is kept with the player and not in options.dat, which is why changing it
    // leaves the file alone.
    const Case cases[] = {
        {"nothing", [](OptionsState&) {}, false},
        {"the scheme twice",
         [this](OptionsState& o) {
             Tap(stage, Shown(o.controlButtons));
             Tap(stage, Shown(o.controlButtons));
         },
         false},
        {"sound off and on",
         [this](OptionsState& o) {
             TapOn(*o.soundSwitch->displayGroup);
             Wait(300);
             TapOn(*o.soundSwitch->displayGroup);
         },
         false},
        {"the clock", [this](OptionsState& o) { Tap(stage, Shown(o.timerButtons)); }, all},
        {"vibration", [this](OptionsState& o) { Tap(stage, Shown(o.vibrateButtons)); }, all},
        {"the shake gesture", [this](OptionsState& o) { Tap(stage, Shown(o.noShakeButtons)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock and vibration cases leave these two globals changed, so they are put back for
        // each case to start alike.
        game.globals.vibrateOn = true;
        game.globals.timerOn = false;
        OptionsState* options = Open();
        ASSERT_NE(options, nullptr);
        c.taps(*options);
        Wait(300);
        EXPECT_EQ(Leave(*options), c.saved);
        // The sound case must have come back to full volume, and no other case may touch it.
        EXPECT_EQ(game.music.sfxVolume(), 100);
    }
}

TEST_F(OptionsTest, TheDressingRoomOpenedHereOffersTheShop) {
    OptionsState* options = Open();
    ASSERT_NE(options, nullptr);
    TapOn(*options->dressingRoomButton->displayGroup);
    Wait(500);
    auto* room = Top<DressingRoomState>();
    ASSERT_NE(room, nullptr);
    // The room is taken to offer the shop when its adButton has been built.
    EXPECT_NE(room->adButton, nullptr);
    Capture("dressing_room_from_options_phone.png");
}

TEST_F(OptionsTest, AVolumeBetweenShowsItsSwitchOffAndIsKeptUntouched) {
    // A volume of 60 is neither off nor full. The switch shows it as off, and leaving without a
    // tap must neither round it to 0 or 100 nor write the file.
    game.music.SetSFXVolume(60);
    OptionsState* options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->soundSwitch->isOn);
    EXPECT_TRUE(options->musicSwitch->isOn);
    EXPECT_FALSE(Leave(*options));
    EXPECT_EQ(game.music.sfxVolume(), 60);
}

// The options as a player opens them: the main menu's Options button.
OptionsState* OpenFromTheMenu(Stage& stage, GameFrame& game, const std::function<void()>& wait) {
    // Stage, game and wait are passed in because the restart test calls this for two games, each
    // with its own clock. Null means that either the menu or the options did not come up.
    game.states.ChangeState(State_MainMenu);
    wait();
    auto* menu = dynamic_cast<MainMenuState*>(game.states.Top());
    if (!menu) return nullptr;
    for (auto& button : menu->textButtons) {
        if (button->textPart->GetText() == "Options") TapOn(stage, *button->displayGroup);
    }
    wait();
    return dynamic_cast<OptionsState*>(game.states.Top());
}

TEST_F(OptionsTest, EveryOptionIsFoundAsLeftAfterARestart) {
    OptionsState* options = OpenFromTheMenu(stage, game, [this] { Wait(600); });
    ASSERT_NE(options, nullptr);
    Capture("options_phone.png");
    // One tap on each option, so each ends up different from how this run began; a second run that
    // merely used its defaults would fail below.
    TapOn(*options->soundSwitch->displayGroup);
    Wait(300);
    TapOn(*options->musicSwitch->displayGroup);
    Wait(300);
    Tap(stage, Shown(options->controlButtons));
    Tap(stage, Shown(options->timerButtons));
    Tap(stage, Shown(options->vibrateButtons));
    Tap(stage, Shown(options->noShakeButtons));
    Wait(300);
    Capture("options_changed_phone.png");
    EXPECT_TRUE(Leave(*options));

    // A second run of the game on the same documents folder.
    VirtualClock clock2;
    // Only the folder is shared: clock, stage, audio and game are new, so whatever the second run
    // knows of the changes has come from the files.
    Stage stage2(DeviceProfile::Phone(), clock2, Directories::Under(root_));
    FakeAudio audio2;
    FakeAnalytics analytics2;
    GameFrame game2(stage2, audio2, analytics2, Settings::FromBuild());
    game2.Start(stage2);
    RegisterScreenStates(game2.factory);
    for (int i = 0; i < 20; ++i) {
        clock2.Advance(stage2.Device().FrameMs());
        stage2.Frame();
    }
    // The lambda advances the second clock; the fixture's Wait would run frames of the first game.
    auto* again = OpenFromTheMenu(stage2, game2, [&] {
        for (int i = 0; i < 20; ++i) {
            clock2.Advance(stage2.Device().FrameMs());
            stage2.Frame();
        }
    });
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->soundSwitch->isOn);
    EXPECT_FALSE(again->musicSwitch->isOn);
    EXPECT_EQ(game2.music.sfxVolume(), 0);
    EXPECT_EQ(game2.music.musicVolume(), 0);
    // Scheme "A" is the one shown by the pair's whenOff button, so the stored value and the
    // visible button are both checked.
    EXPECT_EQ(again->control, "A");
    EXPECT_TRUE(again->controlButtons.whenOff->displayGroup->isVisible) << "the joystick";
    EXPECT_TRUE(again->timer);
    EXPECT_FALSE(again->vibrate);
    EXPECT_FALSE(game2.globals.player.shakesToChange);
    EXPECT_FALSE(again->noShakeButtons.whenOn->displayGroup->isVisible);
}

TEST(Credits, EachLineIsASizeACommaAndTheRest) {
    // Seven lines go in and four come out: a line without a comma, with a size that is no number,
    // or with no size is dropped. Only the first comma splits, a carriage return is removed, and
    // the last line needs no line break.
    std::vector<CreditLine> lines =
        ParseCredits("24,Design\n18,\n18,Sound, Music, and more\r\nno comma\nbig,x\n,y\n20,last");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size, 24);
    EXPECT_EQ(lines[0].text, "Design");
    EXPECT_EQ(lines[1].text, "") << "a spacer of its size";
    EXPECT_EQ(lines[2].text, "Sound, Music, and more");
    EXPECT_EQ(lines[3].text, "last");
}

class CreditsTest : public OptionsTest {
protected:
    explicit CreditsTest(DeviceProfile device = DeviceProfile::Phone()) : OptionsTest(device) {}
    // Null until the credits have gone round once, so a missing entry and a stored value can be
    // told apart.
    const BoardValue* Wrapped() { return game.globals.medalBlackboard.Find("CreditsWrapping"); }
    std::string Name() const { return stage.Device().IsTablet() ? "tablet" : "phone"; }
};

TEST_F(CreditsTest, TheCreditsRollToTheirEndAndATapClosesThem) {
    OptionsState* options = Open();
    ASSERT_NE(options, nullptr);
    TapOn(*options->textButtons.back()->displayGroup);  // Credits
    Wait(500);
    auto* credits = Top<CreditsState>();
    ASSERT_NE(credits, nullptr);
    CreditsWidget& widget = *credits->creditsWidget;
    ASSERT_GT(widget.textLines.size(), 20u);
    EXPECT_EQ(widget.textLines.front()->GetText(), "Pibbet");
    Wait(4000);
    Capture("credits_" + Name() + ".png");
    // At 40 units a second the last line leaves the window's top after this long.
    const double toEnd = (widget.textLines.back()->y - CreditsWidget::kWindowTop) / 40 * 1000;
    // Stopping half a second short and then running a full second puts the wrap between the two
    // checks, with room for times cut to whole frames.
    Wait(toEnd - 500);
    EXPECT_EQ(Wrapped(), nullptr) << "not before the last line wraps";
    Wait(1000);
    ASSERT_NE(Wrapped(), nullptr);
    EXPECT_EQ(*Wrapped(), BoardValue(true));
    EXPECT_GT(widget.textLines.back()->y, 0) << "it went round to the bottom";
    Capture("credits_wrapped_" + Name() + ".png");
    TapAt(stage.ContentWidth() / 2, stage.ContentHeight() / 2);
    Wait(500);
    // The very same options screen is on top again, since the credits were pushed over it.
    EXPECT_EQ(Top<OptionsState>(), options);
}

TEST_F(CreditsTest, TheEndCreditsStopAtTheEnd) {
    CreditsWidget widget(stage, &stage.Root(), game.globals.medalBlackboard, true);
    ASSERT_EQ(widget.textLines.back()->GetText(), "The End");
    EXPECT_EQ(widget.scrollSpeed, 30);
    // Update takes seconds. The bound ends the loop if the flag is never set: 20000 steps of 0.04
    // make 800 seconds, or 24000 units at speed 30.
    for (int i = 0; i < 20000 && !widget.stopScrolling; ++i) widget.Update(0.04);
    ASSERT_TRUE(widget.stopScrolling);
    // The widget stops on the first step that brings the last line to 16% of the height or past
    // it, so it can overshoot by no more than one step, 30 * 0.04 = 1.2 units.
    EXPECT_LE(widget.textLines.back()->y, 0.16 * stage.ContentHeight());
    EXPECT_GT(widget.textLines.back()->y, 0.16 * stage.ContentHeight() - 30 * 0.04 - 1e-9);
    ASSERT_NE(Wrapped(), nullptr);
    const double at = widget.textLines.back()->y;
    widget.Update(1);
    EXPECT_EQ(widget.textLines.back()->y, at);
}

class TabletOptionsTest : public CreditsTest {
protected:
    TabletOptionsTest() : CreditsTest(DeviceProfile::Tablet()) {}
};

TEST_F(TabletOptionsTest, OnlyTheSchemeAndTheClockAndTheyAreKept) {
    // The value is noted before opening, so the test needs no assumption about the default.
    const bool vibrateOn = game.globals.vibrateOn;
    OptionsState* options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->vibrateButtons.whenOn, nullptr);
    EXPECT_EQ(options->noShakeButtons.whenOn, nullptr);
    Capture("options_tablet.png");
    Tap(stage, Shown(options->controlButtons));
    Tap(stage, Shown(options->timerButtons));
    Wait(300);
    EXPECT_TRUE(Leave(*options));
    EXPECT_TRUE(game.globals.timerOn);
    EXPECT_EQ(game.globals.controlPreference, "A");
    EXPECT_EQ(game.globals.vibrateOn, vibrateOn) << "never changed here";
}

TEST_F(TabletOptionsTest, TheCreditsRollToTheirEnd) {
    OptionsState* options = Open();
    ASSERT_NE(options, nullptr);
    TapOn(*options->textButtons.back()->displayGroup);
    Wait(500);
    auto* credits = Top<CreditsState>();
    ASSERT_NE(credits, nullptr);
    Wait(5000);
    Capture("credits_tablet.png");
    const CreditsWidget& widget = *credits->creditsWidget;
    // Half a second is added to the computed time so that the wrap has surely happened despite the
    // cut to whole frames.
    Wait((widget.textLines.back()->y - CreditsWidget::kWindowTop) / 40 * 1000 + 500);
    EXPECT_NE(Wrapped(), nullptr);
}

}  // namespace
}  // namespace pibbet

/*
 * Drives the alerts, text fields and activity indicator on a stage run by a virtual clock. Touches
 * and phone keys go in through the stage, typed text through SDL's event queue, and the tests then
 * look at which listeners were called and in what order. The widgets live in an overlay group
 * under the same root as the game's layers, so it must stay the last child to take touches first.
 * Answers arrive before the call that caused them returns, which is why few tests need to run a
 * frame.
 */
#include "platform/native_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

// Searches depth first and returns the first match; the group passed in is not itself tested. The
// Kind() check is what makes the downcast valid. The pointer is borrowed from the tree, so use it
// before the widget is taken down.
DisplayObject* FindNamed(Group& group, const std::string& name) {
    for (const DisplayPtr& child : group.Children()) {
        if (child->name == name) return child.get();
        if (child->Kind() == ObjectKind::Group) {
            if (auto* found = FindNamed(static_cast<Group&>(*child), name)) return found;
        }
    }
    return nullptr;
}

// Members are built in the order declared, and each needs the ones before it: the stage takes the
// clock and the folder, the widgets take the stage. Keep that order when adding fields. The
// process id in the folder name keeps test programs running side by side apart.
class NativeUiTest : public ::testing::Test {
protected:
    NativeUiTest()
        : dir(fs::temp_directory_path() / ("pibbet_ui_" + std::to_string(::getpid()))),
          stage(DeviceProfile::Phone(), clock, Directories::Under(dir.string())),
          ui(stage) {}
    ~NativeUiTest() override { fs::remove_all(dir); }

    // A full-screen layer of the game, added after the platform's widgets.
    void AddGameLayer() {
        game = Group::Create(&stage.Root());
        auto back = Rect::Create(game.get(), 0, 0, 720, 480);
        back->AddTouchListener([this](const TouchEvent&) {
            ++gameTouches;
            return true;
        });
    }
    void Tap(double x, double y) {
        stage.Touch(0, TouchPhase::Began, x, y);
        stage.Touch(0, TouchPhase::Ended, x, y);
    }
    void TapButton(const std::string& caption) {
        // Buttons are found by the caption in their name, so a caption must match exactly. The
        // assertion below leaves only this helper, not the test that called it.
        DisplayObject* button = FindNamed(ui.Overlay(), "alert button " + caption);
        ASSERT_NE(button, nullptr) << caption;
        Bounds b = button->ContentBounds();
        Tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void NextFrame() {
        // 33 ms is about one frame at 30 frames a second.
        clock.Advance(33);
        stage.Frame();
    }

    fs::path dir;
    VirtualClock clock;
    Stage stage;
    NativeUi ui;
    std::shared_ptr<Group> game;
    int gameTouches = 0;
};

TEST_F(NativeUiTest, AlertAnswersWithThePressedButtonAboveTheGame) {
    std::vector<int> pressed;
    ui.GetAlerts().Show("Confirm", "Do you want to buy one small bag of gumdrops?",
                        {"Cancel", "Buy"}, [&](int b) { pressed.push_back(b); });
    AddGameLayer();  // a state pushed while the alert shows
    NextFrame();
    ASSERT_TRUE(ui.GetAlerts().IsShowing());

    Tap(5, 5);  // the dimmed screen takes the touch; nothing is pressed
    EXPECT_TRUE(pressed.empty());
    TapButton("Buy");
    // Buttons count from 1 in the order given, so "Buy", the second of two, answers 2. That leaves
    // 0 free for an alert closed without a button.
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_EQ(gameTouches, 0);
    EXPECT_FALSE(ui.GetAlerts().IsShowing());
    Tap(5, 5);
    EXPECT_EQ(gameTouches, 2);  // began and ended
}

TEST_F(NativeUiTest, AlertsWaitInLineAndCancelAnswersZero) {
    std::vector<std::string> log;
    ui.GetAlerts().Show("Oops!", "first", {"OK"},
                        [&](int b) { log.push_back("first " + std::to_string(b)); });
    // The id is kept because Cancel() needs it to pick out this alert.
    AlertId second = ui.GetAlerts().Show(
        "Nice!", "second", {"OK"}, [&](int b) { log.push_back("second " + std::to_string(b)); });
    TapButton("OK");
    EXPECT_EQ(log, std::vector<std::string>{"first 1"});
    EXPECT_TRUE(ui.GetAlerts().IsShowing());
    ui.GetAlerts().Cancel(second);
    // Cancelling still calls the listener, with 0, so whoever waits for an answer gets one.
    EXPECT_EQ(log.back(), "second 0");
    EXPECT_FALSE(ui.GetAlerts().IsShowing());
}

TEST_F(NativeUiTest, AScreenAddedInTheSameFrameStaysUnderTheAlert) {
    int pressed = -1;
    ui.GetAlerts().Show("Oops!", "This level could not be loaded.", {"OK"},
                        [&](int b) { pressed = b; });
    AddGameLayer();  // no frame in between
    auto later = Group::Create(&stage.Root());
    later->ToFront();
    // Checked without a frame in between: the overlay must already be back in front after both the
    // new layer and the explicit ToFront().
    EXPECT_EQ(stage.Root().Children().back().get(), &ui.Overlay());
    Tap(5, 5);
    EXPECT_EQ(gameTouches, 0);
    EXPECT_EQ(pressed, -1);
}

TEST_F(NativeUiTest, TheBackKeyAnswersTheAlertOnShowAndNoOneElse) {
    std::vector<int> answers;
    int gameKeys = 0;
    // The comma counts the key and then returns true, so Key() reports true whether the alert or
    // the game took it. Only gameKeys tells the two apart.
    stage.AddKeyListener([&](const KeyEvent&) { return ++gameKeys, true; });
    ui.GetAlerts().Show("Oops!", "first", {"OK"}, [&](int b) { answers.push_back(b); });
    ui.GetAlerts().Show("Nice!", "second", {"OK"}, [&](int b) { answers.push_back(b); });
    EXPECT_TRUE(stage.Key("back", KeyPhase::Down));
    EXPECT_TRUE(answers.empty());  // a phone answers on the release
    EXPECT_TRUE(stage.Key("back", KeyPhase::Up));
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(ui.GetAlerts().IsShowing());       // the second waited its turn
    EXPECT_TRUE(stage.Key("menu", KeyPhase::Up));  // other keys are the game's
    // Just "menu" was counted; the press and release of "back" before it never got here.
    EXPECT_EQ(gameKeys, 1);
    // No press comes first this time: the release alone answers the second alert.
    stage.Key("back", KeyPhase::Up);
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_FALSE(ui.GetAlerts().IsShowing());
    stage.Key("back", KeyPhase::Up);
    EXPECT_EQ(gameKeys, 2);
}

TEST_F(NativeUiTest, ATouchThatSlidesToAnotherButtonPressesNothing) {
    int pressed = 0;
    ui.GetAlerts().Show("Learn More?", "", {"Learn More", "Cancel"}, [&](int b) { pressed = b; });
    Bounds from = FindNamed(ui.Overlay(), "alert button Learn More")->ContentBounds();
    Bounds to = FindNamed(ui.Overlay(), "alert button Cancel")->ContentBounds();
    stage.Touch(0, TouchPhase::Began, from.xMin + 2, from.yMin + 2);
    stage.Touch(0, TouchPhase::Moved, to.xMin + 2, to.yMin + 2);
    stage.Touch(0, TouchPhase::Ended, to.xMin + 2, to.yMin + 2);
    // 0 is also the answer of a cancelled alert, so the next check, that it still shows, is needed
    // to rule that out.
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(ui.GetAlerts().IsShowing());
}

class TextFieldTest : public NativeUiTest {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0); }
    void TearDown() override {
        // The event queue belongs to the whole process, so leftovers are dropped before they can
        // reach the next test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Keyboard input as the window delivers it.
    static void Type(const char* text) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        // The event holds a small fixed buffer and longer text is cut, so keep test texts short.
        SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
        SDL_PushEvent(&ev);
    }
    static void Press(SDL_Keycode key) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        SDL_PushEvent(&ev);
    }
};

TEST_F(TextFieldTest, EditingEventsLetTheGameRewriteTheText) {
    auto field = ui.Fields().Create(100, 130, 520, 40);
    field->SetText("In_");
    std::vector<std::string> events;
    field->SetListener([&](const TextFieldEvent& e) {
        events.push_back(std::string(TextFieldPhaseName(e.phase)) + ":" + e.oldText + ">" + e.text +
                         "+" + e.newCharacters);
        if (e.phase == TextFieldPhase::Editing && e.text.size() > 8) {
            // "In_Progress" has 11 characters and is cut to "In_Progr". The backspace that follows
            // reports this as its old text, so the rewrite counts before the next key.
            e.target->SetText(e.text.substr(0, 8));  // the game's length rule
        }
        if (e.phase == TextFieldPhase::Submitted) e.target->SetFocus(false);
    });
    Type("ignored");  // no field has the keyboard yet
    Tap(200, 150);
    EXPECT_TRUE(field->HasFocus());
    Type("Progress");
    Press(SDLK_BACKSPACE);
    Press(SDLK_RETURN);
    EXPECT_EQ(field->GetText(), "In_Prog");
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(events, (std::vector<std::string>{"began:>In_+", "editing:In_>In_Progress+Progress",
                                                "editing:In_Progr>In_Prog+", "submitted:>In_Prog+",
                                                "ended:>In_Prog+"}));
}

TEST_F(TextFieldTest, HiddenAndRemovedFieldsTakeNoKeys) {
    auto field = ui.Fields().Create(100, 130, 520, 40);
    int events = 0;
    field->SetListener([&](const TextFieldEvent&) { ++events; });
    // The last letter takes two bytes in UTF-8, so one backspace must shorten the text from five
    // bytes to three.
    field->SetText("caf\xc3\xa9");
    field->SetFocus(true);
    Press(SDLK_BACKSPACE);  // a whole character, not a byte
    EXPECT_EQ(field->GetText(), "caf");
    field->SetVisible(false);  // loses the keyboard: "ended"
    Type("x");
    field->SetFocus(true);
    EXPECT_FALSE(field->HasFocus());
    EXPECT_EQ(field->GetText(), "caf");
    // Neither SetText() nor the refused focus on the hidden field adds an event.
    EXPECT_EQ(events, 3);  // began, editing, ended

    field->SetVisible(true);
    field->SetFocus(true);
    field->Remove();
    Type("y");
    EXPECT_EQ(ui.Fields().Focused(), nullptr);
    EXPECT_TRUE(field->IsRemoved());
}

TEST_F(NativeUiTest, ActivityIndicatorHoldsOffTouchesWhileItSpins) {
    AddGameLayer();
    ui.Activity().SetShown(true);
    NextFrame();
    Tap(360, 240);
    EXPECT_EQ(gameTouches, 0);
    // Hiding works at once: the next tap gets through with no frame in between.
    ui.Activity().SetShown(false);
    Tap(360, 240);
    EXPECT_EQ(gameTouches, 2);
    EXPECT_FALSE(ui.Activity().IsShown());
}

}  // namespace
}  // namespace pibbet

/*
 * Checks what the frame does with each kind of message and which states on the stack it reaches.
 * Fake states sit on the real stack and write the link calls they get into a shared log, which the
 * tests drain and compare with the expected order. Sent messages act at once, while posted ones
 * wait for a later frame end. Because states log their other calls too, a test empties the log
 * after building its stack and filters what it reads back.
 */
#include "frame/message_handler.h"

#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "frame/state_links.h"
#include "platform/log.h"
#include "services/item_catalogues.h"

namespace pibbet {
namespace {

using Calls = std::vector<std::string>;

// A play state as the handler sees it: records what it is asked.
class FakePlayState : public StandInState, public PlayStateLink {
public:
    FakePlayState(GameFrame& g, CallLog& log, std::string tag, bool preload)
        : StandInState(g, State_Gameplay, log, {.preload = preload}, {}),
          log_(log),
          tag_(std::move(tag)) {}

    void KillSpider() override { Add("KillSpider"); }
    void FullReset() override { Add("FullReset"); }
    void SetTimerDisplay(bool on) override {
        Add(on ? "SetTimerDisplay on" : "SetTimerDisplay off");
    }
    // Logs a missing letter as "none", so a request to toggle can be told from one that names a
    // scheme.
    void SetControlPreference(const std::optional<std::string>& letter) override {
        Add("SetControlPreference " + letter.value_or("none"));
    }
    void PowerDownGraphics() override { Add("PowerDownGraphics"); }
    void ActivateBeatLevel() override { Add("ActivateBeatLevel"); }
    void WearCurrentHat() override { Add("WearCurrentHat"); }
    void WearCurrentColor() override { Add("WearCurrentColor"); }
    void UpdateCountText() override { Add("UpdateCountText"); }
    std::optional<int> BuiltInLevelIndex() const override { return builtInLevel; }

    // Empty means the level being played is not a built-in one. Tests set it directly to switch
    // between the two cases.
    std::optional<int> builtInLevel;

private:
    void Add(const std::string& what) { log_.Add(tag_ + " " + what); }
    CallLog& log_;
    // Tells two play states apart in the shared log. It must start with "play", or Link() drops
    // the entries.
    std::string tag_;
};

// Shop and dressing room as the handler sees them.
class FakeShopOrRoom : public StandInState, public ShopLink, public DressingRoomLink {
public:
    // Both links are implemented whatever the id, so a handler that picked its targets by type
    // alone would also reset the hat widget on a shop.
    FakeShopOrRoom(GameFrame& g, StateId id, CallLog& log, std::string tag)
        : StandInState(g, id, log, {}, {}), log_(log), tag_(std::move(tag)) {}
    void ReevaluateAffordables() override { log_.Add(tag_ + " ReevaluateAffordables"); }
    void ResetHatWidget() override { log_.Add(tag_ + " ResetHatWidget"); }

private:
    CallLog& log_;
    std::string tag_;
};

class MessageHandlerTest : public FrameTest {
protected:
    // The play state is left out here because AddPlayState registers it with its own tag.
    void SetUp() override {
        FrameTest::SetUp();
        Register(State_MainMenu);
        Register(State_Pause);
        Register(State_Options);
    }
    // Puts a play state straight on the stack (pushed without the loading screen).
    FakePlayState* AddPlayState(const std::string& tag, bool preload = false) {
        // Registering again replaces the creator for later pushes; a play state already on the
        // stack keeps the tag it was made with.
        game.factory.Register(State_Gameplay, [this, tag, preload](GameFrame& g) {
            return std::make_shared<FakePlayState>(g, log, tag, preload);
        });
        game.states.PushState(State_Gameplay);
        // The stack owns the state, so the pointer is good only while the state stays on it.
        return dynamic_cast<FakePlayState*>(game.states.Top());
    }
    void Send(Message m) { game.SendMessage(m); }
    // Drains the whole log and keeps the entries that begin with "play". Entries from other states
    // are lost, so a test cannot look for them afterwards.
    std::vector<std::string> Link() {
        std::vector<std::string> out;
        for (auto& c : log.Take()) {
            if (c.rfind("play", 0) == 0) out.push_back(c);
        }
        return out;
    }
};

TEST_F(MessageHandlerTest, PopStatePostedByAKeyBeforeFrameNPopsAtTheEndOfFrameNPlusOne) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    Frame();
    game.PostMessage(Message("PopState"));  // from a key event, before frame N
    Frame();                                // N: still on top
    EXPECT_EQ(game.states.Top()->type, State_Options);
    // Empties the log so that the index below counts from the start of frame N+1.
    log.Take();
    Frame();  // N+1: updated and drawn, then popped
    Calls calls = log.Take();
    // The options state still gets its update in the frame that ends with its removal.
    EXPECT_EQ(calls[1], "s5 update");
    EXPECT_EQ(game.states.Top()->type, State_MainMenu);
}

TEST_F(MessageHandlerTest, TwoPostedPopsPopTwoStates) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    game.states.PushState(State_Pause);
    game.PostMessage(Message("PopState"));
    game.PostMessage(Message("PopState"));
    Frame();
    Frame();
    // Both messages are handled at the same frame end, and each pops what is on top at that
    // moment: first Pause, then Options.
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
}

// Arguments that a PushState message can carry.
struct LetterArgs {
    std::string letter;
    // Accepts a list of exactly one text. An empty result makes the push fail, as with the list
    // {3} below.
    static std::optional<LetterArgs> FromMessage(const ValueList& list) {
        if (list.size() != 1 || !list[0].IsText()) return std::nullopt;
        return LetterArgs{list[0].AsText()};
    }
};
// And some that it cannot.
struct RowArgs {
    int row = 0;
};

TEST_F(MessageHandlerTest, PushStateMessageTurnsItsListIntoTheStatesArgsAndIsANoOpForTheTopId) {
    Register<LetterArgs>(State_Options);
    Register<LetterArgs>(State_DressingRoom);
    Register<RowArgs>(State_MedalInfo);
    game.states.PushState(State_Pause);
    // Pause is already on top, so the stack must not grow.
    Send(Message("PushState", {{"state", State_Pause}}));
    EXPECT_EQ(StackIds(), std::vector<int>{State_Pause});
    Send(Message("PushState", {{"state", State_Options}, {"args", ValueList{"P"}}}));
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Pause, State_Options}));
    EXPECT_EQ(Built(State_Options)->args.Get<LetterArgs>()->letter, "P");

    // Logged, nothing pushed: a list that does not fit, a list for a state that takes none,
    // a state whose arguments no message can make, no state id.
    std::vector<std::string> lines;
    // The sink writes into the local list by reference, so it has to be removed before the test
    // returns.
    SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    Send(Message("PushState", {{"state", State_DressingRoom}, {"args", ValueList{3}}}));
    Send(Message("PushState", {{"state", State_MainMenu}, {"args", ValueList{3}}}));
    Send(Message("PushState", {{"state", State_MedalInfo}, {"args", ValueList{3}}}));
    Send(Message("PushState"));
    SetLogSink(nullptr);
    EXPECT_EQ(game.states.Size(), 2u);
    // One line for each of the four refused messages, so none fails silently.
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(MessageHandlerTest, PlayStateMessagesGoToTheLowestPlayStateAndResetsToEvery) {
    auto* lower = AddPlayState("playA", true);
    // Pushing the id already on top does nothing, so Pause has to separate the two play states.
    // Without it the second call would hand back the first state, which the assertion below
    // catches.
    game.states.PushState(State_Pause);
    auto* upper = AddPlayState("playB", true);
    ASSERT_NE(lower, upper);
    log.Take();

    Send(Message("KillSpider"));
    Send(Message("CurrentHatChanged"));
    Send(Message("CurrentColorChanged"));
    // playB is on top, yet it gets none of these: the search runs from the bottom and stops at the
    // first play state.
    EXPECT_EQ(Link(),
              (Calls{"playA KillSpider", "playA WearCurrentHat", "playA WearCurrentColor"}));

    Send(Message("ResetLevel"));
    Send(Message("SetTimerDisplay", {{"displayOn", true}}));
    Send(Message("ReevaluateAffordables"));
    // Each message goes through the play states from the bottom up before the next is handled.
    // ReevaluateAffordables arrives at a play state as UpdateCountText, since a play state has no
    // affordables call of its own.
    EXPECT_EQ(Link(), (Calls{"playA FullReset", "playB FullReset", "playA SetTimerDisplay on",
                             "playB SetTimerDisplay on", "playA UpdateCountText",
                             "playB UpdateCountText"}));
    EXPECT_TRUE(game.globals.timerOn);
}

TEST_F(MessageHandlerTest, PlayStateStillLoadingBehindTheLoadingScreenIsLeftAlone) {
    game.factory.Register(State_Gameplay, [this](GameFrame& g) {
        return std::make_shared<FakePlayState>(g, log, "play", true);
    });
    // The play state is named as the one to load, so the loading screen is what the stack shows
    // while messages arrive.
    game.states.ChangeState(State_Loading, LoadingArgs{State_Gameplay});
    log.Take();
    for (const char* id :
         {"KillSpider", "ResetLevel", "CurrentHatChanged", "ReevaluateAffordables"}) {
        Send(Message(id));
    }
    Send(Message("SetControlPreference", {{"controlType", "A"}}));
    Send(Message("ActivatePowerUp", {{"type", "bulletTime"}}));
    EXPECT_EQ(Link(), Calls{});
    // The stored default changes even though the play state is not told, whereas the power-up
    // leaves its flag off.
    EXPECT_EQ(game.globals.controlPreference, "A");
    EXPECT_FALSE(game.globals.powerUps.bulletTimeActive);
}

TEST_F(MessageHandlerTest, ControlPreferenceWithoutPlayStateOnlyChangesTheStoredDefault) {
    Send(Message("SetControlPreference", {{"controlType", "A"}}));
    EXPECT_EQ(game.globals.controlPreference, "A");
    Send(Message("SetControlPreference", {{"controlType", "Z"}}));  // not a scheme
    EXPECT_EQ(game.globals.controlPreference, "A");

    AddPlayState("play", true);
    log.Take();
    Send(Message("SetControlPreference", {{"controlType", "P"}}));
    // With no letter the play state is asked to toggle and the stored default is left alone. It
    // went from "A" to "P" with the message before and is still "P" at the end.
    Send(Message("SetControlPreference"));  // the shake: toggles
    EXPECT_EQ(Link(), (Calls{"play SetControlPreference P", "play SetControlPreference none"}));
    EXPECT_EQ(game.globals.controlPreference, "P");
}

TEST_F(MessageHandlerTest, PowerUpsSetTheirFlagsOnlyWithAPlayState) {
    for (const char* type : {"bulletTime", "powerDown", "beatLevel"}) {
        Send(Message("ActivatePowerUp", {{"type", type}}));
    }
    // Sent with an empty stack, so none of the three flags may be set.
    EXPECT_FALSE(game.globals.powerUps.bulletTimeActive || game.globals.powerUps.powerDownActive ||
                 game.globals.powerUps.beatLevelActive);

    AddPlayState("play", true);
    log.Take();
    for (const char* type : {"bulletTime", "powerDown", "beatLevel"}) {
        Send(Message("ActivatePowerUp", {{"type", type}}));
    }
    EXPECT_TRUE(game.globals.powerUps.bulletTimeActive && game.globals.powerUps.powerDownActive &&
                game.globals.powerUps.beatLevelActive);
    // Bullet time makes no call on the play state; its flag is all that changes. That is why three
    // messages give two entries.
    EXPECT_EQ(Link(), (Calls{"play PowerDownGraphics", "play ActivateBeatLevel"}));
    EXPECT_TRUE(game.music.IsLoaded("powerup_skip.wav"));
}

// Reads a counter as a number. A missing entry or one of another type gives 0, so use Find where
// absent and zero must be told apart.
double Board(const Blackboard& board, const std::string& id) {
    const BoardValue* v = board.Find(id);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0;
}

TEST_F(MessageHandlerTest, PowerUpUseIsCountedWithOrWithoutAPlayState) {
    Send(Message("ActivatePowerUp", {{"type", "bulletTime"}}));
    AddPlayState("play", true);
    Send(Message("ActivatePowerUp", {{"type", "bulletTime"}}));
    // The first use came without a play state and set no flag, but it still counts: 1 + 1 = 2.
    EXPECT_EQ(Board(game.globals.analyticsBlackboard, "SumPowerUpUse_bulletTime"), 2);
}

TEST_F(MessageHandlerTest, ShopVisitsAreCountedByTheStateBeneath) {
    game.states.PushState(State_Pause);
    // Nothing is registered for this id yet, so the push fails. It has to come before the Register
    // below.
    game.states.PushState(State_Purchase);  // no shop to open: no visit
    EXPECT_EQ(game.globals.analyticsBlackboard.Find("SumVisitShop_7"), nullptr);
    Register(State_Purchase);
    game.states.PushState(State_Purchase);
    game.states.PushState(State_Purchase);  // already on top: not a visit
    // Three pushes, one visit: the first failed and the third found the shop already on top. The
    // key ends in the id of the state beneath, which is Pause.
    EXPECT_EQ(Board(game.globals.analyticsBlackboard, "SumVisitShop_7"), 1);
}

TEST_F(MessageHandlerTest, CollectibleIsGrantedOnceAndOnlyInTheBuiltInLevelPlayed) {
    const int level = 5;
    // The test rests on this level having a collectible in the catalogue; without one the later
    // checks would mean nothing.
    ASSERT_NE(FindCollectible(level), nullptr);
    auto* play = AddPlayState("play", true);
    auto granted = [&] { return game.globals.playerProgress[level].collectible; };
    long long gumdrops = game.globals.player.gumdrops;
    auto hats = game.globals.player.hats;

    // A downloaded level whose server id happens to be 5.
    play->builtInLevel.reset();
    // The index matches a level with a collectible, but the play state reports no built-in level,
    // so nothing is granted.
    Send(Message("SubmitCollectible", {{"levelIndex", level}}));
    EXPECT_FALSE(granted());

    play->builtInLevel = level;
    Send(Message("SubmitCollectible", {{"levelIndex", 7}}));  // no collectible on level 7
    Send(Message("SubmitCollectible", {{"levelIndex", level}}));
    EXPECT_TRUE(granted());
    // The reward may be gumdrops or a hat depending on the catalogue, so a change in either is
    // enough.
    EXPECT_TRUE(game.globals.player.gumdrops != gumdrops || game.globals.player.hats != hats);
    EXPECT_EQ(Board(game.globals.medalBlackboard, "GumDropsEarned"), 1);

    Send(Message("SubmitCollectible", {{"levelIndex", level}}));  // already taken
    EXPECT_EQ(Board(game.globals.medalBlackboard, "GumDropsEarned"), 1);
}

TEST_F(MessageHandlerTest, ShopsAndTheDressingRoomAreFoundByTheirIds) {
    auto add = [this](StateId id, std::string tag) {
        game.factory.Register(id, [this, id, tag](GameFrame& g) {
            return std::make_shared<FakeShopOrRoom>(g, id, log, tag);
        });
        game.states.PushState(id);
    };
    // Shops and rooms alternate because a second push of the id on top would add nothing.
    add(State_Purchase, "shopA");
    add(State_DressingRoom, "room1");
    add(State_Purchase, "shopB");
    add(State_DressingRoom, "room2");
    log.Take();
    Send(Message("ReevaluateAffordables"));
    Send(Message("ResetDressingRoom"));
    std::vector<std::string> calls;
    for (auto& c : log.Take()) {
        if (c.find("Reevaluate") != std::string::npos || c.find("HatWidget") != std::string::npos) {
            calls.push_back(c);
        }
    }
    // Both shops are told, from the bottom up, but just the lower of the two rooms is reset.
    EXPECT_EQ(calls, (Calls{"shopA ReevaluateAffordables", "shopB ReevaluateAffordables",
                            "room1 ResetHatWidget"}));
}

TEST_F(MessageHandlerTest, EditorLevelPathIsSetAndClearedAndUnknownIdsAreIgnored) {
    Send(Message("SetEditorLevelPath", {{"path", "/docs/Ice.lvl"}}));
    EXPECT_EQ(game.globals.editorLevelPath, "/docs/Ice.lvl");
    // A message without the path field clears the stored path instead of setting it to an empty
    // text.
    Send(Message("SetEditorLevelPath"));
    EXPECT_FALSE(game.globals.editorLevelPath.has_value());
    // Nothing is checked afterwards; the test passes if the unknown id is handled without a crash
    // or an exception.
    Send(Message("NoSuchMessage", {{"x", 1}}));
}

TEST_F(MessageHandlerTest, MessageSentFromAStateIsHandledAtOnceNotQueued) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    game.states.PushState(State_Pause);
    // Sent from inside the update: the pop happens within that frame.
    Built(State_Pause)->onUpdate = [&] { game.SendMessage(Message("PopState")); };
    // One frame is enough here, where a posted PopState would need a second. The stack therefore
    // has to cope with losing its top state in the middle of that state's own update.
    Frame();
    EXPECT_EQ(StackIds(), (std::vector<int>{State_MainMenu, State_Options}));
}

}  // namespace
}  // namespace pibbet

// The frame's listeners: the lifecycle's store start and game-centre login, the store's
// transactions, and the shake that switches the controls.
#include "frame/platform_events.h"

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_game_centre.h"
#include "common/fakes/fake_store.h"
#include "common/frame_fixture.h"
#include "frame/server_links.h"
#include "platform/native_ui.h"

namespace pibbet {
namespace {

// Records each login request and keeps its callback, so a test decides when the answer comes, in
// what order and with which account. Entry n of answers belongs to entry n of asked.
class FakeLogin : public GameServerLogin {
public:
    void LoginWithGameCentre(const std::string& playerId, const std::string& alias,
                             std::function<void(std::optional<long long>)> done) override {
        asked.emplace_back(playerId, alias);
        answers.push_back(std::move(done));
    }
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<std::function<void(std::optional<long long>)>> answers;
};

class PlatformEventsTest : public FrameTest {
protected:
    // Lets derived fixtures run the same set-up on another device, which has to be fixed before
    // the frame is built.
    explicit PlatformEventsTest(DeviceProfile device = DeviceProfile::Phone())
        : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        // The services are lent by address and stay owned by the fixture. They must be in place
        // before ApplicationStart, which already uses the store and the game centre.
        game.services.store = &store;
        game.services.gameCentre = &centre;
        game.services.nativeUi = &ui;
        game.events.login = &login;
        Register(State_ThankYou);
        Register(State_NoShake);
        Register(State_Gameplay);
    }
    FakeStore store;
    FakeGameCentre centre;
    NativeUi ui{stage};
    FakeLogin login;
};

TEST_F(PlatformEventsTest, StartStartsTheStoreAndLinksTheGameCentrePlayer) {
    stage.System(SystemEventType::ApplicationStart);
    EXPECT_EQ(store.kind, StoreKind::Apple) << "an iPhone";
    EXPECT_EQ(store.loaded, (std::vector<std::string>{"velk.small_gumdrop", "velk.medium_gumdrop",
                                                      "velk.large_gumdrop"}));
    EXPECT_EQ(centre.inits, 1);
    EXPECT_TRUE(login.asked.empty()) << "only once the game centre answers";
    centre.Poll();  // ready
    centre.Poll();  // the local player
    ASSERT_EQ(login.asked.size(), 1u);
    EXPECT_EQ(login.asked[0], (std::pair<std::string, std::string>{"G:1234", "Tester"}));
    // The name is stored when the login is asked for, before the server has answered; the account
    // number follows with the answer.
    EXPECT_EQ(game.globals.player.gcName, "Tester");
    login.answers[0](42);
    EXPECT_EQ(game.globals.player.userID, 42);

    // With an account, a resume neither starts the game centre again nor logs in.
    stage.System(SystemEventType::ApplicationResume);
    EXPECT_EQ(centre.inits, 1);
    EXPECT_EQ(store.inits, 1) << "the store starts once per run";
}

TEST_F(PlatformEventsTest, EveryResumeTriesAgainUntilThereIsAnAccount) {
    centre.ready = false;  // the service failed: the player is still asked for
    centre.player.reset();
    stage.System(SystemEventType::ApplicationStart);
    centre.Poll();
    centre.Poll();
    EXPECT_TRUE(login.asked.empty()) << "nobody signed in";

    centre.player = GameCentrePlayer{"G:9", ""};
    stage.System(SystemEventType::ApplicationResume);
    centre.Poll();
    centre.Poll();
    EXPECT_TRUE(login.asked.empty()) << "no alias";

    centre.player = GameCentrePlayer{"G:9", "Nine"};
    stage.System(SystemEventType::ApplicationResume);
    stage.System(SystemEventType::ApplicationResume);
    centre.Poll();
    centre.Poll();
    // The attempts without a player or without an alias never got as far as a login, so these two
    // come from the last two resumes alone.
    ASSERT_EQ(login.asked.size(), 2u) << "two resumes before any answer, two logins";
    login.answers[0](std::nullopt);
    EXPECT_EQ(game.globals.player.userID, 0) << "refused: nothing changes";
    login.answers[1](7);
    EXPECT_EQ(game.globals.player.userID, 7);
    // One start plus three resumes, the nameless one included.
    EXPECT_EQ(centre.inits, 4);
}

TEST_F(PlatformEventsTest, ExitUploadsTheAnalyticsBoard) {
    struct Uploads : AnalyticsUploader {
        void SendAnalytics(const std::string&, const Pairs& p, std::function<void(bool)>) override {
            sent.push_back(p);
        }
        std::vector<Pairs> sent;
    } uploads;
    game.globals.analyticsManager.uploader = &uploads;
    game.globals.analyticsBlackboard.Post("SumPlays", 1, BoardOp::Add);
    stage.System(SystemEventType::ApplicationExit);
    ASSERT_EQ(uploads.sent.size(), 1u);
    // The number is sent as plain text, "1" with no decimals.
    EXPECT_EQ(uploads.sent[0], (AnalyticsUploader::Pairs{{"SumPlays", "1"}}));
    EXPECT_EQ(centre.inits, 0) << "exit is no resume";
    // The uploader is a local object and the game outlives it, so the pointer has to be cleared
    // before the test ends.
    game.globals.analyticsManager.uploader = nullptr;
}

class PlatformEventsGoogleTest : public PlatformEventsTest {
protected:
    static DeviceProfile Android() {
        DeviceProfile d = DeviceProfile::Phone();
        // Nothing but the model name differs from the phone profile, so it alone decides which
        // store is started.
        d.modelName = "Pixel";
        return d;
    }
    // The device is needed before any part of this object is built, which is why Android() is
    // static.
    PlatformEventsGoogleTest() : PlatformEventsTest(Android()) {}
};

TEST_F(PlatformEventsGoogleTest, AnyOtherModelStartsGooglesStore) {
    stage.System(SystemEventType::ApplicationStart);
    EXPECT_EQ(store.kind, StoreKind::Google);
}

TEST_F(PlatformEventsTest, StoreTransactionsCreditDebitAndFinishOnce) {
    stage.System(SystemEventType::ApplicationStart);
    Player& player = game.globals.player;
    struct Case {
        TransactionState state;
        const char* product;
        // A running balance, so the order of the cases matters. From 0 the small pack adds 1000
        // and the medium one 6000, giving 7000; refunding the large pack takes off 15000 and
        // leaves -8000. The balance may go below zero.
        long long gumdrops;  // after it
        bool thanks;
    };
    const Case cases[] = {
        {TransactionState::Purchased, "velk.small_gumdrop", 1000, true},
        {TransactionState::Restored, "velk.medium_gumdrop", 7000, false},
        {TransactionState::Cancelled, "velk.large_gumdrop", 7000, false},
        {TransactionState::Failed, "velk.large_gumdrop", 7000, false},
        {TransactionState::Purchased, "velk.free_gumdrops", 7000, false},
        {TransactionState::Refunded, "velk.large_gumdrop", -8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TransactionStateName(c.state)) + " " + c.product);
        // Shown again before each case, so hiding it is proved for failed and cancelled
        // transactions as well as for purchases.
        ui.Activity().SetShown(true);
        size_t finished = store.finished.size();
        // Removes an earlier thank-you screen, which would otherwise be counted for the next case.
        game.states.ClearStates();
        store.Report(c.state, c.product);
        EXPECT_EQ(player.gumdrops, c.gumdrops);
        EXPECT_FALSE(ui.Activity().IsShown());
        // Every outcome finishes its transaction once, even when nothing is credited, as with the
        // free product.
        ASSERT_EQ(store.finished.size(), finished + 1);
        EXPECT_EQ(store.finished.back().productIdentifier, c.product);
        EXPECT_EQ(StackIds() == std::vector<int>{State_ThankYou}, c.thanks);
    }
    // A store that reports a transaction again credits nothing and finishes nothing more.
    StoreTransaction again{TransactionState::Purchased, "velk.small_gumdrop", "fake-1", ""};
    // Goes straight to the listener with an id that has been handled before. Another credit would
    // bring the balance to -7000.
    store.listener(again);
    EXPECT_EQ(player.gumdrops, -8000);
    EXPECT_EQ(store.finished.size(), std::size(cases));
    // The product's title is part of the key, line break included, so a look-up has to spell it
    // the same way.
    EXPECT_NE(game.globals.analyticsBlackboard.Find("SumPurchase_Small\nGumdrop Pack"), nullptr);
}

TEST_F(PlatformEventsTest, ASecondPurchaseUnderTheThankYouGrantsWithoutASecondScreen) {
    stage.System(SystemEventType::ApplicationStart);
    store.Report(TransactionState::Purchased, "velk.small_gumdrop");
    store.Report(TransactionState::Purchased, "velk.small_gumdrop");
    // Both purchases are credited, 1000 each, while the screen appears once.
    EXPECT_EQ(game.globals.player.gumdrops, 2000);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_ThankYou}));
}

// Shakes on a phone: the effect and the control switch; the count and the notice only over
// a play state; one shake within 750 ms of the last counts as that one.
TEST_F(PlatformEventsTest, ShakesSwitchTheControlsAndTheThirdShowsTheNotice) {
    const AccelerometerEvent jolt{2.0, 1.0, -1.0};
    // Moves the clock on first, so the shake is not too close to time zero.
    Frame(1000);
    stage.Accelerometer(jolt);
    EXPECT_EQ(audio.calls.back(), "play 1 change_controls.mp3") << "before any level too";
    EXPECT_EQ(game.globals.controlsChanged, 0) << "no play state";

    game.states.PushState(State_Gameplay);
    struct Step {
        double ms;  // the clock moves so far first
        AccelerometerEvent reading;
        int count;
    };
    // The strength is the sum of the absolute values: {-1.0, 0.4, -0.2} gives 1.6 and counts,
    // though its plain sum is negative. Ignored readings do not restart the 750 ms. The first
    // shake is at 1000 ms, so the one at 1800 counts despite the jolt at 1100; the jolt at 2550 is
    // exactly 750 later and is ignored, and 2551 counts.
    const Step steps[] = {
        {100, jolt, 0},             // within 750 ms of the last
        {700, {0.5, 0.5, 0.5}, 0},  // 1.5 is not above the threshold
        {0, {0.5, 0.5, 0.51}, 1},   // above it, 800 ms on
        {750, jolt, 1},             // exactly 750 ms later is still the same shake
        {1, {-1.0, 0.4, -0.2}, 2},
        {1000, jolt, 3},
    };
    for (const Step& s : steps) {
        clock.Advance(s.ms);
        stage.Accelerometer(s.reading);
        EXPECT_EQ(game.globals.controlsChanged, s.count);
    }
    // The notice comes with the third counted shake and lies on top of the play state.
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_NoShake}));

    // With the player's setting off, a strong shake a full second later leaves the count at 3.
    game.globals.player.shakesToChange = false;
    clock.Advance(1000);
    stage.Accelerometer(jolt);
    EXPECT_EQ(game.globals.controlsChanged, 3);
}

TEST_F(PlatformEventsTest, NoNoticeOnceItWasShown) {
    game.globals.player.gotNoShakeMsg = true;
    game.states.PushState(State_Gameplay);
    // Four shakes, to go one past the third, where the notice would appear. The steps of 1000 ms
    // keep each a shake of its own.
    for (int i = 1; i <= 4; ++i) {
        clock.Advance(1000);
        stage.Accelerometer({3, 0, 0});
    }
    EXPECT_EQ(game.globals.controlsChanged, 4);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay}));
}

class PlatformEventsTabletTest : public PlatformEventsTest {
protected:
    PlatformEventsTabletTest() : PlatformEventsTest(DeviceProfile::Tablet()) {}
};

TEST_F(PlatformEventsTabletTest, ShakesDoNothingOnATablet) {
    game.states.PushState(State_Gameplay);
    // Remembers how many audio calls there were, so the check below proves the shake made no
    // sound.
    size_t calls = audio.calls.size();
    clock.Advance(1000);
    stage.Accelerometer({3, 0, 0});
    EXPECT_EQ(game.globals.controlsChanged, 0);
    EXPECT_EQ(audio.calls.size(), calls);
    EXPECT_EQ(game.events.lastShakeTime, 1000) << "the shake is still taken as one";
}

}  // namespace
}  // namespace pibbet

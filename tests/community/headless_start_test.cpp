// The game's start against the fake server: the local game centre's player is linked to an
// account and the returned user id kept; the sandbox store's packs are credited once each.
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_game_server.h"
#include "common/frame_fixture.h"
#include "common/temp_documents.h"
#include "community/game_server_link.h"
#include "platform/game_centre.h"
#include "platform/store.h"
#include "services/player.h"

namespace pibbet {
namespace {

class HeadlessStartTest : public FrameTest {
protected:
    // Settings, services, the link and the polling listener are all in place before
    // ApplicationStart is sent, since that event is what sets the login off.
    void SetUp() override {
        game.settings.serverUrl = fake.Url();
        // The same salt the fake server was built with.
        game.settings.tokenSalt = "abcdefghijklmno";
        game.services = {.alerts = &alerts,
                         .gameCentre = centre.get(),
                         .store = store.get(),
                         .http = http.get()};
        link = std::make_unique<GameServerLink>(game, *http);
        // Network replies are picked up during frames, so a test that waits for one has to keep
        // running frames.
        stage.AddFrameListener([this](const FrameEvent&) { http->Poll(); });
        FrameTest::SetUp();
        stage.System(SystemEventType::ApplicationStart);
    }
    // Frames on the virtual clock while the network runs in real time.
    template <class Until>
    bool FramesUntil(Until until) {
        // The deadline is on the real clock, because the frames' virtual time says nothing about
        // how long the network has had.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!until() && std::chrono::steady_clock::now() < end) {
            Frame(33);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return until();
    }

    FakeGameServer fake{0, "abcdefghijklmno"};
    FakeAlerts alerts;
    std::unique_ptr<Http> http = CreateCurlHttp();
    std::unique_ptr<GameCentre> centre =
        CreateLocalGameCentre(stage.Dirs().documents, alerts, stage.GetTimers());
    std::unique_ptr<SandboxStore> store = CreateSandboxStore(alerts, stage.GetTimers());
    // Declared last and so destroyed first, while the web client it was given still exists.
    std::unique_ptr<GameServerLink> link;
};

TEST_F(HeadlessStartTest, LogsInWithTheLocalPlayerAndKeepsTheUserId) {
    Player& player = game.globals.player;
    ASSERT_TRUE(FramesUntil([&] { return player.userID != 0; }));
    ASSERT_FALSE(player.gcName.empty());
    std::optional<GameCentrePlayer> local;
    // Asks the game centre directly, to have the name and id to compare with from a source other
    // than the login.
    centre->LoadLocalPlayer([&](std::optional<GameCentrePlayer> p) { local = p; });
    ASSERT_TRUE(FramesUntil([&] { return local.has_value(); }));
    EXPECT_EQ(player.gcName, local->alias);
    // The fake files its accounts under "gc:" followed by the player's id.
    EXPECT_EQ(player.userID, fake.AccountOf("gc:" + local->playerID));
    std::vector<RecordedRequest> sent = fake.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/api/login");

    // The next save of the profile writes the id; a resume with an account asks nothing.
    ASSERT_TRUE(player.SaveData());
    // A second player with a blackboard of its own reads the same file, so the id can only have
    // come from the disk.
    Blackboard board;
    Player reread(board);
    reread.UseFile(player.file());
    reread.LoadData();
    EXPECT_EQ(reread.userID, player.userID);
    stage.System(SystemEventType::ApplicationResume);
    // Two frames give the resume a chance to send something before the count is checked.
    Frame(33);
    Frame(33);
    EXPECT_EQ(fake.Requests().size(), 1u);
}

TEST_F(HeadlessStartTest, SandboxPacksAreGrantedRestoredAndRefundedOnceEach) {
    Player& player = game.globals.player;
    // The first purchase pushes this state, and the stack is checked for it below.
    Register(State_ThankYou);
    store->Purchase({"velk.small_gumdrop"});
    // A purchase first asks through an alert, and the gumdrops are credited once Buy is pressed.
    ASSERT_TRUE(alerts.Press("Buy"));
    EXPECT_EQ(player.gumdrops, 1000);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_ThankYou}));
    store->Purchase({"velk.large_gumdrop"});
    ASSERT_TRUE(alerts.Press("Buy"));
    // The large pack is worth 15000, on top of the 1000 from the small one.
    EXPECT_EQ(player.gumdrops, 16000);

    store->RestorePurchases();
    // The restore is delivered on the next frame and adds 1000 + 15000 to the 16000 held. The
    // frame after it must not deliver the packs again.
    Frame(33);
    EXPECT_EQ(player.gumdrops, 32000) << "both packs once more";
    Frame(33);
    EXPECT_EQ(player.gumdrops, 32000);

    store->Refund("velk.large_gumdrop");
    store->Refund("velk.large_gumdrop");
    store->Refund("velk.medium_gumdrop");
    Frame(33);
    // 32000 - 15000 = 17000: the second refund of the large pack and the one for the medium pack,
    // which was not bought, take nothing.
    EXPECT_EQ(player.gumdrops, 17000) << "one refund of the one large pack bought";
}

// The game program itself, started headless against the fake server, logs in.
TEST(HeadlessGameTest, TheProgramLogsInAtStart) {
    FakeGameServer fake(0, "abcdefghijklmno");
    pibbet::testing::TempDocuments documents;
    // The program runs as a process of its own, with a scratch documents folder and the fake's
    // address and salt passed on the command line. std::system returns once it has ended, so the
    // requests can be read straight after.
    std::string command = std::string(PIBBET_GAME_PROGRAM) +
                          " --headless --frames 120 --documents " + documents.dir() + " --server " +
                          fake.Url() + " --setting TOKEN_SALT=abcdefghijklmno >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // The exit code means something only when the program ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<RecordedRequest> sent = fake.Requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].path, "/api/login");
    // Only the parameters' presence is checked, as their values are settled inside the other
    // process.
    EXPECT_NE(sent[0].target.find("&GameCenterID="), std::string::npos);
    EXPECT_NE(sent[0].target.find("&username="), std::string::npos);
}

}  // namespace
}  // namespace pibbet

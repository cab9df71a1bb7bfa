/*
 * Runs the local game centre on a real folder but with a virtual clock, so that its replies come
 * exactly when a test moves time on. Requests are answered through the timers, never inside the
 * call, which is why each test steps a frame before it looks at a result. What must survive a
 * restart is checked by opening a second instance on the same folder.
 */
#include "platform/game_centre.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/fakes/fake_alerts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/timer.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

class LocalGameCentreTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<GameCentre> Open() { return CreateLocalGameCentre(dir, alerts, timers); }
    void NextFrame() {
        // Time has to move before the timers are updated, or a reply that has become due would
        // wait for another frame.
        clock.Advance(33);
        timers.Update();
    }
    // Init and the local player, answered between frames as the game asks for them.
    std::optional<GameCentrePlayer> SignIn(GameCentre& gc) {
        // The callbacks write to these locals by reference, so both replies must arrive before the
        // function returns. Init takes the first frame, and the player, asked for from inside its
        // callback, takes the second.
        std::optional<GameCentrePlayer> player;
        bool ready = false, loaded = false;
        gc.Init([&](bool ok) {
            ready = ok;
            gc.LoadLocalPlayer([&](std::optional<GameCentrePlayer> p) {
                player = p;
                loaded = true;
            });
        });
        EXPECT_FALSE(ready);
        NextFrame();
        EXPECT_TRUE(ready);
        NextFrame();
        EXPECT_TRUE(loaded);
        return player;
    }

    // The process id keeps test programs that run side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("pibbet_gc_" + std::to_string(::getpid()));
    VirtualClock clock;
    Timers timers{clock};
    FakeAlerts alerts;
};

TEST_F(LocalGameCentreTest, PlayerIdScoresAndAchievementsSurviveARestart) {
    // The inner block destroys the first instance before the second one opens the folder, so the
    // id can carry over through the file alone.
    std::string id;
    {
        auto gc = Open();
        auto player = SignIn(*gc);
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->alias.empty());
        EXPECT_EQ(player->playerID.rfind("G:", 0), 0u);
        id = player->playerID;
        gc->SetHighScore("velk_act1_highscores", 5200);
        gc->SetHighScore("velk_act1_highscores", 4100);  // lower: the best stays
        gc->UnlockAchievement("velk_medal_goldrush", false);
        SignIn(*gc);  // again at a resume: same player
    }
    auto gc = Open();
    auto player = SignIn(*gc);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playerID, id);
    gc->ShowLeaderboards();
    EXPECT_EQ(alerts.Last().message, "velk_act1_highscores: 5200");
    gc->ShowAchievements();
    EXPECT_EQ(alerts.Last().message, "velk_medal_goldrush");
}

TEST_F(LocalGameCentreTest, NoPlayerBeforeInit) {
    auto gc = Open();
    bool called = false;
    gc->LoadLocalPlayer([&](std::optional<GameCentrePlayer> p) {
        called = true;
        EXPECT_FALSE(p);
    });
    EXPECT_FALSE(called);
    NextFrame();
    EXPECT_TRUE(called);
}

TEST_F(LocalGameCentreTest, AnUnreadableFileIsKeptAsideNotLost) {
    // JSON cut off in the middle, as an interrupted write would leave it. Sign-in must still work
    // with a new player, while the old bytes move to a .bad file unchanged.
    std::ofstream(dir / "gamecentre.json") << "{\"playerID\": \"G:12";
    auto gc = Open();
    auto player = SignIn(*gc);
    ASSERT_TRUE(player);
    EXPECT_EQ(ReadFile((dir / "gamecentre.json.bad").string()), "{\"playerID\": \"G:12");
    auto saved = ParseJson(*ReadFile((dir / "gamecentre.json").string()));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["playerID"], player->playerID);
}

}  // namespace
}  // namespace pibbet

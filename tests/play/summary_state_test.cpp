// The end-of-level summary driven through the frame: what it records, what it shows, and
// where its buttons lead.
#include "play/summary_state.h"

#include <gtest/gtest.h>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_game_centre.h"
#include "common/fakes/fake_url_opener.h"
#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "frame/state_factory.h"
#include "platform/files.h"
#include "play/summary_fireworks.h"
#include "play/summary_links.h"
#include "services/item_catalogues.h"

namespace pibbet {
namespace {

// Records what the summary asks of the community and keeps the callbacks, so that a test decides
// when a request is answered and how.
class FakeCommunity : public SummaryCommunity {
public:
    void PublishLevel(const std::string& name, const std::string& data,
                      std::function<void(bool)> done) override {
        published.push_back(name + ":" + data);
        answer = std::move(done);
    }
    void LinkAccount(std::function<void()> then) override { linkThen = std::move(then); }
    void ShareScore(int score, const std::string& levelName) override {
        shares.push_back(levelName + ":" + std::to_string(score));
    }
    std::shared_ptr<void> AddRatingWidget(Group&, long long levelId, double, double) override {
        ratedLevels.push_back(levelId);
        // Any non-null pointer will do as the widget's handle.
        return std::make_shared<int>(0);
    }
    std::vector<std::string> published, shares;
    std::vector<long long> ratedLevels;
    std::function<void(bool)> answer;
    std::function<void()> linkThen;
};

class SummaryTest : public FrameTest {
protected:
    explicit SummaryTest(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        game.services.alerts = &alerts;
        game.services.gameCentre = &gameCentre;
        game.services.urlOpener = &urlOpener;
        RegisterSummaryState(game.factory, &community);
        // The summary leaves out a button whose target is not registered, so every state a button
        // may open is registered here.
        for (StateId id :
             {State_LevelSelect, State_CustomList, State_Outro, State_InterstitialOne,
              State_InterstitialTwo, State_Purchase, State_DressingRoom, State_LevelEditor}) {
            Register(id);
        }
        Register<GameplayArgs>(State_Gameplay);
        Register<PublishSuccessArgs>(State_PublishSuccess);
        Register<ShareArgs>(State_Share);
    }
    // The level underneath, then its summary.
    SummaryState* Finish(SummaryArgs finish) {
        game.states.PushState(State_Gameplay, GameplayArgs{});
        game.states.PushState(State_Summary, std::move(finish));
        auto* summary = dynamic_cast<SummaryState*>(game.states.Top());
        // A fixed seed makes the random choices after this point the same in every run. The cast
        // gives null if something else is on top, and callers assert on that.
        if (summary) summary->random.seed(7);
        return summary;
    }
    SummaryState* FinishBuiltIn(int level, double time, bool collectible = false) {
        return Finish({.returnState = State_LevelSelect,
                       .time = time,
                       .levelIndex = level,
                       .levelName = "Level " + std::to_string(level),
                       .gotFlyToken = collectible});
    }
    // Thirty frames make one second, so the counts in the tests read as times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    // Aims at where the object is drawn now, so a button has to finish sliding in before it is
    // tapped.
    void TapOn(const DisplayObject& object) {
        Bounds b = object.ContentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        stage.Touch(0, TouchPhase::Began, x, y);
        stage.Touch(0, TouchPhase::Ended, x, y);
    }
    // Level 2 has its best time at index 3 and its score at index 4. A missing file gives an empty
    // list, on which at() throws and fails the test.
    std::vector<std::string> ProgressLines() {
        return ReadLines(stage.Dirs().Documents("progress.dat"))
            .value_or(std::vector<std::string>{});
    }
    std::string Doc(const std::string& name) { return stage.Dirs().Documents(name); }
    void Capture(const std::string& name) { EXPECT_TRUE(CaptureStage(stage, name)); }

    FakeAlerts alerts;
    FakeGameCentre gameCentre;
    FakeUrlOpener urlOpener;
    FakeCommunity community;
};

TEST_F(SummaryTest, AGoldFinishIsShownRecordedAndSentToTheLeaderboard) {
    // Level 1 already has a score, which shows that the leaderboard gets the total: 8000 + 9688 =
    // 17688.
    game.globals.playerProgress[1] = {2.5, 8000, false};
    // 3.69 is the gold time itself, as the slower finish below shows, so a finish exactly on the
    // limit still earns the medal.
    SummaryState* s = FinishBuiltIn(2, 3.69);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bigMedal->File(), "level_summary_gold.png");
    EXPECT_EQ(s->smallMedal->File(), "summary_gold.png");
    EXPECT_EQ(s->timeLabel->GetText(), "Time: 3.69");
    EXPECT_EQ(s->bestTimeLabel->GetText(), "Best time: 3.69");
    EXPECT_EQ(s->nextMedalLabel, nullptr);
    EXPECT_EQ(s->score, 9688);
    ASSERT_NE(s->bestLabel, nullptr) << "the new-best badge";
    EXPECT_EQ(game.globals.playerProgress[2].bestTime, 3.69);
    EXPECT_EQ(game.globals.playerProgress[2].score, 9688);
    ASSERT_EQ(gameCentre.scores.size(), 1u);
    EXPECT_EQ(gameCentre.scores[0].first, "velk_act1_highscores");
    EXPECT_EQ(gameCentre.scores[0].second, 8000 + 9688);

    // Posted: the file changes at the end of the next frame.
    EXPECT_EQ(ProgressLines().at(3), "-1");
    Frame();
    EXPECT_EQ(ProgressLines().at(3), "-1");
    Frame();
    EXPECT_EQ(ProgressLines().at(3), "3.69");
    EXPECT_EQ(ProgressLines().at(4), "9688");

    // The counter reaches the score in about 1.33 s and keeps pulsing.
    Frames(36);
    EXPECT_LT(s->shownScore, 9688);
    Frames(10);
    EXPECT_EQ(s->scoreLabel->GetText(), "9688");
    EXPECT_NE(s->scoreLabel->xScale, 1);

    // Twelve bursts within two seconds, and burnt-out ones are replaced.
    Frames(20);
    EXPECT_EQ(s->fireworks->psystems.size(), 12u);
    Frames(120);
    EXPECT_EQ(s->fireworks->psystems.size(), 12u);
    // By now the medals and the panel have come to rest, so the picture is taken of a still
    // layout.
    EXPECT_EQ(s->bigMedal->rotation, 0);
    EXPECT_EQ(s->smallMedal->xScale, 1);
    EXPECT_EQ(s->slideGroup->x, 0);
    Capture("summary_gold_phone.png");
}

TEST_F(SummaryTest, ASlowerSecondFinishShowsItsScoreButKeepsTheStoredOne) {
    // The stored 4.1 is better than the 4.5 finished with, so the score of 9071 is shown but 9375
    // stays stored.
    game.globals.playerProgress[2] = {4.1, 9375, false};
    SummaryState* s = FinishBuiltIn(2, 4.5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bigMedal->File(), "level_summary_silver.png");
    EXPECT_EQ(s->nextMedalLabel->GetText(), "Time to next medal: 3.69");
    EXPECT_EQ(s->bestTimeLabel->GetText(), "Best time: 4.10");
    EXPECT_EQ(s->score, 9071);
    EXPECT_EQ(s->bestLabel, nullptr);
    EXPECT_TRUE(gameCentre.scores.empty());
    Frames(3);
    // The progress above was set in memory only, so the file would change only if this finish
    // saved something.
    EXPECT_EQ(ProgressLines().at(3), "-1") << "nothing was saved";
    EXPECT_EQ(game.globals.playerProgress[2].score, 9375);
    Frames(70);
    // Silver gets half the twelve bursts of gold.
    EXPECT_EQ(s->fireworks->psystems.size(), 6u);
}

TEST_F(SummaryTest, APowerUpFinishOfANewLevelIsBronzeWithoutABestTime) {
    // No time is given, so it stays 0. Without the power-up flag that would look like the fastest
    // run possible.
    SummaryState* s =
        Finish({.returnState = State_LevelSelect, .powerUpUsed = true, .levelIndex = 2});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bigMedal->File(), "level_summary_bronze.png");
    EXPECT_EQ(s->timeLabel->GetText(), "Time: 0.00");
    EXPECT_EQ(s->nextMedalLabel->GetText(), "Time to next medal: 5.03");
    EXPECT_EQ(s->bestTimeLabel, nullptr);
    EXPECT_EQ(s->score, 1000);
    EXPECT_TRUE(gameCentre.scores.empty());
    Frames(2);
    // The level goes from -1, not finished, to 0, finished without a time. The 1000 points on show
    // are not stored either.
    EXPECT_EQ(ProgressLines().at(3), "0");
    EXPECT_EQ(ProgressLines().at(4), "0");
}

TEST_F(SummaryTest, TheNextButtonLeadsToTheNextLevelOrTheStoryBetweenActs) {
    struct Case {
        int level;
        StateId next;
    };
    // Level 5 is followed by an ordinary level, while 30, 60 and 90 each end an act and lead to a
    // story screen.
    for (Case c : {Case{5, State_Gameplay}, Case{30, State_InterstitialOne},
                   Case{60, State_InterstitialTwo}, Case{90, State_Outro}}) {
        SCOPED_TRACE(c.level);
        // Clears what the round before opened, and the frames let that take effect before the next
        // summary is pushed.
        game.states.ClearStates();
        Frames(10);
        SummaryState* s = FinishBuiltIn(c.level, 100);
        ASSERT_NE(s, nullptr);
        Frames(30);  // slid in
        TapOn(*s->nextButton->displayGroup);
        Frames(10);
        // The new state is alone on the stack, so both the summary and the finished level beneath
        // it are gone.
        EXPECT_EQ(StackIds(), std::vector<int>{c.next});
        if (c.next == State_Gameplay) {
            const GameplayArgs* next = Built(State_Gameplay)->args.Get<GameplayArgs>();
            ASSERT_NE(next, nullptr) << "no loading screen";
            EXPECT_EQ(next->level.AsInt(), 6);
            // Left empty so that the return state already in force carries over to the next level.
            EXPECT_EQ(next->returnState, std::nullopt);
        }
    }
}

TEST_F(SummaryTest, ReplayPopsTheSummaryAndTheBackButtonGoesToTheList) {
    SummaryState* s = FinishBuiltIn(3, 100);
    ASSERT_NE(s, nullptr);
    Frames(30);
    EXPECT_TRUE(s->glimmer->isVisible) << "the shine follows the medal's last turn";
    Frames(40);
    // The handle is copied because the summary is destroyed by the replay, after which s must not
    // be used.
    TimerHandle shineDelay = s->glimmerTimer;
    EXPECT_TRUE(stage.GetTimers().IsPending(shineDelay));
    TapOn(*s->replayButton->displayGroup);
    Frames(80);
    EXPECT_FALSE(stage.GetTimers().IsPending(shineDelay));
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    // The root holds one child of its own plus the overlay and the border where the game has them.
    // A burst left behind would add to the count.
    EXPECT_EQ(stage.Root().NumChildren(),
              1u + (game.overlayGroup ? 1 : 0) + (game.bleedBorder ? 1 : 0))
        << "no burst outlives the summary";

    s = FinishBuiltIn(3, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->HandleKeyEvent(KeyEvent{"back", KeyPhase::Up}));
    Frames(30);
    TapOn(*s->backButton->displayGroup);
    Frames(10);
    EXPECT_EQ(StackIds(), std::vector<int>{State_LevelSelect});
}

TEST_F(SummaryTest, TheMusicIsLoweredForTheSummaryWithoutTouchingThePlayersVolume) {
    game.music.SetMusicVolume(70);
    SummaryState* s = FinishBuiltIn(3, 100);
    ASSERT_NE(s, nullptr);
    // The lowering is a factor on the channel alone: the player's 70 stays as it is and gives 0.7
    // again once the summary is popped.
    EXPECT_DOUBLE_EQ(audio.Volume(MusicMan::kMusicChannel), 0.7 * SummaryState::kDuckedMusic);
    EXPECT_EQ(game.music.musicVolume(), 70);
    game.states.PopState();
    Frames(10);
    EXPECT_DOUBLE_EQ(audio.Volume(MusicMan::kMusicChannel), 0.7);

    // Being a factor, it leaves muted music at exactly 0.
    game.music.SetMusicVolume(0);
    FinishBuiltIn(3, 100);
    EXPECT_EQ(audio.Volume(MusicMan::kMusicChannel), 0);
}

TEST_F(SummaryTest, TheCollectibleRewardLiftsThePanelAndOpensTheShopOrTheDressingRoom) {
    SummaryState* s = FinishBuiltIn(5, 100, true);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->rewardButton, nullptr);
    Frames(30);
    // A smaller y is higher on the screen, so the lift is negative.
    EXPECT_EQ(s->slideGroup->y, -SummaryState::kRewardLift);
    TapOn(*s->rewardButton->displayGroup);
    Frames(10);
    // The target follows from the catalogue's entry for level 5: a hat opens the dressing room,
    // any other type the shop.
    EXPECT_EQ(StackIds().back(), FindCollectible(5)->type == CollectibleType::Hat
                                     ? State_DressingRoom
                                     : State_Purchase);
    EXPECT_EQ(StackIds().size(), 3u) << "the summary stays under it";
    Capture("summary_reward_phone.png");
}

// A fresh factory with the summary alone: what the game has today where nothing but the
// level select and the play state are built.
TEST_F(SummaryTest, AButtonWaitsForWhatItOpens) {
    StateFactory fresh;
    game.factory = std::move(fresh);
    // Registered without a community this time, which is why the share button is missing below.
    RegisterSummaryState(game.factory);
    Register(State_LevelSelect);
    Register<GameplayArgs>(State_Gameplay);
    SummaryState* s = FinishBuiltIn(5, 100, true);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->rewardImage, nullptr) << "the reward is shown";
    EXPECT_EQ(s->rewardButton, nullptr) << "no shop or dressing room to open";
    EXPECT_EQ(s->scoreShareButton, nullptr) << "no social client";
    EXPECT_NE(s->nextButton, nullptr) << "level 6 ships";
    EXPECT_NE(s->backButton, nullptr);
    EXPECT_NE(s->replayButton, nullptr);

    // After the last level that ships, and before a story screen that is not built.
    int last = 1;
    while (LevelList::Ships(last + 1, stage.Dirs().resources)) ++last;
    // The last level has no level after it, and 30 leads to an interstitial that this factory does
    // not know. Either way there is nothing for the button to open.
    for (int level : {last, 30}) {
        SCOPED_TRACE(level);
        game.states.ClearStates();
        Frames(10);
        s = FinishBuiltIn(level, 100);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nextButton, nullptr);
    }
}

TEST_F(SummaryTest, TheFirstFinishOfLevelFifteenAsksForARatingOnce) {
    FinishBuiltIn(15, 100);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.Last().buttons, (std::vector<std::string>{"No Thanks", "Rate Velk!"}));
    alerts.Press("Rate Velk!");
    EXPECT_EQ(urlOpener.opened, std::vector<std::string>{game.settings.appleRatingUrl});
    game.states.ClearStates();
    // A faster time would count as an improvement, yet the level has been finished before, so the
    // question is not asked again.
    FinishBuiltIn(15, 90);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(SummaryTest, ATestPlayShowsTheGoldMedalAndTheWrenchAndNoScore) {
    game.globals.tempLevelName = "My_Level";
    game.globals.lastChanceSave = false;  // played with changes not yet saved
    ASSERT_TRUE(WriteFileAtomically(Doc("listing.dat"), "TFFMy_Level\n"));
    // The editor as return state is what makes this a test play: gold whatever the time, no score
    // and no fireworks.
    SummaryState* s =
        Finish({.returnState = State_LevelEditor, .time = 12, .levelName = "My Level"});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bigMedal->File(), "level_summary_gold.png");
    EXPECT_EQ(s->nextButton, nullptr);
    EXPECT_EQ(s->scoreLabel, nullptr);
    EXPECT_EQ(s->fireworks, nullptr);
    EXPECT_EQ(s->publishButton, nullptr);
    // The win is remembered in the game even though the listing must not change yet.
    EXPECT_TRUE(game.globals.customLevelBeaten);
    Frames(40);
    EXPECT_EQ(ReadFile(Doc("listing.dat")), "TFFMy_Level\n")
        << "the saved file was not the one beaten";
    // The shine comes and goes, so at this frame it is either visible or back at its resting
    // angle.
    EXPECT_TRUE(s->glimmer->isVisible || s->glimmer->rotation == -90);
    TapOn(*s->backButton->displayGroup);
    Frames(5);
    EXPECT_NE(Built(State_LevelEditor), nullptr) << "the editor is rebuilt";
    EXPECT_EQ(StackIds().back(), State_LevelEditor);
}

TEST_F(SummaryTest, AnOwnLevelIsMarkedBeatenByItsFileNameAndCanBePublished) {
    ASSERT_TRUE(WriteFileAtomically(Doc("listing.dat"), "TFFIn_Progress\nTFFOther\n"));
    ASSERT_TRUE(WriteFileAtomically(Doc("In_Progress.lvl"), "LEVEL"));
    game.globals.player.userID = 42;
    SummaryArgs args{.returnState = State_CustomList,
                     .time = 7,
                     .levelName = "In Progress",
                     .levelKey = "In_Progress"};
    // Built by hand and not put on the stack, so the test has to call Enter and Exit itself and
    // can call Publish directly.
    auto summary = std::make_shared<SummaryState>(game, args, &community);
    summary->Enter();
    ASSERT_NE(summary->publishButton, nullptr);
    // The listing is written by a posted task, which needs these frames to run.
    Frames(2);
    EXPECT_EQ(ReadFile(Doc("listing.dat")), "TTFIn_Progress\nTFFOther\n");

    summary->Publish();
    ASSERT_EQ(community.published, std::vector<std::string>{"In_Progress:LEVEL"});
    // A failure keeps the button so that the player can try again; only a success removes it.
    community.answer(false);
    EXPECT_EQ(alerts.Last().title, "Publish Failed");
    EXPECT_NE(summary->publishButton, nullptr);
    summary->Publish();
    community.answer(true);
    EXPECT_EQ(summary->publishButton, nullptr);
    summary->Exit();
}

TEST_F(SummaryTest, PublishingWithoutAnAccountOrAFileFailsSoftly) {
    ASSERT_TRUE(WriteFileAtomically(Doc("listing.dat"), "TTFGone\n"));
    SummaryState* s = Finish({.returnState = State_CustomList, .time = 7, .levelName = "Gone"});
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->publishButton, nullptr);
    // The account is checked before the file: without a user the first alert appears, and with one
    // the missing level file is what fails.
    s->Publish();
    EXPECT_EQ(alerts.Last().title, "Sorry!");
    game.globals.player.userID = 42;
    s->Publish();
    EXPECT_EQ(alerts.Last().title, "Publish Failed") << "no level file to send";
    EXPECT_TRUE(community.published.empty());
}

TEST_F(SummaryTest, ADownloadedLevelOffersSharingAndRating) {
    ASSERT_TRUE(WriteFileAtomically(Doc("listing.dat"), "TFFEasy Goings\n"));
    // The custom list together with a level index means a downloaded level, and the index is the
    // id under which it is rated.
    SummaryState* s = Finish({.returnState = State_CustomList,
                              .time = 7,
                              .levelIndex = 1234,
                              .levelName = "Easy Goings"});
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->shareButton, nullptr);
    EXPECT_EQ(s->publishButton, nullptr);
    EXPECT_EQ(community.ratedLevels, std::vector<long long>{1234});
    EXPECT_EQ(s->rateLabel->GetText(), "Rate this level:");
    Frames(40);
    EXPECT_EQ(ReadFile(Doc("listing.dat")), "TFFEasy Goings\n")
        << "an own level of that name stays unbeaten";
    TapOn(*s->shareButton->displayGroup);
    Frames(5);
    EXPECT_EQ(StackIds().back(), State_Share);
    EXPECT_EQ(Built(State_Share)->args.Get<ShareArgs>()->levelName, "Easy Goings");
}

class TabletSummaryTest : public SummaryTest {
protected:
    // The device is fixed when the frame fixture is constructed, so it is chosen here and not in
    // SetUp.
    TabletSummaryTest() : SummaryTest(DeviceProfile::Tablet()) {}
};

TEST_F(TabletSummaryTest, TheTabletUsesItsOwnPicturesAndSpreadsTheLayout) {
    SummaryState* s = FinishBuiltIn(5, 100, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->panel->File(), "summary_frame_ipad.png");
    EXPECT_EQ(s->bigMedal->File(), "level_summary_bronze_ipad.png");
    // The shine has no tablet picture of its own and uses the phone's.
    EXPECT_EQ(s->glimmer->File(), "summary_glimmer.png");
    // Text grows by 1.6 on the tablet, from 32 to 51.2.
    EXPECT_EQ(s->timeLabel->Size(), 32 * 1.6);
    Frames(90);
    Capture("summary_bronze_tablet.png");
}

}  // namespace
}  // namespace pibbet

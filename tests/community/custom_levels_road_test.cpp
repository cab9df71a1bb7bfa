// The custom levels as a player walks them, against the fake game server: the browser opened
// as the main menu opens it, the global list, a search, a sort, the next page, a level
// downloaded and played to its end goal by a recorded run, rated on the summary and reported
// from its menu; then an own level published from its menu. Every request is checked where
// it arrives, and each screen is captured for review.
#include <gtest/gtest.h>

#include "common/temp_documents.h"
#include "community/custom_list_state.h"
#include "community/level_listing.h"
#include "community/list_pause_state.h"
#include "community/rating_widget.h"
#include "community/share_states.h"
#include "community_fixture.h"
#include "platform/input_recording.h"
#include "play/gameplay_state.h"
#include "play/summary_state.h"
#include "widgets/check_box.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

using testing::ReadFixture;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class CustomLevelsRoad : public CommunityTest {
protected:
    explicit CustomLevelsRoad(DeviceProfile device = DeviceProfile::Phone())
        : CommunityTest(device) {}

    void SetUp() override {
        CommunityTest::SetUp();
        level = ReadFixture("levels/Play_Through.lvl");
        ASSERT_FALSE(level.empty());
        // The oldest of seven by the same author: last on the second page.
        playThroughId = fake.AddLevel("Play_Through", "tester", level);
        for (int i = 2; i <= 7; ++i)
            fake.AddLevel("Level_" + std::to_string(i), "tester", "not a level");
        fake.AddLevel("Other", "someone", "not a level");
        bool linked = false;
        server.LoginWithGameCentre("G:road", "Roadie", [&](std::optional<long long> id) {
            game.globals.player.userID = id.value_or(0);
            linked = true;
        });
        ASSERT_TRUE(FramesUntil([&] { return linked; }));
        ASSERT_NE(game.globals.player.userID, 0);
        WriteOwnLevel("TTFMy_Level", "My_Level", level);
    }

    RecordedRequest Newest() { return fake.Last(); }

    // "Rate this level:" and its thumbs in one row under the time, clear of the score's strip
    // and of each other.
    void ExpectRatingRowOnTheCard(SummaryState& summary, const RatingWidget& rating) {
        const Bounds label = summary.rateLabel->ContentBounds();
        const Bounds up = rating.upThumb->ContentBounds();
        const Bounds down = rating.downThumb->ContentBounds();
        const Bounds panel = summary.panel->ContentBounds();
        const double lift = summary.slideGroup->y;
        const double stripTop = lift + summary.Y(SummaryState::kScoreStripTop);
        for (const Bounds& b : {label, up, down}) {
            EXPECT_GT(b.yMin, summary.timeLabel->ContentBounds().yMax);
            EXPECT_LT(b.yMax, stripTop);
            EXPECT_GT(b.xMin, panel.xMin);
            EXPECT_LT(b.xMax, panel.xMax);
        }
        EXPECT_LT(label.xMax, up.xMin);
        EXPECT_LT(up.xMax, down.xMin);
        EXPECT_NEAR((label.yMin + label.yMax) / 2, (up.yMin + up.yMax) / 2, 1);
    }

    // Plays the recorded run from its first touch once the level waits for one.
    void PlayRecordedRun(GameplayState& play) {
        ParsedReplay run = ParseReplay(ReadFixture("levels/Play_Through.replay"));
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_TRUE(FramesUntil([&] { return play.internalState == Phase_WaitForTouch; }));
        size_t first = 0;
        while (first < run.frames.size() && run.frames[first].input.empty()) ++first;
        for (size_t i = first; i < run.frames.size() && play.internalState != Phase_Complete; ++i) {
            for (const InputEvent& event : run.frames[i].input) DeliverInput(stage, event);
            Frame(run.frames[i].dt * 1000);
        }
        EXPECT_EQ(play.internalState, Phase_Complete);
    }

    void Walk() {
        // The main menu's "Custom Levels" button pushes the browser (screens' own road).
        game.states.PushState(State_CustomList);
        auto* list = RunUntilTop<CustomListState>();
        ASSERT_NE(list, nullptr);
        Frames(15);
        EXPECT_EQ(list->listMode, 0) << "the first visit opens the own levels";
        ASSERT_EQ(list->cells.size(), 1u);
        Capture("browser_1_local");

        // The global list: the default options, newest first.
        ASSERT_TRUE(TapForRequest(*list->modeSwitch));
        EXPECT_EQ(Newest().path, "/api/levels");
        EXPECT_TRUE(Holds(Newest().target,
                          "&format=JSON&amount=5&sortTerm=CreateDate&sortDirection=Desc&from=1"))
            << Newest().target;
        Frames(20);
        ASSERT_EQ(list->rows.size(), 5u);
        EXPECT_EQ(list->nextSetButton->displayGroup->alpha, 1);
        Capture("browser_2_global");

        // A search by author.
        TapOn(*list->searchButton->displayGroup);
        Frames(5);
        ASSERT_TRUE(list->searchDlg->isVisible);
        ASSERT_NE(list->searchField, nullptr);
        list->searchField->SetFocus(true);
        nativeUi.Fields().TypeText("tester");
        TapOn(*list->authorBox->displayGroup);
        Capture("browser_3_search");
        ASSERT_TRUE(TapForRequest(*list->searchOk->displayGroup));
        EXPECT_TRUE(Holds(Newest().target, "&format=JSON&amount=5&from=1&authTerm=tester"))
            << Newest().target;

        // Sorted by play count, ascending.
        TapOn(*list->sortButton->displayGroup);
        Frames(5);
        ASSERT_TRUE(list->sortDlg->isVisible);
        TapOn(*list->playsBox->displayGroup);
        TapOn(*list->ascendingBox->displayGroup);
        EXPECT_FALSE(list->dateBox->checked);
        EXPECT_FALSE(list->descendingBox->checked);
        ASSERT_TRUE(TapForRequest(*list->sortOk->displayGroup));
        EXPECT_TRUE(
            Holds(Newest().target, "&from=1&authTerm=tester&sortDirection=Asc&sortTerm=NumPlays"))
            << Newest().target;
        Frames(20);
        ASSERT_EQ(list->rows.size(), 5u);

        // The next page holds the last two, and no next arrow.
        ASSERT_TRUE(TapForRequest(*list->nextSetButton->displayGroup));
        EXPECT_TRUE(Holds(Newest().target, "&from=6&authTerm=tester&sortDirection=Asc"))
            << Newest().target;
        Frames(20);
        ASSERT_EQ(list->rows.size(), 2u);
        EXPECT_EQ(list->nextSetButton->displayGroup->alpha, 0);
        EXPECT_EQ(list->prevSetButton->displayGroup->alpha, 1);
        Capture("browser_4_global_page2");

        // The level's menu, and its download.
        ASSERT_EQ(list->rows[1]->levelID, playThroughId);
        TapOn(*list->rows[1]->displayGroup);
        auto* menu = RunUntilTop<ListPauseState>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isLocal);
        EXPECT_EQ(menu->levelId, playThroughId);
        Frames(15);
        Capture("menu_server_level");
        ASSERT_TRUE(TapForRequest(*menu->playButton->displayGroup));
        EXPECT_EQ(Newest().path, "/api/level");
        EXPECT_TRUE(Holds(Newest().body, "&id=" + std::to_string(playThroughId))) << Newest().body;

        auto* play = RunUntilTop<GameplayState>();
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(play->loadError) << *play->loadError;
        PlayRecordedRun(*play);

        // Rated on the summary.
        auto* summary = RunUntilTop<SummaryState>(400);
        ASSERT_NE(summary, nullptr);
        Frames(90);
        auto rating = std::static_pointer_cast<RatingWidget>(summary->ratingWidget);
        ASSERT_NE(rating, nullptr);
        Capture("summary_downloaded");
        ExpectRatingRowOnTheCard(*summary, *rating);
        ASSERT_TRUE(TapForAlert(*rating->upThumb));
        EXPECT_EQ(alerts.Last().title, "Thanks!");
        EXPECT_EQ(Newest().path, "/api/rate");
        EXPECT_TRUE(Holds(Newest().target, "&id=" + std::to_string(playThroughId) + "&rating=1"))
            << Newest().target;
        EXPECT_EQ(game.globals.storedRatings[playThroughId], "1");
        for (const auto& l : fake.Levels()) {
            if (l.id == playThroughId) {
                EXPECT_EQ(l.likes, 1);
            }
        }

        // Back to the browser, which asks the page it last showed; the level is reported.
        ASSERT_TRUE(TapForRequest(*summary->backButton->displayGroup));
        list = Top<CustomListState>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->listMode, 1);
        EXPECT_TRUE(Holds(Newest().target, "&from=6&authTerm=tester")) << Newest().target;
        Frames(20);
        ASSERT_EQ(list->rows.size(), 2u);
        TapOn(*list->rows[1]->displayGroup);
        menu = RunUntilTop<ListPauseState>();
        ASSERT_NE(menu, nullptr);
        Frames(15);
        EXPECT_EQ(menu->ratingWidget->upThumb->tint, kWhite);
        EXPECT_NE(menu->ratingWidget->downThumb->tint, kWhite) << "the stored like greys the other";
        ASSERT_TRUE(TapForAlert(*menu->flagButton->displayGroup));
        EXPECT_EQ(alerts.Last().message, "We'll review this level and the author of its content.");
        EXPECT_EQ(Newest().path, "/api/report");
        EXPECT_TRUE(Holds(Newest().target, "&id=" + std::to_string(playThroughId) + "&userID=" +
                                               std::to_string(game.globals.player.userID)))
            << Newest().target;

        // The own level, published from its menu.
        TapOn(*menu->backButton->displayGroup);
        list = RunUntilTop<CustomListState>();
        ASSERT_NE(list, nullptr);
        Frames(15);
        TapOn(*list->modeSwitch);
        Frames(20);
        ASSERT_EQ(list->listMode, 0);
        ASSERT_EQ(list->cells.size(), 1u);
        TapOn(*list->cells[0]);
        menu = RunUntilTop<ListPauseState>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isLocal);
        EXPECT_EQ(menu->levelName, "My_Level");
        Frames(15);
        Capture("menu_own_level");
        ASSERT_TRUE(TapForRequest(*menu->publishButton->displayGroup));
        EXPECT_EQ(Newest().path, "/api/save");
        bool published = false;
        for (const auto& l : fake.Levels()) published |= l.name == "My_Level" && l.data == level;
        EXPECT_TRUE(published);
        ASSERT_NE(RunUntilTop<PublishSuccessState>(), nullptr)
            << "the menu gives way to the notice of the publish";
        EXPECT_EQ(StackIds(), (std::vector<int>{State_CustomList, State_PublishSuccess}));
        Frames(15);
        Capture("publish_success_from_menu");
        auto listing = ReadFile(stage.Dirs().Documents("listing.dat"));
        ASSERT_TRUE(listing);
        EXPECT_EQ(*listing, "TTTMy_Level\n");
    }

    std::string level;
    long long playThroughId = 0;
};

TEST_F(CustomLevelsRoad, PhoneFromTheGlobalListToAPlayedRatedReportedLevelAndAPublishedOne) {
    Walk();
}

class TabletCustomLevelsRoad : public CustomLevelsRoad {
protected:
    TabletCustomLevelsRoad() : CustomLevelsRoad(DeviceProfile::Tablet()) { layout = "tablet"; }
};

TEST_F(TabletCustomLevelsRoad, TabletWalksTheSameRoad) {
    Walk();
}

}  // namespace
}  // namespace pibbet

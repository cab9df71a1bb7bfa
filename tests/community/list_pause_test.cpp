// The per-level menu: what each kind of level offers, the alerts of what cannot be done, the
// delete, the download and the rating with the counts of the row it came from.
#include <gtest/gtest.h>

#include "common/temp_documents.h"
#include "community/custom_list_state.h"
#include "community/level_listing.h"
#include "community/list_pause_state.h"
#include "community/rating_widget.h"
#include "community_fixture.h"
#include "play/gameplay_state.h"
#include "play/summary_links.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Opens a level's menu through taps on the browser's list, then checks how its buttons look, what
// they say and what they change. OpenOwn and OpenServer bring the menu up, for a level in the
// player's documents and for one on the fake server. From there a test taps a button, lets frames
// run and reads the outcome from the alerts, the state stack, the files or the requests the fake
// recorded. Alerts gather during a test, so a check that a tap stays silent needs the list cleared
// first. The grey is the tint by which a darkened button or an unlit thumb is known.
const Color kGrey{128, 128, 128, 255};

class ListPauseTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        Register(State_LevelEditor);
        Register<ShareArgs>(State_Share);
        Register<PublishSuccessArgs>(State_PublishSuccess);
    }
    // The line is three flags followed by the name, so "TTFDoomed" gives the level Doomed. The
    // last cell of the list is tapped, so the level just written has to be the last one. Returns
    // null when the list is empty or the tap opens no menu, and callers must check for that: a
    // fatal assertion cannot stand here, because the method returns a value.
    ListPauseState* OpenOwn(const std::string& line) {
        const std::string name = line.substr(3);
        WriteOwnLevel(line, name, testing::ReadFixture("levels/Play_Through.lvl"));
        game.states.PushState(State_CustomList);
        Frames(10);
        auto* list = Top<CustomListState>();
        EXPECT_NE(list, nullptr);
        if (!list || list->cells.empty()) return nullptr;
        TapOn(*list->cells.back());
        Frames(10);
        return Top<ListPauseState>();
    }
    // The server's list, and the menu of its first row.
    ListPauseState* OpenServer(CustomListState*& list) {
        // Set before the push, so that the list already opens in this mode.
        community.lastListMode = 1;
        game.states.PushState(State_CustomList);
        list = Top<CustomListState>();
        // The rows are built from the server's reply, so the request has to be answered before
        // there is a row to tap.
        if (!AnsweredRequests(fake.Requests().size())) return nullptr;
        Frames(10);
        if (!list || list->rows.empty()) return nullptr;
        TapOn(*list->rows[0]->displayGroup);
        Frames(10);
        return Top<ListPauseState>();
    }
    // No alert reads as "", the same text the table below uses for a tap that leads on.
    std::string LastAlert() const { return alerts.shown.empty() ? "" : alerts.Last().message; }
    static bool Dark(const ImageButton& b) { return b.image->tint == kGrey; }
};

// The second and third case differ in the third flag alone: with it set, edit and publish are dark
// and share is lit. A lit button may still refuse. Publish of Ready_One is lit, yet its tap asks
// for a Game Center login: the colour speaks for the level, the alert for the account.
TEST_F(ListPauseTest, AnOwnLevelDarkensWhatItCannotDoAndSaysWhyWhenTapped) {
    struct Case {
        const char* line;
        bool darkPlay, darkEdit, darkPublish, darkShare;
        // The alerts of play, edit, publish and share; "" where the tap leads on.
        const char *play, *edit, *publish, *share;
    };
    const char* kPlay = "Levels must have a start and end point before they can be played.";
    const char* kEdit = "Levels cannot be editted after they are published.";
    const char* kBeaten =
        "Levels must have been beaten at least once since their last change in order to be "
        "published.";
    const char* kPublished = "This level has already been published!";
    const char* kShare = "Levels must be published before they can be shared.";
    const char* kGameCentre = "You have to log into Game Center in order to publish levels.";
    for (const Case& c : {
             Case{"FFFNew_One", true, false, true, true, kPlay, "", kBeaten, kShare},
             Case{"TTFReady_One", false, false, false, true, "", "", kGameCentre, kShare},
             Case{"TTTOut_There", false, true, true, false, "", kEdit, kPublished, ""},
         }) {
        SCOPED_TRACE(c.line);
        // Lines of an earlier case would otherwise stay in the listing. Removing a file that does
        // not exist is no error.
        std::filesystem::remove(stage.Dirs().Documents("listing.dat"));
        auto* menu = OpenOwn(c.line);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Dark(*menu->playButton), c.darkPlay);
        ASSERT_NE(menu->editButton, nullptr) << "the editor is there";
        EXPECT_EQ(Dark(*menu->editButton), c.darkEdit);
        EXPECT_FALSE(Dark(*menu->deleteButton));
        EXPECT_EQ(Dark(*menu->publishButton), c.darkPublish);
        ASSERT_NE(menu->shareButton, nullptr);
        EXPECT_EQ(Dark(*menu->shareButton), c.darkShare);
        // Darkened buttons still answer; the taps that lead on are taken elsewhere.
        for (auto [button, alert] :
             {std::pair{menu->publishButton, c.publish}, std::pair{menu->shareButton, c.share}}) {
            // Cleared before the tap, or an alert of the button before would pass for this one's.
            alerts.shown.clear();
            TapOn(*button->displayGroup);
            Frames(1);
            EXPECT_EQ(LastAlert(), alert);
        }
        // Only Out_There gets here. Its share screen now covers the menu and has to be popped
        // before the edit and play buttons can be tapped.
        if (*c.share == '\0') {
            ASSERT_NE(Built(State_Share), nullptr);
            const ShareArgs* share = Built(State_Share)->args.Get<ShareArgs>();
            EXPECT_EQ(share->levelName, std::string(c.line).substr(3));
            EXPECT_TRUE(share->fromLocalList);
            game.states.PopState();
            Frames(10);
        }
        alerts.shown.clear();
        TapOn(*menu->editButton->displayGroup);
        Frames(1);
        EXPECT_EQ(LastAlert(), c.edit);
        if (*c.edit == '\0') {
            EXPECT_EQ(game.globals.editorLevelPath,
                      stage.Dirs().Documents(std::string(c.line).substr(3) + ".lvl"));
            // The editor replaces the whole stack, menu included, so there is nothing left to tap
            // and the case ends here.
            ASSERT_TRUE(
                FramesUntil([&] { return StackIds() == std::vector<int>{State_LevelEditor}; }));
            continue;
        }
        alerts.shown.clear();
        TapOn(*menu->playButton->displayGroup);
        Frames(1);
        EXPECT_EQ(LastAlert(), c.play);
        // Play closes the menu, and the level then runs alone on the stack, without the browser
        // beneath it.
        ASSERT_TRUE(FramesUntil([&] { return Top<ListPauseState>() == nullptr; }));
        if (*c.play == '\0') {
            EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
        }
        game.states.ClearStates();
        Frames(10);
    }
}

// The same button is tapped twice: the first round is cancelled and must leave the file alone, the
// second is confirmed and must remove it. Doomed is the only level, so the rebuilt page has no
// cells.
TEST_F(ListPauseTest, DeleteAsksFirstThenRemovesTheLevelAndRebuildsThePageBeneath) {
    auto* menu = OpenOwn("TTFDoomed");
    ASSERT_NE(menu, nullptr);
    TapOn(*menu->deleteButton->displayGroup);
    ASSERT_TRUE(menu->confirmDialog->isVisible);
    Capture("menu_confirm_delete");
    TapOn(*menu->confirmCancel->displayGroup);
    EXPECT_FALSE(menu->confirmDialog->isVisible);
    EXPECT_TRUE(std::filesystem::exists(stage.Dirs().Documents("Doomed.lvl")));
    TapOn(*menu->deleteButton->displayGroup);
    TapOn(*menu->confirmOk->displayGroup);
    // The menu is closed by now, so its pointer must not be used again; the checks go on with the
    // list.
    auto* list = RunUntilTop<CustomListState>();
    ASSERT_NE(list, nullptr);
    Frames(5);
    EXPECT_FALSE(std::filesystem::exists(stage.Dirs().Documents("Doomed.lvl")));
    EXPECT_TRUE(list->cells.empty());
}

// Two failures with different ends. A 500 is a failed download, and the menu stays for another
// try. A whole reply with bad content counts as downloaded, so the menu is left before the level
// reader refuses it.
TEST_F(ListPauseTest, AFailedDownloadLeavesTheMenuOpenAndABrokenLevelGoesBackToTheBrowser) {
    fake.AddLevel("Broken", "maker", "these bytes are no level");
    CustomListState* list = nullptr;
    auto* menu = OpenServer(list);
    ASSERT_NE(menu, nullptr);
    // Switched on for the download path only after the list has been fetched. The counts waited
    // for below are totals: one for the list, two with the failed download, three with the good
    // one.
    fake.Misbehave("/api/level", Misbehaviour::Status500);
    TapOn(*menu->playButton->displayGroup);
    ASSERT_TRUE(AnsweredRequests(2));
    Frames(2);
    EXPECT_EQ(LastAlert(), "There was a problem connecting to the server. Please try again later.");
    EXPECT_EQ(Top<ListPauseState>(), menu);

    fake.Misbehave("/api/level", Misbehaviour::None);
    TapOn(*menu->playButton->displayGroup);
    ASSERT_TRUE(AnsweredRequests(3));
    ASSERT_TRUE(FramesUntil([&] { return Top<CustomListState>() != nullptr; }));
    EXPECT_EQ(LastAlert(), "This level could not be loaded.");
    // The key is on the board although the level never opened.
    EXPECT_EQ(game.globals.medalBlackboard.Find("CustomLevelPlayed") != nullptr, true);
}

// The one dislike on the server comes from player 7, while the stored "0" makes player 42 the one
// who disliked. A like by 42 therefore moves a count over: likes go from 0 to 1 and dislikes from
// 1 to 0.
TEST_F(ListPauseTest, ALikeAfterADislikeMovesTheRowsCountsAndALikeAgainSendsNothing) {
    game.globals.player.userID = 42;
    long long id = fake.AddLevel("Liked", "maker", "x");
    // Another player's dislike, so that the row shows one.
    bool done = false;
    // The rating is sent for whoever the player is at that moment, so the id is switched only
    // around this call.
    game.globals.player.userID = 7;
    server.RateLevel(id, -1, [&](bool) { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    game.globals.player.userID = 42;
    game.globals.storedRatings[id] = "0";

    CustomListState* list = nullptr;
    auto* menu = OpenServer(list);
    ASSERT_NE(menu, nullptr);
    // Shares ownership of the row, so its texts can still be read whatever the list does later.
    std::shared_ptr<LevelListing> row = list->rows[0];
    EXPECT_EQ(row->dislikeText->GetText(), "1");
    EXPECT_EQ(menu->ratingWidget->upThumb->tint, kGrey);
    size_t sent = fake.Requests().size();
    // Two quick taps send one rating.
    TapOn(*menu->ratingWidget->upThumb);
    TapOn(*menu->ratingWidget->upThumb);
    ASSERT_TRUE(FramesUntil([&] { return LastAlert().find("'Like'") != std::string::npos; }));
    // Gives a wrongly sent second rating time to reach the fake before the requests are counted.
    Frames(5);
    EXPECT_EQ(fake.Requests().size(), sent + 1);
    EXPECT_EQ(row->likeText->GetText(), "1");
    EXPECT_EQ(row->dislikeText->GetText(), "0");
    EXPECT_EQ(menu->ratingWidget->upThumb->tint, kWhite);
    EXPECT_EQ(menu->ratingWidget->downThumb->tint, kGrey);
    EXPECT_EQ(game.globals.storedRatings[id], "1");
    auto ratings = ReadFile(stage.Dirs().Documents("ratings.dat"));
    ASSERT_TRUE(ratings);
    EXPECT_NE(ratings->find(std::to_string(id)), std::string::npos);

    TapOn(*menu->ratingWidget->upThumb);
    Frames(10);
    EXPECT_EQ(fake.Requests().size(), sent + 1) << "a like again sends nothing";
}

// Rating needs an account and stops at the alert without a request. Flagging does not, and goes
// out with user id 0.
TEST_F(ListPauseTest, WithoutAnAccountRatingAndFlaggingSayWhatTheyNeed) {
    fake.AddLevel("Anyone", "maker", "x");
    CustomListState* list = nullptr;
    auto* menu = OpenServer(list);
    ASSERT_NE(menu, nullptr);
    size_t sent = fake.Requests().size();
    TapOn(*menu->ratingWidget->downThumb);
    Frames(2);
    EXPECT_EQ(LastAlert(), "You have to log into Game Center in order to rate levels.");
    EXPECT_EQ(fake.Requests().size(), sent);
    TapOn(*menu->flagButton->displayGroup);
    // The last alert can be asked for at once, because the refused rating has already left one.
    ASSERT_TRUE(FramesUntil([&] { return alerts.Last().title == "Thanks!"; }));
    EXPECT_NE(fake.Last().target.find("&userID=0"), std::string::npos) << fake.Last().target;
}

}  // namespace
}  // namespace pibbet

// The browser's pages: the own levels ten to a page, the server's five to a page with the
// step back from an empty page, and a failed, slow or late reply.
#include <gtest/gtest.h>

#include "community/custom_list_state.h"
#include "community/level_listing.h"
#include "community_fixture.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

class CustomListTest : public CommunityTest {
protected:
    // Ten frames after the push let the browser reach the top of the stack; the result is null
    // when some other state stands there.
    CustomListState* Open() {
        game.states.PushState(State_CustomList);
        Frames(10);
        return Top<CustomListState>();
    }
    // WriteOwnLevel appends to listing.dat, so a second call in the same test adds to the first
    // one's levels.
    void OwnLevels(int n) {
        for (int i = 1; i <= n; ++i) {
            WriteOwnLevel("TTFLevel_" + std::to_string(i), "Level_" + std::to_string(i), "x");
        }
    }
    void ServerLevels(int n) {
        for (int i = 1; i <= n; ++i) fake.AddLevel("Shared_" + std::to_string(i), "maker", "x");
    }
    // The arrows stay in place and are told apart by alpha, so one that is still fading counts as
    // not shown.
    static bool Shows(const ImageButton& b) { return b.displayGroup->alpha == 1; }
    // Switches to the global list and waits for its first page.
    void GoGlobal(CustomListState& list) {
        // Counted before the tap, so that requests of an earlier visit cannot satisfy the wait.
        size_t sent = fake.Requests().size();
        TapOn(*list.modeSwitch);
        ASSERT_TRUE(AnsweredRequests(sent + 1));
        Frames(20);
    }
    // The start index of each list request, in the order they arrived. From
    // "&from=6&authTerm=tester" it keeps "from=6"; when nothing follows the number, find gives
    // npos and substr takes the rest of the string.
    std::vector<std::string> ListTargets() {
        std::vector<std::string> from;
        for (const RecordedRequest& r : fake.Requests()) {
            if (r.path != "/api/levels") continue;
            size_t at = r.target.find("from=");
            from.push_back(r.target.substr(at, r.target.find('&', at) - at));
        }
        return from;
    }
};

TEST_F(CustomListTest, OwnLevelsGoTenToAPageWithArrowsOnlyWhereThereIsMore) {
    struct Case {
        int levels;
        size_t firstPage;
        bool next;
    };
    // Ten is the edge: it fills the page exactly and still must not offer a next one.
    for (Case c : {Case{11, 10, true}, Case{10, 10, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.levels);
        // Without this the second case would find the first one's eleven lines in the listing as
        // well and see 21 levels.
        std::filesystem::remove(stage.Dirs().Documents("listing.dat"));
        OwnLevels(c.levels);
        // Cleared before each opening, so the check below sees what this visit did: an empty list
        // turns the flag on, any other leaves it off.
        game.globals.showEditorTutorial = false;
        auto* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->cells.size(), c.firstPage);
        EXPECT_FALSE(Shows(*list->prevSetButton));
        EXPECT_EQ(Shows(*list->nextSetButton), c.next);
        EXPECT_EQ(game.globals.showEditorTutorial, c.levels == 0);
        if (c.next) {
            TapOn(*list->nextSetButton->displayGroup);
            EXPECT_EQ(list->cells.size(), 1u) << "the eleventh alone";
            EXPECT_TRUE(Shows(*list->prevSetButton));
            EXPECT_FALSE(Shows(*list->nextSetButton));
        }
        game.states.PopState();
        Frames(10);
    }
}

TEST_F(CustomListTest, NextFromAFullLastPageStepsBackAndHidesTheNextArrow) {
    // Ten levels fill two pages of five, so the second page looks as if more might follow.
    ServerLevels(10);
    auto* list = Open();
    GoGlobal(*list);
    ASSERT_EQ(list->rows.size(), 5u);
    EXPECT_TRUE(Shows(*list->nextSetButton));
    EXPECT_FALSE(Shows(*list->prevSetButton));
    TapOn(*list->nextSetButton->displayGroup);
    ASSERT_TRUE(AnsweredRequests(2));
    Frames(5);
    ASSERT_EQ(list->rows.size(), 5u);
    EXPECT_TRUE(Shows(*list->nextSetButton));
    TapOn(*list->nextSetButton->displayGroup);
    // One tap costs two requests here: from=11 comes back empty, and the list then asks from=6
    // again by itself. The count therefore goes from 2 to 4.
    ASSERT_TRUE(AnsweredRequests(4));
    Frames(5);
    EXPECT_EQ(ListTargets(), (std::vector<std::string>{"from=1", "from=6", "from=11", "from=6"}));
    EXPECT_EQ(list->globalStartIndex, 6);
    EXPECT_EQ(list->rows.size(), 5u);
    EXPECT_FALSE(Shows(*list->nextSetButton)) << "the page shown again is the last";
    EXPECT_TRUE(Shows(*list->prevSetButton));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(CustomListTest, AnEmptyFirstPageSaysSoOverAnEmptyPage) {
    auto* list = Open();
    // The fake holds no levels in this test, so the first page asked for is already empty and
    // there is no earlier one to step back to.
    GoGlobal(*list);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.Last().message, "There were no results found matching your search request!");
    EXPECT_TRUE(list->rows.empty());
    EXPECT_FALSE(Shows(*list->nextSetButton));
    EXPECT_FALSE(Shows(*list->prevSetButton));
    EXPECT_EQ(list->listMode, 1);
}

// A silent server is given up at the client's time-out, while the screen runs on.
TEST_F(CustomListTest, ABrokenServerShowsTheAlertAndFallsBackToTheOwnLevels) {
    // The silent case takes the longest, as it lasts until the fixture's time-out of 1500 ms, well
    // inside the eight seconds that AnsweredRequests waits for the activity sign to go.
    for (Misbehaviour how : {Misbehaviour::Garbage, Misbehaviour::Status500,
                             Misbehaviour::Truncated, Misbehaviour::Silent}) {
        SCOPED_TRACE(static_cast<int>(how));
        fake.Misbehave("/api/levels", how);
        // Emptied each round, so that the alert found below belongs to this misbehaviour and not
        // to the one before.
        alerts.shown.clear();
        auto* list = Open();
        GoGlobal(*list);
        Frames(20);
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(alerts.Last().message, CustomListState::kConnectionTrouble);
        EXPECT_EQ(list->listMode, 0);
        // The remembered mode has to fall back too: the next round opens the browser again, and
        // its GoGlobal tap counts on starting from the own levels.
        EXPECT_EQ(community.lastListMode, 0);
        EXPECT_FALSE(list->midSwap);
        EXPECT_EQ(list->localNavbar->y, 0) << "the own levels' bar is back in place";
        EXPECT_FALSE(nativeUi.Activity().IsShown());
        game.states.PopState();
        Frames(10);
    }
}

// A reply that comes after the player left the global list belongs to no page: it neither
// builds one nor switches the list back and forth.
TEST_F(CustomListTest, AReplyAfterTheSwitchBackToTheOwnLevelsIsDropped) {
    OwnLevels(2);
    fake.Misbehave("/api/levels", Misbehaviour::Silent);
    auto* list = Open();
    TapOn(*list->modeSwitch);
    Frames(20);  // the screen keeps running while the server says nothing
    ASSERT_EQ(list->listMode, 1);
    // Leaves the global list while its request is still open, which is what makes the coming
    // failure a late one.
    list->SwitchModes();
    Frames(20);
    ASSERT_EQ(list->listMode, 0);
    // The silent request times out on its own.
    Frames(20);
    // The wait is in real time and outlasts the 1500 ms time-out. The web client is polled from a
    // frame listener, so it takes the frames after the sleep to bring the failure in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    Frames(20);
    EXPECT_EQ(list->listMode, 0);
    EXPECT_EQ(list->cells.size(), 2u);
    EXPECT_TRUE(alerts.shown.empty());
    // The one request is the unanswered one: neither the switch back nor the time-out sent
    // another.
    EXPECT_EQ(fake.Requests().size(), 1u);
    EXPECT_FALSE(nativeUi.Activity().IsShown());
}

TEST_F(CustomListTest, TheListModeAndTheLastOptionsOutliveTheVisit) {
    // Seven levels leave two for the second page, which is how the row count below tells it from
    // the first.
    ServerLevels(7);
    auto* list = Open();
    GoGlobal(*list);
    TapOn(*list->nextSetButton->displayGroup);
    ASSERT_TRUE(AnsweredRequests(2));
    game.states.PopState();
    Frames(10);
    list = Open();
    // No tap is needed this time. The browser reopens in the global mode it was left in and sends
    // the third request itself.
    ASSERT_TRUE(AnsweredRequests(3));
    Frames(5);
    EXPECT_EQ(list->listMode, 1);
    EXPECT_EQ(ListTargets().back(), "from=6") << "the page last asked is asked again";
    EXPECT_EQ(list->rows.size(), 2u);
    EXPECT_EQ(list->globalStartIndex, 1) << "while the arrows start from the first page";
}

}  // namespace
}  // namespace pibbet

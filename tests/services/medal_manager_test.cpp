/*
 * Drives a MedalManager with stats posted to a blackboard and checks the medals, toasts, unlocks
 * and file that result. A test posts to medalBoard and then calls Update, which takes in the
 * pending posts, marks rows of medalList as earned, hands messages to the postMessage callback and
 * saves medals.dat when a saving rule applies. The fixture collects those messages in posted and
 * the unlocks in a fake game centre, so both can be compared in order. The two MedalList tests
 * need no manager: they check the medal table and the comparison rule that decides whether a stat
 * is good enough.
 */
#include "services/medal_manager.h"

#include <gtest/gtest.h>

#include "common/fakes/fake_game_centre.h"
#include "common/temp_documents.h"
#include "services/player.h"

namespace pibbet {
namespace {

using testing::TempDocuments;

class MedalTest : public ::testing::Test {
protected:
    // The manager is wired before any test body runs. The callback captures this and appends to
    // posted, so messages keep the order in which the manager sent them, and tests may index them.
    MedalTest() {
        medals.UseFile(docs.Path("medals.dat"));
        medals.postMessage = [this](Message m) { posted.push_back(std::move(m)); };
        medals.gameCentre = &gameCentre;
    }

    // The name must match exactly, including a line break inside it, as in "Breaking Into\nFort
    // Knox". An unknown name throws, so a misspelt medal fails the test instead of passing as a
    // medal that was not earned.
    const MedalRow& Medal(const std::string& name) const {
        for (const MedalRow& m : medals.medalList) {
            if (m.name == name) return m;
        }
        throw std::runtime_error("no medal " + name);
    }
    // Gives one entry for each SpawnNotification, in posting order, and passes over other
    // messages. A notification without a name, such as the gift for many deaths, yields an empty
    // string, so the size of the result still equals the number of toasts.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> names;
        for (const Message& m : posted) {
            if (m.id == "SpawnNotification")
                names.push_back(m.Field("data").AsRecord().count("name")
                                    ? m.Field("data").AsRecord().at("name").AsText()
                                    : "");
        }
        return names;
    }

    // Members are built in the order they are declared. The player needs analytics, and the
    // manager needs both boards, the player and lastLevelPlayed, so these must stay above it.
    TempDocuments docs;
    Blackboard medalBoard;
    Blackboard analytics;
    Player player{analytics};
    // The manager sees later changes to this variable: the gift test sets it to 37 after
    // construction and finds 37 in the analytics key.
    int lastLevelPlayed = 12;
    MedalManager medals{medalBoard, analytics, player, lastLevelPlayed};
    std::vector<Message> posted;
    FakeGameCentre gameCentre;
};

// The table as shipped: the achievement ids are the game centre's, the names are what
// medals.dat stores, the images are the art's.
TEST(MedalList, FifteenRowsInOrder) {
    using Op = RequirementOp;
    // One expected medal, with its fields in the order in which the table below lists them.
    struct Row {
        const char* name;
        const char* image;
        const char* description;
        bool hidden;
        bool transient;
        const char* id;
        std::vector<Requirement> reqs;
    };
    // Builds a numeric threshold that is met on reaching it: atLeast("GumDropsEarned", 9) holds at
    // 9 and fails at 8.
    auto atLeast = [](const char* stat, double n) {
        return Requirement{stat, n, Op::GreaterEqual};
    };
    // Builds a boolean requirement. The stat has to be posted as a boolean, because the number 1
    // does not equal true under the comparison rule.
    auto isTrue = [](const char* stat) { return Requirement{stat, true, Op::Equal}; };
    // The first nine rows read running totals and are lasting; the last six are transient, which
    // changes when their stats are saved. Hidden is a separate flag: "Start a new game" is
    // transient but not hidden.
    const std::vector<Row> rows = {
        {"Sweet Victory",
         "achieve_icon_sweetvictory.png",
         "Collect your first prize\nin game.",
         false,
         false,
         "velk.sweetvictory",
         {atLeast("GumDropsEarned", 1)}},
        {"Goody Goody Gumdrops",
         "achieve_icon_goodygumdrops.png",
         "Collect 9 prizes in game.",
         false,
         false,
         "velk.goodygoodygumdrops",
         {atLeast("GumDropsEarned", 9)}},
        {"King of Candy",
         "achieve_icon_kingofcandy.png",
         "Collect 18 prizes in game.",
         false,
         false,
         "velk.kingofcandy",
         {atLeast("GumDropsEarned", 18)}},
        {"Olympian",
         "achieve_icon_gold30.png",
         "Get 30 gold medals.",
         false,
         false,
         "velk.olympian",
         {atLeast("GoldMedalsEarned", 30)}},
        {"The Midas Touch",
         "achieve_icon_gold60.png",
         "Get 60 gold medals.",
         false,
         false,
         "velk.themidastouch",
         {atLeast("GoldMedalsEarned", 60)}},
        {"Breaking Into\nFort Knox",
         "achieve_icon_gold90.png",
         "Get 90 gold medals.",
         false,
         false,
         "velk.breakingintofortknox",
         {atLeast("GoldMedalsEarned", 90)}},
        {"Down the Rabbit Hole",
         "achieve_icon_finish_act1.png",
         "Complete Act 1.",
         false,
         false,
         "velk.downtherabbithole",
         {atLeast("LevelsBeaten", 30)}},
        {"Denouement",
         "achieve_icon_finish_act2.png",
         "Complete Act 2.",
         false,
         false,
         "velk.denouement",
         {atLeast("LevelsBeaten", 60)}},
        {"The Great Escape",
         "achieve_icon_finish_act3.png",
         "Complete Act 3.",
         false,
         false,
         "velk.thegreatescape",
         {atLeast("LevelsBeaten", 90)}},
        {"Start a new game",
         "achieve_icon_startnewgame.png",
         "All you have to do is start\na new game.",
         false,
         true,
         "velk.startanewgame",
         {isTrue("GameStarted")}},
        {"Hang Time",
         "achieve_icon_hangtime.png",
         "Spend 3 seconds above (off)\nthe screen.",
         true,
         true,
         "velk.hangtime",
         {atLeast("HangTime", 3)}},
        {"Boring",
         "achieve_icon_boring.png",
         "Don't do anything in game\nfor 2 minutes.",
         true,
         true,
         "velk.boring",
         {atLeast("IdleTime", 120)}},
        {"Book Worm",
         "achieve_icon_bookworm.png",
         "View the tutorials from the\noptions menu.",
         true,
         true,
         "velk.bookworm",
         {isTrue("TutorialsViewed")}},
        {"Never Say Die",
         "achieve_icon_neversaydie.png",
         "Beat a level after dying 20 or\nmore times.",
         true,
         true,
         "velk.neversaydie",
         {atLeast("DeathCount", 20), isTrue("LevelBeaten")}},
        {"Forced Participation",
         "achieve_icon_readcredits.png",
         "Wait for the credits to finish\nrolling.",
         true,
         true,
         "velk.forcedparticipation",
         {isTrue("CreditsWrapping")}},
    };
    std::vector<MedalRow> list = MakeMedalList();
    // The sizes must agree before the loop, since it uses one index for both lists.
    ASSERT_EQ(list.size(), rows.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Row& want = rows[i];
        const MedalRow& row = list[i];
        // Counts from 1, so a failure names the medal by its position in the table.
        SCOPED_TRACE("medal " + std::to_string(i + 1));
        EXPECT_EQ(row.name, want.name);
        EXPECT_EQ(row.image, want.image);
        EXPECT_EQ(row.description, want.description);
        EXPECT_EQ(row.hidden, want.hidden);
        EXPECT_EQ(row.transient, want.transient);
        EXPECT_EQ(row.id, want.id);
        EXPECT_FALSE(row.earned);
        // Stops here on a different number of requirements, because the inner loop would otherwise
        // read past the end of the expected ones.
        ASSERT_EQ(row.reqs.size(), want.reqs.size());
        for (size_t r = 0; r < row.reqs.size(); ++r) {
            EXPECT_EQ(row.reqs[r].name, want.reqs[r].name);
            EXPECT_EQ(row.reqs[r].val, want.reqs[r].val);
            EXPECT_EQ(row.reqs[r].op, want.reqs[r].op);
        }
    }
}

// Checks MeetsRequirement by itself: the posted value is the left operand and the requirement's
// value the right one, so 4.0 with Greater 3.0 is met.
TEST(MedalList, RequirementOps) {
    using Op = RequirementOp;
    struct Case {
        BoardValue value;
        Requirement req;
        bool met;
    };
    // The cases sit on the boundaries: 2.99 misses a GreaterEqual of 3.0, with no rounding, while
    // 3.0 meets it. Values of different kinds fail under NotEqual too, so NotEqual is not simply
    // the opposite of Equal. Contains looks for the requirement's text inside the value and reads
    // a number as text, so 12.0 contains "2"; a numeric requirement is not found in "abc". Texts
    // can also be ordered, with "b" greater than "a".
    const std::vector<Case> cases = {
        {3.0, {"x", 3.0, Op::Equal}, true},
        {3.0, {"x", 3.0, Op::NotEqual}, false},
        {2.99, {"x", 3.0, Op::GreaterEqual}, false},
        {3.0, {"x", 3.0, Op::GreaterEqual}, true},
        {4.0, {"x", 3.0, Op::Greater}, true},
        {3.0, {"x", 3.0, Op::Lesser}, false},
        {3.0, {"x", 3.0, Op::LesserEqual}, true},
        {true, {"x", true, Op::Equal}, true},
        {false, {"x", true, Op::Equal}, false},
        {false, {"x", true, Op::NotEqual}, true},
        {true, {"x", true, Op::Greater}, false},
        {1.0, {"x", true, Op::Equal}, false},  // kinds differ
        {true, {"x", 1.0, Op::NotEqual}, false},
        {std::string("level twelve"), {"x", std::string("twelve"), Op::Contains}, true},
        {std::string("level"), {"x", std::string("twelve"), Op::Contains}, false},
        {12.0, {"x", std::string("2"), Op::Contains}, true},
        {std::string("abc"), {"x", 3.0, Op::Contains}, false},
        {std::string("b"), {"x", std::string("a"), Op::Greater}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(MeetsRequirement(cases[i].value, cases[i].req), cases[i].met) << "case " << i;
    }
}

// Each medal, from nothing to the posts that earn it: one toast, one unlock.
TEST_F(MedalTest, EachMedalIsEarnedByItsStats) {
    struct Post {
        const char* id;
        BoardValue val;
    };
    // The almost posts must leave the medal unearned and the earn posts must then complete it. The
    // first list is empty where the very first post is enough.
    struct Case {
        const char* medal;
        std::vector<Post> almost;  // not yet enough
        std::vector<Post> earn;
    };
    // Thresholds are approached from just below, for example 29 and then 30 gold medals. "Never
    // Say Die" needs both its stats at once: the almost posts pass through 19 deaths with the
    // level beaten and end at 25 deaths with LevelBeaten back at false, so the medal waits for the
    // final true.
    const std::vector<Case> cases = {
        {"Sweet Victory", {}, {{"GumDropsEarned", 1.0}}},
        {"Goody Goody Gumdrops", {{"GumDropsEarned", 8.0}}, {{"GumDropsEarned", 9.0}}},
        {"King of Candy", {{"GumDropsEarned", 17.0}}, {{"GumDropsEarned", 18.0}}},
        {"Olympian", {{"GoldMedalsEarned", 29.0}}, {{"GoldMedalsEarned", 30.0}}},
        {"The Midas Touch", {{"GoldMedalsEarned", 59.0}}, {{"GoldMedalsEarned", 60.0}}},
        {"Breaking Into\nFort Knox", {{"GoldMedalsEarned", 89.0}}, {{"GoldMedalsEarned", 90.0}}},
        {"Down the Rabbit Hole", {{"LevelsBeaten", 29.0}}, {{"LevelsBeaten", 30.0}}},
        {"Denouement", {{"LevelsBeaten", 59.0}}, {{"LevelsBeaten", 60.0}}},
        {"The Great Escape", {{"LevelsBeaten", 89.0}}, {{"LevelsBeaten", 90.0}}},
        {"Start a new game", {{"GameStarted", false}}, {{"GameStarted", true}}},
        {"Hang Time", {{"HangTime", 2.96}}, {{"HangTime", 3.0}}},
        {"Boring", {{"IdleTime", 119.99}}, {{"IdleTime", 120.0}}},
        {"Book Worm", {{"TutorialsViewed", false}}, {{"TutorialsViewed", true}}},
        {"Never Say Die",
         {{"DeathCount", 19.0},
          {"LevelBeaten", true},
          {"LevelBeaten", false},
          {"DeathCount", 25.0}},
         {{"LevelBeaten", true}}},
        {"Forced Participation", {{"CreditsWrapping", false}}, {{"CreditsWrapping", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medal);
        // Each case starts from nothing. Stats, messages or unlocks left from the case before
        // could otherwise satisfy the checks below.
        medals.Init();
        // Assigning an empty board keeps the same object in place, so the manager, which was given
        // this board at construction, goes on reading the one the test posts to.
        medalBoard = Blackboard();
        posted.clear();
        gameCentre.achievements.clear();
        for (const Post& p : c.almost) medalBoard.Post(p.id, p.val);
        medals.Update(true);
        EXPECT_FALSE(Medal(c.medal).earned);
        for (const Post& p : c.earn) medalBoard.Post(p.id, p.val);
        medals.Update(true);
        EXPECT_TRUE(Medal(c.medal).earned);
        // Calling back() on an empty vector is undefined, so emptiness is ruled out first, here
        // and for the unlocks below.
        ASSERT_FALSE(Toasts().empty());
        // The last toast is compared because lower medals may have come before it. In the "King of
        // Candy" case, 17 prizes already earn the two smaller prize medals, and the 18th adds the
        // third toast.
        EXPECT_EQ(Toasts().back(), c.medal);
        ASSERT_FALSE(gameCentre.achievements.empty());
        // The unlock carries the row's game centre id, not the medal's name.
        EXPECT_EQ(gameCentre.achievements.back(), std::make_pair(Medal(c.medal).id, false));
    }
}

TEST_F(MedalTest, AToastCarriesTheMedalRow) {
    // A single jump from nothing to 90 passes three thresholds, so one Update has to award three
    // medals.
    medalBoard.Post("GoldMedalsEarned", 90.0);
    medals.Update(true);
    ASSERT_EQ(Toasts().size(), 3u);  // 30, 60 and 90 together, in table order
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Olympian", "The Midas Touch",
                                                  "Breaking Into\nFort Knox"}));
    // Index 2 is the third toast, which holds as long as these posts send no message other than
    // the toasts.
    const ValueRecord& data = posted[2].Field("data").AsRecord();
    EXPECT_EQ(data.at("description").AsText(), "Get 90 gold medals.");
    EXPECT_EQ(data.at("image").AsText(), "achieve_icon_gold90.png");
    // Earned once: later posts raise nothing.
    medalBoard.Post("GoldMedalsEarned", 91.0);
    medals.Update(true);
    EXPECT_EQ(Toasts().size(), 3u);
}

TEST_F(MedalTest, WhenTheFileIsSaved) {
    // A stat of an unearned lasting medal saves at every post.
    medalBoard.Post("GumDropsEarned", 1, BoardOp::Add);
    // This first save proves little about the stat rule, since the same post also earns "Sweet
    // Victory". The posts up to 8 below earn nothing and show that the stat alone causes a save.
    medals.Update(true);
    EXPECT_TRUE(Medal("Sweet Victory").earned);
    // An entry is a key, an equals sign, a value and a closing comma. Earned medals come first
    // under the repeated key MedalEarned, and a # marks a number.
    EXPECT_EQ(docs.Read("medals.dat"), "MedalEarned=Sweet Victory,GumDropsEarned=#1,");
    // Seven more prizes make 8, one short of the next medal, which is lasting and reads this stat.
    for (int i = 2; i <= 8; ++i) medalBoard.Post("GumDropsEarned", 1, BoardOp::Add);
    medals.Update(true);
    EXPECT_EQ(docs.Read("medals.dat"), "MedalEarned=Sweet Victory,GumDropsEarned=#8,");

    // A stat no medal reads changes the board but not the file.
    medalBoard.Post("CustomLevelMade", true);
    medals.Update(true);
    EXPECT_EQ(docs.Read("medals.dat"), "MedalEarned=Sweet Victory,GumDropsEarned=#8,");

    // A transient medal's stat saves only when the medal is earned.
    medalBoard.Post("HangTime", 1.5);
    medals.Update(true);
    EXPECT_EQ(docs.Read("medals.dat"), "MedalEarned=Sweet Victory,GumDropsEarned=#8,");

    // Earning a medal writes the whole board. CustomLevelMade and HangTime were held back until
    // now and reach the file together with the ninth prize.
    medalBoard.Post("GumDropsEarned", 1, BoardOp::Add);  // the ninth
    medals.Update(true);
    EXPECT_TRUE(Medal("Goody Goody Gumdrops").earned);
    EXPECT_EQ(docs.Read("medals.dat"),
              "MedalEarned=Sweet Victory,MedalEarned=Goody Goody Gumdrops,CustomLevelMade=true,"
              "GumDropsEarned=#9,HangTime=#1.5,");
}

TEST_F(MedalTest, TwentyDeathsGiveTheGiftOnce) {
    // Set after the manager was built, so the key checked below shows which level was current when
    // the deaths were counted.
    lastLevelPlayed = 37;
    for (int death = 1; death <= 22; ++death) {
        medalBoard.Post("DeathCount", 1, BoardOp::Add);
        // Updating after each post lets the manager see the counts 20, 21 and 22 as separate
        // changes.
        medals.Update(true);
    }
    EXPECT_EQ(*analytics.Find("SetDiedALotOn_37"), BoardValue(true));
    // The same key is posted three times, and Iterate lists it three times: it counts pending
    // posts, not distinct keys.
    EXPECT_EQ(analytics.Iterate().size(), 3u);  // deaths 20, 21 and 22
    // This flag is what the player keeps of the gift. Deaths 21 and 22 are past the limit as well,
    // yet the inventory stays at one.
    EXPECT_TRUE(player.hasBeenPitied);
    EXPECT_EQ(player.InventoryCount("beatLevel"), 1);

    int gifts = 0;
    int reevaluations = 0;
    for (const Message& m : posted) {
        if (m.id == "ReevaluateAffordables") ++reevaluations;
        if (m.id != "SpawnNotification") continue;
        const ValueRecord& data = m.Field("data").AsRecord();
        // Checked on every notification, so it also shows that no medal toast was sent, as those
        // carry a name.
        EXPECT_EQ(data.count("name"), 0u);
        EXPECT_EQ(data.at("image").AsText(), "shop_icon_beatlevel.png");
        // Both times count from the moment the toast starts, so this one begins to fall at 7.5
        // seconds and is gone at 8.
        EXPECT_EQ(data.at("hoverTime").AsNumber(), 7.5);
        EXPECT_EQ(data.at("fallTime").AsNumber(), 8);
        ++gifts;
    }
    EXPECT_EQ(gifts, 1);
    // Sent once, like the gift, and not again for the later deaths.
    EXPECT_EQ(reevaluations, 1);
    // With 22 deaths the count is high enough, but LevelBeaten has not been posted yet.
    EXPECT_FALSE(Medal("Never Say Die").earned);

    medalBoard.Post("LevelBeaten", true);
    medals.Update(true);
    EXPECT_TRUE(Medal("Never Say Die").earned);
}

TEST_F(MedalTest, StoredMedalsComeBackSilently) {
    // Entries are divided at commas, so the line break stays part of the medal's name. The medals
    // are listed out of table order, which makes no difference to loading.
    docs.Write("medals.dat",
               "MedalEarned=Breaking Into\nFort Knox,MedalEarned=Olympian,GameStarted=true,"
               "LevelsBeaten=#30,HangTime=#2.75,CustomLevelMade=false,");
    medals.LoadFromFile();
    EXPECT_TRUE(Medal("Breaking Into\nFort Knox").earned);
    EXPECT_TRUE(Medal("Olympian").earned);
    // The file has no MedalEarned entry for this medal. Loading checks the stored stats against
    // the requirements too, so a reached threshold still counts.
    EXPECT_TRUE(Medal("Start a new game").earned);      // from the stored stat
    EXPECT_TRUE(Medal("Down the Rabbit Hole").earned);  // likewise
    // Nothing is inferred from a higher medal: the one for 90 gold medals is stored, but neither
    // this medal nor the gold count is.
    EXPECT_FALSE(Medal("The Midas Touch").earned);
    // The stored 2.75 seconds are short of 3, so the stat returns without its medal.
    EXPECT_FALSE(Medal("Hang Time").earned);
    EXPECT_EQ(*medalBoard.Find("HangTime"), BoardValue(2.75));
    EXPECT_EQ(*medalBoard.Find("CustomLevelMade"), BoardValue(false));
    // MedalEarned entries set rows and must not turn up on the board as a stat.
    EXPECT_EQ(medalBoard.Find("MedalEarned"), nullptr);
    // Medals from an earlier session must not be announced or unlocked a second time.
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(gameCentre.achievements.empty());
    // Loaded stats leave no pending changes, so the next Update does not take them for new posts.
    EXPECT_TRUE(medalBoard.Iterate().empty());
    EXPECT_FALSE(docs.Exists("medals.dat.damaged"));
}

TEST_F(MedalTest, RoundTrip) {
    medalBoard.Post("GoldMedalsEarned", 60.0);
    // A long fraction shows whether writing a number as text loses digits.
    medalBoard.Post("IdleTime", 0.123456789);
    medalBoard.Post("TutorialsViewed", true);
    medals.Update(true);
    // Saves explicitly, so the comparison does not depend on which of the posts above caused a
    // save.
    ASSERT_TRUE(medals.SaveToFile());

    // The second manager has its own board and player, so medals and stats can reach it only
    // through the file.
    Blackboard board2;
    Player player2{analytics};
    MedalManager reread{board2, analytics, player2, lastLevelPlayed};
    reread.UseFile(docs.Path("medals.dat"));
    reread.LoadFromFile();
    // Compares earned medals and stats as text; the next check compares the board values
    // themselves.
    EXPECT_EQ(reread.Serialize(), medals.Serialize());
    EXPECT_EQ(board2.Values(), medalBoard.Values());
}

TEST_F(MedalTest, GarbledEntriesAreSkipped) {
    // Two entries are usable, LevelsBeaten and GameStarted. The others fail on an unknown medal
    // name, a missing equals sign, a number in a form that is not accepted (nan, 0x3), a space in
    // the key, or a second equals sign. The last entry has no closing comma and is still read.
    const std::string text =
        "MedalEarned=No Such Medal,MedalEarned=Olympian!,junk,GumDropsEarned=#nan,"
        "HangTime=#0x3,Bad Id=true,LevelsBeaten=#12,Note=a=b,GameStarted=true";
    docs.Write("medals.dat", text);
    medals.LoadFromFile();
    for (const MedalRow& m : medals.medalList) {
        // GameStarted is the one surviving stat that meets a requirement; 12 levels are short of
        // 30.
        EXPECT_EQ(m.earned, m.name == "Start a new game") << m.name;
    }
    EXPECT_EQ(medalBoard.Values().size(), 2u);
    EXPECT_EQ(*medalBoard.Find("LevelsBeaten"), BoardValue(12.0));
    // The whole text is kept beside the file, so skipped entries are not lost when medals.dat is
    // next written.
    EXPECT_EQ(docs.Read("medals.dat.damaged"), text);
}

}  // namespace
}  // namespace pibbet

/*
 * Checks the player's profile: its defaults, the text file it is kept in, and the purchases and
 * collectibles that change it. Parse reads the file line by line and reports whether the whole
 * text was good, while LoadData works on the file named by UseFile and keeps a copy of a damaged
 * one. A purchase changes the player, saves, and is counted on the analytics board once the save
 * has succeeded. The install id comes from a function passed to the constructor, so tests can tell
 * a fresh id from a stored one.
 */
#include "services/player.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/temp_documents.h"
#include "services/blackboard.h"

namespace pibbet {
namespace {

using testing::ReadFixture;
using testing::TempDocuments;

// The id handed out by the test's own generator. A player that still has it did not take an id
// from a file.
constexpr const char* kUuid = "01234567-89AB-4CDE-F012-3456789ABCDE";
// The id written in the file texts below, different from the fresh one so that the two cannot be
// confused.
constexpr const char* kStoredId = "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5";

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() { player.UseFile(docs.Path("playerData.dat")); }

    TempDocuments docs;
    Blackboard analytics;
    // The analytics board is declared first because the player is built with it. The fixed
    // generator makes the saved file predictable to the last character.
    Player player{analytics, [] { return std::string(kUuid); }};
};

TEST(InstallId, HasTheVersionFourForm) {
    // The third group has to start with 4, while the fourth may be any hexadecimal digits. That is
    // looser than the UUID standard, which limits the fourth group's first digit.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::string a = MakeInstallId();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_TRUE(IsInstallId(a)) << a;
    // Two calls must give different ids, which rules out a constant or a generator seeded the same
    // way each time.
    EXPECT_NE(a, MakeInstallId());

    EXPECT_TRUE(IsInstallId(kUuid));
    EXPECT_TRUE(IsInstallId("FFFFFFFF-FFFF-4FFF-0FFF-FFFFFFFFFFFF"));  // any fourth group
    // Each text breaks one part of the form: empty, too short, too long, lower case, version 5, a
    // misplaced hyphen, a digit beyond F, and a line break in place of the last digit. The last
    // one matters because the id is read from a text file.
    for (const char* bad :
         {"", "ID", "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D", "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D55",
          "0a1b2c3d-4e5f-4a7b-c8d9-e0f1a2b3c4d5", "0A1B2C3D-4E5F-5A7B-C8D9-E0F1A2B3C4D5",
          "0A1B2C3D4E5F-4A7B-C8D9-E0F1A2B3C4D5-", "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4G5",
          "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D\n"}) {
        EXPECT_FALSE(IsInstallId(bad)) << bad;
    }
}

TEST_F(PlayerTest, ANewProfileWritesItsDefaults) {
    EXPECT_EQ(player.gumdrops, 0);
    EXPECT_EQ(player.colors, std::vector<int>{1});
    EXPECT_EQ(player.hats, std::vector<int>{1});
    EXPECT_EQ(player.currentHat, 1);
    EXPECT_EQ(player.currentColor, 1);
    EXPECT_TRUE(player.shakesToChange);

    ASSERT_TRUE(player.SaveData());
    // There are nine lines: user id, gumdrops, power-up counts, colours, hats, three flags and the
    // install id, with no line break at the end. The flags are the pity gift, shaking to change
    // and the no-shake notice. Power-ups are written even when their count is 0.
    EXPECT_EQ(docs.Read("playerData.dat"),
              std::string("0\n0\nbeatLevel:0,bulletTime:0,checkpoint:0,grapple:0,pegLegs:0,"
                          "powerDown:0,\n1,\n1,\nf\nt\nf\n") +
                  kUuid);

    // The next launch reads the same install id back.
    Player next(analytics);
    // This player was given no fixed generator, so finding the known id shows that it came from
    // the file.
    next.UseFile(docs.Path("playerData.dat"));
    next.LoadData();
    EXPECT_EQ(next.uuid, kUuid);
}

TEST_F(PlayerTest, NoFileChangesNothing) {
    player.LoadData();
    EXPECT_EQ(player.uuid, kUuid);
    // Loading does not create a profile; the file appears with the first save.
    EXPECT_FALSE(docs.Exists("playerData.dat"));
}

TEST_F(PlayerTest, ReadsAHandWrittenFileAndWritesItBack) {
    std::string fixture = ReadFixture("saves/playerData.dat");
    // An empty fixture would make the checks below fail for the wrong reason, so it stops the test
    // here.
    ASSERT_FALSE(fixture.empty());
    docs.Write("playerData.dat", fixture);
    player.LoadData();
    EXPECT_EQ(player.userID, 4242);
    EXPECT_EQ(player.gumdrops, 1500);
    EXPECT_EQ(player.InventoryCount("bulletTime"), 2);
    EXPECT_EQ(player.InventoryCount("beatLevel"), 1);
    EXPECT_EQ(player.colors, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(player.hats, (std::vector<int>{1, 2, 9, 24}));
    EXPECT_TRUE(player.hasBeenPitied);
    EXPECT_TRUE(player.shakesToChange);
    EXPECT_TRUE(player.gotNoShakeMsg);
    EXPECT_EQ(player.uuid, "0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5");
    EXPECT_FALSE(docs.Exists("playerData.dat.damaged"));

    ASSERT_TRUE(player.SaveData());
    Player again(analytics);
    // Parse must accept the saved text as whole. The next line compares the two players in
    // serialized form, which covers the saved fields together.
    ASSERT_TRUE(again.Parse(*docs.Read("playerData.dat")));
    EXPECT_EQ(again.Serialize(), player.Serialize());
}

// Each line is read by its own rule; a bad line keeps the default of that field only.
TEST(PlayerFile, LinesAndTheirRules) {
    // One file text with what it should leave in the player. The flag whole is the result expected
    // from Parse, and it is false when something in the text had to be dropped or was missing.
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const Player&)> check;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"user id 17 reads as no account",
         "17\n5\n\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) { EXPECT_EQ(p.userID, 0); }, true},
        {"colour 1 goes first, once",
         "0\n0\n\n3,1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // The file lists 3 before 1. Colour 1 is the default that a player has from the
             // start, so it is moved to the front and not added twice.
             EXPECT_EQ(p.colors, (std::vector<int>{1, 3}));
         },
         true},
        {"duplicate hats are owned once",
         "0\n0\n\n1,\n1,4,4,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // A repeated hat is merged without the file counting as damaged.
             EXPECT_EQ(p.hats, (std::vector<int>{1, 4}));
         },
         true},
        {"out-of-range ids are dropped",
         "0\n0\n\n1,0,8,2,\n1,99,-3,2.5,x,5,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // 0 and 8 lie outside the colours and are dropped, while the 2 after them is still
             // read.
             EXPECT_EQ(p.colors, (std::vector<int>{1, 2}));
             // Of the hats, 99 and -3 are out of range, 2.5 is not whole and x is no number. One
             // bad entry does not cost the player the rest of the line.
             EXPECT_EQ(p.hats, (std::vector<int>{1, 5}));
         },
         false},
        {"pitied when a t appears anywhere",
         "0\n0\n\n1,\n1,\nxtx\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) { EXPECT_TRUE(p.hasBeenPitied); }, true},
        {"shaking stays on for anything but f",
         "0\n0\n\n1,\n1,\nf\nno\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) { EXPECT_TRUE(p.shakesToChange); }, true},
        {"shaking off for exactly f",
         "0\n0\n\n1,\n1,\nf\nf\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) { EXPECT_FALSE(p.shakesToChange); }, true},
        {"no-shake notice only for exactly t",
         "0\n0\n\n1,\n1,\nf\nt\ntt\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) { EXPECT_FALSE(p.gotNoShakeMsg); }, true},
        {"lines ended by \\r\\n",
         "0\r\n0\r\n\r\n1,\r\n1,\r\nf\r\nf\r\nt\r\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // The carriage return has to be removed first: "f\r" is not exactly f and would leave
             // shaking on.
             EXPECT_FALSE(p.shakesToChange);
             EXPECT_TRUE(p.gotNoShakeMsg);
             EXPECT_EQ(p.uuid, kStoredId);
         },
         true},
        {"unknown power-up kinds are kept",
         "0\n0\nbulletTime:3,jetpack:2,\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             EXPECT_EQ(p.InventoryCount("bulletTime"), 3);
             // The name is not checked against known kinds, so jetpack keeps its count of 2. A
             // kind the file does not mention counts as 0.
             EXPECT_EQ(p.InventoryCount("jetpack"), 2);
             EXPECT_EQ(p.InventoryCount("powerDown"), 0);
         },
         true},
        {"a garbled power-up entry is dropped",
         "0\n0\nbulletTime:nan,powerDown,:4,beatLevel:1,\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-"
         "E0F1A2B3C4D5",
         [](const Player& p) {
             // The dropped entries have a count that is not a number, no colon, or no name.
             EXPECT_EQ(p.InventoryCount("bulletTime"), 0);
             EXPECT_EQ(p.InventoryCount("beatLevel"), 1);
         },
         false},
        {"power-up counts are whole numbers a wallet can buy",
         "0\n0\nbulletTime:2.5,powerDown:-1,beatLevel:1e12,pegLegs:1000000,grapple:7,\n1,\n1,"
         "\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // A fraction, a negative count and 1e12 are each refused, which leaves 0, while
             // 1000000 is accepted.
             EXPECT_EQ(p.InventoryCount("bulletTime"), 0);
             EXPECT_EQ(p.InventoryCount("powerDown"), 0);
             EXPECT_EQ(p.InventoryCount("beatLevel"), 0);
             EXPECT_EQ(p.InventoryCount("pegLegs"), 1000000);
             EXPECT_EQ(p.InventoryCount("grapple"), 7);
         },
         false},
        {"a cut or malformed install id leaves the fresh one",
         "0\n0\n\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D",
         [](const Player& p) { EXPECT_EQ(p.uuid, kUuid); }, false},
        {"an empty install id leaves the fresh one", "0\n0\n\n1,\n1,\nf\nt\nf\n\n",
         [](const Player& p) { EXPECT_EQ(p.uuid, kUuid); }, false},
        {"garbled numbers keep their defaults",
         "0x11\n1e999\n\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5",
         [](const Player& p) {
             // Hexadecimal is not accepted. The user id alone could not show this, since 0x11 is
             // 17 and 17 also reads as 0; the false result from Parse does.
             EXPECT_EQ(p.userID, 0);
             // 1e999 is too large for a double, so the default stays. The good install id further
             // down is still read.
             EXPECT_EQ(p.gumdrops, 0);
             EXPECT_EQ(p.uuid, kStoredId);
         },
         false},
        {"cut after the gumdrops", "12\n300",
         [](const Player& p) {
             // The two lines that are there count, and everything after the cut keeps its default,
             // including the fresh install id.
             EXPECT_EQ(p.userID, 12);
             EXPECT_EQ(p.gumdrops, 300);
             EXPECT_TRUE(p.shakesToChange);
             EXPECT_EQ(p.uuid, kUuid);
         },
         false},
        {"an empty file", "", [](const Player& p) { EXPECT_EQ(p.uuid, kUuid); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board and a new player for each case, so a field left at its default cannot come
        // from an earlier text.
        Blackboard analytics;
        Player player(analytics, [] { return std::string(kUuid); });
        EXPECT_EQ(player.Parse(c.text), c.whole);
        c.check(player);
    }
}

TEST_F(PlayerTest, ADamagedFileIsKeptBesideTheNewOne) {
    // Colour 77 does not exist and the remaining lines are missing, but the gumdrops can be read.
    docs.Write("playerData.dat", "5\n9000\n\n1,77,\n");
    player.LoadData();
    EXPECT_EQ(player.gumdrops, 9000);
    EXPECT_EQ(docs.Read("playerData.dat.damaged"), "5\n9000\n\n1,77,\n");
    // Later changes must leave the copy exactly as the damaged file was.
    player.AddGumdrops(1);
    EXPECT_EQ(docs.Read("playerData.dat.damaged"), "5\n9000\n\n1,77,\n");
}

TEST_F(PlayerTest, GumdropPackRefundCanGoNegative) {
    player.gumdrops = 300;
    // The second argument makes this a refund: the pack's 1000 gumdrops are taken back, and 300 -
    // 1000 = -700. The balance is not stopped at 0.
    player.GetPurchaseable(26, true);
    EXPECT_EQ(player.gumdrops, -700);
    // A refund is not counted as a purchase.
    EXPECT_TRUE(analytics.Iterate().empty());
    // The balance is on the second line, and the refund has already saved it without a call to
    // SaveData.
    EXPECT_TRUE(docs.Read("playerData.dat")->starts_with("0\n-700\n"));
}

TEST_F(PlayerTest, PurchasesGrantTheRowAndCountIt) {
    player.gumdrops = 120;
    player.GetPurchaseable(23, false);  // Bullet Time, 50
    EXPECT_EQ(player.gumdrops, 70);
    EXPECT_EQ(player.InventoryCount("bulletTime"), 1);
    // Find returns a null pointer for a key that was not posted, so this is checked before the
    // value is read. The key ends with the name of the shop row.
    ASSERT_NE(analytics.Find("SumPurchase_Bullet Time"), nullptr);
    EXPECT_EQ(*analytics.Find("SumPurchase_Bullet Time"), BoardValue(1.0));

    player.gumdrops = 5000;
    player.GetPurchaseable(13, false);  // Cat: hat 15
    player.GetPurchaseable(1, false);   // Ninjy: colour 2
    player.GetPurchaseable(27, false);  // a pack of 6000
    // The hat and the colour cost 1000 each and the pack adds 6000, which gives 9000.
    EXPECT_EQ(player.gumdrops, 5000 - 1000 - 1000 + 6000);
    EXPECT_EQ(player.hats, (std::vector<int>{1, 15}));
    EXPECT_EQ(player.colors, (std::vector<int>{1, 2}));
    // The row's name goes into the key unchanged, line break included.
    EXPECT_NE(analytics.Find("SumPurchase_Medium\nGumdrop Pack"), nullptr);

    Player reread(analytics);
    // Reading the file back shows that the purchases were saved as they were made.
    reread.Parse(*docs.Read("playerData.dat"));
    EXPECT_EQ(reread.gumdrops, 9000);
    EXPECT_EQ(reread.hats, player.hats);
}

TEST_F(PlayerTest, APurchaseThatCannotBeSavedIsTakenBackWhole) {
    player.gumdrops = 5000;
    // The folder gone does not exist, so each save fails.
    player.UseFile(docs.Path("gone/playerData.dat"));
    // The kinds change different fields, and each has to be undone: without that, row 27 would
    // leave 11000 gumdrops and row 13 an extra hat.
    for (int row : {13, 1, 23, 27}) {  // a hat, a colour, a power-up, a pack
        SCOPED_TRACE(row);
        EXPECT_FALSE(player.GetPurchaseable(row, false));
        EXPECT_EQ(player.gumdrops, 5000);
        EXPECT_EQ(player.hats, std::vector<int>{1});
        EXPECT_EQ(player.colors, std::vector<int>{1});
        EXPECT_EQ(player.InventoryCount("bulletTime"), 0);
    }
    EXPECT_TRUE(analytics.Iterate().empty()) << "nothing bought, nothing counted";
}

TEST_F(PlayerTest, OwnershipOfShopRows) {
    // Ownership is read from these lists through the row's item: row 13 sells hat 15, so the list
    // holds 15 and not 13.
    player.hats = {1, 15};
    player.colors = {1, 2};
    EXPECT_TRUE(player.HasPurchaseable(13));   // hat 15
    EXPECT_FALSE(player.HasPurchaseable(14));  // hat 16
    EXPECT_TRUE(player.HasPurchaseable(1));    // colour 2
    EXPECT_FALSE(player.HasPurchaseable(2));
    // Even with four in stock the row does not count as owned, so it can be bought again.
    player.inventory["bulletTime"] = 4;
    EXPECT_FALSE(player.HasPurchaseable(23));  // power-ups and packs are never owned
    EXPECT_FALSE(player.HasPurchaseable(26));
    // Row numbers 0 and 29 give false instead of an error.
    EXPECT_FALSE(player.HasPurchaseable(0));
    EXPECT_FALSE(player.HasPurchaseable(29));
}

TEST_F(PlayerTest, CollectiblesGrantHatsOrGumdrops) {
    player.GetCollectible(5);
    player.GetCollectible(10);
    // Between them the two collectibles give hat 2 and 500 gumdrops.
    EXPECT_EQ(player.hats, (std::vector<int>{1, 2}));
    EXPECT_EQ(player.gumdrops, 500);
    player.GetCollectible(7);  // no collectible there
    // An unknown shop row changes nothing either, so a wrong number costs the player nothing.
    player.GetPurchaseable(99, false);
    EXPECT_EQ(player.gumdrops, 500);
    EXPECT_EQ(player.hats, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace pibbet

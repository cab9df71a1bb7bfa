/*
 * Pins the built-in level table at its edges and over its whole range. Sweeps over indexes 0 to 90
 * check what holds for the rows, and spot checks on single rows catch a table that is well formed
 * but shifted by one. Lookups are static and share no state, so the tests can run in any order.
 */
#include "play/level_list.h"

#include <gtest/gtest.h>

#include <set>

namespace pibbet {
namespace {

TEST(LevelList, EveryLevelHasAFileAndOrderedTimes) {
    std::set<std::string> files;
    for (int i = 0; i <= 90; ++i) {
        std::optional<std::string> file = LevelList::GetLevel(i);
        // Stops the test on an empty result, since the next lines dereference it.
        ASSERT_TRUE(file) << "level " << i;
        EXPECT_TRUE(file->ends_with(".lvl")) << *file;
        files.insert(*file);
    }
    EXPECT_EQ(files.size(), 91u) << "two levels share a file";

    // Starts at 1 because level 0 has 999 for all three times, which the strict ordering would
    // reject.
    for (int i = 1; i <= 90; ++i) {
        LevelTimes t = LevelList::GetTimes(i);
        EXPECT_GT(t.silver, t.gold) << "level " << i;
        EXPECT_GT(t.gold, t.best) << "level " << i;
        EXPECT_GT(t.best, 0) << "level " << i;
    }
}

TEST(LevelList, RowsAtTheEdges) {
    EXPECT_EQ(LevelList::GetLevel(0), "The_Beginning.lvl");
    EXPECT_EQ(LevelList::GetLevel(1), "Easy_Goings.lvl");
    EXPECT_EQ(LevelList::GetLevel(90), "The_Great_Escape.lvl");

    LevelTimes guided = LevelList::GetTimes(0);
    EXPECT_EQ(guided.silver, 999);
    EXPECT_EQ(guided.gold, 999);
    EXPECT_EQ(guided.best, 999);

    LevelTimes first = LevelList::GetTimes(1);
    EXPECT_EQ(first.silver, 2.73);
    EXPECT_EQ(first.gold, 2);
    EXPECT_EQ(first.best, 1.78);

    LevelTimes last = LevelList::GetTimes(90);
    EXPECT_EQ(last.silver, 66.84);
    EXPECT_EQ(last.gold, 49.02);
    EXPECT_EQ(last.best, 43.67);
}

TEST(LevelList, IndexesOutsideTheTableGiveNothing) {
    for (int i : {91, 92, 1000, -1, -90}) {
        EXPECT_FALSE(LevelList::GetLevel(i)) << i;
        EXPECT_FALSE(LevelList::GetTutorialString(i)) << i;
        LevelTimes t = LevelList::GetTimes(i);
        EXPECT_EQ(t.silver, -1) << i;
        EXPECT_EQ(t.gold, -1) << i;
        EXPECT_EQ(t.best, -1) << i;
    }
}

TEST(LevelList, TutorialCards) {
    const std::set<int> withCard = {1,  2,  3,  4,  5,  6,  8,  10, 13,
                                    16, 19, 22, 31, 32, 61, 62, 63, 64};
    for (int i = 0; i <= 90; ++i) {
        std::optional<std::string> card = LevelList::GetTutorialString(i);
        // Checks both directions: a listed level without a card fails, and so does a card on an
        // unlisted level.
        EXPECT_EQ(card.has_value(), withCard.count(i) == 1) << "level " << i;
        if (card) {
            EXPECT_TRUE(card->starts_with("tute_")) << *card;
            EXPECT_EQ(card->find('.'), std::string::npos) << *card;
        }
    }
    EXPECT_EQ(LevelList::GetTutorialString(1), "tute_get_to_hatch");
    EXPECT_EQ(LevelList::GetTutorialString(22), "tute_orbs");
    EXPECT_EQ(LevelList::GetTutorialString(64), "tute_nonstick_tile");
}

TEST(LevelList, ActsSplitAtThirtyAndSixty) {
    struct Case {
        int level;
        int act;
    };
    // Each border is tested from both sides, 30 against 31 and 60 against 61. Act 0 covers the
    // guided level as well as indexes outside the table.
    for (Case c :
         {Case{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3}, {91, 0}, {-1, 0}}) {
        EXPECT_EQ(LevelList::GetAct(c.level), c.act) << "level " << c.level;
    }
}

}  // namespace
}  // namespace pibbet

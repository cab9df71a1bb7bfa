/*
 * Checks the blackboard's two sides: the stored values, and the list of posts made since the last
 * reset. A post changes the value by its operation and also adds an entry to the list. Iterate
 * pairs each entry with the value as it is now, and resetting drops entries but leaves values
 * alone.
 */
#include "services/blackboard.h"

#include <gtest/gtest.h>

namespace pibbet {
namespace {

TEST(Blackboard, OpsOnMissingAndStoredValues) {
    Blackboard board;
    board.Post("added", 2, BoardOp::Add);  // missing: takes the value
    board.Post("added", 3, BoardOp::Add);
    board.Post("taken", 4, BoardOp::Subtract);  // missing: becomes 0
    // The first Subtract only created the value at 0, so this one gives 0 - 4 = -4 and not -8.
    board.Post("taken", 4, BoardOp::Subtract);
    board.Post("replaced", 9);
    board.Post("replaced", 1.5);
    board.Post("flag", true);
    board.Post("flag", 1, BoardOp::Add);  // not a number: left alone
    board.Post("word", "hello");

    // 2 + 3, compared as a double: numbers posted as int are held as floating point.
    EXPECT_EQ(*board.Find("added"), BoardValue(5.0));
    EXPECT_EQ(*board.Find("taken"), BoardValue(-4.0));
    EXPECT_EQ(*board.Find("replaced"), BoardValue(1.5));
    EXPECT_EQ(*board.Find("flag"), BoardValue(true));
    EXPECT_EQ(*board.Find("word"), BoardValue(std::string("hello")));
    EXPECT_EQ(board.Find("never"), nullptr);
}

TEST(Blackboard, IterateYieldsEveryPostWithTheValueNow) {
    Blackboard board;
    board.Post("SumPowerUpUse_bulletTime", 1, BoardOp::Add);
    board.Post("other", false);
    board.Post("SumPowerUpUse_bulletTime", 1, BoardOp::Add);
    board.Post("SumPowerUpUse_bulletTime", 1, BoardOp::Add);
    auto posts = board.Iterate();
    // Four posts give four entries in posting order, though only two names are involved. The first
    // already shows 3, the sum of all three.
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0], (std::pair<std::string, BoardValue>{"SumPowerUpUse_bulletTime", 3.0}));
    EXPECT_EQ(posts[1].first, "other");
    EXPECT_EQ(posts[3].second, BoardValue(3.0));

    board.ResetModifiedList();
    EXPECT_TRUE(board.Iterate().empty());
    EXPECT_EQ(*board.Find("other"), BoardValue(false));  // values stay
}

TEST(Blackboard, ResetBeforeAMarkKeepsLaterPosts) {
    Blackboard board;
    board.Post("a", 1);
    board.Post("b", 1);
    Blackboard::PostMark mark = board.CurrentMark();
    // The name "a" now has an entry on each side of the mark. Only the later one survives the
    // reset, so entries are dropped by position and not by name.
    board.Post("a", 2);
    board.ResetModifiedListBefore(mark);
    auto posts = board.Iterate();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], (std::pair<std::string, BoardValue>{"a", 2.0}));
}

TEST(Blackboard, ValueText) {
    // Whole numbers are written without a decimal point, others with their fraction.
    EXPECT_EQ(BoardValueText(2.75), "2.75");
    EXPECT_EQ(BoardValueText(3.0), "3");
    EXPECT_EQ(BoardValueText(true), "true");
    EXPECT_EQ(BoardValueText(std::string("x")), "x");
}

}  // namespace
}  // namespace pibbet

// The medal, score and stored progress of a finished built-in level.
#include "play/level_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pibbet {
namespace {

// Level 2: silver 5.03, gold 3.69, reference 3.28.
constexpr int kLevel = 2;

// An id that was never set reads as 0, so an expected 0 also covers a value that was not written
// at all.
double Number(const Blackboard& board, const char* id) {
    const BoardValue* v = board.Find(id);
    return v ? std::get<double>(*v) : 0;
}

TEST(LevelResults, TableOfFinishes) {
    // The expected medals and scores below are worked out from these three times, so a changed row
    // stops the test here instead of failing case by case.
    const LevelTimes times = LevelList::GetTimes(kLevel);
    ASSERT_EQ(times.silver, 5.03);
    ASSERT_EQ(times.gold, 3.69);
    ASSERT_EQ(times.best, 3.28);

    struct Case {
        const char* what;
        // A stored best of -1 means never finished, and 0 means finished with a power-up only.
        // Neither counts as a time to beat.
        double storedBest, storedScore, time;
        bool powerUp;
        Medal medal;
        int score;
        bool firstGold;
        std::optional<double> nextMedal;
        double shownBest;
        // After SubmitScore.
        double best, keptScore;
        // Saving and a new best differ in one row: a first finish with a power-up must be saved
        // although it sets no time.
        bool save, newBest, firstFinish;
    };
    // Medal limits are inclusive: 5.03 is still silver, 5.04 is bronze. Scores are rounded up:
    // 5.03 / 3.28 is about 1.5335, and (4 - 0.5335) / 4 * 10000 is about 8666.2, expected as 8667.
    // They stay between 2500 and 10000 for timed runs, so 60 seconds earns as much as 13.12.
    const Case cases[] = {
        // clang-format off
        {"at gold", -1, 0, 3.69, false, Medal::Gold, 9688, true, {}, 3.69, 3.69, 9688, true, true, true},
        {"under gold", -1, 0, 3.68, false, Medal::Gold, 9696, true, {}, 3.68, 3.68, 9696, true, true, true},
        {"over gold", -1, 0, 3.70, false, Medal::Silver, 9680, false, 3.69, 3.70, 3.70, 9680, true, true, true},
        {"at silver", -1, 0, 5.03, false, Medal::Silver, 8667, false, 3.69, 5.03, 5.03, 8667, true, true, true},
        {"over silver", -1, 0, 5.04, false, Medal::Bronze, 8659, false, 5.03, 5.04, 5.04, 8659, true, true, true},
        {"under the reference", -1, 0, 3.0, false, Medal::Gold, 10000, true, {}, 3.0, 3.0, 10000, true, true, true},
        {"four times the reference", -1, 0, 13.12, false, Medal::Bronze, 2500, false, 5.03, 13.12, 13.12, 2500, true, true, true},
        {"far slower", -1, 0, 60, false, Medal::Bronze, 2500, false, 5.03, 60, 60, 2500, true, true, true},
        {"power-up, first finish", -1, 0, 0, true, Medal::Bronze, 1000, false, 5.03, 0, 0, 0, true, false, true},
        {"power-up after a timed best", 4.1, 9375, 0, true, Medal::Bronze, 1000, false, 5.03, 4.1, 4.1, 9375, false, false, false},
        {"power-up again", 0, 0, 0, true, Medal::Bronze, 1000, false, 5.03, 0, 0, 0, false, false, false},
        {"timed after power-up only", 0, 0, 3.5, false, Medal::Gold, 9833, true, {}, 3.5, 3.5, 9833, true, true, false},
        {"slower second finish", 4.1, 9375, 4.5, false, Medal::Silver, 9071, false, 3.69, 4.1, 4.1, 9375, false, false, false},
        {"faster second finish", 4.1, 9375, 3.8, false, Medal::Silver, 9604, false, 3.69, 3.8, 3.8, 9604, true, true, false},
        {"equal time", 4.1, 9375, 4.1, false, Medal::Silver, 9375, false, 3.69, 4.1, 4.1, 9375, false, false, false},
        {"gold again", 3.6, 9726, 3.5, false, Medal::Gold, 9833, false, {}, 3.5, 3.5, 9833, true, true, false},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Globals for each row keeps the blackboard counts and the stored progress of one
        // case out of the next.
        Globals g;
        g.playerProgress[kLevel] = {c.storedBest, c.storedScore, false};
        // Judging has to come before submitting, because it compares the run with the stored best
        // that SubmitScore may replace. A first gold, for example, depends on what the slot held
        // before the run.
        FinishResult r = JudgeFinish(g.playerProgress[kLevel], times, c.time, c.powerUp);
        EXPECT_EQ(r.medal, c.medal);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.firstGold, c.firstGold);
        EXPECT_EQ(r.nextMedalTime, c.nextMedal);
        EXPECT_EQ(r.shownBest, c.shownBest);

        SubmitOutcome out = SubmitScore(g, kLevel, c.time, c.powerUp, r.score);
        EXPECT_EQ(g.playerProgress[kLevel].bestTime, c.best);
        // The 1000 points of a power-up run are shown but not kept: the slot stays at 0, or at the
        // 9375 of an earlier timed run.
        EXPECT_EQ(g.playerProgress[kLevel].score, c.keptScore);
        EXPECT_EQ(out.saveProgress, c.save);
        EXPECT_EQ(out.newBest, c.newBest);
        // Only the step from never finished to finished counts as a beaten level. A timed run
        // after a power-up finish sets a new best but leaves this at 0.
        EXPECT_EQ(Number(g.medalBlackboard, "LevelsBeaten"), c.firstFinish ? 1 : 0);
        EXPECT_EQ(Number(g.analyticsBlackboard, "SetLastLevelBeaten"), c.firstFinish ? kLevel : 0);
    }
}

TEST(LevelResults, ScoreIsEvaluatedInItsOwnOrderOfOperations) {
    // (4 - 0.1) / 4 * 10000 is exactly 9750; 10000 - 2500 * r would not be.
    EXPECT_EQ(ScoreFor(1.78 * 1.1, 1.78, false), ScoreFor(1.958, 1.78, false));
    // The ratio 1.958 / 1.78 is 1.1. As scores round up, an error just above 9750 would already
    // give 9751.
    EXPECT_EQ(ScoreFor(1.958, 1.78, false), 9750);
    EXPECT_EQ(ScoreFor(3.69, 3.28, false), 9688);
    // A power-up gives a flat 1000. By time alone, 1 second against 3.28 would reach the full
    // 10000.
    EXPECT_EQ(ScoreFor(1, 3.28, true), 1000);
}

TEST(LevelResults, ActTotalAddsTheStoredScoresOfTheWholeAct) {
    Globals g;
    for (int i = 1; i <= 90; ++i) g.playerProgress[i].score = i;
    // With each score equal to its index, a level counted in the wrong act changes the sum: taking
    // in level 31 would give 496.
    EXPECT_EQ(ActTotal(g, 1), 465);         // 1..30
    EXPECT_EQ(ActTotal(g, 2), 465 + 900);   // 31..60
    EXPECT_EQ(ActTotal(g, 3), 465 + 1800);  // 61..90
    EXPECT_EQ(LeaderboardCategory(3), "velk_act3_highscores");

    // Whatever the slots hold, the total neither overflows nor takes what is no score.
    Globals huge;
    for (int i = 1; i <= 30; ++i) huge.playerProgress[i].score = 1e12;
    // Added as it is, the NaN would turn the whole sum into NaN, and the -5 would lower it to 2.
    // Both must be skipped, leaving the 7.
    huge.playerProgress[31].score = std::nan("");
    huge.playerProgress[32].score = -5;
    huge.playerProgress[33].score = 7;
    EXPECT_EQ(ActTotal(huge, 1), 30'000'000'000'000);
    EXPECT_EQ(ActTotal(huge, 2), 7);

    // A new best of level 30 counts towards act 1 with its new score; a power-up-only level 29
    // counts 0.
    g.playerProgress[29] = {0, 0, false};
    g.playerProgress[30] = {20, 30, false};
    SubmitOutcome out = SubmitScore(g, 30, 10, false, 5000);
    EXPECT_TRUE(out.newBest);
    // The total is 5406, which holds only if it is summed after the new score has replaced the old
    // 30 in the slot.
    EXPECT_EQ(out.totalScore, 465 - 29 - 30 + 5000);
}

}  // namespace
}  // namespace pibbet

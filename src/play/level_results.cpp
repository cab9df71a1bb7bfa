/*
 * Judges a finished level and records it. JudgeFinish derives medal, score and shown best from the
 * stored progress without changing it; SubmitScore then writes the new time and score into the
 * slot and tells the caller what to save or send. JudgeFinish has to see the slot first, because
 * SubmitScore overwrites the best time it compares with.
 */
#include "play/level_results.h"

#include <algorithm>
#include <cmath>

namespace pibbet {
namespace {

// -1 never finished, 0 finished only with a power-up: neither is a timed best.
bool HasTimedBest(double best) {
    return best > 0;
}

void PostFirstFinish(Globals& globals, int level) {
    globals.medalBlackboard.Post("LevelsBeaten", 1.0, BoardOp::Add);
    globals.analyticsBlackboard.Post("SetLastLevelBeaten", level, BoardOp::Replace);
}

}  // namespace

const char* MedalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "gold";
        case Medal::Silver:
            return "silver";
        case Medal::Bronze:
            break;
    }
    return "bronze";
}

int ScoreFor(double time, double referenceTime, bool powerUpUsed) {
    if (powerUpUsed) return 1000;
    // The clamp bounds the score: 1.9 against a reference of 1.78 gives r of about 0.067 and a
    // score of 9832, and four times the reference or more gives 2500.
    double r = std::clamp((time - referenceTime) / referenceTime, 0.0, 3.0);
    // Kept in this order of operations: a rearranged form can round to the next integer.
    return static_cast<int>(std::ceil((4 - r) / 4 * 10000));
}

FinishResult JudgeFinish(const LevelProgress& stored, const LevelTimes& times, double time,
                         bool powerUpUsed) {
    FinishResult result;
    const bool timed = !powerUpUsed;
    if (timed && time <= times.gold) {
        result.medal = Medal::Gold;
    } else if (timed && time <= times.silver) {
        result.medal = Medal::Silver;
    }

    // Still a first gold when earlier finishes were slower than gold or used a power-up.
    if (result.medal == Medal::Gold &&
        !(HasTimedBest(stored.bestTime) && stored.bestTime <= times.gold)) {
        result.firstGold = true;
    }
    if (result.medal == Medal::Silver) result.nextMedalTime = times.gold;
    if (result.medal == Medal::Bronze) result.nextMedalTime = times.silver;

    result.shownBest = stored.bestTime;
    // A power-up run on a level without a timed best puts its time of 0 here, which shows no best.
    if (!HasTimedBest(stored.bestTime) || (timed && time < stored.bestTime))
        result.shownBest = time;

    result.score = ScoreFor(time, times.best, powerUpUsed);
    return result;
}

std::int64_t ActTotal(const Globals& globals, int act) {
    std::int64_t total = 0;
    for (int j = LevelList::kLevelsPerAct * (act - 1) + 1; j <= LevelList::kLevelsPerAct * act;
         ++j) {
        if (j < 1 || j > kBuiltInLevelCount) continue;
        // A slot is a checked whole score once read; a stray value still may not overflow.
        double score = globals.playerProgress[j].score;
        // The range test also rejects NaN, and it keeps the cast within what 64 bits can hold.
        if (score >= 0 && score <= 1e15) total += static_cast<std::int64_t>(score);
    }
    return total;
}

std::string LeaderboardCategory(int act) {
    return "velk_act" + std::to_string(act) + "_highscores";
}

SubmitOutcome SubmitScore(Globals& globals, int level, double time, bool powerUpUsed, int score) {
    SubmitOutcome outcome;
    if (level < 1 || level > kBuiltInLevelCount) return outcome;
    LevelProgress& slot = globals.playerProgress[level];

    if (powerUpUsed) {
        // Only -1 turns into 0, so a power-up run never wipes out a timed best.
        if (slot.bestTime == -1) {
            slot.bestTime = 0;
            PostFirstFinish(globals, level);
            outcome.saveProgress = true;
        }
        return outcome;
    }
    if (HasTimedBest(slot.bestTime) && slot.bestTime <= time) return outcome;

    // A slot at 0 was already counted by its power-up finish, so its first timed best does not
    // count the level twice.
    if (slot.bestTime == -1) PostFirstFinish(globals, level);
    slot.bestTime = time;
    slot.score = score;
    outcome.saveProgress = true;
    outcome.newBest = true;
    // Summed after the slot is written, so the total includes the new score.
    outcome.totalScore = ActTotal(globals, LevelList::GetAct(level));
    return outcome;
}

}  // namespace pibbet

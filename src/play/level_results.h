// What a finished built-in level earns: its medal, score and shown best time, and what the
// finish changes in the stored progress. Decided from the progress as it was before the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/globals.h"
#include "play/level_list.h"

namespace pibbet {

enum class Medal { Gold, Silver, Bronze };

// "gold", "silver", "bronze": the medal's part of its picture names.
const char* MedalName(Medal medal);

struct FinishResult {
    Medal medal = Medal::Bronze;
    // The level is finished within the gold time for the first time.
    bool firstGold = false;
    // The time of the next better medal; none with gold.
    std::optional<double> nextMedalTime;
    // The best time to show; 0 shows none.
    double shownBest = 0;
    int score = 0;
};

// time and powerUpUsed as the play state worked them out (time 0 with a power-up).
FinishResult JudgeFinish(const LevelProgress& stored, const LevelTimes& times, double time,
                         bool powerUpUsed);

// 10000 at or under the reference time, 2500 less for each further multiple of it, never
// under 2500; 1000 for a run with a power-up.
int ScoreFor(double time, double referenceTime, bool powerUpUsed);

// The stored scores of the act's 30 levels, added up; in 64 bits, whatever the slots hold.
std::int64_t ActTotal(const Globals& globals, int act);

// "velk_act<N>_highscores"
std::string LeaderboardCategory(int act);

struct SubmitOutcome {
    // The stored progress changed: progress.dat is to be rewritten.
    bool saveProgress = false;
    // A faster time than any before; the act total then goes to the leaderboard.
    bool newBest = false;
    std::int64_t totalScore = 0;
};

// Records the finish of built-in level `level` (1 to 90) in the progress and on the boards.
// A power-up run only marks a never-finished level as finished; a timed run keeps its time
// and score only when it beats the stored best (an equal time does not).
SubmitOutcome SubmitScore(Globals& globals, int level, double time, bool powerUpUsed, int score);

}  // namespace pibbet

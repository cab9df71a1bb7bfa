// The built-in level table: for each of the 91 shipped levels its file and the three
// reference times behind medals and scores, and the tutorial card some levels open with.
#pragma once

#include <optional>
#include <string>

namespace pibbet {

struct LevelTimes {
    double silver = -1;  // at or under: at least a silver medal
    double gold = -1;    // at or under: a gold medal
    double best = -1;    // the base of the score
};

namespace LevelList {

// Row 0 is the guided first level; 1 to 90 are the three acts of 30.
inline constexpr int kFirstLevel = 0;
inline constexpr int kLastLevel = 90;
inline constexpr int kLevelsPerAct = 30;

// The level's file among the resources; nothing outside 0..90 (the summary relies on
// GetLevel(90 + 1) being nothing to know the game is over).
std::optional<std::string> GetLevel(int index);
// The table names every level of the game; a build ships the files of some of them. A tile or
// button that starts a built-in level is shown only for a level whose file is in `resources`.
bool Ships(int index, const std::string& resources);
// silver, gold, best; all -1 outside 0..90.
LevelTimes GetTimes(int index);
// The card base name (no suffix, no extension), or nothing when the level has no card.
std::optional<std::string> GetTutorialString(int index);
// ceil(index / 30) for 1..90; 0 for the guided level and anything out of range.
int GetAct(int index);

}  // namespace LevelList
}  // namespace pibbet

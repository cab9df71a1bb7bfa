/*
 * Stores the results of the built-in levels as plain text, three lines to a level: best time,
 * score and collectible letter. ReadProgress fills the global table at start-up and picks the
 * level to continue from; SaveProgressFile writes the whole table back. Parsing is tolerant, so an
 * entry that cannot be read keeps its default while the rest of the file still counts.
 */
#include "frame/progress_file.h"

#include "core/save_line.h"
#include "frame/save_files.h"
#include "platform/log.h"

namespace pibbet {

std::string SerializeProgress(const ProgressTable& table) {
    std::string text;
    for (int level = 1; level <= kBuiltInLevelCount; ++level) {
        const LevelProgress& slot = table[level];
        text += FormatNumber(slot.bestTime) + "\n" + FormatNumber(slot.score) + "\n" +
                (slot.collectible ? "t" : "f") + "\n";
    }
    return text;
}

std::optional<double> ParseBestTime(std::string_view text) {
    std::optional<double> time = ParseNumber(text);
    if (!time) return std::nullopt;
    // Besides the two special values -1 and 0, only positive times up to kLongestBestTime pass; -2
    // or -0.5 is refused.
    if (*time == -1 || *time == 0 || (*time > 0 && *time <= kLongestBestTime)) return time;
    return std::nullopt;
}

bool ParseProgress(std::string_view text, ProgressTable& table) {
    std::vector<std::string> lines = SplitLines(text);
    // With 90 levels this asks for 270 lines; extra lines are ignored.
    bool whole = lines.size() >= 3 * kBuiltInLevelCount;
    if (!whole)
        Log("progress.dat ends after {} of its {} lines", lines.size(), 3 * kBuiltInLevelCount);
    auto line = [&lines](size_t n) -> const std::string* {
        return n < lines.size() ? &lines[n] : nullptr;
    };
    for (int level = 1; level <= kBuiltInLevelCount; ++level) {
        LevelProgress slot;
        // Level 3 starts at index 6, so its score is at 7 and its letter at 8.
        size_t first = 3 * static_cast<size_t>(level - 1);
        if (const std::string* best = line(first)) {
            std::optional<double> n = ParseBestTime(*best);
            if (n) slot.bestTime = *n;
            whole = whole && n;
        }
        if (const std::string* score = line(first + 1)) {
            std::optional<long long> n = ParseWholeNumber(*score, 0, kMaxLevelScore);
            if (n) slot.score = static_cast<double>(*n);
            whole = whole && n;
        }
        if (const std::string* flag = line(first + 2)) {
            slot.collectible = *flag == "t";
            whole = whole && (*flag == "t" || *flag == "f");
        }
        table[level] = slot;
    }
    if (!whole) Log("progress.dat: the levels it could not read start unbeaten");
    return whole;
}

std::optional<int> FindFirstUnbeatenLevel(const ProgressTable& table) {
    for (int level = 1; level <= kBuiltInLevelCount; ++level) {
        // A best time of 0 counts as beaten, since a power-up finished that level.
        if (table[level].bestTime == -1) return level;
    }
    return std::nullopt;
}

void SaveFiles::ReadProgress() {
    // Reset before the read, because the callback below saves whatever the table holds when it is
    // called.
    globals_.playerProgress = ProgressTable{};
    std::optional<std::string> text = ReadAtStartUp(kProgressFile, [this] { SaveProgressFile(); });
    if (!text) return;
    if (!ParseProgress(*text, globals_.playerProgress)) {
        KeepDamagedCopy(dirs_.Documents(kProgressFile), *text);
    }
    // When all levels are beaten this is -1, the same value as before any level was played.
    globals_.lastLevelPlayed = FindFirstUnbeatenLevel(globals_.playerProgress).value_or(-1);
}

bool SaveFiles::SaveProgressFile() {
    return Write(kProgressFile, SerializeProgress(globals_.playerProgress));
}

}  // namespace pibbet

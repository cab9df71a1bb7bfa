// Fuzz target: any bytes as progress.dat. Every slot must come out in range, and what is
// read must write a file that reads back whole to the same text.
#include "frame/progress_file.h"

#include "save_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    ProgressTable table{};
    ParseProgress(fuzz::SaveFileText(data, size), table);
    for (int level = 1; level <= kBuiltInLevelCount; ++level) {
        const LevelProgress& slot = table[level];
        fuzz::Require(
            slot.bestTime == -1 || (slot.bestTime >= 0 && slot.bestTime <= kLongestBestTime),
            "a best time out of range");
        fuzz::Require(slot.score >= 0 && slot.score <= kMaxLevelScore &&
                          slot.score == static_cast<long long>(slot.score),
                      "a score out of range");
    }
    FindFirstUnbeatenLevel(table);
    std::string text = SerializeProgress(table);
    ProgressTable again{};
    fuzz::Require(ParseProgress(text, again), "the written progress does not read back whole");
    fuzz::Require(SerializeProgress(again) == text, "the written progress reads back otherwise");
    return 0;
}

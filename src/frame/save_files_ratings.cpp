/*
 * Turns the ratings table into one line of pairs and back. Start-up fills globals_.storedRatings
 * from the file, and saving writes that whole table out again.
 */
#include "frame/save_files_ratings.h"

#include "core/save_line.h"
#include "frame/globals.h"
#include "frame/save_files.h"
#include "platform/log.h"

namespace pibbet {
std::string SerializeRatings(const RatingTable& ratings) {
    std::string text;
    for (const auto& [level, rating] : ratings) text += std::to_string(level) + "=" + rating + ",";
    return text;
}

bool ParseRatings(std::string_view text, RatingTable& ratings) {
    bool whole = true;
    for (std::string_view pair : SplitList(text, ',')) {
        size_t equals = pair.find('=');
        std::string_view key = pair.substr(0, equals);
        // The missing "=" needs its own case: npos + 1 wraps to 0, and substr would return the
        // whole pair as the value.
        std::string_view value = equals == std::string_view::npos ? "" : pair.substr(equals + 1);
        std::optional<long long> level =
            IsAlphanumericRun(key) ? ParseWholeNumber(key, 0, 9007199254740992LL) : std::nullopt;
        if (!level || !IsAlphanumericRun(value)) {
            Log("ratings.dat: skipped \"{}\"", pair);
            whole = false;
            continue;
        }
        // When an id occurs twice, the later pair wins.
        ratings[*level] = std::string(value);
    }
    return whole;
}

void SaveFiles::ReadRatings() {
    std::optional<std::string> text = ReadAtStartUp(kRatingsFile);
    // The good pairs are already in the table by now. The original text is kept because the next
    // save writes only those.
    if (text && !ParseRatings(*text, globals_.storedRatings)) {
        KeepDamagedCopy(dirs_.Documents(kRatingsFile), *text);
    }
}

bool SaveFiles::SaveRatingsFile() {
    return Write(kRatingsFile, SerializeRatings(globals_.storedRatings));
}

}  // namespace pibbet

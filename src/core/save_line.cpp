/*
 * Turns numbers and lines of save files to text and back, and reads, sets aside and writes the
 * files themselves. ParseWholeNumber builds on ParseNumber, so both refuse the same malformed
 * text. ReadSaveFile tells a missing file, which may be replaced, from an unreadable one, which
 * must be left alone; an oversized file is renamed and then counts as missing. The set-aside file
 * and the copy from KeepDamagedCopy share one name, built by DamagedCopyPath.
 */
#include "core/save_line.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/files.h"
#include "platform/log.h"

namespace pibbet {

std::string FormatNumber(double value) {
    if (value == 0) return "0";  // also for -0
    // Fourteen digits drop the noise of binary fractions: 0.1 + 0.2 is written as 0.3.
    return fmt::format("{:.14g}", value);
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would take "inf", "nan" and, in general form, nothing hex; the first
    // character rules the words out.
    char first = text[0] == '-' ? (text.size() > 1 ? text[1] : '\0') : text[0];
    // A lone "-" yields '\0' here and is refused, as are "+5" and " 5"; ".5" passes.
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars stops at the first character it can't use, so "12abc" parses as 12 with the end
    // short of the text. "1e999" comes back as a range error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseWholeNumber(std::string_view text, long long low, long long high) {
    std::optional<double> value = ParseNumber(text);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    // Tested before the cast, because converting a double that the integer type can't hold is
    // undefined.
    if (*value < static_cast<double>(low) || *value > static_cast<double>(high))
        return std::nullopt;
    return static_cast<long long>(*value);
}

bool IsAlphanumericRun(std::string_view text) {
    if (text.empty()) return false;
    // Unsigned, because isalnum is undefined for negative values, which bytes above 127 can be in
    // a plain char.
    for (unsigned char c : text) {
        if (!std::isalnum(c)) return false;
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // Steps over the break. Empty lines inside the text are kept: "a\n\nb" gives "a", "" and
        // "b".
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        // The pieces are views into the caller's text and are valid only as long as it is.
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

namespace {

std::string DamagedCopyPath(const std::string& path) {
    return path + ".damaged";
}

// Too large to be ours: kept whole where the player can find it, out of the next save's way.
SaveFileText SetAsideOversized(const std::string& path) {
    std::string copy = DamagedCopyPath(path);
    if (RenameFile(path, copy)) {
        Log("{} is larger than any save file can be; it is kept as {} and the game goes on "
            "without it",
            path, copy);
        return {SaveFileText::Missing, {}};
    }
    Log("{} is larger than any save file can be and could not be moved aside; it is left as "
        "it is and not saved over this run",
        path);
    return {SaveFileText::Unreadable, {}};
}

}  // namespace

SaveFileText ReadSaveFile(const std::string& path) {
    if (path.empty() || !PathExists(path)) return {};
    // One byte past the limit is enough to recognise an oversized file without reading all of it.
    std::optional<std::string> text =
        FileExists(path) ? ReadFileHead(path, kMaxSaveFileBytes + 1) : std::nullopt;
    if (!text) {
        Log("{} could not be read; it is left as it is and not saved over this run", path);
        return {SaveFileText::Unreadable, {}};
    }
    if (text->size() > kMaxSaveFileBytes) return SetAsideOversized(path);
    return {SaveFileText::Read, std::move(*text)};
}

void KeepDamagedCopy(const std::string& path, std::string_view bytes) {
    std::string copy = DamagedCopyPath(path);
    if (WriteFileAtomically(copy, bytes)) {
        Log("{}: part of it could not be read; the file as it was is kept in {}", path, copy);
    } else {
        Log("{}: part of it could not be read, and no copy could be kept", path);
    }
}

bool WriteSaveFile(const std::string& path, std::string_view text) {
    // An empty path means no file: the write fails without a log line, and ReadSaveFile reports it
    // as missing.
    if (path.empty()) return false;
    if (WriteFileAtomically(path, text)) return true;
    Log("could not save {}; the game goes on with what it has in memory", path);
    return false;
}

}  // namespace pibbet

// What every save file shares: how numbers are written and read back, how a file's lines
// are split, and how a file that could not be read whole is kept for later.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

// General decimal form, at most 14 significant digits, no trailing zeros, whole values
// without a point: -1, 0, 100, 23.456.
std::string FormatNumber(double value);

// A plain decimal number ("-1", "2.75", "1e5") and nothing else: no hex, no "nan" or
// "inf", no blanks, no trailing text. Nothing when the text is not one.
std::optional<double> ParseNumber(std::string_view text);

// A whole number within [low, high], as ParseNumber reads it.
std::optional<long long> ParseWholeNumber(std::string_view text, long long low, long long high);

// A non-empty run of ASCII letters and digits.
bool IsAlphanumericRun(std::string_view text);

// Splits at "\n". A file edited on another system may end its lines in "\r\n": every "\r"
// before the break goes too, so that a line written back reads the same. A text ending in
// "\n" has no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

// Splits at `separator`, dropping the empty piece after a trailing separator.
std::vector<std::string_view> SplitList(std::string_view text, char separator);

// No save file of the game comes near this; a larger one is damage, and is never read.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// A save file read whole, or why not.
struct SaveFileText {
    enum Status { Missing, Unreadable, Read } status = Missing;
    std::string text;
};
// An unreadable file (something is there, but reading failed) is logged; the caller must
// then not write over it with defaults. A file larger than kMaxSaveFileBytes is moved aside
// to "<file>.damaged" and counts as missing; when it cannot be moved, as unreadable.
SaveFileText ReadSaveFile(const std::string& path);

// Keeps the bytes of a save file that could not be read whole beside it, as
// "<file>.damaged", before the next save replaces the file: nothing the player had is lost
// for good. Logs what it did.
void KeepDamagedCopy(const std::string& path, std::string_view bytes);

// Writes a save file whole through a temporary file; logs and gives false on failure.
bool WriteSaveFile(const std::string& path, std::string_view text);

}  // namespace pibbet

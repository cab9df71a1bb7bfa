/*
 * Keeps listing.dat in step with the player's own level files. The text functions touch no disk:
 * they take the whole listing and return the whole new one, and the SaveFiles methods read the
 * file just before and write the result just after. Nothing of the listing is held between calls,
 * so each call works on what is on disk. Names are checked before a path is built from them.
 */
#include "frame/save_files_listing.h"

#include "core/save_line.h"
#include "frame/globals.h"
#include "frame/save_files.h"
#include "frame/state_links.h"
#include "platform/log.h"

namespace pibbet {
namespace {

constexpr size_t kLetters = 3;

// A line too short to hold its letters gives an empty name, which is never valid.
std::string_view NameOf(std::string_view line) {
    return line.size() >= kLetters ? line.substr(kLetters) : std::string_view();
}

char Letter(bool flag) {
    return flag ? 'T' : 'F';
}

}  // namespace

bool IsValidLevelName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLevelNameBytes || name == "." || name == "..") {
        return false;
    }
    // Unsigned, because with a signed char the bytes of accented letters (0x80 and up) would be
    // negative, fall below 0x20 and be refused.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::vector<ListingEntry> ParseListing(std::string_view text) {
    std::vector<ListingEntry> entries;
    for (const std::string& line : SplitLines(text)) {
        std::string_view name = NameOf(line);
        if (!IsValidLevelName(name)) {
            Log("listing.dat: skipped the line \"{}\"", line);
            continue;
        }
        // The valid name proves that the line has more than three characters, so the three reads
        // stay inside it. Anything but "T" counts as false.
        entries.push_back({line[0] == 'T', line[1] == 'T', line[2] == 'T', std::string(name)});
    }
    return entries;
}

std::string UpdateListingText(std::string_view text, const std::string& name,
                              const ListingFlags& flags, bool* found) {
    if (found) *found = false;
    std::string out;
    for (std::string line : SplitLines(text)) {
        // The length test keeps the writes below inside the line, even for an empty name. With
        // isBeaten true and the rest absent, "TFFCave" becomes "TTFCave".
        if (line.size() >= kLetters && NameOf(line) == name) {
            if (flags.isPlayable) line[0] = Letter(*flags.isPlayable);
            if (flags.isBeaten) line[1] = Letter(*flags.isBeaten);
            if (flags.isPublished) line[2] = Letter(*flags.isPublished);
            if (found) *found = true;
        }
        // Every line ends in a newline here, even if the last one read had none, so a new line can
        // be appended straight to the result.
        out += line + "\n";
    }
    return out;
}

std::string RemoveFromListingText(std::string_view text, const std::string& name) {
    std::string out;
    for (const std::string& line : SplitLines(text)) {
        if (line.size() >= kLetters && NameOf(line) == name) continue;
        out += line + "\n";
    }
    return out;
}

// An absent flag has no old letter to keep, so it becomes "F": "Cave" with only isPlayable true
// gives "TFFCave".
std::string NewListingLine(const std::string& name, const ListingFlags& flags) {
    std::string line;
    line += Letter(flags.isPlayable.value_or(false));
    line += Letter(flags.isBeaten.value_or(false));
    line += Letter(flags.isPublished.value_or(false));
    return line + name + "\n";
}

bool SaveFiles::UpdateLevelListing(const std::string& name, const ListingFlags& flags) {
    SaveFileText listing = ReadSaveFile(dirs_.Documents(kListingFile));
    if (listing.status != SaveFileText::Read) return false;
    return Write(kListingFile, UpdateListingText(listing.text, name, flags));
}

bool SaveFiles::SaveEditorLevel(const std::optional<std::string>& name, const ListingFlags& flags,
                                const std::vector<LevelEditorLink*>& editors) {
    if (editors.empty() || !editors.front()) {
        Log("no level editor on the stack: there is no level to save");
        return false;
    }
    if (name && !IsValidLevelName(*name)) {
        Log("refused to save a level under the name \"{}\"", *name);
        return false;
    }
    std::string path =
        name ? dirs_.Documents(*name + ".lvl") : dirs_.Temporary(kTemporaryLevelFile);
    std::string levelName =
        name ? *name : globals_.tempLevelName.value_or(kDefaultTemporaryLevelName);
    // The level goes to disk before the listing changes. On failure the listing, editorLevelPath
    // and the editors' saved marks all stay as they were.
    if (!editors.front()->WriteLevelFile(path, levelName)) {
        Log("the level \"{}\" could not be written to {}", levelName, path);
        return false;
    }
    globals_.editorLevelPath = path;

    // A test level has no listing line, so its save succeeds once the level file is written.
    bool listed = true;
    if (name) {
        SaveFileText listing = ReadSaveFile(dirs_.Documents(kListingFile));
        if (listing.status == SaveFileText::Unreadable) {
            listed = false;  // left alone rather than rewritten without its other lines
        } else {
            // A missing listing.dat comes here too, so the first named level can create it.
            bool found = false;
            std::string text = UpdateListingText(listing.text, *name, flags, &found);
            if (!found) text += NewListingLine(*name, flags);
            listed = Write(kListingFile, text);
        }
    }
    // The editors are marked even when the listing failed, since the level itself is on disk by
    // now; the result still reports the listing.
    for (LevelEditorLink* editor : editors) {
        if (editor) editor->MarkSaved(levelName);
    }
    return listed;
}

bool SaveFiles::DeleteLevelFile(const std::string& name, CustomListLink* customList) {
    if (!IsValidLevelName(name)) {
        Log("refused to delete a level named \"{}\"", name);
        return false;
    }
    bool removed = RemoveFile(dirs_.Documents(name + ".lvl"));
    // The result is ignored: failing to remove a screenshot does not make the deletion fail.
    RemoveFile(dirs_.Documents(name + ".jpg"));
    SaveFileText listing = ReadSaveFile(dirs_.Documents(kListingFile));
    if (listing.status == SaveFileText::Read) {
        // Write stands left of && so that the listing line goes even when the level file could not
        // be removed; the other way round, a false value would skip the write.
        removed = Write(kListingFile, RemoveFromListingText(listing.text, name)) && removed;
    }
    if (customList) customList->PopulateScrollGroup();
    return removed;
}

}  // namespace pibbet

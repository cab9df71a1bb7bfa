// The frame's save files in the documents folder: progress.dat, options.dat, ratings.dat and
// listing.dat, and the saving and deleting of the player's own levels. Start-up reads them;
// the message handler writes them. Every file is written whole through a temporary file.
//
// A file that cannot be read is left alone for the rest of the run (its defaults are only in
// memory); a file that can be read only in part is kept as "<file>.damaged" before the next
// save replaces it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/message.h"
#include "frame/save_files_listing.h"
#include "platform/files.h"

namespace pibbet {

struct Globals;
struct OptionsData;
class MusicMan;
class LevelEditorLink;
class CustomListLink;

inline constexpr const char* kProgressFile = "progress.dat";
inline constexpr const char* kOptionsFile = "options.dat";
inline constexpr const char* kRatingsFile = "ratings.dat";
inline constexpr const char* kListingFile = "listing.dat";
inline constexpr const char* kPlayerFile = "playerData.dat";
inline constexpr const char* kMedalsFile = "medals.dat";
// In the temporary folder: the level under test play, or a downloaded one.
inline constexpr const char* kTemporaryLevelFile = "custom.lvl";
inline constexpr const char* kDefaultTemporaryLevelName = "In_Progress";

class SaveFiles {
public:
    SaveFiles(Directories dirs, Globals& globals, MusicMan& music);

    // Start-up, in this order; a missing progress.dat or options.dat is written with the
    // values in force. The options' control letter is posted as SetControlPreference.
    void ReadProgress();
    void ReadOptions(const std::function<void(Message)>& postMessage);
    void ReadRatings();
    // playerData.dat and medals.dat, which the profile and the medal manager keep.
    void ReadProfileAndMedals();

    // SaveProgress, SubmitCollectible.
    bool SaveProgressFile();
    // SaveOptions: volumes, control letter, worn hat and colour, clock and vibration.
    bool SaveOptionsFile();
    // SaveRatings.
    bool SaveRatingsFile();

    // UpdateCustomLevelListing: every line of that name; nothing without listing.dat.
    bool UpdateLevelListing(const std::string& name, const ListingFlags& flags);
    // SaveCustomLevel. With a name: writes "<name>.lvl" in the documents folder and adds or
    // updates its listing line; without: the temporary test level. The level comes from
    // the first editor (bottom of the stack first); every editor is then marked saved.
    // Moves editorLevelPath to the written file. False, with nothing written, for a name
    // that is not a valid level name or when no editor is on the stack.
    bool SaveEditorLevel(const std::optional<std::string>& name, const ListingFlags& flags,
                         const std::vector<LevelEditorLink*>& editors);
    // DeleteCustomLevel: the level file, its screenshot and its listing lines; then the
    // custom list (if any) rebuilds its page.
    bool DeleteLevelFile(const std::string& name, CustomListLink* customList);

    const Directories& dirs() const { return dirs_; }

private:
    OptionsData CurrentOptions() const;
    // A documents file's text at start-up; nothing when it is missing (then whenMissing
    // runs) or unreadable (then it is never written over this run).
    std::optional<std::string> ReadAtStartUp(const std::string& name,
                                             const std::function<void()>& whenMissing = {});
    void DoNotOverwrite(const std::string& name) { unreadable_.insert(name); }
    // Writes a documents file whole, unless it could not be read at start-up.
    bool Write(const std::string& name, const std::string& text);

    Directories dirs_;
    Globals& globals_;
    MusicMan& music_;
    std::set<std::string> unreadable_;
};

}  // namespace pibbet

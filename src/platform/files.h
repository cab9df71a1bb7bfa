// Files: the three folders the game uses and whole-file operations on paths.
//
//   Directories dirs = Directories::ForUser();          // or Directories::Under(testDir)
//   std::string path = dirs.Documents("progress.dat");
//   if (auto lines = ReadLines(path)) { ... }            // nullopt: missing or unreadable
//   WriteFileAtomically(path, text);                     // temporary file, then rename
//
// Every save goes through WriteFileAtomically: a crash mid-write leaves the old file whole.
// Failures return false / nullopt and log the path and the reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

struct Directories {
    std::string documents;    // save files
    std::string temporary;    // scratch files (custom.lvl, Temp.jpg)
    std::string resources;    // shipped content, read only
    std::string scratchRoot;  // set by Scratch(): removed with the stage that uses it

    // documents (empty: $XDG_DATA_HOME/pibbet or ~/.local/share/pibbet), a temporary folder that
    // only this user can reach, and the resource folder (env PIBBET_ASSETS, else the build's
    // asset folder). Creates the first two.
    static Directories ForUser(const std::string& documents = "");
    // documents and temporary as sub-folders of root (created); resources as ForUser's.
    static Directories Under(const std::string& root);
    // documents and temporary in a new folder of their own under the system's temporary one:
    // what a stage uses when it is given no folders, so no test can touch a player's saves.
    static Directories Scratch();
    // The resource folder on its own (env PIBBET_ASSETS, else the build's asset folder).
    static std::string DefaultResources();

    std::string Documents(std::string_view name) const { return Join(documents, name); }
    std::string Temporary(std::string_view name) const { return Join(temporary, name); }
    std::string Resource(std::string_view name) const { return Join(resources, name); }
    static std::string Join(const std::string& dir, std::string_view name);
};

// A name that stays inside the folder it is joined to: not empty, "." or "..", and without a
// slash, backslash or control character. Names from outside input pass here before any path
// is built from them.
bool IsPlainFileName(std::string_view name);

// A regular file (through links).
bool FileExists(const std::string& path);
// Anything at all at the path: a file, a folder, a link (a broken one too).
bool PathExists(const std::string& path);
// The whole file, as bytes; nothing for what is no regular file or when a read fails.
std::optional<std::string> ReadFile(const std::string& path);
// As ReadFile, but no more than the first maxBytes bytes: a file's size bounds no memory.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes);
// Lines without their end ("\n" or "\r\n"); a last line without an end counts.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);
// Writes a temporary file beside path, flushes it, and renames it over path.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
// The temporary file that WriteFileAtomically writes for path: "<path>.tmp<process id>".
std::string AtomicWriteTemporary(const std::string& path);
// Removes the temporaries that saves killed midway left in folder (by their exact name
// form, and none of a process still running); nothing else. Gives how many went.
int RemoveStaleTemporaries(const std::string& folder);
bool AppendToFile(const std::string& path, std::string_view bytes);
// A missing file is no error.
bool RemoveFile(const std::string& path);
// Replaces `to`; copies and removes when the two lie on different file systems.
bool RenameFile(const std::string& from, const std::string& to);
bool MakeDirectories(const std::string& path);

}  // namespace pibbet

/*
 * Picks the folders for documents, temporary data and resources, and reads, writes, renames and
 * removes files in them. Failures come back as false or an empty optional, mostly with a log line,
 * so callers must check results. A whole-file save goes to a sibling file marked with the process
 * id, which is then renamed over the target; a later sweep uses that id to tell an abandoned
 * sibling from one still being written. Reads go through one bounded loop, and a rename across
 * file systems is built from the read, the save and the removal.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace pibbet {

// Adds a slash only where one is missing: "a" and "a/" with "b" both give "a/b". An empty dir
// leaves name relative to the working directory.
std::string Directories::Join(const std::string& dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    if (dir.back() == '/') return dir + std::string(name);
    return dir + "/" + std::string(name);
}

std::string Directories::DefaultResources() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PIBBET_ASSETS"); env && *env) return env;
#ifdef PIBBET_BUILD_ASSETS
    return PIBBET_BUILD_ASSETS;
#else
    return "assets";
#endif
}

namespace {

// A folder of our own in the shared temporary folder: made private, and refused when someone
// else made it first (or put a link there); then a fresh one with a random name instead.
std::string PrivateTemporaryFolder() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The user id in the name gives each user a separate folder that is found again on the next
    // run.
    std::string wanted = (tmp / ("pibbet-" + std::to_string(getuid()))).string();
    ::mkdir(wanted.c_str(), 0700);
    struct stat st {};
    // The mkdir result is ignored because an existing folder is fine; this check decides. lstat
    // does not follow a link, so a link to a folder fails S_ISDIR. Group or other permission bits
    // are cleared before the folder is accepted.
    if (::lstat(wanted.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        ((st.st_mode & 077) == 0 || ::chmod(wanted.c_str(), 0700) == 0))
        return wanted;
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    std::string pattern = (tmp / "pibbet-XXXXXX").string();
    if (::mkdtemp(pattern.data())) return pattern;
    Log("files: no private temporary folder in '{}'", tmp.string());
    return wanted;
}

}  // namespace

Directories Directories::ForUser(const std::string& documents) {
    Directories d;
    std::string data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::string(home) + "/.local/share";
    else
        data = ".";
    // A folder given by the caller is used as it is, without the "pibbet" subfolder.
    d.documents = documents.empty() ? Join(data, "pibbet") : documents;
    d.temporary = PrivateTemporaryFolder();
    d.resources = DefaultResources();
    MakeDirectories(d.documents);
    return d;
}

Directories Directories::Scratch() {
    static int made = 0;
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // Process id and counter keep names apart: process 812 gets "pibbet-scratch-812-1", then
    // "pibbet-scratch-812-2".
    std::string root =
        (tmp / ("pibbet-scratch-" + std::to_string(getpid()) + "-" + std::to_string(++made)))
            .string();
    Directories d = Under(root);
    d.scratchRoot = root;
    return d;
}

Directories Directories::Under(const std::string& root) {
    Directories d;
    d.documents = Join(root, "documents");
    d.temporary = Join(root, "tmp");
    d.resources = DefaultResources();
    MakeDirectories(d.documents);
    MakeDirectories(d.temporary);
    return d;
}

// Creates missing parents too. A folder that already exists is a success.
bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        Log("files: cannot make folder '{}': {}", path, ec.message());
        return false;
    }
    return true;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars
    // they would fall below 0x20.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
    });
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // Follows links, so a link to a regular file counts; a folder, a dangling link or an error
    // gives false.
    return fs::is_regular_file(path, ec);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    // Any failure but "nothing there" (a loop of links, a folder we may not search) counts.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Returns at most maxBytes from the start of the file. An empty file gives an empty string, not
// nullopt; a failed open gives nullopt without a log line.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a pipe put in a file's place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checks the open descriptor, not the path, so the file examined is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log("files: '{}' is no file that can be read", path);
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        // With maxBytes 100000 the first request is for 65536 bytes and, if that is filled, the
        // next for 34464. Short reads just take more rounds.
        std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log("files: cannot read '{}': {}", path, std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadFile(const std::string& path) {
    return ReadFileHead(path, std::numeric_limits<std::size_t>::max());
}

// Drops line ends, including "\r\n". "a\r\n\nb\n" gives "a", "", "b": inner empty lines stay, but
// a final newline adds none. An empty file gives an empty list.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

namespace {

// write may take only part of the bytes, so the loop advances by what was accepted. On failure
// errno is left for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp";

// The process id of a name of AtomicWriteTemporary's form, "<name>.tmp<digits>".
std::optional<long> TemporaryOwner(std::string_view name) {
    // The last mark counts, so "a.tmp.tmp12" belongs to process 12; a name that starts with its
    // only mark is refused.
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    std::string_view digits = name.substr(mark + kTemporaryMark.size());
    // to_string writes no leading zero for a process id, so such a name is not ours. This also
    // keeps 0 out of IsRunning, where kill would address the whole process group.
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long pid = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return pid;
}

bool IsRunning(long pid) {
    if (pid == getpid()) return false;  // an earlier process of the same id left it
    // Ten digits can exceed pid_t, and the cast below would then ask about a different process.
    if (pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 only tests for existence. EPERM means the process exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// Lies beside the target so that the rename stays within one file system. Writes to the same path
// within one process share this name and must not overlap.
std::string AtomicWriteTemporary(const std::string& path) {
    return path + std::string(kTemporaryMark) + std::to_string(getpid());
}

// Returns the number of files removed. Call it before this process starts saving, because files
// with its own id count as stale.
int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::optional<long> owner = TemporaryOwner(entry.path().filename().string());
        // Another copy of the game may be saving right now: its file is not stale.
        if (!owner || IsRunning(*owner)) continue;
        std::error_code kind;
        // is_regular_file follows links, hence the separate link test.
        if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) continue;
        if (RemoveFile(entry.path().string())) {
            Log("files: removed '{}', left by a save that never finished", entry.path().string());
            ++removed;
        }
    }
    return removed;
}

// Until the rename, path keeps its old content, so a failed save loses nothing. The rename
// replaces a link at path, not the file it points to.
bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string tmp = AtomicWriteTemporary(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("files: cannot write '{}': {}", path, std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    if (!ok) errno = err;
    Log("files: cannot write '{}': {}", path, std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
}

// Writes straight into the file, creating it if needed, so a failure can leave part of bytes at
// its end.
bool AppendToFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("files: cannot append to '{}': {}", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (!ok) Log("files: cannot append to '{}'", path);
    return ok;
}

// A path that does not exist is a success, since fs::remove reports no error for it.
bool RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Log("files: cannot remove '{}': {}", path, ec.message());
        return false;
    }
    return true;
}

// Replaces an existing file at the target.
bool RenameFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) {
        Log("files: cannot rename '{}' to '{}': {}", from, to, ec.message());
        return false;
    }
    // Another file system: copy beside the target, then swap it in, then drop the source.
    auto bytes = ReadFile(from);
    if (!bytes || !WriteFileAtomically(to, *bytes)) return false;
    // The source goes only once the target is complete. If this removal fails, the result is false
    // although both files exist.
    return RemoveFile(from);
}

}  // namespace pibbet

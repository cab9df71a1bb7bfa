/*
 * Checks an address and starts an external program with it as the single argument, without waiting
 * for that program to end. Open lets IsWebAddress refuse an address before a process exists, then
 * spawns the program found through PATH. A detached thread collects the child's exit status, which
 * nothing else reads.
 */
#include "platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace pibbet {
namespace {

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program) : program_(std::move(program)) {}

    bool Open(const std::string& url) override {
        if (!IsWebAddress(url)) {
            Log("open url: refused an address that is not http or https");
            return false;
        }
        // argv takes writable char pointers, so both strings are copied; the copies need to live
        // only until posix_spawnp returns.
        std::string program = program_, address = url;
        char* argv[] = {program.data(), address.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            Log("open url: cannot start {}", program_);
            return false;
        }
        // Reaped in the background so the browser's start never holds up a frame.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return true;
    }

private:
    std::string program_;
};

}  // namespace

bool IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean;
}

std::unique_ptr<UrlOpener> CreateSystemUrlOpener(std::string program) {
    return std::make_unique<SystemUrlOpener>(std::move(program));
}

}  // namespace pibbet

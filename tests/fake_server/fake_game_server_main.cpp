// The tests' fake game server on its own: `fake_game_server [--port N] [--salt S]`, then
// `pibbet --server http://127.0.0.1:N`. Runs until interrupted; logs each request's line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/fakes/fake_game_server.h"

namespace {
// Runs the fake server until a signal arrives, printing each request it has received. The signal
// handlers do nothing but set this flag, which the main loop checks about every 100 ms; its type
// is one that a handler may write.
volatile std::sig_atomic_t stop = 0;
}

int main(int argc, char** argv) {
    int port = 8765;
    std::string salt;
    if (const char* s = std::getenv("PIBBET_TOKEN_SALT")) salt = s;
    // Options come in pairs. The bound keeps argv[i + 1] in range, so a last word without a value
    // is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--port") {
            port = std::atoi(argv[i + 1]);
        } else if (arg == "--salt") {
            // Replaces a salt taken from the environment.
            salt = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: fake_game_server [--port N] [--salt S]\n");
            return 2;
        }
    }
    pibbet::FakeGameServer server(port, salt);
    if (!server.Ok()) {
        std::fprintf(stderr, "fake_game_server: cannot listen on port %d\n", port);
        return 1;
    }
    std::signal(SIGINT, [](int) { stop = 1; });
    std::signal(SIGTERM, [](int) { stop = 1; });
    std::printf("fake game server at %s%s\n", server.Url().c_str(),
                salt.empty() ? " (tokens not checked)" : "");
    std::fflush(stdout);
    size_t seen = 0;
    while (!stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto requests = server.Requests();
        // `seen` outlives the loop: with 3 printed and 5 recorded, only the last two are printed.
        for (; seen < requests.size(); ++seen) {
            std::printf("%s %s\n", requests[seen].method.c_str(), requests[seen].path.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}

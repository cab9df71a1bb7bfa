// The game as a whole process, headless: start to the first frame, and each built-in level's
// recorded run. "x_real_time" is the run's simulated time over its wall time; "MiB" the
// process's peak memory. PIBBET_BENCH_PROGRAM runs another build of the game instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Declared by hand because POSIX leaves that to the program; Run passes it on, which is how the
// setenv calls below reach the game.
extern char** environ;

namespace pibbet {
namespace {

std::string Program() {
    const char* other = std::getenv("PIBBET_BENCH_PROGRAM");
    // An empty variable counts as unset.
    return other && *other ? other : PIBBET_PROGRAM;
}

// The defaults describe a failure, so Run can return early at any point before the child has been
// reaped.
struct Exit {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the game with args, its output thrown away.
Exit Run(std::vector<std::string> args) {
    args.insert(args.begin(), Program());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must not grow or change from here
    // until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Exit out;
    // Started before the spawn, so creating and loading the process count towards the time.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return out;
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and reports the usage of that child alone, so an earlier, larger run
    // cannot raise this peak.
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal fails here just as a non-zero exit code does.
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Linux gives ru_maxrss in KiB: 204800 becomes 200 MiB.
    out.peakMiB = usage.ru_maxrss / 1024.0;
    return out;
}

std::string Scratch() {
    auto dir = std::filesystem::temp_directory_path() / "pibbet-bench-whole";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const char* device = state.range(0) == 0 ? "phone" : "tablet";
    Exit last;
    for (auto _ : state) {
        last = Run({"--headless", "--device", device, "--frames", "1", "--documents", Scratch()});
        if (!last.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        // The time measured inside Run replaces the library's own, as UseManualTime requires.
        state.SetIterationTime(last.seconds);
    }
    state.SetLabel(device);
    state.counters["MiB"] = last.peakMiB;
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frames of a recording: one "f" line each.
long RecordedFrames(const std::string& path) {
    std::ifstream in(path);
    long frames = 0;
    // Searching backwards from position 0 can match only at the line's start; the comparison adds
    // 1 or 0. A file that cannot be opened yields 0.
    for (std::string line; std::getline(in, line);) frames += line.rfind("f ", 0) == 0;
    return frames;
}

void BM_ReplayRun(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string level = std::to_string(state.range(0));
    const std::string replay =
        std::string(PIBBET_SOURCE_DIR) + "/assets/levels/replays/" + level + ".replay";
    // Recordings are counted at 30 frames a second, so 900 frames make 30 s.
    const double simulated = RecordedFrames(replay) / 30.0;
    Exit last;
    double wall = 0;
    for (auto _ : state) {
        last = Run({"--headless", "--level", level, "--replay", replay});
        if (!last.ok) {
            state.SkipWithError("the recorded run did not finish");
            return;
        }
        state.SetIterationTime(last.seconds);
        wall += last.seconds;
    }
    // Wall sums all iterations, so the simulated time is multiplied to match: 30 s replayed 4
    // times in 6 s gives 20.
    state.counters["x_real_time"] = simulated * state.iterations() / wall;
    // The peak of the last run only, not a maximum over the iterations.
    state.counters["MiB"] = last.peakMiB;
}
BENCHMARK(BM_ReplayRun)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();

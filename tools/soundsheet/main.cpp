// Sound sheet: one picture of every sound that the generator's manifests in a folder list, and
// a table of their levels on standard output.
//   soundsheet --from DIR --out FILE.png [--only TEXT]
// It reads the files as the game decodes them, so it also shows what an older build made.
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "sheet.h"
#include "soundgen/effects.h"

using namespace pibbet::sound;
namespace fs = std::filesystem;

namespace {

// Mixes the channels down to one by averaging, so a stereo frame of 0.5 and 0.25 becomes 0.375.
// The result is false only when the file cannot be opened; one that opens but yields no frames
// succeeds with empty samples, which SoundSheet::Add accepts.
bool Decode(const fs::path& path, SheetEntry& e) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return false;
    std::vector<float> frames(size_t(info.frames) * info.channels);
    sf_count_t got = sf_readf_float(f, frames.data(), info.frames);
    sf_close(f);
    e.rate = info.samplerate;
    // Sized by the frames really read, not by the header's count, so a short read adds no silence
    // to the tail. The max keeps a negative count from turning into a huge size_t.
    e.samples.assign(size_t(std::max<sf_count_t>(got, 0)), 0);
    for (size_t i = 0; i < e.samples.size(); ++i) {
        for (int c = 0; c < info.channels; ++c)
            e.samples[i] += frames[i * info.channels + c] / info.channels;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string from = ".", out = "sound_sheet.png", only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--from" && i + 1 < argc) {
            from = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "soundsheet: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::map<std::string, Kind> kinds;
    for (const Recipe& r : AllSounds()) kinds[r.file] = r.kind;

    std::vector<fs::path> manifests;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the check for no manifests reports it.
    for (const auto& entry : fs::directory_iterator(from, error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("sound_", 0) == 0 && entry.path().extension() == ".manifest") {
            manifests.push_back(entry.path());
        }
    }
    if (manifests.empty()) {
        std::fprintf(stderr, "soundsheet: no sound manifest in %s\n", from.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the table and the cells in the same order from
    // run to run.
    std::sort(manifests.begin(), manifests.end());
    SoundSheet sheet;
    bool failed = false;
    std::printf(
        "| sound | kind | rate | length | peak | rms | loudness "
        "|\n|---|---|---|---|---|---|---|\n");
    for (const fs::path& manifest : manifests) {
        std::ifstream in(manifest);
        for (std::string name; std::getline(in, name);) {
            // An empty filter is found at position 0 of every name, so without --only no sound is
            // left out.
            if (name.empty() || name.find(only) == std::string::npos) continue;
            SheetEntry e;
            e.name = name;
            if (!Decode(fs::path(from) / name, e)) {
                std::fprintf(stderr, "soundsheet: cannot read %s\n", name.c_str());
                // An unreadable file costs only its own row and cell; the rest are still drawn,
                // and the exit status becomes 1.
                failed = true;
                continue;
            }
            e.levels = Measure(e.samples, e.rate);
            // A name that no recipe has keeps an empty kind, which also turns off the red loudness
            // check in its label.
            if (auto k = kinds.find(name); k != kinds.end()) {
                e.kind = KindName(k->second);
                e.target = TargetLoudness(k->second);
            }
            std::printf("| %s | %s | %d Hz | %.3f s | %.1f dBFS | %.1f dBFS | %.1f LUFS |\n",
                        name.c_str(), e.kind.c_str(), e.rate, e.levels.seconds,
                        Decibels(e.levels.peak), Decibels(e.levels.rms), e.levels.loudness);
            sheet.Add(e);
        }
    }
    if (!sheet.Save(out)) {
        std::fprintf(stderr, "soundsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}

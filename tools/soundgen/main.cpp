// Sound generator: synthesizes every effect and music piece of the game into the resource folder.
//   soundgen --out DIR [--music | --effects]
// Each run lists the files it wrote in "sound_<part>.manifest" (the build's stamp).
#include <sndfile.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "effects.h"

using namespace pibbet::sound;

namespace {

// The ending is matched case-sensitively, and any name not ending in ".mp3" is written as WAV.
// Returns false if the file can't be opened or takes fewer samples than given.
bool Write(const std::string& path, const Buffer& samples) {
    bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format =
        mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        // No handle exists after a failed open, so the null argument asks libsndfile for its last
        // open error.
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // With one channel a frame is a single sample, so the buffer's size is the frame count.
    sf_count_t written = sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    return written == sf_count_t(samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = ".", part = "all";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An "--out" with no value after it falls through to the unknown-argument error and exit
        // code 2.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--music" || arg == "--effects") {
            // Dropping the dashes leaves "music" or "effects", which selects the recipes and names
            // the manifest; the last such flag wins.
            part = arg.substr(2);
        } else {
            std::fprintf(stderr, "soundgen: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::vector<Recipe> recipes;
    if (part == "all") recipes = AllSounds();
    if (part == "effects") recipes = Effects();
    if (part == "music") recipes = Music();
    std::string manifest;
    bool failed = false;
    for (const Recipe& r : recipes) {
        // A failed write doesn't stop the rest; it only turns the exit code to 1.
        if (!Write(outDir + "/" + r.file, Finish(r))) failed = true;
        manifest += r.file + "\n";
    }
    std::ofstream(outDir + "/sound_" + part + ".manifest") << manifest;
    return failed ? 1 : 0;
}

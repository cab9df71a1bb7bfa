// Runs a fuzz target without libFuzzer: every file of the given corpus folders, then a
// short, seeded pass of random mutations of them, so each build exercises the reader.
//   replay_TARGET [--mutations N] [--only EXTENSION] DIR...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Applies one edit in place, drawn evenly from six: flip a bit, set an edge value, insert a byte,
// erase a run, cut the tail, or repeat a run. The edits that need an existing byte do nothing on
// an empty input.
void Mutate(Input& in, std::mt19937& rng) {
    // Both ends are included: pick(n) may return n. Indexing therefore passes size - 1, while an
    // insert position passes size, which also allows the end.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(rng);
    };
    static const std::uint8_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    switch (pick(5)) {
        case 0:
            // Without the empty check, size - 1 would wrap round to the largest size_t and index
            // far outside the vector.
            if (!in.empty()) in[pick(in.size() - 1)] ^= static_cast<std::uint8_t>(1u << pick(7));
            break;
        case 1:
            if (!in.empty()) in[pick(in.size() - 1)] = kEdges[pick(std::size(kEdges) - 1)];
            break;
        case 2:
            in.insert(in.begin() + pick(in.size()), static_cast<std::uint8_t>(pick(255)));
            break;
        case 3:
            if (!in.empty()) {
                std::size_t at = pick(in.size() - 1);
                // Erases one to nine bytes, clipped at the end: with 10 bytes, at = 7 and a pick
                // of 8, min(10, 16) gives 10 and three bytes go.
                in.erase(in.begin() + at, in.begin() + std::min(in.size(), at + 1 + pick(8)));
            }
            break;
        case 4:
            // The new size is at most the old one, so this only shortens, down to empty at 0.
            in.resize(pick(in.size()));
            break;
        default: {
            // Repeat a run, the way a count grown by one repeats a record.
            if (in.empty()) break;
            std::size_t at = pick(in.size() - 1);
            std::size_t n = std::min(in.size() - at, 1 + pick(24));
            // A copy, because vector::insert may not take its range from the vector it changes.
            Input run(in.begin() + at, in.begin() + at + n);
            in.insert(in.begin() + pick(in.size()), run.begin(), run.end());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    long mutations = 0;
    std::string only;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::atol(argv[++i]);
            continue;
        }
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        // With an error code, a folder that cannot be opened yields no entries instead of
        // throwing.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(arg, ec)) {
            if (!entry.is_regular_file()) continue;
            // The extension includes its dot, so the option is given as ".dat", not "dat".
            if (!only.empty() && entry.path().extension() != only) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
        }
    }
    // Stops here so that a mistyped folder fails the run, and so that the modulo below never
    // divides by zero.
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus files found\n");
        return 1;
    }
    for (const Input& in : corpus) LLVMFuzzerTestOneInput(in.data(), in.size());
    // A fixed seed, so a failure can be repeated with the same corpus order and standard library.
    std::mt19937 rng(20261227);
    for (long i = 0; i < mutations; ++i) {
        // Mutates a copy, one to four edits deep, which leaves the corpus entry intact for its
        // next turn.
        Input in = corpus[i % corpus.size()];
        int rounds = 1 + static_cast<int>(rng() % 4);
        for (int r = 0; r < rounds; ++r) Mutate(in, rng);
        LLVMFuzzerTestOneInput(in.data(), in.size());
    }
    std::printf("%zu corpus files and %ld mutations read without a fault\n", corpus.size(),
                mutations);
    return 0;
}

// Contact sheet: the captured stops of a road test on one picture, in name order.
//   contactsheet --out FILE.png [--columns N] [--cell-width W] (DIR | FILE.png)...
// A folder adds every PNG in it; each cell is captioned with its file's name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sheet.h"

using namespace pibbet::contact;
namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: contactsheet --out FILE.png [--columns N] [--cell-width W] "
                 "(DIR | FILE.png)...\n");
    return 2;
}

void AddFolder(const fs::path& dir, std::vector<Shot>& shots) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) shots.push_back({p.string(), p.stem().string()});
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    SheetLayout layout;
    std::vector<Shot> shots;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            layout.columns = std::atoi(argv[++i]);
        } else if (arg == "--cell-width" && hasValue) {
            layout.cellWidth = std::atoi(argv[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else if (fs::is_directory(arg)) {
            AddFolder(arg, shots);
        } else {
            shots.push_back({arg, fs::path(arg).stem().string()});
        }
    }
    if (out.empty() || shots.empty()) return Usage();
    std::string error;
    if (!WriteSheet(shots, layout, out, error)) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu stops on %s\n", shots.size(), out.c_str());
    return 0;
}

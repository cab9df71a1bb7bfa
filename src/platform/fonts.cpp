#include "platform/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// Debian's fonts-comic-neue ships OpenType; a TrueType copy is taken where one is installed.
const char* kComicNeueBold[] = {"/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
                                "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"};
const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string FontPath(const std::string& name) {
    // The interface font and the level select's number font are both the rounded Comic Neue.
    if (name == "appleberry" || name == "MrBubbleFont") {
        for (const char* path : kComicNeueBold)
            if (FileExists(path)) return path;
        return kComicNeueBold[0];
    }
    if (name == "system" || name.empty()) return kDejaVuSans;
    if (name == "systemBold") return kDejaVuSansBold;
    if (name.find('/') != std::string::npos) return name;
    std::string dir =
        Stage::Current() ? Stage::Current()->Dirs().resources : Directories::DefaultResources();
    return Directories::Join(dir, name);
}

// Fonts stay open for the rest of the run; at exit they are closed before SDL_ttf stops, so
// a leak check finds none of them.
struct OpenFonts {
    ~OpenFonts() {
        for (const auto& [key, font] : byNameAndSize)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    std::map<std::pair<std::string, int>, TTF_Font*> byNameAndSize;
};

}  // namespace

TTF_Font* OpenFont(const std::string& name, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log("text: cannot start SDL_ttf: {}", TTF_GetError());
        return nullptr;
    }
    pixelSize = std::max(1, pixelSize);
    static OpenFonts open;  // made once SDL_ttf runs, so its TTF_Quit pairs with TTF_Init
    auto& cache = open.byNameAndSize;
    auto key = std::make_pair(name, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath(name).c_str(), pixelSize);
    if (!font) {
        static std::set<std::string> reported;
        if (reported.insert(name).second)
            Log("text: font '{}' not found ({}); using the system font", name, FontPath(name));
        font = TTF_OpenFont(kDejaVuSans, pixelSize);
    }
    cache[key] = font;
    return font;
}

TextSize MeasureText(const std::string& fontName, double size, const std::string& text) {
    TextSize out;
    TTF_Font* font = OpenFont(fontName, static_cast<int>(std::lround(size)));
    if (!font) return out;
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        out.width = std::max(out.width, static_cast<double>(w));
        ++count;
    }
    if (count == 0) count = 1;
    out.lineSkip = TTF_FontLineSkip(font);
    out.height = TTF_FontHeight(font) + (count - 1) * out.lineSkip;
    return out;
}

}  // namespace pibbet

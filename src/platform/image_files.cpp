#include "platform/image_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Decoded pictures by path, the least recently used going once they outgrow the bound. The
// renderer keeps its own textures, so a picture that goes is only decoded again when a new
// object asks for it.
constexpr std::size_t kPictureBytes = 48u << 20;

struct Picture {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;  // null: the file cannot be read
    std::size_t bytes = 0;
    std::list<std::string>::iterator age;
};

struct Pictures {
    std::unordered_map<std::string, Picture> byPath;
    std::list<std::string> ages;  // least recently used first
    std::size_t bytes = 0;

    void Touch(Picture& p) { ages.splice(ages.end(), ages, p.age); }
    void Drop(std::unordered_map<std::string, Picture>::iterator it) {
        bytes -= it->second.bytes;
        ages.erase(it->second.age);
        byPath.erase(it);
    }
    // The newest (just asked for) always stays.
    void Trim() {
        while (bytes > kPictureBytes && ages.size() > 1) Drop(byPath.find(ages.front()));
    }
};

Pictures& Cache() {
    static Pictures cache;
    return cache;
}

struct PixelSize {
    int width = 0, height = 0;
};

// Sizes by path: building a screen needs every picture's size, and only a drawn one needs its
// pixels (a headless run draws almost nothing).
std::unordered_map<std::string, std::optional<PixelSize>>& Sizes() {
    static std::unordered_map<std::string, std::optional<PixelSize>> sizes;
    return sizes;
}

std::string ResourceDir() {
    if (Stage* stage = Stage::Current()) return stage->Dirs().resources;
    return Directories::DefaultResources();
}

std::string Resolve(const std::string& file) {
    if (file.find('/') != std::string::npos) return FileExists(file) ? file : "";
    std::string dir = ResourceDir();
    std::string path = Directories::Join(dir, file);
    if (FileExists(path)) return path;
    // Wide-phone pictures are optional: the plain one serves where none was drawn.
    auto ip5 = file.rfind("_ip5.");
    if (ip5 != std::string::npos) {
        std::string plain = Directories::Join(dir, file.substr(0, ip5) + file.substr(ip5 + 4));
        if (FileExists(plain)) return plain;
    }
    return "";
}

}  // namespace

SDL_Surface* ImageSurface(const std::string& path) {
    Pictures& cache = Cache();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) {
        cache.Touch(it->second);
        return it->second.surface.get();
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = nullptr;
    if (loaded) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) Log("image: cannot read '{}': {}", path, IMG_GetError());
    cache.ages.push_back(path);
    Picture& p = cache.byPath[path];
    p.surface.reset(rgba);
    p.bytes = rgba ? static_cast<std::size_t>(rgba->pitch) * rgba->h : 0;
    p.age = std::prev(cache.ages.end());
    cache.bytes += p.bytes;
    cache.Trim();
    return rgba;
}

void ForgetImage(const std::string& path) {
    Pictures& cache = Cache();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) cache.Drop(it);
    Sizes().erase(path);
}

void ForgetImages() {
    Pictures& cache = Cache();
    while (!cache.ages.empty()) cache.Drop(cache.byPath.find(cache.ages.front()));
    Sizes().clear();
}

std::size_t ImageCacheBytes() {
    return Cache().bytes;
}

namespace {

// A PNG's size from its header, without decoding it; none for other files.
std::optional<PixelSize> PngSize(const std::string& path) {
    std::uint8_t head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | head[at + 1] << 16 | head[at + 2] << 8 |
               head[at + 3];
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PixelSize> SizeOf(const std::string& path) {
    auto& sizes = Sizes();
    if (auto it = sizes.find(path); it != sizes.end()) return it->second;
    std::optional<PixelSize> size = PngSize(path);
    if (!size)
        if (SDL_Surface* s = ImageSurface(path)) size = PixelSize{s->w, s->h};
    sizes.emplace(path, size);
    return size;
}

}  // namespace

ImageFile FindImageFile(const std::string& file) {
    ImageFile out;
    std::string path = Resolve(file);
    std::optional<PixelSize> size = path.empty() ? std::nullopt : SizeOf(path);
    if (!size) {
        static std::set<std::string> reported;
        if (reported.insert(file).second) Log("image: missing '{}'", file);
        return out;
    }
    out.path = path;
    out.width = size->width;
    out.height = size->height;
    return out;
}

}  // namespace pibbet

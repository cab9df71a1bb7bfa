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

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

std::optional<PixelSize> Plausible(std::uint32_t w, std::uint32_t h) {
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

// A PNG's or JPEG's size from its header, without decoding it; none for other files and for
// headers that make no sense (the decoder then says why).
std::optional<PixelSize> HeaderSize(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::uint8_t head[24];
    std::size_t got = std::fread(head, 1, sizeof head, f);
    std::optional<PixelSize> size;
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got == sizeof head && std::memcmp(head, kPng, 8) == 0 &&
        std::memcmp(head + 12, "IHDR", 4) == 0) {
        size = Plausible(BigEndian(head + 16, 4), BigEndian(head + 20, 4));
    } else if (got >= 4 && head[0] == 0xff && head[1] == 0xd8) {
        // JPEG: walk the segments to the frame header (SOF0 to SOF15, not DHT, JPG nor DAC).
        long at = 2;
        std::uint8_t seg[9];
        while (std::fseek(f, at, SEEK_SET) == 0 && std::fread(seg, 1, 4, f) == 4 &&
               seg[0] == 0xff) {
            std::uint8_t marker = seg[1];
            long length = static_cast<long>(BigEndian(seg + 2, 2));
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                marker != 0xcc) {
                if (std::fread(seg + 4, 1, 5, f) == 5)
                    size = Plausible(BigEndian(seg + 7, 2), BigEndian(seg + 5, 2));
                break;
            }
            if (length < 2) break;
            at += 2 + length;
        }
    }
    std::fclose(f);
    return size;
}

std::optional<PixelSize> SizeOf(const std::string& path) {
    auto& sizes = Sizes();
    if (auto it = sizes.find(path); it != sizes.end()) return it->second;
    std::optional<PixelSize> size = HeaderSize(path);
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

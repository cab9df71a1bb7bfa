#include "platform/image_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <map>
#include <memory>
#include <set>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>>& Surfaces() {
    static std::map<std::string, std::unique_ptr<SDL_Surface, SurfaceFree>> cache;
    return cache;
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
    auto& cache = Surfaces();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = nullptr;
    if (loaded) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) Log("image: cannot read '{}': {}", path, IMG_GetError());
    cache[path].reset(rgba);
    return rgba;
}

void ForgetImage(const std::string& path) {
    Surfaces().erase(path);
}

ImageFile FindImageFile(const std::string& file) {
    ImageFile out;
    std::string path = Resolve(file);
    SDL_Surface* s = path.empty() ? nullptr : ImageSurface(path);
    if (!s) {
        static std::set<std::string> reported;
        if (reported.insert(file).second) Log("image: missing '{}'", file);
        return out;
    }
    out.path = path;
    out.width = s->w;
    out.height = s->h;
    return out;
}

}  // namespace pibbet

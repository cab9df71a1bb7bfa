// Image files by name: where they lie, their pixel size, and their decoded pixels (cached).
// Internal to the platform: game code makes Image objects.
#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace pibbet {

struct ImageFile {
    std::string path;  // empty when not found
    int width = 0, height = 0;
    bool Ok() const { return !path.empty(); }
};

// A bare name is looked up in the stage's resource folder (an "_ip5" picture that does not exist
// falls back to the plain one); a name with a '/' is a path. Logs a missing name once.
ImageFile FindImageFile(const std::string& file);
// Decoded RGBA pixels of a found file, owned by the cache; nullptr when it cannot be read.
// The cache keeps the most recently used pictures within a bound on their bytes: a pointer
// holds until the cache has taken in about that bound of other pictures.
SDL_Surface* ImageSurface(const std::string& path);
// Drops the cache (a file rewritten on disk, such as a capture read back).
void ForgetImage(const std::string& path);
// Drops every picture (a cold start, for benchmarks).
void ForgetImages();
std::size_t ImageCacheBytes();

}  // namespace pibbet

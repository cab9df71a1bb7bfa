// Decoded sounds by file, each decoded once per run, on a thread of the cache's own when asked
// ahead; the least recently used go once the decoded samples outgrow a bound.
//
//   SoundCache cache(32 << 20);
//   cache.Prefetch(path);             // back at once; opens and decodes off the frame
//   std::shared_ptr<const DecodedSound> pcm = cache.Get(path);  // waits only if still decoding
//
// Internal to the audio device.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio_decoder.h"

namespace pibbet {

struct DecodedSound {
    int channels = 1;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved; empty when the file could not be decoded
    std::size_t Bytes() const { return samples.size() * sizeof(int16_t); }
};

class SoundCache {
public:
    explicit SoundCache(std::size_t maxBytes);
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // Decodes the file on the cache's thread, unless it is decoded or on its way. Opening an
    // MP3 already decodes its first frames, so that too is done there.
    void Prefetch(const std::filesystem::path& path);
    // The decoded file: from the cache, waiting for its decoding, or decoded now. Null when it
    // cannot be opened now; no samples when it could not be opened ahead.
    std::shared_ptr<const DecodedSound> Get(const std::filesystem::path& path);
    // Whether Get would answer at once from the cache.
    bool Ready(const std::filesystem::path& path) const;
    std::size_t Bytes() const;
    // Files decoded so far, for tests: a second use of a file must not decode it again.
    int Decodes() const;

private:
    struct Entry {
        std::shared_ptr<const DecodedSound> sound;  // null while decoding
        std::list<std::filesystem::path>::iterator age;
    };
    void Work();
    // No samples when the file cannot be opened.
    static std::shared_ptr<const DecodedSound> Decode(const std::filesystem::path& path);
    // With the lock held: files in use (held outside) stay, the oldest others go.
    void Store(const std::filesystem::path& path, std::shared_ptr<const DecodedSound> sound);
    void Touch(Entry& entry);
    void Trim();

    const std::size_t maxBytes_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::filesystem::path, Entry> entries_;
    std::list<std::filesystem::path> ages_;  // least recently used first
    std::deque<std::filesystem::path> queue_;
    std::size_t bytes_ = 0;
    int decodes_ = 0;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace pibbet

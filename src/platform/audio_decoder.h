// Reads .wav and .mp3 files (libsndfile) as 16-bit PCM, whole or piece by piece.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace pibbet {

class AudioDecoder {
public:
    // Null when the file is missing, unreadable, or has more than two channels.
    static std::unique_ptr<AudioDecoder> Open(const std::filesystem::path& path);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return rate_; }
    // Appends up to maxFrames frames of interleaved samples; returns the frames read
    // (0 at the end of the file).
    size_t Read(std::vector<int16_t>& out, size_t maxFrames);
    std::vector<int16_t> ReadAll();
    bool Rewind();

private:
    AudioDecoder(void* file, int channels, int rate)
        : file_(file), channels_(channels), rate_(rate) {}
    void* file_;
    int channels_;
    int rate_;
};

}  // namespace pibbet

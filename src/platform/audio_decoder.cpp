/*
 * Wraps a libsndfile handle that is open from Open to the destructor. Reads move one shared
 * position forward, and Rewind takes it back to the start.
 */
#include "platform/audio_decoder.h"

#include <sndfile.h>

namespace pibbet {

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(file, info.channels, info.samplerate));
}

AudioDecoder::~AudioDecoder() {
    sf_close(static_cast<SNDFILE*>(file_));
}

size_t AudioDecoder::Read(std::vector<int16_t>& out, size_t maxFrames) {
    size_t old = out.size();
    // Grown for the full request, then trimmed to what came: asking for 100 stereo frames and
    // getting 30 leaves 60 new samples.
    out.resize(old + maxFrames * channels_);
    sf_count_t got = sf_readf_short(static_cast<SNDFILE*>(file_), out.data() + old, maxFrames);
    if (got < 0) got = 0;
    out.resize(old + static_cast<size_t>(got) * channels_);
    return static_cast<size_t>(got);
}

// Begins at the current position, not at the file's start.
std::vector<int16_t> AudioDecoder::ReadAll() {
    std::vector<int16_t> pcm;
    while (Read(pcm, 16384) > 0) {
    }
    return pcm;
}

bool AudioDecoder::Rewind() {
    return sf_seek(static_cast<SNDFILE*>(file_), 0, SEEK_SET) == 0;
}

}  // namespace pibbet

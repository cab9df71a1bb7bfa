// The sound device over OpenAL: one source per channel, whole sounds in one buffer each,
// streamed sounds through a small queue of buffers that a feeder thread of its own keeps
// full, so a long frame (a level loading, a hitch) never lets the music run dry. Whole sounds
// are decoded off the frame, once per run: a level that loads them again copies the samples.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/audio.h"
#include "platform/audio_decoder.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound_cache.h"

namespace pibbet {
namespace {

constexpr size_t kStreamBuffers = 4;
constexpr size_t kStreamFrames = 8192;  // about 0.19 s at 44.1 kHz per buffer
// Well under one buffer's length, so the queue is topped up long before it drains.
constexpr std::chrono::milliseconds kFeedInterval{40};
// Decoded effects kept for later levels: about six minutes of mono at 44.1 kHz.
constexpr std::size_t kDecodedBytes = 32u << 20;

ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

struct Sound {
    ALuint buffer = 0;                     // whole sounds, once decoded
    bool decoding = false;                 // a whole sound whose samples are still coming
    std::unique_ptr<AudioDecoder> stream;  // streamed sounds
};

struct Voice {
    ALuint source = 0;
    std::string sound;
    Loop loop = Loop::Once;
    bool streaming = false;
    bool streamEnded = false;
    std::array<ALuint, kStreamBuffers> buffers{};
    double volume = 1.0;
};

class OpenAlAudio : public Audio {
public:
    OpenAlAudio(std::filesystem::path dir, bool device)
        : dir_(std::move(dir)), decoded_(kDecodedBytes) {
        // Opening the device takes the mixer some milliseconds of waiting: spent while the game
        // starts, not before it.
        if (device) opener_ = std::thread([this] { Open(); });
    }

    ~OpenAlAudio() override {
        Opened();
        if (feeder_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                quit_ = true;
            }
            wake_.notify_one();
            feeder_.join();
        }
        Close();
    }

    bool LoadSound(const std::string& name) override {
        Opened();
        return Load(name, false);
    }
    bool LoadStream(const std::string& name) override {
        Opened();
        return Load(name, true);
    }
    bool IsLoaded(const std::string& name) const override {
        Opened();
        std::lock_guard lock(mutex_);
        return sounds_.count(name) > 0;
    }

    void Unload(const std::string& name) override {
        Opened();
        std::lock_guard lock(mutex_);
        auto it = sounds_.find(name);
        if (it == sounds_.end()) return;
        for (Voice& v : voices_) {
            if (v.sound == name) Silence(v);
        }
        if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
        sounds_.erase(it);
    }

    bool Play(int channel, const std::string& name, Loop loop) override {
        Opened();
        std::lock_guard lock(mutex_);
        auto it = sounds_.find(name);
        if (!Valid(channel) || it == sounds_.end()) return false;
        Voice& v = voices_[channel - 1];
        Silence(v);
        v.sound = name;
        v.loop = loop;
        if (!context_) return true;
        // Played before its decoding is done: wait for it rather than play nothing.
        if (it->second.decoding) Buffer(name, it->second);
        if (it->second.stream) {
            // One decoder per stream: it can play on one channel at a time.
            for (Voice& other : voices_) {
                if (&other != &v && other.sound == name) Silence(other);
            }
            StartStream(v, *it->second.stream);
        } else {
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(it->second.buffer));
            alSourcei(v.source, AL_LOOPING, loop == Loop::Forever ? AL_TRUE : AL_FALSE);
            alSourcePlay(v.source);
        }
        return true;
    }

    bool IsPlaying(int channel) const override {
        Opened();
        std::lock_guard lock(mutex_);
        return Valid(channel) && Playing(voices_[channel - 1]);
    }

    void Stop(int channel) override {
        Opened();
        std::lock_guard lock(mutex_);
        if (Valid(channel)) Silence(voices_[channel - 1]);
    }

    int FindFreeChannel(int first, int last) const override {
        Opened();
        std::lock_guard lock(mutex_);
        for (int ch = std::max(first, 1); ch <= std::min(last, kAudioChannels); ++ch) {
            if (!Playing(voices_[ch - 1])) return ch;
        }
        return 0;
    }

    void SetVolume(int channel, double volume) override {
        Opened();
        std::lock_guard lock(mutex_);
        if (!Valid(channel)) return;
        Voice& v = voices_[channel - 1];
        v.volume = std::clamp(volume, 0.0, 1.0);
        if (context_) alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(v.volume));
    }

    double Volume(int channel) const override {
        Opened();
        std::lock_guard lock(mutex_);
        return Valid(channel) ? voices_[channel - 1].volume : 0.0;
    }

    void SetPlaybackSpeed(double factor) override {
        Opened();
        std::lock_guard lock(mutex_);
        speed_ = factor;
        if (!context_) return;
        // OpenAL needs a positive pitch; a stopped clock plays very slowly instead.
        auto pitch = static_cast<ALfloat>(std::max(factor, 0.01));
        for (Voice& v : voices_) {
            alSourcef(v.source, AL_PITCH, pitch);
        }
    }

    double PlaybackSpeed() const override {
        Opened();
        std::lock_guard lock(mutex_);
        return speed_;
    }
    void SetAmbientMixing(bool) override {}

    // The feeder may not log (the log belongs to the game thread); it counts instead.
    void Update() override {
        Opened();
        int underruns = 0;
        {
            std::lock_guard lock(mutex_);
            std::swap(underruns, underruns_);
            for (auto& [name, sound] : sounds_)
                if (sound.decoding && decoded_.Ready(dir_ / name)) Buffer(name, sound);
        }
        if (underruns > 0)
            Log("audio: the music ran dry {} time(s) and picked up again", underruns);
    }

private:
    static bool Valid(int channel) { return channel >= 1 && channel <= kAudioChannels; }

    // On the opener's thread; nothing else runs until Opened has joined it.
    void Open() {
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            openFailure_ = "audio: no sound device; the game runs silent";
            Close();
            return;
        }
        for (Voice& v : voices_) {
            alGenSources(1, &v.source);
        }
        if (alGetError() != AL_NO_ERROR) {
            openFailure_ = fmt::format("audio: cannot create {} channels; the game runs silent",
                                       kAudioChannels);
            Close();
            return;
        }
        feeder_ = std::thread([this] { Feed(); });
    }

    // Every call waits for the device first. Only the game thread calls in.
    void Opened() const {
        if (!opener_.joinable()) return;
        opener_.join();
        // The log belongs to the game thread.
        if (!openFailure_.empty()) Log("{}", openFailure_);
    }

    // Everything below runs with mutex_ held.

    bool Playing(const Voice& v) const {
        if (!context_ || v.sound.empty()) return false;
        if (v.streaming && !v.streamEnded) return true;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void Silence(Voice& v) {
        v.sound.clear();
        v.streaming = false;
        if (!context_) return;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
    }

    void Feed() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kFeedInterval, [this] { return quit_; })) {
            for (Voice& v : voices_) {
                if (v.streaming) FeedStream(v);
            }
        }
    }

    bool Load(const std::string& name, bool streamed) {
        std::lock_guard lock(mutex_);
        if (sounds_.count(name) > 0) return true;
        // Sound names are bare file names in the resource folder.
        if (!IsPlainFileName(name) || !FileExists((dir_ / name).string())) return Refuse(name);
        Sound sound;
        if (streamed) {
            sound.stream = AudioDecoder::Open(dir_ / name);
            if (!sound.stream) return Refuse(name);
        } else if (context_) {
            // Opened and decoded off the frame; one that turns out unreadable plays nothing.
            sound.decoding = true;
            decoded_.Prefetch(dir_ / name);
            if (decoded_.Ready(dir_ / name) && !Buffer(name, sound)) return false;
        } else if (!AudioDecoder::Open(dir_ / name)) {
            return Refuse(name);
        }
        sounds_.emplace(name, std::move(sound));
        return true;
    }

    // Moves a whole sound's decoded samples into its buffer (waiting for them if need be).
    // A file that decodes to nothing stays loaded and plays silence.
    bool Buffer(const std::string& name, Sound& sound) {
        sound.decoding = false;
        std::shared_ptr<const DecodedSound> pcm = decoded_.Get(dir_ / name);
        if (!pcm || pcm->samples.empty()) return Refuse(name);
        alGenBuffers(1, &sound.buffer);
        alBufferData(sound.buffer, FormatOf(pcm->channels), pcm->samples.data(),
                     static_cast<ALsizei>(pcm->Bytes()), pcm->rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &sound.buffer);
            sound.buffer = 0;
            return Refuse(name);
        }
        return true;
    }

    bool Refuse(const std::string& name) {
        if (refused_.insert(name).second) Log("audio: cannot load sound \"{}\"", name);
        return false;
    }

    void StartStream(Voice& v, AudioDecoder& decoder) {
        if (!v.buffers[0]) alGenBuffers(kStreamBuffers, v.buffers.data());
        decoder.Rewind();
        v.streaming = true;
        v.streamEnded = false;
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        for (ALuint buffer : v.buffers) {
            if (!Fill(v, decoder, buffer)) break;
            alSourceQueueBuffers(v.source, 1, &buffer);
        }
        alSourcePlay(v.source);
    }

    void FeedStream(Voice& v) {
        AudioDecoder& decoder = *sounds_.at(v.sound).stream;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(v.source, 1, &buffer);
            if (!v.streamEnded && Fill(v, decoder, buffer)) {
                alSourceQueueBuffers(v.source, 1, &buffer);
            }
        }
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        // Only a starved feeder lets the queue drain; pick up where it stopped.
        if (state != AL_PLAYING && queued > 0) {
            ++underruns_;
            alSourcePlay(v.source);
        }
        if (queued == 0) v.streaming = false;
    }

    // Decodes the next piece into buffer, wrapping round for loops. False at the end.
    bool Fill(Voice& v, AudioDecoder& decoder, ALuint buffer) {
        pcm_.clear();
        bool rewound = false;
        while (pcm_.size() < kStreamFrames * decoder.Channels()) {
            size_t want = kStreamFrames - pcm_.size() / decoder.Channels();
            if (decoder.Read(pcm_, want) > 0) {
                rewound = false;
                continue;
            }
            if (v.loop == Loop::Once || rewound || !decoder.Rewind()) break;
            rewound = true;  // an empty file must not spin
        }
        if (pcm_.empty()) {
            v.streamEnded = true;
            return false;
        }
        alBufferData(buffer, FormatOf(decoder.Channels()), pcm_.data(),
                     static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), decoder.SampleRate());
        return true;
    }

    void Close() {
        if (context_) {
            for (Voice& v : voices_) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
                if (v.buffers[0]) alDeleteBuffers(kStreamBuffers, v.buffers.data());
            }
            for (auto& [name, sound] : sounds_) {
                if (sound.buffer) alDeleteBuffers(1, &sound.buffer);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        for (auto& [name, sound] : sounds_) sound.buffer = 0;
    }

    std::filesystem::path dir_;
    // One lock over the voices, the sounds and every OpenAL call: the feeder unqueues and
    // refills while the game thread plays, stops, unloads and changes volume or speed.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    int underruns_ = 0;
    std::thread feeder_;
    mutable std::thread opener_;
    std::string openFailure_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::array<Voice, kAudioChannels> voices_;
    std::map<std::string, Sound> sounds_;
    std::set<std::string> refused_;
    std::vector<int16_t> pcm_;
    double speed_ = 1.0;
    SoundCache decoded_;
};

}  // namespace

std::unique_ptr<Audio> CreateDeviceAudio(std::filesystem::path resourceDir) {
    return std::make_unique<OpenAlAudio>(std::move(resourceDir), true);
}

std::unique_ptr<Audio> CreateSilentAudio(std::filesystem::path resourceDir) {
    return std::make_unique<OpenAlAudio>(std::move(resourceDir), false);
}

}  // namespace pibbet

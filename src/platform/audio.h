// Sounds by file name on a mixer of 32 channels, numbered 1 to kAudioChannels.
// A channel keeps its volume for every later sound played on it; one playback speed
// (pitch and tempo together) applies to every channel.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pibbet {

constexpr int kAudioChannels = 32;

enum class Loop { Once, Forever };

class Audio {
public:
    virtual ~Audio() = default;

    // Decodes a whole file (.wav, .mp3) into memory, off the frame and once per run: a sound
    // played before its decoding is done waits for it. A missing file is logged once and gives
    // false; one found unreadable is logged once, and gives false when that is already known.
    // Playing either plays nothing.
    virtual bool LoadSound(const std::string& name) = 0;
    // Opens a file to be decoded while it plays (music).
    virtual bool LoadStream(const std::string& name) = 0;
    virtual bool IsLoaded(const std::string& name) const = 0;
    // Stops every channel that plays the sound, then releases it.
    virtual void Unload(const std::string& name) = 0;

    // Starts a loaded sound on a channel, replacing whatever played there. False when the
    // sound is not loaded or the channel is out of range.
    virtual bool Play(int channel, const std::string& name, Loop loop) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void Stop(int channel) = 0;
    // Lowest channel in [first, last] that is not playing; 0 when every one is busy.
    virtual int FindFreeChannel(int first, int last) const = 0;

    // Volume 0 to 1; kept by the channel for later sounds.
    virtual void SetVolume(int channel, double volume) = 0;
    virtual double Volume(int channel) const = 0;
    // 1 is normal speed; below 1 slower and lower.
    virtual void SetPlaybackSpeed(double factor) = 0;
    virtual double PlaybackSpeed() const = 0;
    // Mix with other applications' audio instead of silencing them. Desktops always mix.
    virtual void SetAmbientMixing(bool ambient) = 0;

    // Once per frame, on the game thread: logs what feeding the streams ran into. The device
    // feeds them on a thread of its own, so a long frame does not starve the music.
    virtual void Update() = 0;
};

// The sound device (OpenAL). Names are looked up in resourceDir. Without a device it
// keeps its state and plays nothing.
std::unique_ptr<Audio> CreateDeviceAudio(std::filesystem::path resourceDir);
// The same without opening a device, for a run with no one to listen (headless): a mixer
// would only spend time opening, mixing into nothing and closing again.
std::unique_ptr<Audio> CreateSilentAudio(std::filesystem::path resourceDir);

}  // namespace pibbet

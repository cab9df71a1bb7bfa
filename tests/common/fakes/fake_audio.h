// Recording stand-in for the sound device: keeps every channel's state in memory and a
// log of calls, so tests can check which channel played what.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace pibbet {

class FakeAudio : public Audio {
public:
    struct Channel {
        std::string sound;  // last sound started here
        Loop loop = Loop::Once;
        bool playing = false;
        double volume = 1.0;
    };

    bool LoadSound(const std::string& name) override;
    bool LoadStream(const std::string& name) override;
    bool IsLoaded(const std::string& name) const override;
    void Unload(const std::string& name) override;
    bool Play(int channel, const std::string& name, Loop loop) override;
    bool IsPlaying(int channel) const override;
    void Stop(int channel) override;
    int FindFreeChannel(int first, int last) const override;
    void SetVolume(int channel, double volume) override;
    double Volume(int channel) const override;
    void SetPlaybackSpeed(double factor) override { speed = factor; }
    double PlaybackSpeed() const override { return speed; }
    void SetAmbientMixing(bool on) override { ambient = on; }
    void Update() override {}

    // A once-sound on the channel reaches its end.
    void Finish(int channel);
    const Channel& At(int channel) const { return channels.at(channel - 1); }
    bool IsStream(const std::string& name) const { return streams.count(name) > 0; }

    std::set<std::string> missing;   // names that fail to load
    std::vector<std::string> calls;  // "load x", "stream x", "unload x", "play 3 x loop", "stop 3"
    double speed = 1.0;
    bool ambient = false;

private:
    bool Valid(int channel) const { return channel >= 1 && channel <= kAudioChannels; }
    std::set<std::string> sounds;
    std::set<std::string> streams;
    std::array<Channel, kAudioChannels> channels;
};

}  // namespace pibbet

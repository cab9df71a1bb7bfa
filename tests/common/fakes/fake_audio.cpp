/*
 * Imitates a sound device with sets of loaded names and an array of channel states. A name has to
 * be loaded before Play accepts it, and a channel then stays busy until Stop, Unload or Finish
 * ends it, as no time passes here. Channel numbers start at 1, the array at 0.
 */
#include "common/fakes/fake_audio.h"

#include <fmt/format.h>

#include <algorithm>

namespace pibbet {

bool FakeAudio::LoadSound(const std::string& name) {
    calls.push_back("load " + name);
    if (missing.count(name)) return false;
    sounds.insert(name);
    return true;
}

bool FakeAudio::LoadStream(const std::string& name) {
    calls.push_back("stream " + name);
    if (missing.count(name)) return false;
    // Streams go into both sets, so IsLoaded needs to look in just one.
    sounds.insert(name);
    streams.insert(name);
    return true;
}

bool FakeAudio::IsLoaded(const std::string& name) const {
    return sounds.count(name) > 0;
}

void FakeAudio::Unload(const std::string& name) {
    calls.push_back("unload " + name);
    for (Channel& c : channels) {
        if (c.sound == name) c.playing = false;
    }
    sounds.erase(name);
    streams.erase(name);
}

bool FakeAudio::Play(int channel, const std::string& name, Loop loop) {
    // A refused play leaves no entry in calls and does not disturb the channel.
    if (!Valid(channel) || !IsLoaded(name)) return false;
    calls.push_back(
        fmt::format("play {} {}{}", channel, name, loop == Loop::Forever ? " loop" : ""));
    Channel& c = channels[channel - 1];
    c.sound = name;
    c.loop = loop;
    c.playing = true;
    return true;
}

bool FakeAudio::IsPlaying(int channel) const {
    return Valid(channel) && At(channel).playing;
}

void FakeAudio::Stop(int channel) {
    if (!Valid(channel)) return;
    calls.push_back(fmt::format("stop {}", channel));
    channels[channel - 1].playing = false;
}

// The range is cut to the existing channels; 0 means that none in it is free.
int FakeAudio::FindFreeChannel(int first, int last) const {
    for (int ch = std::max(first, 1); ch <= std::min(last, kAudioChannels); ++ch) {
        if (!IsPlaying(ch)) return ch;
    }
    return 0;
}

void FakeAudio::SetVolume(int channel, double volume) {
    if (Valid(channel)) channels[channel - 1].volume = std::clamp(volume, 0.0, 1.0);
}

double FakeAudio::Volume(int channel) const {
    return Valid(channel) ? At(channel).volume : 0.0;
}

void FakeAudio::Finish(int channel) {
    // A looping sound has no end to reach, so it plays on.
    if (Valid(channel) && channels[channel - 1].loop == Loop::Once) {
        channels[channel - 1].playing = false;
    }
}

}  // namespace pibbet

/*
 * Plays sounds by file name on the mixer and remembers what is loaded, which channel each loop
 * runs on and which track is the music. A file has to be loaded before it can play, and unloading
 * it also drops its loop and music records. Those records can lag behind the mixer, so the play
 * and stop calls ask the channel itself before they trust them.
 */
#include "services/music_man.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/log.h"

namespace pibbet {
namespace {

// Options files can hold anything; the mixer must never amplify.
double MixerVolume(double volume) {
    // Clamping does not remove a NaN, so it is caught here along with the infinities and gives
    // full volume. Otherwise 50 becomes 0.5 and 250 becomes 1.
    if (!std::isfinite(volume)) return 1;
    return std::clamp(volume, 0.0, 100.0) * 0.01;
}

}  // namespace

// Sends the default volumes to the mixer, so its channels agree with the fields from the start.
MusicMan::MusicMan(Audio& audio) : audio_(audio) {
    SetSFXVolume(sfxVolume_);
    SetMusicVolume(musicVolume_);
}

void MusicMan::LoadSFX(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames) {
        if (IsLoaded(name)) continue;
        // Only a successful load is recorded, so a file that failed is tried again by the next
        // call.
        if (audio_.LoadSound(name)) soundLibrary_.insert(name);
    }
}

void MusicMan::LoadMusic(const std::string& fileName) {
    if (IsLoaded(fileName)) return;
    if (audio_.LoadStream(fileName)) soundLibrary_.insert(fileName);
}

// Unloading stops the file's channels; its loop and music slot must go with it, or a later
// loop or track of that file would be taken for one still running.
void MusicMan::Forget(const std::string& fileName) {
    loopingSFX_.erase(fileName);
    if (currentMusic_ == fileName) currentMusic_.clear();
}

void MusicMan::UnloadSounds(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames) {
        if (!IsLoaded(name)) continue;
        audio_.Unload(name);
        soundLibrary_.erase(name);
        Forget(name);
    }
}

void MusicMan::UnloadAll() {
    for (const std::string& name : soundLibrary_) audio_.Unload(name);
    soundLibrary_.clear();
    loopingSFX_.clear();
    currentMusic_.clear();
}

void MusicMan::PlaySound(const std::string& fileName, bool loop) {
    if (!IsLoaded(fileName)) return;
    if (loop) {
        auto it = loopingSFX_.find(fileName);
        if (it != loopingSFX_.end()) {
            if (audio_.IsPlaying(it->second)) return;
            loopingSFX_.erase(it);  // its channel was stopped behind our back
        }
    }
    int channel = audio_.FindFreeChannel(kFirstEffectChannel, kLastEffectChannel);
    if (channel == 0) return;  // every effect channel busy: skip this one
    if (!audio_.Play(channel, fileName, loop ? Loop::Forever : Loop::Once)) return;
    // Recorded only once Play has succeeded, so that StopLoopingSound has a channel to stop.
    // Effects played once are not tracked.
    if (loop) loopingSFX_[fileName] = channel;
}

void MusicMan::StopLoopingSound(const std::string& fileName) {
    auto it = loopingSFX_.find(fileName);
    if (it == loopingSFX_.end()) return;
    if (audio_.IsPlaying(it->second)) audio_.Stop(it->second);
    loopingSFX_.erase(it);
}

void MusicMan::StopMusic() {
    if (!audio_.IsPlaying(kMusicChannel)) return;
    audio_.Stop(kMusicChannel);
    currentMusic_.clear();
}

void MusicMan::PlayMusic(const std::string& fileName) {
    if (currentMusic_ == fileName && audio_.IsPlaying(kMusicChannel)) return;
    StopMusic();
    // StopMusic returns early when the channel is already silent and then leaves the old name in
    // place; clearing it here keeps currentMusic empty if the new track cannot start.
    currentMusic_.clear();
    if (!IsLoaded(fileName)) {
        Log("music \"{}\" is not loaded", fileName);
        return;
    }
    if (audio_.Play(kMusicChannel, fileName, Loop::Forever)) currentMusic_ = fileName;
}

// The field keeps the value as given, while the mixer gets the limited one: after 250, sfxVolume
// returns 250 and the channels play at 1.
void MusicMan::SetSFXVolume(double volume) {
    sfxVolume_ = volume;
    for (int c = kFirstEffectChannel; c <= kLastEffectChannel; ++c)
        audio_.SetVolume(c, MixerVolume(volume));
}

void MusicMan::SetMusicVolume(double volume) {
    musicVolume_ = volume;
    audio_.SetVolume(kMusicChannel, MixerVolume(volume));
}

void MusicMan::SetPlaybackSpeed(double factor) {
    audio_.SetPlaybackSpeed(factor);
}

}  // namespace pibbet

// The game's one audio manager: effects and music by file name over the 32-channel mixer.
// Channels 1 to 31 carry effects at the effect volume; channel 32 is the music's own.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pibbet {

class Audio;

class MusicMan {
public:
    static constexpr int kFirstEffectChannel = 1;
    static constexpr int kLastEffectChannel = 31;
    static constexpr int kMusicChannel = 32;

    explicit MusicMan(Audio& audio);

    void Init() {}
    // Decodes the listed files that are not loaded yet.
    void LoadSFX(const std::vector<std::string>& fileNames);
    // Opens a music track as a stream unless it is loaded.
    void LoadMusic(const std::string& fileName);
    void UnloadSounds(const std::vector<std::string>& fileNames);
    void UnloadAll();

    // A file that is not loaded plays nothing. One loop per file: looping a file whose loop
    // is running does nothing. When every effect channel is busy the effect is skipped.
    void PlaySound(const std::string& fileName, bool loop = false);
    void StopLoopingSound(const std::string& fileName);
    void StopMusic();
    // The same track again goes on without restarting; another one starts from its beginning,
    // looping. Load it with LoadMusic first.
    void PlayMusic(const std::string& fileName);

    // Volumes from 0 to 100.
    void SetSFXVolume(double volume);
    void SetMusicVolume(double volume);
    // Pitch and tempo of every channel; 1 is normal.
    void SetPlaybackSpeed(double factor);

    double sfxVolume() const { return sfxVolume_; }
    double musicVolume() const { return musicVolume_; }
    const std::string& currentMusic() const { return currentMusic_; }
    bool IsLoaded(const std::string& fileName) const { return soundLibrary_.count(fileName) > 0; }

private:
    void Forget(const std::string& fileName);

    Audio& audio_;
    double sfxVolume_ = 100;
    double musicVolume_ = 100;
    std::set<std::string> soundLibrary_;
    std::map<std::string, int> loopingSFX_;  // file -> channel of its loop
    std::string currentMusic_;
};

}  // namespace pibbet

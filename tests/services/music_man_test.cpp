/*
 * Checks how MusicMan shares out the mixer's channels: effects use 1 to 31 and music has 32 to
 * itself. A sound has to be loaded before it can play, and PlaySound then takes the first free
 * effect channel. The tests look at the fake mixer, which records its calls and the state of each
 * channel, and so can tell a sound that kept playing from one that was restarted.
 */
#include "services/music_man.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/fakes/fake_audio.h"

namespace pibbet {
namespace {

class MusicManTest : public ::testing::Test {
protected:
    FakeAudio audio;
    MusicMan music{audio};
};

TEST_F(MusicManTest, EffectsTakeFreeEffectChannelsAndNeverTheMusicChannel) {
    music.LoadSFX({"a.wav", "b.wav"});
    // The file does not loop, so the same effect may overlap itself: 31 plays fill 31 channels.
    for (int i = 0; i < 31; ++i) music.PlaySound("a.wav");
    EXPECT_TRUE(audio.IsPlaying(31));
    EXPECT_FALSE(audio.IsPlaying(32));

    music.PlaySound("b.wav");  // every effect channel busy: skipped
    EXPECT_FALSE(audio.IsPlaying(32));

    // Ends the sound on one channel in the middle, so the next effect has a single place to go.
    audio.Finish(5);
    music.PlaySound("b.wav");
    EXPECT_EQ(audio.At(5).sound, "b.wav");
}

TEST_F(MusicManTest, LoadingTwiceLoadsOnceAndUnloadedFilesPlayNothing) {
    music.LoadSFX({"a.wav"});
    music.LoadSFX({"a.wav"});
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "load a.wav"), 1);

    // Makes the load fail. Playing the file afterwards, looped or not, must leave channel 1 free,
    // just like a file that was never loaded.
    audio.missing.insert("gone.wav");
    music.LoadSFX({"gone.wav"});
    music.PlaySound("gone.wav", true);
    music.PlaySound("never.wav");
    EXPECT_FALSE(audio.IsPlaying(1));

    music.UnloadSounds({"a.wav"});
    EXPECT_FALSE(music.IsLoaded("a.wav"));
    music.PlaySound("a.wav");
    EXPECT_FALSE(audio.IsPlaying(1));
}

TEST_F(MusicManTest, OneLoopPerFileThatCanStartAgainAfterStop) {
    music.LoadSFX({"hum.wav"});
    music.PlaySound("hum.wav", true);
    // The second request finds the loop already running and must not take channel 2.
    music.PlaySound("hum.wav", true);
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_FALSE(audio.IsPlaying(2));
    EXPECT_EQ(audio.At(1).loop, Loop::Forever);

    music.StopLoopingSound("hum.wav");
    EXPECT_FALSE(audio.IsPlaying(1));
    music.PlaySound("hum.wav", true);
    EXPECT_TRUE(audio.IsPlaying(1));
}

TEST_F(MusicManTest, LoopCanStartAgainAfterItsFileWasUnloaded) {
    music.LoadSFX({"hum.wav", "click.wav"});
    music.PlaySound("hum.wav", true);
    // Unloading a file also stops its loop, which frees channel 1 for the click below.
    music.UnloadSounds({"hum.wav"});
    EXPECT_FALSE(audio.IsPlaying(1));

    // Channel 1 now carries another effect: forgetting the loop must not stop it.
    music.PlaySound("click.wav");
    music.StopLoopingSound("hum.wav");
    EXPECT_TRUE(audio.IsPlaying(1));

    music.LoadSFX({"hum.wav"});
    music.PlaySound("hum.wav", true);
    // The click still holds channel 1, so the restarted loop gets the next free one.
    EXPECT_EQ(audio.At(2).sound, "hum.wav");
    EXPECT_TRUE(audio.IsPlaying(2));
}

TEST_F(MusicManTest, MusicPlaysOnItsChannelWithoutRestartingTheSameTrack) {
    music.LoadMusic("one.mp3");
    music.LoadMusic("two.mp3");
    EXPECT_TRUE(audio.IsStream("one.mp3"));

    music.PlayMusic("one.mp3");
    music.PlayMusic("one.mp3");
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "play 32 one.mp3 loop"), 1);

    music.PlayMusic("two.mp3");
    EXPECT_EQ(audio.At(32).sound, "two.mp3");
    // Changing tracks replaces the music on channel 32, and playing is the last call made to the
    // mixer.
    EXPECT_EQ(audio.calls.back(), "play 32 two.mp3 loop");
    EXPECT_EQ(music.currentMusic(), "two.mp3");
}

TEST_F(MusicManTest, MusicPlaysAgainAfterStopOrReload) {
    music.LoadMusic("one.mp3");
    music.PlayMusic("one.mp3");
    music.StopMusic();
    EXPECT_FALSE(audio.IsPlaying(32));
    // Stopping has to forget the current track. Otherwise this request would look like a repeat
    // and be ignored.
    music.PlayMusic("one.mp3");
    EXPECT_TRUE(audio.IsPlaying(32));

    music.UnloadAll();
    EXPECT_FALSE(audio.IsPlaying(32));
    music.PlayMusic("one.mp3");  // not loaded: silence, and no claim that it plays
    EXPECT_EQ(music.currentMusic(), "");
    music.LoadMusic("one.mp3");
    music.PlayMusic("one.mp3");
    EXPECT_TRUE(audio.IsPlaying(32));
}

TEST_F(MusicManTest, VolumesGoToTheirOwnChannels) {
    EXPECT_DOUBLE_EQ(audio.Volume(1), 1.0);
    music.SetSFXVolume(0);
    // Volumes run from 0 to 100 and the mixer takes a fraction, so 40 becomes 0.4.
    music.SetMusicVolume(40);
    for (int c = 1; c <= 31; ++c) EXPECT_DOUBLE_EQ(audio.Volume(c), 0.0) << c;
    EXPECT_DOUBLE_EQ(audio.Volume(32), 0.4);
    EXPECT_EQ(music.sfxVolume(), 0);
    EXPECT_EQ(music.musicVolume(), 40);

    music.SetSFXVolume(250);  // a corrupt options file must not amplify
    EXPECT_DOUBLE_EQ(audio.Volume(7), 1.0);
}

TEST_F(MusicManTest, PlaybackSpeedReachesTheMixer) {
    music.SetPlaybackSpeed(0.33);
    EXPECT_DOUBLE_EQ(audio.speed, 0.33);
}

}  // namespace
}  // namespace pibbet

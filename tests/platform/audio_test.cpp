/*
 * Exercises sound playback on OpenAL with short sine tones written to a temporary folder, then
 * checks the silent audio, the cache of decoded sounds and the recording fake. The device tests
 * share one fixture: it writes the tones, creates the audio over their folder, and the tests load
 * a file by its name there before playing it on a numbered channel. Sounds end in real time, so
 * tests that wait for an end sleep in short steps and call Update as they go. Tests that count log
 * lines install their own sink, which the fixture's teardown removes.
 */
#include "platform/audio.h"

#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/fakes/fake_audio.h"
#include "platform/log.h"
#include "platform/sound_cache.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

// Writes a sine tone; false when libsndfile cannot write this format.
bool WriteTone(const fs::path& path, int format, double seconds, int channels = 1) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // One short per channel per frame: 0.1 s in mono is 2205 shorts, 0.3 s in stereo is 6615
    // frames and 13230 shorts.
    std::vector<short> pcm(static_cast<size_t>(seconds * info.samplerate) * channels);
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Dividing by the channel count keeps the pitch the same in stereo. The peak of 8000 stays
        // well inside a short.
        pcm[i] = static_cast<short>(8000 * std::sin(i / static_cast<double>(channels) * 0.1));
    }
    // The count here is in frames, not shorts, hence the division.
    sf_writef_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size() / channels));
    sf_close(file);
    return true;
}

class DeviceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("pibbet_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(WriteTone(dir / "blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1));
        ASSERT_TRUE(WriteTone(dir / "song.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.3, 2));
        audio = CreateDeviceAudio(dir);
    }
    void TearDown() override {
        // Some tests end with a loop still playing, so the audio goes before the folder that holds
        // its files.
        audio.reset();
        SetLogSink(nullptr);
        fs::remove_all(dir);
    }
    // Waits (pumping the streams as the frame loop does) until the channel falls silent.
    bool WaitForSilence(int channel) {
        // Gives up after 300 waits of 10 ms, about 3 s or ten times the longest tone, so a channel
        // that never ends fails the test instead of hanging it.
        for (int i = 0; i < 300 && audio->IsPlaying(channel); ++i) {
            audio->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !audio->IsPlaying(channel);
    }
    fs::path dir;
    std::unique_ptr<Audio> audio;
};

TEST_F(DeviceAudioTest, PlaysStopsAndEndsAGeneratedSound) {
    ASSERT_TRUE(audio->LoadSound("blip.wav"));
    ASSERT_TRUE(audio->Play(3, "blip.wav", Loop::Once));
    EXPECT_TRUE(audio->IsPlaying(3));
    // Channel 3 is busy, so the search moves on to 4; the upper end of the range counts as part of
    // it.
    EXPECT_EQ(audio->FindFreeChannel(3, 4), 4);
    audio->Stop(3);
    EXPECT_FALSE(audio->IsPlaying(3));

    ASSERT_TRUE(audio->Play(1, "blip.wav", Loop::Once));
    ASSERT_TRUE(audio->Play(2, "blip.wav", Loop::Forever));
    EXPECT_TRUE(WaitForSilence(1));
    EXPECT_TRUE(audio->IsPlaying(2)) << "a loop goes on after the sound's end";

    // Unloading silences the channel still looping the sound, and the name can't be played again
    // until it is loaded.
    audio->Unload("blip.wav");
    EXPECT_FALSE(audio->IsPlaying(2));
    EXPECT_FALSE(audio->Play(2, "blip.wav", Loop::Once));
}

TEST_F(DeviceAudioTest, StreamsMusicOnceAndLooping) {
    ASSERT_TRUE(audio->LoadStream("song.wav"));
    ASSERT_TRUE(audio->Play(32, "song.wav", Loop::Once));
    EXPECT_TRUE(WaitForSilence(32));

    ASSERT_TRUE(audio->Play(32, "song.wav", Loop::Forever));
    // 50 waits of 10 ms make at least 500 ms against a 300 ms song, so the stream has to start
    // over to be still playing.
    for (int i = 0; i < 50; ++i) {  // longer than the track
        audio->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(audio->IsPlaying(32));
    audio->Stop(32);
    EXPECT_FALSE(audio->IsPlaying(32));
}

// The sources that play queued buffers: the streams. Read straight from OpenAL, which keeps
// playing (on the null device too, in real time) whatever the game thread does.
std::vector<ALuint> StreamingSources() {
    std::vector<ALuint> found;
    // OpenAL has no call that lists sources, so low ids are probed one by one. An id that is no
    // source leaves type at 0, which is not AL_STREAMING. A context must be current.
    for (ALuint id = 1; id < 1024; ++id) {
        ALint type = 0;
        if (alIsSource(id)) alGetSourcei(id, AL_SOURCE_TYPE, &type);
        if (type == AL_STREAMING) found.push_back(id);
    }
    return found;
}

TEST_F(DeviceAudioTest, AStalledGameThreadNeverLetsTheMusicRunDry) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(audio->LoadStream("song.wav"));
    ASSERT_TRUE(audio->Play(32, "song.wav", Loop::Forever));
    std::vector<ALuint> music = StreamingSources();
    // The loop below watches music[0], so there must be exactly one stream.
    ASSERT_EQ(music.size(), 1u);

    // A 2 s frame: longer than the whole queue (4 x 8192 frames at 22.05 kHz, about 1.5 s).
    for (int i = 0; i < 40; ++i) {
        // Update is deliberately not called in this loop: the queue has to be refilled without the
        // game thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Starting from stopped makes a failed query fail the assertion too.
        ALint state = AL_STOPPED;
        alGetSourcei(music[0], AL_SOURCE_STATE, &state);
        ASSERT_EQ(state, AL_PLAYING) << "dry after " << (i + 1) * 50 << " ms";
    }
    audio->Update();
    EXPECT_TRUE(audio->IsPlaying(32));
    EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(DeviceAudioTest, TheGameThreadMayStopUnloadAndRetuneWhileTheMusicIsFed) {
    ASSERT_TRUE(audio->LoadStream("song.wav"));
    // The three moduli differ so that loop mode, speed and volume meet in changing combinations.
    // Every fifth round, 40 in total, unloads the song while it plays; the others just stop it.
    // The 2 ms sleep leaves the feeding time to overlap with these calls.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(audio->Play(32, "song.wav", i % 2 ? Loop::Forever : Loop::Once));
        audio->SetPlaybackSpeed(i % 3 ? 1.0 : 0.3);
        audio->SetVolume(32, (i % 10) / 10.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (i % 5 == 0) {
            audio->Unload("song.wav");
            EXPECT_FALSE(audio->IsPlaying(32));
            ASSERT_TRUE(audio->LoadStream("song.wav"));
        } else {
            audio->Stop(32);
        }
    }
    ASSERT_TRUE(audio->Play(32, "song.wav", Loop::Forever));
    EXPECT_TRUE(audio->IsPlaying(32));
}

TEST_F(DeviceAudioTest, DecodesMp3) {
    // Writing MP3 depends on how libsndfile was built, so a failure here skips the test.
    if (!WriteTone(dir / "click.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.2)) {
        GTEST_SKIP() << "this libsndfile cannot write mp3";
    }
    ASSERT_TRUE(audio->LoadSound("click.mp3"));
    EXPECT_TRUE(audio->Play(5, "click.mp3", Loop::Once));
}

TEST_F(DeviceAudioTest, MissingSoundIsLoggedOnceAndPlaysNothing) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(audio->LoadSound("nothing.wav"));
    EXPECT_FALSE(audio->LoadStream("nothing.wav"));
    EXPECT_FALSE(audio->LoadSound("../blip.wav"));
    EXPECT_FALSE(audio->Play(1, "nothing.wav", Loop::Once));
    EXPECT_FALSE(audio->IsPlaying(1));
    // Four refused calls leave two lines: a name already reported as missing is not logged again.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nothing.wav"), std::string::npos);
}

TEST_F(DeviceAudioTest, VolumesAndSpeedAreKept) {
    audio->SetVolume(7, 0.25);
    // Above the top of the range: it reads back as 1.0 below.
    audio->SetVolume(8, 3.0);
    audio->SetPlaybackSpeed(0.3);
    ASSERT_TRUE(audio->LoadSound("blip.wav"));
    audio->Play(7, "blip.wav", Loop::Once);
    EXPECT_DOUBLE_EQ(audio->Volume(7), 0.25);
    EXPECT_DOUBLE_EQ(audio->Volume(8), 1.0);
    EXPECT_DOUBLE_EQ(audio->PlaybackSpeed(), 0.3);
    // Channels run from 1 to 32, so the numbers just outside are refused even with the sound
    // loaded.
    EXPECT_FALSE(audio->Play(0, "blip.wav", Loop::Once));
    EXPECT_FALSE(audio->Play(33, "blip.wav", Loop::Once));
}

TEST_F(DeviceAudioTest, SilentAudioKeepsTheStateOfSoundsAndChannelsWithoutPlaying) {
    std::unique_ptr<Audio> silent = CreateSilentAudio(dir);
    EXPECT_TRUE(silent->LoadSound("blip.wav"));
    EXPECT_TRUE(silent->LoadStream("song.wav"));
    EXPECT_FALSE(silent->LoadSound("nothing.wav"));
    EXPECT_TRUE(silent->IsLoaded("blip.wav"));
    // Play reports success for a loaded sound, yet the channel never counts as playing, so the
    // search below still offers channel 2.
    EXPECT_TRUE(silent->Play(2, "blip.wav", Loop::Forever));
    EXPECT_FALSE(silent->Play(3, "nothing.wav", Loop::Once));
    EXPECT_FALSE(silent->IsPlaying(2));
    EXPECT_EQ(silent->FindFreeChannel(2, 4), 2);
    silent->SetVolume(2, 0.5);
    silent->SetPlaybackSpeed(0.3);
    silent->Update();
    EXPECT_DOUBLE_EQ(silent->Volume(2), 0.5);
    EXPECT_DOUBLE_EQ(silent->PlaybackSpeed(), 0.3);
    silent->Unload("blip.wav");
    EXPECT_FALSE(silent->IsLoaded("blip.wav"));
}

TEST_F(DeviceAudioTest, ASoundLoadedAgainAfterItsUnloadPlays) {
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(audio->LoadSound("blip.wav"));
        audio->Update();
        // Each visit unloads the sound while it loops, so the next one shows that neither the name
        // nor the channel is left blocked.
        EXPECT_TRUE(audio->Play(2, "blip.wav", Loop::Forever));
        EXPECT_TRUE(audio->IsPlaying(2));
        audio->Unload("blip.wav");
        EXPECT_FALSE(audio->IsLoaded("blip.wav"));
    }
}

TEST_F(DeviceAudioTest, AnUnreadableSoundIsLoggedOnceAndPlaysNothing) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    { std::ofstream(dir / "broken.wav") << "RIFF, but nothing after"; }
    // The file exists but holds no audio. The result is not checked here, because the failure may
    // not be known yet.
    audio->LoadSound("broken.wav");  // found unreadable later, off the frame
    // True means that the request was accepted, not that something is heard.
    EXPECT_TRUE(audio->Play(4, "broken.wav", Loop::Forever));
    EXPECT_FALSE(audio->IsPlaying(4));
    audio->Unload("broken.wav");
    // The failure outlives the unload, so this load is refused without a second log line.
    EXPECT_FALSE(audio->LoadSound("broken.wav")) << "now it is known";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.wav"), std::string::npos);
}

struct SoundCacheTest : DeviceAudioTest {
    // Same rounding as in WriteTone: 2205 mono samples of two bytes, 4410 bytes.
    std::size_t BlipBytes() { return static_cast<std::size_t>(0.1 * 22050) * sizeof(int16_t); }
};

TEST_F(SoundCacheTest, DecodesEachFileOnceWhetherAskedAheadOrNot) {
    // 1 MiB holds both tones with room to spare, so nothing is dropped and the decode count stays
    // exact.
    SoundCache cache(1 << 20);
    cache.Prefetch(dir / "blip.wav");
    cache.Prefetch(dir / "blip.wav");
    auto first = cache.Get(dir / "blip.wav");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->channels, 1);
    EXPECT_EQ(first->rate, 22050);
    EXPECT_EQ(first->Bytes(), BlipBytes());
    EXPECT_EQ(cache.Get(dir / "blip.wav"), first);
    auto song = cache.Get(dir / "song.wav");  // never asked ahead: decoded in place
    ASSERT_TRUE(song);
    EXPECT_EQ(song->channels, 2);
    // Two prefetches and two gets of the blip cost one decode, the song the other.
    EXPECT_EQ(cache.Decodes(), 2);
    // A missing file gives null when not asked ahead, but an entry without samples after a
    // prefetch, so callers have to handle both.
    EXPECT_EQ(cache.Get(dir / "nothing.wav"), nullptr);
    cache.Prefetch(dir / "nothing.wav");
    auto nothing = cache.Get(dir / "nothing.wav");
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->samples.empty());
}

TEST_F(SoundCacheTest, TheLeastRecentlyUsedGoPastTheBoundButNotWhatIsHeld) {
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        ASSERT_TRUE(WriteTone(dir / name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1));
    // Room for two of the three equal files: 8820 bytes, where all three would need 13230.
    SoundCache cache(2 * BlipBytes());
    auto held = cache.Get(dir / "a.wav");
    cache.Get(dir / "b.wav");
    cache.Get(dir / "c.wav");  // over the bound: b goes, a is in use
    EXPECT_TRUE(cache.Ready(dir / "a.wav"));
    EXPECT_FALSE(cache.Ready(dir / "b.wav"));
    EXPECT_TRUE(cache.Ready(dir / "c.wav"));
    EXPECT_LE(cache.Bytes(), 2 * BlipBytes());
    held.reset();
    cache.Get(dir / "b.wav");  // now a is the oldest unused
    EXPECT_FALSE(cache.Ready(dir / "a.wav"));
    EXPECT_TRUE(cache.Ready(dir / "b.wav"));
    // One decode each for a, b and c, and another for b after it was dropped.
    EXPECT_EQ(cache.Decodes(), 4);
}

TEST(FakeAudioTest, RecordsChannelUse) {
    FakeAudio audio;
    // The fake reads no files: names put in this set fail to load, others succeed.
    audio.missing.insert("gone.wav");
    EXPECT_TRUE(audio.LoadSound("a.mp3"));
    EXPECT_FALSE(audio.LoadSound("gone.wav"));
    EXPECT_TRUE(audio.LoadStream("Act1a.wav"));
    EXPECT_TRUE(audio.Play(1, "a.mp3", Loop::Once));
    EXPECT_TRUE(audio.Play(32, "Act1a.wav", Loop::Forever));
    EXPECT_FALSE(audio.Play(2, "gone.wav", Loop::Once));
    // Channel 1 is busy, and the refused play left channel 2 free.
    EXPECT_EQ(audio.FindFreeChannel(1, 31), 2);
    audio.Finish(1);
    audio.Finish(32);  // loops never finish
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_TRUE(audio.IsPlaying(32));
    audio.Stop(32);
    // A failed load is recorded but a refused play is not, and neither are Finish and the queries.
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"load a.mp3", "load gone.wav", "stream Act1a.wav",
                                        "play 1 a.mp3", "play 32 Act1a.wav loop", "stop 32"}));
    EXPECT_TRUE(audio.IsStream("Act1a.wav"));
}

}  // namespace
}  // namespace pibbet

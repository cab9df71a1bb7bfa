// Everything the art and sound generators promise is in the resource folder and loads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "soundgen/effects.h"

namespace fs = std::filesystem;

namespace {

fs::path AssetDir() {
    // Read afresh on each call. The test main sets the variable only when the caller has not, so a
    // caller's own folder wins; the relative fallback depends on the working directory.
    const char* dir = std::getenv("PIBBET_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

// Every file named by a generator manifest, by manifest prefix ("art", "sound").
std::vector<std::string> Promised(const std::string& prefix) {
    // Names gather from all matching manifests in whatever order the directory yields them, and a
    // file listed twice appears twice. Callers that need lookups go through AsSet.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(AssetDir())) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // "art" accepts art.manifest but not smart.manifest.
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".manifest") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) files.push_back(line);
        }
    }
    return files;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size check has to come first. For "a" against ".png" the unsigned 1 - 4 would wrap to a
    // huge offset and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One channel of a sound file as the game decodes it; empty when it does not open.
std::vector<float> Decode(const std::string& name, int& rate) {
    // libsndfile wants the format field zero when opening for reading, hence the empty braces. If
    // the open fails, rate is left untouched, which is why callers start it at 0.
    SF_INFO info{};
    SNDFILE* f = sf_open((AssetDir() / name).string().c_str(), SFM_READ, &info);
    if (!f) return {};
    // Samples come interleaved, so the buffer holds frames times channels: 1000 stereo frames need
    // 2000 floats.
    std::vector<float> frames(size_t(info.frames) * info.channels);
    sf_count_t got = sf_readf_float(f, frames.data(), info.frames);
    sf_close(f);
    rate = info.samplerate;
    // Sized by the frames actually read, not by the count in the header, so a short read leaves no
    // tail of zeros that would pass for a quiet ending. A negative count becomes an empty result.
    std::vector<float> mono(size_t(std::max<sf_count_t>(got, 0)));
    // Stepping by the channel count keeps the first channel only: in stereo, output 3 is taken
    // from interleaved sample 6.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = frames[i * info.channels];
    return mono;
}

// Largest absolute sample in the half-open range from..to. The end is clipped to the sound's
// length, and an empty range gives 0.
float PeakOf(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::abs(s[i]));
    return m;
}

std::set<std::string> AsSet(const std::vector<std::string>& v) {
    return {v.begin(), v.end()};
}

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(AssetDir() / name);
    // With exceptions turned off, a missing or malformed file yields a discarded value instead of
    // a throw. Callers check is_object() before using at(), which does throw on a discarded value.
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(GeneratedArt, EveryPictureDecodes) {
    std::vector<std::string> files = Promised("art");
    // Without this an empty manifest would let the loop below run zero times and the test pass
    // having checked nothing.
    ASSERT_FALSE(files.empty()) << "no art manifest in " << AssetDir();
    for (const std::string& name : files) {
        if (!EndsWith(name, ".png") && !EndsWith(name, ".jpg")) continue;
        SDL_Surface* s = IMG_Load((AssetDir() / name).string().c_str());
        // ASSERT rather than EXPECT, because the next lines dereference the surface.
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << name;
        SDL_FreeSurface(s);
    }
}

TEST(GeneratedArt, EveryFrameDataFitsItsSheet) {
    std::set<std::string> files = AsSet(Promised("art"));
    // Counts the JSON files met, so that the last check can fail a manifest that lists none.
    int sheets = 0;
    for (const std::string& name : files) {
        if (!EndsWith(name, ".json")) continue;
        ++sheets;
        nlohmann::json doc = ReadJson(name);
        ASSERT_TRUE(doc.is_object()) << name << " is not JSON";
        std::string image = doc.value("image", "");
        // The image has to be listed in an art manifest too; merely lying in the folder is not
        // enough.
        ASSERT_TRUE(files.count(image)) << name << " names a missing image " << image;
        SDL_Surface* s = IMG_Load((AssetDir() / image).string().c_str());
        ASSERT_NE(s, nullptr) << image;
        const auto& frames = doc.at("frames");
        ASSERT_FALSE(frames.empty()) << name;
        for (const auto& f : frames) {
            int x = f.at("x"), y = f.at("y"), w = f.at("w"), h = f.at("h");
            // A frame may touch the right or bottom edge but not cross it: on a sheet 100 wide, x
            // 90 with w 10 fits and x 91 does not.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= s->w && y + h <= s->h)
                << name << ": frame outside " << image;
        }
        SDL_FreeSurface(s);
        ASSERT_FALSE(doc.at("sequences").empty()) << name;
        for (const auto& seq : doc.at("sequences")) {
            EXPECT_FALSE(seq.value("name", "").empty()) << name;
            // A missing time reads as 0 and so fails along with a zero or negative one.
            EXPECT_GT(seq.value("time", 0), 0) << name;
            for (int frame : seq.at("frames")) {
                // Sequences number frames from 1, not 0. On a 300-frame sheet, 300 is the last
                // valid number and 0 is an error.
                EXPECT_TRUE(frame >= 1 && frame <= int(frames.size()))
                    << name << ": " << seq["name"] << " frame " << frame << " out of range";
            }
        }
    }
    EXPECT_GT(sheets, 0);
}

// The sheets' animations are the ones the game plays by name, with their lengths and timings.
TEST(GeneratedArt, SheetsHoldTheAnimationsTheGameNames) {
    // Expected length of a sequence's frame list, its time and its loopCount. The time covers the
    // whole sequence, not one frame: 75 frames in 1786 ms and 30 in 714 ms both come to about 23.8
    // ms a frame.
    struct Anim {
        int frames, ms, loops;
    };
    // Shared by the seven spider sheets below, so a change to one animation has to be made in
    // every colour. The nine lengths add up to 300, the frame count checked at the end of this
    // test.
    const std::map<std::string, Anim> spider = {
        {"pibbet_deathskull", {30, 714, 1}},       {"pibbet_idle_01", {75, 1786, 1}},
        {"pibbet_electrocution", {23, 548, 1}},    {"pibbet_suction_anim", {65, 1548, 1}},
        {"pibbet_rigormortis_legs", {30, 714, 1}}, {"pibbet_longdrop01", {8, 190, 1}},
        {"pibbet_longdrop02", {8, 190, 1}},        {"pibbet_killpeg_death", {25, 595, 1}},
        {"pibbet_killpeg_flyaway", {36, 857, 1}},
    };
    // Only the sequences listed here are required; a sheet may hold others without failing.
    const std::map<std::string, std::map<std::string, Anim>> sheets = {
        {"pibbet_anims.json", spider},
        {"pibbet_anims_blk.json", spider},
        {"pibbet_anims_orng.json", spider},
        {"pibbet_anims_pink.json", spider},
        {"pibbet_anims_grn.json", spider},
        {"pibbet_anims_red.json", spider},
        {"pibbet_anims_yel.json", spider},
        {"flameAnim.json", {{"pibbet_fire", {72, 1714, 0}}}},
        {"blink.json", {{"pibbet_blink01", {54, 900, 1}}, {"pibbet_blink02", {24, 400, 1}}}},
        {"blink_ipad.json",
         {{"pibbet_blink01_ipad", {54, 900, 1}}, {"pibbet_blink02_ipad", {24, 400, 1}}}},
        {"boostAnim001.json", {{"idle", {5, 500, 0}}, {"flash", {2, 100, 5}}}},
        {"bounceAnim001.json",
         {{"idle", {1, 33, 0}},
          {"blink", {2, 200, 1}},
          {"bounce_up", {4, 200, 1}},
          {"bounce_down", {4, 200, 1}},
          {"bounce_right", {4, 200, 1}},
          {"bounce_left", {4, 200, 1}}}},
        {"flowAnim001.json", {{"idle", {6, 1000, 0}}}},
        {"tubingAnim001.json", {{"tubingAnim001", {8, 400, 1}}}},
        {"tubingAnim006.json", {{"tubingAnim006", {8, 400, 1}}}},
    };
    for (const auto& [file, anims] : sheets) {
        nlohmann::json doc = ReadJson(file);
        ASSERT_TRUE(doc.is_object()) << file;
        std::map<std::string, Anim> found;
        for (const auto& seq : doc.at("sequences")) {
            // The values must stay in the field order of Anim: frames, ms, loops. If a sheet
            // repeats a sequence name, the last one is the one compared.
            found[seq.at("name")] = {int(seq.at("frames").size()), seq.at("time"),
                                     seq.at("loopCount")};
        }
        for (const auto& [name, want] : anims) {
            // Has to precede found[name], which would insert a zeroed entry for a missing name and
            // report three misleading mismatches.
            ASSERT_TRUE(found.count(name)) << file << " lacks " << name;
            const Anim& got = found[name];
            EXPECT_EQ(got.frames, want.frames) << file << " " << name;
            EXPECT_EQ(got.ms, want.ms) << file << " " << name;
            EXPECT_EQ(got.loops, want.loops) << file << " " << name;
        }
    }
    // The spider's sets lie in one fixed order on its 300 frames.
    nlohmann::json doc = ReadJson("pibbet_anims.json");
    EXPECT_EQ(doc.at("frames").size(), 300u);
    // Together with the next check this pins the two ends of the layout: the first sequence starts
    // at frame 1 and the ninth, index 8, ends at frame 300. The order of those in between is not
    // tested.
    EXPECT_EQ(doc.at("sequences")[0].at("frames")[0], 1);
    EXPECT_EQ(doc.at("sequences")[8].at("frames").back(), 300);
}

// Pictures whose layouts the screens work out from their size.
TEST(GeneratedArt, FullScreenPicturesFitTheirScreens) {
    struct Want {
        const char* file;
        int w, h;
    };
    // Each size goes with a suffix: plain names are 720x480, _ipad 1024x768 and _ip5 852x480. The
    // level select pictures are sampled, one act per size, and the arm is a small part with a
    // fixed size of its own.
    const Want wants[] = {
        {"loading_screen.jpg", 720, 480},         {"loading_screen_ipad.jpg", 1024, 768},
        {"loading_screen_ip5.png", 852, 480},     {"levelselect_act1.jpg", 720, 480},
        {"levelselect_act2_ipad.jpg", 1024, 768}, {"levelselect_act3_ip5.png", 852, 480},
        {"mainmenu_fgd.png", 720, 480},           {"mainmenu_fgd_ipad.png", 1024, 768},
        {"mainmenu_fgd_ip5.png", 852, 480},       {"pibbet_arm.png", 91, 12},
    };
    for (const Want& want : wants) {
        SDL_Surface* s = IMG_Load((AssetDir() / want.file).string().c_str());
        ASSERT_NE(s, nullptr) << want.file;
        EXPECT_EQ(s->w, want.w) << want.file;
        EXPECT_EQ(s->h, want.h) << want.file;
        SDL_FreeSurface(s);
    }
}

// The names the game asks for on its main road, spelled as the screens and objects spell them.
TEST(GeneratedArt, TheMainRoadFindsEveryPictureItNames) {
    std::vector<std::string> names;
    // Adds both sizes of a picture: btn_back_over gives btn_back_over.png and
    // btn_back_over_ipad.png.
    auto pair = [&](const std::string& base) {
        names.push_back(base + ".png");
        names.push_back(base + "_ipad.png");
    };
    for (const char* b : {"btn_tube_over",
                          "btn_tube_click",
                          "checkmark_off",
                          "checkmark_on",
                          "options_soundmusic_onoff",
                          "btn_back_over",
                          "btn_back_click",
                          "btn_pause_over",
                          "btn_pause_click",
                          "btn_achieve_over",
                          "btn_achieve_click",
                          "btn_leaders_over",
                          "btn_leaders_click",
                          "facebook",
                          "twitter",
                          "mainmenu_gear_sm",
                          "mainmenu_gear_md",
                          "mainmenu_gear_lg",
                          "capsule_back",
                          "leg01_lft_antenna",
                          "leg02_rt_antenna",
                          "leg06_lft_arm",
                          "leg03_rt_arm",
                          "leg05_lft_leg",
                          "leg04_rt_leg",
                          "capsule_front",
                          "btn_levellocked",
                          "level0_box",
                          "btn_level",
                          "medal_bronze",
                          "medal_silver",
                          "medal_gold",
                          "summary_frame",
                          "summary_newlevelbest",
                          "level_summary_gold",
                          "level_summary_silver",
                          "level_summary_bronze",
                          "summary_gold",
                          "summary_silver",
                          "summary_bronze",
                          "summary_btn_newitem",
                          "summary_btn_shop",
                          "summary_gumdrop",
                          "btn_facebook_share",
                          "btn_globe_off_sm",
                          "btn_globe_on_sm",
                          "btn_share_off_sm",
                          "btn_share_on_sm",
                          "btn_levels_over",
                          "btn_levels_click",
                          "btn_wrench_over",
                          "btn_wrench_click",
                          "btn_restart_over",
                          "btn_restart_click",
                          "btn_play_over",
                          "btn_play_click",
                          "powerup_bar",
                          "tute_get_to_hatch",
                          "tute_nonstick_tile"}) {
        pair(b);
    }
    // Written out in full with their extensions, because these do not all follow the pair rule:
    // some are .jpg, some have an _ip5 size, and many are asked for in one size only.
    for (const char* n : {"Default-Long.png",
                          "Default-Landscape.png",
                          "loading_screen.jpg",
                          "loading_screen_ip5.png",
                          "loading_screen_ipad.jpg",
                          "mainmenu_fgd.png",
                          "mainmenu_fgd_ip5.png",
                          "mainmenu_fgd_ipad.png",
                          "intro_velklogo.png",
                          "intro_velklogo_ipad.png",
                          "blink.png",
                          "blink_ipad.png",
                          "levelselect_act1.jpg",
                          "levelselect_act3_ip5.png",
                          "levelselect_act2_ipad.jpg",
                          "achievement_popup.png",
                          "achieve_icon_sweetvictory.png",
                          "achieve_icon_readcredits.png",
                          "shop_icon_beatlevel.png",
                          "summary_glimmer.png",
                          "particle_star.png",
                          "confetti_flake.png",
                          "particle_speck.png",
                          "ouchpow.png",
                          "peg001.png",
                          "peg002.png",
                          "new_hook_kill.png",
                          "killpeg_disabled.png",
                          "original_hook_push.png",
                          "green_stroke.png",
                          "anchorpeg_open.png",
                          "anchorpeg_closed.png",
                          "block002.png",
                          "kill_block_eyes.png",
                          "original_block_kill.png",
                          "blank.png",
                          "bounce001.png",
                          "killblock_disabled.png",
                          "flow001.png",
                          "boost001.png",
                          "stickytile01_off.png",
                          "stickytile03_on.png",
                          "nonsticktile_off.png",
                          "nonsticktile_on.png",
                          "original_goal_start.png",
                          "checkpoint_off.png",
                          "original_goal_end.png",
                          "gumdrop_glow.png",
                          "gumdrop.png",
                          "capsule000.png",
                          "transport_tube.png",
                          "oobIndicator.png",
                          "pibbet_pupil.png",
                          "pibbet_stencil.png",
                          "flameAnim.png",
                          "darkerbkgd01.png",
                          "darkergear01.png",
                          "darkergear02.png",
                          "darkergear03.png",
                          "backdrop_act1.png",
                          "backdrop_act2.png",
                          "backdrop_act3.png",
                          "front_knob.png",
                          "front_coinslot.png",
                          "front_sticker.png",
                          "front_gumballs.png",
                          "killblock_lg.png",
                          "killblock_lg_eyes.png",
                          "joystick_bottom.png",
                          "joystick_top.png",
                          "waypoint_ipad.png",
                          "hand_ipad.png",
                          "tubingAnim001.png",
                          "tubingAnim006.png",
                          "pausemenu_graphic.png",
                          "pausemenu_graphic_ipad.png"}) {
        names.push_back(n);
    }
    // The blank suffix gives the plain set, such as pibbet_body.png. Seven suffixes times five
    // parts makes 35 names.
    for (const char* ext : {"", "_blk", "_orng", "_pink", "_grn", "_red", "_yel"}) {
        for (const char* part :
             {"pibbet_body", "pibbet_eyelid", "pibbet_arm", "pibbet_hand", "pibbet_anims"}) {
            names.push_back(std::string(part) + ext + ".png");
        }
    }
    // The hat boxes spell some colours differently from the suffixes above: black, green and
    // yellow here against _blk, _grn and _yel there. The two lists cannot be merged without a
    // mapping.
    for (const char* colour : {"purple", "black", "orng", "pink", "green", "red", "yellow"}) {
        names.push_back(std::string("hatbox_pibbet_") + colour + "_md.png");
        names.push_back(std::string("hatbox_pibbet_") + colour + "_lg.png");
    }
    // Each hat adds three names: fez needs hat_fez.png, hatbox_fez.png and hatbox_fez_ipad.png.
    for (const char* hat :
         {"fedora", "fez",        "mining",      "slouch",      "robot",   "jester",
          "knight", "beanie",     "stovepipe",   "newsboy",     "sheriff", "chef",
          "pirate", "ruby",       "pimp",        "pickelhaube", "fruit",   "viking",
          "bow",    "fascinator", "femmefedora", "pillbox",     "newsgirl"}) {
        names.push_back(std::string("hat_") + hat + ".png");
        pair(std::string("hatbox_") + hat);
    }
    // The bare-headed choice follows neither pattern: it has a pair under hat_ and no hatbox_
    // picture.
    pair("hat_none");
    for (const std::string& name : names) {
        // Looks on disk only, not in the manifests, and does not decode. EXPECT lets one run
        // report every missing name.
        EXPECT_TRUE(fs::exists(AssetDir() / name)) << name << " is missing";
    }
}

TEST(GeneratedSound, EverySoundOpensWithItsOwnFormat) {
    std::vector<std::string> files = Promised("sound");
    ASSERT_FALSE(files.empty()) << "no sound manifest in " << AssetDir();
    for (const std::string& name : files) {
        SF_INFO info{};
        SNDFILE* f = sf_open((AssetDir() / name).string().c_str(), SFM_READ, &info);
        // With no file handle to ask, sf_strerror(nullptr) returns the error of the last failed
        // open.
        ASSERT_NE(f, nullptr) << name << ": " << sf_strerror(nullptr);
        // The format field also carries the sample encoding and byte order. The mask leaves just
        // the container, so a WAV matches whatever its sample width.
        int major = info.format & SF_FORMAT_TYPEMASK;
        // Any name that does not end in .mp3 is required to be a WAV, so an MP3 stream saved under
        // a .wav name fails.
        int want = EndsWith(name, ".mp3") ? SF_FORMAT_MPEG : SF_FORMAT_WAV;
        EXPECT_EQ(major, want) << name;
        EXPECT_GT(info.frames, 0) << name;
        sf_close(f);
    }
}

// Every sound the game names is written, at full bandwidth.
TEST(GeneratedSound, EveryRecipeIsWrittenAt44kHz) {
    std::set<std::string> promised = AsSet(Promised("sound"));
    for (const pibbet::sound::Recipe& r : pibbet::sound::AllSounds()) {
        // Works from the recipes to the manifests, the opposite direction to the test above, so a
        // recipe that was never written out is caught.
        ASSERT_TRUE(promised.count(r.file)) << r.file << " is in no manifest";
        int rate = 0;
        EXPECT_FALSE(Decode(r.file, rate).empty()) << r.file;
        EXPECT_EQ(rate, 44100) << r.file;
    }
}

// An effect that starts or stops on a loud sample clicks. Loops are held to their seam instead:
// the step from the last sample to the first is no bigger than the steps around it.
TEST(GeneratedSound, EffectsFadeAtTheirEdgesAndLoopsRunOnAcrossTheSeam) {
    for (const pibbet::sound::Recipe& r : pibbet::sound::AllSounds()) {
        int rate = 0;
        std::vector<float> s = Decode(r.file, rate);
        // Integer division: 44100 / 2000 gives 22 samples.
        const size_t edge = size_t(rate / 2000), n = s.size();  // 0.5 ms
        // Guards the index arithmetic below as well as the length. At 44100 Hz it demands more
        // than 440 samples, so n - edge and n - i - 1 cannot wrap. A file that did not open has n
        // and edge both 0 and stops here.
        ASSERT_GT(n, 20 * edge) << r.file;
        float peak = PeakOf(s, 0, n);
        if (!r.loop) {
            // The limit is relative to the sound's own peak: with a peak of 0.8 the first 22
            // samples must stay under 0.08. A silent effect fails, since 0 is not less than 0.
            EXPECT_LT(PeakOf(s, 0, edge), 0.1 * peak) << r.file << " starts with a step";
            EXPECT_LT(PeakOf(s, n - edge, n), 0.1 * peak) << r.file << " stops with a step";
            continue;
        }
        // Largest jump between neighbouring samples in roughly the first and last 10 ms, which
        // shows how steep the wave normally is near the seam.
        float around = 0;
        for (size_t i = 1; i < edge * 20; ++i) {
            around =
                std::max({around, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
        }
        // The factor of 2 leaves room for a seam a little steeper than its surroundings: if the
        // largest nearby step is 0.01, a jump of up to 0.02 passes.
        EXPECT_LE(std::abs(s[0] - s[n - 1]), 2 * around) << r.file << " clicks at its seam";
    }
}

// One volume setting means the same for every sound: each file, as decoded, sits within the
// band of its kind, and none clips.
TEST(GeneratedSound, EachSoundSitsInTheLoudnessBandOfItsKind) {
    using namespace pibbet::sound;
    for (const Recipe& r : AllSounds()) {
        int rate = 0;
        std::vector<float> s = Decode(r.file, rate);
        // Measured on the first channel of the decoded file, so whatever the encoding did to the
        // level is included.
        Levels levels = Measure(s, rate);
        EXPECT_NEAR(levels.loudness, TargetLoudness(r.kind), kLoudnessTolerance)
            << r.file << " (" << KindName(r.kind) << ")";
        // Kept below full scale because lossy decoding can overshoot the samples that were
        // encoded.
        EXPECT_LT(levels.peak, 0.99) << r.file;
    }
}

// The meter against tones of known loudness: a full-scale 1 kHz sine on one channel is
// -3 LUFS, and a blip shorter than the 400 ms window counts for less than a held tone.
TEST(GeneratedSound, TheMeterReadsKnownTones) {
    struct Case {
        double amplitude, seconds, lufs;
    };
    // Halving the amplitude takes off 6 dB, from -3 to -9. A 0.1 s tone fills a quarter of the 400
    // ms window, which costs another 6 dB and gives -15.
    const Case cases[] = {{1.0, 1.0, -3.0}, {0.5, 1.0, -9.0}, {0.5, 0.1, -15.0}};
    for (const Case& c : cases) {
        std::vector<float> tone(size_t(c.seconds * 44100));
        // 997 Hz shares no factor with 44100, so the samples land on ever new points of the wave
        // and come close to its true crest. At 1000 Hz the same 441 samples would repeat.
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(c.amplitude * std::sin(2 * M_PI * 997 * i / 44100.0));
        pibbet::sound::Levels levels = pibbet::sound::Measure(tone, 44100);
        EXPECT_NEAR(levels.loudness, c.lufs, 0.2) << c.amplitude << " for " << c.seconds << " s";
        EXPECT_NEAR(levels.peak, c.amplitude, 1e-3);
        // A sine's RMS is its amplitude over the square root of 2, about 0.354 for 0.5. The 0.1 s
        // tone expects that same figure, so unlike the loudness, rms must not be diluted by the
        // window.
        EXPECT_NEAR(levels.rms, c.amplitude / std::sqrt(2.0), 1e-3);
    }
}

// Everything the art and sound generators promise is in the resource folder and loads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path AssetDir() {
    const char* dir = std::getenv("PIBBET_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

// Every file named by a generator manifest, by manifest prefix ("art", "sound").
std::vector<std::string> Promised(const std::string& prefix) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(AssetDir())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".manifest") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) files.push_back(line);
        }
    }
    return files;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::set<std::string> AsSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(AssetDir() / name);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(GeneratedArt, EveryPictureDecodes) {
    std::vector<std::string> files = Promised("art");
    ASSERT_FALSE(files.empty()) << "no art manifest in " << AssetDir();
    for (const std::string& name : files) {
        if (!EndsWith(name, ".png") && !EndsWith(name, ".jpg")) continue;
        SDL_Surface* s = IMG_Load((AssetDir() / name).string().c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << name;
        SDL_FreeSurface(s);
    }
}

TEST(GeneratedArt, EveryFrameDataFitsItsSheet) {
    std::set<std::string> files = AsSet(Promised("art"));
    int sheets = 0;
    for (const std::string& name : files) {
        if (!EndsWith(name, ".json")) continue;
        ++sheets;
        nlohmann::json doc = ReadJson(name);
        ASSERT_TRUE(doc.is_object()) << name << " is not JSON";
        std::string image = doc.value("image", "");
        ASSERT_TRUE(files.count(image)) << name << " names a missing image " << image;
        SDL_Surface* s = IMG_Load((AssetDir() / image).string().c_str());
        ASSERT_NE(s, nullptr) << image;
        const auto& frames = doc.at("frames");
        ASSERT_FALSE(frames.empty()) << name;
        for (const auto& f : frames) {
            int x = f.at("x"), y = f.at("y"), w = f.at("w"), h = f.at("h");
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= s->w && y + h <= s->h)
                << name << ": frame outside " << image;
        }
        SDL_FreeSurface(s);
        ASSERT_FALSE(doc.at("sequences").empty()) << name;
        for (const auto& seq : doc.at("sequences")) {
            EXPECT_FALSE(seq.value("name", "").empty()) << name;
            EXPECT_GT(seq.value("time", 0), 0) << name;
            for (int frame : seq.at("frames")) {
                EXPECT_TRUE(frame >= 1 && frame <= int(frames.size()))
                    << name << ": " << seq["name"] << " frame " << frame << " out of range";
            }
        }
    }
    EXPECT_GT(sheets, 0);
}

// The sheets' animations are the ones the game plays by name, with their lengths and timings.
TEST(GeneratedArt, SheetsHoldTheAnimationsTheGameNames) {
    struct Anim {
        int frames, ms, loops;
    };
    const std::map<std::string, Anim> spider = {
        {"pibbet_deathskull", {30, 714, 1}},       {"pibbet_idle_01", {75, 1786, 1}},
        {"pibbet_electrocution", {23, 548, 1}},    {"pibbet_suction_anim", {65, 1548, 1}},
        {"pibbet_rigormortis_legs", {30, 714, 1}}, {"pibbet_longdrop01", {8, 190, 1}},
        {"pibbet_longdrop02", {8, 190, 1}},        {"pibbet_killpeg_death", {25, 595, 1}},
        {"pibbet_killpeg_flyaway", {36, 857, 1}},
    };
    const std::map<std::string, std::map<std::string, Anim>> sheets = {
        {"pibbet_anims.json", spider},         {"pibbet_anims_blk.json", spider},
        {"pibbet_anims_orng.json", spider},    {"pibbet_anims_pink.json", spider},
        {"pibbet_anims_grn.json", spider},     {"pibbet_anims_red.json", spider},
        {"pibbet_anims_yel.json", spider},
        {"flameAnim.json", {{"pibbet_fire", {72, 1714, 0}}}},
        {"blink.json", {{"pibbet_blink01", {54, 900, 1}}, {"pibbet_blink02", {24, 400, 1}}}},
        {"blink_ipad.json",
         {{"pibbet_blink01_ipad", {54, 900, 1}}, {"pibbet_blink02_ipad", {24, 400, 1}}}},
        {"boostAnim001.json", {{"idle", {5, 500, 0}}, {"flash", {2, 100, 5}}}},
        {"bounceAnim001.json",
         {{"idle", {1, 33, 0}}, {"blink", {2, 200, 1}}, {"bounce_up", {4, 200, 1}},
          {"bounce_down", {4, 200, 1}}, {"bounce_right", {4, 200, 1}}, {"bounce_left", {4, 200, 1}}}},
        {"flowAnim001.json", {{"idle", {6, 1000, 0}}}},
        {"tubingAnim001.json", {{"tubingAnim001", {8, 400, 1}}}},
        {"tubingAnim006.json", {{"tubingAnim006", {8, 400, 1}}}},
    };
    for (const auto& [file, anims] : sheets) {
        nlohmann::json doc = ReadJson(file);
        ASSERT_TRUE(doc.is_object()) << file;
        std::map<std::string, Anim> found;
        for (const auto& seq : doc.at("sequences")) {
            found[seq.at("name")] = {int(seq.at("frames").size()), seq.at("time"), seq.at("loopCount")};
        }
        for (const auto& [name, want] : anims) {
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
    EXPECT_EQ(doc.at("sequences")[0].at("frames")[0], 1);
    EXPECT_EQ(doc.at("sequences")[8].at("frames").back(), 300);
}

// Pictures whose layouts the screens work out from their size.
TEST(GeneratedArt, FullScreenPicturesFitTheirScreens) {
    struct Want {
        const char* file;
        int w, h;
    };
    const Want wants[] = {
        {"loading_screen.jpg", 720, 480},   {"loading_screen_ipad.jpg", 1024, 768},
        {"loading_screen_ip5.png", 852, 480}, {"levelselect_act1.jpg", 720, 480},
        {"levelselect_act2_ipad.jpg", 1024, 768}, {"levelselect_act3_ip5.png", 852, 480},
        {"mainmenu_fgd.png", 720, 480},     {"mainmenu_fgd_ipad.png", 1024, 768},
        {"mainmenu_fgd_ip5.png", 852, 480}, {"pibbet_arm.png", 91, 12},
    };
    for (const Want& want : wants) {
        SDL_Surface* s = IMG_Load((AssetDir() / want.file).string().c_str());
        ASSERT_NE(s, nullptr) << want.file;
        EXPECT_EQ(s->w, want.w) << want.file;
        EXPECT_EQ(s->h, want.h) << want.file;
        SDL_FreeSurface(s);
    }
}

TEST(GeneratedSound, EverySoundOpensWithItsOwnFormat) {
    std::vector<std::string> files = Promised("sound");
    ASSERT_FALSE(files.empty()) << "no sound manifest in " << AssetDir();
    for (const std::string& name : files) {
        SF_INFO info{};
        SNDFILE* f = sf_open((AssetDir() / name).string().c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << name << ": " << sf_strerror(nullptr);
        int major = info.format & SF_FORMAT_TYPEMASK;
        int want = EndsWith(name, ".mp3") ? SF_FORMAT_MPEG : SF_FORMAT_WAV;
        EXPECT_EQ(major, want) << name;
        EXPECT_GT(info.frames, 0) << name;
        sf_close(f);
    }
}

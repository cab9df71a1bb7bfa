// Every picture and sprite sheet the game loads, as named recipes that the generator draws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw.h"

namespace pibbet::art {

// Tablet pictures are the phone pictures drawn this much larger.
constexpr double kTabletScale = 1.5;

struct Picture {
    std::string file;  // name in the resource folder; ".jpg" writes a JPEG, anything else a PNG
    int w = 0, h = 0;
    double s = 1;
    std::function<void(Canvas&)> draw;
};

struct Sequence {
    std::string name;
    std::vector<int> frames;  // 1-based
    int timeMs = 0;           // one pass
    int loopCount = 0;        // 0 = for ever
};

// Where a frame's picture sits against the sprite's origin (content units).
struct FrameOffset {
    double ox = 0, oy = 0;
};

struct Sheet {
    std::string image;               // file name of the sheet picture
    std::vector<std::string> jsons;  // frame-data files that point at this picture
    int frameW = 0, frameH = 0, count = 0;
    double s = 1;
    // Draws frame i (0-based) centred on the canvas and may move it off the origin.
    std::function<void(Canvas&, int, FrameOffset&)> draw;
    std::vector<Sequence> sequences;
};

// A run of consecutive frames as one animation.
Sequence Run(const std::string& name, int first, int count, int ms, int loops);
// A sheet of equal cells whose frames all sit on the sprite's origin.
Sheet GridSheet(const std::string& image, std::vector<std::string> jsons, int frameW, int frameH,
                int count, std::function<void(Canvas&, int)> draw, std::vector<Sequence> sequences);

class Catalog {
public:
    void Add(const std::string& file, int w, int h, std::function<void(Canvas&)> draw,
             double s = 1);
    // "<base>.png" at phone size and "<base>_ipad.png" at tablet size.
    void AddPair(const std::string& base, int w, int h, std::function<void(Canvas&)> draw);
    // A full-screen picture: phone 720 x 480, tablet 1024 x 768, wide phone 852 x 480.
    // An empty name skips that variant.
    void AddScreen(const std::string& phone, const std::string& tablet, const std::string& wide,
                   std::function<void(Canvas&)> draw);
    void AddSheet(Sheet sheet) { sheets_.push_back(std::move(sheet)); }

    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }

private:
    std::vector<Picture> pictures_;
    std::vector<Sheet> sheets_;
};

// Sizes of the full-screen pictures.
constexpr int kPhoneW = 720, kPhoneH = 480, kTabletW = 1024, kTabletH = 768, kWideW = 852;

// Each group of the game's art registers its recipes here.
void AddWidgetArt(Catalog& cat);
void AddMenuArt(Catalog& cat);
void AddLevelSelectArt(Catalog& cat);
void AddWorldArt(Catalog& cat);
void AddBackdropArt(Catalog& cat);
void AddAct2PropArt(Catalog& cat);
void AddAct3PropArt(Catalog& cat);
void AddStoryActArt(Catalog& cat);
void AddSpiderArt(Catalog& cat);
void AddHatArt(Catalog& cat);
void AddEditorArt(Catalog& cat);
// One world object of an entity type (0 to 13) filling the canvas, as the level shows it.
void DrawWorldObject(Canvas& c, int type);
void AddSummaryArt(Catalog& cat);
void AddMedalArt(Catalog& cat);
void AddTutorialArt(Catalog& cat);
void AddPlayArt(Catalog& cat);
void AddCommunityArt(Catalog& cat);
void AddShopArt(Catalog& cat);
void AddOptionsArt(Catalog& cat);
void AddIntroArt(Catalog& cat);

}  // namespace pibbet::art

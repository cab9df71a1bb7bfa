// One frame drawn headless and checked pixel by pixel; captures; text measurement.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "common/test_images.h"
#include "platform/display.h"
#include "platform/image_files.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

// Writes a w x h PNG whose pixel (x, y) is pick(x, y).
template <class F>
void WritePng(const std::string& path, int w, int h, F pick) {
    // The name is qualified because a plain WritePng would mean this template again. A failed
    // assertion leaves only this helper.
    ASSERT_TRUE(testing::WritePng(path, w, h, std::function<Color(int, int)>(pick))) << path;
}

// Compares red, green and blue, each within slack, but not alpha. Slack absorbs rounding in
// blends; raise it only where a colour is computed or the picture is lossy.
void ExpectPixel(Renderer& r, int x, int y, Color want, int slack = 2) {
    Color got = r.PixelAt(x, y);
    SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y << " is " << int(got.r) << ","
                                      << int(got.g) << "," << int(got.b));
    EXPECT_NEAR(got.r, want.r, slack);
    EXPECT_NEAR(got.g, want.g, slack);
    EXPECT_NEAR(got.b, want.b, slack);
}

struct RenderTest : StageFixture {
    Renderer renderer{stage->Device(), Renderer::Target::Headless};
    // Pictures are created by bare name and found in this folder. Write the file before creating
    // its Image, since the size is read at that moment.
    std::string Res(const char* name) { return root + "/res/" + name; }
};

TEST_F(RenderTest, OneFramePixelByPixel) {
    ASSERT_TRUE(renderer.Ok());
    WritePng(Res("redgreen.png"), 20, 10, [](int x, int) {
        return x < 10 ? Color{255, 0, 0, 255} : Color{0, 255, 0, 255};
    });
    WritePng(Res("halfmask.png"), 20, 10, [](int x, int) {
        return x < 10 ? Color{255, 255, 255, 255} : Color{0, 0, 0, 255};
    });
    renderer.SetBackground({10, 20, 30, 255});

    // The shapes are spaced out so that each sample below belongs to one of them; only the veil
    // overlaps another on purpose. Check the sample points before moving or adding a shape.
    auto layer = Group::Create(&Root());
    auto blue = Rect::Create(layer.get(), 100, 100, 100, 50);
    blue->fill = {0, 0, 255, 255};
    auto veil = Rect::Create(layer.get(), 150, 100, 100, 50);  // half over the blue
    veil->fill = {255, 255, 255, 255};
    veil->alpha = 0.5;
    auto pic = Image::Create(layer.get(), "redgreen.png");
    pic->x = 400;
    pic->y = 100;
    pic->SetScale(4);  // 80 x 40 around (400, 100)
    auto mirrored = Image::Create(layer.get(), "redgreen.png");
    mirrored->x = 400;
    mirrored->y = 200;
    // A negative scale flips the picture about its centre, so green comes out on the left. The
    // tint multiplies each channel: 255 becomes 128.
    mirrored->xScale = -4;
    mirrored->yScale = 4;
    mirrored->tint = {128, 128, 128, 255};
    auto masked = Image::Create(layer.get(), "redgreen.png");
    masked->x = 600;
    masked->y = 100;
    masked->SetScale(4);
    masked->SetMask("halfmask.png");  // hides the green half
    auto missing = Image::Create(layer.get(), "no_such_picture.png");
    missing->PlaceTopLeft(0, 300);
    auto ring = Circle::Create(layer.get(), 600, 300, 40);
    ring->filled = false;
    ring->stroke = {255, 255, 0, 255};
    ring->strokeWidth = 6;
    auto line = Line::Create(layer.get(), 100, 400, 300, 400);
    line->color = {255, 0, 255, 255};
    line->width = 4;
    auto hidden = Rect::Create(layer.get(), 0, 0, 50, 50);
    hidden->isVisible = false;
    auto turned = Image::Create(layer.get(), "redgreen.png");
    turned->x = 250;
    turned->y = 250;
    turned->SetScale(4);
    // Turned, the 80 x 40 picture reaches from y 210 to 290, so the samples at 220 and 280 fall in
    // different halves.
    turned->rotation = 90;  // clockwise: the red half on top

    // Twice, and with both ways of turning: a picture that keeps its size is drawn from a copy
    // scaled once from the second frame on.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // Passes 0 and 1 draw with smooth turns, the second of them from the scaled copy; pass 2
        // turns them off. All three must give the same pixels.
        renderer.SetSmoothTurns(pass != 2);
        renderer.Draw(*stage);
        ExpectPixel(renderer, 250, 220, {255, 0, 0, 255});  // turned
        ExpectPixel(renderer, 250, 280, {0, 255, 0, 255});
        ExpectPixel(renderer, 5, 5, {10, 20, 30, 255});            // background
        ExpectPixel(renderer, 120, 125, {0, 0, 255, 255});         // rect
        // Red and green are halfway from 0 to 255, about 128; blue is 255 in both layers and
        // stays.
        ExpectPixel(renderer, 175, 125, {128, 128, 255, 255}, 3);  // half white over blue
        // Halfway from the background 10, 20, 30 to 255 gives 132.5, 137.5 and 142.5.
        ExpectPixel(renderer, 225, 125, {133, 138, 143, 255}, 3);  // half white over background
        ExpectPixel(renderer, 370, 100, {255, 0, 0, 255});         // left half red
        ExpectPixel(renderer, 430, 100, {0, 255, 0, 255});         // right half green
        ExpectPixel(renderer, 370, 200, {0, 128, 0, 255}, 3);      // mirrored and darkened
        ExpectPixel(renderer, 430, 200, {128, 0, 0, 255}, 3);
        ExpectPixel(renderer, 570, 100, {255, 0, 0, 255});   // masked: red half shows
        ExpectPixel(renderer, 630, 100, {10, 20, 30, 255});  // green half hidden
        // This sample and the next are 16 pixels apart and fall in neighbouring squares of the
        // checker.
        ExpectPixel(renderer, 8, 308, {255, 0, 255, 255});   // placeholder checker
        ExpectPixel(renderer, 24, 308, {0, 0, 0, 255});
        // 640 is the centre 600 plus the radius 40, so the sample lies on the stroke.
        ExpectPixel(renderer, 640, 300, {255, 255, 0, 255});  // ring
        ExpectPixel(renderer, 600, 300, {10, 20, 30, 255});   // its hollow middle
        ExpectPixel(renderer, 200, 400, {255, 0, 255, 255});  // line
        ExpectPixel(renderer, 25, 25, {10, 20, 30, 255});     // hidden rect
    }

    // Alpha multiplies down the tree.
    layer->alpha = 0.5;
    renderer.Draw(*stage);
    // The rectangle's own alpha is 1, so the layer's 0.5 is what counts: 10 / 2 = 5, 20 / 2 = 10,
    // (30 + 255) / 2 = 142.5.
    ExpectPixel(renderer, 120, 125, {5, 10, 143, 255}, 3);
}

TEST_F(RenderTest, GroupMaskShowsOnlyItsWhitePart) {
    WritePng(Res("halfmask.png"), 20, 10, [](int x, int) {
        return x < 10 ? Color{255, 255, 255, 255} : Color{0, 0, 0, 255};
    });
    auto window = Group::Create(&Root());
    window->x = 300;
    window->y = 300;
    // The bar covers x 150 to 450 on the screen, so the black samples below are hidden by the mask
    // and not merely beside the bar.
    auto bar = Rect::Create(window.get(), -150, -50, 300, 100);  // wider than the mask
    bar->fill = {255, 0, 0, 255};
    window->SetMask("halfmask.png");
    // The mask is centred on the group's origin at 300 and so covers x 200 to 400, with its white
    // half from 200 to 300.
    window->GetMask()->maskScaleX = window->GetMask()->maskScaleY = 10;  // 200 x 100
    renderer.Draw(*stage);
    ExpectPixel(renderer, 250, 300, {255, 0, 0, 255});  // white half of the mask
    ExpectPixel(renderer, 350, 300, {0, 0, 0, 255});    // black half
    ExpectPixel(renderer, 180, 300, {0, 0, 0, 255});    // outside the mask
    // The mask now covers x 300 to 500, white up to 400, while the bar stays put: 250 falls
    // outside and 350 shows.
    window->GetMask()->maskX = 100;                     // the window slides right
    renderer.Draw(*stage);
    ExpectPixel(renderer, 250, 300, {0, 0, 0, 255});
    ExpectPixel(renderer, 350, 300, {255, 0, 0, 255});
}

TEST_F(RenderTest, SpriteShowsItsCurrentFrame) {
    WritePng(Res("strip.png"), 20, 10, [](int x, int) {
        return x < 10 ? Color{255, 0, 0, 255} : Color{0, 0, 255, 255};
    });
    auto sheet = SpriteSheet::FromGrid("strip.png", 10, 10, 2, {{"two", {1, 2}, 200, 0}});
    auto sprite = Sprite::Create(&Root(), sheet);
    sprite->x = 50;
    sprite->y = 50;
    sprite->SetScale(3);
    renderer.Draw(*stage);
    ExpectPixel(renderer, 50, 50, {255, 0, 0, 255});
    sprite->Play("two");
    // Two frames share 200 ms, so 100 ms brings up the second, blue one.
    Step(100);
    renderer.Draw(*stage);
    ExpectPixel(renderer, 50, 50, {0, 0, 255, 255});
}

TEST_F(RenderTest, PicturesAreSizedFromTheirHeadersAndDecodedOnlyWhenDrawn) {
    WritePng(Res("wide.png"), 20, 10, [](int, int) { return Color{255, 0, 0, 255}; });
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 30, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SaveJPG(blue, Res("wide.jpg").c_str(), 90), 0);
    SDL_FreeSurface(blue);
    {
        // A PNG header over nothing: sized, then shown as the missing picture.
        std::string head(
            reinterpret_cast<const char*>("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x28"),
            24);
        std::FILE* f = std::fopen(Res("cut.png").c_str(), "wb");
        std::fwrite(head.data(), 1, head.size(), f);
        std::fclose(f);
    }
    // Pictures kept from earlier tests would spoil the check for zero cache bytes.
    ForgetImages();
    std::vector<std::string> lines;
    // The sink holds a reference to a local vector, so it must be taken off before the test
    // returns. That is done ahead of the first assertion that could leave early.
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto png = Image::Create(&Root(), "wide.png");
    auto jpg = Image::Create(&Root(), "wide.jpg");
    auto cut = Image::Create(&Root(), "cut.png");
    EXPECT_EQ(png->width, 20);
    EXPECT_EQ(png->height, 10);
    EXPECT_EQ(jpg->width, 30);
    EXPECT_EQ(jpg->height, 12);
    EXPECT_EQ(cut->width, 40);
    EXPECT_EQ(ImageCacheBytes(), 0u) << "nothing decoded before a draw";
    png->x = jpg->x = cut->x = 100;
    png->y = 100;
    jpg->y = 200;
    cut->y = 300;
    renderer.Draw(*stage);
    SetLogSink(nullptr);
    EXPECT_GT(ImageCacheBytes(), 0u);
    ExpectPixel(renderer, 100, 100, {255, 0, 0, 255});
    // JPEG is lossy, hence the wider slack.
    ExpectPixel(renderer, 100, 200, {0, 0, 255, 255}, 8);
    // The 40 x 40 picture is centred on (100, 300), so its top left corner is (80, 280) and this
    // sample lies in the checker's first square.
    ExpectPixel(renderer, 85, 285, {255, 0, 255, 255});  // the placeholder's checker
    // The two good pictures log nothing, and the cut one logs a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut.png"), std::string::npos);
}

TEST_F(RenderTest, CapturesPngAndJpegAtTheScreenSize) {
    auto r = Rect::Create(&Root(), 0, 0, 360, 480);
    r->fill = {255, 0, 0, 255};
    renderer.Draw(*stage);
    // The ending of the name picks the file format.
    for (const char* name : {"shot.png", "Temp.jpg"}) {
        SCOPED_TRACE(name);
        std::string path = root + "/" + name;
        ASSERT_TRUE(renderer.Capture(path));
        SDL_Surface* back = IMG_Load(path.c_str());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->w, 720);
        EXPECT_EQ(back->h, 480);
        SDL_FreeSurface(back);
    }
    EXPECT_FALSE(renderer.Capture(root + "/no/such/folder/x.png"));
    // A failed capture must leave no partial file behind either.
    EXPECT_FALSE(FileExists(root + "/no/such/folder/x.png.part"));
}

TEST_F(RenderTest, TextIsMeasuredAndDrawn) {
    auto one = Text::Create(&Root(), "Level 1", 360, 100, "appleberry", 32);
    auto two = Text::Create(&Root(), "Level 1\nLevel 2", 360, 200, "appleberry", 32);
    EXPECT_GT(one->Width(), 60);
    EXPECT_GT(one->Height(), 25);
    EXPECT_GE(two->Width(), one->Width());  // the widest line
    // Two lines need not be exactly twice as high as one, so 1.8 leaves room for the line spacing.
    EXPECT_GT(two->Height(), 1.8 * one->Height());
    double before = one->Width();
    one->SetReferencePoint(ReferencePoint::CenterLeft);
    // With the reference point at the left, x is the left edge, which must hold still when the
    // text grows.
    double left = one->x;
    one->SetText("Level 100");
    EXPECT_GT(one->Width(), before);
    EXPECT_DOUBLE_EQ(one->ContentBounds().xMin, left);  // grows to the right
    one->color = kWhite;
    renderer.Draw(*stage);
    int lit = 0;
    // Samples every second pixel along the text's middle line and counts the bright ones; the
    // comparison adds 0 or 1.
    for (int x = 0; x < 720; x += 2) lit += renderer.PixelAt(x, 100).r > 200;
    EXPECT_GT(lit, 5);
}

TEST(Renderer, WideAndTabletScreens) {
    VirtualClock clock;
    for (DeviceProfile device : {DeviceProfile::WidePhone(), DeviceProfile::Tablet()}) {
        Stage stage(device, clock);
        Renderer renderer(device, Renderer::Target::Headless);
        // A band to the left of the content area shows on wide screens only.
        auto band = Rect::Create(&stage.Root(), -66, 0, 66, 480);
        // On a wide screen the left edge is at content x -66, so pixel 2 falls in the band. On the
        // tablet the edge is at 0 and the band lies off the screen.
        band->fill = {0, 255, 0, 255};
        renderer.Draw(stage);
        EXPECT_EQ(renderer.Width(), device.screenWidth);
        EXPECT_DOUBLE_EQ(stage.ScreenOriginX(), device.kind == DeviceKind::WidePhone ? -66 : 0);
        Color corner = renderer.PixelAt(2, 100);
        EXPECT_EQ(corner.g == 255, device.kind == DeviceKind::WidePhone);
    }
}

}  // namespace
}  // namespace pibbet

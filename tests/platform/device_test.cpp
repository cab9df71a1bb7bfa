// Device profiles, letterbox maths, image variants and the command line.
#include "platform/device.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/renderer.h"

namespace pibbet {
namespace {

TEST(Letterbox, ThreeProfilesAndOddWindows) {
    // The fields after the window size are the expected results. scale is window pixels per
    // content unit, originX and originY are the content coordinates of the window's top left
    // corner, and visibleW is the window's width measured in content units.
    struct Case {
        const char* what;
        DeviceProfile device;
        double windowW, windowH;
        double scale, originX, originY, visibleW;
    };
    // The scale is the largest at which the whole content still fits, and what is left over is
    // split evenly, so an origin is zero or negative. For the wide phone 640 / 480 gives 4/3, 1136
    // / (4/3) makes 852 units visible, and (720 - 852) / 2 puts the left edge at -66. In the tall
    // window the width decides: the scale stays 1 and (480 - 720) / 2 gives -120.
    const Case cases[] = {
        {"phone", DeviceProfile::Phone(), 720, 480, 1, 0, 0, 720},
        {"phone, retina", DeviceProfile::Phone(), 960, 640, 4.0 / 3, 0, 0, 720},
        {"wide phone", DeviceProfile::WidePhone(), 1136, 640, 4.0 / 3, -66, 0, 852},
        {"tablet", DeviceProfile::Tablet(), 1024, 768, 1, 0, 0, 1024},
        {"tablet, retina", DeviceProfile::Tablet(), 2048, 1536, 2, 0, 0, 1024},
        {"phone in a tall window", DeviceProfile::Phone(), 720, 720, 1, 0, -120, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Letterbox box = c.device.Fit(c.windowW, c.windowH);
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.screenOriginX, c.originX, 1e-9);
        EXPECT_NEAR(box.screenOriginY, c.originY, 1e-9);
        EXPECT_NEAR(box.visibleWidth, c.visibleW, 1e-9);
        // The screen's corners map to the visible area's corners.
        double cx, cy;
        // ToContent undoes the scale and then adds the origin. On the wide phone screen x 0
        // becomes -66, and 1136 becomes 852 - 66 = 786, which is the origin plus the visible
        // width.
        box.ToContent(0, 0, cx, cy);
        EXPECT_NEAR(cx, box.screenOriginX, 1e-9);
        box.ToContent(c.windowW, c.windowH, cx, cy);
        EXPECT_NEAR(cx, box.screenOriginX + box.visibleWidth, 1e-9);
    }
}

TEST(Device, ProfilesAndImageNames) {
    DeviceProfile phone = DeviceProfile::Phone(), wide = DeviceProfile::WidePhone(),
                  tablet = DeviceProfile::Tablet();
    EXPECT_EQ(phone.modelName, "iPhone");
    EXPECT_EQ(wide.modelName, "iPhone");
    EXPECT_EQ(tablet.modelName, "iPad");
    EXPECT_EQ(phone.fps, 30);
    EXPECT_EQ(tablet.fps, 60);
    EXPECT_EQ(tablet.contentWidth, 1024);
    EXPECT_TRUE(tablet.IsTablet());
    EXPECT_FALSE(phone.IsWideScreen());
    EXPECT_TRUE(wide.IsWideScreen());
    // Ordinary images have a plain and a tablet form. Full screen ones also have a form for the
    // wide phone, since they must cover the extra width at the sides.
    EXPECT_EQ(ImageVariant("menu", phone), "menu.png");
    EXPECT_EQ(ImageVariant("menu", tablet), "menu_ipad.png");
    EXPECT_EQ(FullScreenImageVariant("loading", phone), "loading.png");
    EXPECT_EQ(FullScreenImageVariant("loading", wide), "loading_ip5.png");
    EXPECT_EQ(FullScreenImageVariant("loading", tablet), "loading_ipad.png");
    // Changing the model name of a copy is enough to change the platform, so PlatformName depends
    // on modelName and not on the layout or the device kind.
    DeviceProfile android = phone;
    android.modelName = "Nexus";
    EXPECT_EQ(android.PlatformName(), "Android");
    EXPECT_EQ(tablet.PlatformName(), "iPhone OS");

    // The desktop's way to the Android class: the phone's layout on another model.
    std::optional<DeviceProfile> named = DeviceProfile::Named("android");
    // Named gives an empty optional for a name it doesn't know, so the test has to stop here
    // before the result is dereferenced.
    ASSERT_TRUE(named);
    EXPECT_EQ(named->PlatformName(), "Android");
    EXPECT_EQ(named->contentWidth, phone.contentWidth);
    EXPECT_FALSE(named->IsTablet());
}

// Builds an argv as main would get it, with the program name first. The pointers lead into args,
// which is taken by value to be writable and dies on return, so the parsed result must own its
// text. No null pointer closes the array: argc is the one bound the parser can go by.
ParsedCommandLine Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string program = "pibbet";
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, OptionsAndRefusals) {
    auto ok = Parse({"--device", "tablet", "--headless", "--frames", "30", "--capture", "x.png",
                     "--documents", "/tmp/d"});
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok).device.modelName, "iPad");
    EXPECT_TRUE((*ok).headless);
    EXPECT_EQ((*ok).frames, 30);
    EXPECT_EQ((*ok).capture, "x.png");
    EXPECT_EQ((*ok).documents, "/tmp/d");
    // The frame number ends at the first colon, so the second one in "10:dir/b:c.jpg" belongs to
    // the path. Repeated options add up in the order given instead of replacing each other.
    auto captures = Parse({"--capture-at", "2:a.png", "--capture-at", "10:dir/b:c.jpg"});
    ASSERT_TRUE(captures);
    EXPECT_EQ((*captures).captureAt,
              (std::vector<FrameCapture>{{2, "a.png"}, {10, "dir/b:c.jpg"}}));
    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ((*defaults).device.kind, DeviceKind::Phone);
    // -1 stands for no frame count given. It can't be typed in, as "--frames -1" is among the
    // refusals below.
    EXPECT_EQ((*defaults).frames, -1);

    // Each entry is a whole command line that must be refused with code 2: unknown names, missing
    // or empty values, numbers with other characters in them or too large even for 64 bits, and
    // captures whose name has no known picture ending. Frames for --capture-at count from 1, so 0
    // is refused too.
    for (auto bad : std::vector<std::vector<std::string>>{{"--device", "watch"},
                                                          {"--frames", "ten"},
                                                          {"--frames", "-1"},
                                                          {"--frames"},
                                                          {"--frames", ""},
                                                          {"--frames", "99999999999999999999"},
                                                          {"--capture"},
                                                          {"--capture", "x.bmp"},
                                                          {"--capture", "png"},
                                                          {"--capture-at", "a.png"},
                                                          {"--capture-at", "0:a.png"},
                                                          {"--capture-at", ":a.png"},
                                                          {"--capture-at", "3:a.bmp"},
                                                          {"--capture-at", "x3:a.png"},
                                                          {"--capture-at"},
                                                          {"--bogus"}}) {
        auto r = Parse(bad);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error(), 2);
    }
    // A request for help also yields no options, so callers must look at the error code to tell it
    // from a refusal: 0 for help, 2 for a bad command line.
    auto help = Parse({"--help"});
    EXPECT_FALSE(help);
    EXPECT_EQ(help.error(), 0);
}

TEST(CommandLine, HelpIsOneTextWithTheGamesOptionsAfterTheUsageLine) {
    // The game hands in its own option lines ready formatted, and they must land behind the
    // built-in ones, of which --help is looked up here.
    std::string help = CommandLineHelp("  --level N   start in level N\n");
    EXPECT_EQ(help.find("usage: pibbet"), 0u);
    EXPECT_GT(help.find("--level N"), help.find("--help"));
}

TEST(CommandLine, CapturesAreWrittenInTheFormatTheirNameSays) {
    struct Case {
        const char* path;
        std::optional<CaptureFormat> format;
    };
    // The last ending decides, in either case of letters. A dot in a folder name doesn't count,
    // "png" without a dot has no ending, and "a.png.txt" is a txt file.
    for (Case c : {Case{"a.png", CaptureFormat::Png}, Case{"dir.v2/A.PNG", CaptureFormat::Png},
                   Case{"a.jpg", CaptureFormat::Jpeg}, Case{"a.JPEG", CaptureFormat::Jpeg},
                   Case{"a.bmp", std::nullopt}, Case{"png", std::nullopt},
                   Case{"a.png.txt", std::nullopt}}) {
        EXPECT_EQ(CaptureFormatOf(c.path), c.format) << c.path;
    }
}

}  // namespace
}  // namespace pibbet

// The device the game runs as, chosen on the command line, and the letterbox maths.
//
//   DeviceProfile device = DeviceProfile::Tablet();
//   device.modelName == "iPad";  device.contentWidth == 1024;  device.fps == 60;
//   Letterbox box = device.Fit();        // for its own screen size
//   box.screenOriginX;                   // < 0 on screens wider than 3:2
//   ImageVariant("card", device);        // "card_ipad.png" on a tablet, "card.png" elsewhere
//
// Profiles: phone = 720 x 480 screen (3:2), widephone = an iPhone 5 in landscape, 1136 x 640
// pixels (16:9, content 720 x 480 letterboxed to a visible 852 x 480), tablet = 1024 x 768,
// android = the phone's screen on an Android model.
#pragma once

#include <optional>
#include <string>

namespace pibbet {

enum class DeviceKind { Phone, WidePhone, Tablet };

// How the content area sits in a screen: scale = min(W / cw, H / ch), centred.
struct Letterbox {
    double scale = 1;                             // screen pixels per content unit
    double offsetX = 0, offsetY = 0;              // screen pixel of content (0, 0)
    double screenOriginX = 0, screenOriginY = 0;  // content coordinates of the screen's corner
    double visibleWidth = 0, visibleHeight = 0;   // content units the screen shows
    // Screen pixels to content units and back.
    void ToContent(double sx, double sy, double& cx, double& cy) const;
    void ToScreen(double cx, double cy, double& sx, double& sy) const;
};

Letterbox FitContent(double contentW, double contentH, double screenW, double screenH);

struct DeviceProfile {
    DeviceKind kind = DeviceKind::Phone;
    std::string modelName = "iPhone";  // "iPhone", "iPad", or another model (Android)
    int contentWidth = 720, contentHeight = 480;
    int screenWidth = 720, screenHeight = 480;  // window / headless surface, pixels
    int fps = 30;

    static DeviceProfile Phone();
    static DeviceProfile WidePhone();
    static DeviceProfile Tablet();
    // The phone's layout on a device of the other class (neither an iPhone nor an iPad),
    // which takes its own road to a game-server account.
    static DeviceProfile AndroidPhone();
    // "phone", "widephone", "tablet", "android"; nullopt for anything else.
    static std::optional<DeviceProfile> Named(const std::string& name);

    bool IsTablet() const { return modelName == "iPad"; }
    // "iPhone OS" for Apple models, "Android" for the rest.
    std::string PlatformName() const;
    double FrameMs() const { return 1000.0 / fps; }
    double ContentCenterX() const { return contentWidth / 2.0; }
    double ContentCenterY() const { return contentHeight / 2.0; }
    Letterbox Fit() const {
        return FitContent(contentWidth, contentHeight, screenWidth, screenHeight);
    }
    Letterbox Fit(double windowW, double windowH) const {
        return FitContent(contentWidth, contentHeight, windowW, windowH);
    }
    double ScreenOriginX() const { return Fit().screenOriginX; }
    double VisibleWidth() const { return Fit().visibleWidth; }
    // A phone wider than 3:2 (full-screen images get "_ip5").
    bool IsWideScreen() const { return Fit().screenOriginX < 0; }
};

// "<base>_ipad.png" on tablets, "<base>.png" elsewhere.
std::string ImageVariant(const std::string& base, const DeviceProfile& device);
// Full-screen pictures: "<base>_ipad.png" on tablets, "<base>_ip5.png" on wide phones.
std::string FullScreenImageVariant(const std::string& base, const DeviceProfile& device);

// Vibration: logged on the desktop.
void Vibrate();

}  // namespace pibbet

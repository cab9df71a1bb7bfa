/*
 * Fits the fixed content area into a screen and supplies the named device profiles. FitContent
 * works out scale and offsets once, and the Letterbox methods use them to convert points both
 * ways. The image helpers pick a file suffix from the profile's model and the shape of its screen.
 */
#include "platform/device.h"

#include <algorithm>

#include "platform/log.h"

namespace pibbet {

void Letterbox::ToContent(double sx, double sy, double& cx, double& cy) const {
    cx = (sx - offsetX) / scale;
    cy = (sy - offsetY) / scale;
}

void Letterbox::ToScreen(double cx, double cy, double& sx, double& sy) const {
    sx = cx * scale + offsetX;
    sy = cy * scale + offsetY;
}

// For content 720 x 480 on 1136 x 640 the scale is min(1.578, 1.333) = 1.333. The content is then
// 960 pixels wide, so offsetX is 88, visibleWidth 852 and screenOriginX -66.
Letterbox FitContent(double cw, double ch, double sw, double sh) {
    Letterbox box;
    // The default box keeps scale 1, so ToContent does not divide by zero.
    if (cw <= 0 || ch <= 0 || sw <= 0 || sh <= 0) return box;
    box.scale = std::min(sw / cw, sh / ch);
    box.offsetX = (sw - cw * box.scale) / 2;
    box.offsetY = (sh - ch * box.scale) / 2;
    box.visibleWidth = sw / box.scale;
    box.visibleHeight = sh / box.scale;
    box.screenOriginX = -(box.visibleWidth - cw) / 2;
    box.screenOriginY = -(box.visibleHeight - ch) / 2;
    return box;
}

DeviceProfile DeviceProfile::Phone() {
    return {};
}

DeviceProfile DeviceProfile::WidePhone() {
    DeviceProfile d;
    d.kind = DeviceKind::WidePhone;
    d.screenWidth = 1136;
    d.screenHeight = 640;
    return d;
}

DeviceProfile DeviceProfile::Tablet() {
    DeviceProfile d;
    d.kind = DeviceKind::Tablet;
    d.modelName = "iPad";
    d.contentWidth = d.screenWidth = 1024;
    d.contentHeight = d.screenHeight = 768;
    d.fps = 60;
    return d;
}

DeviceProfile DeviceProfile::AndroidPhone() {
    DeviceProfile d = Phone();
    d.modelName = "Android";
    return d;
}

std::optional<DeviceProfile> DeviceProfile::Named(const std::string& name) {
    if (name == "phone") return Phone();
    if (name == "android") return AndroidPhone();
    if (name == "widephone") return WidePhone();
    if (name == "tablet") return Tablet();
    return std::nullopt;
}

std::string DeviceProfile::PlatformName() const {
    return (modelName == "iPhone" || modelName == "iPad") ? "iPhone OS" : "Android";
}

std::string ImageVariant(const std::string& base, const DeviceProfile& device) {
    return base + (device.IsTablet() ? "_ipad.png" : ".png");
}

std::string FullScreenImageVariant(const std::string& base, const DeviceProfile& device) {
    // The tablet test goes by model name and comes first, so an iPad profile gets its own picture
    // whatever its screen shape.
    if (device.IsTablet()) return base + "_ipad.png";
    if (device.IsWideScreen()) return base + "_ip5.png";
    return base + ".png";
}

void Vibrate() {
    Log("device: vibrate");
}

}  // namespace pibbet

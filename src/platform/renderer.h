// Draws a stage's tree with SDL2, into a window or (headless) into a software surface, and
// captures the current frame to PNG or JPEG.
//
//   Renderer renderer(stage.Device(), Renderer::Target::Headless);
//   renderer.Draw(stage);
//   renderer.Capture("out.png");          // or ".jpg"; nothing is left behind when it fails
//
// The content area is letterboxed into the target; the bands outside it show what the game
// draws there (objects may lie left of 0 on wide screens) over the background colour.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/display.h"

namespace pibbet {

class Stage;

enum class CaptureFormat { Png, Jpeg };
// By the file name's extension, in any letter case: .png, or .jpg / .jpeg; none for any other,
// so that a capture never writes one format under another's name.
std::optional<CaptureFormat> CaptureFormatOf(const std::string& path);

class Renderer {
public:
    enum class Target { Window, Headless };
    Renderer(const DeviceProfile& device, Target target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Ok() const;
    void Draw(Stage& stage);
    void Present();
    bool Capture(const std::string& path);
    // Colour of the pixel at screen (x, y) of the last frame drawn.
    Color PixelAt(int x, int y);
    int Width() const;
    int Height() const;
    // The letterbox for the current target size.
    Letterbox Fit() const;
    void SetBackground(Color c) { background_ = c; }
    // Output pixels per window point (above 1 on high-density screens).
    double PixelsPerPoint() const;
    // Turned pictures sampled smoothly, as a GPU draws them (the default headless, so that a
    // capture shows what the player sees), or from the nearest pixel (a window without GPU).
    void SetSmoothTurns(bool smooth);
    // For the app: the SDL window id (0 headless).
    unsigned WindowId() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    Color background_ = kBlack;
};

}  // namespace pibbet

/*
 * Sets up SDL for one of two targets, a window or an off-screen surface, and hands each frame to a
 * RenderWalk that does the drawing. The constructor stops at the first step that fails and leaves
 * the renderer pointer null, which Ok reports and the other methods check. A frame runs through
 * Draw, which clears, fits the letterbox and walks the stage's tree, then Present. Capture and
 * PixelAt read the pixels back and belong between those two calls.
 */
#include "platform/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <filesystem>

#include "platform/log.h"
#include "platform/render_walk.h"
#include "platform/stage.h"

namespace pibbet {

// window and surface exclude each other, so a null window means headless. walk exists exactly when
// renderer does, which lets Draw use it after checking only Ok.
struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderWalk> walk;
    DeviceProfile device;
};

namespace {

// A GPU shows as a render node. Without one, OpenGL is Mesa's software rasteriser, which
// costs more time and memory (its compiler alone is 55 MB) than SDL's own software renderer.
bool HasGpu() {
    // With an error_code a missing /dev/dri gives an empty loop instead of an exception, and so no
    // GPU. The name must begin with the prefix: renderD128 counts, card0 does not.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Video that is already running is left as it is. Headless rendering never comes here, so it works
// where there is no display.
bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log("renderer: cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

Renderer::Renderer(const DeviceProfile& device, Target target) : impl_(std::make_unique<Impl>()) {
    // A copy, since Fit asks the profile again on later calls.
    impl_->device = device;
    // Both paths scale pictures alike, so that a capture shows what the player sees.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (target == Target::Window) {
        // Hints, so that SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still decide.
        if (!HasGpu()) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (!EnsureVideo()) return;
        impl_->window = SDL_CreateWindow("Pibbet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         device.screenWidth, device.screenHeight,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!impl_->window) {
            Log("renderer: cannot open a window: {}", SDL_GetError());
            return;
        }
        // The GPU wherever there is one; SDL's software renderer otherwise.
        const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                SDL_RENDERER_ACCELERATED, 0};
        // Tried in order of preference: accelerated with vsync, accelerated without, then whatever
        // SDL offers.
        for (Uint32 flags : tries) {
            impl_->renderer = SDL_CreateRenderer(impl_->window, -1, flags);
            if (impl_->renderer) break;
        }
    } else {
        // The layout of SDL's fastest software blits (see the render walk's textures).
        impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, device.screenWidth, device.screenHeight,
                                                        32, SDL_PIXELFORMAT_ARGB8888);
        if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    }
    if (!impl_->renderer) {
        Log("renderer: cannot make a renderer: {}", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    // The surface is null for a window, so only a headless walk gets pixels it may write directly.
    impl_->walk = std::make_unique<RenderWalk>(impl_->renderer, impl_->surface);
    if (impl_->window) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(impl_->renderer, &info);
        // Judged by the renderer actually obtained, not by HasGpu, since the environment or the
        // last of the tries may have led to another one.
        bool gpu = info.flags & SDL_RENDERER_ACCELERATED;
        Log("renderer: {} ({})", info.name ? info.name : "unknown", gpu ? "GPU" : "software");
        // Without a GPU the frame rate matters more than the edges of turning pictures.
        impl_->walk->SetSmoothTurns(gpu);
    }
}

void Renderer::SetSmoothTurns(bool smooth) {
    if (impl_->walk) impl_->walk->SetSmoothTurns(smooth);
}

// The order matters: the walk holds textures of the renderer, and a software renderer draws into
// the surface, so each goes before what it depends on. The surface is freed here because SDL's
// software renderer does not own it.
Renderer::~Renderer() {
    impl_->walk.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool Renderer::Ok() const {
    return impl_->renderer != nullptr;
}

// In output pixels, not window points, and asked anew on each call, so a resized window is
// followed. 0 without a renderer.
int Renderer::Width() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return h;
}

// A window 800 points wide with an output of 1600 pixels gives 2. Headless, or with a window of no
// width, it is 1.
double Renderer::PixelsPerPoint() const {
    if (!impl_->window) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w > 0 ? static_cast<double>(Width()) / w : 1;
}

unsigned Renderer::WindowId() const {
    return impl_->window ? SDL_GetWindowID(impl_->window) : 0;
}

Letterbox Renderer::Fit() const {
    return impl_->device.Fit(Width(), Height());
}

// The clear covers the whole target, bands included. The stage learns the letterbox before its
// tree is drawn, so both work with the same fit for this frame.
void Renderer::Draw(Stage& stage) {
    if (!Ok()) return;
    SDL_SetRenderDrawColor(impl_->renderer, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(impl_->renderer);
    Letterbox box = Fit();
    stage.SetLetterbox(box);
    impl_->walk->Draw(stage.Root(), box);
}

// Does nothing headless. After a present SDL no longer guarantees what the back buffer holds, so
// the frame has to be read before.
void Renderer::Present() {
    if (impl_->window && impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
}  // namespace

// Outside the target, or when reading fails, the answer is black with alpha 0. RGBA32 means the
// bytes lie in the order r, g, b, a on any machine. Each call makes the renderer finish its queued
// drawing, which is slow on a GPU.
Color Renderer::PixelAt(int px, int py) {
    Color c{0, 0, 0, 0};
    if (!Ok() || px < 0 || py < 0 || px >= Width() || py >= Height()) return c;
    SDL_Rect r{px, py, 1, 1};
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return c;
    return Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Only what follows the last dot counts: "a.b.JPEG" gives "jpeg" and so Jpeg. The cast to unsigned
// char is needed because tolower is undefined for negative values, which non-ASCII bytes can be.
std::optional<CaptureFormat> CaptureFormatOf(const std::string& path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return CaptureFormat::Png;
    if (ext == "jpg" || ext == "jpeg") return CaptureFormat::Jpeg;
    return std::nullopt;
}

bool Renderer::Capture(const std::string& path) {
    if (!Ok()) return false;
    int w = Width(), h = Height();
    std::unique_ptr<SDL_Surface, SurfaceFree> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot || SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                      shot->pixels, shot->pitch) != 0) {
        Log("renderer: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    // Taken from path, as the temporary name ends in ".part" and would give no format.
    std::optional<CaptureFormat> format = CaptureFormatOf(path);
    if (!format) {
        Log("renderer: '{}' is neither .png nor .jpg; nothing captured", path);
        return false;
    }
    // Written beside the target and renamed, so a failed capture leaves no file behind.
    std::string tmp = path + ".part";
    // 90 is the JPEG quality, out of 100.
    int rc = *format == CaptureFormat::Jpeg ? IMG_SaveJPG(shot.get(), tmp.c_str(), 90)
                                            : IMG_SavePNG(shot.get(), tmp.c_str());
    // The rename is tried only after a successful save. When either fails the partial file is
    // removed, and an earlier capture under path stays as it was.
    if (rc != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log("renderer: cannot write '{}': {}", path, IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pibbet

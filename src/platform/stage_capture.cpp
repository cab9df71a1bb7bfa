/*
 * Saves the stage's picture at a path: captureHook_ replaces the drawing when set, otherwise a
 * temporary headless Renderer draws it.
 */
#include "platform/renderer.h"
#include "platform/stage.h"

namespace pibbet {

bool Stage::CaptureScreen(const std::string& path) {
    if (captureHook_) return captureHook_(path);
    Renderer renderer(device_, Renderer::Target::Headless);
    renderer.Draw(*this);
    return renderer.Capture(path);
}

}  // namespace pibbet

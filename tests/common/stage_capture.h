// Renders the stage headless and writes it to <temp>/pibbet-captures/<name>, for a person to
// look at; false when it could not be written.
#pragma once

#include <filesystem>
#include <string>

#include "platform/renderer.h"
#include "platform/stage.h"

namespace pibbet {

inline bool CaptureStage(Stage& stage, const std::string& name) {
    Renderer renderer(stage.Device(), Renderer::Target::Headless);
    renderer.Draw(stage);
    auto dir = std::filesystem::temp_directory_path() / "pibbet-captures";
    std::filesystem::create_directories(dir);
    return renderer.Capture((dir / name).string());
}

}  // namespace pibbet

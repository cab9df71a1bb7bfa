// Renders the stage headless and writes it to <dir>/<name> (<temp>/pibbet-captures unless
// told), for a person to look at; false when it could not be written.
#pragma once

#include <filesystem>
#include <string>

#include "platform/renderer.h"
#include "platform/stage.h"

namespace pibbet {

inline bool CaptureStage(Stage& stage, const std::string& name,
                         const std::filesystem::path& dir = std::filesystem::temp_directory_path() /
                                                            "pibbet-captures") {
    Renderer renderer(stage.Device(), Renderer::Target::Headless);
    renderer.Draw(stage);
    std::filesystem::create_directories(dir);
    return renderer.Capture((dir / name).string());
}

}  // namespace pibbet

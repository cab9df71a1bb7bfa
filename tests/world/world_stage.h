// A headless stage with a virtual clock and one layer, for world objects that show images
// and sprites.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/world_random.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/stage.h"

namespace pibbet {

struct WorldStage {
    // Looks are drawn as in a fresh program, whatever ran before.
    WorldStage() { RestartWorldRandom(); }

    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock, Directories::Under(::testing::TempDir() + "world")};
    std::shared_ptr<Group> layer = Group::Create(&stage.Root());

    // Advances the clock by ms and runs one frame (sprites move on).
    void Frame(double ms) {
        clock.Advance(ms);
        stage.Frame();
    }
};

}  // namespace pibbet

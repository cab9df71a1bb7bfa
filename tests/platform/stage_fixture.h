// A fresh stage on a virtual clock, with its own documents, temporary and resource folders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/stage.h"

namespace pibbet {

inline std::string FreshTestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs from other checkouts at the same time apart.
    auto dir =
        std::filesystem::temp_directory_path() / ("pibbet_core_" + std::to_string(getpid()) + "_" +
                                                  info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "res");
    return dir.string();
}

struct StageFixture : ::testing::Test {
    std::string root = FreshTestDir();
    VirtualClock clock;
    std::unique_ptr<Stage> stage;
    explicit StageFixture(DeviceProfile device = DeviceProfile::Phone()) {
        Directories dirs = Directories::Under(root);
        dirs.resources = root + "/res";
        stage = std::make_unique<Stage>(device, clock, dirs);
    }
    ~StageFixture() override {
        stage.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    Group& Root() { return stage->Root(); }
    // Runs frames of the device's length until ms have passed.
    void RunFor(double ms) {
        const double start = clock.NowMs(), end = start + ms;
        for (long n = 1; clock.NowMs() < end; ++n) {
            // Frame times from the frame count, so that they do not drift.
            clock.Set(std::min(end, start + n * stage->Device().FrameMs()));
            stage->Frame();
        }
    }
    void Step(double ms) {
        clock.Advance(ms);
        stage->Frame();
    }
};

}  // namespace pibbet

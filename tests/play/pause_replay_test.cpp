// A recorded finishing run of a built-in level, paused in the middle of play for a second and
// resumed by touches on the pause and resume buttons, must finish to the frame in the time of
// the same run without the pause: nothing of the level moves while the menu is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "play/level_list.h"
#include "play/pause_state.h"
#include "play/play_fixture.h"

namespace pibbet {
namespace {

constexpr double kStep = 1.0 / 30;
// The closing menu takes every touch for its fade, so no touch may follow the resume then.
constexpr std::size_t kQuietFrames = 10;
constexpr int kPausedFrames = 30;

ReplayFrame Tap(int id, double x, double y) {
    ReplayFrame frame;
    frame.dt = kStep;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        TouchEvent e;
        e.id = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        frame.input.push_back(e);
    }
    return frame;
}

// The first frame after the start of play with no finger down and no touch in the frames
// that follow it, well before the second without touches that ends a recording: a pause
// there changes no steering and comes before the finish.
std::optional<std::size_t> QuietPoint(const std::vector<ReplayFrame>& frames) {
    std::set<int> down;
    std::optional<std::size_t> started;
    constexpr std::size_t kTail = 45;
    for (std::size_t i = 0; i + kQuietFrames + kTail < frames.size(); ++i) {
        for (const InputEvent& input : frames[i].input) {
            const auto* touch = std::get_if<TouchEvent>(&input);
            if (!touch) continue;
            const TouchEvent& e = *touch;
            if (e.phase == TouchPhase::Began) {
                down.insert(e.id);
                if (!started) started = i;
            } else if (e.phase != TouchPhase::Moved) {
                down.erase(e.id);
            }
        }
        if (!started || i < *started + kQuietFrames || !down.empty()) continue;
        bool quiet = true;
        for (std::size_t j = i + 1; j <= i + kQuietFrames; ++j) quiet &= frames[j].input.empty();
        if (quiet) return i;
    }
    return std::nullopt;
}

// The run with a tap on the pause button after frame `at`, a second of the menu, and a tap on
// the resume button in the frame that the run goes on with.
ParsedReplay WithPause(ParsedReplay run, std::size_t at) {
    std::vector<ReplayFrame>& f = run.frames;
    std::vector<ReplayFrame> paused(f.begin(), f.begin() + at + 1);
    paused.push_back(Tap(9, 35, 35));
    for (int i = 0; i < kPausedFrames; ++i) paused.push_back(ReplayFrame{{}, kStep});
    ReplayFrame resume = Tap(9, 166, 142);
    resume.dt = f[at + 1].dt;
    for (const InputEvent& e : f[at + 1].input) resume.input.push_back(e);
    paused.push_back(resume);
    paused.insert(paused.end(), f.begin() + at + 2, f.end());
    run.frames = std::move(paused);
    return run;
}

struct Snapshot {
    Vector2 spider;
    double clock;
    bool operator==(const Snapshot&) const = default;
};

using PausedReplay = PlayTest;

TEST_F(PausedReplay, APauseMidLevelFinishesInTheTimeOfTheRunWithout) {
    // The first stored run of a level without a card that lets a pause in, so that a
    // re-recorded level keeps the test.
    const std::filesystem::path replays = std::filesystem::path(std::getenv("PIBBET_TEST_DATA")) /
                                          ".." / ".." / "assets" / "levels" / "replays";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ParsedReplay original;
    std::optional<std::size_t> at;
    int level = 0;
    for (const auto& file : files) {
        level = std::atoi(file.stem().string().c_str());
        // A card's tap would pass for the start of play.
        if (LevelList::GetTutorialString(level)) continue;
        original = LoadReplay(file.string());
        ASSERT_TRUE(original.error.empty()) << file << ": " << original.error;
        at = QuietPoint(original.frames);
        if (at) break;
    }
    ASSERT_TRUE(at) << "no stored run lets a pause in without a finger down";
    SCOPED_TRACE(level);

    GameRun plain(stage.Dirs().Documents("plain"));
    RegisterPauseState(plain.game.factory);
    const std::string without = PlayBack(level, original, plain);
    ASSERT_EQ(without.rfind("finished test ", 0), 0u) << without;

    GameRun paused(stage.Dirs().Documents("paused"));
    RegisterPauseState(paused.game.factory);
    int framesPaused = 0;
    std::optional<Snapshot> first;
    bool stoodStill = true;
    paused.stage.AddFrameListener([&](const FrameEvent&) {
        const BaseState* top = paused.game.states.Top();
        GameplayState* play = paused.Play();
        if (!top || top->type != State_Pause || !play) return;
        ++framesPaused;
        Snapshot now{play->level->spider().pos, play->timeAttackTimer};
        if (!first) first = now;
        stoodStill &= now == *first;
    });
    const std::string with = PlayBack(level, WithPause(original, *at), paused);
    EXPECT_EQ(framesPaused, kPausedFrames + 1);
    EXPECT_TRUE(stoodStill);
    EXPECT_GT(first->clock, 0);
    EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace pibbet

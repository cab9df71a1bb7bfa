// The replay search's jittered variants: a person's timing, not a scrambled drag.
#include "replaysearch/jitter.h"

#include <gtest/gtest.h>

#include <map>

namespace pibbet {
namespace {

TouchEvent Event(int id, TouchPhase phase, double x) {
    TouchEvent e;
    e.id = id;
    e.phase = phase;
    e.x = x;
    return e;
}

// Two fingers: one pressed (starting the level), dragged for four frames and released; the
// other tapped.
std::vector<ReplayFrame> Recording() {
    // Twenty frames leave eleven empty ones after the last event at frame 9, so a touch shifted
    // later by two frames still lands inside the recording.
    std::vector<ReplayFrame> frames(20);
    for (auto& f : frames) f.dt = 1.0 / 30;
    frames[3].input = {Event(0, TouchPhase::Began, 0)};
    // Finger 0's x equals its frame number, from 0 at the press to 4..7 for the moves, so the test
    // can read a move's original frame from its x.
    for (int i = 4; i < 8; ++i) frames[i].input = {Event(0, TouchPhase::Moved, i)};
    frames[8].input = {Event(0, TouchPhase::Ended, 8), Event(1, TouchPhase::Began, 100)};
    frames[9].input = {Event(1, TouchPhase::Ended, 100)};
    return frames;
}

TEST(Jitter, PressesAndReleasesMoveOnTheirOwnAndDragsKeepTheirShape) {
    const std::vector<ReplayFrame> original = Recording();
    // The fixed seed makes all 50 variants repeatable.
    std::mt19937 rng(7);
    std::map<int, int> pressShifts;
    for (int variant = 0; variant < 50; ++variant) {
        std::vector<ReplayFrame> v = JitterTouches(original, 2, rng);
        ASSERT_EQ(v.size(), original.size());
        std::map<int, long> pressAt, lastAt;
        std::vector<std::pair<long, double>> drag;
        for (long i = 0; i < static_cast<long>(v.size()); ++i) {
            EXPECT_EQ(v[i].dt, original[i].dt);
            for (const TouchEvent& e : TouchesOf(v[i])) {
                if (lastAt.count(e.id)) {
                    // Equal frames are allowed: finger 0's release at 8, moved by -2, would land
                    // on 6, ahead of its last move at 7, so it has to stop at 7.
                    EXPECT_GE(i, lastAt[e.id]) << "a finger's events keep their order";
                }
                lastAt[e.id] = i;
                if (e.phase == TouchPhase::Began) pressAt[e.id] = i;
                if (e.id == 0 && e.phase == TouchPhase::Moved) drag.emplace_back(i, e.x);
            }
        }
        ASSERT_EQ(drag.size(), 4u);
        EXPECT_EQ(pressAt[0], 3) << "the press that starts the level stays";
        for (const auto& [frame, x] : drag) EXPECT_EQ(frame, x) << "its moves go with it";
        EXPECT_GE(lastAt[0], 7);
        EXPECT_LE(lastAt[0], 10) << "its release moves by up to two frames";
        // Finger 1 is pressed at frame 8 in the recording.
        const long shift = pressAt[1] - 8;
        EXPECT_LE(std::abs(shift), 2);
        ++pressShifts[static_cast<int>(shift)];
    }
    // Offsets are the map's keys, so its size counts distinct shifts: -2, -1, 0, 1 and 2.
    EXPECT_EQ(pressShifts.size(), 5u) << "every shift from -2 to 2 occurs for a later press";
}

}  // namespace
}  // namespace pibbet

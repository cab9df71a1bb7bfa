#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// A button and a drag handler on one group must both see every phase, while the group still
// keeps the touch from what lies beneath.
TEST(Listeners, EveryListenerOfAnObjectGetsTheEventAndAnyOfThemCanStopIt) {
    VirtualClock clock;
    Stage stage(DeviceProfile::Phone(), clock);
    std::vector<std::string> calls;
    auto beneath = Rect::Create(&stage.Root(), 0, 0, 720, 480);
    beneath->AddTouchListener([&](const TouchEvent&) {
        calls.push_back("beneath");
        return true;
    });
    auto group = Group::Create(&stage.Root());
    Rect::Create(group.get(), 100, 100, 50, 50);
    group->AddTouchListener([&](const TouchEvent&) {
        calls.push_back("button");
        return true;
    });
    group->AddTouchListener([&](const TouchEvent&) {
        calls.push_back("drag");
        return false;
    });

    EXPECT_TRUE(stage.Touch(0, TouchPhase::Began, 120, 120));
    EXPECT_EQ(calls, (std::vector<std::string>{"button", "drag"}));
}

}  // namespace
}  // namespace pibbet

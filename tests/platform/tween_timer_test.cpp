// Tween timing, easing values and cancellation; delayed calls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/tween.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

TEST(Easing, KnownValues) {
    struct Case {
        Easing easing;
        double t, value;
    };
    // Worked values: InQuad is t squared, 0.5 giving 0.25, and OutQuad its mirror, 1 - 0.25.
    // InOutQuad is 2 * 0.25 * 0.25 = 0.125 in its first half and 1 - 0.125 in its second. InExpo
    // is 2 to the power 10 * (t - 1), which at 0 would give about 0.001, so its start has to be
    // set to exactly 0.
    const Case cases[] = {
        {Easing::Linear, 0.25, 0.25},
        {Easing::InQuad, 0.5, 0.25},
        {Easing::OutQuad, 0.5, 0.75},
        {Easing::InOutQuad, 0.25, 0.125},
        {Easing::InOutQuad, 0.75, 0.875},
        {Easing::InExpo, 0, 0},
        {Easing::InExpo, 0.5, std::pow(2.0, -5)},
        {Easing::OutExpo, 0.5, 1 - std::pow(2.0, -5)},
        {Easing::OutExpo, 1, 1},
        {Easing::InOutExpo, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_NEAR(Ease(c.easing, c.t), c.value, 1e-12);
    }
    // Compared exactly, without a tolerance: a curve that missed 0 or 1 by a little would make
    // tweens start with a jump or stop short of their target.
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad,
                     Easing::InExpo, Easing::OutExpo, Easing::InOutExpo}) {
        EXPECT_EQ(Ease(e, 0), 0);
        EXPECT_EQ(Ease(e, 1), 1);
    }
}

struct TweenTest : StageFixture {
    std::shared_ptr<Rect> box = Rect::Create(&Root(), -5, -5, 10, 10);  // centred on (0, 0)
    Tweens& tweens() { return stage->GetTweens(); }
};

TEST_F(TweenTest, MovesOverItsTimeAfterItsDelayAndLandsExactly) {
    box->x = 0;
    box->alpha = 1;
    int done = 0;
    // Waits from 0 to 100 ms and runs from 100 to 300. The steps below reach 50, 100, 200, 299 and
    // 300 ms.
    tweens().To(box,
                {.x = 100, .alpha = 0, .time = 200, .delay = 100, .onComplete = [&] { ++done; }});
    Step(50);
    EXPECT_EQ(box->x, 0);  // still waiting
    box->x = 20;           // start values are read when it starts
    Step(50);
    EXPECT_EQ(box->x, 20);
    // At 200 ms half of the running time is gone: 20 + (100 - 20) * 0.5 = 60.
    Step(100);
    EXPECT_DOUBLE_EQ(box->x, 60);  // halfway from 20 to 100
    EXPECT_DOUBLE_EQ(box->alpha, 0.5);
    Step(99);
    EXPECT_EQ(done, 0);
    Step(1);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(done, 1);
    Step(100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().Count(), 0u);
}

TEST_F(TweenTest, EasedScaleAndRotation) {
    tweens().To(box, {.rotation = 360, .scale = 3, .time = 400, .easing = Easing::OutQuad});
    // Halfway in time OutQuad gives 0.75: 360 * 0.75 = 270 for the rotation, and 1 + (3 - 1) *
    // 0.75 = 2.5 for the scale, which sets both axes.
    Step(200);
    EXPECT_DOUBLE_EQ(box->rotation, 270);
    EXPECT_DOUBLE_EQ(box->xScale, 2.5);
    EXPECT_DOUBLE_EQ(box->yScale, 2.5);
}

TEST_F(TweenTest, FromJumpsThereAndComesBack) {
    box->x = 50;
    // From takes the present value, 50, as its target and sets x to 0 at once, before a frame has
    // run.
    tweens().From(box, {.x = 0, .time = 100});
    EXPECT_EQ(box->x, 0);
    Step(50);
    EXPECT_DOUBLE_EQ(box->x, 25);
    Step(50);
    EXPECT_EQ(box->x, 50);
}

TEST_F(TweenTest, ChainsStartFromCompletions) {
    // The summary's rotation chain: each leg starts where the last one ended.
    std::vector<double> legs;
    tweens().To(box, {.rotation = -15, .time = 400, .onComplete = [&] {
                          legs.push_back(box->rotation);
                          // A tween is started from inside another's completion, so the tween list
                          // must allow additions while it is being updated.
                          tweens().To(box, {.rotation = 5, .time = 200, .onComplete = [&] {
                                                legs.push_back(box->rotation);
                                            }});
                      }});
    // RunFor stops at exactly 400 ms, the moment the second leg starts. The next 100 ms are half
    // of its 200: -15 + 20 * 0.5 = -5.
    RunFor(400);
    EXPECT_EQ(legs, (std::vector<double>{-15}));
    Step(100);
    EXPECT_DOUBLE_EQ(box->rotation, -5);
    RunFor(100);
    EXPECT_EQ(legs, (std::vector<double>{-15, 5}));
}

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
    auto other = Rect::Create(&Root(), 0, 0, 10, 10);
    int done = 0;
    auto one = tweens().To(box, {.x = 100, .time = 100, .onComplete = [&] { ++done; }});
    tweens().To(box, {.y = 100, .time = 100, .onComplete = [&] { ++done; }});
    tweens().To(other, {.y = 100, .time = 100, .onComplete = [&] { ++done; }});
    Step(50);
    tweens().Cancel(one);
    EXPECT_FALSE(tweens().IsRunning(one));
    Step(10);
    EXPECT_DOUBLE_EQ(box->x, 50);  // stays where it was stopped
    // Ends only the tweens of box, whose y stops at 60 after 60 ms. The one on other runs out and
    // gives the single completion counted below.
    tweens().CancelAll(*box);
    Step(100);
    EXPECT_DOUBLE_EQ(box->y, 60);
    EXPECT_EQ(other->y, 100);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, InertOnceItsObjectIsRemovedOrGone) {
    int done = 0;
    tweens().To(box, {.x = 100, .time = 100, .onComplete = [&] { ++done; }});
    // With no parent, this variable is the only owner, so the reset below destroys the object; a
    // tween that held it would keep it alive.
    auto gone = Rect::Create(nullptr, 0, 0, 1, 1);
    tweens().To(gone, {.x = 100, .time = 100, .onComplete = [&] { ++done; }});
    gone.reset();
    Step(50);
    // The fixture still holds box, so here the object lives on and its removal alone must stop the
    // tween, leaving x at the 50 it had reached.
    box->Remove();
    Step(100);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(box->x, 50);
    EXPECT_EQ(tweens().Count(), 0u);
    EXPECT_FALSE(tweens().To(box, {.x = 1}));  // a removed object takes no new tweens
}

struct TimerTest : StageFixture {
    Timers& timers() { return stage->GetTimers(); }
};

TEST_F(TimerTest, FiresWhenDueInDueOrder) {
    std::vector<int> order;
    // Started first but due last: calls follow their due times, not the order in which they were
    // added.
    timers().After(200, [&] { order.push_back(2); });
    timers().After(100, [&] { order.push_back(1); });
    Step(99);
    EXPECT_TRUE(order.empty());
    Step(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Step(500);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(timers().Count(), 0u);
}

TEST_F(TimerTest, RepeatsCountedOrForEverUntilCancelled) {
    std::vector<int> counts;
    // The last argument is the number of calls, with 0 for no limit. A callback that takes an int
    // gets the number of the call, from 1.
    timers().After(
        100, [&](int n) { counts.push_back(n); }, 3);
    int forever = 0;
    auto h = timers().After(
        100, [&] { ++forever; }, 0);
    for (int i = 0; i < 5; ++i) Step(100);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(forever, 5);
    timers().Cancel(h);
    Step(100);
    EXPECT_EQ(forever, 5);
    EXPECT_FALSE(timers().IsPending(h));
}

TEST_F(TimerTest, CallsMayStartAndCancelOthers) {
    int second = 0, third = 0;
    // Declared ahead of the first timer, whose callback cancels through it; it is filled in
    // further down, before the clock moves.
    TimerHandle thirdHandle;
    timers().After(100, [&] {
        timers().After(100, [&] { ++second; });
        timers().Cancel(thirdHandle);
    });
    thirdHandle = timers().After(100, [&] { ++third; });
    // Both timers are due in this one update. The first runs first and cancels the third before
    // its turn; the timer it starts is due 100 ms later, in the next step.
    Step(100);
    Step(100);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
}

TEST_F(TimerTest, OwnedCallsDoNothingOnceTheOwnerIsRemoved) {
    auto widget = Group::Create(&Root());
    int calls = 0;
    timers().After(150, widget, [&] { ++calls; });
    // The local pointer keeps widget alive, so it is the removal and not destruction that silences
    // the call.
    widget->Remove();
    Step(200);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timers().Count(), 0u);
}

}  // namespace
}  // namespace pibbet

/*
 * Checks the delay of posted messages and the reading of message fields. A dispatch hands over
 * what was posted before the previous dispatch and holds back newer posts, so a message waits
 * through one full frame. A small frame counter runs the dispatches and notes the frame in which
 * each message is handled, as in "A@2".
 */
#include "frame/message_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pibbet {
namespace {

// Frame ends as the frame loop runs them; records which frame handled what.
struct Frames {
    MessageQueue queue;
    std::vector<std::string> handled;
    int frame = 0;
    // Runs inside the dispatch, after the message is recorded, so it can post while the queue is
    // being worked through.
    std::function<void(const Message&)> onHandle;

    void EndFrame() {
        // Counts before dispatching, so the first frame end is number 1.
        ++frame;
        queue.Dispatch([&](const Message& m) {
            handled.push_back(m.id + "@" + std::to_string(frame));
            if (onHandle) onHandle(m);
        });
    }
};

TEST(MessageQueue, PostedInOneFrameIsHandledAtTheEndOfTheNext) {
    Frames f;
    f.queue.Post(Message("BeforeFirstFrame"));
    f.EndFrame();
    f.queue.Post(Message("DuringFrame2"));
    f.queue.Post(Message("DuringFrame2"));  // never merged
    f.EndFrame();
    f.EndFrame();
    f.EndFrame();
    // The first message is posted before frame end 1, held back there and handled at 2. The pair
    // posted before frame end 2 comes out at 3, in order and still as two messages.
    EXPECT_EQ(f.handled,
              (std::vector<std::string>{"BeforeFirstFrame@2", "DuringFrame2@3", "DuringFrame2@3"}));
    EXPECT_TRUE(f.queue.Empty());
}

TEST(MessageQueue, PostsMadeWhileHandlingWaitForTheNextFrameEnd) {
    Frames f;
    f.onHandle = [&](const Message& m) {
        if (m.id == "A") f.queue.Post(Message("FromA"));
    };
    f.queue.Post(Message("A"));
    f.queue.Post(Message("B"));
    for (int i = 0; i < 4; ++i) f.EndFrame();
    // FromA is posted during frame end 2 and handled at 3. It neither joins the dispatch that is
    // running nor waits an extra frame.
    EXPECT_EQ(f.handled, (std::vector<std::string>{"A@2", "B@2", "FromA@3"}));
}

TEST(MessageFields, AbsentFieldsReadAsFallbacks) {
    Message m("SetTimerDisplay", {{"displayOn", true}, {"args", ValueList{4, "x"}}});
    EXPECT_TRUE(m.Field("displayOn").AsBool());
    EXPECT_FALSE(m.Has("missing"));
    EXPECT_EQ(m.Field("missing").AsText(), "");
    EXPECT_EQ(m.Field("args").AsList().size(), 2u);
    EXPECT_EQ(m.Field("args").AsList()[0].AsInt(), 4);
    EXPECT_TRUE(m.Field("args").AsList()[1].IsTrue());
    EXPECT_FALSE(Value(false).IsTrue());
    EXPECT_FALSE(Value().IsTrue());
    // Zero counts as true: of the values tried here, false and the empty value are the ones that
    // do not.
    EXPECT_TRUE(Value(0).IsTrue());
    // Too large for 32 bits, yet still exact as a double.
    EXPECT_EQ(Value(123456789012LL).AsNumber(), 123456789012.0);
}

}  // namespace
}  // namespace pibbet

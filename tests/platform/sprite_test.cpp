// Sprite sheets: frame data, grids, sequence timing, loops and end events.
#include "platform/sprite.h"

#include <gtest/gtest.h>

#include "stage_fixture.h"

namespace pibbet {
namespace {

// Frames are numbered from 1, so "shock" covers the last three of the four. A sequence's time is
// that of one whole pass: "idle" spends 400 / 2 = 200 ms on a frame, "shock" 300 / 3 = 100 ms. The
// last two frames leave out ox and oy, which the sheet must accept.
const char* kSheet = R"({
  "image": "anim.png",
  "frames": [{"x":0,"y":0,"w":10,"h":20,"ox":0,"oy":0}, {"x":10,"y":0,"w":10,"h":20,"ox":2,"oy":-3},
             {"x":20,"y":0,"w":10,"h":20}, {"x":30,"y":0,"w":10,"h":20}],
  "sequences": [{"name":"idle","frames":[1,2],"time":400,"loopCount":0},
                {"name":"shock","frames":[2,3,4],"time":300,"loopCount":2}]
})";

struct SpriteTest : StageFixture {
    // The sheet must stay declared before the sprite, whose initializer uses it; members are built
    // in declaration order, after the base has made the stage.
    std::shared_ptr<SpriteSheet> sheet = SpriteSheet::FromJson(kSheet, "anim.png");
    std::shared_ptr<Sprite> sprite = Sprite::Create(&Root(), sheet);
};

TEST_F(SpriteTest, ReadsFramesAndSequencesInSheetOrder) {
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Frames().size(), 4u);
    EXPECT_EQ(sheet->SequenceNames(), (std::vector<std::string>{"idle", "shock"}));
    EXPECT_EQ(sprite->Sequence(), "idle");  // the first sequence, prepared
    EXPECT_FALSE(sprite->IsAnimating());
    sprite->SetFrame(2);
    Bounds b = sprite->LocalBounds();  // frame 2 is offset by (2, -3)
    // A frame is centred on the origin and then shifted: 2 - 10 / 2 = -3 across and -3 - 20 / 2 =
    // -13 down.
    EXPECT_DOUBLE_EQ(b.xMin, -3);
    EXPECT_DOUBLE_EQ(b.yMin, -13);
}

TEST_F(SpriteTest, RefusesBrokenFrameData) {
    // In turn: no JSON at all, no frames, a sequence naming frame 2 of a one-frame sheet, a frame
    // of zero width, and a coordinate given as a string.
    const char* bad[] = {
        "not json",
        R"({"image":"a.png","frames":[],"sequences":[]})",
        R"({"image":"a.png","frames":[{"x":0,"y":0,"w":1,"h":1}],"sequences":[{"name":"s","frames":[2],"time":1}]})",
        R"({"image":"a.png","frames":[{"x":0,"y":0,"w":0,"h":1}],"sequences":[]})",
        R"({"image":"a.png","frames":[{"x":"0","y":0,"w":1,"h":1}],"sequences":[]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SpriteSheet::FromJson(text, "a.png"));
    }
}

TEST_F(SpriteTest, LoopingSequenceStepsThroughItsFrames) {
    sprite->Play("idle");  // two frames, 200 ms each
    EXPECT_TRUE(sprite->IsAnimating());
    // One millisecond short of the 200 ms boundary; the frame changes exactly on it.
    Step(199);
    EXPECT_EQ(sprite->CurrentFrame(), 1);
    Step(1);
    EXPECT_EQ(sprite->CurrentFrame(), 2);
    Step(200);
    EXPECT_EQ(sprite->CurrentFrame(), 1);
    EXPECT_TRUE(sprite->IsAnimating());
}

TEST_F(SpriteTest, CountedSequenceEndsOnItsLastFrameOnce) {
    int ends = 0;
    sprite->AddEndListener([&] { ++ends; });
    sprite->Play("shock");  // three frames in 300 ms, two passes
    // 350 - 300 leaves 50 ms, inside the first 100 ms frame of the second pass. CurrentFrame is
    // the position in the sequence, CurrentSheetFrame the number in the sheet, so position 1 is
    // sheet frame 2.
    Step(350);
    EXPECT_EQ(sprite->CurrentFrame(), 1);  // 50 ms into the second pass
    EXPECT_EQ(sprite->CurrentSheetFrame(), 2);
    // 350 + 249 = 599 ms, one short of the two passes of 300.
    Step(249);
    EXPECT_EQ(ends, 0);
    Step(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sprite->IsAnimating());
    EXPECT_EQ(sprite->CurrentSheetFrame(), 4);
    Step(1000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sprite->CurrentSheetFrame(), 4);
}

TEST_F(SpriteTest, PauseResumeTimeScaleAndPrepare) {
    sprite->Play("shock");
    Step(100);
    EXPECT_EQ(sprite->CurrentFrame(), 2);
    sprite->Pause();
    Step(500);
    EXPECT_EQ(sprite->CurrentFrame(), 2);
    // The pause fell at the very start of frame 2, which has 100 ms to run; at half speed that
    // takes 200 ms of clock time.
    sprite->timeScale = 0.5;
    sprite->Play();  // resumes where it was
    Step(199);
    EXPECT_EQ(sprite->CurrentFrame(), 2);
    Step(1);
    EXPECT_EQ(sprite->CurrentFrame(), 3);
    sprite->Prepare("idle");
    EXPECT_FALSE(sprite->IsAnimating());
    EXPECT_EQ(sprite->CurrentFrame(), 1);
    sprite->Play("nonesuch");  // logged, nothing changes
    EXPECT_EQ(sprite->Sequence(), "idle");
}

TEST_F(SpriteTest, GridSheetNumbersFramesRowByRow) {
    // Only seven frames exist, so "bad", which names frame 8, is dropped while the other sequences
    // stay. FromJson, by contrast, refuses the whole sheet for such a number.
    auto grid = SpriteSheet::FromGrid(
        "missing_grid.png", 100, 100, 7,
        {{"idle", {1}, 999999, 0}, {"shock", {2, 3, 4, 5, 6, 7}, 100, 3}, {"bad", {8}, 100, 1}});
    EXPECT_EQ(grid->Frames().size(), 7u);
    EXPECT_EQ(grid->SequenceNames(), (std::vector<std::string>{"idle", "shock"}));
    auto kill = Sprite::Create(&Root(), grid);
    int ends = 0;
    kill->AddEndListener([&] { ++ends; });
    kill->Play("shock");
    // Three passes of 100 ms. RunFor clips its last frame to the end time, so the clock stops at
    // exactly 300.
    RunFor(300);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(kill->CurrentSheetFrame(), 7);
}

}  // namespace
}  // namespace pibbet

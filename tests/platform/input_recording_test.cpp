/*
 * Tests the text format in which a run's input is kept. A file starts with a line naming its
 * version; input lines follow, and an "f" line with the step in seconds closes each frame, so
 * input belongs to the frame after it. One test records a live stage, plays the file into a second
 * stage and compares what observers saw on both. The others feed the parser by hand, with broken
 * files and with one of every kind of line.
 */
#include "platform/input_recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/stage.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What an observer of the stage sees, one line an event, with the clock at each frame.
struct Seen {
    // Both listeners keep a pointer to this object, so it must not move and has to outlive the
    // last event of the stage.
    explicit Seen(Stage& stage) {
        stage.AddInputObserver([this](const InputEvent& e) {
            // A frame holding just this event is formatted and cut at the first line end, which
            // drops its "f" line. Events are thus compared in the same words the file uses.
            ReplayFrame one;
            one.input = {e};
            std::string text = FormatReplayFrame(one);
            lines.push_back(text.substr(0, text.find('\n')));
        });
        stage.AddFrameListener(
            [this](const FrameEvent& e) { lines.push_back("frame at " + std::to_string(e.time)); });
    }
    std::vector<std::string> lines;
};

using InputRecording = StageFixture;

// Every kind of input between frames of uneven length, as a window gives them, recorded and
// handed to a fresh stage: it sees the same events before the same frames at the same times.
TEST_F(InputRecording, APlayedBackRunGivesTheStageWhatTheRecordedOneTook) {
    const std::string file = root + "/run.replay";
    Seen recorded(*stage);
    {
        // The recorder lives in this block alone, so it is gone before the file is loaded.
        InputRecorder recorder(*stage, file);
        ASSERT_TRUE(recorder.Ok());
        stage->System(SystemEventType::ApplicationStart);  // not recorded: the app sends it
        // Milliseconds, with fractions that the text must keep exactly: 33.25 is written as
        // 0.03325 and has to come back as the same clock time. The 1500 stands for a long stall,
        // which must not be shortened.
        const double steps[] = {5, 33.25, 34.5, 1500, 31};
        for (int i = 0; i < 5; ++i) {
            if (i == 1) stage->Touch(0, TouchPhase::Began, 10.5, 20.25);
            if (i == 2) {
                stage->Touch(0, TouchPhase::Ended, 10.5, 20.25);
                stage->Key("back", KeyPhase::Down);
                stage->Key("back", KeyPhase::Up);
            }
            if (i == 3) stage->Accelerometer({2, 1, -1, true});
            if (i == 4) {
                stage->System(SystemEventType::ApplicationSuspend);
                stage->System(SystemEventType::ApplicationResume);
            }
            clock.Advance(steps[i]);
            stage->Frame();
        }
        stage->System(SystemEventType::ApplicationExit);
    }
    ParsedReplay parsed = LoadReplay(file);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error << "\n" << ReadAll(file);
    ASSERT_EQ(parsed.frames.size(), 5u);
    EXPECT_EQ(parsed.frames[1].dt, 0.03325);
    EXPECT_EQ(FormatReplay(parsed.frames), ReadAll(file));

    VirtualClock otherClock;
    Stage other(DeviceProfile::Phone(), otherClock, Directories::Under(root + "/other"));
    other.System(SystemEventType::ApplicationStart);
    // Attached after the start event, which the replay therefore never lists.
    Seen replayed(other);
    InputPlayback playback(parsed.frames);
    // Next hands the stage the input of one frame and returns its step in milliseconds, or nothing
    // at the end. The clock must then move before Frame runs, the same order as in the recording,
    // or the frame times would be off by a step.
    while (std::optional<double> step = playback.Next(other)) {
        otherClock.Advance(*step);
        other.Frame();
    }
    EXPECT_TRUE(playback.Ended());
    recorded.lines.erase(recorded.lines.begin());  // the start, which the replay's app sends
    recorded.lines.pop_back();                     // and the exit
    EXPECT_EQ(replayed.lines, recorded.lines);
}

TEST(ReplayFiles, RefuseWhatIsNotARecordingAndSayWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case bad[] = {
        {"", "not a replay file"},
        {"pibbet-replay 3\nf 0.04\n", "another version"},
        {"pibbet-replay 1\nf 0.5\n", "line 2"},  // more than a level's frame may step
        {"pibbet-replay 2\nf 61\n", "line 2"},
        {"pibbet-replay 2\nf nan\n", "line 2"},
        {"pibbet-replay 2\nf -0.01\n", "line 2"},
        {"pibbet-replay 2\nt 1 pressed 1 2\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\nt 1 began 1 2 3\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\nt -1 began 1 2\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\nt 1 began 1e300 2\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\nf 0.04\nk back pressed\n", "line 3"},
        {"pibbet-replay 2\nk back!\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\na 1 2 inf shake\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\na 1 2 3\nf 0.04\n", "line 2"},
        {"pibbet-replay 2\ns start\nf 0.04\n", "line 2"},
        {"pibbet-replay 1\nk back down\nf 0.04\n", "line 2"},  // a level's run has touches only
        {"pibbet-replay 2\nf 0.04\nt 1 began 1 2\n", "cut short"},
        {"pibbet-replay 2\nf 0.04\nt 1 bega", "line 3"},
    };
    for (const Case& c : bad) {
        ParsedReplay parsed = ParseReplay(c.text);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << ": " << parsed.error;
        // Frames read before the bad line are dropped too, so a caller can't play half a run by
        // mistake.
        EXPECT_TRUE(parsed.frames.empty()) << c.text;
    }
}

TEST(ReplayFiles, ReadEveryKindOfLineAndWriteItBackAlike) {
    // Splits into three frames: four inputs before 0.033, none before the step of 0, and two
    // before 1.5. A step of zero is valid, and whole numbers must be written back without a
    // decimal point for the text to match.
    const std::string text =
        "pibbet-replay 2\nt 3 moved 10.5 -2\nk menu up\na 0.1 -0.2 0.98 still\ns suspend\n"
        "f 0.033\nf 0\ns resume\na 2 1 -1 shake\nf 1.5\n";
    ParsedReplay parsed = ParseReplay(text);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.frames.size(), 3u);
    ASSERT_EQ(parsed.frames[0].input.size(), 4u);
    EXPECT_EQ(std::get<TouchEvent>(parsed.frames[0].input[0]).phase, TouchPhase::Moved);
    EXPECT_EQ(std::get<KeyEvent>(parsed.frames[0].input[1]).keyName, "menu");
    EXPECT_TRUE(std::get<AccelerometerEvent>(parsed.frames[2].input[1]).isShake);
    EXPECT_EQ(FormatReplay(parsed.frames), text);
    // A level's run of version 1, with a blank line, reads as the same frames.
    ParsedReplay old = ParseReplay("pibbet-replay 1\nt 3 moved 10.5 -2\nf 0.033\n\nf 0\n");
    ASSERT_TRUE(old.error.empty()) << old.error;
    EXPECT_EQ(old.version, 1);
    ASSERT_EQ(old.frames.size(), 2u);
    EXPECT_EQ(TouchesOf(old.frames[0]).at(0).id, 3);
}

TEST(ReplayFiles, AFileWithoutEndIsRefusedUnreadBeyondItsBound) {
    struct Case {
        const char* path;
        const char* error;
    };
    // /dev/zero never ends, so the limit has to be enforced while reading; a size asked for
    // beforehand would not reveal it. A file that can't be opened gets its own message, so the two
    // are not confused.
    for (Case c : {Case{"/dev/zero", "larger than 16 MiB, refused"},
                   Case{"/nonexistent/run.replay", "cannot be read"}}) {
        ParsedReplay parsed = LoadReplay(c.path);
        EXPECT_EQ(parsed.error, c.error) << c.path;
        EXPECT_TRUE(parsed.frames.empty()) << c.path;
    }
}

}  // namespace
}  // namespace pibbet

// Start-up's reading of the save files and the messages that write them, through the frame.
#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "frame/state_links.h"
#include "platform/files.h"

namespace pibbet {
namespace {

// Stands in for the level editor and really writes the file, so the tests can check both the call
// log and the disk. Its log lines show the order in which the two link methods are called.
class FakeEditor : public StandInState, public LevelEditorLink {
public:
    FakeEditor(GameFrame& g, CallLog& log)
        : StandInState(g, State_LevelEditor, log, {}, {}), log_(log) {}
    bool WriteLevelFile(const std::string& path, const std::string& name) override {
        log_.Add("write " + path + " as " + name);
        return WriteFileAtomically(path, "level " + name);
    }
    void MarkSaved(const std::string& name) override { log_.Add("saved " + name); }

private:
    CallLog& log_;
};

class FrameSavesTest : public FrameTest {
protected:
    void SetUp() override {}  // each test starts the game itself, after laying out its files
    std::string Doc(const char* name) { return stage.Dirs().Documents(name); }
    // A file that cannot be read comes back as "<missing>", so a check against "" proves the file
    // exists and is empty.
    std::string Text(const std::string& path) { return ReadFile(path).value_or("<missing>"); }
};

TEST_F(FrameSavesTest, FirstStartWritesTheDefaultProgressAndOptions) {
    game.Start(stage);
    EXPECT_EQ(game.globals.lastLevelPlayed, -1);
    EXPECT_EQ(ReadLines(Doc("progress.dat"))->size(), 270u);
    // The last line holds two flags, timer first and vibration second: "ft" is timer off,
    // vibration on. The first two lines are the effects and music volumes, and the third is the
    // control letter.
    EXPECT_EQ(Text(Doc("options.dat")), "100\n100\nP\n1\n1\nft");
    EXPECT_FALSE(FileExists(Doc("ratings.dat")));
    EXPECT_TRUE(game.globals.vibrateOn);
    EXPECT_FALSE(game.globals.timerOn);
}

TEST_F(FrameSavesTest, StartUpClearsWhatAKilledSaveLeftBehind) {
    ASSERT_TRUE(WriteFileAtomically(Doc("progress.dat.tmp99999999"), "half a save"));
    ASSERT_TRUE(WriteFileAtomically(Doc("progress.dat.damaged"), "the player's"));
    game.Start(stage);
    EXPECT_FALSE(FileExists(Doc("progress.dat.tmp99999999")));
    EXPECT_TRUE(FileExists(Doc("progress.dat.damaged")));
}

TEST_F(FrameSavesTest, StoredControlSchemeTakesEffectAtTheEndOfTheSecondFrame) {
    // Values differ from the defaults throughout the tested fields, so a default left in place
    // would show. The volumes and flags must hold right after Start, while the letter is still "P"
    // after one frame end and becomes "A" at the second.
    ASSERT_TRUE(WriteFileAtomically(Doc("options.dat"), "40\n60\nA\n1\n1\ntf"));
    game.Start(stage);
    EXPECT_TRUE(game.globals.timerOn);
    EXPECT_FALSE(game.globals.vibrateOn);
    EXPECT_EQ(game.music.sfxVolume(), 40);
    EXPECT_EQ(game.music.musicVolume(), 60);
    Frame();
    EXPECT_EQ(game.globals.controlPreference, "P");
    Frame();
    EXPECT_EQ(game.globals.controlPreference, "A");
}

TEST_F(FrameSavesTest, SaveMessagesWriteTheirFiles) {
    game.Start(stage);
    game.globals.playerProgress[1].bestTime = 12.5;
    game.globals.storedRatings[77] = "1";
    game.globals.timerOn = true;
    game.SendMessage(Message("SaveProgress"));
    game.SendMessage(Message("SaveRatings"));
    game.SendMessage(Message("SaveOptions"));
    // The first line belongs to playerProgress[1], not to index 0.
    EXPECT_EQ(ReadLines(Doc("progress.dat"))->at(0), "12.5");
    EXPECT_EQ(Text(Doc("ratings.dat")), "77=1,");
    // Compared with the first start's "ft", just the timer letter has changed.
    EXPECT_EQ(Text(Doc("options.dat")), "100\n100\nP\n1\n1\ntt");
}

TEST_F(FrameSavesTest, CustomLevelIsSavedFromTheEditorOnTheStack) {
    game.Start(stage);
    game.SendMessage(Message("SaveCustomLevel", {{"path", "Ice"}, {"isPlayable", true}}));
    EXPECT_EQ(log.Take(), std::vector<std::string>{});  // no editor: nothing written
    EXPECT_FALSE(game.globals.editorLevelPath.has_value());

    game.factory.Register(State_LevelEditor,
                          [this](GameFrame& g) { return std::make_shared<FakeEditor>(g, log); });
    game.states.PushState(State_LevelEditor);
    // Empties the log of whatever the push recorded, so the next Take holds the save's calls
    // alone.
    log.Take();

    game.SendMessage(Message("SaveCustomLevel", {{"path", "Ice"}, {"isPlayable", true}}));
    // The file is written before the editor is told it is saved; swapping the two would fail here.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"write " + Doc("Ice.lvl") + " as Ice", "saved Ice"}));
    EXPECT_EQ(game.globals.editorLevelPath, Doc("Ice.lvl"));
    // Flag letters come straight before the name, with no separator. The second is the beaten
    // flag: the update below turns TFF into TTF and leaves the other two alone.
    EXPECT_EQ(Text(Doc("listing.dat")), "TFFIce\n");

    // A refused name writes nothing and leaves the editor's file where it was.
    game.SendMessage(Message("SaveCustomLevel", {{"path", "../Ice"}}));
    EXPECT_EQ(log.Take(), std::vector<std::string>{});
    EXPECT_EQ(game.globals.editorLevelPath, Doc("Ice.lvl"));

    game.SendMessage(Message("UpdateCustomLevelListing", {{"name", "Ice"}, {"isBeaten", true}}));
    EXPECT_EQ(Text(Doc("listing.dat")), "TTFIce\n");

    // The test play's save: no fields, the temporary level.
    game.SendMessage(Message("SaveCustomLevel"));
    // Without a path field the level goes to the temporary directory under a fixed name, and
    // editorLevelPath moves there from Ice.lvl.
    std::string temp = stage.Dirs().Temporary("custom.lvl");
    EXPECT_EQ(log.Take()[0], "write " + temp + " as In_Progress");
    EXPECT_EQ(game.globals.editorLevelPath, temp);

    game.SendMessage(Message("DeleteCustomLevel", {{"name", "Ice"}}));
    EXPECT_FALSE(FileExists(Doc("Ice.lvl")));
    // Deleting takes out the listing entry too. The listing file itself stays, now empty, or Text
    // would give "<missing>".
    EXPECT_EQ(Text(Doc("listing.dat")), "");
}

}  // namespace
}  // namespace pibbet

/*
 * Runs the save code against real files in a temporary documents folder and checks both the bytes
 * on disk and the values in memory. Tests of SaveFiles put a file in place, read it, look at
 * globals, music and the posted messages, and often save again to compare the text. The parsers
 * are also called directly with damaged text. Three outcomes are kept apart: a missing file gives
 * defaults, a damaged or oversized one is copied aside under a ".damaged" name, and one that
 * cannot be read is neither replaced nor saved over. The level tests follow a save or delete from
 * the editor link to the level file and then to listing.dat.
 */
#include "frame/save_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/fakes/fake_audio.h"
#include "common/temp_documents.h"
#include "core/save_line.h"
#include "frame/globals.h"
#include "frame/options_file.h"
#include "frame/progress_file.h"
#include "frame/save_files_ratings.h"
#include "frame/state_links.h"
#include "services/music_man.h"

namespace pibbet {
namespace {

using testing::ReadFixture;
using testing::TempDocuments;

class FakeEditor : public LevelEditorLink {
public:
    bool WriteLevelFile(const std::string& path, const std::string& name) override {
        // Recorded before the failure switch is looked at, so an empty list proves that the editor
        // was never asked, not that its write failed.
        writes.emplace_back(path, name);
        if (failWrites) return false;
        return WriteFileAtomically(path, "level " + name);
    }
    void MarkSaved(const std::string& name) override {
        hasChanged = false;
        levelName = name;
    }
    std::vector<std::pair<std::string, std::string>> writes;
    bool failWrites = false;
    // Starts as true so that a test can see whether MarkSaved ran: it turns false on a completed
    // save and stays true after a failed one.
    bool hasChanged = true;
    std::string levelName;
};

class FakeCustomList : public CustomListLink {
public:
    void PopulateScrollGroup() override { ++rebuilds; }
    int rebuilds = 0;
};

class SaveFilesTest : public ::testing::Test {
protected:
    std::string Docs(const std::string& name) const { return dirs.Documents(name); }
    // An empty optional never equals a string, so comparing a file that was not read with expected
    // text fails the check instead of crashing the test.
    std::optional<std::string> ReadDoc(const std::string& name) const {
        return ReadFile(Docs(name));
    }
    void WriteDoc(const std::string& name, const std::string& text) const {
        // A failed ASSERT returns from this helper only. The test is marked as failed, but its
        // body goes on after the call.
        ASSERT_TRUE(WriteFileAtomically(Docs(name), text));
    }

    // The order of these members matters, because C++ builds them from top to bottom: dirs needs
    // root, music needs audio, and files needs dirs, globals and music. Moving files up would hand
    // it objects that are not built yet.
    TempDocuments root;
    Directories dirs = Directories::Under(root.dir());
    Globals globals;
    FakeAudio audio;
    MusicMan music{audio};
    SaveFiles files{dirs, globals, music};
    std::vector<Message> posted;
    // Messages are collected and not handled, so a test that depends on a handler's effect has to
    // apply that effect itself.
    std::function<void(Message)> post = [this](Message m) { posted.push_back(std::move(m)); };
};

// progress.dat

TEST_F(SaveFilesTest, MissingProgressIsWrittenWithDefaults) {
    files.ReadProgress();
    std::string expected;
    // A level takes three lines: best time, score and the collectible letter. An unbeaten level is
    // -1, 0 and f, and 90 levels make 270 lines.
    for (int i = 1; i <= 90; ++i) expected += "-1\n0\nf\n";
    EXPECT_EQ(ReadDoc("progress.dat"), expected);
    // After a first start this stays at -1 and does not become level 1, although level 1 is the
    // first unbeaten one in the new table.
    EXPECT_EQ(globals.lastLevelPlayed, -1);
    // Levels count from 1, so index 90 is the last level and the table needs a slot more than
    // there are levels.
    EXPECT_EQ(globals.playerProgress[90].bestTime, -1);
}

TEST_F(SaveFilesTest, ProgressRoundTripsByteForByte) {
    std::string fixture = ReadFixture("saves/progress.dat");
    WriteDoc("progress.dat", fixture);
    files.ReadProgress();
    EXPECT_EQ(globals.playerProgress[1].bestTime, 1.9);
    EXPECT_EQ(globals.playerProgress[2].score, 1203);
    EXPECT_EQ(globals.playerProgress[3].bestTime, 0);  // finished with a power-up only
    EXPECT_TRUE(globals.playerProgress[5].collectible);
    EXPECT_FALSE(globals.playerProgress[4].collectible);
    // Set by the read to the first level whose best time is -1. Level 6 is that level here, and
    // level 3 with its time of 0 counts as beaten.
    EXPECT_EQ(globals.lastLevelPlayed, 6);

    // Saves a changed slot and then the old values again. The final comparison therefore checks
    // text that was written from memory, not the fixture left untouched on disk, and it holds only
    // if numbers are written in the same form as they were read.
    globals.playerProgress[6] = {7.25, 990, true};
    ASSERT_TRUE(files.SaveProgressFile());
    globals.playerProgress[6] = {-1, 0, false};
    ASSERT_TRUE(files.SaveProgressFile());
    EXPECT_EQ(ReadDoc("progress.dat"), fixture);
    EXPECT_FALSE(FileExists(Docs("progress.dat.damaged")));
}

TEST_F(SaveFilesTest, ProgressCutAfterLevelFortyKeepsTheRestUnbeaten) {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "5\n100\nt\n";
    WriteDoc("progress.dat", text + "5\n");  // level 41 cut in its first line
    files.ReadProgress();
    EXPECT_EQ(globals.playerProgress[40].bestTime, 5);
    EXPECT_TRUE(globals.playerProgress[40].collectible);
    // A slot is read field by field: the time that is there counts, while the score falls back to
    // its default of 0.
    EXPECT_EQ(globals.playerProgress[41].bestTime, 5);
    EXPECT_EQ(globals.playerProgress[41].score, 0);
    EXPECT_EQ(globals.playerProgress[42].bestTime, -1);
    // Level 41 has a time of 5 and so counts as beaten, which makes level 42 the first unbeaten
    // one.
    EXPECT_EQ(globals.lastLevelPlayed, 42);
    // The damaged file is kept before anything replaces it.
    EXPECT_EQ(ReadDoc("progress.dat.damaged"), text + "5\n");
}

TEST(ProgressFile, GarbledLinesTakeTheSlotDefault) {
    // Three damaged slots. In the first only the score 1e3 is usable, read as 1000. In the second
    // only the letter t is. The third has nothing usable: a space after 2.5, a negative score and
    // a capital T.
    std::string text = "nan\n1e3\nx\n0x10\ninf\nt\n2.5 \n-3\nT\n";
    for (int i = 4; i <= 90; ++i) text += "1\n1\nf\n";
    ProgressTable table{};
    // False reports that something was replaced by a default. The table is filled all the same, so
    // callers can use it and still know that the file was damaged.
    EXPECT_FALSE(ParseProgress(text, table));
    EXPECT_EQ(table[1].bestTime, -1);
    EXPECT_EQ(table[1].score, 1000);
    EXPECT_FALSE(table[1].collectible);
    EXPECT_EQ(table[2].bestTime, -1);
    EXPECT_EQ(table[2].score, 0);
    EXPECT_TRUE(table[2].collectible);
    EXPECT_EQ(table[3].bestTime, -1);
    EXPECT_EQ(table[3].score, 0);
    EXPECT_FALSE(table[3].collectible);
    EXPECT_EQ(FindFirstUnbeatenLevel(table), 1);
    // Levels 4 to 90 already have a time of 1, so after this no slot is left at -1 and the search
    // has nothing to return.
    for (int i = 1; i <= 3; ++i) table[i].bestTime = 1;
    EXPECT_EQ(FindFirstUnbeatenLevel(table), std::nullopt);
}

// Numbers that read as numbers but that no run can have left behind.
TEST(ProgressFile, OutOfRangeSlotsTakeTheSlotDefault) {
    struct Case {
        const char* best;
        const char* score;
        double bestTime;
        double slotScore;
        // The expected result of ParseProgress: true only if no field had to be replaced.
        bool whole;
    };
    // The rows sit on both sides of the limits. A time may be -1 or lie from 0 to 604800, so
    // 604801 and -0.5 become -1. A score may be a whole number from 0 to 10000, so 10001 and 2.5
    // become 0. Fields are judged apart: with -5 and 9750 the time is replaced and the score
    // stays.
    for (Case c : {Case{"-1", "0", -1, 0, true},
                   {"0", "1000", 0, 1000, true},
                   {"1.9333333333333", "10000", 1.9333333333333, 10000, true},
                   {"604800", "2500", 604800, 2500, true},
                   {"-5", "9750", -1, 9750, false},
                   {"-0.5", "1", -1, 1, false},
                   {"604801", "10001", -1, 0, false},
                   {"1e300", "1e12", -1, 0, false},
                   {"3", "-1", 3, 0, false},
                   {"3", "2.5", 3, 0, false}}) {
        SCOPED_TRACE(std::string(c.best) + " / " + c.score);
        std::string text = std::string(c.best) + "\n" + c.score + "\nf\n";
        // Fills the other 89 levels with valid lines, so that the first slot alone decides whether
        // the file counts as whole.
        for (int i = 2; i <= 90; ++i) text += "-1\n0\nf\n";
        ProgressTable table{};
        EXPECT_EQ(ParseProgress(text, table), c.whole);
        EXPECT_EQ(table[1].bestTime, c.bestTime);
        EXPECT_EQ(table[1].score, c.slotScore);
    }
}

// options.dat

TEST_F(SaveFilesTest, MissingOptionsAreWrittenFromTheValuesInForce) {
    files.ReadOptions(post);
    // The last line holds two letters, first the timer and then vibration, and ends without a
    // newline. A trailing newline would break the byte comparison.
    EXPECT_EQ(ReadDoc("options.dat"), "100\n100\nP\n1\n1\nft");
    EXPECT_TRUE(posted.empty());
}

TEST_F(SaveFilesTest, OptionsRoundTripByteForByte) {
    std::string fixture = ReadFixture("saves/options.dat");
    WriteDoc("options.dat", fixture);
    files.ReadOptions(post);
    EXPECT_EQ(music.sfxVolume(), 73);
    EXPECT_EQ(music.musicVolume(), 40.5);
    EXPECT_EQ(globals.player.currentHat, 15);
    EXPECT_EQ(globals.player.currentColor, 3);
    EXPECT_TRUE(globals.timerOn);
    EXPECT_FALSE(globals.vibrateOn);
    // The control letter is not put into globals by the read. It goes out as a message, and the
    // save later takes it from globals.controlPreference.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, "SetControlPreference");
    EXPECT_EQ(posted[0].Field("controlType").AsText(), "A");

    globals.controlPreference = "A";  // as the handler does with the posted letter
    ASSERT_TRUE(files.SaveOptionsFile());
    EXPECT_EQ(ReadDoc("options.dat"), fixture);
}

TEST(OptionsFile, UnusableLinesLeaveTheirSettings) {
    struct Case {
        const char* text;
        std::function<void(const OptionsRead&)> check;
    };
    // The lines are sound volume, music volume, control letter, hat, colour and the two flag
    // letters. A field that cannot be used stays an empty optional, which tells the caller to
    // leave that setting as it is.
    const std::vector<Case> cases = {
        {"50\n60\nP\n2\n2\ntt",
         [](const OptionsRead& r) {
             EXPECT_TRUE(r.whole);
             // Compared with EXPECT_EQ because the field is an optional: EXPECT_TRUE would ask
             // only whether there is a value, and would pass for one that holds false.
             EXPECT_EQ(r.timerOn, true);
             EXPECT_EQ(r.vibrateOn, true);
         }},
        {"50\n60\nP\n2\n2\nxq",
         [](const OptionsRead& r) {
             // A flag letter other than t reads as false. That is not the same as a missing flag
             // line, which leaves the field empty.
             EXPECT_EQ(r.timerOn, false);
             EXPECT_EQ(r.vibrateOn, false);
         }},
        {"loud\n101\nZ\n25\n0\nft",
         [](const OptionsRead& r) {
             // Five lines fail for their own reasons: no number, a volume above 100, an unknown
             // letter, hat 25 where 24 is still accepted below, and colour 0. The flags after them
             // are still read.
             EXPECT_FALSE(r.whole);
             EXPECT_FALSE(r.sfxVolume);
             EXPECT_FALSE(r.musicVolume);
             EXPECT_FALSE(r.controlLetter);
             EXPECT_FALSE(r.currentHat);
             EXPECT_FALSE(r.currentColor);
             EXPECT_EQ(r.vibrateOn, true);
         }},
        {"50\n60\nP\n2.5\n-1\nft",
         [](const OptionsRead& r) {
             // Hat and colour must be whole numbers in range, so 2.5 and -1 are dropped without
             // affecting the volumes before them.
             EXPECT_FALSE(r.currentHat);
             EXPECT_FALSE(r.currentColor);
             EXPECT_EQ(r.sfxVolume, 50);
         }},
        {"50\r\n60\r\nA\r\n24\r\n7\r\ntf",
         [](const OptionsRead& r) {
             // Windows line ends are accepted. If the carriage return stayed on the line, the
             // letter would be compared with its return attached and be refused.
             EXPECT_EQ(r.controlLetter, "A");
             EXPECT_EQ(r.currentHat, 24);
             EXPECT_EQ(r.currentColor, 7);
             EXPECT_EQ(r.vibrateOn, false);
         }},
        {"50\n60",
         [](const OptionsRead& r) {
             // Text that stops after two lines keeps those two values, leaves the later fields
             // empty and is reported as not whole.
             EXPECT_FALSE(r.whole);
             EXPECT_EQ(r.musicVolume, 60);
             EXPECT_FALSE(r.controlLetter);
             EXPECT_FALSE(r.timerOn);
             EXPECT_FALSE(r.vibrateOn);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(ParseOptions(c.text));
    }
}

TEST_F(SaveFilesTest, AGarbledOptionsFileKeepsTheValuesInForce) {
    globals.player.currentHat = 4;
    music.SetSFXVolume(30);
    // Only 20 and 2 are usable here. The values set above survive the nan and the 99, the X posts
    // nothing, and with no flag line vibration stays on.
    WriteDoc("options.dat", "nan\n20\nX\n99\n2\n");
    files.ReadOptions(post);
    EXPECT_EQ(music.sfxVolume(), 30);
    EXPECT_EQ(music.musicVolume(), 20);
    EXPECT_EQ(globals.player.currentHat, 4);
    EXPECT_EQ(globals.player.currentColor, 2);
    EXPECT_TRUE(globals.vibrateOn);
    EXPECT_TRUE(posted.empty());
    // The copy holds the text as it was found, so the lines that were skipped are not lost when
    // the options are saved next.
    EXPECT_EQ(ReadDoc("options.dat.damaged"), "nan\n20\nX\n99\n2\n");
}

// ratings.dat

TEST_F(SaveFilesTest, RatingsRoundTrip) {
    files.ReadRatings();  // none yet: nothing written
    EXPECT_FALSE(FileExists(Docs("ratings.dat")));
    std::string fixture = ReadFixture("saves/ratings.dat");
    WriteDoc("ratings.dat", fixture);
    files.ReadRatings();
    // A rating is kept as text under its level number.
    EXPECT_EQ(globals.storedRatings, (RatingTable{{7, "0"}, {101, "1"}}));
    ASSERT_TRUE(files.SaveRatingsFile());
    EXPECT_EQ(ReadDoc("ratings.dat"), fixture);
}

TEST(RatingsFile, OnlyNumberedLevelsAreRead) {
    RatingTable ratings;
    // Two entries of nine are kept. The rest fail on a key that is not a plain positive whole
    // number, on an empty key or value, or on a second equals sign. One bad entry does not stop
    // the ones after it, as 44=0 shows.
    EXPECT_FALSE(ParseRatings("12=1,abc=0,3.5=1,=1,9=,0x1f=1,44=0,-2=1,5=1=1,", ratings));
    EXPECT_EQ(ratings, (RatingTable{{12, "1"}, {44, "0"}}));
}

// listing.dat and own levels

TEST(LevelNames, OnlyPlainFileNames) {
    // The last name has 25 characters, the longest allowed. Two dots are refused only when they
    // are the whole name, so "..x" is fine.
    for (const char* good : {"Ice", "a", "Rocket Ride", "..x", "1234567890123456789012345"}) {
        EXPECT_TRUE(IsValidLevelName(good)) << good;
    }
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "tab\there", "line\n",
                            "12345678901234567890123456"}) {
        EXPECT_FALSE(IsValidLevelName(bad)) << bad;
    }
    // The length is passed because a string built from the bare literal would end at the zero byte
    // and become "nul", which is a valid name.
    EXPECT_FALSE(IsValidLevelName(std::string("nul\0x", 5)));
}

TEST_F(SaveFilesTest, SavingANewLevelAppendsItsLineThenUpdatesIt) {
    FakeEditor editor;
    // An empty flag means "leave as it is". A new level has no earlier letter to keep, so its
    // third flag is written as F.
    ListingFlags playable{true, false, std::nullopt};
    ASSERT_TRUE(files.SaveEditorLevel("Ice", playable, {&editor}));
    EXPECT_EQ(ReadDoc("Ice.lvl"), "level Ice");
    EXPECT_EQ(ReadDoc("listing.dat"), "TFFIce\n");
    EXPECT_EQ(globals.editorLevelPath, Docs("Ice.lvl"));
    EXPECT_FALSE(editor.hasChanged);
    EXPECT_EQ(editor.levelName, "Ice");

    // The name is already listed, so its line is rewritten in place and no second one is added.
    ASSERT_TRUE(files.SaveEditorLevel("Ice", {false, true, true}, {&editor}));
    EXPECT_EQ(ReadDoc("listing.dat"), "FTTIce\n");
}

TEST_F(SaveFilesTest, ListingUpdatesTouchEveryLineOfThatName) {
    // Two lines share the name Ice, and "TF" is too short to hold three flags and a name. Such a
    // line is not an entry, but updates and deletes must carry it over unchanged.
    WriteDoc("listing.dat", "TFTIce\nTFFRocket\nFFFIce\nTF\n");
    // Only the second letter is given, so the two lines keep their own first and third letters:
    // TFT becomes TTT and FFF becomes FTF.
    ASSERT_TRUE(files.UpdateLevelListing("Ice", {std::nullopt, true, std::nullopt}));
    EXPECT_EQ(ReadDoc("listing.dat"), "TTTIce\nTFFRocket\nFTFIce\nTF\n");

    // The list link may be null, in which case there is nothing on screen to rebuild.
    ASSERT_TRUE(files.DeleteLevelFile("Ice", nullptr));
    EXPECT_EQ(ReadDoc("listing.dat"), "TFFRocket\nTF\n");
}

TEST_F(SaveFilesTest, NoListingMeansNoUpdate) {
    // An update changes a listing that exists and does not start one. Only saving a level creates
    // the file.
    EXPECT_FALSE(files.UpdateLevelListing("Ice", {true, true, true}));
    EXPECT_FALSE(FileExists(Docs("listing.dat")));
}

TEST_F(SaveFilesTest, ReadingTheListingForTheBrowser) {
    // Three broken lines are added to the fixture: one too short, one whose name leads out of the
    // folder, and one with flags but no name. None of them may reach the browser, so three entries
    // remain.
    std::vector<ListingEntry> entries =
        ParseListing(ReadFixture("saves/listing.dat") + "TT\nTTF../up\nFTF\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "Rocket Ride");
    EXPECT_TRUE(entries[1].isBeaten);
    EXPECT_TRUE(entries[0].isPlayable);
    EXPECT_FALSE(entries[0].isPublished);
    EXPECT_EQ(entries[2].name, "Ice Cave");
}

TEST_F(SaveFilesTest, ATemporarySaveWritesTheTestLevel) {
    FakeEditor first, second;
    // No name means a temporary save, made to try out the level. One editor writes the file, but
    // both are told that it is saved, as the check of second.levelName shows.
    ASSERT_TRUE(files.SaveEditorLevel(std::nullopt, {}, {&first, &second}));
    ASSERT_EQ(first.writes.size(), 1u);
    EXPECT_TRUE(second.writes.empty());
    EXPECT_EQ(first.writes[0],
              std::make_pair(dirs.Temporary("custom.lvl"), std::string("In_Progress")));
    EXPECT_EQ(globals.editorLevelPath, dirs.Temporary("custom.lvl"));
    EXPECT_EQ(second.levelName, "In_Progress");
    EXPECT_FALSE(FileExists(Docs("listing.dat")));

    // A remembered temporary name takes the place of In_Progress as the name given to the editor.
    // The path stays the same.
    globals.tempLevelName = "Ice";
    ASSERT_TRUE(files.SaveEditorLevel(std::nullopt, {}, {&first}));
    EXPECT_EQ(first.writes[1].second, "Ice");
}

TEST_F(SaveFilesTest, RefusedSavesWriteNothing) {
    FakeEditor editor;
    globals.editorLevelPath = "before";
    for (const char* name : {"../escape", "a/b", "", "..", "way too long a name for a level"}) {
        // Wrapped in a string so that "" arrives as an empty name, which is refused. An empty
        // optional would instead ask for a temporary save.
        EXPECT_FALSE(files.SaveEditorLevel(std::string(name), {true, true, true}, {&editor}))
            << name;
    }
    EXPECT_FALSE(files.SaveEditorLevel("Ice", {}, {}));  // no editor on the stack
    // The names are checked before the editor is called, so a refused name leaves no trace at all.
    EXPECT_TRUE(editor.writes.empty());

    // Here the editor is asked and fails. Marking as saved, changing the path and updating the
    // listing must therefore come after the write has succeeded.
    editor.failWrites = true;
    EXPECT_FALSE(files.SaveEditorLevel("Ice", {true, false, false}, {&editor}));
    EXPECT_TRUE(editor.hasChanged);  // still unsaved
    EXPECT_EQ(globals.editorLevelPath, "before");
    EXPECT_FALSE(FileExists(Docs("listing.dat")));
}

TEST_F(SaveFilesTest, DeletingALevel) {
    FakeEditor editor;
    FakeCustomList list;
    ASSERT_TRUE(files.SaveEditorLevel("Ice", {true, false, false}, {&editor}));
    // The picture shares the level's base name and has to go with it, while files of other levels
    // stay.
    WriteDoc("Ice.jpg", "picture");
    WriteDoc("Other.lvl", "level Other");
    ASSERT_TRUE(files.DeleteLevelFile("Ice", &list));
    EXPECT_FALSE(FileExists(Docs("Ice.lvl")));
    EXPECT_FALSE(FileExists(Docs("Ice.jpg")));
    EXPECT_TRUE(FileExists(Docs("Other.lvl")));
    // Removing the last line leaves an empty listing file, not a missing one.
    EXPECT_EQ(ReadDoc("listing.dat"), "");
    EXPECT_EQ(list.rebuilds, 1);

    // A level whose file is already gone is no error.
    WriteDoc("listing.dat", "TFFGone\n");
    EXPECT_TRUE(files.DeleteLevelFile("Gone", &list));
    EXPECT_EQ(ReadDoc("listing.dat"), "");

    EXPECT_FALSE(files.DeleteLevelFile("../Other", &list));
    EXPECT_TRUE(FileExists(Docs("Other.lvl")));
}

// Save files that are there but cannot be read are never replaced by defaults, whoever runs
// the game (root reads every file, so each case is something no one can read).
struct UnreadableEntry {
    const char* name;
    // Puts something unreadable at the given path, which must still be free.
    void (*make)(const std::string& path);
};

// Called by GoogleTest when it prints a parameter. It is found through the type's namespace, so it
// has to stay next to UnreadableEntry.
void PrintTo(const UnreadableEntry& entry, std::ostream* out) {
    *out << entry.name;
}

class UnreadableSaveFilesTest : public SaveFilesTest,
                                public ::testing::WithParamInterface<UnreadableEntry> {};

TEST_P(UnreadableSaveFilesTest, AreLeftAloneForTheRun) {
    namespace fs = std::filesystem;
    const std::vector<std::string> names = {"progress.dat", "options.dat", "ratings.dat",
                                            "playerData.dat", "medals.dat"};
    // The entries have to be in place before the first read, because a failed read is what blocks
    // saving that file for the rest of the run.
    for (const std::string& name : names) GetParam().make(Docs(name));

    files.ReadProgress();
    files.ReadOptions(post);
    files.ReadRatings();
    files.ReadProfileAndMedals();
    // In memory the game still gets usable defaults. Only the disk is left alone.
    EXPECT_EQ(globals.playerProgress[1].bestTime, -1);
    EXPECT_EQ(globals.lastLevelPlayed, -1);
    // A change worth saving, to show that the save is refused even when memory holds new progress.
    globals.playerProgress[1].bestTime = 3;
    EXPECT_FALSE(files.SaveProgressFile());
    EXPECT_FALSE(files.SaveOptionsFile());
    EXPECT_FALSE(files.SaveRatingsFile());
    EXPECT_FALSE(globals.player.SaveData());
    EXPECT_FALSE(globals.medalManager.SaveToFile());
    for (const std::string& name : names) {
        // A save written over it would have left a plain file.
        EXPECT_NE(fs::symlink_status(Docs(name)).type(), fs::file_type::regular) << name;
        // symlink_status looks at the link itself. Following the looped link would give an error
        // and hide a link that had been moved aside.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Docs(name + ".damaged")))) << name;
    }
}

void MakeLinkLoop(const std::string& path) {
    // The target is the link's own file name, looked up in the link's folder, so it points at
    // itself and can never be resolved.
    std::filesystem::create_symlink(std::filesystem::path(path).filename(), path);
}
// Every read of it fails, for root too.
void MakeLinkToAFileThatCannotBeRead(const std::string& path) {
    std::filesystem::create_symlink("/proc/self/mem", path);
}
void MakeFolder(const std::string& path) {
    std::filesystem::create_directory(path);
}

// Runs the test once for each entry. The lambda supplies the last part of the test name, so entry
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, UnreadableSaveFilesTest,
                         ::testing::Values(UnreadableEntry{"LinkInALoop", MakeLinkLoop},
                                           UnreadableEntry{"LinkToAFileThatCannotBeRead",
                                                           MakeLinkToAFileThatCannotBeRead},
                                           UnreadableEntry{"Folder", MakeFolder}),
                         [](const ::testing::TestParamInfo<UnreadableEntry>& info) {
                             return std::string(info.param.name);
                         });

// A file far larger than any save (a runaway writer, a hostile copy) is not read into memory:
// it is kept aside whole, and the game starts as without it.
TEST_F(SaveFilesTest, AnOversizedFileIsSetAsideAndStartedAfresh) {
    // One byte over the limit, the smallest size that has to be refused.
    std::string huge(kMaxSaveFileBytes + 1, '\n');
    WriteDoc("progress.dat", huge);
    WriteDoc("ratings.dat", huge);
    files.ReadProgress();
    files.ReadRatings();
    EXPECT_EQ(globals.playerProgress[1].bestTime, -1);
    EXPECT_EQ(ReadDoc("progress.dat.damaged"), huge);
    EXPECT_EQ(ReadLines(Docs("progress.dat"))->size(), 270u);  // the defaults, as on a first start
    EXPECT_EQ(ReadDoc("ratings.dat.damaged"), huge);
    // Ratings have no default file, so after the move nothing stands in its place, unlike
    // progress.dat with its 90 times 3 lines.
    EXPECT_FALSE(FileExists(Docs("ratings.dat")));
    globals.storedRatings[7] = "1";
    // Saving works again here because the old content is safely kept aside. An unreadable file, by
    // contrast, blocks its save.
    EXPECT_TRUE(files.SaveRatingsFile());
    EXPECT_EQ(ReadDoc("ratings.dat.damaged"), huge);
}

TEST_F(SaveFilesTest, StartUpReadsProfileAndMedals) {
    WriteDoc("playerData.dat", ReadFixture("saves/playerData.dat"));
    WriteDoc("medals.dat", "MedalEarned=Olympian,GoldMedalsEarned=#30,");
    files.ReadProfileAndMedals();
    EXPECT_EQ(globals.player.gumdrops, 1500);
    EXPECT_TRUE(globals.medalManager.medalList[3].earned);
    // No save is called afterwards, so the 1505 found in the file shows that adding gumdrops
    // writes the profile by itself.
    globals.player.AddGumdrops(5);
    EXPECT_TRUE(ReadDoc("playerData.dat")->starts_with("4242\n1505\n"));
}

}  // namespace
}  // namespace pibbet

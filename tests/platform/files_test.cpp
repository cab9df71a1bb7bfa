// Whole-file operations and the atomic save.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "stage_fixture.h"

namespace pibbet {
namespace {

struct FilesTest : ::testing::Test {
    std::string dir = FreshTestDir();
    ~FilesTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const char* name) { return dir + "/" + name; }
};

TEST_F(FilesTest, WriteReadAppendAndLines) {
    std::string p = Path("progress.dat");
    EXPECT_FALSE(FileExists(p));
    EXPECT_FALSE(ReadFile(p));
    EXPECT_FALSE(ReadLines(p));
    ASSERT_TRUE(WriteFileAtomically(p, "one\r\ntwo\n"));
    ASSERT_TRUE(AppendToFile(p, "three"));
    EXPECT_EQ(*ReadFile(p), "one\r\ntwo\nthree");
    EXPECT_EQ(*ReadLines(p), (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_TRUE(WriteFileAtomically(p, std::string("a\0b", 3)));
    EXPECT_EQ(ReadFile(p)->size(), 3u);  // bytes, not C strings
    ASSERT_TRUE(WriteFileAtomically(p, ""));
    EXPECT_TRUE(ReadLines(p)->empty());
}

// A save replaces the file by a rename, never by writing into it: whatever still holds the
// old file (here a second name of it) keeps the old bytes.
TEST_F(FilesTest, ASaveReplacesTheFileWhole) {
    std::string p = Path("progress.dat");
    ASSERT_TRUE(WriteFileAtomically(p, "old bytes"));
    ASSERT_EQ(::link(p.c_str(), Path("second-name").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(p, "new"));
    EXPECT_EQ(*ReadFile(p), "new");
    EXPECT_EQ(*ReadFile(Path("second-name")), "old bytes");
}

TEST_F(FilesTest, AFailedSaveKeepsTheOldFileAndLeavesNoLitter) {
    std::string p = Path("options.dat");
    ASSERT_TRUE(WriteFileAtomically(p, "old"));
    // A folder in the temporary file's place: the new file cannot even be started, whoever
    // the user is.
    std::filesystem::create_directories(AtomicWriteTemporary(p) + "/inside");
    EXPECT_FALSE(WriteFileAtomically(p, "new"));
    EXPECT_EQ(*ReadFile(p), "old");
    std::filesystem::remove_all(AtomicWriteTemporary(p));
    // A target that is a folder: the rename fails, the temporary file is gone.
    std::filesystem::create_directories(Path("folder"));
    std::filesystem::create_directories(Path("folder/inside"));
    EXPECT_FALSE(WriteFileAtomically(Path("folder"), "x"));
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(FilesTest, ReadsFailForWhatIsNoReadableFile) {
    std::filesystem::create_directories(Path("folder"));
    std::filesystem::create_symlink("loop", Path("loop"));
    std::filesystem::create_symlink("/proc/self/mem", Path("failing"));  // every read fails
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);                  // must not hang
    for (const char* name : {"folder", "loop", "failing", "pipe", "never-there"}) {
        EXPECT_FALSE(ReadFile(Path(name))) << name;
        EXPECT_FALSE(ReadFileHead(Path(name), 10)) << name;
        EXPECT_EQ(PathExists(Path(name)), std::string(name) != "never-there") << name;
    }
    EXPECT_FALSE(FileExists(Path("loop")));
    ASSERT_TRUE(WriteFileAtomically(Path("file"), "0123456789"));
    EXPECT_EQ(ReadFileHead(Path("file"), 4), "0123");
    EXPECT_EQ(ReadFileHead(Path("file"), 40), "0123456789");
}

// Only the temporary files of saves that never finished: their exact form, of no process
// still running.
TEST_F(FilesTest, StaleTemporariesAreRemovedAndNothingElse) {
    const std::string dead = "99999999";  // beyond any process id the kernel hands out
    const std::string running = std::to_string(getppid());
    std::vector<std::string> stale = {
        "progress.dat.tmp" + dead, "Ice.lvl.tmp" + dead,
        std::filesystem::path(AtomicWriteTemporary(Path("medals.dat"))).filename().string()};
    std::vector<std::string> kept = {"progress.dat",  "options.dat.tmp" + running,
                                     "Ice.tmp12.lvl", "notes.tmp",
                                     "a.tmp",         "a.tmp012",
                                     "a.tmp12x",      ".tmp" + dead,
                                     "a.tmp-12",      "a.tmp123456789012"};
    for (const std::string& name : stale) ASSERT_TRUE(WriteFileAtomically(Path(name.c_str()), "x"));
    for (const std::string& name : kept) ASSERT_TRUE(WriteFileAtomically(Path(name.c_str()), "x"));
    std::filesystem::create_directories(Path(("folder.tmp" + dead).c_str()));
    std::filesystem::create_symlink("progress.dat", Path(("link.tmp" + dead).c_str()));
    kept.push_back("folder.tmp" + dead);
    kept.push_back("link.tmp" + dead);
    kept.push_back("res");  // the fixture's own

    EXPECT_EQ(RemoveStaleTemporaries(dir), 3);
    std::set<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>(kept.begin(), kept.end()));
    EXPECT_EQ(RemoveStaleTemporaries(Path("never-there")), 0);
}

TEST_F(FilesTest, RemoveAndRename) {
    EXPECT_TRUE(RemoveFile(Path("never-there")));  // missing is not an error
    ASSERT_TRUE(WriteFileAtomically(Path("Temp.jpg"), "picture"));
    ASSERT_TRUE(WriteFileAtomically(Path("level.jpg"), "older"));
    EXPECT_TRUE(RenameFile(Path("Temp.jpg"), Path("level.jpg")));  // replaces
    EXPECT_FALSE(FileExists(Path("Temp.jpg")));
    EXPECT_EQ(*ReadFile(Path("level.jpg")), "picture");
    EXPECT_FALSE(RenameFile(Path("Temp.jpg"), Path("again.jpg")));
    EXPECT_TRUE(RemoveFile(Path("level.jpg")));
    EXPECT_FALSE(FileExists(Path("level.jpg")));
}

TEST_F(FilesTest, FoldersUnderARoot) {
    Directories d = Directories::Under(dir);
    EXPECT_TRUE(std::filesystem::is_directory(d.documents));
    EXPECT_TRUE(std::filesystem::is_directory(d.temporary));
    EXPECT_EQ(d.Documents("medals.dat"), d.documents + "/medals.dat");
    EXPECT_EQ(Directories::Join("a/", "b"), "a/b");
}

}  // namespace
}  // namespace pibbet

// Whole-file operations and the atomic save.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

TEST_F(FilesTest, AFailedSaveKeepsTheOldFileAndLeavesNoLitter) {
    std::string p = Path("options.dat");
    ASSERT_TRUE(WriteFileAtomically(p, "old"));
    // A folder that cannot be written: the new file cannot even be started.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    bool wrote = WriteFileAtomically(p, "new");
    chmod(dir.c_str(), 0700);
    if (getuid() != 0) {
        EXPECT_FALSE(wrote);
    }
    if (!wrote) {
        EXPECT_EQ(*ReadFile(p), "old");
    }
    // A target that is a folder: the rename fails, the temporary file is gone.
    std::filesystem::create_directories(Path("folder"));
    std::filesystem::create_directories(Path("folder/inside"));
    EXPECT_FALSE(WriteFileAtomically(Path("folder"), "x"));
    for (auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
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

/*
 * Pins how save files are written and read, from a single number up to a whole file on disk.
 * Writing and reading numbers are not exact inverses: writing keeps 14 significant digits, so a
 * longer value comes back rounded. Above the numbers, text is cut into lines and the lines into
 * list items. The last test uses real files to show what happens at and just past the size cap.
 */
#include "core/save_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_documents.h"

namespace pibbet {
namespace {

TEST(SaveFileNumbers, WrittenInGeneralDecimalForm) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is stored as 0.30000000000000004, which 14 digits turn into 0.3. A 15-digit whole
    // number no longer fits and switches to exponent form. Negative zero loses its sign.
    for (Case c : {Case{-1, "-1"},
                   {0, "0"},
                   {-0.0, "0"},
                   {100, "100"},
                   {23.456, "23.456"},
                   {2.75, "2.75"},
                   {0.1 + 0.2, "0.3"},
                   {1.0 / 3, "0.33333333333333"},
                   {123456789012345.0, "1.2345678901234e+14"},
                   {-700, "-700"}}) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    }
}

TEST(SaveFileNumbers, ReadBackOnlyPlainDecimals) {
    struct Case {
        const char* text;
        // Empty when the text must be refused.
        std::optional<double> value;
    };
    // The whole text has to be a number, so a trailing space or letter refuses it. 1e999 is
    // refused rather than read as infinity.
    for (Case c : {Case{"-1", -1},
                   {"0", 0},
                   {"2.75", 2.75},
                   {"1e5", 1e5},
                   {".5", 0.5},
                   {"-0.25", -0.25},
                   {"1.2345678901234e+14", 123456789012340.0},
                   {"", {}},
                   {"-", {}},
                   {"nan", {}},
                   {"NaN", {}},
                   {"inf", {}},
                   {"-inf", {}},
                   {"infinity", {}},
                   {"0x10", {}},
                   {"1f", {}},
                   {"12 ", {}},
                   {" 12", {}},
                   {"+3", {}},
                   {"1e999", {}},
                   {"t", {}},
                   {"1,5", {}}}) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // 0 and 25 lie just outside the range of 1 to 24; 2.5 lies inside but has a fraction.
    EXPECT_EQ(ParseWholeNumber("7", 1, 24), 7);
    EXPECT_FALSE(ParseWholeNumber("2.5", 1, 24));
    EXPECT_FALSE(ParseWholeNumber("0", 1, 24));
    EXPECT_FALSE(ParseWholeNumber("25", 1, 24));
}

TEST(SaveFileLines, SplitsLinesAndLists) {
    // A final newline ends the last line and does not open an empty one.
    EXPECT_EQ(SplitLines("a\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // Every carriage return at a line's end is dropped, even a doubled one or one with no newline
    // after it.
    EXPECT_EQ(SplitLines("a\r\r\nb\r"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
    // A trailing separator adds no item, but a gap between two separators keeps its place as an
    // empty item.
    EXPECT_EQ(SplitList("1,3,", ','), (std::vector<std::string_view>{"1", "3"}));
    EXPECT_EQ(SplitList("3,,1", ','), (std::vector<std::string_view>{"3", "", "1"}));
}

TEST(SaveFileReading, NoSaveFileIsReadPastItsSizeCap) {
    testing::TempDocuments docs;
    std::string most(kMaxSaveFileBytes, 'x');
    docs.Write("options.dat", most);
    SaveFileText read = ReadSaveFile(docs.Path("options.dat"));
    EXPECT_EQ(read.status, SaveFileText::Read);
    EXPECT_EQ(read.text.size(), kMaxSaveFileBytes);

    // One byte more: set aside whole, and then there is no file.
    std::string tooMuch = most + "\n";
    docs.Write("progress.dat", tooMuch);
    read = ReadSaveFile(docs.Path("progress.dat"));
    EXPECT_EQ(read.status, SaveFileText::Missing);
    EXPECT_TRUE(read.text.empty());
    EXPECT_FALSE(docs.Exists("progress.dat"));
    EXPECT_EQ(docs.Read("progress.dat.damaged"), tooMuch);

    // When it cannot be moved aside (a folder holds the copy's name), it stays untouched.
    docs.Write("medals.dat", tooMuch);
    std::filesystem::create_directories(docs.Path("medals.dat.damaged/inside"));
    // Missing would be wrong here, since the file still stands under its own name.
    EXPECT_EQ(ReadSaveFile(docs.Path("medals.dat")).status, SaveFileText::Unreadable);
    EXPECT_EQ(docs.Read("medals.dat"), tooMuch);
}

}  // namespace
}  // namespace pibbet

/*
 * Checks the level file format in both directions: bytes parsed into LevelFileRecords, and records
 * encoded back into bytes. Inputs are lists of Field values that Bytes turns into a byte array, so
 * a damaged file is made by changing the list and a cut one by shortening the array. The smallest
 * level covers the required part and the optional sections at the end, while the rich level is
 * compared with a matching set of records. Refusals are compared by their message, so rewording an
 * error text breaks these tests.
 */
#include "world/level_records.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/byte_fixture.h"
#include "world/level_fixtures.h"

namespace pibbet {
namespace {

using namespace test;

TEST(LevelBytes, ReadAndWriteIntegers) {
    // The low byte comes first: 0x00, 0x80 is 0x8000, which as a signed 16-bit number is -32768.
    EXPECT_EQ(ReadShort(0xFF, 0xFF), -1);
    EXPECT_EQ(ReadShort(0xFF, 0x7F), 32767);
    EXPECT_EQ(ReadShort(0x00, 0x80), -32768);
    EXPECT_EQ(ReadInt(0x64, 0, 0, 0), 100);
    EXPECT_EQ(ReadInt(0xFF, 0xFF, 0xFF, 0xFF), -1);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one literal.
    EXPECT_EQ(ReadInt(0x00, 0x00, 0x00, 0x80), -2147483647 - 1);

    struct Case {
        double value;
        int width;
        std::vector<std::uint8_t> bytes;
    };
    // Fractions round down, not towards zero: 2.75 gives 2, but -0.5 gives -1, hence the two 0xFF
    // bytes. Whole numbers keep only their low bytes, so 300, which is 0x12C, leaves 0x2C. 1e300
    // is a multiple of 2 to the 32nd, so its low four bytes are zero, and NaN is written as zero
    // too.
    const Case cases[] = {
        {-1, 2, {0xFF, 0xFF}},
        {2.75, 1, {0x02}},
        {-0.5, 2, {0xFF, 0xFF}},
        {-1, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {300, 1, {0x2C}},                     // too large: the low byte only
        {4294967296.0 + 5, 4, {5, 0, 0, 0}},  // wraps instead of an undefined cast
        {1e300, 4, {0, 0, 0, 0}},
        {std::nan(""), 2, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        WriteInt(out, c.value, c.width);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

TEST(LevelRecords, ReadsTheSmallestLevel) {
    std::vector<std::uint8_t> bytes = Bytes(SmallLevel());
    // Two bytes for the name with its length, sixteen for the four coordinates, and two each for
    // the object and mover counts.
    ASSERT_EQ(bytes.size(), 22u);
    const std::vector<std::uint8_t> expected = {0x01, 0x41, 0x64, 0,    0, 0, 0xC8, 0, 0, 0, 0x2C,
                                                0x01, 0,    0,    0xC8, 0, 0, 0,    0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    Decoded<LevelFileRecords> l = ParseLevelFile(bytes);
    ASSERT_TRUE(l) << l.error;
    EXPECT_EQ(l.value->name, "A");
    EXPECT_EQ(l.value->startX, 100);
    EXPECT_EQ(l.value->startY, 200);
    EXPECT_EQ(l.value->endX, 300);
    EXPECT_EQ(l.value->endY, 200);
    EXPECT_TRUE(l.value->objects.empty());
    EXPECT_TRUE(l.value->movers.empty());
    // A file that ends after the movers leaves both sections unset, which is not the same as a
    // section with a count of zero.
    EXPECT_FALSE(l.value->animations);
    EXPECT_FALSE(l.value->panPoints);
}

TEST(LevelRecords, OptionalTailSections) {
    Decoded<LevelFileRecords> l = ParseLevelFile(Bytes(SmallLevel() + std::vector{U8(0)}));
    ASSERT_TRUE(l) << l.error;
    // A count of zero is a section that is present but empty, so the list has a value.
    EXPECT_EQ(l.value->animations, std::vector<LevelAnimationRecord>{});
    EXPECT_FALSE(l.value->panPoints);

    // The two 0xEE bytes after the last pan point belong to no section; the reader leaves them
    // alone and still accepts the file.
    l = ParseLevelFile(Bytes(SmallLevel() + std::vector{U8(0), U8(2), I32(1), I32(2), I32(3),
                                                        I32(4), U8(0xEE), U8(0xEE)}));
    ASSERT_TRUE(l) << l.error;
    EXPECT_EQ(l.value->panPoints, (std::vector<LevelPointRecord>{{1, 2}, {3, 4}}));
}

TEST(LevelRecords, ReadsEveryRecordKind) {
    Decoded<LevelFileRecords> l = ParseLevelFile(Bytes(RichLevel()));
    ASSERT_TRUE(l) << l.error;
    EXPECT_EQ(*l.value, RichLevelRecords());
}

// Which failure a file cut at each byte must give: the cut-field texts for 16- and 32-bit
// fields, and no failure at the two places where the optional sections may start.
TEST(LevelRecords, EveryCutIsRefusedWithItsReason) {
    const std::vector<Field> fields = RichLevel();
    const std::vector<std::uint8_t> whole = Bytes(fields);
    // The two places where a shorter file is still complete: before the animation count and before
    // the pan count.
    const std::size_t headEnd = Bytes(RichLevelHead()).size();
    const std::size_t animEnd = Bytes(RichLevelHead() + RichLevelAnimations()).size();
    std::size_t start = 0;
    for (const Field& f : fields) {
        // Zero means the field is missing altogether, and higher values leave it partly there, so
        // an I32 is tried with 0, 1, 2 and 3 of its bytes.
        for (int inside = 0; inside < Size(f); ++inside) {
            std::size_t cut = start + inside;
            // Only a view into whole, with no copy made for each cut.
            std::span<const std::uint8_t> prefix(whole.data(), cut);
            Decoded<LevelFileRecords> l = ParseLevelFile(prefix);
            if (cut == headEnd || cut == animEnd) {
                EXPECT_TRUE(l) << "cut at " << cut << ": " << l.error;
                continue;
            }
            ASSERT_FALSE(l) << "cut at " << cut;
            std::string expected;
            switch (f.width) {
                case Width::I16:
                    expected = kNeedShortBytes;
                    break;
                case Width::I32:
                    expected = kNeedIntBytes;
                    break;
                case Width::U8:
                    expected = "Need one byte";
                    break;
                case Width::Text:
                    // With nothing of the text left, its length byte is what is missing. Once the
                    // length is there, the message starts with the number of bytes needed, which
                    // differs from text to text.
                    expected = inside == 0 ? "Need one byte" : "Need ";
                    break;
            }
            // Searching backwards from position 0 can match only at the very start, so this
            // compares the beginning of the message and leaves its ending open.
            EXPECT_EQ(l.error.rfind(expected, 0), 0u) << "cut at " << cut << ": " << l.error;
        }
        start += Size(f);
    }
}

TEST(LevelRecords, TheFormatsOwnCutExamples) {
    std::vector<std::uint8_t> bytes = Bytes(SmallLevel());
    // 21 bytes end halfway through the mover count. 8 bytes end halfway through startY, which
    // takes bytes 6 to 9.
    EXPECT_EQ(ParseLevelFile(std::span(bytes.data(), 21)).error, kNeedShortBytes);
    EXPECT_EQ(ParseLevelFile(std::span(bytes.data(), 8)).error, kNeedIntBytes);
    // A pan count with its points missing is a cut, not an absent section.
    bytes = Bytes(SmallLevel() + std::vector{U8(0), U8(1), I32(5)});
    EXPECT_EQ(ParseLevelFile(bytes).error, kNeedIntBytes);
}

// Puts one object into an otherwise complete level, with a count of one before it and no movers
// after it, so a refusal can only come from the object.
std::vector<Field> WithObject(std::vector<Field> object) {
    return std::vector<Field>{Text("A"), I32(1), I32(1), I32(2), I32(2), I16(1)} + object +
           std::vector{I16(0)};
}

// Mover 5 with no children. The waypoint count is passed separately from the waypoints so that the
// two can disagree.
std::vector<Field> WithMover(std::vector<Field> waypoints, int count) {
    return std::vector<Field>{Text("A"), I32(1), I32(1), I32(2), I32(2),
                              I16(0),    I16(1), I16(5), U8(0),  U8(count)} +
           waypoints;
}

// The count of one promises a single animation record, and the given fields follow it directly.
std::vector<Field> WithAnimation(std::vector<Field> record) {
    return SmallLevel() + std::vector{U8(1)} + record;
}

// A straight waypoint at the origin, for cases where only the delay or the speed matters.
std::vector<Field> Line(int delay, int speed) {
    return {Letter('L'), I32(delay), I32(speed), I32(0), I32(0)};
}

TEST(LevelRecords, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::string error;
    };
    // Each file is sound up to its damage, so the reader gets as far as the rule under test. The
    // mover counted with two waypoints has only one, for example, so the file ends where the
    // second one's kind letter should be.
    const Case cases[] = {
        {"negative object count",
         {Text("A"), I32(1), I32(1), I32(2), I32(2), I16(-1), I16(0)},
         "Negative object count -1"},
        {"negative mover count",
         {Text("A"), I32(1), I32(1), I32(2), I32(2), I16(0), I16(-3)},
         "Negative mover count -3"},
        {"object type 16", WithObject({U8(16), I16(1), I16(0), I32(0), I32(0)}),
         "Object type 16 is not 0 to 15"},
        {"object type 255", WithObject({U8(255), I16(1), I16(0), I32(0), I32(0)}),
         "Object type 255 is not 0 to 15"},
        {"boost tile without its direction", WithObject({U8(10), I16(1), I16(0), I32(0), I32(0)}),
         kNeedShortBytes.data()},  // the direction byte swallows the mover count's first byte
        {"mover without waypoints", WithMover({}, 0), "Mover 5 has no waypoints"},
        {"mover starting with an arc",
         WithMover({Letter('W'), I32(0), I32(1), I32(0), I32(0), I32(90)}, 1),
         "Mover 5 starts with an arc"},
        {"negative delay", WithMover(Line(-1, 10), 1), "Mover 5 has a negative delay"},
        {"negative speed", WithMover(Line(0, -10), 1), "Mover 5 has a negative speed"},
        {"mover with fewer waypoints than counted", WithMover(Line(0, 10), 2),
         "Need one byte to read a waypoint kind"},
        {"unknown trigger kind", WithAnimation({Text("s"), Text("a"), U8(4), U8(0)}),
         "Unknown trigger kind 4"},
        {"name longer than the file",
         {U8(200), U8('A')},
         "Need 200 bytes for the level name, 1 left"},
        {"empty file", {}, "Need one byte to read the length of the level name"},
    };
    // EXPECT instead of ASSERT lets the remaining cases run after one fails, and the case's name
    // tells which it was.
    for (const Case& c : cases) {
        Decoded<LevelFileRecords> l = ParseLevelFile(Bytes(c.fields));
        EXPECT_FALSE(l) << c.what;
        EXPECT_EQ(l.error, c.error) << c.what;
    }
}

TEST(LevelRecords, EncodeThenParseGivesTheSameRecords) {
    LevelFileRecords rich = RichLevelRecords();
    Decoded<std::vector<std::uint8_t>> bytes = EncodeLevelFile(rich);
    ASSERT_TRUE(bytes) << bytes.error;
    // Comparing with the hand-listed bytes pins the layout itself; a round trip alone would miss a
    // mistake made the same way in both directions.
    EXPECT_EQ(*bytes.value, Bytes(RichLevel()));

    // Pan points without animations still need the animation count in front of them.
    LevelFileRecords panOnly = RichLevelRecords();
    panOnly.animations.reset();
    Decoded<LevelFileRecords> back = ParseLevelFile(*EncodeLevelFile(panOnly).value);
    ASSERT_TRUE(back) << back.error;
    // The zero count that had to be written reads back as an empty list, so this round trip does
    // not bring back the unset state.
    EXPECT_EQ(back.value->animations, std::vector<LevelAnimationRecord>{});
    EXPECT_EQ(back.value->panPoints, panOnly.panPoints);
}

TEST(LevelRecords, EncodeRefusesWhatTheFileCannotHold) {
    LevelFileRecords l = RichLevelRecords();
    // The length is stored in one byte, so 255 characters is the longest name.
    l.name = std::string(256, 'x');
    EXPECT_EQ(EncodeLevelFile(l).error,
              "Level name length 256 is more than a level file holds (255)");

    // Each block starts again from sound records, so that one case's damage cannot cause the next
    // one's refusal.
    l = RichLevelRecords();
    // The waypoint count also has a single byte, and 256 is the first number that does not fit.
    l.movers[0].waypoints.resize(256);
    EXPECT_FALSE(EncodeLevelFile(l));

    l = RichLevelRecords();
    l.objects[0].type = 16;
    // The same text as when reading such a file, so a bad type is reported alike in both
    // directions.
    EXPECT_EQ(EncodeLevelFile(l).error, "Object type 16 is not 0 to 15");

    l = RichLevelRecords();
    l.movers[1].waypoints[0].delay = -5;
    // The message gives the mover's id, 11, not its place in the list, which is 1.
    EXPECT_EQ(EncodeLevelFile(l).error, "Mover 11 has a negative delay");

    l = RichLevelRecords();
    (*l.animations)[0].triggerKind = 9;
    // The trigger kind is checked when writing too, so no file is made that the reader would then
    // refuse.
    EXPECT_EQ(EncodeLevelFile(l).error, "Unknown trigger kind 9");
}

}  // namespace
}  // namespace pibbet

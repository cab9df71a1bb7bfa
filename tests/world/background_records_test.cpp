/*
 * Checks that background files are read and written exactly as their byte layout demands.
 * Background() spells out a sample file field by field and BackgroundRecords() holds the records
 * it must decode to, so a change to one needs the same change to the other. The parser gets the
 * whole sample, every shorter prefix of it and small files with a single bad value. The encoder
 * must turn the records back into the very same bytes.
 */
#include "world/background_records.h"

#include <gtest/gtest.h>

#include "world/byte_fixture.h"

namespace pibbet {
namespace {

using namespace test;

// Two images; a still decoration on the slow layer and a moving one in front of the level
// with a line and a clockwise arc that spin and grow it.
// clang-format off
std::vector<Field> Background() {
    // Each decoration ends with its waypoint count, and the waypoints follow directly. The arc
    // carries one more 16-bit value than the line, here 270, so a reader that mixes up the two
    // kinds loses its place.
    return {U8(2), Text("gear.png"), Text("killblock_lg.png"),
            I16(2),
            U8(0), I32(10), I32(20), I16(128), I16(45), I16(5), Letter('S'), U8(0),
            U8(1), I32(-30), I32(40), I16(256), I16(0), I16(1000), Letter('L'), U8(2),
            Letter('L'), I16(384), I16(50), I16(30), I16(64), I32(-30), I32(40),
            Letter('W'), I16(0), I16(90), I16(0), I16(0), I32(0), I32(40), I16(270)};
}
// clang-format on

BackgroundFileRecords BackgroundRecords() {
    BackgroundFileRecords b;
    b.images = {"gear.png", "killblock_lg.png"};
    // Values stay raw here, so the scale is 128 and not 0.5. The line's last value is 0 because
    // the file stores that field for the arc only.
    b.decorations = {{0, 10, 20, 128, 45, 5, 'S', {}},
                     {1,
                      -30,
                      40,
                      256,
                      0,
                      1000,
                      'L',
                      {{'L', 384, 50, 30, 64, -30, 40, 0}, {'W', 0, 90, 0, 0, 0, 40, 270}}}};
    return b;
}

TEST(BackgroundRecords, ReadsEveryField) {
    Decoded<BackgroundFileRecords> b = ParseBackgroundFile(Bytes(Background()));
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(*b.value, BackgroundRecords());
}

TEST(BackgroundRecords, EveryCutIsRefused) {
    const std::vector<std::uint8_t> whole = Bytes(Background());
    // The sample is 99 bytes long, so the cuts run from the empty file to 98 bytes. The last one
    // loses just half of the arc's final value and must still fail.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        EXPECT_FALSE(ParseBackgroundFile(std::span(whole.data(), cut))) << "cut at " << cut;
    }
}

TEST(BackgroundRecords, DamagedFilesAreRefused) {
    // Wraps one decoration in an otherwise valid file with a single image, so that the bad value
    // is the only reason to refuse it.
    auto one = [](std::vector<Field> decoration) {
        return std::vector<Field>{U8(1), Text("a.png"), I16(1)} + decoration;
    };
    auto still = [](int image, char layer) {
        return std::vector<Field>{U8(image), I32(0), I32(0),        I16(256),
                                  I16(0),    I16(0), Letter(layer), U8(0)};
    };
    auto moving = [](std::vector<Field> waypoint) {
        return std::vector<Field>{U8(0),  I32(0), I32(0),      I16(256),
                                  I16(0), I16(0), Letter('F'), U8(1)} +
               waypoint;
    };
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::string error;
    };
    const Case cases[] = {
        {"image index at the count", one(still(1, 'S')), "Decoration 0 names image 1 of 1"},
        {"unknown layer", one(still(0, 'Q')), "Decoration 0 has layer byte 81"},
        {"arc first",
         one(moving({Letter('C'), I16(0), I16(1), I16(0), I16(0), I32(0), I32(0), I16(9)})),
         "Decoration 0 starts its path with an arc"},
        {"negative delay",
         one(moving({Letter('L'), I16(-2), I16(1), I16(0), I16(0), I32(0), I32(0)})),
         "Decoration 0 has a negative delay"},
        {"negative count", {U8(0), I16(-1)}, "Negative decoration count -1"},
    };
    for (const Case& c : cases) {
        Decoded<BackgroundFileRecords> b = ParseBackgroundFile(Bytes(c.fields));
        EXPECT_FALSE(b) << c.what;
        // The whole message is compared, so a change of its wording has to be made here too.
        EXPECT_EQ(b.error, c.error) << c.what;
    }
}

TEST(BackgroundRecords, EncodeThenParseGivesTheSameRecords) {
    Decoded<std::vector<std::uint8_t>> bytes = EncodeBackgroundFile(BackgroundRecords());
    ASSERT_TRUE(bytes) << bytes.error;
    // Comparing with the hand-written bytes is stricter than parsing them again, which could hide
    // the same mistake in reader and writer.
    EXPECT_EQ(*bytes.value, Bytes(Background()));

    BackgroundFileRecords bad = BackgroundRecords();
    // The writer checks the layer as well, so it cannot produce a file that the parser would
    // refuse for it.
    bad.decorations[0].layer = 'X';
    EXPECT_FALSE(EncodeBackgroundFile(bad));
}

}  // namespace
}  // namespace pibbet

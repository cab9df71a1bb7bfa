/*
 * Compiles small background sources in memory and compares the resulting records, or the exact
 * error text, with hand-written values. Good input goes through one source that uses every layer
 * and path statement, bad input through a table of one mistake each. The last test leaves the
 * compiler out: it reads a finished binary background from the asset folder and turns each of its
 * decorations into a path.
 */
#include "levelc/background_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

TEST(BackgroundSource, CompilesEveryStatement) {
    const char* source = R"(# images are listed in order of first use
decoration a.png 1 2 layer backdrop
decoration b.png -3 4 layer slow scale 0.5 rotation 45 z 1000
decoration a.png 5 6 layer fast
  line 5 6
  line 9 6 delay 0.5 speed 40 spin -30 grow 0.25
  arc ccw 9 10 to -90 speed 20
decoration b.png 0 0 layer level
)";
    Decoded<BackgroundFileRecords> b = CompileBackgroundSource(source, "t.background");
    ASSERT_TRUE(b) << b.error;
    BackgroundFileRecords expected;
    expected.images = {"a.png", "b.png"};
    // Fractions are held in 256ths: scale 0.5 becomes 128, grow 0.25 becomes 64, and an omitted
    // scale is 256. A path line without options gets delay 256 and speed 201. The third decoration
    // reuses image 0 because a.png was already listed.
    expected.decorations = {
        {0, 1, 2, 256, 0, 0, 'B', {}},
        {1, -3, 4, 128, 45, 1000, 'S', {}},
        {0,
         5,
         6,
         256,
         0,
         0,
         'F',
         {{'L', 256, 201, 0, 0, 5, 6, 0},
          {'L', 128, 40, -30, 64, 9, 6, 0},
          {'C', 256, 20, 0, 0, 9, 10, -90}}},
        {1, 0, 0, 256, 0, 0, 'L', {}},
    };
    EXPECT_EQ(*b.value, expected);
}

TEST(BackgroundSource, BadSourcesSayWhereAndWhat) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"decoration a.png 0 0\n", "b.background:1: a decoration needs its layer"},
        {"decoration a.png 0 0 layer middle\n", "b.background:1: unknown layer 'middle'"},
        {"line 0 0\n", "b.background:1: a path line outside a decoration"},
        {"decoration a.png 0 0 layer slow\n  arc cw 1 1 to 9\n",
         "b.background:2: a path starts with a line, not an arc"},
        {"decoration a.png 0 0 layer slow\n  line 0 0\n  arc cw 0 0 to 9\n",
         "b.background:3: this arc is centred on the point it starts from"},
        {"decoration a.png 0 0 layer slow\n  line 0 0 delay 200\n",
         "b.background:2: delay 200 is out of range"},
        {"decoration a.png 0 0 layer slow\n  line 0 0 speed -4\n",
         "b.background:2: speed -4 is outside 0 to 32767"},
        {"gear a.png\n", "b.background:1: unknown statement 'gear'"},
    };
    for (const Case& c : cases) {
        Decoded<BackgroundFileRecords> b = CompileBackgroundSource(c.source, "b.background");
        EXPECT_FALSE(b) << c.source;
        EXPECT_EQ(b.error, c.error) << c.source;
    }
}

// The sample background compiled by the build reads back, and its paths build.
TEST(BackgroundSource, BuiltBackgroundsRead) {
    const char* assets = std::getenv("PIBBET_ASSETS");
    // Must stop here on null, since a filesystem path cannot be built from a null pointer.
    ASSERT_TRUE(assets);
    std::string path = (std::filesystem::path(assets) / "Sample_Paths.bg").string();
    Decoded<BackgroundFileRecords> b = LevelSerializer::ReadBackgroundFile(path);
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(b.value->decorations.size(), 5u);
    for (const DecorationRecord& d : b.value->decorations) {
        EXPECT_TRUE(LevelSerializer::BuildDecorationPath(d));
    }
}

}  // namespace
}  // namespace pibbet

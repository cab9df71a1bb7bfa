// Every built-in level shows its act's own calm backdrop, with its decorations behind play
// only: a level added without its background, or a decoration in front of the pegs, would
// make the act look unfinished or hide the way. Acts 2 and 3 are still being filled in, so
// their levels are checked as they arrive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "play/level_list.h"
#include "world/background_object.h"

namespace pibbet {
namespace {

TEST(ActBackgrounds, EveryLevelHasItsActsBackdropAndNothingInFrontOfPlay) {
    const std::filesystem::path assets = std::getenv("PIBBET_ASSETS");
    for (int i = 1; i <= 90; ++i) {
        std::string file = LevelList::GetLevel(i).value();
        if (i > 30 && !std::filesystem::exists(assets / file)) continue;
        std::string name = file.substr(0, file.size() - 4) + ".bg";
        const std::string backdrop = "backdrop_act" + std::to_string((i + 29) / 30) + ".png";
        Decoded<BackgroundData> bg = LoadBackgroundFromFile((assets / name).string());
        ASSERT_TRUE(bg) << name << ": " << bg.error;
        int backdrops = 0;
        for (const auto& d : bg.value->objects) {
            if (d->parallaxSpeed == 'B') {
                ++backdrops;
                EXPECT_EQ(d->imagePath, backdrop) << name;
                continue;
            }
            EXPECT_LT(d->z, BGObject::kForegroundDepth) << name << ": " << d->imagePath;
            EXPECT_NE(d->imagePath, "killblock_lg.png") << name;
        }
        EXPECT_EQ(backdrops, 1) << name;
    }
}

}  // namespace
}  // namespace pibbet

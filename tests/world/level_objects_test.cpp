// The level objects as the level reader meets them: built through the one table, a tile's
// stored direction, and every built level loaded, laid out and played for a while.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "level_scene.h"
#include "world/level_serializer.h"
#include "world/tile.h"

namespace pibbet {
namespace {

TEST(LevelObjects, EveryStoredTypeBuildsItsKind) {
    // Walks the type numbers one by one, so the stored types must stay without gaps between these
    // two.
    for (int type = Type_StartGoal; type <= Type_Capsule; ++type) {
        std::unique_ptr<Entity> e = BuildEntityFromTypeID(type, 10, 20);
        ASSERT_TRUE(e) << type;
        EXPECT_EQ(e->type, type);
        EXPECT_EQ(e->pos, Vector2(10, 20));
        EXPECT_FALSE(e->option);
    }
    // These types have no stored form, so the builder returns null for them.
    for (int type : {Type_Spider, Type_TutorialWaypoint, Type_BGObject, Type_NullEntity})
        EXPECT_FALSE(BuildEntityFromTypeID(type, 0, 0)) << type;
}

TEST(LevelObjects, ATileTakesItsStoredDirection) {
    LevelFileRecords records;
    records.name = "Tiles";
    records.startX = records.startY = 0;
    records.endX = records.endY = 500;
    records.objects = {{.type = Type_BoostTile, .id = 1, .x = 50, .direction = 3},
                       {.type = Type_FlowTile, .id = 2, .x = 100, .direction = 2}};
    Decoded<LevelData> level = LevelSerializer::Build(records);
    ASSERT_TRUE(level) << level.error;
    // The start and end points take the first two places, so the first stored record is found at
    // index 2.
    auto& right = static_cast<Tile&>(*level.value->objects[2]);
    auto& up = static_cast<Tile&>(*level.value->objects[3]);
    EXPECT_EQ(right.effectDirection, Tile::RightVec);
    EXPECT_EQ(up.effectDirection, Tile::UpVec);
    WorldStage view;
    right.LoadContent(*view.layer);
    EXPECT_EQ(right.visual->rotation, 90);
}

// False for NaN as well as for infinity, the two ways a broken step would show in the spider's
// numbers.
bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

TEST(LevelObjects, EveryBuiltLevelLoadsAndPlays) {
    int levels = 0;
    // PIBBET_ASSETS must name the asset directory; its subdirectories are not searched.
    for (const auto& file : std::filesystem::directory_iterator(std::getenv("PIBBET_ASSETS"))) {
        if (file.path().extension() != ".lvl") continue;
        SCOPED_TRACE(file.path().string());
        Decoded<LevelData> level = LevelSerializer::LoadFromFile(file.path().string());
        ASSERT_TRUE(level) << level.error;
        LevelScene scene;
        for (auto& object : level.value->objects) {
            // The world is set before loading, in the same order as LevelScene::Add, which is not
            // used here because the level owns its objects.
            object->world = &scene.context;
            object->LoadContent(*scene.view.layer);
        }
        scene.grid.Init(BoundsBox{-2000, -2000, 2000, 2000});
        for (auto& object : level.value->objects) scene.grid.InsertObject(*object);
        Entity& start = *level.value->objects[0];
        scene.PlaceSpider(start.pos);
        for (int i = 0; i < 300; ++i) {
            // The scene knows nothing of the movers, so they are stepped here, ahead of the
            // objects. 300 frames are ten seconds of play.
            for (auto& path : level.value->movers) path->Update(LevelScene::kFrame);
            scene.Frame();
            // Dying is a valid outcome; it only ends the run early.
            if (scene.spider.isDead) break;
        }
        EXPECT_TRUE(Finite(scene.spider.pos));
        EXPECT_TRUE(Finite(scene.spider.vel));
        // The grid is emptied while the level's objects still exist.
        scene.grid.Clear();
        ++levels;
    }
    // Without this, a directory with no levels would pass.
    EXPECT_GE(levels, 1);
}

}  // namespace
}  // namespace pibbet

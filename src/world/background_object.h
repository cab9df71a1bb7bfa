// A decoration of a level's background file: a picture behind or in front of the level, in
// a parallax layer or the level's own, that may move, turn and grow along a path. It never
// collides and is never hidden by culling. The large kill-block decoration watches the spider.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vector2.h"
#include "world/background_records.h"
#include "world/entity.h"
#include "world/level_records_bytes.h"
#include "world/moving_component.h"

namespace pibbet {

class DisplayObject;

class BGObject : public Entity {
public:
    static constexpr const char* kKillBlockImage = "killblock_lg.png";
    static constexpr Vector2 kEyesRest{0, -8};
    static constexpr double kEyesReach = 10;
    // Depth from which a decoration goes into the foreground.
    static constexpr int kForegroundDepth = 1000;

    BGObject(double x, double y);

    void LoadContent(Group& layer) override;
    // Moves the decoration, its path and its picture by offset.
    void AdjustPosition(const Vector2& offset);
    // Follows the path with its turn and growth, and turns the eyes to the spider.
    void Update(double dt) override;
    // Decorations always show.
    void Draw(bool visible = true) override;

    bool IsKillBlock() const { return imagePath == kKillBlockImage; }

    std::string imagePath;
    double scale = 1;
    double rotation = 0;  // degrees
    int z = 0;
    char parallaxSpeed = 'L';  // "S", "F", "L" or "B"
    std::shared_ptr<DisplayObject> irises;
    // Kill-block decoration: the spider the eyes follow, set by the play state.
    const Entity* spiderRef = nullptr;
};

// The decorations of a background file, in file order, and the paths that drive them.
struct BackgroundData {
    std::vector<std::unique_ptr<BGObject>> objects;
    std::vector<std::unique_ptr<MovingComponent>> movers;
};

// Builds the decorations of records; fails, building nothing, on an image index outside the
// image list or a path with no defined shape.
Decoded<BackgroundData> BuildBackground(const BackgroundFileRecords& records);
// Reads the background file at path and builds it; a missing or faulty file is logged and
// gives nothing.
Decoded<BackgroundData> LoadBackgroundFromFile(const std::string& path);

}  // namespace pibbet

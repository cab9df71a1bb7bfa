// One loaded level: its objects and decorations, its moving paths, the spider, its own
// obstacle grid, the contact-triggered animations, the checkpoints, the goals, the
// collectible, the level bounds and the level's particle systems. Step advances all of it
// by one frame in the play loop's fixed order; the phases that move only part of the world
// (the fly-over, a death, the tube rescue) ask for that part by name. The play state (or a
// tool, a benchmark, a test) around it keeps the phases, the camera and the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/power_ups.h"
#include "core/vector2.h"
#include "world/entity_bounds.h"
#include "world/level_serializer.h"
#include "world/spider.h"
#include "world/steering.h"

namespace pibbet {

class BGObject;
class Entity;
class FlyToken;
class Goal;
class Group;
class MovingComponent;
class MusicMan;
class ObstacleManager;
class ParticleSystem;
class Spider;
struct WorldContext;

// What one frame of play hands the level.
struct StepInput {
    Steering steering;
    double levelTime = 0;     // the level clock after this frame's tick
    bool bulletTime = false;  // the paths and the contact animations run slow
};

// Where a level lives: the services its objects reach, the power-up flags the spider reads,
// and the display layers its objects load into (the play state's; a tool may give its own).
struct LevelSetup {
    WorldContext* world = nullptr;
    // The power-ups in force, which change during the level; none: never any.
    const PowerUpFlags* powerUps = nullptr;
    SpiderOutfit outfit;        // what the spider wears from the start
    MusicMan* music = nullptr;  // the spider's sounds; none is silent
    Group* objectLayer = nullptr;
    Group* foregroundLayer = nullptr;  // blocks, the spider, the goal's stars
    int collectibleLevel = 0;          // the collectible's level index
};

// Where the spider stands against the level bounds, as the play loop judges it.
enum class SpiderEdge { Inside, OutOfBounds, NearLeft, NearRightOrBottom, AboveTop };

// What a frame's checkpoint test found.
enum class CheckpointReached { None, Checkpoint, EndGoal };

class Level;
// A level or the reason it cannot be played.
struct LevelLoad {
    std::unique_ptr<Level> level;
    std::string error;
    explicit operator bool() const { return level != nullptr; }
};

class Level {
public:
    static constexpr double kBulletTimePaths = 0.33;
    static constexpr double kBulletTimeAnims = 0.3;
    static constexpr double kEdgeZone = 175;
    static constexpr double kDeathMargin = 30;

    // Reads the file through LevelSerializer. Fails with "no level file" for an empty path,
    // the reader's reason for an unreadable file, and "the level has no start goal" / "...
    // no end goal" when the first two objects are not those goals; a failed load has put
    // nothing in the layers.
    static LevelLoad FromFile(const std::string& path, const LevelSetup& setup);
    // The same from a level already read (the editor's test play, tests, tools).
    static LevelLoad FromData(LevelData data, const LevelSetup& setup);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Loading, after the constructor has loaded the objects and the spider into the layers.
    // The bounds the play loop judges the spider against (the play state pads them).
    void SetBounds(const BoundsBox& bounds) { bounds_ = bounds; }
    // A decoration of the background file, loaded into layer and moved from the level's
    // top-left corner; path is one of the background's moving paths.
    void AddDecoration(std::unique_ptr<BGObject> decoration, Group& layer);
    void AddPath(std::unique_ptr<MovingComponent> path);
    // Empties the grid for the camera and files every object in it (kill blocks first learn
    // of the spider); the level can then be stepped.
    void FileObjects(const BoundsBox& cameraRect);
    // An object made after the level was filed (the guide orb and its walls): loaded into
    // layer and filed at once.
    Entity& AddObject(std::unique_ptr<Entity> object, Group& layer);

    // One frame of play: the steering and the clock to the spider, the moving paths (0.33 of
    // dt under bullet time), the objects near the camera, the collision pass, the contact
    // animations, the spider's motion.
    void Step(double dt, const StepInput& input);
    // The world without the spider (the fly-over, the tube rescue): paths, objects, contact
    // animations.
    void StepWithoutSpider(double dt);
    // A death: the world without the spider, then the spider's death sequence.
    void StepDeath(double dt);
    // The objects near the camera only, the paths standing (the fade after the fly-over).
    void UpdateObjects(double dt);

    // The paths back at time (seconds since the level's start).
    void ResetPaths(double time);
    // The spider back at its last checkpoint and the paths at that checkpoint's time; after a
    // death the spider takes a still step there. Returns the checkpoint's time.
    double Respawn(bool afterDeath);
    // The spider at the start goal, the paths at 0.
    void ResetToStart();
    // The objects updated in place and culled for the camera (after a reset or respawn).
    void Settle(const BoundsBox& cameraRect);

    // The play loop's judgements after a step.
    SpiderEdge EdgeOfSpider() const;
    // Notes a new checkpoint of the spider; at most one checkpoint stays lit.
    CheckpointReached CheckCheckpoint();

    // Drawing: the objects near the camera shown (and the rest culled), the particles.
    void DrawObjects(const BoundsBox& cameraRect);
    void DrawParticles();
    // The ring of stars at the end goal, distanceMultiplier apart, all at once or one by one.
    void BurstGoalStars(double distanceMultiplier, bool allAtOnce);
    void StepParticles(double dt);
    void ClearParticles();

    Spider& spider() { return *spider_; }
    const Spider& spider() const { return *spider_; }
    Entity& startGoal() const { return *startGoal_; }
    Entity& endGoal() const { return *endGoal_; }
    // The collectible while it can still be taken this visit.
    FlyToken* collectible() const { return collectible_; }
    // Forgets the collectible: it was taken on an earlier visit.
    void DropCollectible();
    const std::vector<Goal*>& checkpoints() const { return checkpoints_; }
    const Entity* lastCheckpoint() const { return lastCheckpoint_; }
    const BoundsBox& bounds() const { return bounds_; }
    const std::string& name() const { return name_; }
    const std::optional<std::vector<Vector2>>& panPath() const { return panPath_; }
    // Objects and decorations, in load order: [0] the start goal, [1] the end goal.
    const std::vector<std::unique_ptr<Entity>>& objects() const { return objects_; }
    const std::vector<std::unique_ptr<MovingComponent>>& paths() const { return paths_; }
    const std::vector<std::unique_ptr<ParticleSystem>>& particles() const { return particles_; }
    // The filed objects cell by cell (column, then row), then the movers.
    std::vector<Entity*> FiledObjects() const;

private:
    Level(LevelData data, const LevelSetup& setup);
    void CheckAnimationTriggers();
    void ApplySteering(const Steering& steering);

    LevelSetup setup_;
    std::string name_;
    std::vector<std::unique_ptr<Entity>> objects_;
    std::vector<std::unique_ptr<MovingComponent>> paths_;
    std::optional<std::vector<Vector2>> panPath_;
    std::unique_ptr<ObstacleManager> grid_;
    std::unique_ptr<Spider> spider_;
    // Objects with a contact-triggered animation.
    std::vector<Entity*> animatingColliders_;
    std::vector<Goal*> checkpoints_;
    Entity* startGoal_ = nullptr;
    Entity* endGoal_ = nullptr;
    const Entity* lastCheckpoint_ = nullptr;
    FlyToken* collectible_ = nullptr;
    BoundsBox bounds_;
    std::vector<std::unique_ptr<ParticleSystem>> particles_;
};

}  // namespace pibbet

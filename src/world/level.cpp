// Loading a level into its layers, its resets and respawns, and the play loop's judgements
// of the spider against the bounds and the checkpoints.
#include "world/level.h"

#include "world/animation_component.h"
#include "world/background_object.h"
#include "world/block.h"
#include "world/fly_token.h"
#include "world/goal.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"
#include "world/particle_system.h"
#include "world/spider.h"

namespace pibbet {
namespace {

bool IsBlock(int type) {
    return type == Type_NormalBlock || type == Type_KillBlock || type == Type_RubberBlock;
}

// The play loop needs a start goal first and an end goal second: a damaged file without
// them has no way to be played or finished.
std::string CheckGoals(const LevelData& data) {
    // The size is tested first, so neither index can run past the list.
    if (data.objects.size() < 2 || data.objects[0]->type != Type_StartGoal) {
        return "the level has no start goal";
    }
    if (data.objects[1]->type != Type_EndGoal) return "the level has no end goal";
    return {};
}

}  // namespace

LevelLoad Level::FromFile(const std::string& path, const LevelSetup& setup) {
    if (path.empty()) return {nullptr, "no level file"};
    Decoded<LevelData> level = LevelSerializer::LoadFromFile(path);
    if (!level) return {nullptr, level.error};
    return FromData(std::move(*level.value), setup);
}

LevelLoad Level::FromData(LevelData data, const LevelSetup& setup) {
    std::string error = CheckGoals(data);
    if (!error.empty()) return {nullptr, std::move(error)};
    // The constructor is private, which rules out make_unique. It may index objects 0 and 1
    // because CheckGoals has passed.
    return {std::unique_ptr<Level>(new Level(std::move(data), setup)), {}};
}

Level::Level(LevelData data, const LevelSetup& setup)
    : setup_(setup),
      name_(std::move(data.name)),
      objects_(std::move(data.objects)),
      paths_(std::move(data.movers)),
      panPath_(std::move(data.panPath)),
      grid_(std::make_unique<ObstacleManager>()) {
    lastCheckpoint_ = startGoal_ = objects_[0].get();
    endGoal_ = objects_[1].get();
    for (const auto& e : objects_) {
        // Set before LoadContent, since objects load their sounds through world.
        e->world = setup_.world;
        if (e->type == Type_FlyToken) {
            collectible_ = static_cast<FlyToken*>(e.get());
            // The token looks up its reward by this index while loading, so it must be set by
            // then.
            collectible_->levelIndex = setup_.collectibleLevel;
        }
        if (e->type == Type_CheckpointGoal) checkpoints_.push_back(static_cast<Goal*>(e.get()));
        Group* layer = IsBlock(e->type) ? setup_.foregroundLayer : setup_.objectLayer;
        if (layer) e->LoadContent(*layer);
    }
    for (const auto& e : objects_) {
        // This is a second pass, once the objects are loaded: checkpoints come in front of objects
        // loaded after them, and colliders can be matched with objects later in the list.
        if (e->type == Type_CheckpointGoal && e->visual) e->visual->ToFront();
        if (!e->animComp) continue;
        bool collides = false;
        for (auto& [name, trigger] : e->animComp->triggers) {
            if (trigger.triggerType != Trigger_Collision) continue;
            collides = true;
            for (const auto& other : objects_) {
                if (other->type == trigger.colliderType) trigger.colliders.push_back(other.get());
            }
        }
        if (collides) animatingColliders_.push_back(e.get());
    }
    // Static, so the flags outlive this constructor for the spider, which reads them during play.
    static const PowerUpFlags kNone;
    spider_ = std::make_unique<Spider>(*startGoal_, setup_.powerUps ? *setup_.powerUps : kNone,
                                       setup_.music);
    spider_->outfit = setup_.outfit;
    spider_->world = setup_.world;
    if (setup_.foregroundLayer) spider_->LoadContent(*setup_.foregroundLayer);
    // The spider is not in objects_, so the pass above could not find it; it joins the triggers
    // here, once it exists.
    for (Entity* e : animatingColliders_) {
        for (auto& [name, trigger] : e->animComp->triggers) {
            if (trigger.triggerType == Trigger_Collision && trigger.colliderType == Type_Spider)
                trigger.colliders.push_back(spider_.get());
        }
    }
}

Level::~Level() {
    // This body runs before the members go, so the grid is emptied while its objects still exist.
    for (const auto& stars : particles_) stars->CleanUp();
    grid_->Clear();
}

void Level::AddDecoration(std::unique_ptr<BGObject> decoration, Group& layer) {
    decoration->world = setup_.world;
    decoration->LoadContent(layer);
    if (decoration->IsKillBlock()) decoration->spiderRef = spider_.get();
    // Decorations count from the top-left corner of the level.
    decoration->AdjustPosition(Vector2(bounds_.left, bounds_.top));
    // Only listed here; FileObjects puts it in the grid later.
    objects_.push_back(std::move(decoration));
}

void Level::AddPath(std::unique_ptr<MovingComponent> path) {
    paths_.push_back(std::move(path));
}

void Level::FileObjects(const BoundsBox& cameraRect) {
    grid_->Init(cameraRect);
    for (const auto& e : objects_) {
        if (e->type == Type_KillBlock) {
            // A kill block gets the spider before its zero-length update, and that update comes
            // before filing.
            static_cast<Block*>(e.get())->spiderRef = spider_.get();
            e->Update(0);
        }
        grid_->InsertObject(*e);
    }
}

Entity& Level::AddObject(std::unique_ptr<Entity> object, Group& layer) {
    object->world = setup_.world;
    object->LoadContent(layer);
    grid_->InsertObject(*object);
    // Moving the pointer leaves the object's address unchanged, so the returned reference stays
    // valid even when the vector grows later.
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Level::DropCollectible() {
    // The object stays in objects_; the flag keeps it hidden and stops it being taken.
    if (collectible_) collectible_->grabbed = true;
    collectible_ = nullptr;
}

std::vector<Entity*> Level::FiledObjects() const {
    return grid_->GetAllObjects();
}

void Level::ResetPaths(double time) {
    for (const auto& path : paths_) path->Reset(time);
}

double Level::Respawn(bool afterDeath) {
    spider_->Kill();
    const double time = spider_->lastCheckpointTime;
    ResetPaths(time);
    spider_->isDead = false;
    // The paths are already back at the checkpoint's time, and isDead is cleared, when the still
    // step runs.
    if (afterDeath) spider_->Update(0);
    return time;
}

void Level::ResetToStart() {
    spider_->Reset(*startGoal_);
    ResetPaths(0);
}

void Level::Settle(const BoundsBox& cameraRect) {
    // A zero-length update lets objects take up their reset state without advancing time, before
    // the culling looks at them.
    grid_->UpdateAll(0);
    grid_->DrawAll(cameraRect);
}

SpiderEdge Level::EdgeOfSpider() const {
    const Vector2& p = spider_->pos;
    const BoundsBox& b = bounds_;
    // With left = 0, x = -30 is out, while -29 to 175 is near the left edge. The top has no death
    // margin: height alone never puts the spider out of bounds.
    if (p.x <= b.left - kDeathMargin || p.x >= b.right + kDeathMargin ||
        p.y >= b.bottom + kDeathMargin) {
        return SpiderEdge::OutOfBounds;
    }
    // Left is tested before right, so it wins where the two zones overlap, in a level narrower
    // than 350.
    if (p.x <= b.left + kEdgeZone) return SpiderEdge::NearLeft;
    if (p.x >= b.right - kEdgeZone || p.y >= b.bottom - kEdgeZone) {
        return SpiderEdge::NearRightOrBottom;
    }
    if (p.y <= b.top) return SpiderEdge::AboveTop;
    return SpiderEdge::Inside;
}

CheckpointReached Level::CheckCheckpoint() {
    if (spider_->lastCheckpoint == lastCheckpoint_) return CheckpointReached::None;
    // Reaching the end goal puts out no checkpoint.
    if (spider_->lastCheckpoint == endGoal_) {
        lastCheckpoint_ = endGoal_;
        return CheckpointReached::EndGoal;
    }
    // At most one checkpoint is lit.
    for (Goal* goal : checkpoints_) {
        // lastCheckpoint_ still names the old one here, so it must be updated after the loop. If
        // the old one is the start goal, nothing matches and nothing is put out.
        if (goal == lastCheckpoint_) goal->ResetCheckpoint(false);
    }
    lastCheckpoint_ = spider_->lastCheckpoint;
    return CheckpointReached::Checkpoint;
}

void Level::DrawObjects(const BoundsBox& cameraRect) {
    grid_->DrawAll(cameraRect);
}

void Level::DrawParticles() {
    for (const auto& stars : particles_) stars->Draw();
}

void Level::BurstGoalStars(double distanceMultiplier, bool allAtOnce) {
    auto stars = std::make_unique<ParticleSystem>(endGoal_->pos.x, endGoal_->pos.y,
                                                  ParticleSystem::Type_CheckpointStar);
    stars->distanceMultiplier = distanceMultiplier;
    if (allAtOnce) stars->startCount = stars->particleCount;
    stars->LoadContent(setup_.foregroundLayer);
    particles_.push_back(std::move(stars));
}

void Level::StepParticles(double dt) {
    // Finished systems are not removed here; ClearParticles empties the list.
    for (const auto& stars : particles_) stars->Update(dt);
}

void Level::ClearParticles() {
    for (const auto& stars : particles_) stars->CleanUp();
    particles_.clear();
}

}  // namespace pibbet

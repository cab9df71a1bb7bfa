// A level's frame in the play loop's fixed order, and the partial steps of the phases that
// move only part of the world.
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/level.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"
#include "world/spider.h"

namespace pibbet {

// The one place the player's steering reaches the spider.
void Level::ApplySteering(const Steering& steering) {
    spider_->useSuperFriction = steering.superFriction;
    if (!steering.direction) {
        spider_->velking = false;
        return;
    }
    spider_->controlInput = *steering.direction;
    spider_->velking = true;
}

void Level::CheckAnimationTriggers() {
    for (Entity* e : animatingColliders_) e->CheckCollisionForAnimTrigger();
}

void Level::Step(double dt, const StepInput& input) {
    ApplySteering(input.steering);
    spider_->currentTime = input.levelTime;
    // Bullet time slows the paths only: pathDt = 0.33 dt.
    const double pathDt = input.bulletTime ? dt * kBulletTimePaths : dt;
    for (const auto& path : paths_) path->Update(pathDt);
    grid_->UpdateAll(dt);
    grid_->HandleCollisions(*spider_);
    for (Entity* e : animatingColliders_) {
        e->CheckCollisionForAnimTrigger();
        Sprite* sprite = e->animComp->sprite.get();
        if (input.bulletTime && sprite && sprite->IsAnimating()) {
            sprite->timeScale = kBulletTimeAnims;
        }
    }
    spider_->Update(dt);
}

void Level::StepWithoutSpider(double dt) {
    for (const auto& path : paths_) path->Update(dt);
    grid_->UpdateAll(dt);
    CheckAnimationTriggers();
}

void Level::StepDeath(double dt) {
    StepWithoutSpider(dt);
    // The spider's update plays its death sequence.
    spider_->Update(dt);
}

void Level::UpdateObjects(double dt) {
    grid_->UpdateAll(dt);
}

}  // namespace pibbet

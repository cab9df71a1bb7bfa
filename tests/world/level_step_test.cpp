// Determinism of a level's step: a built-in level stepped a fixed number of frames with a
// scripted steering must give the same hash of the world (spider position and velocity,
// every object's position) on every build of one machine. The hashes below were taken on
// the play state's own step, before the Level class took it over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/globals.h"
#include "world/animation_component.h"
#include "world/block.h"
#include "world/entity.h"
#include "world/level_serializer.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"
#include "world/spider.h"
#include "world/world_context.h"
#include "world_stage.h"

namespace pibbet {
namespace {

std::uint64_t Mix(std::uint64_t h, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        h ^= (bits >> (8 * i)) & 0xff;
        h *= 1099511628211ull;
    }
    return h;
}

struct OldWorld {
    explicit OldWorld(const std::string& file) {
        auto data = LevelSerializer::LoadFromFile(std::string(std::getenv("PIBBET_ASSETS")) + "/" + file);
        EXPECT_TRUE(data);
        objects = std::move(data.value->objects);
        movers = std::move(data.value->movers);
        for (const auto& e : objects) {
            e->world = &context;
            e->LoadContent(*view.layer);
        }
        for (const auto& e : objects) {
            if (!e->animComp) continue;
            bool collides = false;
            for (auto& [name, trigger] : e->animComp->triggers) {
                if (trigger.triggerType != Trigger_Collision) continue;
                collides = true;
                for (const auto& other : objects) {
                    if (other->type == trigger.colliderType) trigger.colliders.push_back(other.get());
                }
            }
            if (collides) animating.push_back(e.get());
        }
        spider = std::make_unique<Spider>(*objects[0], globals, nullptr);
        spider->LoadContent(*view.layer);
        for (Entity* e : animating) {
            for (auto& [name, trigger] : e->animComp->triggers) {
                if (trigger.triggerType == Trigger_Collision && trigger.colliderType == Type_Spider)
                    trigger.colliders.push_back(spider.get());
            }
        }
        grid.Init(Camera());
        for (const auto& e : objects) {
            if (e->type == Type_KillBlock) {
                static_cast<Block*>(e.get())->spiderRef = spider.get();
                e->Update(0);
            }
            grid.InsertObject(*e);
        }
    }
    BoundsBox Camera() const {
        const Vector2 p = spider ? spider->pos : objects[0]->pos;
        return {p.x - 360, p.y - 240, p.x + 360, p.y + 240};
    }
    // Toward the end goal, wobbling.
    Vector2 Steer(int i) const {
        Vector2 d = objects[1]->pos - spider->pos;
        if (!d.IsZero()) d.Normalize();
        d = d + Vector2{std::cos(i * 0.05), std::sin(i * 0.031)} * 0.4;
        if (d.Length() > 1) d.Normalize();
        return d;
    }
    void Frame(int i) {
        constexpr double dt = 1.0 / 30;
        bool down = i % 40 >= 6;
        spider->useSuperFriction = i % 50 < 4;
        if (down) {
            spider->controlInput = Steer(i);
            spider->velking = true;
        } else {
            spider->velking = false;
        }
        spider->currentTime = i * dt;
        for (const auto& path : movers) path->Update(dt);
        grid.UpdateAll(dt);
        grid.HandleCollisions(*spider);
        for (Entity* e : animating) e->CheckCollisionForAnimTrigger();
        spider->Update(dt);
        grid.DrawAll(Camera());
    }
    std::uint64_t Hash() const {
        std::uint64_t h = 14695981039346656037ull;
        for (double v : {spider->pos.x, spider->pos.y, spider->vel.x, spider->vel.y}) h = Mix(h, v);
        for (const auto& e : objects) h = Mix(Mix(h, e->pos.x), e->pos.y);
        return h;
    }

    WorldStage view;
    Globals globals;
    WorldContext context;
    std::vector<std::unique_ptr<Entity>> objects;
    std::vector<std::unique_ptr<MovingComponent>> movers;
    std::vector<Entity*> animating;
    std::unique_ptr<Spider> spider;
    ObstacleManager grid;
};

TEST(LevelStep, OldPathHashes) {
    for (const char* file : {"Running_Jump.lvl", "Sample_Paths.lvl", "Watch_Your_Step.lvl", "Five_Tentacle_Discount.lvl", "U-Turn.lvl", "Hello_Killy.lvl"}) {
        OldWorld w(file);
        for (int i = 0; i < 300; ++i) w.Frame(i);
        std::printf("%s %016llx dead %d pos %.3f %.3f\n", file, static_cast<unsigned long long>(w.Hash()),
                    w.spider->isDead, w.spider->pos.x, w.spider->pos.y);
    }
}

}  // namespace
}  // namespace pibbet

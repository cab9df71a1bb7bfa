// A spider among level objects on a headless stage, with a recording speaker, the medal
// board and the posted messages: frames run in the play loop's order (objects, collision
// pass, the spider's step).
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/fakes/fake_audio.h"
#include "core/message.h"
#include "core/power_ups.h"
#include "services/blackboard.h"
#include "services/music_man.h"
#include "world/obstacle_manager.h"
#include "world/spider.h"
#include "world/world_context.h"
#include "world_stage.h"

namespace pibbet {

struct LevelScene {
    static constexpr double kFrame = 1.0 / 30;

    // A loaded object of Kind, in the scene's layer and (once StartGrid runs) its grid.
    template <class Kind, class... Args>
    Kind& Add(Args&&... args) {
        auto made = std::make_unique<Kind>(std::forward<Args>(args)...);
        made->world = &context;
        made->LoadContent(*view.layer);
        Kind& kind = *made;
        objects.push_back(std::move(made));
        return kind;
    }
    void StartGrid() {
        grid.Init(BoundsBox{-1000, -1000, 1000, 1000});
        for (auto& object : objects) grid.InsertObject(*object);
    }
    void Frame(double dt = kFrame) {
        grid.UpdateAll(dt);
        grid.HandleCollisions(spider);
        spider.Update(dt);
    }
    // The spider's centre at p, standing still, for a single contact test.
    void PlaceSpider(const Vector2& p) {
        spider.pos = p;
        spider.lastPos = p;
        spider.vel = Vector2::Zero();
    }
    // File names played since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const std::string& call : audio.calls) {
            std::istringstream words(call);
            std::string verb, channel, name;
            words >> verb >> channel >> name;
            if (verb == "play") played.push_back(name);
        }
        audio.calls.clear();
        return played;
    }
    double DeathCount() const {
        const BoardValue* v = medalBoard.Find("DeathCount");
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0;
    }

    WorldStage view;
    FakeAudio audio;
    MusicMan music{audio};
    PowerUpFlags powerUps;
    Blackboard medalBoard;
    std::vector<Message> posted;
    WorldContext context{&medalBoard, &music,
                         [this](Message m) { posted.push_back(std::move(m)); }};
    Entity start{0, 0};
    Spider spider{start, powerUps, &music};
    ObstacleManager grid;
    std::vector<std::unique_ptr<Entity>> objects;
};

}  // namespace pibbet

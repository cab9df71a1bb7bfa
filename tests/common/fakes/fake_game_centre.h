// Recording stand-in for the game-centre service. Answers wait for Poll, as the real
// service answers between frames.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_centre.h"

namespace pibbet {

class FakeGameCentre : public GameCentre {
public:
    void Init(std::function<void(bool)> done) override {
        ++inits;
        // ready is read when Poll delivers the answer, not when Init is called, so a test can
        // still change it in between. LoadLocalPlayer treats player the same way.
        answers_.push_back([this, done] {
            if (done) done(ready);
        });
    }
    void LoadLocalPlayer(std::function<void(std::optional<GameCentrePlayer>)> done) override {
        ++playerLoads;
        answers_.push_back([this, done] {
            if (done) done(player);
        });
    }
    // Scores and achievements are recorded at once and have no answer to wait for.
    void SetHighScore(const std::string& category, std::int64_t value) override {
        scores.emplace_back(category, value);
    }
    void UnlockAchievement(const std::string& id, bool banner) override {
        achievements.emplace_back(id, banner);
    }
    void ShowLeaderboards() override { shown.push_back("leaderboards"); }
    void ShowAchievements() override { shown.push_back("achievements"); }

    // Delivers the answers asked for so far.
    void Poll() {
        // The list is taken out first because a callback may ask for something new. That request
        // then waits for the next Poll instead of growing the vector while the loop walks it.
        auto answers = std::move(answers_);
        answers_.clear();
        for (auto& a : answers) a();
    }

    bool ready = true;
    // Set to nullopt, it makes LoadLocalPlayer answer without a player.
    std::optional<GameCentrePlayer> player = GameCentrePlayer{"G:1234", "Tester"};
    int inits = 0, playerLoads = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::pair<std::string, bool>> achievements;
    std::vector<std::string> shown;

private:
    std::vector<std::function<void()>> answers_;
};

}  // namespace pibbet

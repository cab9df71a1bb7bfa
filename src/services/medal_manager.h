// The medal manager: checks every frame what was posted to the medal board against the
// medal table, awards medals (toast and game-centre achievement), hands out the one-time
// consolation gift, and keeps the board and the earned medals in medals.dat.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message.h"
#include "services/blackboard.h"
#include "services/medal_list.h"

namespace pibbet {

class GameCentre;
class Player;

class MedalManager {
public:
    // Twenty deaths in one level earn the gift and mark the level on the analytics board.
    static constexpr double kDiedALot = 20;

    // lastLevelPlayed names the level that the analytics hear was hard.
    MedalManager(Blackboard& medalBoard, Blackboard& analyticsBoard, Player& player,
                 const int& lastLevelPlayed);
    MedalManager(const MedalManager&) = delete;
    MedalManager& operator=(const MedalManager&) = delete;

    // The table with nothing earned.
    void Init();
    // Checks the ids posted since the last check. With notify off (start-up) medals are
    // earned silently and nothing is written.
    void Update(bool notify);
    // Earns the medal when every requirement holds; true when it did.
    bool EvaluateMedal(MedalRow& medal, bool notify);
    bool EvaluateRequirement(const Requirement& requirement) const;

    void UseFile(std::string path) { file_ = std::move(path); }
    void LoadFromFile();
    bool SaveToFile() const;

    std::string Serialize() const;
    // Reads medals.dat's text onto the board and the table; false when part was skipped.
    bool Parse(std::string_view text);

    Blackboard& blackboard;           // the medal board
    std::vector<MedalRow> medalList;  // the table, with what is earned

    // Where toasts and other messages go (the frame's PostMessage).
    std::function<void(Message)> postMessage;
    // Where earned medals are unlocked as achievements; none, none unlocked.
    GameCentre* gameCentre = nullptr;

private:
    void GiveConsolationGift();
    void Post(Message message) const;

    Blackboard& analytics_;
    Player& player_;
    const int& lastLevelPlayed_;
    std::string file_;
};

}  // namespace pibbet

// One level tile of the level select: locked, or open with its number and its medals.
#pragma once

#include <memory>

#include "platform/display.h"

namespace pibbet {

class GameFrame;
struct LevelProgress;

class LevelButton {
public:
    static constexpr const char* kNumberFont = "MrBubbleFont";

    // An open tile starts its level when tapped; a locked one does nothing.
    LevelButton(GameFrame& game, Group* parentGroup, int levelIndex, bool isAvailable);

    // The tile's centre at (x, y), its number and medals just above and below.
    void SetPos(double x, double y);
    void CleanUp();

    std::shared_ptr<Image> image;
    int levelIndex;
    bool isAvailable;
    std::shared_ptr<Text> text;         // open tiles only
    std::shared_ptr<Group> medalGroup;  // open tiles of levels 1 to 90 only

private:
    void AddMedals(GameFrame& game, Group* parentGroup);
    ListenerId tap_ = 0;
};

// How many medals a best time earns: 0 none (never finished), 1 bronze, 2 silver, 3 gold.
// A best time of 0 (finished only with a power-up) earns the bronze alone.
int MedalsFor(double bestTime, double silverTime, double goldTime);

}  // namespace pibbet

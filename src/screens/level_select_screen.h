// One page of the level select: fifteen tiles in five columns and three rows (and the guided
// first level's tile left of the first row on page 1, once that level ships).
#pragma once

#include <memory>
#include <vector>

#include "screens/level_button.h"

namespace pibbet {

class LevelSelectScreen {
public:
    LevelSelectScreen(GameFrame& game, Group* parentGroup, int startIndex, int endIndex,
                      int lastOpenLevel);
    void CleanUp();

    int startIndex, endIndex;
    std::vector<std::unique_ptr<LevelButton>> buttons;
    std::shared_ptr<Group> displayGroup;
    std::shared_ptr<Rect> background;  // transparent, the content area's size
};

}  // namespace pibbet

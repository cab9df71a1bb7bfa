#include "screens/level_select_screen.h"

#include "frame/game_frame.h"

namespace pibbet {

LevelSelectScreen::LevelSelectScreen(GameFrame& game, Group* parentGroup, int startIndex,
                                     int endIndex, int lastOpenLevel)
    : startIndex(startIndex), endIndex(endIndex) {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double s = tablet ? 124 : 82, ox = tablet ? 340 : 230, oy = tablet ? 200 : 130;
    displayGroup = Group::Create(parentGroup);
    background =
        Rect::Create(displayGroup.get(), 0, 0, stage.ContentWidth(), stage.ContentHeight());
    background->alpha = 0;

    if (startIndex == 1) {
        buttons.push_back(std::make_unique<LevelButton>(game, displayGroup.get(), 0, true));
        buttons.back()->SetPos(ox, oy + s);
    }
    for (int i = startIndex; i <= endIndex; ++i) {
        int k = i - startIndex;
        int column = k % 5 + 1, row = k / 5 + 1;
        buttons.push_back(
            std::make_unique<LevelButton>(game, displayGroup.get(), i, i <= lastOpenLevel));
        buttons.back()->SetPos(s * column + ox, s * row + oy);
    }
}

void LevelSelectScreen::CleanUp() {
    for (auto& b : buttons) b->CleanUp();
}

}  // namespace pibbet

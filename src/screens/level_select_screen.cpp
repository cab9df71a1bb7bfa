#include "screens/level_select_screen.h"

#include "frame/game_frame.h"
#include "play/level_list.h"

namespace pibbet {

LevelSelectScreen::LevelSelectScreen(GameFrame& game, Group* parentGroup, int startIndex,
                                     int endIndex, int lastOpenLevel)
    : startIndex(startIndex), endIndex(endIndex) {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    // Tablets start the grid further left than the phone layout scaled up would, so that its
    // fifth column keeps a margin to the right edge like the phone's (the backdrops' tray
    // follows these numbers).
    const double s = tablet ? 124 : 82, ox = tablet ? 290 : 230, oy = tablet ? 200 : 130;
    displayGroup = Group::Create(parentGroup);
    background =
        Rect::Create(displayGroup.get(), 0, 0, stage.ContentWidth(), stage.ContentHeight());
    background->alpha = 0;

    // The guided level's tile waits for its file: a tile that cannot start its level would
    // only bring the player back here.
    if (startIndex == 1 && LevelList::Ships(0, stage.Dirs().resources)) {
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

// One medal on its own: its icon at three times its size (grey until earned), its name, its
// description ("???" while it is hidden and not earned) and a back button.
#pragma once

#include <memory>

#include "frame/base_state.h"

namespace pibbet {

class ImageButton;

struct MedalInfoArgs {
    int medalRow = 0;  // 1-based row of the medal table
};

class MedalInfoState : public BaseState {
public:
    // medalRow: 1-based row of the medal table.
    MedalInfoState(GameFrame& game, int medalRow);

    void Enter() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    int medalRow;

private:
    std::shared_ptr<ImageButton> backButton_;
};

}  // namespace pibbet

// What the editor's first-time tour lets the player do at each of its eleven steps. Every
// control asks here; outside the tour (step 0) nothing is restricted.
#pragma once

#include "editor/tool_table.h"
#include "editor/wall_looks.h"

namespace pibbet {

enum class EditorMode { Place, Delete };

struct TourGates {
    static constexpr int kStepCount = 11;
    int step = 0;  // 0: no tour

    bool Running() const { return step != 0; }
    // Step 1 wants the peg, step 3 any tool (the wall moves on), step 4 the wall again.
    bool MayPickTool(int tool) const {
        return !Running() || (step == 1 && tool == kPegTool) || step == 3 ||
               (step == 4 && tool == kWallTool);
    }
    bool MayDragBelt() const { return !Running() || step == 3; }
    bool MayPlace() const { return !Running() || step == 2 || step == 6; }
    bool MayPickLook(int row) const { return !Running() || (step == 5 && row == kTutorialLookRow); }
    bool MaySwitchMode(EditorMode mode) const {
        return !Running() || (step == 8 && mode == EditorMode::Delete) || step == 10 || step == 11;
    }
    bool MayUseBottomTab() const { return !Running() || step >= 8; }
    bool MayUseWrenchTab() const { return !Running() || step == 7 || step >= 9; }
};

}  // namespace pibbet

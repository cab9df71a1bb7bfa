// The run's one obstacle grid, and which screen filled it last. A screen that leaves clears
// the grid only while it still holds that screen's objects: the next level may already have
// filled it while the last one fades out.
#pragma once

#include "world/obstacle_manager.h"

namespace pibbet {

struct SharedGrid {
    ObstacleManager grid;
    const void* filledBy = nullptr;

    // Empties the grid for who.
    void Claim(const void* who, const BoundsBox& cameraRect) {
        grid.Init(cameraRect);
        filledBy = who;
    }
    void Release(const void* who) {
        if (filledBy != who) return;
        grid.Clear();
        filledBy = nullptr;
    }
};

}  // namespace pibbet

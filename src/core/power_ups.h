// The power-ups in force during a level. Set when one is activated, cleared when a level is
// entered; the play state and the world's objects read them, and the play state hands its
// verdict to the summary.
#pragma once

namespace pibbet {

struct PowerUpFlags {
    // Only the moving paths slow down.
    bool bulletTimeActive = false;
    // Kill pegs act as pull pegs, kill blocks as wall blocks.
    bool powerDownActive = false;
    // No contact but the goals'; the spider flies straight at the end goal.
    bool beatLevelActive = false;

    bool Any() const { return bulletTimeActive || powerDownActive || beatLevelActive; }
};

}  // namespace pibbet

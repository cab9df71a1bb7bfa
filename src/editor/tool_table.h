// The fourteen placement tools in belt order: tool n places entity type n - 1.
#pragma once

#include <string>

namespace pibbet {

inline constexpr int kWallTool = 8;
inline constexpr int kBoostTool = 11;
inline constexpr int kFlowTool = 13;
inline constexpr int kPegTool = 4;
// The nameplate's number for the delete mode.
inline constexpr int kDeleteName = 15;

// The button picture of a tool (1 to 14).
std::string ToolImage(int tool);
// What the nameplate shows for a tool, or "Delete" for kDeleteName.
std::string ToolName(int tool);
// The tools whose second tap opens a tray.
inline bool HasTray(int tool) {
    return tool == kWallTool || tool == kBoostTool || tool == kFlowTool;
}

}  // namespace pibbet

/*
 * Looks up a tool's button picture and nameplate text in one table, whose index is the tool number
 * less one, so tool 8 reads entry 7.
 */
#include "editor/tool_table.h"

#include <array>

namespace pibbet {
namespace {

struct ToolRow {
    const char* image;
    const char* name;
};

// Moving an entry renumbers its tool and breaks the header's constants, such as kPegTool = 4 for
// "Peg".
constexpr std::array<ToolRow, 14> kTools = {{
    {"tool_start_goal.png", "Level Start"},
    {"tool_checkpoint_goal.png", "Checkpoint"},
    {"tool_end_goal.png", "Level End"},
    {"tool_pull_peg.png", "Peg"},
    {"tool_pulse_peg.png", "Pulse Peg"},
    {"tool_kill_peg.png", "Spike Peg"},
    {"tool_anchor_peg.png", "Anchor Peg"},
    {"tool_empty_expand.png", "Wall"},
    {"tool_kill_block.png", "Kill Block"},
    {"tool_rubber_block.png", "Rubber Block"},
    {"tool_empty_expand.png", "Boost Tile"},
    {"tool_slow_tile.png", "Slow Tile"},
    {"tool_empty_expand.png", "Flow Tile"},
    {"tool_nonstick_tile.png", "Non-Stick Tile"},
}};

}  // namespace

std::string ToolImage(int tool) {
    if (tool < 1 || tool > static_cast<int>(kTools.size())) return kTools[0].image;
    return kTools[tool - 1].image;
}

std::string ToolName(int tool) {
    // Tested before the range check, since 15 lies past the table's end and would otherwise give
    // an empty name.
    if (tool == kDeleteName) return "Delete";
    if (tool < 1 || tool > static_cast<int>(kTools.size())) return "";
    return kTools[tool - 1].name;
}

}  // namespace pibbet

/*
 * Answers questions about built-in levels from two fixed tables. A level's number is its row in
 * the level table, and GetLevel and GetTimes check the range before they index it, while Ships
 * builds on GetLevel and then looks for the file on disk. Tutorial cards are sparse, so they carry
 * their level number and are found by a scan. The tables are constants and the lookups hand out
 * copies, so there is no set-up and no order of calls to keep.
 */
#include "play/level_list.h"

#include <array>
#include <string_view>

#include "platform/files.h"

namespace pibbet::LevelList {
namespace {

// The view points at a string literal, which lives as long as the program, so a row owns nothing.
struct LevelRow {
    std::string_view file;
    LevelTimes times;
};

// The position of a row is its level number, and stored progress is indexed by that same number,
// so inserting or reordering rows would attach saved times to other levels. The times are given by
// position as silver, gold, best and never rise from left to right; JudgeFinish tests gold before
// silver and depends on that. The array size rejects a row too many, but a row too few still
// compiles and leaves a blank one at the end.
constexpr std::array<LevelRow, kLastLevel + 1> kLevels = {{
    {"The_Beginning.lvl", {999, 999, 999}},
    {"Easy_Goings.lvl", {2.73, 2, 1.78}},
    {"Empty_Spaces.lvl", {5.03, 3.69, 3.28}},
    {"Meet_The_Pulse_Peg.lvl", {5.75, 4.21, 3.75}},
    {"Watch_Your_Step.lvl", {7.65, 5.61, 5}},
    {"Five_Tentacle_Discount.lvl", {8.99, 6.59, 5.87}},
    {"Edge_Of_The_World.lvl", {4.92, 3.61, 3.21}},
    {"U-Turn.lvl", {7.83, 5.74, 5.12}},
    {"Hello_Killy.lvl", {5.28, 3.87, 3.45}},
    {"Easy_Does_It.lvl", {7.83, 5.74, 5.12}},
    {"Running_Jump.lvl", {12.96, 9.5, 8.47}},
    {"Movers_And_Shakers.lvl", {16.5, 7.59, 6.76}},
    {"Low_Bridge.lvl", {4.08, 2.99, 2.67}},
    {"Meet_The_Spike_Peg.lvl", {2.73, 2, 1.78}},
    {"Jump.lvl", {3.86, 2.85, 2.55}},
    {"Elevators.lvl", {13.93, 10.2, 9.3}},
    {"Skipping_Stones.lvl", {7.59, 5.57, 4.96}},
    {"Crossover_Cable.lvl", {8.36, 6.13, 5.46}},
    {"Danger_Swing.lvl", {4.1, 3, 2.68}},
    {"Back_And_Forth.lvl", {7.16, 5.25, 4.67}},
    {"Boomerang.lvl", {9.06, 6.64, 5.92}},
    {"Up_And_Over.lvl", {9.5, 6.77, 6.03}},
    {"Slingshot.lvl", {11.03, 8.09, 7.2}},
    {"Magic_Bullet.lvl", {8.84, 6.48, 5.77}},
    {"Revolving_Door.lvl", {9.56, 7.01, 6.24}},
    {"Dangerous_Curves.lvl", {31.89, 17.24, 15.36}},
    {"Icarus.lvl", {10.04, 7.36, 6.56}},
    {"Wall_Jump.lvl", {6.99, 5.13, 4.57}},
    {"Fire_Escape.lvl", {14.52, 10.75, 9.42}},
    {"Bearing_Down.lvl", {7.5, 5.5, 4.9}},
    {"Taffy_Machine.lvl", {20.97, 15.38, 13.7}},
    {"Rubber_Room.lvl", {7.95, 5.83, 5.19}},
    {"Meet_The_Anchor_Peg.lvl", {6.53, 4.79, 4.26}},
    {"Pin_Cushion.lvl", {7.2, 5.28, 4.7}},
    {"Zip_Line.lvl", {15.5, 11.36, 10.12}},
    {"Great_Wide_Open.lvl", {15.15, 11.11, 9.9}},
    {"Monkey_Bars.lvl", {11.45, 8.39, 7.48}},
    {"Snake.lvl", {7.73, 5.67, 5.05}},
    {"Rappel.lvl", {7.61, 5.58, 4.97}},
    {"Rebound.lvl", {6.35, 4.65, 4.15}},
    {"Parkour.lvl", {22.83, 16.74, 14.92}},
    {"Run_Away.lvl", {10.08, 7.39, 6.59}},
    {"Falling_Down.lvl", {5.45, 3.99, 3.56}},
    {"Cross.lvl", {9.42, 4.4, 3.92}},
    {"Climb_And_Descent.lvl", {5.96, 4.37, 3.89}},
    {"Trap_Door.lvl", {19.28, 14.14, 12.59}},
    {"Release_And_Catch.lvl", {11.88, 8.71, 7.76}},
    {"Duck.lvl", {6.2, 4.54, 4.05}},
    {"Cliff_Hanger.lvl", {6.3, 4.62, 4.12}},
    {"Rubber_Rat.lvl", {10.5, 7.7, 6.86}},
    {"Acrobatics.lvl", {15.74, 11.54, 10.28}},
    {"Trebuchet.lvl", {7.25, 5.31, 4.73}},
    {"Eye_Of_The_Storm.lvl", {15.95, 11.69, 10.42}},
    {"Vine_Swinger.lvl", {7.8, 5.72, 5.1}},
    {"Ninja_Warrior.lvl", {11.75, 8.61, 7.67}},
    {"Hop_Skip_Jump.lvl", {37.31, 27.36, 24.37}},
    {"Shotgun_Wedding.lvl", {5.7, 4.18, 3.72}},
    {"Gearing_Up.lvl", {12.5, 9.16, 8.16}},
    {"More_Gears.lvl", {11.84, 8.68, 7.73}},
    {"Whirligig.lvl", {13.02, 9.55, 8.51}},
    {"Meat_Grinder.lvl", {28.97, 21.24, 18.92}},
    {"Anti-Gravity.lvl", {5.15, 3.77, 3.36}},
    {"Launch_Break.lvl", {8.64, 6.34, 5.64}},
    {"Sticky_Feet.lvl", {9, 6.6, 5.88}},
    {"Non-Sticky_Feet.lvl", {6.44, 4.72, 4.2}},
    {"Loop_De_Loop.lvl", {15.56, 11.41, 10.16}},
    {"Hang_On.lvl", {9.59, 7.03, 6.26}},
    {"Debris.lvl", {12.41, 9.1, 8.1}},
    {"Ebb_And_Flow.lvl", {8.88, 6.51, 5.8}},
    {"Waterway.lvl", {5.22, 3.83, 3.41}},
    {"Ball_And_Cup.lvl", {21.45, 15.73, 14.01}},
    {"Upswing.lvl", {9.6, 7.04, 6.27}},
    {"Trapeze_Artist.lvl", {14.21, 10.42, 9.28}},
    {"Hook_Shot.lvl", {3.99, 2.93, 2.61}},
    {"Stair_Climber.lvl", {6.6, 4.84, 4.31}},
    {"Rise_And_Fall.lvl", {21.8, 15.98, 14.24}},
    {"Gumshoe.lvl", {10.19, 7.47, 6.65}},
    {"Squeeze_Play.lvl", {6.09, 4.47, 3.98}},
    {"Baton_Pass.lvl", {8.55, 6.27, 5.59}},
    {"Crab_Walk.lvl", {12.86, 9.43, 8.4}},
    {"Jail_Break.lvl", {21.96, 16.1, 14.35}},
    {"Slice.lvl", {6.5, 4.76, 4.24}},
    {"Revenge_Of_The_Snake.lvl", {11.37, 8.34, 7.43}},
    {"Hurdles.lvl", {8.57, 6.28, 5.6}},
    {"Quick_Swing.lvl", {9.45, 6.93, 6.17}},
    {"Hanging_By_A_Thread.lvl", {25.34, 18.58, 16.55}},
    {"Pole_Vault.lvl", {6.69, 4.91, 4.37}},
    {"Train.lvl", {18.83, 13.81, 12.3}},
    {"Dr_Jones.lvl", {17.75, 13.01, 11.59}},
    {"Chute_Shoot.lvl", {14.79, 10.85, 9.66}},
    {"The_Great_Escape.lvl", {66.84, 49.02, 43.67}},
}};

// Holds its own level number because only some levels have a card; the row's position means
// nothing here.
struct TutorialCard {
    int level;
    std::string_view card;
};

// The size must match the number of rows. With too few, the array is filled up with blank rows for
// level 0, and GetTutorialString(0) would then match one instead of returning nothing.
constexpr std::array<TutorialCard, 18> kTutorialCards = {{
    {1, "tute_get_to_hatch"},
    {2, "tute_shake_phone"},
    {3, "tute_pulse_peg"},
    {4, "tute_pause_menu"},
    {5, "tute_headgear"},
    {6, "tute_outofbounds"},
    {8, "tute_kill_block"},
    {10, "tute_checkpoint"},
    {13, "tute_kill_peg"},
    {16, "tute_juggling"},
    {19, "tute_pulsepeg_howto"},
    {22, "tute_orbs"},
    {31, "tute_rubber_block"},
    {32, "tute_anchor_peg"},
    {61, "tute_flow_tile"},
    {62, "tute_boost_tile"},
    {63, "tute_sticky_tile"},
    {64, "tute_nonstick_tile"},
}};

// Both ends count, so 0 and 90 pass while -1 and 91 fail. Each direct index into kLevels has to
// stand behind this test.
bool InTable(int index) {
    return index >= kFirstLevel && index <= kLastLevel;
}

}  // namespace

std::optional<std::string> GetLevel(int index) {
    if (!InTable(index)) return std::nullopt;
    // Copies the name into a string of its own, so the caller does not hold a view into the table.
    return std::string(kLevels[index].file);
}

bool Ships(int index, const std::string& resources) {
    std::optional<std::string> file = GetLevel(index);
    // An index outside the table stops at the first operand, so the empty optional is never
    // dereferenced and the disk is not asked.
    return file && FileExists(Directories::Join(resources, *file));
}

LevelTimes GetTimes(int index) {
    // The empty braces take the defaults of LevelTimes. A finish time of 0 or more is never at or
    // under -1, so comparing against such a row earns neither gold nor silver.
    if (!InTable(index)) return {};
    return kLevels[index].times;
}

std::optional<std::string> GetTutorialString(int index) {
    // Returns the first match, so a second row for the same level would never be seen.
    for (const TutorialCard& row : kTutorialCards) {
        if (row.level == index) return std::string(row.card);
    }
    return std::nullopt;
}

int GetAct(int index) {
    // The division alone would turn 91 into act 4, so the upper limit has to be checked here.
    // Level 0 belongs to no act and gets 0 as well.
    if (index < 1 || index > kLastLevel) return 0;
    // Integer division rounded up: 30 gives 59 / 30 = 1, 31 gives 60 / 30 = 2 and 90 gives 119 /
    // 30 = 3.
    return (index + kLevelsPerAct - 1) / kLevelsPerAct;
}

}  // namespace pibbet::LevelList

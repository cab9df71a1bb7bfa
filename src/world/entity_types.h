// The entity type ids that level files store, and the image-option rule of blocks and
// capsules. The values are part of the file format and must not change.
#pragma once

#include <string>
#include <string_view>

namespace pibbet {

enum EntityType : int {
    Type_StartGoal = 0,
    Type_CheckpointGoal = 1,
    Type_EndGoal = 2,
    Type_PullHook = 3,
    Type_PushHook = 4,
    Type_KillHook = 5,
    Type_AnchorHook = 6,
    Type_NormalBlock = 7,
    Type_KillBlock = 8,
    Type_RubberBlock = 9,
    Type_BoostTile = 10,
    Type_SlowTile = 11,
    Type_FlowTile = 12,
    Type_NonstickTile = 13,
    Type_FlyToken = 14,
    Type_Capsule = 15,
    Type_Spider = 16,
    Type_TutorialWaypoint = 96,
    Type_BGObject = 97,
    Type_Tutorial = 98,  // reserved: no object carries it
    Type_NullEntity = 99,
};

// Options from Option_StaticRotatedStart (2^14) up name the same images, turned a quarter
// anticlockwise.
inline constexpr int Option_StaticStart = 0;
inline constexpr int Option_StaticRotatedStart = 16384;

struct OptionLook {
    int image = 0;
    double rotation = 0;  // degrees, as drawn
    bool operator==(const OptionLook&) const = default;
};

// Options come from level files as signed 16-bit numbers; a negative one names no image
// and is logged and shown as image 0.
OptionLook LookForOption(int option);
// "block" and 5 give "block005.png".
std::string OptionImageFile(std::string_view prefix, int image);

}  // namespace pibbet

// The readable text form of a level's background, compiled to the records of a ".bg" file.
//
//   # a comment runs to the end of the line
//   decoration darkerbkgd01.png 0 0 layer backdrop
//   decoration darkergear01.png 650 50 layer slow scale 0.5 rotation 45 z 5
//   decoration killblock_lg.png 300 120 layer level z 1000
//     line 300 120 delay 1 speed 40 spin 30 grow 0.25
//     arc cw 300 200 to 90 speed 20
//
// A decoration names its image file (the file's list of images is made in order of first
// use), its position relative to the top-left of the level's bounds, and its layer: slow or
// fast parallax, the level's own layer, or the full-screen backdrop. The lines under it are
// its path; spin is degrees per second, grow the scale gained per second. Delays are seconds
// (stored to 1/256 s); a waypoint without delay or speed takes 1 s and 201.
#pragma once

#include <string_view>

#include "world/background_records.h"

namespace pibbet {

// The records, or the first fault as "file:line: what is wrong".
Decoded<BackgroundFileRecords> CompileBackgroundSource(std::string_view text,
                                                       std::string_view fileName);

}  // namespace pibbet

// The readable text form of a level, compiled to the records of a ".lvl" file.
//
//   # a comment runs to the end of the line
//   name Sample_Paths                  level name (underscores show as blanks)
//   start 100 200                      start goal; leave out for none
//   end 900 200                        end goal; leave out for none
//   object 1 PullHook 300 200          id, kind (Type_ name without its prefix), x, y
//   object 2 NormalBlock 350 200 option 5 turned
//   object 3 BoostTile 400 200 direction right       up, right, down or left
//   mover 1                            a path; the lines below belong to it
//     drive 1 2                        objects this path moves
//     nest 2                           movers that ride on this path
//     line 300 200 delay 1 speed 201   first point (always a line), wait, speed
//     arc cw 300 300 to 90 speed 45    about (300, 300) clockwise until 90 degrees
//   animation tubingAnim001 tubingAnim001 constant targets 4 5
//   animation bounceAnim001 blink timer 2.5 targets 6
//   animation tubingAnim002 tubingAnim002 contact spider targets 7
//   animation tubingAnim003 tubingAnim003 named open targets 8
//   pan 100 200                        camera pan points, in order (two or more)
//
// Delays and timer periods are seconds (stored to 1/256 s); a waypoint without delay or
// speed takes the editor's defaults, 1 s and 201.
#pragma once

#include <string_view>

#include "world/level_records.h"

namespace pibbet {

// The records, or the first fault as "file:line: what is wrong".
Decoded<LevelFileRecords> CompileLevelSource(std::string_view text, std::string_view fileName);

}  // namespace pibbet

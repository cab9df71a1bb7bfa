// Large pieces shared by the menu screens: the logo, the machine's glass globe, gumball walls.
#pragma once

#include "draw.h"

namespace pibbet::art {

// The game's title lettering centred at (cx, cy), sized by its height.
void Logo(cairo_t* cr, double cx, double cy, double height);
// A soft vertical wash from top to bottom colour over the whole canvas.
void Wash(Canvas& c, const Color& top, const Color& bottom);
// Rows of gumballs, dimmed by `dim` (0 bright .. 1 black).
void GumballWall(Canvas& c, unsigned seed, double radius, double dim);
// Strokes the current path as a pipe of the workings: a dark rim, the body and a faint
// highlight along it; clears the path.
void PipeStroke(cairo_t* cr, double width, const Color& body, double shine);
// The spider's capsule seen from the main menu: r is the capsule radius.
void CapsuleGlass(cairo_t* cr, double cx, double cy, double r, bool front);

}  // namespace pibbet::art

// Shapes that recur across the game's art: candy buttons, gumdrops, medals, glyphs.
#pragma once

#include <functional>

#include "draw.h"

namespace pibbet::art {

// Glyph drawn white with an ink outline inside a button, in a box of half size r at (cx, cy).
using Glyph = std::function<void(cairo_t*, double cx, double cy, double r)>;

// A round candy button; pressed buttons sink and darken.
void CandyDisc(cairo_t* cr, double cx, double cy, double r, const Color& c, bool pressed);
// Round button picture with a glyph, filling the canvas.
void RoundButton(Canvas& c, const Color& color, bool pressed, const Glyph& glyph);
// A pill-shaped button with a caption, filling the canvas.
void PillButton(Canvas& c, const Color& color, bool pressed, const std::string& caption,
                double size);

// A plastic cog filling the canvas, with five holes round its hub.
void MenuGear(Canvas& c, const Color& col, int teeth);
// The cherry frame of a card or notice with its cream page, w x h in units of cr.
void CardFrame(cairo_t* cr, double w, double h);

void Gumdrop(cairo_t* cr, double cx, double cy, double size, const Color& c);
// A medal disc with a ribbon; size is the disc radius.
void Medal(cairo_t* cr, double cx, double cy, double r, const Color& metal, bool ribbon);
// Fills the whole canvas with a candy-stripe wallpaper.
void Stripes(Canvas& c, const Color& a, const Color& b, double width, double slant);
// Scatters soft candy dots (seeded, so every build draws the same).
void Sprinkles(Canvas& c, int count, unsigned seed, double alpha);

// Strokes the current path as an electric arc: a white glow around a coloured core.
void Spark(cairo_t* cr, const Color& core, double width);

// Strokes the current path with an ink line of inkWidth under a line of colour c, and
// clears it.
void InkedStroke(cairo_t* cr, double inkWidth, double width, const Color& c);

// Glyph shapes, fill then outline drawn by the caller of the glyph.
void GlyphFill(cairo_t* cr, double lineWidth);
namespace glyph {
void Back(cairo_t* cr, double cx, double cy, double r);
void Pause(cairo_t* cr, double cx, double cy, double r);
void Play(cairo_t* cr, double cx, double cy, double r);
void Restart(cairo_t* cr, double cx, double cy, double r);
void Grid(cairo_t* cr, double cx, double cy, double r);
void Wrench(cairo_t* cr, double cx, double cy, double r);
void Trophy(cairo_t* cr, double cx, double cy, double r);
void Podium(cairo_t* cr, double cx, double cy, double r);
void Globe(cairo_t* cr, double cx, double cy, double r);
void Share(cairo_t* cr, double cx, double cy, double r);
void Lock(cairo_t* cr, double cx, double cy, double r);
void Plus(cairo_t* cr, double cx, double cy, double r);
// The plus turned a quarter: a cross that says no.
void Cross(cairo_t* cr, double cx, double cy, double r);
}  // namespace glyph

// Deterministic random numbers for scattered details.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double Next();  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    unsigned state_;
};

}  // namespace pibbet::art

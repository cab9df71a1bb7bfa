// Drawing kit of the art generator: candy colours and the few shapes every picture is made of.
#pragma once

#include <cairo.h>

#include <string>

namespace pibbet::art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    Color Lighter(double t) const;  // towards white by t (0..1)
    Color Darker(double t) const;   // towards black by t (0..1)
    Color Alpha(double alpha) const { return {r, g, b, alpha}; }
};

Color Hex(unsigned rgb, double a = 1);

// The house palette: a child's candy machine of bright plastic.
namespace pal {
inline const Color ink = Hex(0x2b1d3a);  // outlines
inline const Color cream = Hex(0xfff4dc);
inline const Color white = Hex(0xffffff);
inline const Color cherry = Hex(0xe8415a);  // machine frame
inline const Color aqua = Hex(0x38c6d9);    // machine plastic
inline const Color mint = Hex(0x8ff0c0);
inline const Color lemon = Hex(0xffd93a);
inline const Color tangerine = Hex(0xff8c2a);
inline const Color bubblegum = Hex(0xff7ec0);
inline const Color grape = Hex(0x8a5ad8);
inline const Color lime = Hex(0x6ad84a);
inline const Color sky = Hex(0x7ab8ff);
inline const Color chrome = Hex(0xc9d3df);
inline const Color night = Hex(0x1e1633);  // inside of the machine
inline const Color gold = Hex(0xffc42a);
inline const Color silver = Hex(0xd4dbe6);
inline const Color bronze = Hex(0xd98a4a);
}  // namespace pal

// One picture being drawn. Coordinates are pixels of this picture; s is its scale against the
// phone picture (1 on phones, about 1.5 for tablets), so recipes can draw in phone units.
struct Canvas {
    cairo_t* cr;
    double w, h, s;
};

void SetColor(cairo_t* cr, const Color& c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = 0);
void Gear(cairo_t* cr, double cx, double cy, double outer, double inner, int teeth, double hole);
void Polygon(cairo_t* cr, std::initializer_list<double> xy);

// Fills the current path with shiny plastic of colour c (lit from above), keeps the path.
void Plastic(cairo_t* cr, const Color& c, double top, double bottom);
// Fills with a flat colour, keeps the path.
void Fill(cairo_t* cr, const Color& c);
// Strokes the current path with the outline colour and clears it.
void Outline(cairo_t* cr, double width, const Color& c = pal::ink);
// A soft white shine in an ellipse.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

enum class Anchor { Center, Left, Right };
// Text in the rounded interface face, with an optional outline; returns its advance width.
double Text(cairo_t* cr, const std::string& text, double x, double y, double size,
            const Color& fill, double outline = 0, const Color& outlineColor = pal::ink,
            Anchor anchor = Anchor::Center);

}  // namespace pibbet::art

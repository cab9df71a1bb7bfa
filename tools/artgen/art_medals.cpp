// Medal icons (shown in toasts, the medal screens and at three times their size) and the
// shop's power-up and gumdrop-pack icons.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "spider.h"

namespace pibbet::art {
namespace {

using Emblem = std::function<void(cairo_t*, double cx, double cy, double r)>;

// A round badge with a scalloped rim and an emblem.
void Badge(Canvas& c, const Color& rim, const Emblem& emblem) {
    // The catalog asks for these badges at 90 pixels, and the margin and line widths here are
    // plain pixels, not scaled by the canvas. At another size the circles would grow but the
    // outlines would not.
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
    // At 90 wide r is 42, and the rim dips to 37.8 between its 16 points. The 3 pixels left over
    // hold the outer half of the outline, which would otherwise be cut at the picture's edge.
    Star(cr, cx, cy, r, r * 0.9, 16);
    Plastic(cr, rim, cy - r, cy + r);
    Outline(cr, 2.5);
    Circle(cr, cx, cy, r * 0.74);
    Plastic(cr, pal::cream, cy - r, cy + r);
    Outline(cr, 2);
    // The emblem gets r * 0.6, 25.2 on a 90 pixel badge, inside a cream disc of radius 31.1.
    // Nothing clips it, so a shape further out than about 1.23 times its own r runs onto the rim.
    emblem(cr, cx, cy, r * 0.6);
    Shine(cr, cx - r * 0.3, cy - r * 0.5, r * 0.35, r * 0.15, 0.7);
}

// The medal is raised by 0.15 r so that its lower edge, at 0.47 r below the centre, leaves room
// for the number placed at 0.68 r.
void Numbered(cairo_t* cr, double cx, double cy, double r, const std::string& text,
              const Color& col) {
    Medal(cr, cx, cy - r * 0.15, r * 0.62, col, false);
    Text(cr, text, cx, cy + r * 0.68, r * 0.55, pal::white, r * 0.08);
}

// The pole stands left of centre with the pennant's tip pointing right, which leaves the space
// under the pennant for the act number.
void Flag(cairo_t* cr, double cx, double cy, double r, const std::string& text) {
    // This adds to whatever path is current, so the path must be empty on entry or the leftovers
    // are stroked along with the pole.
    cairo_move_to(cr, cx - r * 0.6, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.6, cy - r * 0.9);
    Outline(cr, r * 0.12);
    Polygon(cr,
            {cx - r * 0.6, cy - r * 0.9, cx + r * 0.8, cy - r * 0.55, cx - r * 0.6, cy - r * 0.1});
    Plastic(cr, pal::cherry, cy - r, cy);
    Outline(cr, r * 0.07);
    Text(cr, text, cx + r * 0.3, cy + r * 0.45, r * 0.8, pal::grape, r * 0.06, pal::white);
}

}  // namespace

// Badges go in through Add, one picture under a full file name. Shop icons go in through AddPair
// under a base name, so their drawing has to scale with the canvas.
void AddMedalArt(Catalog& cat) {
    struct Icon {
        const char* file;
        Color rim;
        Emblem emblem;
    };
    const Icon icons[] = {
        {"achieve_icon_sweetvictory.png", pal::bubblegum,
         [](cairo_t* cr, double x, double y, double r) {
             Gumdrop(cr, x, y, r * 1.3, pal::bubblegum);
         }},
        {"achieve_icon_goodygumdrops.png", pal::mint,
         [](cairo_t* cr, double x, double y, double r) {
             Gumdrop(cr, x - r * 0.45, y + r * 0.3, r * 0.8, pal::lime);
             Gumdrop(cr, x + r * 0.45, y + r * 0.3, r * 0.8, pal::lemon);
             // Painted last so that the top gumdrop overlaps the two below it.
             Gumdrop(cr, x, y - r * 0.35, r * 0.8, pal::bubblegum);
         }},
        {"achieve_icon_kingofcandy.png", pal::grape,
         [](cairo_t* cr, double x, double y, double r) {
             Gumdrop(cr, x, y + r * 0.35, r * 1.0, pal::grape);
             // Seven points make the crown: a base corner, three peaks with two dips between them,
             // and the other base corner. It is painted after the gumdrop so that it sits in
             // front.
             Polygon(cr, {x - r * 0.7, y - r * 0.1, x - r * 0.8, y - r * 0.8, x - r * 0.35,
                          y - r * 0.45, x, y - r * 0.95, x + r * 0.35, y - r * 0.45, x + r * 0.8,
                          y - r * 0.8, x + r * 0.7, y - r * 0.1});
             Plastic(cr, pal::gold, y - r, y);
             Outline(cr, r * 0.07);
         }},
        {"achieve_icon_gold30.png", pal::gold,
         [](cairo_t* cr, double x, double y, double r) { Numbered(cr, x, y, r, "30", pal::gold); }},
        {"achieve_icon_gold60.png", pal::gold,
         [](cairo_t* cr, double x, double y, double r) { Numbered(cr, x, y, r, "60", pal::gold); }},
        {"achieve_icon_gold90.png", pal::gold,
         [](cairo_t* cr, double x, double y, double r) { Numbered(cr, x, y, r, "90", pal::gold); }},
        {"achieve_icon_finish_act1.png", pal::bubblegum,
         [](cairo_t* cr, double x, double y, double r) { Flag(cr, x, y, r, "1"); }},
        {"achieve_icon_finish_act2.png", pal::aqua,
         [](cairo_t* cr, double x, double y, double r) { Flag(cr, x, y, r, "2"); }},
        {"achieve_icon_finish_act3.png", pal::grape,
         [](cairo_t* cr, double x, double y, double r) { Flag(cr, x, y, r, "3"); }},
        {"achieve_icon_startnewgame.png", pal::lime,
         [](cairo_t* cr, double x, double y, double r) {
             SpiderLook look;
             look.eyeOpen = 1;
             // The last number before the colour is the spider's scale: with r at 25.2, r / 18
             // gives 1.4, and the r / 24 used below gives 1.05 where other things share the badge.
             DrawSpider(cr, x, y, r / 18, pal::grape, look);
         }},
        {"achieve_icon_hangtime.png", pal::sky,
         [](cairo_t* cr, double x, double y, double r) {
             cairo_move_to(cr, x, y - r);
             cairo_line_to(cr, x, y - r * 0.3);
             Outline(cr, r * 0.08);
             SpiderLook look;
             look.lookY = -3;
             DrawSpider(cr, x, y + r * 0.2, r / 24, pal::grape, look);
         }},
        {"achieve_icon_boring.png", pal::chrome,
         [](cairo_t* cr, double x, double y, double r) {
             SpiderLook look;
             look.eyeOpen = 0.1;
             // Shifted left and down to make room for the two letters, which shrink as they rise
             // to the right.
             DrawSpider(cr, x - r * 0.2, y + r * 0.15, r / 24, pal::grape, look);
             Text(cr, "z", x + r * 0.55, y - r * 0.3, r * 0.5, pal::sky, r * 0.05);
             Text(cr, "z", x + r * 0.8, y - r * 0.7, r * 0.35, pal::sky, r * 0.05);
         }},
        {"achieve_icon_bookworm.png", pal::tangerine,
         [](cairo_t* cr, double x, double y, double r) {
             for (int side : {-1, 1}) {
                 // Both pages share the spine at x; `side` mirrors the outer edge, which sits 0.2
                 // r higher than the spine.
                 Polygon(cr, {x, y - r * 0.5, x + side * r * 0.9, y - r * 0.7, x + side * r * 0.9,
                              y + r * 0.5, x, y + r * 0.7});
                 Plastic(cr, pal::white, y - r, y + r);
                 Outline(cr, r * 0.07);
             }
             // The six text lines gather in one fresh path and are stroked together after the
             // loops. Each rises 0.12 r towards the outer edge, close to the slope of the page.
             cairo_new_path(cr);
             for (int l = 0; l < 3; ++l) {
                 for (int side : {-1, 1}) {
                     cairo_move_to(cr, x + side * r * 0.2, y - r * 0.3 + l * r * 0.3);
                     cairo_line_to(cr, x + side * r * 0.7, y - r * 0.42 + l * r * 0.3);
                 }
             }
             Outline(cr, r * 0.05, pal::sky);
         }},
        {"achieve_icon_neversaydie.png", pal::cherry,
         [](cairo_t* cr, double x, double y, double r) {
             DrawSkull(cr, x, y, r / 14);
             Star(cr, x + r * 0.7, y - r * 0.7, r * 0.3, r * 0.12, 5);
             Fill(cr, pal::lemon);
             Outline(cr, r * 0.04);
         }},
        {"achieve_icon_readcredits.png", pal::lemon,
         [](cairo_t* cr, double x, double y, double r) {
             RoundRect(cr, x - r * 0.6, y - r * 0.85, r * 1.2, r * 1.7, r * 0.15);
             Plastic(cr, pal::cream.Darker(0.05), y - r, y + r);
             Outline(cr, r * 0.07);
             cairo_new_path(cr);
             for (int l = 0; l < 5; ++l) {
                 cairo_move_to(cr, x - r * 0.4, y - r * 0.55 + l * r * 0.27);
                 // Odd rows stop at 0.25 r instead of 0.4 r, giving the ragged right edge of text.
                 cairo_line_to(cr, x + r * (l % 2 ? 0.25 : 0.4), y - r * 0.55 + l * r * 0.27);
             }
             Outline(cr, r * 0.07, pal::grape);
         }},
    };
    for (const Icon& icon : icons) {
        // The drawing function holds its own copy of the row, because `icons` is local and is gone
        // once this function returns.
        Icon i = icon;
        cat.Add(i.file, 90, 90, [i](Canvas& c) { Badge(c, i.rim, i.emblem); });
    }

    // Shop icons, also the gift toast's picture (top-left at the toast's icon window).
    auto shopIcon = [](const Color& rim, Emblem emblem) {
        // Captured by value: `rim` refers to the caller's colour and `emblem` is a parameter, and
        // the returned function outlives both.
        return [rim, emblem](Canvas& c) {
            cairo_t* cr = c.cr;
            // Every size below is in 90ths of the width: a picture 135 wide has k = 1.5, an inset
            // of 6 and an emblem radius of 45.
            double k = c.w / 90;
            RoundRect(cr, 4 * k, 4 * k, c.w - 8 * k, c.h - 8 * k, 18 * k);
            Plastic(cr, rim, 0, c.h);
            Outline(cr, 3 * k);
            emblem(cr, c.w / 2, c.h / 2, 30 * k);
            Shine(cr, c.w * 0.35, c.h * 0.18, c.w * 0.25, c.h * 0.06, 0.7);
        };
    };
    cat.AddPair(
        "shop_icon_bullettime", 90, 90,
        shopIcon(pal::sky, [](cairo_t* cr, double x, double y, double r) {
            // The centre point appears twice, so the outline crosses there and forms two triangles
            // tip to tip.
            Polygon(cr, {x - r * 0.6, y - r * 0.9, x + r * 0.6, y - r * 0.9, x, y, x + r * 0.6,
                         y + r * 0.9, x - r * 0.6, y + r * 0.9, x, y});
            Plastic(cr, pal::white.Alpha(0.9), y - r, y + r);
            Outline(cr, r * 0.08);
            // The sand stays inside the glass: at 0.75 r down the bulb is 0.5 r to each side, and
            // the sand only 0.35 r.
            Polygon(cr, {x - r * 0.35, y + r * 0.75, x + r * 0.35, y + r * 0.75, x, y + r * 0.3});
            Fill(cr, pal::lemon);
            // Fill leaves its path in place, so without this the first bar would paint over the
            // sand as well.
            cairo_new_path(cr);
            for (double yy : {-0.95, 0.95}) {
                // Each bar spans 0.85 r to 1.05 r from the centre, covering the glass's flat ends
                // at 0.9 r.
                cairo_rectangle(cr, x - r * 0.75, y + yy * r - r * 0.1, r * 1.5, r * 0.2);
                Plastic(cr, Hex(0x8a5a3c), y - r, y + r);
                Outline(cr, r * 0.06);
            }
        }));
    cat.AddPair("shop_icon_powerdown", 90, 90,
                shopIcon(pal::chrome, [](cairo_t* cr, double x, double y, double r) {
                    Polygon(cr, {x + r * 0.15, y - r, x - r * 0.55, y + r * 0.1, x - r * 0.05,
                                 y + r * 0.1, x - r * 0.25, y + r, x + r * 0.55, y - r * 0.15,
                                 x + r * 0.05, y - r * 0.15});
                    Plastic(cr, pal::lemon, y - r, y + r);
                    Outline(cr, r * 0.08);
                    Circle(cr, x, y, r * 0.95);
                    // Ring and bar are stroked as one path. The bar ends at 0.67 r on both axes, a
                    // distance of 0.95 r, so it meets the ring exactly.
                    cairo_move_to(cr, x - r * 0.67, y + r * 0.67);
                    cairo_line_to(cr, x + r * 0.67, y - r * 0.67);
                    Outline(cr, r * 0.16, pal::cherry);
                }));
    cat.AddPair("shop_icon_beatlevel", 90, 90,
                shopIcon(pal::tangerine, [](cairo_t* cr, double x, double y, double r) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    // The rocket is drawn upright about the origin, and this turn of 45 degrees
                    // clockwise points its nose to the upper right. The matching restore keeps the
                    // highlight that shopIcon draws next from being turned too.
                    cairo_rotate(cr, M_PI / 4);
                    // The flame goes first, so the hull's bottom outline covers the seam at 0.5 r.
                    Polygon(cr, {-r * 0.25, r * 0.5, 0, r * 1.1, r * 0.25, r * 0.5});
                    Fill(cr, pal::lemon);
                    cairo_new_path(cr);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, -r);
                    cairo_curve_to(cr, r * 0.45, -r * 0.6, r * 0.35, r * 0.2, r * 0.3, r * 0.5);
                    cairo_line_to(cr, -r * 0.3, r * 0.5);
                    // Mirrors the right side's control points in reverse order and ends at the
                    // nose, so a change to one curve needs the same change in the other.
                    cairo_curve_to(cr, -r * 0.35, r * 0.2, -r * 0.45, -r * 0.6, 0, -r);
                    Plastic(cr, pal::white, -r, r);
                    Outline(cr, r * 0.08);
                    Circle(cr, 0, -r * 0.3, r * 0.16);
                    Fill(cr, pal::sky);
                    Outline(cr, r * 0.05);
                    cairo_restore(cr);
                }));
    cat.AddPair("shop_icon_gumdrop_pack", 90, 90,
                shopIcon(pal::bubblegum, [](cairo_t* cr, double x, double y, double r) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x - r * 0.7, y - r * 0.5);
                    cairo_line_to(cr, x + r * 0.7, y - r * 0.5);
                    cairo_line_to(cr, x + r * 0.85, y + r * 0.95);
                    cairo_line_to(cr, x - r * 0.85, y + r * 0.95);
                    cairo_close_path(cr);
                    Plastic(cr, pal::cream, y - r, y + r);
                    Outline(cr, r * 0.08);
                    // Painted after the bag, these two straddle its top edge at -0.5 r and look
                    // heaped in the opening; the third lies on the front.
                    Gumdrop(cr, x - r * 0.35, y - r * 0.55, r * 0.6, pal::lime);
                    Gumdrop(cr, x + r * 0.3, y - r * 0.6, r * 0.6, pal::lemon);
                    Gumdrop(cr, x, y + r * 0.3, r * 0.8, pal::bubblegum);
                }));
}

}  // namespace pibbet::art

// The 24 hats: the picture the spider wears (placed by the hat table's offsets) and the
// preview of each for the dressing room, the shop and the summary.
#include <cmath>
#include <string>

#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {
namespace {

// One hat of the table. The stem does double duty: it picks the branch in DrawHat and forms the
// file names in AddHatArt, so a new row needs a matching branch there.
struct HatRow {
    const char* stem;
    // From the spider's centre to the centre of the worn picture, with y growing downwards: the
    // fedora's -3, -15 puts the picture's centre 3 left of and 15 above the spider's.
    double xOffset, yOffset;
};

// Same order and offsets as the game's hat table; row 1 is "no hat".
const HatRow kHats[] = {
    {"none", 0, 0},           {"fedora", -3, -15},     {"fez", -8, -17},     {"mining", 1, -12},
    {"slouch", -1, -14},      {"robot", -2, -22},      {"jester", -9, -27},  {"knight", -5, -21},
    {"beanie", -5, -18},      {"stovepipe", -6, -21},  {"newsboy", -2, -12}, {"sheriff", -6, -21},
    {"chef", -10, -23},       {"pirate", -3, -19},     {"ruby", -4, -19},    {"pimp", -1, -19},
    {"pickelhaube", -1, -20}, {"fruit", -8, -18},      {"viking", -2, -19},  {"bow", -10, -12},
    {"fascinator", -12, -10}, {"femmefedora", 0, -15}, {"pillbox", -4, -12}, {"newsgirl", 0, -11},
};

// Canvas of a worn hat. WornHat measures from its middle, 24 and 28, so a change of size moves the
// room left round each hat but not its place on the head.
constexpr int kHatW = 48, kHatH = 56;
// Outline width in the same units as the shapes in DrawHat; small details use thinner lines.
constexpr double kLw = 1.6;

// An ellipse centred on the origin, w and h being half its width and height. Its lower half hangs
// below y 0, in front of the head. Neither may be zero, since cairo cannot work with a scale of
// zero.
void Brim(cairo_t* cr, double w, double h, const Color& c) {
    cairo_save(cr);
    cairo_scale(cr, w, h);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before painting keeps the path, which is not part of cairo's saved state, but
    // drops the scale; otherwise the gradient's span and the pen would be stretched by w and h
    // too.
    cairo_restore(cr);
    Plastic(cr, c, -h, h);
    Outline(cr, kLw);
}

// A crown with its flat base on y 0, w being half its width.
void Dome(cairo_t* cr, double w, double h, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0);
    // A cubic curve reaches only three quarters of the way to its two control points, so 1.3 h
    // gives a top at 0.975 h: for h 11 the crown rises to about -10.7, which fits the gradient
    // from -h to 0.
    cairo_curve_to(cr, -w, -h * 1.3, w, -h * 1.3, w, 0);
    cairo_close_path(cr);
    Plastic(cr, c, -h, 0);
    Outline(cr, kLw);
}

void Band(cairo_t* cr, double w, double y, double h, const Color& c) {
    cairo_rectangle(cr, -w, y - h, 2 * w, h);
    Fill(cr, c);
    Outline(cr, kLw * 0.7);
}

// Draws hat `stem` with the middle of its brim (where it meets the head) at the origin.
void DrawHat(cairo_t* cr, const std::string& stem) {
    // The stems are compared one by one and there is no final else, so a stem without a branch
    // leaves the picture empty. Within a branch the order of drawing is the stacking order: what
    // comes later covers what came before.
    if (stem == "fedora" || stem == "femmefedora") {
        Color felt = stem == "fedora" ? Hex(0x8a5a3c) : pal::bubblegum;
        Brim(cr, 17, 4, felt);
        // Three peaks with dips at x -3 and 3 make the pinched crown. It follows the brim, so it
        // hides the brim's far middle, and the band then goes over its foot.
        Polygon(cr, {-10, -1, -9, -13, -3, -11, 0, -14, 3, -11, 9, -13, 10, -1});
        Plastic(cr, felt, -14, 0);
        Outline(cr, kLw);
        Band(cr, 9.6, -1, 3.5, stem == "fedora" ? pal::ink : pal::white);
        if (stem == "femmefedora") {
            Star(cr, 7, -4, 4, 2, 5);
            Fill(cr, pal::lemon);
            Outline(cr, 1);
        }
    } else if (stem == "fez") {
        // Narrower at the top, 12 across against 16 at the foot. The cord starts at the middle of
        // the top, falls over the left side to y -4, and the bead centred at -3 covers its end.
        Polygon(cr, {-8, 0, -6, -14, 6, -14, 8, 0});
        Plastic(cr, pal::cherry, -14, 0);
        Outline(cr, kLw);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -14);
        cairo_curve_to(cr, -4, -14, -8, -10, -8, -4);
        Outline(cr, 1.5, pal::lemon.Darker(0.2));
        Circle(cr, -8, -3, 2);
        Fill(cr, pal::lemon);
    } else if (stem == "mining") {
        // The reverse of the fedora's order: the brim comes after the dome and covers its flat
        // base line. The lamp goes on last, ring, lens, then a glow of 7 that spills past the
        // ring's 4.5.
        Dome(cr, 12, 11, pal::lemon);
        Brim(cr, 14, 2.5, pal::lemon.Darker(0.1));
        Circle(cr, 0, -8, 4.5);
        Plastic(cr, pal::chrome, -12, -4);
        Outline(cr, kLw);
        Circle(cr, 0, -8, 2.5);
        Fill(cr, pal::white);
        Shine(cr, 0, -8, 7, 7, 0.6);
    } else if (stem == "slouch") {
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -14, -14, 4, -18, 14, -10);
        cairo_curve_to(cr, 18, -6, 14, 0, 12, 0);
        cairo_close_path(cr);
        Plastic(cr, Hex(0x6a8ab8), -16, 0);
        Outline(cr, kLw);
        // A lower edge of 1 rather than 0 lets the band run over the crown's base outline; the
        // jester, beanie and viking bands do the same.
        Band(cr, 12.5, 1, 3.5, Hex(0x4a6a98));
    } else if (stem == "robot") {
        RoundRect(cr, -10, -16, 20, 17, 3);
        Plastic(cr, pal::chrome, -16, 1);
        Outline(cr, kLw);
        for (int k : {-5, 5}) {
            Circle(cr, k, -9, 2.5);
            Fill(cr, pal::cherry);
            Outline(cr, 1);
        }
        // No new path is begun here, so the antenna counts on the eyes' outline having used up
        // theirs. It ends at -22, inside the bulb centred at -23.
        cairo_move_to(cr, 0, -16);
        cairo_line_to(cr, 0, -22);
        Outline(cr, kLw);
        Circle(cr, 0, -23, 2.5);
        Fill(cr, pal::lime);
        Outline(cr, 1);
    } else if (stem == "jester") {
        const Color points[] = {pal::cherry, pal::lemon, pal::cherry};
        const double tips[][2] = {{-16, -18}, {0, -30}, {16, -18}};
        // Three horns from left to right, each 10 wide at the foot and 5 further on: -8 to 2, -3
        // to 7 and 2 to 12. Each overlaps the one before, and the band hides the feet. The
        // gradient starts at each horn's own tip, as the middle one is taller.
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, -8 + k * 5, 0);
            cairo_curve_to(cr, -6 + k * 6, -12, tips[k][0] * 0.6, tips[k][1], tips[k][0],
                           tips[k][1]);
            cairo_curve_to(cr, tips[k][0] * 0.3, tips[k][1] * 0.5, -2 + k * 6, -6, 2 + k * 5, 0);
            cairo_close_path(cr);
            Plastic(cr, points[k], tips[k][1], 0);
            Outline(cr, kLw);
            Circle(cr, tips[k][0], tips[k][1], 2.5);
            Fill(cr, pal::lemon.Lighter(0.3));
            Outline(cr, 1);
        }
        Band(cr, 12, 1, 4, pal::grape);
    } else if (stem == "knight") {
        Dome(cr, 12, 13, pal::chrome);
        cairo_rectangle(cr, -12, -6, 24, 6);
        Plastic(cr, pal::chrome.Darker(0.1), -6, 0);
        Outline(cr, kLw);
        // Five slits at x -8 to 8, gathered into one path and stroked once after the loop. They
        // run from -5 to -1, inside the visor's -6 to 0.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, k * 4, -5);
            cairo_line_to(cr, k * 4, -1);
        }
        Outline(cr, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -16);
        cairo_curve_to(cr, 4, -26, 14, -24, 16, -16);
        cairo_curve_to(cr, 10, -20, 6, -18, 2, -14);
        cairo_close_path(cr);
        Plastic(cr, pal::cherry, -26, -14);
        Outline(cr, 1.2);
    } else if (stem == "beanie") {
        Dome(cr, 12, 11, pal::sky);
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -12, -14, 0, -14, 0, -14);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        Fill(cr, pal::lemon);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -15);
        cairo_line_to(cr, 0, -19);
        Outline(cr, 1.5);
        Polygon(cr, {-11, -21, 0, -19, 11, -21, 0, -18});
        Fill(cr, pal::cherry);
        Outline(cr, 1);
        Band(cr, 12, 1, 3, pal::cherry);
    } else if (stem == "stovepipe") {
        // The brim goes first so that the tube, which ends at -1, stands in front of its far half.
        Brim(cr, 15, 3, pal::ink.Lighter(0.15));
        cairo_rectangle(cr, -9, -24, 18, 23);
        Plastic(cr, pal::ink.Lighter(0.2), -24, 0);
        Outline(cr, kLw);
        Band(cr, 9, -2, 4, pal::cherry);
        Shine(cr, -4, -14, 2, 8, 0.4);
    } else if (stem == "newsboy" || stem == "newsgirl") {
        // The boy's and the girl's caps share their shapes; only the cloth's colour and the buckle
        // differ. The peak is drawn before the cap, which covers its inner end.
        Color cloth = stem == "newsboy" ? Hex(0x8a8a96) : pal::bubblegum;
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 0);
        cairo_curve_to(cr, 10, -1, 16, 1, 18, 3);
        cairo_curve_to(cr, 12, 4, 6, 3, 4, 2);
        cairo_close_path(cr);
        Plastic(cr, cloth.Darker(0.2), 0, 4);
        Outline(cr, kLw);
        cairo_new_path(cr);
        cairo_move_to(cr, -13, 1);
        cairo_curve_to(cr, -15, -10, 8, -14, 14, -3);
        cairo_curve_to(cr, 12, 0, 4, 1, -13, 1);
        cairo_close_path(cr);
        Plastic(cr, cloth, -12, 1);
        Outline(cr, kLw);
        Circle(cr, 0, -9, 1.8);
        Fill(cr, cloth.Darker(0.3));
        if (stem == "newsgirl") {
            RoundRect(cr, -9, -4, 7, 5, 1);
            Outline(cr, 1.3, pal::gold.Darker(0.2));
        }
    } else if (stem == "sheriff") {
        cairo_new_path(cr);
        cairo_move_to(cr, -19, -5);
        // Both edges of the brim run between the same two tips, so it thins to nothing there. At
        // the middle the lower curve reaches 1.75 and the upper one -0.5, which makes it 2.25
        // thick.
        cairo_curve_to(cr, -12, 4, 12, 4, 19, -5);
        cairo_curve_to(cr, 12, 1, -12, 1, -19, -5);
        Plastic(cr, Hex(0xd9a86a), -6, 3);
        Outline(cr, kLw);
        cairo_new_path(cr);
        cairo_move_to(cr, -10, 0);
        cairo_curve_to(cr, -11, -16, -4, -14, 0, -12);
        cairo_curve_to(cr, 4, -14, 11, -16, 10, 0);
        cairo_close_path(cr);
        Plastic(cr, Hex(0xd9a86a), -16, 0);
        Outline(cr, kLw);
        Star(cr, 0, -6, 4.5, 2, 5);
        Fill(cr, pal::gold);
        Outline(cr, 0.8);
    } else if (stem == "chef") {
        cairo_rectangle(cr, -8, -8, 16, 8);
        Plastic(cr, pal::white, -8, 0);
        Outline(cr, kLw);
        for (double x : {-6.0, 0.0, 6.0}) Circle(cr, x, -14, 7);
        // The gradient's span is the puffs' own height, centre -14 plus and minus the radius 7; it
        // has to move with them.
        Plastic(cr, pal::white, -21, -7);
        Outline(cr, kLw);
    } else if (stem == "pirate") {
        cairo_new_path(cr);
        cairo_move_to(cr, -17, -2);
        cairo_curve_to(cr, -10, -20, 10, -20, 17, -2);
        cairo_curve_to(cr, 8, 2, -8, 2, -17, -2);
        Plastic(cr, pal::ink.Lighter(0.15), -16, 2);
        Outline(cr, kLw);
        cairo_new_path(cr);
        cairo_move_to(cr, -16, -3);
        cairo_curve_to(cr, -8, -1, 8, -1, 16, -3);
        Outline(cr, 1.4, pal::gold);
        Circle(cr, 0, -9, 3.5);
        Fill(cr, pal::white);
        cairo_new_path(cr);
        cairo_move_to(cr, -4, -4);
        cairo_line_to(cr, 4, -2);
        cairo_move_to(cr, 4, -4);
        cairo_line_to(cr, -4, -2);
        Outline(cr, 1.2, pal::white);
    } else if (stem == "ruby") {
        // A ginger cat curled on the head, ears up.
        cairo_new_path(cr);
        cairo_move_to(cr, -13, 0);
        cairo_curve_to(cr, -14, -12, 14, -12, 13, 0);
        cairo_close_path(cr);
        Plastic(cr, pal::tangerine, -10, 0);
        Outline(cr, kLw);
        for (int side : {-1, 1}) {
            // Multiplying by side mirrors the ear. The decimal points matter: a computed int
            // inside a braced list of doubles is a narrowing that does not compile, while the
            // eyes' plain arguments below convert freely.
            Polygon(cr, {side * 10.0, -5, side * 11.0, -15, side * 4.0, -8});
            Plastic(cr, pal::tangerine, -15, -5);
            Outline(cr, kLw);
        }
        for (int side : {-1, 1}) {
            Circle(cr, side * 4, -4, 1.4);
            Fill(cr, pal::ink);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -2, -1);
        cairo_line_to(cr, 2, -1);
        Outline(cr, 1.1, pal::bubblegum.Darker(0.2));
    } else if (stem == "pimp") {
        Brim(cr, 19, 4, pal::grape);
        Dome(cr, 10, 11, pal::grape);
        Band(cr, 10, -1, 3.5, pal::lemon);
        cairo_new_path(cr);
        // The feather comes last, over brim and band. Its tip at x 22 lands at 47 on the 48-wide
        // worn canvas, so there is no room to lengthen it to the right.
        cairo_move_to(cr, 8, -3);
        cairo_curve_to(cr, 14, -12, 18, -22, 22, -26);
        cairo_curve_to(cr, 18, -18, 16, -10, 10, -2);
        Plastic(cr, pal::bubblegum, -26, -2);
        Outline(cr, 1.2);
    } else if (stem == "pickelhaube") {
        Dome(cr, 12, 11, pal::ink.Lighter(0.2));
        Brim(cr, 14, 2.5, pal::ink.Lighter(0.1));
        Polygon(cr, {-2.5, -13, 0, -25, 2.5, -13});
        Plastic(cr, pal::gold, -25, -13);
        Outline(cr, 1.2);
        Star(cr, 0, -7, 3.5, 1.6, 6);
        Fill(cr, pal::gold);
    } else if (stem == "fruit") {
        // Stacked from back to front. The two round fruits sit about 6 apart with radii of 4.5, so
        // the second covers the edge of the first.
        Brim(cr, 14, 3, Hex(0xd9a86a));
        cairo_new_path(cr);
        cairo_move_to(cr, -6, -2);
        cairo_curve_to(cr, -14, -10, -12, -20, -4, -22);
        cairo_curve_to(cr, -8, -16, -6, -8, 0, -3);
        Plastic(cr, pal::lemon, -22, -2);
        Outline(cr, 1.2);
        Circle(cr, 6, -7, 4.5);
        Plastic(cr, pal::cherry, -11, -3);
        Outline(cr, 1.2);
        Circle(cr, 0, -8, 4.5);
        Plastic(cr, pal::tangerine, -12, -4);
        Outline(cr, 1.2);
        Polygon(cr, {2, -16, 8, -20, 9, -14});
        Fill(cr, pal::lime);
        Outline(cr, 1);
    } else if (stem == "viking") {
        // The horns go before the helmet so that the dome, 11 to each side, covers their roots at
        // x 9.
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 9, -5);
            cairo_curve_to(cr, side * 17, -6, side * 19, -14, side * 17, -22);
            cairo_curve_to(cr, side * 15, -15, side * 13, -11, side * 9, -10);
            cairo_close_path(cr);
            Plastic(cr, pal::cream, -22, -5);
            Outline(cr, 1.3);
        }
        Dome(cr, 11, 11, pal::chrome);
        Band(cr, 11.5, 1, 4, Hex(0x8a5a3c));
    } else if (stem == "bow") {
        // Each loop leaves from and returns to the point 0, -6; the knot drawn afterwards hides
        // where the two meet.
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -6);
            cairo_curve_to(cr, side * 6, -16, side * 14, -14, side * 13, -6);
            cairo_curve_to(cr, side * 14, 2, side * 6, 4, 0, -6);
            Plastic(cr, pal::bubblegum, -16, 4);
            Outline(cr, kLw);
        }
        Circle(cr, 0, -6, 3.5);
        Plastic(cr, pal::bubblegum.Darker(0.15), -9, -3);
        Outline(cr, kLw);
    } else if (stem == "fascinator") {
        for (int k = 0; k < 3; ++k) {
            // Angles in radians, negative because y grows downwards: -1.9, -1.45 and -1.0 fan from
            // left of upright to the right. The first feather ends near -5.8, -18.9, the last near
            // 9.7, -16.8. The brim and the disc then cover their common root.
            double a = -1.9 + k * 0.45;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -3);
            cairo_curve_to(cr, std::cos(a) * 8, std::sin(a) * 10, std::cos(a) * 14,
                           std::sin(a) * 16, std::cos(a) * 18, std::sin(a) * 20);
            Outline(cr, 2.5, k == 1 ? pal::mint : pal::grape);
        }
        Brim(cr, 8, 3, pal::cherry);
        Circle(cr, 0, -3, 3);
        Fill(cr, pal::lemon);
        Outline(cr, 1);
    } else if (stem == "pillbox") {
        Brim(cr, 10, 2.5, Hex(0x4ab8c8));
        cairo_rectangle(cr, -9, -9, 18, 9);
        Plastic(cr, Hex(0x4ab8c8), -9, 0);
        Outline(cr, kLw);
        Brim(cr, 9, 2, Hex(0x6ad0e0));
        // Brim draws only round the origin, so the origin is raised to the top of the wall for the
        // lid and put back by the opposite move. Without the second move the pearl would land 9
        // too high.
        cairo_translate(cr, 0, -9);
        Brim(cr, 9, 2.5, Hex(0x6ad0e0));
        cairo_translate(cr, 0, 9);
        Circle(cr, 8, -4, 2.5);
        Fill(cr, pal::white);
        Outline(cr, 1);
    }
}

// Uses the table's offsets unscaled. For the fedora the origin moves to x 24 + 3 = 27 and y 28 -
// 13 + 15 = 30; the spider's centre would then be at 27, 43, which is 13 below the brim.
void WornHat(Canvas& c, const HatRow& row) {
    // The brim meets the top of the head, 13 above the spider's centre; the picture's centre
    // is the hat table's offset from that centre.
    double bx = kHatW / 2.0 - row.xOffset, by = kHatH / 2.0 + (-13 - row.yOffset);
    cairo_translate(c.cr, bx, by);
    DrawHat(c.cr, row.stem);
}

// The hat alone, to go over the spider's dressing-room picture: its brim sits on the head
// when the picture's centre is put the hat table's offset, scaled by kx and ky (2.28 on
// phones; 4.3 and 3.3 on tablets), from the head's reference point.
void HatBox(Canvas& c, const HatRow& row) {
    // The same function draws both sizes, and the canvas scale is all that tells them apart.
    const bool tablet = c.s > 1;
    // The hat is drawn at k in both directions, so it keeps its proportions even on tablets, where
    // kx and ky differ; those two only convert the offsets.
    const double kx = tablet ? 4.3 : 2.28, ky = tablet ? 3.3 : 2.28, k = 2.28 * c.s;
    // The move comes before the scale because it is in canvas units. On a canvas of 180 by 200
    // with s at 1, the fedora's brim goes to x 90 + 6.84 = 96.84 and y 100 + 34.2 - 29.64 =
    // 104.56.
    cairo_translate(c.cr, c.w / 2 - kx * row.xOffset, c.h / 2 - ky * row.yOffset - 13 * k);
    cairo_scale(c.cr, k, k);
    DrawHat(c.cr, row.stem);
}

}  // namespace

// Walks the table once and registers a worn picture and a preview for each hat, with the empty
// pictures as the one exception.
void AddHatArt(Catalog& cat) {
    for (const HatRow& row : kHats) {
        std::string stem = row.stem;
        // The callbacks capture this copy by value, so they hold no reference to a local of the
        // loop. The stem inside is a pointer to a string literal, which lives as long as the
        // program.
        HatRow r = row;
        if (stem == "none") {
            // No hat: the worn picture is empty, and so is its preview.
            cat.Add("hat_none.png", 120, 120, [](Canvas&) {});
            cat.Add("hat_none_ipad.png", 180, 180, [](Canvas&) {});
            // Leaving here keeps "hat_none.png" from being added a second time below, and means
            // there is no "hatbox_none".
            continue;
        }
        cat.Add("hat_" + stem + ".png", kHatW, kHatH, [r](Canvas& c) { WornHat(c, r); });
        // Only the preview is added as a pair; the worn hat has a single size.
        cat.AddPair("hatbox_" + stem, 180, 200, [r](Canvas& c) { HatBox(c, r); });
    }
}

}  // namespace pibbet::art

/*
 * Draws the toy spider and its skull from simple shapes in a small coordinate system around the
 * origin, which the caller places and scales. DrawSpider paints limbs, then body, then either the
 * x-ray frame or the eye, all into an off-screen group that is laid down once at the end.
 * SpiderLook picks the variants, and some of its flags override others. SpiderSkins supplies the
 * colour and name parts for each skin.
 */
#include "spider.h"

#include <cmath>

#include "motifs.h"

namespace pibbet::art {

const std::vector<SpiderSkin>& SpiderSkins() {
    // Built on the first call and shared after that, so the returned reference stays good for the
    // rest of the run.
    static const std::vector<SpiderSkin> skins = {
        {"", "purple", "", pal::grape},
        {"_blk", "black", "black", Hex(0x4a4658)},
        {"_orng", "orng", "orng", pal::tangerine},
        {"_pink", "pink", "pink", pal::bubblegum},
        {"_grn", "green", "green", pal::lime},
        {"_red", "red", "red", pal::cherry},
        {"_yel", "yellow", "yellow", pal::lemon},
    };
    return skins;
}

namespace {

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::ink);
    // The ink is stroked first and 2.4 wider, so a rim of 1.2 shows on each side of the coloured
    // line.
    cairo_set_line_width(cr, width + 2.4);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void DrawSpider(cairo_t* cr, double cx, double cy, double scale, const Color& bodyColor,
                const SpiderLook& look) {
    cairo_save(cr);
    // Grouping lets the alpha at the end fade the spider as one picture; fading each part by
    // itself would show the limbs through the body.
    cairo_push_group(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, look.rot);
    // The last transform set is the first applied to the points, so the squash follows the
    // spider's own axes and turns with it.
    cairo_scale(cr, look.sx, look.sy);
    Color body = bodyColor;
    if (look.charred) body = body.Darker(0.65);
    // Comes after the charred test, so a ghost is white even when both flags are set.
    if (look.ghost) body = pal::white.Alpha(1);
    Color limbColor = body.Darker(0.15);

    // Antennae with candy tips and two stubby feet.
    double sw = look.legSwing;
    for (int side : {-1, 1}) {
        // Multiplying by side mirrors the pair. At rest the right antenna has a = 0.45 and its tip
        // lands near (9.9, -21.1). A positive swing spreads the antennae while it draws the feet
        // together. The limbs start inside the body's radius of 16, so the ball drawn next hides
        // their roots.
        double a = side * (0.45 + sw * 0.5);
        double tx = side * 6 + std::sin(a) * 9, ty = -13 - std::cos(a) * 9;
        Limb(cr, side * 6, -12, tx, ty, 2.2, limbColor);
        Circle(cr, tx, ty, 2.8);
        Plastic(cr, look.ghost ? pal::white : pal::lemon, ty - 3, ty + 3);
        Outline(cr, 1.1);
        double la = side * (0.35 - sw * 0.6);
        double fx = side * 7 + std::sin(la) * 8, fy = 12 + std::cos(la) * 8;
        Limb(cr, side * 7, 11, fx, fy, 3.4, limbColor);
    }

    // The ball of the body.
    Circle(cr, 0, 0, 16);
    Plastic(cr, body, -16, 16);
    Outline(cr, 2);
    Shine(cr, -7, -9, 6, 3.5, look.ghost ? 0.3 : 0.7);

    // The x-ray replaces the whole eye, so the pupil, lid and cross settings have no effect with
    // it.
    if (look.skeleton) {
        // X-ray: the toy's wire frame shows through.
        Circle(cr, 0, 0, 13);
        Fill(cr, pal::ink.Alpha(0.85));
        cairo_new_path(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, -9, i * 5.0 + 3);
            cairo_line_to(cr, 9, i * 5.0 + 3);
        }
        Outline(cr, 2.2, pal::white);
        Circle(cr, -4.5, -5, 3);
        Circle(cr, 4.5, -5, 3);
        Fill(cr, pal::white);
        cairo_new_path(cr);
    } else {
        // The eye: white, pupil, and a lid that comes down from above.
        Circle(cr, 0, 0, 10.5);
        Fill(cr, pal::white);
        Outline(cr, 1.6);
        cairo_save(cr);
        Circle(cr, 0, 0, 10);
        // Keeps an off-centre pupil and the square-cornered lid inside the white of the eye.
        cairo_clip(cr);
        if (look.crossEyes) {
            cairo_new_path(cr);
            cairo_move_to(cr, -5, -5);
            cairo_line_to(cr, 5, 5);
            cairo_move_to(cr, 5, -5);
            cairo_line_to(cr, -5, 5);
            Outline(cr, 2.6);
        } else if (look.pupil) {
            Circle(cr, look.lookX, look.lookY, 5.5);
            Fill(cr, pal::ink);
            cairo_new_path(cr);
            Circle(cr, look.lookX - 2, look.lookY - 2, 1.6);
            Fill(cr, pal::white);
            cairo_new_path(cr);
        }
        // Lid: its edge sits at eyeOpen of the way from the top of the eye to the bottom.
        double edge = -10 + (1 - look.eyeOpen) * 20 * 0.5 + (look.eyeOpen < 0.05 ? 10 : 0);
        if (look.lid && look.eyeOpen < 0.999) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -12, -12, 24, edge + 12);
            Plastic(cr, body.Darker(0.1), -12, edge);
            cairo_new_path(cr);
            cairo_move_to(cr, -11, edge);
            cairo_line_to(cr, 11, edge);
            Outline(cr, 1.8);
        }
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    // Popping the group also undoes the transforms set inside it, so the paint runs in the
    // caller's coordinates.
    cairo_paint_with_alpha(cr, look.alpha * (look.ghost ? 0.7 : 1));
    cairo_restore(cr);
}

void DrawSkull(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    // Runs clockwise over the crown from about (-10.7, 3.4) to (10.7, 3.4); the two lines and the
    // close add the narrower jaw.
    cairo_arc(cr, 0, -2, 12, M_PI * 0.85, M_PI * 2.15);
    cairo_line_to(cr, 7, 10);
    cairo_line_to(cr, -7, 10);
    cairo_close_path(cr);
    Plastic(cr, pal::cream, -14, 10);
    Outline(cr, 1.8);
    Circle(cr, -4.5, -1, 3.6);
    Circle(cr, 4.5, -1, 3.6);
    Fill(cr, pal::ink);
    cairo_new_path(cr);
    Polygon(cr, {0, 3, -2, 6.5, 2, 6.5});
    Fill(cr, pal::ink);
    cairo_new_path(cr);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 3.0, 8);
        cairo_line_to(cr, i * 3.0, 11);
    }
    Outline(cr, 1.2);
    cairo_restore(cr);
}

}  // namespace pibbet::art

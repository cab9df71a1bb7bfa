// The playing spider: still body parts, arms and hands per colour, the 300-frame animation
// sheet per colour, the flame of the beat-level flight and the colour previews.
#include <algorithm>
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "spider.h"

namespace pibbet::art {
namespace {

// Draws the spider, its loose parts and the flame with cairo and registers each as a named picture
// or sheet in a Catalog. AddSpiderArt walks the skins and binds each colour by value into the
// drawing lambdas, so none of them refers back to the skin. For the animations SpiderFrame turns a
// frame number into a set from kSets and a progress t from 0 to 1, poses a SpiderLook and hands it
// to DrawSpider. Larger moves leave through FrameOffset rather than the drawing. SpiderSheet lists
// its sequences from the same kSets, so names and frame ranges agree with what is drawn.
constexpr int kFrame = 72;  // spider sheet cells; the body is 32 across

struct SpiderSet {
    const char* name;
    // `first` counts from 1, and each set starts where the one before ends: 1 + 30 = 31, and so on
    // to 265 + 36 - 1 = 300. Changing a count means moving every later `first`, working out `ms`
    // again and changing the sheet's total.
    int first, count, ms;
};

// One frame layout for all seven colours; play time = frames / 21 x 0.5 s.
const SpiderSet kSets[] = {
    {"pibbet_deathskull", 1, 30, 714},         {"pibbet_idle_01", 31, 75, 1786},
    {"pibbet_electrocution", 106, 23, 548},    {"pibbet_suction_anim", 129, 65, 1548},
    {"pibbet_rigormortis_legs", 194, 30, 714}, {"pibbet_longdrop01", 224, 8, 190},
    {"pibbet_longdrop02", 232, 8, 190},        {"pibbet_killpeg_death", 240, 25, 595},
    {"pibbet_killpeg_flyaway", 265, 36, 857},
};

// A smooth step with no speed at either end: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1
// gives 1. It expects t within 0 to 1, since the cubic turns back outside that range.
double Ease(double t) {
    return t * t * (3 - 2 * t);
}
double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
// Gives the progress of t through the stretch a to b, held at 0 before it and at 1 after it;
// Span(0.45, 0.35, 0.55) is 0.5. The ends must differ, because b - a is the divisor.
double Span(double t, double a, double b) {
    return Clamp01((t - a) / (b - a));
}

void Bolt(cairo_t* cr, double x0, double y0, double x1, double y1, Dice& dice) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Only the four points at 0.2 to 0.8 of the way are shaken, by up to 4 on each axis. The two
    // ends stay exact, so a bolt starts and lands where the caller asked.
    for (int i = 1; i < 5; ++i) {
        double t = i / 5.0;
        cairo_line_to(cr, x0 + (x1 - x0) * t + dice.Range(-4, 4),
                      y0 + (y1 - y0) * t + dice.Range(-4, 4));
    }
    cairo_line_to(cr, x1, y1);
    Spark(cr, pal::lemon, 1.8);
}

void Puff(cairo_t* cr, double cx, double cy, double r, double alpha) {
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        Circle(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.5, r * 0.55);
    }
    // One fill after the loop paints the six circles together, so a low alpha does not build up
    // where they overlap. The puff reaches 0.6 r + 0.55 r = 1.15 r sideways: about 30 for r = 26,
    // inside the 36 of half a cell.
    SetColor(cr, Hex(0xb8b0c8, alpha));
    cairo_fill(cr);
}

void SpiderFrame(Canvas& c, int f, FrameOffset& off, const Color& col) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    // The first set is the fallback for a frame number outside every range. The tests use f + 1
    // because f counts from 0 and `first` from 1: f = 30 becomes 31, which is frame i = 0 of
    // pibbet_idle_01.
    const SpiderSet* set = &kSets[0];
    for (const SpiderSet& s : kSets) {
        if (f + 1 >= s.first && f + 1 < s.first + s.count) set = &s;
    }
    int i = f + 1 - set->first;
    // Dividing by count - 1 lets t reach exactly 1 on the last frame, so each pose can finish its
    // move. The test keeps a set of one frame from dividing by zero.
    double t = set->count > 1 ? double(i) / (set->count - 1) : 0;
    std::string name = set->name;
    SpiderLook look;
    look.eyeOpen = 0.6;
    // The seed depends on the frame and not on the colour, so the shaking is not tied to a skin.
    Dice dice(f + 11);

    if (name == "pibbet_deathskull") {
        if (t < 0.35) {
            look.charred = true;
            look.crossEyes = true;
            look.sx = look.sy = 1 + 0.05 * std::sin(i * 2.5);
            DrawSpider(cr, cx + std::sin(i * 3.0) * 1.5, cy, 1, col, look);
            Puff(cr, cx + 8, cy - 16 - i * 1.5, 5 + i, 0.6);
        } else if (t < 0.55) {
            // The spider shrinks to 0.6 and fades out behind a growing puff. At k = 1 the puff has
            // radius 26 and alpha 0.6, close to the 27 and 0.6 with which the next stage begins,
            // so the smoke carries on across the change to the skull.
            double k = Span(t, 0.35, 0.55);
            look.charred = true;
            look.crossEyes = true;
            look.alpha = 1 - k;
            DrawSpider(cr, cx, cy, 1 - 0.4 * k, col, look);
            Puff(cr, cx, cy, 14 + 12 * k, 0.9 - 0.3 * k);
        } else {
            double k = Span(t, 0.55, 1);
            // The skull pops up, overshoots and settles.
            double sc = k < 0.4 ? Ease(k / 0.4) * 1.2 : 1.2 - 0.2 * Ease((k - 0.4) / 0.6);
            // The added 1 keeps the radius above zero on the last frame, where k is 1 and the
            // alpha has dropped to nothing.
            Puff(cr, cx, cy, 26 * (1 - k) + 1, 0.6 * (1 - k));
            DrawSkull(cr, cx, cy + 2, sc);
            off.oy = -6 * std::sin(k * M_PI);
        }
    } else if (name == "pibbet_idle_01") {
        // Looks left, looks right, blinks, then hops and shakes the antennae.
        double lx = 0;
        // Each glance is half a sine wave, so the eye leaves the middle, reaches 4 to one side and
        // is back at 0 when the next stage starts. From t = 0.6 on lx stays 0.
        if (t < 0.3)
            lx = -4 * std::sin(Span(t, 0, 0.3) * M_PI);
        else if (t < 0.6)
            lx = 4 * std::sin(Span(t, 0.3, 0.6) * M_PI);
        look.lookX = lx;
        // The absolute cosine runs 1, 0, 1 over the stretch, which shuts the eye once at t = 0.66
        // and opens it to the same 0.6 as before.
        if (t > 0.6 && t < 0.72) look.eyeOpen = 0.6 * std::abs(std::cos(Span(t, 0.6, 0.72) * M_PI));
        if (t > 0.75) {
            double k = Span(t, 0.75, 1);
            // One full wave. At k = 0.25 the body is 0.88 high, 1.08 wide and lifted by 5; at k =
            // 0.75 it is 1.12 high and 0.92 wide, and the max below keeps the offset at 0 so that
            // it does not sink under its resting place.
            double hop = std::sin(k * M_PI * 2);
            look.sy = 1 - 0.12 * hop;
            look.sx = 1 + 0.08 * hop;
            look.legSwing = 0.4 * std::sin(k * M_PI * 6);
            look.eyeOpen = 0.85;
            off.oy = -5 * std::max(0.0, std::sin(k * M_PI * 2));
        }
        DrawSpider(cr, cx, cy, 1, col, look);
    } else if (name == "pibbet_electrocution") {
        // Integer division holds each state for two frames: i = 0 and 1 show the spider, 2 and 3
        // the skeleton, then it repeats. Charring begins at i = 16 of 23, the first frame where i
        // / 22 passes 0.7.
        bool flash = (i / 2) % 2 == 1;
        look.skeleton = flash;
        look.eyeOpen = 1;
        look.legSwing = dice.Range(-0.5, 0.5);
        look.charred = t > 0.7;
        look.sx = look.sy = 1.05 + 0.05 * std::sin(i * 2.0);
        DrawSpider(cr, cx + dice.Range(-2, 2), cy + dice.Range(-2, 2), 1, col, look);
        for (int b = 0; b < 3; ++b) {
            double a = dice.Range(0, 2 * M_PI);
            // Each bolt runs outward along one angle from radius 12, under the edge of a body 32
            // across, to 32, which is still within the 36 of half a cell.
            Bolt(cr, cx + std::cos(a) * 12, cy + std::sin(a) * 12, cx + std::cos(a) * 32,
                 cy + std::sin(a) * 32, dice);
        }
    } else if (name == "pibbet_suction_anim") {
        // Surprise, a stretch up into the tube, then gone.
        look.eyeOpen = 1;
        // Span holds its end value, so the eye stays turned up at -4 for the later stages too.
        look.lookY = -4 * Span(t, 0, 0.15);
        if (t < 0.15) {
            look.sy = 1 + 0.1 * std::sin(Span(t, 0, 0.15) * M_PI);
            DrawSpider(cr, cx, cy, 1, col, look);
        } else if (t < 0.6) {
            // This stage ends at height 2.1, width 0.6 and offset -14, the very numbers from which
            // the next one starts. Change them in both places or the spider jumps at t = 0.6.
            double k = Ease(Span(t, 0.15, 0.6));
            look.sy = 1 + 1.1 * k;
            look.sx = 1 - 0.4 * k;
            look.legSwing = -0.6 * k;
            DrawSpider(cr, cx, cy, 1, col, look);
            off.oy = -14 * k;
        } else if (t < 0.9) {
            double k = Ease(Span(t, 0.6, 0.9));
            look.sy = 2.1 - 1.2 * k;
            look.sx = 0.6 - 0.3 * k;
            // Nothing is drawn from t = 0.9 on: the last seven of the 65 frames, i = 58 to 64, are
            // left empty because the spider has gone up the tube.
            DrawSpider(cr, cx, cy, 1 - 0.75 * k, col, look);
            off.oy = -14 - 26 * k;
        }
    } else if (name == "pibbet_rigormortis_legs") {
        look.rot = M_PI;
        look.crossEyes = true;
        // The factor 1 - t wears the twitching down to nothing, so the last frame lies still.
        look.legSwing = 0.3 * std::sin(i * 1.7) * (1 - t);
        DrawSpider(cr, cx, cy, 1, col, look);
    } else if (name == "pibbet_longdrop01" || name == "pibbet_longdrop02") {
        // The two drops share one pose; `side` mirrors the sideways look and the sway, while the
        // legs swing alike in both.
        double side = name == "pibbet_longdrop01" ? 1 : -1;
        look.eyeOpen = 1;
        look.lookY = -4;
        look.lookX = side * 2;
        look.sy = 1.2;
        look.sx = 0.9;
        look.legSwing = 0.5 * std::sin(i * 1.6);
        look.rot = side * 0.15 * std::sin(i * 0.8);
        DrawSpider(cr, cx, cy, 1, col, look);
        // Speed lines above the falling spider.
        cairo_new_path(cr);
        for (int k = -1; k <= 1; ++k) {
            // The lines jump by 3 on every other frame. Their upper ends reach 34 above the centre
            // at most, within the 36 of half a cell.
            double x = cx + k * 8, y = cy - 22 - (i % 2) * 3;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 9);
        }
        Outline(cr, 2, pal::white.Alpha(0.8));
    } else if (name == "pibbet_killpeg_death") {
        look.crossEyes = true;
        if (t < 0.2) {
            double k = Span(t, 0, 0.2);
            look.sx = 1 + 0.35 * k;
            look.sy = 1 - 0.3 * k;
        } else if (t < 0.6) {
            double k = Span(t, 0.2, 0.6);
            // Width runs on from the 1.35 of the squash to 0.9, and the turn ends at 0.8, where
            // the last stage holds it. The sine brings the lift back to 0.
            look.sx = 1.35 - 0.45 * k;
            look.sy = 0.7 + 0.4 * k;
            off.oy = -10 * std::sin(k * M_PI);
            look.rot = k * 0.8;
        } else {
            double k = Span(t, 0.6, 1);
            look.rot = 0.8;
            look.sx = look.sy = 0.9 - 0.2 * k;
            look.alpha = 1 - 0.4 * k;
        }
        DrawSpider(cr, cx, cy, 1, col, look);
        if (t > 0.6) {
            // Drawn after the body so the flash lies over it. It grows from radius 14 to 32 while
            // its alpha falls from 0.8 to 0, so it is gone on the last frame.
            Star(cr, cx, cy, 14 + 18 * Span(t, 0.6, 1), 6 + 6 * Span(t, 0.6, 1), 8);
            SetColor(cr, pal::white.Alpha(0.8 * (1 - Span(t, 0.6, 1))));
            cairo_fill(cr);
        }
    } else {  // pibbet_killpeg_flyaway: the spirit floats up with a halo
        look.ghost = true;
        look.eyeOpen = 0.35;
        look.alpha = 1 - Span(t, 0.7, 1);
        look.legSwing = 0.3 * std::sin(t * M_PI * 6);
        DrawSpider(cr, cx, cy + 4, 0.8, col, look);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 15);
        cairo_scale(cr, 1, 0.35);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
        // The path keeps the flattened shape after the restore, but the pen does not: stroking now
        // gives the halo an even 2.5 line, where stroking under the scale would thin it at the top
        // and bottom.
        cairo_restore(cr);
        SetColor(cr, pal::lemon.Alpha(look.alpha));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        off.ox = 6 * std::sin(t * M_PI * 4);
        // The climb of 80 goes into the offset because it is more than the cell's height of 72.
        // The halo above uses look.alpha, so it fades together with the spirit.
        off.oy = -80 * Ease(t);
    }
}

void FlameFrame(Canvas& c, int f) {
    // A comet of candy fire; the spider rides at the centre and the tail streams behind it.
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    // One turn over 72 frames. The waves below use the whole multiples 6 and 4, so frame 72 would
    // equal frame 0 and the loop has no seam; a fraction there would make it jump.
    double phase = f * 2 * M_PI / 72;
    const Color layers[] = {pal::cherry, pal::tangerine, pal::lemon, pal::white};
    for (int l = 0; l < 4; ++l) {
        // Each layer is shorter and thinner than the one beneath, from 56 by 20 down to 23 by 6.5,
        // so every colour keeps a visible rim. The longest tail is 56 x 1.08, about 60.5, inside
        // the 64 of half a cell.
        double len = 56 - l * 11, wid = 20 - l * 4.5;
        double flick = 1 + 0.08 * std::sin(phase * 6 + l);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 14 - l * 2, cy);
        cairo_curve_to(cr, cx + 12, cy - wid, cx - len * 0.4, cy - wid * flick, cx - len * flick,
                       cy + 3 * std::sin(phase * 4 + l));
        cairo_curve_to(cr, cx - len * 0.4, cy + wid * flick, cx + 12, cy + wid, cx + 14 - l * 2,
                       cy);
        SetColor(cr, layers[l].Alpha(0.9));
        cairo_fill(cr);
    }
}

Sheet SpiderSheet(const SpiderSkin& skin) {
    Sheet sheet;
    sheet.image = "pibbet_anims" + skin.suffix + ".png";
    sheet.jsons = {"pibbet_anims" + skin.suffix + ".json"};
    sheet.frameW = sheet.frameH = kFrame;
    // Must equal the sum of the counts in kSets.
    sheet.count = 300;
    Color col = skin.color;
    sheet.draw = [col](Canvas& c, int f, FrameOffset& off) { SpiderFrame(c, f, off, col); };
    for (const SpiderSet& s : kSets)
        sheet.sequences.push_back(Run(s.name, s.first, s.count, s.ms, 1));
    return sheet;
}

// Still pictures centred on the spider's centre.
void Body(Canvas& c, const Color& col) {
    SpiderLook look;
    // Pupil and lid are left off because they are pictures of their own, pibbet_pupil.png and the
    // pibbet_eyelid files.
    look.pupil = false;
    look.lid = false;
    DrawSpider(c.cr, c.w / 2, c.h / 2, 1, col, look);
}

// The lid sits at (-4, -6) from the body centre, so the eye centre is at (+4, +6) from ours.
void Eyelid(Canvas& c, const Color& col) {
    cairo_t* cr = c.cr;
    double ex = c.w / 2 + 4, ey = c.h / 2 + 6, edge = ey - 6;
    cairo_save(cr);
    // The clip rounds the lid off to the eye's shape. Its radius of 10.3 is slightly more than the
    // white 10 of pibbet_stencil.png, and it must be lifted again before the shine, which is drawn
    // unclipped.
    Circle(cr, ex, ey, 10.3);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, ex - 12, ey - 12, 24, edge - (ey - 12));
    Plastic(cr, col.Darker(0.1), ey - 12, edge);
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 11, edge);
    cairo_line_to(cr, ex + 11, edge);
    Outline(cr, 1.8);
    cairo_restore(cr);
    Shine(cr, ex - 3, ey - 9, 4, 1.5, 0.5);
}

// The arm stretches from the spider's centre (left edge) toward a peg; 91 long at scale 1.
void Arm(Canvas& c, const Color& col) {
    cairo_t* cr = c.cr;
    double cy = c.h / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, cy - 4.5);
    cairo_curve_to(cr, 40, cy - 4, 70, cy - 3, 89, cy - 2.5);
    // The half circle joins the points 2.5 above and below the middle where the two edges end, so
    // the outline has no step. The arm tapers from 9 thick to 5.
    cairo_arc(cr, 89, cy, 2.5, -M_PI / 2, M_PI / 2);
    cairo_curve_to(cr, 70, cy + 3, 40, cy + 4, 0, cy + 4.5);
    cairo_close_path(cr);
    Plastic(cr, col.Darker(0.1), cy - 5, cy + 5);
    Outline(cr, 1.5);
    for (int k = 0; k < 5; ++k) {
        Circle(cr, 24 + k * 13, cy + 1.5, 1.3 - k * 0.12);
        SetColor(cr, col.Lighter(0.55));
        cairo_fill(cr);
    }
    Shine(cr, 45, cy - 2, 30, 1.2, 0.5);
}

// The tentacle's tip curled round a peg (the peg is 15 across and shows through the middle).
void Hand(Canvas& c, const Color& col) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    cairo_new_path(cr);
    // The sweep from -45 to 279 degrees leaves a gap at the upper right that makes the ring read
    // as a curl. The coloured band is 5 wide on radius 10, so its inner edge lies at 7.5, just the
    // rim of a 15-wide peg.
    cairo_arc(cr, cx, cy, 10, -M_PI * 0.25, M_PI * 1.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 7.5);
    // Keeps the path for the narrower coloured stroke, which leaves 1.25 of ink on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, col.Darker(0.05));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI * 0.1 + k * M_PI * 0.35;
        Circle(cr, cx + std::cos(a) * 10, cy + std::sin(a) * 10, 1);
        SetColor(cr, col.Lighter(0.6));
        cairo_fill(cr);
    }
}

void Preview(Canvas& c, const Color& col, const Color& box) {
    // The spider standing in a little candy box, for the shop's cards.
    cairo_t* cr = c.cr;
    // The layout is measured for a width of 120, so at 90 every length shrinks by 0.75 and the
    // spider's scale is 2.3 x 0.75 = 1.725.
    double s = c.w / 120;
    RoundRect(cr, 6 * s, 6 * s, c.w - 12 * s, c.h - 12 * s, 16 * s);
    Plastic(cr, box, 6 * s, c.h - 6 * s);
    Outline(cr, 3 * s);
    RoundRect(cr, 14 * s, 14 * s, c.w - 28 * s, c.h - 28 * s, 10 * s);
    Fill(cr, box.Lighter(0.55));
    cairo_new_path(cr);
    Sprinkles(c, 10, 5, 0.35);
    SpiderLook look;
    look.eyeOpen = 0.8;
    DrawSpider(cr, c.w / 2, c.h / 2 + 4 * s, 2.3 * s, col, look);
    Shine(cr, c.w * 0.35, c.h * 0.2, c.w * 0.22, c.h * 0.06, 0.7);
}

// The spider alone, for the dressing room and the purchase confirmation, where a hat
// picture goes over it. Its centre lies 2 kx right of and `lift` above the picture's centre
// (kx 2.28 and lift 22 on phones, 4.3 and 72 on tablets), where the screens put the head.
void DressingPreview(Canvas& c, const Color& col, bool tablet) {
    const double k = 2.28 * c.s;
    // These are given per device because no single factor fits both: the sideways shift grows
    // about 1.9 times on tablets, the lift about 3.3 times. Only the spider's size follows c.s.
    const double dx = tablet ? 2 * 4.3 : 2 * 2.28, lift = tablet ? 72 : 22;
    SpiderLook look;
    look.eyeOpen = 0.8;
    DrawSpider(c.cr, c.w / 2 + dx, c.h / 2 - lift, k, col, look);
}

}  // namespace

void AddSpiderArt(Catalog& cat) {
    for (const SpiderSkin& skin : SpiderSkins()) {
        Color col = skin.color;
        cat.Add("pibbet_body" + skin.suffix + ".png", 48, 48, [col](Canvas& c) { Body(c, col); });
        cat.Add("pibbet_eyelid" + skin.suffix + ".png", 32, 20,
                [col](Canvas& c) { Eyelid(c, col); });
        cat.Add("pibbet_arm" + skin.suffix + ".png", 91, 12, [col](Canvas& c) { Arm(c, col); });
        cat.Add("pibbet_hand" + skin.suffix + ".png", 28, 28, [col](Canvas& c) { Hand(c, col); });
        cat.AddSheet(SpiderSheet(skin));
        cat.Add("hatbox_pibbet_" + skin.preview + "_md.png", 160, 200,
                [col](Canvas& c) { DressingPreview(c, col, false); });
        cat.Add(
            "hatbox_pibbet_" + skin.preview + "_lg.png", 240, 330,
            [col](Canvas& c) { DressingPreview(c, col, true); }, kTabletScale);
        // A skin with an empty shop name gets no shop card, but all its other pictures are still
        // made.
        if (!skin.shop.empty()) {
            cat.AddPair("shop_pibbet_" + skin.shop, 90, 90,
                        [col](Canvas& c) { Preview(c, col, pal::bubblegum); });
        }
    }
    // The pupil moves inside the eye; the stencil (white shows, black hides) keeps it there.
    cat.Add("pibbet_pupil.png", 16, 16, [](Canvas& c) {
        Circle(c.cr, 8, 8, 5.5);
        Fill(c.cr, pal::ink);
        cairo_new_path(c.cr);
        Circle(c.cr, 6, 6, 1.6);
        Fill(c.cr, pal::white);
    });
    cat.Add("pibbet_stencil.png", 32, 32, [](Canvas& c) {
        SetColor(c.cr, Hex(0x000000));
        cairo_paint(c.cr);
        Circle(c.cr, 16, 16, 10);
        Fill(c.cr, pal::white);
    });
    // Off-screen marker: an arrow pointing up at the spider above the view.
    cat.Add("oobIndicator.png", 32, 32, [](Canvas& c) {
        Polygon(c.cr, {16, 2, 30, 18, 21, 18, 21, 30, 11, 30, 11, 18, 2, 18});
        Plastic(c.cr, pal::bubblegum, 2, 30);
        Outline(c.cr, 2.5);
    });
    // 72 frames at the spider sheet's pace come to 72 / 21 x 0.5 s, or 1714 ms.
    cat.AddSheet(GridSheet("flameAnim.png", {"flameAnim.json"}, 128, 64, 72, FlameFrame,
                           {Run("pibbet_fire", 1, 72, 1714, 0)}));
}

}  // namespace pibbet::art

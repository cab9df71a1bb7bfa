// The story between the acts and the ending: Pibbet's capsule cracking inside the machine, his
// flight at the glass, the child outside, the days and nights in the street, the door bursting
// and the last picture over the end credits. Panels are drawn centred, in phone units.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"
#include "spider.h"

namespace pibbet::art {
namespace {

// Builds the story pictures as small scenes and registers them by name and size. A Scene draws
// round the origin; Panel wraps one in a clipped comic frame, Centred moves and scales it onto a
// Canvas, and Scenes registers a list that shares one size. Scenes without Panel have no
// background, and at panel size they share the panel's centre, so their coordinates line up with
// it as layers. Only the last picture skips Centred and measures from its top left corner. Helpers
// such as Machine, Ground and Gumballs take a position or a dimming so that day, night and
// close-up views reuse the same shapes.
constexpr int kPanelW = 576, kPanelH = 420;  // as the opening story's panels
const Color kSkin = Hex(0xffd2b0), kHair = Hex(0x7a4a2a), kBrick = Hex(0xb0524a);
const Color kStreet = Hex(0x6d6a80), kGrass = Hex(0x6ac85a);

using Scene = std::function<void(cairo_t*)>;

// Draws in phone units with the origin at the picture's centre.
std::function<void(Canvas&)> Centred(Scene scene) {
    // The scene is captured by copy, so the function stays usable after the list it came from is
    // gone. The move comes before the scaling, because the centre is measured in canvas units; the
    // other way round c.s would stretch it too.
    return [scene](Canvas& c) {
        cairo_save(c.cr);
        cairo_translate(c.cr, c.w / 2, c.h / 2);
        cairo_scale(c.cr, c.s, c.s);
        scene(c.cr);
        cairo_restore(c.cr);
    };
}

void PanelPath(cairo_t* cr) {
    // Set in by 6, half of the 12-wide frame stroke, so the frame's outer edge falls exactly on
    // the picture's edge: -288 + 6 - 6 = -288.
    RoundRect(cr, -kPanelW / 2.0 + 6, -kPanelH / 2.0 + 6, kPanelW - 12, kPanelH - 12, 28);
}

// A comic panel: the scene clipped to a rounded frame of cherry plastic.
Scene Panel(Scene inside) {
    return [inside](cairo_t* cr) {
        cairo_save(cr);
        PanelPath(cr);
        cairo_clip(cr);
        inside(cr);
        // Lifts the clip before the frame is drawn, or the outer half of its stroke would be cut
        // away. cairo_clip used up the path, so PanelPath has to lay it again.
        cairo_restore(cr);
        PanelPath(cr);
        cairo_set_line_width(cr, 12);
        SetColor(cr, pal::cherry);
        cairo_stroke_preserve(cr);
        Outline(cr, 3);
    };
}

void Sky(cairo_t* cr, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -200, 0, 200);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // Paints everything inside the current clip. Beyond -200 and 200 the gradient holds its end
    // colours, which covers the few units by which a panel is taller.
    cairo_paint(cr);
    // The context keeps its own reference to the source pattern, so ours can be released at once.
    cairo_pattern_destroy(p);
}

void Gumballs(cairo_t* cr, double cx, double cy, double r, int count, unsigned seed, double dim) {
    const Color colors[] = {pal::bubblegum, pal::lemon, pal::mint, pal::sky,
                            pal::tangerine, pal::grape, pal::lime};
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the balls evenly over the area; a plain draw would crowd them at
        // the centre. A draw of 0.25 gives half the radius.
        double a = dice.Range(0, 6.283), d = std::sqrt(dice.Next()) * r;
        // The absolute sine folds the upper half down, so the balls lie as a heap with centres
        // between 0.1 r and 0.9 r below cy. Later balls cover earlier ones.
        double x = cx + std::cos(a) * d, y = cy + std::abs(std::sin(a)) * d * 0.8 + r * 0.1;
        Circle(cr, x, y, r * 0.16);
        Plastic(cr, colors[i % 7].Darker(dim), y - r * 0.16, y + r * 0.16);
        Outline(cr, 1.5);
    }
}

// A gumball machine standing on the ground at (cx, foot), h tall.
void Machine(cairo_t* cr, double cx, double foot, double h, double dim = 0) {
    // All measures below are for a machine 260 tall and scale with k. The cap's top comes to 264 k
    // above the foot, slightly more than h, which counts when fitting the machine into a picture.
    const double k = h / 260;
    const double globeR = 80 * k, globeY = foot - 170 * k;
    Polygon(cr, {cx - 60 * k, foot - 100 * k, cx + 60 * k, foot - 100 * k, cx + 80 * k, foot,
                 cx - 80 * k, foot});
    Plastic(cr, pal::cherry.Darker(dim), foot - 100 * k, foot);
    Outline(cr, 3);
    RoundRect(cr, cx - 26 * k, foot - 60 * k, 52 * k, 40 * k, 8 * k);
    Fill(cr, pal::night.Darker(dim));
    Outline(cr, 2);
    Circle(cr, cx, foot - 82 * k, 9 * k);
    Plastic(cr, pal::chrome.Darker(dim), foot - 91 * k, foot - 73 * k);
    Outline(cr, 2);
    Circle(cr, cx, globeY, globeR);
    Fill(cr, pal::aqua.Lighter(0.55).Darker(dim).Alpha(0.9));
    // Drops the globe's circle so it cannot join the path of the first ball.
    cairo_new_path(cr);
    Gumballs(cr, cx, globeY, globeR * 0.9, 26, 5, dim);
    // The circle is laid again because the balls have replaced the path. Outlining it after them
    // puts the rim in front of the heap.
    Circle(cr, cx, globeY, globeR);
    Outline(cr, 3);
    Shine(cr, cx - globeR * 0.35, globeY - globeR * 0.45, globeR * 0.3, globeR * 0.16, 0.6);
    RoundRect(cr, cx - 30 * k, globeY - globeR - 14 * k, 60 * k, 18 * k, 6 * k);
    Plastic(cr, pal::cherry.Darker(dim), globeY - globeR - 14 * k, globeY - globeR + 4 * k);
    Outline(cr, 2.5);
}

// The child's face peering in, eyes at (cx ± 28, cy - 8) at scale 1.
void Child(cairo_t* cr, double cx, double cy, double k, bool eyesOpen = true) {
    Circle(cr, cx, cy, 90 * k);
    Plastic(cr, kSkin, cy - 90 * k, cy + 90 * k);
    Outline(cr, 3);
    // The arc over the top is closed by a straight chord, which makes the fringe. Its radius is 2
    // more than the face's, so the hair covers the edge of the head.
    cairo_arc(cr, cx, cy - 10 * k, 92 * k, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    Fill(cr, kHair);
    Outline(cr, 3);
    for (double side : {-1.0, 1.0}) {
        // At k = 1.3 the eyes lie 39 to each side of the middle, the same spacing as the closed
        // eyes drawn for interstitial02_eyesclosed.
        const double ex = cx + side * 30 * k, ey = cy + 6 * k;
        if (eyesOpen) {
            Circle(cr, ex, ey, 14 * k);
            Fill(cr, pal::white);
            Outline(cr, 2);
            Circle(cr, ex + 3 * k, ey + 2 * k, 7 * k);
            Fill(cr, pal::ink);
            cairo_new_path(cr);
        }
        Circle(cr, cx + side * 52 * k, cy + 36 * k, 12 * k);
        Fill(cr, pal::bubblegum.Alpha(0.45));
        // Also clears the way for the mouth: cairo_arc draws a line from any current point, which
        // would run from the cheek to the smile.
        cairo_new_path(cr);
    }
    cairo_arc(cr, cx, cy + 40 * k, 22 * k, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 4 * k);
    SetColor(cr, pal::ink);
    cairo_stroke(cr);
}

void ClosedEyes(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        // A patch of skin hides the open eye. Its radius of 15 covers Child's eye of 14 plus the
        // outer half of the 2-wide outline; the lid line is then drawn over the patch.
        Circle(cr, side * 30, 0, 15);
        Fill(cr, kSkin);
        cairo_new_path(cr);
        cairo_arc(cr, side * 30, -4, 13, 0.1 * M_PI, 0.9 * M_PI);
        cairo_set_line_width(cr, 3.5);
        SetColor(cr, pal::ink);
        cairo_stroke(cr);
    }
}

void Pibbet(cairo_t* cr, double cx, double cy, double scale, double dim = 0, double eye = 0.9) {
    // Fields not named here keep SpiderLook's defaults. The leg swing is fixed at 0.3, so a scene
    // that wants another calls DrawSpider itself.
    DrawSpider(cr, cx, cy, scale, pal::grape.Darker(dim), {.eyeOpen = eye, .legSwing = 0.3});
}

// A capsule of two plastic halves; `open` splits it.
void Capsule(cairo_t* cr, double cx, double cy, double r, double open) {
    // Angles grow clockwise with y pointing down, so this is the upper half. Each half moves by
    // `open`, which makes the gap twice that: 45 parts them by 90, and 0 lets the flat edges meet
    // at cy.
    cairo_arc(cr, cx, cy - open, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Fill(cr, pal::bubblegum.Alpha(0.85));
    Outline(cr, 3);
    cairo_arc(cr, cx, cy + open, r, 0, M_PI);
    cairo_close_path(cr);
    Fill(cr, pal::aqua.Alpha(0.7));
    Outline(cr, 3);
}

void Burst(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    Star(cr, cx, cy, r, r * 0.55, 10);
    Fill(cr, c);
    Outline(cr, 2.5);
}

void Exclaim(cairo_t* cr, double cx, double cy) {
    Burst(cr, cx, cy, 46, pal::lemon);
    Text(cr, "!", cx, cy + 12, 50, pal::cherry, 3);
}

void Crack(cairo_t* cr, double r) {
    // A fixed seed gives the same crack on each call, only larger or smaller with r.
    Dice dice(11);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 9; ++i) {
        // Nine rays 0.7 apart make 6.3, about one full turn, and the added 0 to 0.4 breaks the
        // even spacing.
        double a = i * 0.7 + dice.Range(0, 0.4), x = 0, y = 0;
        cairo_move_to(cr, 0, 0);
        for (int j = 1; j <= 3; ++j) {
            // The factor never exceeds 1, so no point lies farther out than its third of r, and
            // the last stays within r. For r = 80 the first bend is 21 to 27 from the centre.
            double d = r * j / 3 * dice.Range(0.8, 1);
            x = std::cos(a + dice.Range(-0.2, 0.2)) * d;
            y = std::sin(a + dice.Range(-0.2, 0.2)) * d;
            cairo_line_to(cr, x, y);
        }
    }
    SetColor(cr, pal::white.Alpha(0.95));
    cairo_stroke(cr);
    Circle(cr, 0, 0, r * 0.12);
    Fill(cr, pal::white.Alpha(0.6));
    cairo_new_path(cr);
}

void MachineInside(cairo_t* cr) {
    Sky(cr, pal::night, pal::grape.Darker(0.5));
    // Only the bottom of the panel fills up: the highest a ball can reach is 120 + 33 - 53 = 100.
    // The fixed seed keeps the heap the same in each panel that uses it.
    Gumballs(cr, 0, 120, 330, 90, 3, 0.35);
}

void Ground(cairo_t* cr, double top, const Color& grass, const Color& street) {
    // Runs from -400 to 400, well past the panel's edges at 288, so the sides of the shape and its
    // outline stay out of sight.
    cairo_rectangle(cr, -400, top, 800, 400);
    Fill(cr, street);
    cairo_new_path(cr);
    cairo_rectangle(cr, -400, top, 800, 10);
    Fill(cr, pal::chrome.Darker(0.2));
    cairo_new_path(cr);
    cairo_move_to(cr, -400, top);
    // The hill rises about 69 above the street line, not the full 120 of its control point, and
    // comes down at x = 60.
    cairo_curve_to(cr, -200, top - 120, 0, top - 60, 60, top);
    cairo_close_path(cr);
    Fill(cr, grass);
    Outline(cr, 3);
}

void Stars(cairo_t* cr, unsigned seed) {
    Dice dice(seed);
    for (int i = 0; i < 40; ++i) {
        // No star's centre lies below y = 60, well above the 172 where the street of
        // outro_panel02_fgd begins.
        Circle(cr, dice.Range(-300, 300), dice.Range(-200, 60), dice.Range(1, 2.5));
        Fill(cr, pal::white.Alpha(dice.Range(0.4, 0.9)));
        cairo_new_path(cr);
    }
}

// The machine's chrome door, as the close-up wears it, knocked askew.
void Door(cairo_t* cr, double tilt) {
    cairo_save(cr);
    // The tilt is in radians and turns about the door's middle. At 0.5, some 29 degrees, the
    // corners reach about 78 across and 74 up, which fits the 85 and 80 of half the picture.
    cairo_rotate(cr, tilt);
    RoundRect(cr, -61, -51, 122, 102, 16);
    Plastic(cr, pal::chrome, -51, 51);
    Outline(cr, 4);
    RoundRect(cr, -24, 25, 48, 12, 6);
    Fill(cr, pal::ink.Alpha(0.6));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void Scenes(Catalog& cat, std::initializer_list<std::pair<const char*, Scene>> scenes, int w,
            int h) {
    // Centred takes its own copy of each scene, which matters because the initializer list ends
    // with the call.
    for (const auto& [name, scene] : scenes) cat.AddPair(name, w, h, Centred(scene));
}

}  // namespace

// The scenes are grouped by picture size as well as by story, since each Scenes call has one width
// and height for its whole list.
void AddStoryActArt(Catalog& cat) {
    // The door that bursts off the machine of the opening story's close-up.
    cat.AddPair("outro_door_broken", 170, 160, Centred([](cairo_t* cr) {
                    Door(cr, 0.5);
                    Burst(cr, -50, 30, 18, pal::white);
                }));

    // After act 1: the capsule cracks and Pibbet tumbles into the machine's depths.
    Scenes(cat,
           {{"interstitial01_01a", Panel([](cairo_t* cr) {
                 MachineInside(cr);
                 Capsule(cr, 0, 0, 90, 0);
                 Pibbet(cr, 0, 0, 2.2, 0, 0.3);
             })},
            {"interstitial01_01b",
             [](cairo_t* cr) {
                 cairo_save(cr);
                 cairo_translate(cr, 30, -30);
                 Crack(cr, 80);
                 cairo_restore(cr);
                 Burst(cr, 150, -110, 40, pal::lemon);
                 Text(cr, "pop", 150, -100, 26, pal::cherry, 2);
             }},
            {"interstitial01_02a", Panel([](cairo_t* cr) {
                 MachineInside(cr);
                 // The halves sit at y = -5 and 85, with Pibbet at 20 between them. He is drawn
                 // after the capsule and so appears in front of it.
                 Capsule(cr, 0, 40, 90, 45);
                 Pibbet(cr, 0, 20, 2.2, 0, 1);
             })},
            {"interstitial01_02b", [](cairo_t* cr) { Exclaim(cr, -150, -100); }},
            {"interstitial01_02c",
             [](cairo_t* cr) {
                 cairo_set_line_width(cr, 6);
                 SetColor(cr, pal::white.Alpha(0.85));
                 for (int i = 0; i < 3; ++i) {
                     // Three arcs of radius 110, 128 and 146 at the upper left. Each is stroked on
                     // its own, which empties the path; otherwise a line would join one arc to the
                     // next.
                     cairo_arc(cr, 0, 20, 110 + i * 18, 1.1 * M_PI, 1.6 * M_PI);
                     cairo_stroke(cr);
                 }
                 Burst(cr, 150, -100, 36, pal::tangerine);
             }},
            {"interstitial01_03", Panel([](cairo_t* cr) {
                 MachineInside(cr);
                 // The chute down into the dark.
                 cairo_move_to(cr, 300, -120);
                 // The chute starts at x = 300, beyond the panel's edge, so its upper end is never
                 // seen. The black circle of radius 60 covers the lower end, where half the
                 // stroke's width is 45.
                 cairo_curve_to(cr, 100, -60, -60, 0, -170, 70);
                 cairo_set_line_width(cr, 90);
                 SetColor(cr, pal::chrome.Darker(0.5));
                 cairo_stroke(cr);
                 Circle(cr, -170, 70, 60);
                 Fill(cr, Hex(0x000000));
                 cairo_new_path(cr);
             })}},
           kPanelW, kPanelH);
    // Both pictures have the same pose and size and differ only in the dimming of 0.6, so one can
    // take the other's place without a shift.
    Scenes(cat,
           {{"interstitial01_03pibbet_light", [](cairo_t* cr) { Pibbet(cr, 0, 0, 2.6, 0, 1); }},
            {"interstitial01_03pibbet_dark", [](cairo_t* cr) { Pibbet(cr, 0, 0, 2.6, 0.6, 1); }}},
           150, 150);

    // After act 2: Pibbet flies at the glass, and the child outside sees the machine shake.
    Scenes(
        cat,
        {{"interstitial02_01a", Panel([](cairo_t* cr) {
              MachineInside(cr);
              Pibbet(cr, 0, 30, 2.4, 0, 0.8);
          })},
         {"interstitial02_01b", [](cairo_t* cr) { Burst(cr, 0, 30, 90, pal::lemon.Alpha(0.6)); }},
         {"interstitial02_01c",
          [](cairo_t* cr) {
              cairo_set_line_width(cr, 6);
              SetColor(cr, pal::white.Alpha(0.9));
              // Five lines from y = -18 to 78, spread evenly about the 30 at which Pibbet sits.
              // They stay to his left, so he seems to fly to the right.
              for (int i = -2; i <= 2; ++i) {
                  cairo_move_to(cr, -200, 30 + i * 24);
                  cairo_line_to(cr, -80, 30 + i * 24);
                  cairo_stroke(cr);
              }
          }},
         {"interstitial02_02", Panel([](cairo_t* cr) {
              // From inside the globe, the street beyond the curved glass.
              Sky(cr, pal::sky.Lighter(0.3), pal::sky);
              Ground(cr, 100, kGrass, kStreet);
              Child(cr, -160, -20, 1);
              Circle(cr, 0, 0, 400);
              // Turning against the first circle makes the windings cancel inside, so the fill
              // tints only the ring outside radius 330. The hole sits 20 lower, which leaves more
              // of the tint at the top.
              cairo_arc_negative(cr, 0, 20, 330, 0, -2 * M_PI);
              Fill(cr, pal::aqua.Alpha(0.45));
              cairo_new_path(cr);
          })},
         {"interstitial02_03a", Panel([](cairo_t* cr) {
              Sky(cr, pal::sky.Lighter(0.3), pal::sky);
              Ground(cr, 140, kGrass, kStreet);
              Child(cr, -120, 40, 1.3);
          })},
         {"interstitial02_03c",
          [](cairo_t* cr) {
              // The child's hands on the curb, in front of everything.
              for (double x : {-200.0, -40.0}) {
                  // The hands lie at x = -200 and -40, that is 80 to each side of the face at -120
                  // in interstitial02_03a. Move the child there and these must move too.
                  RoundRect(cr, x - 30, 150, 60, 40, 18);
                  Plastic(cr, kSkin, 150, 190);
                  Outline(cr, 3);
              }
          }}},
        kPanelW, kPanelH);
    Scenes(cat,
           {{"interstitial02_pibbet", [](cairo_t* cr) { Pibbet(cr, 0, 0, 4.4, 0, 1); }},
            {"interstitial02_crackedglass", [](cairo_t* cr) { Crack(cr, 95); }},
            {"interstitial02_eyesclosed",
             [](cairo_t* cr) {
                 // The same 1.3 as the child in interstitial02_03a, so lids and eyes agree in
                 // size.
                 cairo_scale(cr, 1.3, 1.3);
                 ClosedEyes(cr);
             }}},
           260, 260);
    cat.AddPair("interstitial02_03b", 200, 280,
                Centred([](cairo_t* cr) { Machine(cr, 0, 130, 250); }));

    // The ending: days and nights in the street, then the door bursts.
    auto day = [](cairo_t* cr) { Sky(cr, pal::sky.Lighter(0.4), pal::lemon.Lighter(0.5)); };
    Scenes(cat,
           {{"outro_panel01", Panel(day)},
            {"outro_panel02", Panel([](cairo_t* cr) {
                 Sky(cr, pal::night, pal::grape.Darker(0.3));
                 Stars(cr, 4);
             })},
            {"outro_panel05", Panel([](cairo_t* cr) {
                 Sky(cr, kBrick, kBrick.Darker(0.3));
                 cairo_set_line_width(cr, 3);
                 SetColor(cr, kBrick.Darker(0.5));
                 for (int row = 0; row < 14; ++row) {
                     double y = -200 + row * 30;
                     cairo_move_to(cr, -300, y);
                     cairo_line_to(cr, 300, y);
                     for (int i = 0; i < 11; ++i) {
                         // Odd rows shift by half a brick, 30, for the usual bond. Eleven joints
                         // from -300 reach 300 or 330, so the panel is covered either way, and the
                         // last row ends at 220, below its edge.
                         double x = -300 + i * 60 + (row % 2) * 30;
                         cairo_move_to(cr, x, y);
                         cairo_line_to(cr, x, y + 30);
                     }
                 }
                 cairo_stroke(cr);
             })},
            {"outro_panel01_fgd", Panel([](cairo_t* cr) {
                 // The night foreground uses the same street line, machine position and height, so
                 // the two can be swapped without anything moving. Above the ground both leave the
                 // picture clear.
                 Ground(cr, 172, kGrass, kStreet);
                 Machine(cr, 132, 172, 260);
             })},
            {"outro_panel02_fgd", Panel([](cairo_t* cr) {
                 Ground(cr, 172, kGrass.Darker(0.6), kStreet.Darker(0.6));
                 Machine(cr, 132, 172, 260, 0.6);
             })},
            {"outro_panel04_fgd", Panel([](cairo_t* cr) { Ground(cr, 172, kGrass, kStreet); })}},
           kPanelW, kPanelH);
    cat.AddPair("outro_gumballmachine", 200, 280,
                Centred([](cairo_t* cr) { Machine(cr, 0, 130, 260); }));
    Scenes(cat,
           {{"outro_sunglow",
             [](cairo_t* cr) {
                 // The inner points lie at 44, outside the sun's radius of 40, so a ring of glow
                 // shows all the way round the body.
                 Star(cr, 0, 0, 70, 44, 14);
                 Fill(cr, pal::lemon.Alpha(0.55));
                 cairo_new_path(cr);
             }},
            {"outro_sunbody",
             [](cairo_t* cr) {
                 Circle(cr, 0, 0, 40);
                 Plastic(cr, pal::gold, -40, 40);
                 Outline(cr, 3);
             }},
            {"outro_moon",
             [](cairo_t* cr) {
                 Circle(cr, 0, 0, 40);
                 Plastic(cr, pal::cream, -40, 40);
                 Outline(cr, 3);
                 for (auto [x, y, r] :
                      {std::tuple{-12.0, -10.0, 8.0}, {14.0, 8.0, 6.0}, {-4.0, 18.0, 4.0}}) {
                     // All three craters stay inside the disc: the farthest edge is about 24 from
                     // the centre, against a radius of 40.
                     Circle(cr, x, y, r);
                     Fill(cr, pal::chrome.Alpha(0.8));
                     cairo_new_path(cr);
                 }
             }},
            {"outro_shadow",
             [](cairo_t* cr) {
                 cairo_save(cr);
                 cairo_scale(cr, 1, 0.25);
                 Circle(cr, 0, 0, 68);
                 // The path is already flattened to 136 by 34 and stays so. Restoring first gives
                 // the caller back its own scale.
                 cairo_restore(cr);
                 Fill(cr, pal::ink.Alpha(0.35));
                 cairo_new_path(cr);
             }},
            {"outro_pibbet", [](cairo_t* cr) { Pibbet(cr, 0, 0, 3, 0, 1); }}},
           180, 180);
    // The last picture over the end credits: Pibbet free, off down the street.
    auto last = [](Canvas& c) {
        cairo_t* cr = c.cr;
        // Sizes follow the height, so k is 1 at 195 and about 1.54 at 300. Places are shares of
        // the width, so a wider picture spaces things out instead of stretching them.
        const double k = c.h / 195;
        Sky(cr, pal::bubblegum.Lighter(0.3), pal::tangerine.Lighter(0.2));
        cairo_rectangle(cr, 0, c.h * 0.7, c.w, c.h * 0.3);
        Fill(cr, kStreet);
        cairo_new_path(cr);
        // The foot stands at 0.72 of the height, slightly below the street's edge at 0.7, so the
        // machine rests on the street.
        Machine(cr, c.w * 0.22, c.h * 0.72, 150 * k);
        DrawSpider(cr, c.w * 0.68, c.h * 0.62, 2.4 * k, pal::grape,
                   {.eyeOpen = 1, .legSwing = 0.5});
        // Soft into the black of the credits below.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, c.h * 0.8, 0, c.h);
        // Both stops are black and only the alpha changes, so the picture darkens without a grey
        // cast. Above 0.8 of the height the gradient holds alpha 0 and leaves everything as it
        // was; it must be painted last to cover the street.
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    };
    cat.Add("outro_final.png", kPhoneW, 195, last);
    cat.Add("outro_final_ip5.png", kWideW, 195, last);
    // The scale is the same ratio that `last` works out for k from the height, so the two must
    // change together.
    cat.Add("outro_final_ipad.png", kTabletW, 300, last, 300.0 / 195);
}

}  // namespace pibbet::art

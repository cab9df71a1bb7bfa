// Tutorial cards: one teaching card per new idea, shown over a level's first play and in the
// tutorial slideshow.
#include <cmath>
#include <string>
#include <vector>

#include "catalog.h"
#include "motifs.h"
#include "spider.h"

namespace pibbet::art {
namespace {

// Draws the tutorial cards, each a framed panel with a title, a small picture and lines of caption
// below it. A table ties an image name and its wording to a picture choice, and registration walks
// that table, giving the catalog one drawing callback per entry. When a callback runs, it scales
// the canvas to design units, draws frame and title, shifts into the picture box, lets one switch
// paint the scene, then returns to card coordinates for the captions. A new card therefore needs a
// table row and, unless it shares a picture, a new scene value with its own case.
enum class Scene {
    Hatch,
    Shake,
    PulsePeg,
    Pause,
    Hat,
    Edge,
    KillBlock,
    Checkpoint,
    KillPeg,
    Juggle,
    PulseHowTo,
    Orbs,
    Rubber,
    Anchor,
    Flow,
    Boost,
    Sticky,
    Slick,
    Finger
};

// The table fills this by position, so the field order must match the rows. The text pointers
// refer to string literals, which is why a copied card can be used at any later time.
struct Card {
    const char* base;
    const char* title;
    // CardPicture draws one row of text per entry and wraps nothing, so each string has to fit the
    // card's width by itself.
    std::vector<const char*> lines;
    Scene scene;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Card>& Cards() {
    static const std::vector<Card> cards = {
        // clang-format off
        {"tute_finger_pibbet", "Hold to grab!", {"Touch and hold to grab nearby pegs.", "Drag to swing, let go to fly!"}, Scene::Finger},
        {"tute_get_to_hatch", "Find the hatch!", {"Swing your way to the exit hatch", "to finish the level."}, Scene::Hatch},
        {"tute_shake_phone", "Shake it up!", {"Shake the device to switch", "between the two ways to steer."}, Scene::Shake},
        {"tute_pulse_peg", "Pulse pegs", {"Green pulse pegs push you away", "instead of pulling you in."}, Scene::PulsePeg},
        {"tute_pause_menu", "Take a break", {"Tap the pause button for the menu:", "restart, options and more."}, Scene::Pause},
        {"tute_headgear", "Prizes!", {"Grab the glowing prize on every", "fifth level: hats and gumdrops!"}, Scene::Hat},
        {"tute_outofbounds", "Mind the edge", {"Fall out of the machine and", "you go back to your checkpoint."}, Scene::Edge},
        {"tute_kill_block", "Kill blocks", {"Striped kill blocks zap on touch.", "Keep your legs clear!"}, Scene::KillBlock},
        {"tute_checkpoint", "Checkpoints", {"Touch a checkpoint to light it.", "You come back there after a fall."}, Scene::Checkpoint},
        {"tute_kill_peg", "Spike pegs", {"Never grab a spike peg.", "Ouch!"}, Scene::KillPeg},
        {"tute_juggling", "Juggling", {"Let go at the top of a swing", "and grab the next peg in the air."}, Scene::Juggle},
        {"tute_pulsepeg_howto", "Bounce off pulses", {"Hold near a pulse peg to be pushed.", "Aim the push where you want to go!"}, Scene::PulseHowTo},
        {"tute_orbs", "Slingshot", {"Swing hard from orb to orb and", "let go to fling yourself far."}, Scene::Orbs},
        {"tute_rubber_block", "Rubber blocks", {"Green jelly blocks bounce you", "back the way you came."}, Scene::Rubber},
        {"tute_anchor_peg", "Anchor pegs", {"An anchor holds you on a rope:", "swing around it in a circle."}, Scene::Anchor},
        {"tute_flow_tile", "Flow tiles", {"Flow tiles carry you along", "the way their arrows point."}, Scene::Flow},
        {"tute_boost_tile", "Boost tiles", {"Boost tiles launch you fast", "in their direction. Whee!"}, Scene::Boost},
        {"tute_sticky_tile", "Sticky tiles", {"Syrup tiles slow you right down.", "Push through them!"}, Scene::Sticky},
        {"tute_nonstick_tile", "Slick tiles", {"Your arms let go on slick tiles,", "and no peg can be grabbed there."}, Scene::Slick},
        // clang-format on
    };
    return cards;
}

// Plastic is given the peg's top and bottom, so its shading spans the peg whatever the radius; the
// highlight's offset and size also follow r, while the outline stays 2 wide.
void Peg(cairo_t* cr, double x, double y, double r, const Color& c) {
    Circle(cr, x, y, r);
    Plastic(cr, c, y - r, y + r);
    Outline(cr, 2);
    Shine(cr, x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.2, 0.8);
}

// Draws a dashed curve that bows upward from the first point to the second, then a solid head at
// the second.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // The head is turned along the straight line between the ends, not along the curve's final
    // slope.
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Both control points sit midway and 25 above the higher end. From (120, 85) to (270, 75) that
    // is (195, 50), and the curve passes through y 57.5 at its middle.
    cairo_curve_to(cr, (x0 + x1) / 2, std::min(y0, y1) - 25, (x0 + x1) / 2, std::min(y0, y1) - 25,
                   x1, y1);
    // Dashes of 8 with gaps of 6; cairo copies the array, so the temporary may go once the call
    // returns.
    cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
    Outline(cr, 4, pal::cherry);
    // The dash setting stays in the cairo context, so without this reset every later outline would
    // be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The tip lies 10 past the end point and the two barbs 12 from it, turned 2.4 radians (about
    // 137 degrees) either way, so they trail behind.
    Polygon(cr, {x1 + std::cos(a) * 10, y1 + std::sin(a) * 10, x1 + std::cos(a + 2.4) * 12,
                 y1 + std::sin(a + 2.4) * 12, x1 + std::cos(a - 2.4) * 12,
                 y1 + std::sin(a - 2.4) * 12});
    Fill(cr, pal::cherry);
    // Fill leaves its path in place, so the head is dropped here lest it join the next shape.
    cairo_new_path(cr);
}

void Rope(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Outline(cr, 6, pal::ink);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Outline(cr, 3.5, pal::grape.Lighter(0.1));
}

// The picture of a card, in a 400 x 150 box whose top-left is (0, 0).
void DrawScene(cairo_t* cr, Scene scene) {
    // A fresh look for each call, so crossed eyes or a changed eyeOpen in one scene never carry
    // over to another card.
    SpiderLook look;
    look.eyeOpen = 0.85;
    const Color spider = pal::grape;
    switch (scene) {
        case Scene::Finger:
        // Both cards share the swing picture; only Finger adds the pale touch spot. The rope goes
        // down before the spider so that the body covers its end.
        case Scene::Juggle:
            Peg(cr, 140, 30, 9, pal::bubblegum);
            Rope(cr, 140, 30, 110, 100);
            DrawSpider(cr, 110, 100, 1.8, spider, look);
            Peg(cr, 300, 40, 9, pal::bubblegum);
            Arrow(cr, 140, 110, 280, 70);
            if (scene == Scene::Finger) {
                Circle(cr, 60, 60, 18);
                Fill(cr, pal::bubblegum.Lighter(0.5).Alpha(0.8));
                Outline(cr, 2.5);
            }
            break;
        case Scene::Hatch:
            DrawSpider(cr, 90, 95, 1.8, spider, look);
            Arrow(cr, 120, 85, 270, 75);
            Circle(cr, 320, 75, 42);
            Plastic(cr, pal::chrome, 33, 117);
            Outline(cr, 3);
            Circle(cr, 320, 75, 26);
            Plastic(cr, pal::lemon, 49, 101);
            Outline(cr, 2.5);
            break;
        case Scene::Shake:
            // Two passes, k = -1 and 1, draw the arcs left and right of the phone, each spanning
            // 0.4 pi around (200, 75).
            for (int k = -1; k <= 1; k += 2) {
                cairo_new_path(cr);
                cairo_arc(cr, 200, 75, 70, k < 0 ? M_PI * 0.8 : -M_PI * 0.2,
                          k < 0 ? M_PI * 1.2 : M_PI * 0.2);
                Outline(cr, 4, pal::cherry);
            }
            cairo_save(cr);
            // The origin moves to the phone's centre before the turn, so phone, screen and spider
            // tilt together about that point.
            cairo_translate(cr, 200, 75);
            cairo_rotate(cr, -0.2);
            RoundRect(cr, -40, -60, 80, 120, 14);
            Plastic(cr, pal::ink.Lighter(0.2), -60, 60);
            Outline(cr, 3);
            RoundRect(cr, -32, -48, 64, 92, 6);
            Fill(cr, pal::aqua.Lighter(0.4));
            cairo_new_path(cr);
            DrawSpider(cr, 0, -4, 1.3, spider, look);
            cairo_restore(cr);
            break;
        case Scene::PulsePeg:
        case Scene::PulseHowTo:
            Peg(cr, 200, 70, 11, pal::lime);
            // Rings of radius 20, 35 and 50 fade outward with alpha 0.8, 0.5 and 0.2. The divisor
            // must stay a floating-point 50.0, since whole-number division would spoil the fade.
            for (int r = 20; r <= 50; r += 15) {
                Circle(cr, 200, 70, r);
                Outline(cr, 3, pal::lime.Alpha(1.2 - r / 50.0));
            }
            DrawSpider(cr, 300, 100, 1.8, spider, look);
            Arrow(cr, 240, 95, 360, 60);
            if (scene == Scene::PulseHowTo) Rope(cr, 200, 70, 285, 95);
            break;
        case Scene::Pause:
            CandyDisc(cr, 200, 75, 45, pal::aqua, false);
            glyph::Pause(cr, 200, 73, 22);
            break;
        case Scene::Hat:
            Shine(cr, 150, 75, 55, 55, 0.9);
            Gumdrop(cr, 150, 78, 50, pal::bubblegum);
            Text(cr, "=", 230, 75, 40, pal::ink);
            Gumdrop(cr, 300, 80, 40, pal::lemon);
            break;
        case Scene::Edge:
            cairo_rectangle(cr, 60, 20, 180, 110);
            Outline(cr, 4, pal::cherry);
            DrawSpider(cr, 300, 110, 1.8, spider, look);
            Arrow(cr, 200, 60, 290, 100);
            break;
        case Scene::KillBlock:
            for (int k = 0; k < 3; ++k) {
                // A step of 52 for blocks 50 wide leaves a gap of 2; the dark square is inset by
                // 12 on each side.
                RoundRect(cr, 150 + k * 52, 60, 50, 50, 6);
                Plastic(cr, pal::lemon, 60, 110);
                Outline(cr, 2.5);
                RoundRect(cr, 162 + k * 52, 72, 26, 26, 3);
                Fill(cr, pal::ink);
                cairo_new_path(cr);
            }
            look.crossEyes = true;
            DrawSpider(cr, 110, 60, 1.6, spider, look);
            break;
        case Scene::Checkpoint:
            Circle(cr, 200, 80, 40);
            Plastic(cr, pal::chrome, 40, 120);
            Outline(cr, 3);
            Circle(cr, 200, 80, 26);
            Plastic(cr, pal::lime, 54, 106);
            Outline(cr, 2.5);
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                // The ring of stars is flatter than it is wide: 55 down plus a star radius of 9
                // reaches y 144, inside the 150-high box, where 62 would reach 151.
                Star(cr, 200 + std::cos(a) * 62, 80 + std::sin(a) * 55, 9, 4, 5);
                Fill(cr, pal::lemon);
                Outline(cr, 1.2);
            }
            break;
        case Scene::KillPeg:
            Star(cr, 200, 60, 26, 12, 10);
            Plastic(cr, pal::chrome, 34, 86);
            Outline(cr, 2.5);
            Circle(cr, 200, 60, 11);
            Plastic(cr, pal::cherry, 49, 71);
            Outline(cr, 2);
            look.crossEyes = true;
            DrawSpider(cr, 270, 110, 1.6, spider, look);
            Text(cr, "POW!", 120, 110, 32, pal::cherry, 2.5, pal::white);
            break;
        case Scene::Orbs:
            // The pegs zigzag: x runs 70, 160, 250, 340 while y alternates between 40 and 60.
            for (int k = 0; k < 4; ++k) Peg(cr, 70 + k * 90, 40 + (k % 2) * 20, 9, pal::bubblegum);
            DrawSpider(cr, 100, 115, 1.6, spider, look);
            Arrow(cr, 120, 110, 330, 95);
            break;
        case Scene::Rubber:
            RoundRect(cr, 230, 40, 70, 70, 14);
            Plastic(cr, pal::lime, 40, 110);
            Outline(cr, 3);
            DrawSpider(cr, 120, 75, 1.8, spider, look);
            Arrow(cr, 150, 60, 225, 70);
            Arrow(cr, 220, 100, 150, 110);
            break;
        case Scene::Anchor:
            Circle(cr, 200, 75, 55);
            cairo_set_dash(cr, (const double[]){6, 6}, 2, 0);
            Outline(cr, 3, pal::cherry);
            cairo_set_dash(cr, nullptr, 0, 0);
            // The end is 39 across and 39 down from the peg, about 55 away, which puts the spider
            // on the dashed circle. The peg and spider are drawn afterwards to cover the rope's
            // ends.
            Rope(cr, 200, 75, 239, 114);
            Peg(cr, 200, 75, 14, pal::tangerine);
            DrawSpider(cr, 239, 114, 1.4, spider, look);
            break;
        case Scene::Flow:
        case Scene::Boost:
        case Scene::Sticky:
        // Four tile cards share one picture, told apart by colour, eyes and arrow. The braces
        // confine the tile variable, so a case added below would not jump past its initialisation.
        case Scene::Slick: {
            Color tile = scene == Scene::Flow     ? pal::aqua
                         : scene == Scene::Boost  ? pal::tangerine
                         : scene == Scene::Sticky ? Hex(0xe0a040)
                                                  : pal::sky.Lighter(0.3);
            for (int k = 0; k < 4; ++k) {
                RoundRect(cr, 100 + k * 52, 60, 50, 50, 6);
                Plastic(cr, tile, 60, 110);
                Outline(cr, 2.5);
            }
            look.eyeOpen = scene == Scene::Boost ? 1 : 0.8;
            DrawSpider(cr, 150, 50, 1.6, spider, look);
            // Sticky tiles slow the spider, so theirs is the one tile picture with no launch
            // arrow.
            if (scene != Scene::Sticky) Arrow(cr, 170, 45, 320, 40);
            break;
        }
    }
}

// After the scale, everything is in design units: a canvas 880 wide with s at 2 gives w 440. Sizes
// below must not be multiplied by k again.
void CardPicture(Canvas& c, const Card& card) {
    cairo_t* cr = c.cr;
    double k = c.s;
    cairo_scale(cr, k, k);
    double w = c.w / k, h = c.h / k;
    CardFrame(cr, w, h);
    Text(cr, card.title, w / 2, 44, 32, pal::grape, 2.5, pal::white);
    cairo_save(cr);
    // Centres the 400-wide picture box, 20 in from the left on a 440-wide card, and spans y 70 to
    // 220, between title and captions. The surrounding save and restore keep this shift away from
    // the text.
    cairo_translate(cr, (w - 400) / 2, 70);
    DrawScene(cr, card.scene);
    cairo_restore(cr);
    for (size_t i = 0; i < card.lines.size(); ++i) {
        // Baseline positions step by 26, so two lines land at 240 and 266; a third would sit at
        // 292, almost on the card's lower edge at 300.
        Text(cr, card.lines[i], w / 2, 240 + i * 26, 20, pal::ink);
    }
}

}  // namespace

void AddTutorialArt(Catalog& cat) {
    for (const Card& card : Cards()) {
        // The callback holds its own card, so it does not depend on the loop variable when the
        // catalog runs it.
        Card copy = card;
        cat.AddPair(card.base, 440, 300, [copy](Canvas& c) { CardPicture(c, copy); });
    }
}

}  // namespace pibbet::art

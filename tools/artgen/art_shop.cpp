// The gumdrop shop (its machine, belt cards, rollers and buy button), the purchase and
// thank-you pop-ups and the dressing room's wardrobe window.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"

namespace pibbet::art {
namespace {

// The inside of the shop machine: a dim wall of gumballs behind the belt.
void ShopBack(Canvas& c) {
    Wash(c, pal::grape.Darker(0.35), pal::night);
    GumballWall(c, 31, 30 * c.h / kPhoneH, 0.7);
}

// What stands in front of the gears: the sign, the counter's plate, the belt's two rails.
// contentLeft is where the content area's left edge falls in the picture; the counter's
// right edge is 669 (phone) from it.
void ShopFront(Canvas& c, double contentLeft) {
    cairo_t* cr = c.cr;
    const bool tablet = c.h > kPhoneH;
    double s = c.h / kPhoneH;
    // Rails under the rollers of the belt.
    double upper = tablet ? 146 : 99;
    double lower = tablet ? 713 : 454;
    cairo_rectangle(cr, 0, upper - 5 * s, c.w, 10 * s);
    Plastic(cr, pal::chrome, upper - 5 * s, upper + 5 * s);
    Outline(cr, 2 * s);
    cairo_save(cr);
    cairo_rectangle(cr, 0, lower - 8 * s, c.w, c.h - lower + 8 * s);
    cairo_clip(cr);
    Stripes(c, pal::cream, pal::bubblegum, 14 * s, 0.6);
    cairo_restore(cr);
    cairo_move_to(cr, 0, lower - 8 * s);
    cairo_line_to(cr, c.w, lower - 8 * s);
    Outline(cr, 3 * s);
    // The sign over the belt.
    double cx = contentLeft + (tablet ? 512 : 360);
    RoundRect(cr, cx - 110 * s, 8 * s, 220 * s, 48 * s, 20 * s);
    Plastic(cr, pal::cherry, 8 * s, 56 * s);
    Outline(cr, 3 * s);
    Shine(cr, cx, 18 * s, 90 * s, 6 * s, 0.45);
    Text(cr, "Gumdrop Shop", cx, 32 * s, 26 * s, pal::white, 2.5 * s);
    // The counter's plate, a gumdrop at its left.
    // The counter moves right by the screen's overhang, so its plate lies one overhang
    // further than the content area's left edge.
    double right = 2 * contentLeft + (tablet ? 950 : 950 / 1.42) + 12 * s;
    double cy = tablet ? 95 : 110 / 1.56;
    RoundRect(cr, right - 150 * s, cy - 22 * s, 150 * s, 44 * s, 18 * s);
    Plastic(cr, pal::cream, cy - 22 * s, cy + 22 * s);
    Outline(cr, 3 * s);
    Gumdrop(cr, right - 126 * s, cy, 26 * s, pal::lime);
}

// One belt card, drawn in phone units stretched to the picture (tablets stretch y more).
void InfoPanel(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_scale(cr, c.w / 200, c.h / 350);
    RoundRect(cr, 3, 3, 194, 344, 18);
    Plastic(cr, pal::cream, 3, 347);
    Outline(cr, 3);
    // The picture's well and the price band.
    Circle(cr, 100, 91, 44);
    Fill(cr, pal::white.Alpha(0.8));
    Outline(cr, 2, pal::ink.Alpha(0.25));
    RoundRect(cr, 14, 218, 172, 52, 14);
    Plastic(cr, pal::grape, 218, 270);
    Outline(cr, 2.5);
    cairo_restore(cr);
    Shine(cr, c.w * 0.3, c.h * 0.03, c.w * 0.2, c.h * 0.012, 0.6);
}

// A roller of the belt with spokes, so that its turning shows.
void Wheel(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = c.w / 2 - 2 * c.s, cx = c.w / 2, cy = c.h / 2;
    Circle(cr, cx, cy, r);
    Plastic(cr, pal::chrome, cy - r, cy + r);
    Outline(cr, 2.5 * c.s);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 4;
        cairo_move_to(cr, cx - std::cos(a) * r * 0.78, cy - std::sin(a) * r * 0.78);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78);
    }
    Outline(cr, 2 * c.s, pal::ink.Alpha(0.6));
    Circle(cr, cx, cy, r * 0.25);
    Plastic(cr, pal::cherry, cy - r * 0.25, cy + r * 0.25);
    Outline(cr, 2 * c.s);
}

// A pop-up card: a plastic rim round a face of another colour.
void RimmedCard(Canvas& c, const Color& rim, const Color& face) {
    cairo_t* cr = c.cr;
    double s = c.s;
    RoundRect(cr, 4 * s, 4 * s, c.w - 8 * s, c.h - 8 * s, 30 * s);
    Plastic(cr, rim, 4 * s, c.h - 4 * s);
    Outline(cr, 4 * s);
    RoundRect(cr, 18 * s, 18 * s, c.w - 36 * s, c.h - 36 * s, 20 * s);
    Plastic(cr, face, 18 * s, c.h - 18 * s);
    Outline(cr, 3 * s);
}

// The confirmation's window: sprinkled blueberry candy in a cherry rim.
void PopupWindow(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s;
    RimmedCard(c, pal::cherry, pal::sky.Darker(0.25));
    cairo_save(cr);
    RoundRect(cr, 18 * s, 18 * s, c.w - 36 * s, c.h - 36 * s, 20 * s);
    cairo_clip(cr);
    Sprinkles(c, 40, 12, 0.5);
    cairo_restore(cr);
    Shine(cr, c.w / 2, 12 * s, c.w * 0.4, 5 * s, 0.4);
}

// The thanks card carries its own wording; the captions go right of the middle.
void ThanksPopup(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s;
    RimmedCard(c, pal::lemon, pal::cream);
    Text(cr, "Thank You!", c.w / 2, 62 * s, 52 * s, pal::cherry, 4 * s, pal::white);
    Gumdrop(cr, 70 * s, 62 * s, 40 * s, pal::bubblegum);
    Gumdrop(cr, c.w - 70 * s, 62 * s, 40 * s, pal::lime);
}

void ArrowAt(cairo_t* cr, double cx, double cy, double s, bool right, const Color& color) {
    double d = right ? 1 : -1;
    Polygon(cr, {cx - d * 14 * s, cy - 26 * s, cx + d * 16 * s, cy, cx - d * 14 * s, cy + 26 * s});
    Plastic(cr, color, cy - 26 * s, cy + 26 * s);
    Outline(cr, 3 * s, pal::ink.Alpha(color.a));
}

// The dressing room: a stage of curtains behind the hat box, with faint marks where its
// invisible arrows are: beside the frame (250 across, tablets 375), each arrow's hit area
// 70 across, the hat pair 40 and the colour pair 60 (tablets 60 and 90) from the room's
// centre, which stands 20 above this picture's.
void RoomBack(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s;
    SetColor(cr, pal::night);
    cairo_paint(cr);
    RoundRect(cr, 2 * s, 2 * s, c.w - 4 * s, c.h - 4 * s, 20 * s);
    Plastic(cr, pal::grape, 0, c.h);
    Outline(cr, 3 * s);
    cairo_save(cr);
    RoundRect(cr, 2 * s, 2 * s, c.w - 4 * s, c.h - 4 * s, 20 * s);
    cairo_clip(cr);
    for (double x = -10 * s; x < c.w; x += 28 * s) {
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 10 * s, c.h * 0.3, x - 6 * s, c.h * 0.7, x + 4 * s, c.h);
    }
    Outline(cr, 5 * s, pal::grape.Darker(0.35).Alpha(0.7));
    cairo_restore(cr);
    const double ax = 125 * s + 35, cx = c.w / 2, cy = c.h / 2 - 20;
    for (double ay : {-40 * s, 60 * s}) {
        for (bool right : {false, true})
            ArrowAt(cr, cx + (right ? ax : -ax), cy + ay, s, right, pal::lemon.Alpha(0.45));
    }
}

// The hat box's window, relative to the frame's centre (phone units).
constexpr double kWindowW = 200, kWindowH = 210, kWindowY = -5, kWindowR = 26;

void WindowPath(cairo_t* cr, double cx, double cy, double s) {
    RoundRect(cr, cx - kWindowW / 2 * s, cy + (kWindowY - kWindowH / 2) * s, kWindowW * s,
              kWindowH * s, kWindowR * s);
}

void RoomFrame(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s, cx = c.w / 2, cy = c.h / 2;
    RoundRect(cr, 4 * s, 4 * s, c.w - 8 * s, c.h - 8 * s, 34 * s);
    WindowPath(cr, cx, cy, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, pal::aqua, 0, c.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, 4 * s);
    WindowPath(cr, cx, cy, s);
    Outline(cr, 4 * s);
    // The window's glass catches the light.
    Shine(cr, cx - 50 * s, cy - 90 * s, 40 * s, 8 * s, 0.35);
    Text(cr, "Dressing Room", cx, c.h - 11 * s, 15 * s, pal::white, 2 * s);
}

void RoomMask(Canvas& c) {
    SetColor(c.cr, pal::ink.Darker(1));
    cairo_paint(c.cr);
    WindowPath(c.cr, c.w / 2, c.h / 2, c.s);
    Fill(c.cr, pal::white);
    cairo_new_path(c.cr);
}

// The pressed look of an invisible arrow: a candy triangle pointing right (or left).
void Arrow(Canvas& c, bool right) {
    ArrowAt(c.cr, c.w / 2, c.h / 2, c.s, right, pal::lemon);
}

}  // namespace

void AddShopArt(Catalog& cat) {
    cat.AddScreen("shop_interface_bgd.png", "shop_interface_bgd_ipad.png",
                  "shop_interface_bgd_ip5.png", ShopBack);
    cat.Add("shop_interface_fgd.png", kPhoneW, kPhoneH, [](Canvas& c) { ShopFront(c, 0); });
    cat.Add(
        "shop_interface_fgd_ipad.png", kTabletW, kTabletH, [](Canvas& c) { ShopFront(c, 0); },
        double(kTabletH) / kPhoneH);
    // Wide phones: the picture's left edge is the screen's, 66 left of the content area.
    cat.Add("shop_interface_fgd_ip5.png", kWideW, kPhoneH,
            [](Canvas& c) { ShopFront(c, (kWideW - kPhoneW) / 2.0); });
    cat.Add("gear_fg_150.png", 150, 150, [](Canvas& c) { MenuGear(c, pal::chrome, 16); });
    // Cards stretch by 1.42 across and 1.62 down on tablets, as the shop lays them out.
    cat.Add("shop_infopanel.png", 200, 350, InfoPanel);
    cat.Add("shop_infopanel_ipad.png", 284, 567, InfoPanel, 1.42);
    cat.AddPair("shop_purchase_button", 120, 42,
                [](Canvas& c) { PillButton(c, pal::lime, false, "Buy!", 20); });
    cat.AddPair("wheel", 40, 40, Wheel);

    cat.AddPair("emptywindow", 640, 360, PopupWindow);
    cat.AddPair("thanks_popup", 600, 360, ThanksPopup);
    for (bool pressed : {false, true}) {
        const char* state = pressed ? "_on" : "_off";
        cat.AddPair(std::string("btn_ok") + state, 100, 46,
                    [pressed](Canvas& c) { PillButton(c, pal::lime, pressed, "OK", 22); });
        cat.AddPair(std::string("options_btn_dressingroom") + state, 180, 46, [pressed](Canvas& c) {
            PillButton(c, pal::bubblegum, pressed, "Dressing Room", 18);
        });
    }

    cat.Add("options_dressingroom_bgd.jpg", 380, 300, RoomBack);
    cat.Add("options_dressingroom_bgd_ipad.jpg", 540, 450, RoomBack, kTabletScale);
    cat.AddPair("options_dressingroom_frame", 250, 260, RoomFrame);
    cat.Add("hatbox_mask.jpg", 250, 260, RoomMask);
    cat.Add("hatbox_mask_ipad.jpg", 375, 390, RoomMask, kTabletScale);
    // The arrows' hit area, one size for every device: large enough for the tablet arrows.
    cat.Add("btn_invisible.png", 70, 100, [](Canvas&) {});
    cat.AddPair("options_dressingroom_arrow_on", 46, 70, [](Canvas& c) { Arrow(c, true); });
    cat.AddPair("options_dressingroom_back_arrow_on", 46, 70, [](Canvas& c) { Arrow(c, false); });
}

}  // namespace pibbet::art

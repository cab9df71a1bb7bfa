/*
 * Draws a tree of display objects through an SDL renderer: Draw turns the letterbox into a
 * transform, and DrawObject walks down, multiplying transforms and opacities until a leaf reaches
 * the method for its kind. Pictures end in Copy or Quad, shapes in FillRect, Triangles or rows
 * written straight into the target surface, and text may take either way. Cached textures are
 * stamped with the frame counter on use and dropped by Evict after the walk. The scratch vectors
 * are shared between methods, so their contents must be used up before another call refills them.
 */
#include "platform/render_walk.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/fonts.h"
#include "platform/image_files.h"
#include "platform/log.h"
#include "platform/span_fill.h"
#include "platform/sprite.h"

namespace pibbet {

namespace {

constexpr long kKeepFrames = 120;  // unused textures go after this many frames
// Steps per rounded corner. Both ends are included, so a corner has 9 points and a rounded box 36.
constexpr int kCornerSteps = 8;
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Treats 255 as one, so multiplying by white changes nothing. The division truncates: 200 with 128
// gives 25600 / 255 = 100.
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

SDL_Color Shade(Color base, Color tint, double alpha) {
    double a = std::clamp(alpha * base.a / 255.0, 0.0, 1.0);
    return SDL_Color{Mul(base.r, tint.r), Mul(base.g, tint.g), Mul(base.b, tint.b),
                     static_cast<std::uint8_t>(std::lround(a * 255))};
}

SDL_FPoint Map(const Transform& t, double x, double y) {
    double ox, oy;
    t.Apply(x, y, ox, oy);
    return SDL_FPoint{static_cast<float>(ox), static_cast<float>(oy)};
}

// Outline of a rounded box centred on (0, 0), clockwise on screen; radius 0 gives the corners.
std::vector<SDL_FPoint> RoundedOutline(double hw, double hh, double r) {
    std::vector<SDL_FPoint> pts;
    // A radius beyond the shorter half side would push the corner centres past each other, so it
    // is cut down to that side.
    r = std::clamp(r, 0.0, std::min(hw, hh));
    const double cx[4] = {hw - r, -hw + r, -hw + r, hw - r};
    const double cy[4] = {hh - r, hh - r, -hh + r, -hh + r};
    // Corner 0 is the one with positive x and y, and each corner sweeps 90 degrees on from the
    // last. With hw 50, hh 20 and r 5 the first corner runs from (50, 15) to (45, 20); the
    // straight sides come from joining one corner's last point to the next one's first.
    for (int corner = 0; corner < 4; ++corner) {
        if (r <= 0) {
            pts.push_back({static_cast<float>(cx[corner]), static_cast<float>(cy[corner])});
            continue;
        }
        for (int i = 0; i <= kCornerSteps; ++i) {
            double ang = (corner * 90.0 + 90.0 * i / kCornerSteps) * M_PI / 180.0;
            pts.push_back({static_cast<float>(cx[corner] + r * std::cos(ang)),
                           static_cast<float>(cy[corner] + r * std::sin(ang))});
        }
    }
    return pts;
}

// Moved and scaled only, not turned, skewed nor mirrored: a picture on it is a plain copy,
// which the software renderer does far faster than two triangles.
bool Upright(const Transform& t) {
    return t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0;
}

// Tells whether every pixel has full alpha, which lets Copy switch blending off. Other pixel
// formats and surfaces that need locking answer false without a look; that only costs speed, as
// they are then blended. In RGBA32 the fourth byte is alpha on any byte order.
bool Opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Textures in the target's own layout: SDL's software blits between two ARGB8888 surfaces have
// fast paths (tinted and blended too) that other pairs fall back from to a slow generic one.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* s) {
    // SDL copies the pixels into the texture, so the surface stays the caller's and the converted
    // one can be freed at once. The result may be null on either path, and callers must check it.
    if (s->format->format == kPixelFormat) return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Surface* same = SDL_ConvertSurfaceFormat(s, kPixelFormat, 0);
    if (!same) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, same);
    SDL_FreeSurface(same);
    return texture;
}

// Valid only for a transform that passes Upright, since b and c are left out. With a = 2, tx = 100
// and a box from -10 to 10, the result starts at x 80 and is 40 wide.
SDL_FRect ScreenRect(const Transform& t, const Bounds& box) {
    return SDL_FRect{static_cast<float>(t.a * box.xMin + t.tx),
                     static_cast<float>(t.d * box.yMin + t.ty),
                     static_cast<float>(t.a * box.Width()), static_cast<float>(t.d * box.Height())};
}

std::vector<SDL_FPoint> CircleOutline(double r) {
    // More points for larger circles, within bounds: radius 4 gives 16, radius 40 gives 60 and
    // radius 100 gives 96. The radius counts as passed in, before any transform scales it.
    int steps = std::clamp(static_cast<int>(r * 1.5), 16, 96);
    std::vector<SDL_FPoint> pts;
    for (int i = 0; i < steps; ++i) {
        double ang = 2 * M_PI * i / steps;
        pts.push_back(
            {static_cast<float>(r * std::cos(ang)), static_cast<float>(r * std::sin(ang))});
    }
    return pts;
}

}  // namespace

// Neither the renderer nor the target surface is owned here; the target may be null, and then
// shapes and text go through the renderer alone. A renderer without the accelerated flag counts as
// software, which turns on the pre-scaled pictures in DrawPicture.
RenderWalk::RenderWalk(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        software_ =
            (info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_ACCELERATED);
}

// Destroying an SDL renderer also destroys its textures, so this object has to go before the
// renderer does.
RenderWalk::~RenderWalk() {
    if (groupTarget_) SDL_DestroyTexture(groupTarget_);
    if (groupResult_) SDL_DestroyTexture(groupResult_);
    for (auto& [k, c] : images_) Release(c);
    for (auto& [k, c] : perObject_) Release(c);
}

// Clears the pointers as well, so a second release of the same entry does nothing and an entry can
// be filled again.
void RenderWalk::Release(Cached& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    if (c.coverage) SDL_FreeSurface(c.coverage);
    c.texture = nullptr;
    c.coverage = nullptr;
}

// One frame. The counter moves first so that everything used in this walk carries the new number,
// and the output size is read once for all the off-screen tests below. Evict comes last, when the
// entries still in use have been stamped.
void RenderWalk::Draw(const Group& root, const Letterbox& box) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    Transform screen;
    screen.a = screen.d = box.scale;
    screen.tx = box.offsetX;
    screen.ty = box.offsetY;
    DrawObject(root, screen, 1);
    Evict();
}

void RenderWalk::Evict() {
    auto stale = [&](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // An entry last used in frame 100 survives frame 220 and goes at the end of frame 221.
            if (frame_ - it->second.lastFrame > kKeepFrames) {
                Release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    stale(images_);
    stale(perObject_);
    // Size records live far shorter than textures: one written in frame 100 is still there after
    // frame 101 and goes at the end of 102. A picture that was away for longer must prove its size
    // steady again.
    for (auto it = sizes_.begin(); it != sizes_.end();)
        it = frame_ - it->second.frame > 1 ? sizes_.erase(it) : std::next(it);
}

void RenderWalk::DrawObject(const DisplayObject& obj, const Transform& parent, double parentAlpha) {
    // A hidden or fully transparent group ends the walk here for everything below it.
    if (!obj.isVisible || obj.alpha <= 0) return;
    Transform t = parent * obj.LocalTransform();
    // An object's alpha above 1 counts as 1, so a child cannot win back opacity its parents took
    // away. Two nested alphas of 0.5 give 0.25.
    double alpha = parentAlpha * std::min(1.0, obj.alpha);
    switch (obj.Kind()) {
        case ObjectKind::Group: {
            const auto& group = static_cast<const Group&>(obj);
            // Inside a masked group this test fails, and a nested group with a mask of its own is
            // drawn as a plain one: the single group target is already in use.
            if (group.GetMask() && !inMaskedGroup_) {
                DrawMaskedGroup(group, t, alpha);
                break;
            }
            // Drawing only reads the tree, so the children need no copy.
            for (const auto& child : group.Children()) DrawObject(*child, t, alpha);
            break;
        }
        case ObjectKind::Image:
            DrawImage(static_cast<const Image&>(obj), t, alpha);
            break;
        case ObjectKind::Sprite:
            DrawSprite(static_cast<const Sprite&>(obj), t, alpha);
            break;
        case ObjectKind::Text:
            DrawText(static_cast<const Text&>(obj), t, alpha);
            break;
        case ObjectKind::Line:
            DrawLine(static_cast<const Line&>(obj), t, alpha);
            break;
        case ObjectKind::Rect:
        case ObjectKind::RoundedRect:
        case ObjectKind::Circle:
            DrawShape(obj, t, alpha);
            break;
    }
}

void RenderWalk::Triangles(const std::vector<SDL_Vertex>& v, SDL_Texture* tex) {
    Triangles(v.data(), v.size(), tex);
}

// Draws a list of separate triangles, three vertices each. The list is judged as a whole by the
// box around all its points, so it is skipped only when that box lies fully outside the output.
void RenderWalk::Triangles(const SDL_Vertex* v, std::size_t n, SDL_Texture* tex) {
    if (n == 0) return;
    // Layers park whole groups far off screen; nothing of theirs needs drawing.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (std::size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > outW_ || y0 > outH_) return;
    // Opaque shapes are stored, not blended: far cheaper in the software renderer.
    bool opaque =
        !tex && std::all_of(v, v + n, [](const SDL_Vertex& p) { return p.color.a == 255; });
    // One translucent vertex is enough to keep blending on. The blend mode goes back to BLEND
    // afterwards because the other drawing code relies on finding it so. A texture brings its own
    // blend mode, hence the test for no texture above.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, tex, v, static_cast<int>(n), nullptr, 0);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

const std::vector<SDL_FPoint>& RenderWalk::OnScreenPoints(const std::vector<SDL_FPoint>& outline,
                                                          const Transform& t,
                                                          std::vector<SDL_FPoint>& out) {
    // Refills the caller's vector so that its memory is reused from shape to shape. The returned
    // reference is that same vector; two outlines needed at once must go into two vectors.
    out.clear();
    for (const SDL_FPoint& p : outline) out.push_back(Map(t, p.x, p.y));
    return out;
}

// Whether shapes and text may be written into the target surface directly. The answer changes
// within a frame: it is false while a masked group draws into its texture, so it has to be asked
// at each use and not remembered.
bool RenderWalk::WritesPixels() const {
    // Channel-pair blending needs four 8-bit channels at byte boundaries.
    const SDL_PixelFormat* f = target_ ? target_->format : nullptr;
    // ARGB8888 with its shifts 16, 8, 0 and 24 passes; a format with ten bits per colour does not,
    // as its red starts at bit 20.
    return f && !SDL_GetRenderTarget(renderer_) && f->BytesPerPixel == 4 && f->Rshift % 8 == 0 &&
           f->Gshift % 8 == 0 && f->Bshift % 8 == 0 && (!f->Amask || f->Ashift % 8 == 0);
}

void RenderWalk::FillRows(SDL_Color color) {
    // With no rows there is nothing to write, and the flush, which breaks up the renderer's
    // batching, is saved.
    if (rows_.empty()) return;
    // What the renderer has queued lies under this shape.
    SDL_RenderFlush(renderer_);
    WriteRows(target_, rows_, color);
}

bool RenderWalk::OnScreen(const SDL_FRect& r) const {
    // A rectangle that just touches an edge counts as visible, so the test errs on the side of
    // drawing.
    return r.x + r.w >= 0 && r.y + r.h >= 0 && r.x <= outW_ && r.y <= outH_;
}

void RenderWalk::Copy(const Cached& tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                      SDL_Color color) {
    // Colour, alpha and blend mode are state of the texture, and one texture may serve many
    // objects with different tints. They are therefore set on every copy; otherwise the last
    // object's values would show on the next.
    SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex.texture, color.a);
    // An opaque picture shown whole needs no blending: the software renderer then only copies.
    SDL_SetTextureBlendMode(
        tex.texture, tex.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0) {
        SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
        return;
    }
    // The software renderer's smooth turn costs four times its plain one.
    if (!smoothTurns_) SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    // Upright copies of the same texture are to stay smooth, so the scale mode is put back to
    // linear after the turn.
    if (!smoothTurns_) SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
}

// Places a part of a texture on a box by the cheapest way the transform allows: a plain copy when
// upright, a turned copy when it is a rotation with scaling, and two textured triangles for
// skewed, mirrored or flattened ones.
void RenderWalk::Quad(const Cached& tex, const SDL_Rect& src, const Bounds& box, const Transform& t,
                      SDL_Color color) {
    if (Upright(t)) {
        SDL_FRect dst = ScreenRect(t, box);
        if (OnScreen(dst)) Copy(tex, src, dst, 0, color);
        return;
    }
    // Turned (not skewed nor mirrored): one turned copy about the box's centre.
    double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    // (a, b) and (c, d) are the directions of the box's sides. A positive determinant rules out
    // mirroring, and a dot product near zero, measured against their lengths, means they are still
    // at right angles. A quarter turn with a = 0, b = 1, c = -1, d = 0 has determinant 1 and dot
    // product 0, and becomes an angle of 90 degrees.
    if (sx > 0 && sy > 0 && t.a * t.d - t.b * t.c > 0 &&
        std::abs(t.a * t.c + t.b * t.d) < 1e-9 * sx * sy) {
        double cx, cy;
        t.Apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2, cx, cy);
        double w = sx * box.Width(), h = sy * box.Height();
        SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
                      static_cast<float>(w), static_cast<float>(h)};
        // Half the diagonal bounds the box at any angle: 60 by 80 reaches 50 from the centre.
        double reach = std::hypot(w, h) / 2;
        if (cx + reach < 0 || cy + reach < 0 || cx - reach > outW_ || cy - reach > outH_) return;
        Copy(tex, src, dst, std::atan2(t.b, t.a) * 180 / M_PI, color);
        return;
    }
    // Texture coordinates run from 0 to 1 over the whole texture, so the source pixels are divided
    // by its size.
    float u0 = static_cast<float>(src.x) / tex.w, v0 = static_cast<float>(src.y) / tex.h;
    float u1 = static_cast<float>(src.x + src.w) / tex.w;
    float v1 = static_cast<float>(src.y + src.h) / tex.h;
    SDL_Vertex a{Map(t, box.xMin, box.yMin), color, {u0, v0}};
    SDL_Vertex b{Map(t, box.xMax, box.yMin), color, {u1, v0}};
    SDL_Vertex c{Map(t, box.xMax, box.yMax), color, {u1, v1}};
    SDL_Vertex d{Map(t, box.xMin, box.yMax), color, {u0, v1}};
    const SDL_Vertex v[] = {a, b, c, a, c, d};
    // An earlier Copy of an opaque picture may have left this texture without blending, so the
    // mode is set again here. The colour travels in the vertices.
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    Triangles(v, 6, tex.texture);
}

// The return value says whether the fill is dealt with, not whether anything was drawn: off screen
// is true as well. False means the box is turned, skewed or mirrored, and the caller has to fill
// it as an outline.
bool RenderWalk::FillRect(const Bounds& box, const Transform& t, SDL_Color color) {
    if (!Upright(t)) return false;
    SDL_FRect dst = ScreenRect(t, box);
    if (!OnScreen(dst)) return true;
    // An opaque fill needs no blending: the software renderer then only stores pixels.
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void RenderWalk::Fill(const std::vector<SDL_FPoint>& outline, const Transform& t, SDL_Color color) {
    if (outline.size() < 3) return;
    if (WritesPixels()) {
        const std::vector<SDL_FPoint>& screen = OnScreenPoints(outline, t, points_);
        rows_.clear();
        // The rows are clipped to the output size, and ConvexSpans depends on the outline being
        // convex just as the fan below does.
        ConvexSpans(screen.data(), static_cast<int>(screen.size()), outW_, outH_, rows_);
        FillRows(color);
        return;
    }
    // Every outline is convex: a fan from its first point covers it with the fewest triangles.
    std::vector<SDL_Vertex>& v = vertices_;
    v.clear();
    SDL_Vertex first{Map(t, outline[0].x, outline[0].y), color, {0, 0}};
    // A fan over n points makes n - 2 triangles, so a rounded box of 36 points takes 34.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        const SDL_FPoint& p = outline[i];
        const SDL_FPoint& q = outline[i + 1];
        v.push_back(first);
        v.push_back({Map(t, p.x, p.y), color, {0, 0}});
        v.push_back({Map(t, q.x, q.y), color, {0, 0}});
    }
    Triangles(v);
}

void RenderWalk::Ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner,
                      const Transform& t, SDL_Color color) {
    if (WritesPixels()) {
        const std::vector<SDL_FPoint>& o = OnScreenPoints(outer, t, points_);
        // The second outline needs its own buffer: filling points_ again would overwrite the outer
        // points before RingSpans reads them.
        const std::vector<SDL_FPoint>& i = OnScreenPoints(inner, t, innerPoints_);
        rows_.clear();
        RingSpans(o.data(), static_cast<int>(o.size()), i.data(), static_cast<int>(i.size()), outW_,
                  outH_, rows_);
        FillRows(color);
        return;
    }
    std::size_t n = std::min(outer.size(), inner.size());
    std::vector<SDL_Vertex>& v = vertices_;
    v.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // Each step covers the strip between side i to j of both outlines with two triangles; the
        // modulo closes the ring from the last point back to the first.
        std::size_t j = (i + 1) % n;
        SDL_Vertex o0{Map(t, outer[i].x, outer[i].y), color, {0, 0}};
        SDL_Vertex o1{Map(t, outer[j].x, outer[j].y), color, {0, 0}};
        SDL_Vertex i0{Map(t, inner[i].x, inner[i].y), color, {0, 0}};
        SDL_Vertex i1{Map(t, inner[j].x, inner[j].y), color, {0, 0}};
        v.insert(v.end(), {o0, o1, i1, o0, i1, i0});
    }
    Triangles(v);
}

// Collects fill and stroke from the three shape kinds, then fills first so that the stroke lies on
// top. The stroke is centred on the edge: a width of 4 on a box 100 wide runs from 48 to 52 either
// side of the centre.
void RenderWalk::DrawShape(const DisplayObject& obj, const Transform& t, double alpha) {
    Color fill, stroke;
    bool filled;
    double strokeWidth;
    std::vector<SDL_FPoint> body, outer, inner;
    if (obj.Kind() == ObjectKind::Circle) {
        const auto& c = static_cast<const Circle&>(obj);
        fill = c.fill;
        stroke = c.stroke;
        filled = c.filled;
        strokeWidth = c.strokeWidth;
        body = CircleOutline(c.radius);
        if (strokeWidth > 0) {
            outer = CircleOutline(c.radius + strokeWidth / 2);
            inner = outer;
            // The inner edge is the outer one shrunk, not a second CircleOutline, whose point
            // count depends on the radius: radius 21 with stroke 2 would give 33 points outside
            // and 30 inside. For radius 10 and stroke 4 the factor is 8 / 12. A stroke as wide as
            // the circle gives 0, and the ring closes at the centre.
            double k = std::max(0.0, c.radius - strokeWidth / 2) / (c.radius + strokeWidth / 2);
            for (auto& p : inner) p = {static_cast<float>(p.x * k), static_cast<float>(p.y * k)};
        }
    } else {
        const auto& r = static_cast<const Rect&>(obj);
        fill = r.fill;
        stroke = r.stroke;
        filled = r.filled;
        strokeWidth = r.strokeWidth;
        double radius = obj.Kind() == ObjectKind::RoundedRect
                            ? static_cast<const RoundedRect&>(obj).cornerRadius
                            : 0;
        double hw = r.width / 2, hh = r.height / 2, s = strokeWidth / 2;
        // Square corners try the plain rectangle first. Once that has dealt with the box, filled
        // is cleared so the body is not drawn a second time below.
        if (filled && radius <= 0 && FillRect({-hw, -hh, hw, hh}, t, Shade(fill, obj.tint, alpha)))
            filled = false;
        if (filled) body = RoundedOutline(hw, hh, radius);
        if (strokeWidth > 0) {
            outer = RoundedOutline(hw + s, hh + s, radius > 0 ? radius + s : 0);
            inner = RoundedOutline(std::max(0.0, hw - s), std::max(0.0, hh - s),
                                   radius > 0 ? std::max(0.0, radius - s) : 0);
        }
    }
    if (filled) Fill(body, t, Shade(fill, obj.tint, alpha));
    if (strokeWidth > 0) Ring(outer, inner, t, Shade(stroke, obj.tint, alpha));
}

void RenderWalk::DrawLine(const Line& line, const Transform& t, double alpha) {
    const auto& pts = line.Points();
    SDL_Color color = Shade(line.color, line.tint, alpha);
    // Half the thickness, at least 0.5, so that a line of width 0 is still one unit thick before
    // the transform.
    double h = std::max(0.5, line.width / 2);
    std::vector<SDL_Vertex>& v = vertices_;
    v.clear();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        double len = std::hypot(dx, dy);
        // Repeated points have no direction, and dividing by their length of zero would spoil the
        // vertices.
        if (len == 0) continue;
        // Square caps hide the gaps where segments meet.
        double ux = dx / len * h, uy = dy / len * h;
        double nx = -uy, ny = ux;
        // Each segment is lengthened by half the width at both ends. From (0, 0) to (10, 0) with
        // width 4, the quad spans x from -2 to 12 and y from -2 to 2.
        double ax = pts[i].x - ux, ay = pts[i].y - uy;
        double bx = pts[i + 1].x + ux, by = pts[i + 1].y + uy;
        SDL_Vertex p0{Map(t, ax + nx, ay + ny), color, {0, 0}};
        SDL_Vertex p1{Map(t, bx + nx, by + ny), color, {0, 0}};
        SDL_Vertex p2{Map(t, bx - nx, by - ny), color, {0, 0}};
        SDL_Vertex p3{Map(t, ax - nx, ay - ny), color, {0, 0}};
        v.insert(v.end(), {p0, p1, p2, p0, p2, p3});
    }
    Triangles(v);
}

void RenderWalk::DrawPlaceholder(const Bounds& box, const Transform& t, double alpha) {
    // A magenta and black checker: plainly a missing picture, never mistaken for art.
    const int cells = 4;
    double cw = box.Width() / cells, ch = box.Height() / cells;
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // Shaded with white in place of the object's tint, so the checker keeps its colours
            // and only fades with the alpha. The cell at the box's minimum corner is magenta.
            SDL_Color c = ((i + j) % 2) ? Shade({0, 0, 0, 255}, kWhite, alpha)
                                        : Shade({255, 0, 255, 255}, kWhite, alpha);
            double x0 = box.xMin + i * cw, y0 = box.yMin + j * ch;
            SDL_Vertex a{Map(t, x0, y0), c, {0, 0}};
            SDL_Vertex b{Map(t, x0 + cw, y0), c, {0, 0}};
            SDL_Vertex d{Map(t, x0 + cw, y0 + ch), c, {0, 0}};
            SDL_Vertex e{Map(t, x0, y0 + ch), c, {0, 0}};
            v.insert(v.end(), {a, b, d, a, d, e});
        }
    }
    Triangles(v);
}

// The whole picture as a texture, made on first use. The pointer leads into images_; DrawPicture
// may still use it after Prescaled has inserted there, so that container must keep its entries in
// place when it grows.
RenderWalk::Cached* RenderWalk::ImageTexture(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        Cached c;
        if (SDL_Surface* s = ImageSurface(path)) {
            c.texture = TextureOf(renderer_, s);
            c.w = s->w;
            c.h = s->h;
            c.opaque = Opaque(s);
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        }
        // A picture that failed is stored too, without a texture. While it is asked for each frame
        // its stamp stays fresh, so the load is not tried again until the entry has been evicted.
        it = images_.emplace(path, c).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
}

RenderWalk::Cached* RenderWalk::Prescaled(const std::string& path, const SDL_Rect& src, int w,
                                          int h) {
    // Scaled copies share images_ with the full pictures and are evicted alike. The key holds the
    // source part and the final size, such as "a.png@0,0,64,64>32x32", so two frames of one sheet
    // do not mix.
    std::string key = fmt::format("{}@{},{},{},{}>{}x{}", path, src.x, src.y, src.w, src.h, w, h);
    auto it = images_.find(key);
    if (it == images_.end()) {
        Cached c;
        SDL_Surface* picture = ImageSurface(path);
        SDL_Surface* out =
            picture ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
        SDL_Rect from = src;
        // If the surface is missing or the stretch fails, the entry stays without a texture and
        // the caller falls back to scaling at draw time.
        if (out && SDL_SoftStretchLinear(picture, &from, out, nullptr) == 0) {
            c.texture = TextureOf(renderer_, out);
            c.w = w;
            c.h = h;
            c.opaque = Opaque(out);
        }
        if (out) SDL_FreeSurface(out);
        it = images_.emplace(std::move(key), c).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
}

RenderWalk::Cached* RenderWalk::MaskedTexture(const DisplayObject& obj, const std::string& path,
                                              const Mask& mask, const SDL_Rect& src, double w,
                                              double h) {
    // The key holds everything the pixels depend on: both files, the mask's place and scale, the
    // source part and the size. While it matches, the finished texture is used as it is. Entries
    // belong to the object and not to the path, since objects sharing a picture may place their
    // masks differently.
    key_.clear();
    fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}|{}|{}|{},{},{},{}|{}x{}", path, mask.file,
                   mask.maskX, mask.maskY, mask.maskScaleX, mask.maskScaleY, src.x, src.y, src.w,
                   src.h, w, h);
    Cached& c = perObject_[&obj];
    c.lastFrame = frame_;
    if (c.texture && c.key == key_) return &c;
    ImageFile maskFile = FindImageFile(mask.file);
    SDL_Surface* maskPixels = maskFile.Ok() ? ImageSurface(maskFile.path) : nullptr;
    SDL_Surface* picture = ImageSurface(path);
    // Leaves the old key in place, so the files are looked up again at the next draw. The callers
    // draw nothing on null.
    if (!picture || !maskPixels) return nullptr;
    // A moving mask (eyes that look about) re-makes the picture each frame: into the same
    // texture, from the same pixels.
    if (c.texture && (c.w != src.w || c.h != src.h)) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    c.key = key_;
    maskedPixels_.resize(static_cast<std::size_t>(src.w) * src.h * 4);
    const int pitch = src.w * 4;
    SDL_LockSurface(picture);
    SDL_LockSurface(maskPixels);
    // Each picture pixel takes the mask's brightness there; outside the mask it is hidden.
    for (int py = 0; py < src.h; ++py) {
        const auto* in = static_cast<const std::uint8_t*>(picture->pixels) +
                         (src.y + py) * picture->pitch + src.x * 4;
        std::uint8_t* o = maskedPixels_.data() + py * pitch;
        // The centre of the pixel in the object's units, with the origin in the middle. With 4
        // source pixels over a width of 8, px 0 lies at -3 and px 1 at -1. An unscaled, unmoved
        // mask 4 pixels wide then gives -1, which is outside, and column 1.
        double ly = -h / 2 + (py + 0.5) * h / src.h;
        for (int px = 0; px < src.w; ++px) {
            double lx = -w / 2 + (px + 0.5) * w / src.w;
            int mx = static_cast<int>(
                std::floor((lx - mask.maskX) / mask.maskScaleX + maskPixels->w / 2.0));
            int my = static_cast<int>(
                std::floor((ly - mask.maskY) / mask.maskScaleY + maskPixels->h / 2.0));
            int keep = 0;
            if (mx >= 0 && my >= 0 && mx < maskPixels->w && my < maskPixels->h) {
                const auto* m = static_cast<const std::uint8_t*>(maskPixels->pixels) +
                                my * maskPixels->pitch + mx * 4;
                // Average brightness times the mask's own alpha. A grey of 200 at full alpha keeps
                // 200, and a picture alpha of 128 then becomes 100. The colours are copied
                // unchanged, as blending multiplies them by alpha later.
                keep = (m[0] + m[1] + m[2]) / 3 * m[3] / 255;
            }
            o[px * 4 + 0] = in[px * 4 + 0];
            o[px * 4 + 1] = in[px * 4 + 1];
            o[px * 4 + 2] = in[px * 4 + 2];
            o[px * 4 + 3] = static_cast<std::uint8_t>(in[px * 4 + 3] * keep / 255);
        }
    }
    SDL_UnlockSurface(maskPixels);
    SDL_UnlockSurface(picture);
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      src.w, src.h);
        c.w = src.w;
        c.h = src.h;
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(c.texture, nullptr, maskedPixels_.data(), pitch);
    return &c;
}

void RenderWalk::DrawImage(const Image& img, const Transform& t, double alpha) {
    Bounds box = img.GeometryBounds();
    // Covers both kinds of failure: an image that is not loaded and a texture that could not be
    // made end in the checker.
    Cached* tex = img.Loaded() ? ImageTexture(img.ResolvedPath()) : nullptr;
    if (!tex) {
        DrawPlaceholder(box, t, alpha);
        return;
    }
    SDL_Rect src{0, 0, tex->w, tex->h};
    SDL_Color color = Shade(kWhite, img.tint, alpha);
    if (const Mask* mask = img.GetMask()) {
        Cached* masked = MaskedTexture(img, img.ResolvedPath(), *mask, src, img.width, img.height);
        // With a mask that cannot be applied nothing is shown, neither the checker nor the bare
        // picture.
        if (masked) Quad(*masked, {0, 0, masked->w, masked->h}, box, t, color);
        return;
    }
    DrawPicture(img, *tex, img.ResolvedPath(), src, box, t, color);
}

void RenderWalk::DrawSprite(const Sprite& sprite, const Transform& t, double alpha) {
    const SpriteSheet& sheet = sprite.Sheet();
    if (sheet.Frames().empty()) return;
    Bounds box = sprite.GeometryBounds();
    Cached* tex = ImageTexture(sheet.ImagePath());
    if (!tex) {
        DrawPlaceholder(box, t, alpha);
        return;
    }
    // Sheet frames are numbered from 1, the vector from 0.
    const SheetFrame& f = sheet.Frames()[sprite.CurrentSheetFrame() - 1];
    SDL_Rect src{f.x, f.y, f.w, f.h};
    SDL_Color color = Shade(kWhite, sprite.tint, alpha);
    if (const Mask* mask = sprite.GetMask()) {
        // The mask is laid out over the frame's own pixel size, so one unit of the mask's offset
        // is one sheet pixel.
        Cached* masked = MaskedTexture(sprite, sheet.ImagePath(), *mask, src, f.w, f.h);
        if (masked) Quad(*masked, {0, 0, masked->w, masked->h}, box, t, color);
        return;
    }
    DrawPicture(sprite, *tex, sheet.ImagePath(), src, box, t, color);
}

void RenderWalk::DrawPicture(const DisplayObject& obj, const Cached& tex, const std::string& path,
                             const SDL_Rect& src, const Bounds& box, const Transform& t,
                             SDL_Color color) {
    if (Upright(t)) {
        SDL_FRect dst = ScreenRect(t, box);
        if (!OnScreen(dst)) return;
        // The scaled copy needs whole pixels. Sizes that round to 0, or beyond four times the
        // output, are left to Quad, which bounds the memory a scaled copy can take.
        int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
        if (software_ && (w != src.w || h != src.h) && w > 0 && h > 0 && w <= 4 * outW_ &&
            h <= 4 * outH_) {
            // Scaling every frame is the software renderer's slowest copy; a picture that keeps
            // its size on screen is scaled once. One that keeps changing (a tween) is not kept.
            SizeSeen& seen = sizes_[&obj];
            // The first draw at a size only records it and goes through Quad; the next draw at
            // that same size makes the scaled copy or finds it.
            bool steady = seen.w == w && seen.h == h;
            seen = {w, h, frame_};
            if (Cached* scaled = steady ? Prescaled(path, src, w, h) : nullptr) {
                // Drawn at the rounded size, 32 for a width of 31.6, so the copy runs pixel for
                // pixel and is not scaled again.
                Copy(*scaled, {0, 0, w, h}, {dst.x, dst.y, float(w), float(h)}, 0, color);
                return;
            }
        }
    }
    Quad(tex, src, box, t, color);
}

void RenderWalk::DrawText(const Text& text, const Transform& t, double alpha) {
    Bounds box = text.GeometryBounds();
    if (box.Empty() || text.GetText().empty()) return;
    int size = std::max(1, static_cast<int>(std::lround(text.Size())));
    key_.clear();
    // The colour is left out of the key on purpose: it is applied at draw time, while font, size,
    // alignment and wording change the pixels.
    fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}", text.Font(), size,
                   static_cast<int>(text.align), text.GetText());
    Cached& c = perObject_[&text];
    c.lastFrame = frame_;
    if (!c.texture || c.key != key_) {
        // The old texture and coverage go before the entry is reset. If the font or surface then
        // fails, the entry has no texture, and the next draw tries again.
        Release(c);
        c = Cached{};
        c.key = key_;
        c.lastFrame = frame_;
        TTF_Font* font = OpenFont(text.Font(), size);
        if (!font) return;
        int w = static_cast<int>(std::ceil(box.Width())),
            h = static_cast<int>(std::ceil(box.Height()));
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
        if (!all) return;
        // Clear, but white: glyph edges blend with what lies beneath, and a black ground would
        // turn a half covered pixel grey. This way the colour stays white and only alpha carries
        // the coverage.
        SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
        SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
        std::istringstream lines(text.GetText());
        std::string line;
        int y = 0;
        int skip = TTF_FontLineSkip(font);
        // Lines are drawn white and coloured when drawn, so a colour change costs nothing.
        while (std::getline(lines, line)) {
            if (!line.empty()) {
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
                if (s) {
                    int x = text.align == TextAlign::Left    ? 0
                            : text.align == TextAlign::Right ? w - s->w
                                                             : (w - s->w) / 2;
                    SDL_Rect dst{x, y, s->w, s->h};
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(s, nullptr, all, &dst);
                    SDL_FreeSurface(s);
                }
            }
            // Empty lines move down too, which keeps blank lines in the text visible as gaps.
            y += skip;
        }
        c.texture = TextureOf(renderer_, all);
        c.w = all->w;
        c.h = all->h;
        // The surface passes to the entry, and Release frees it, or it is freed here. Text first
        // made inside a masked group gets no coverage and goes on using its texture until it is
        // remade.
        if (WritesPixels()) {
            c.coverage = all;
        } else {
            SDL_FreeSurface(all);
        }
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    if (!c.texture) return;
    // The texture was rounded up to whole pixels, so the box takes the texture's size; fitting 51
    // pixels into a width of 50.3 would blur the letters.
    const Bounds drawn{box.xMin, box.yMin, box.xMin + c.w, box.yMin + c.h};
    const SDL_Color color = Shade(text.color, text.tint, alpha);
    // Not while a group draws into a texture of its own: the target's pixels are not its.
    if (c.coverage && Upright(t) && t.a == 1 && t.d == 1 && WritesPixels()) {
        SDL_FRect dst = ScreenRect(t, drawn);
        if (!OnScreen(dst)) return;
        // What the renderer has queued lies under the text.
        SDL_RenderFlush(renderer_);
        // Placed as the software renderer places a copy: its corner cut to whole pixels.
        WriteCoverage(target_, c.coverage, static_cast<int>(dst.x), static_cast<int>(dst.y), color);
        return;
    }
    Quad(c, {0, 0, c.w, c.h}, drawn, t, color);
}

}  // namespace pibbet

namespace pibbet {

// Draws the children into a texture of their own, reads the pixels back, scales their alpha by the
// mask and puts the result on screen as one picture. It runs for the outermost masked group only.
void RenderWalk::DrawMaskedGroup(const Group& group, const Transform& t, double alpha) {
    const Mask& mask = *group.GetMask();
    ImageFile file = FindImageFile(mask.file);
    SDL_Surface* maskPixels = file.Ok() ? ImageSurface(file.path) : nullptr;
    if (!maskPixels) return;  // a mask that cannot be read shows nothing, like a black one
    // The mask's place on screen: centred on the group's origin, moved and scaled by its own.
    Transform place;
    place.a = mask.maskScaleX;
    place.d = mask.maskScaleY;
    place.tx = mask.maskX;
    place.ty = mask.maskY;
    Transform toScreen = t * place;
    Transform toMask;
    // A transform that cannot be inverted, such as a scale of 0, has flattened the mask to nothing
    // visible.
    if (!toScreen.Invert(toMask)) return;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    double hw = maskPixels->w / 2.0, hh = maskPixels->h / 2.0;
    Bounds area;
    // All four corners are mapped, because after a turn any of them may be the outermost.
    for (double cx : {-hw, hw})
        for (double cy : {-hh, hh}) {
            double sx, sy;
            toScreen.Apply(cx, cy, sx, sy);
            area.Add(sx, sy);
        }
    SDL_Rect r;
    // The part worked on is the mask's screen box cut to the output. An area from -10.5 to 90.2
    // gives x 0 and width 91.
    r.x = std::max(0, static_cast<int>(std::floor(area.xMin)));
    r.y = std::max(0, static_cast<int>(std::floor(area.yMin)));
    r.w = std::min(outW, static_cast<int>(std::ceil(area.xMax))) - r.x;
    r.h = std::min(outH, static_cast<int>(std::ceil(area.yMax))) - r.y;
    if (r.w <= 0 || r.h <= 0) return;

    // Draw the children alone into a target of the masked part's size (kept while it fits),
    // then read that back: the software renderer cannot multiply alpha by a mask.
    if (!groupTarget_ || targetW_ < r.w || targetH_ < r.h) {
        if (groupTarget_) SDL_DestroyTexture(groupTarget_);
        // The target only grows: parts of 100 by 50 and then 60 by 80 leave it at 100 by 80.
        targetW_ = std::max(targetW_, r.w);
        targetH_ = std::max(targetH_, r.h);
        groupTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        if (!groupTarget_) {
            Log("renderer: no target for masked groups: {}", SDL_GetError());
            targetW_ = targetH_ = 0;
            return;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, groupTarget_);
    const SDL_Rect part{0, 0, r.w, r.h};
    // The target still holds the last group's pixels. Clearing works only with blending off, as
    // blending a colour of alpha 0 would change nothing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Transform shifted = t;
    // Moves the part's corner to (0, 0) of the target. The off-screen tests go on using the output
    // size, which the part never exceeds, so they drop nothing that belongs in it.
    shifted.tx -= r.x;
    shifted.ty -= r.y;
    inMaskedGroup_ = true;
    // The children start from alpha 1, and the group's alpha waits until the end. The group thus
    // fades as one picture, without covered children showing through.
    for (const auto& child : group.Children()) DrawObject(*child, shifted, 1);
    inMaskedGroup_ = false;
    // The same scratch bytes that MaskedTexture fills. They are free only now, because a masked
    // picture among the children may have used them.
    std::vector<std::uint8_t>& pixels = maskedPixels_;
    pixels.resize(static_cast<std::size_t>(r.w) * r.h * 4);
    // Reads from whichever target is set, so it has to happen before the previous one is put back.
    int read =
        SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_RGBA32, pixels.data(), r.w * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return;

    SDL_LockSurface(maskPixels);
    for (int py = 0; py < r.h; ++py) {
        for (int px = 0; px < r.w; ++px) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(py) * r.w + px) * 4];
            double mx, my;
            // The pixel's centre on screen goes back through the inverse into the mask's units,
            // whose origin is its middle; adding half the size gives the column and row.
            toMask.Apply(r.x + px + 0.5, r.y + py + 0.5, mx, my);
            int u = static_cast<int>(std::floor(mx + hw)),
                v = static_cast<int>(std::floor(my + hh));
            int keep = 0;
            if (u >= 0 && v >= 0 && u < maskPixels->w && v < maskPixels->h) {
                const auto* m = static_cast<const std::uint8_t*>(maskPixels->pixels) +
                                v * maskPixels->pitch + u * 4;
                keep = (m[0] + m[1] + m[2]) / 3 * m[3] / 255;
            }
            // Blending onto a clear target left the colours multiplied by their alpha.
            int a = p[3];
            // Colour 200 at alpha 128 lies in the target as 100, and 100 * 255 / 128 brings back
            // 199. Alpha 255 needs no change, and alpha 0 would divide by zero.
            if (a > 0 && a < 255)
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(std::min(255, p[k] * 255 / a));
            p[3] = static_cast<std::uint8_t>(a * keep / 255);
        }
    }
    SDL_UnlockSurface(maskPixels);
    // The result goes through one texture kept while the part keeps its size.
    if (!groupResult_ || resultW_ != r.w || resultH_ != r.h) {
        if (groupResult_) SDL_DestroyTexture(groupResult_);
        groupResult_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, r.w, r.h);
        resultW_ = r.w;
        resultH_ = r.h;
        if (!groupResult_) return;
        SDL_SetTextureBlendMode(groupResult_, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(groupResult_, nullptr, pixels.data(), r.w * 4);
    // The group's opacity, own and inherited, comes in here and nowhere earlier.
    SDL_SetTextureAlphaMod(
        groupResult_, static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
    SDL_RenderCopy(renderer_, groupResult_, nullptr, &r);
}

}  // namespace pibbet

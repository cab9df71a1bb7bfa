/*
 * Turns outlines into one-pixel-high rows and writes rows or text coverage straight into 32-bit
 * surface memory. Filling takes two steps: ConvexSpans or RingSpans appends rows to a caller's
 * vector, then WriteRows paints them in one colour. WriteCoverage stands apart, tinting a coverage
 * surface as it goes. The span functions test pixel centres and clip rows vertically, leaving
 * horizontal clipping to WriteRows. Nothing is kept between calls.
 */
#include "platform/span_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pibbet {
namespace {

struct RowRange {
    int y0 = 0, y1 = 0;  // rows [y0, y1)
};

// The rows to scan, none when the outline lies wholly off [0, clipW) x [0, clipH).
RowRange Rows(const SDL_FPoint* pts, int n, int clipW, int clipH) {
    // Reads pts[0] unconditionally, so callers turn away outlines of fewer than three points
    // first.
    float top = pts[0].y, bottom = top, left = pts[0].x, right = left;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
        left = std::min(left, pts[i].x);
        right = std::max(right, pts[i].x);
    }
    if (right < 0 || left > clipW) return {};
    // Rows whose centre (y + 0.5) lies in [top, bottom).
    int y0 = static_cast<int>(std::ceil(top - 0.5f));
    int y1 = static_cast<int>(std::ceil(bottom - 0.5f));
    // An outline wholly above or below the clip gives y0 >= y1 here, which the callers' loops
    // treat as no rows.
    return {std::max(y0, 0), std::min(y1, clipH)};
}

// Where the row's centre line crosses the outline: the pixels [x0, x1) whose centres are inside.
// False when the line misses it.
bool Cross(const SDL_FPoint* pts, int n, float yc, int& x0, int& x1) {
    // Only the outermost crossings are kept, so the outline must be convex: a notch would be
    // filled across. Winding does not matter.
    float lo = 0, hi = 0;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = pts[i];
        const SDL_FPoint& q = pts[(i + 1) % n];
        // Half-open in y, so a vertex on the line counts once.
        if ((p.y <= yc) == (q.y <= yc)) continue;
        // The test above has dropped horizontal edges, so q.y - p.y cannot be zero.
        float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    if (!any) return false;
    // A centre exactly on the left edge is in, one on the right edge is out, so shapes sharing an
    // edge do not both paint it. With lo = 2.3 and hi = 5.5 this gives [2, 5): pixels 2, 3 and 4.
    x0 = static_cast<int>(std::ceil(lo - 0.5f));
    x1 = static_cast<int>(std::ceil(hi - 0.5f));
    return x1 > x0;
}

void Add(std::vector<SDL_Rect>& rows, int x0, int x1, int y) {
    if (x1 > x0) rows.push_back({x0, y, x1 - x0, 1});
}

// dst = src * a + dst * (1 - a) in every 8-bit channel, two channels a multiply; the alpha
// channel (src's is 255) becomes a + dstA * (1 - a), as SDL's blend mode gives.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    // The a >> 7 term stretches 0..255 to weights of 0..256, so the shift by 8 is exact at both
    // ends: a = 0 leaves dst as it was, a = 255 gives src, and a = 128 weighs 129 to 127. A
    // channel's sum is at most 255 * 256, which fits its 16 bits without spilling into its
    // neighbour.
    const std::uint32_t keep = 256 - a - (a >> 7);
    const std::uint32_t take = 256 - keep;
    std::uint32_t rb = ((src & 0x00ff00ffu) * take + (dst & 0x00ff00ffu) * keep) >> 8;
    std::uint32_t ga = (((src >> 8) & 0x00ff00ffu) * take + ((dst >> 8) & 0x00ff00ffu) * keep) >> 8;
    return (rb & 0x00ff00ffu) | ((ga & 0x00ff00ffu) << 8);
}

}  // namespace

// Each rect is painted as a single row, its h ignored. Translucent rects blend one by one, so
// overlapping ones would darken or tint a pixel twice.
void WriteRows(SDL_Surface* surface, const std::vector<SDL_Rect>& rows, SDL_Color color) {
    const SDL_PixelFormat* f = surface->format;
    if (rows.empty() || f->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const std::uint32_t solid = SDL_MapRGBA(f, color.r, color.g, color.b, 255);
    const std::uint32_t a = color.a;
    const std::uint32_t src = SDL_MapRGBA(f, color.r, color.g, color.b, 255);
    for (const SDL_Rect& r : rows) {
        if (r.y < 0 || r.y >= surface->h) continue;
        int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, surface->w);
        if (x1 <= x0) continue;
        // Pitch counts bytes and may exceed w * 4, so the row is found in bytes before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     r.y * surface->pitch);
        if (a == 255) {
            std::fill(row + x0, row + x1, solid);
            continue;
        }
        for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], src, a);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Only the alpha of coverage is used; its colours are ignored. Parts off the surface are clipped,
// so x and y may be negative.
void WriteCoverage(SDL_Surface* surface, const SDL_Surface* coverage, int x, int y,
                   SDL_Color color) {
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || coverage->format->format != SDL_PIXELFORMAT_RGBA32) return;
    const int x0 = std::max(x, 0), x1 = std::min(x + coverage->w, surface->w);
    const int y0 = std::max(y, 0), y1 = std::min(y + coverage->h, surface->h);
    if (x1 <= x0 || y1 <= y0) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const std::uint32_t src = SDL_MapRGBA(f, color.r, color.g, color.b, 255);
    const std::uint32_t alpha = color.a;
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     py * surface->pitch);
        // RGBA32 keeps its bytes in that order whatever the machine: alpha is the fourth.
        const auto* cover = static_cast<const std::uint8_t*>(coverage->pixels) +
                            (py - y) * coverage->pitch + (x0 - x) * 4 + 3;
        for (int px = x0; px < x1; ++px, cover += 4) {
            if (*cover == 0) continue;
            // Rounded product of the two alphas: 128 and 128 give 64. It reaches 255 only when
            // both are 255, which allows the plain store below.
            const std::uint32_t a = (*cover * alpha + 127) / 255;
            row[px] = a == 255 ? src : Blend(row[px], src, a);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Appends to rows without clearing it, so a caller reusing the vector must empty it first.
void ConvexSpans(const SDL_FPoint* outline, int count, int clipW, int clipH,
                 std::vector<SDL_Rect>& rows) {
    if (count < 3) return;
    RowRange r = Rows(outline, count, clipW, clipH);
    for (int y = r.y0; y < r.y1; ++y) {
        int x0, x1;
        if (Cross(outline, count, y + 0.5f, x0, x1)) Add(rows, x0, x1, y);
    }
}

void RingSpans(const SDL_FPoint* outer, int outerCount, const SDL_FPoint* inner, int innerCount,
               int clipW, int clipH, std::vector<SDL_Rect>& rows) {
    if (outerCount < 3) return;
    if (innerCount < 3) return ConvexSpans(outer, outerCount, clipW, clipH, rows);
    RowRange r = Rows(outer, outerCount, clipW, clipH);
    for (int y = r.y0; y < r.y1; ++y) {
        int x0, x1, i0, i1;
        if (!Cross(outer, outerCount, y + 0.5f, x0, x1)) continue;
        if (!Cross(inner, innerCount, y + 0.5f, i0, i1)) {
            Add(rows, x0, x1, y);
            continue;
        }
        // Left and right of the hole, clamped to the outer span: outer [2, 10) with inner [4, 8)
        // gives [2, 4) and [8, 10). A side the hole covers comes out empty and Add drops it.
        Add(rows, x0, std::min(i0, x1), y);
        Add(rows, std::max(i1, x0), x1, y);
    }
}

}  // namespace pibbet

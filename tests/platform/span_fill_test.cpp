// Shapes filled as pixel rows: which pixels a convex outline covers, and the blend of a row.
#include "platform/span_fill.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

namespace pibbet {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The set drops order and duplicates, so two row lists compare equal when they cover the same
// pixels, however they are cut up.
Pixels Covered(const std::vector<SDL_Rect>& rows) {
    Pixels out;
    for (const SDL_Rect& r : rows)
        for (int x = r.x; x < r.x + r.w; ++x) out.insert({x, r.y});
    return out;
}

// The same test, pixel by pixel: is the pixel's centre inside?
Pixels CentresInside(const std::vector<SDL_FPoint>& poly, int w, int h) {
    Pixels out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            // Casts a ray to the right from the centre and flips inside at each edge it crosses; j
            // trails i by one and starts at the last point, which closes the outline.
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const SDL_FPoint &a = poly[i], &b = poly[j];
                // One end must lie above the centre's height and the other not, so a corner shared
                // by two edges counts once, and a level edge is skipped before the division by its
                // zero height. The strict comparison puts a centre on a left edge inside and one
                // on a right edge outside. The turned square needs this: (2.5, 9.5) lies exactly
                // on its upper left edge and counts.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside) out.insert({x, y});
        }
    return out;
}

std::array<int, 4> PixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is in bytes and may include padding, so the row offset is divided by the four
    // bytes of a 32-bit pixel.
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

TEST(SpanFill, CoversThePixelsWhoseCentresAreInside) {
    const std::vector<std::vector<SDL_FPoint>> shapes = {
        {{2, 1}, {6, 1}, {6, 4}, {2, 4}},  // a square on pixel borders: 4 x 3
        {{2.3f, 1.7f}, {6.6f, 1.7f}, {6.6f, 4.2f}, {2.3f, 4.2f}},  // off the borders
        {{10, 2}, {18, 10}, {10, 18}, {2, 10}},                    // turned 45 degrees
        {{3, 3}, {15, 5}, {6, 14}},                                // a triangle, either winding
        {{6, 14}, {15, 5}, {3, 3}},
    };
    for (const auto& shape : shapes) {
        std::vector<SDL_Rect> rows;
        ConvexSpans(shape.data(), int(shape.size()), 20, 20, rows);
        EXPECT_EQ(Covered(rows), CentresInside(shape, 20, 20));
    }
    // A count worked out by hand, columns 2 to 5 by rows 1 to 3, so that the test does not rest on
    // CentresInside alone.
    std::vector<SDL_Rect> rows;
    const std::vector<SDL_FPoint> square = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
    ConvexSpans(square.data(), 4, 20, 20, rows);
    EXPECT_EQ(Covered(rows).size(), 12u);
}

TEST(SpanFill, ClipsRowsAndSkipsWhatLiesOffTheSides) {
    const std::vector<SDL_FPoint> tall = {{2, -5}, {6, -5}, {6, 30}, {2, 30}};
    std::vector<SDL_Rect> rows;
    ConvexSpans(tall.data(), 4, 20, 20, rows);
    // One span for each row from 0 to 19, though the outline runs from -5 to 30.
    EXPECT_EQ(rows.size(), 20u);
    rows.clear();
    const std::vector<SDL_FPoint> right = {{25, 2}, {30, 2}, {30, 8}, {25, 8}};
    ConvexSpans(right.data(), 4, 20, 20, rows);
    EXPECT_TRUE(rows.empty());
}

TEST(SpanFill, RingLeavesItsMiddleOpen) {
    const std::vector<SDL_FPoint> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<SDL_FPoint> inner = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    std::vector<SDL_Rect> rows;
    RingSpans(outer.data(), 4, inner.data(), 4, 20, 20, rows);
    Pixels ring = Covered(rows);
    // The hole takes columns and rows 3 to 6, 16 pixels; a row through it must keep a piece on
    // both sides.
    EXPECT_EQ(ring.size(), 100u - 16u);
    EXPECT_FALSE(ring.count({5, 5}));
    EXPECT_TRUE(ring.count({1, 5}));
    EXPECT_TRUE(ring.count({8, 5}));
}

TEST(SpanFill, WritesRowsOpaqueAndBlended) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 200, 255));
    // The first row is cut to columns 0 and 1, the second to 1 to 3, and the third lies below the
    // two-row surface.
    WriteRows(s, {{-2, 0, 4, 1}, {1, 1, 10, 1}, {0, 5, 4, 1}}, {255, 255, 255, 128});
    auto at = [&](int x, int y) { return PixelAt(s, x, y); };
    // Half white over blue, where the rows reach; untouched elsewhere.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {3, 1}}) {
        auto p = at(x, y);
        // Alpha 128 is about 0.502: red becomes 255 * 0.502 = 128, and blue 200 * 0.498 + 255 *
        // 0.502 = 228.
        EXPECT_NEAR(p[0], 128, 2);
        EXPECT_NEAR(p[2], 228, 2);
        EXPECT_EQ(p[3], 255);
    }
    // Cutting the left end must shorten the row, not shift it: four pixels from column 0 would
    // reach this one.
    EXPECT_EQ(at(2, 0)[0], 0);
    EXPECT_EQ(at(0, 1)[0], 0);
    WriteRows(s, {{0, 0, 4, 1}}, {10, 20, 30, 255});
    EXPECT_EQ(at(3, 0), (std::array<int, 4>{10, 20, 30, 255}));
    SDL_FreeSurface(s);
}

TEST(SpanFill, WritesCoverageThroughItsAlphaAndClipsIt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // A different pixel format from the target's, so the coverage has to be read through the
    // text's own format.
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s && text);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 200, 255));
    const Uint8 cover[2][3] = {{0, 128, 255}, {255, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            static_cast<Uint32*>(text->pixels)[y * text->pitch / 4 + x] =
                SDL_MapRGBA(text->format, 255, 255, 255, cover[y][x]);
    // Its last column and its second row fall off the surface.
    WriteCoverage(s, text, 2, 1, {255, 0, 0, 255});
    EXPECT_EQ(PixelAt(s, 2, 1), (std::array<int, 4>{0, 0, 200, 255})) << "nothing covered";
    // Text pixel (1, 0), with coverage 128, lands here: half red over blue 200 leaves 128 and 100.
    auto half = PixelAt(s, 3, 1);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[2], 100, 2);
    EXPECT_EQ(PixelAt(s, 3, 0), (std::array<int, 4>{0, 0, 200, 255}));
    // The colour's own alpha scales the coverage.
    WriteCoverage(s, text, -2, -1, {255, 255, 255, 128});
    // The offset brings text pixel (2, 1), fully covered, to the corner, so only the colour's
    // alpha of 128 thins it.
    auto veiled = PixelAt(s, 0, 0);
    EXPECT_NEAR(veiled[0], 128, 2);
    EXPECT_NEAR(veiled[2], 228, 2);
    EXPECT_EQ(PixelAt(s, 1, 0), (std::array<int, 4>{0, 0, 200, 255}));
    SDL_FreeSurface(text);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace pibbet

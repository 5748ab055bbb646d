// The CPU particle layer without a window: which pixels a square covers (by their centres, kept
// stamps and exact ones, clipped at the edges), how "over" and additive squares add up in the
// premultiplied layer, and which way up the texture lies; grey stamps and the two register widths,
// and the layer blended over a frame in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/short.h"
#include "gui/splat.h"

namespace {

constexpr i32 NEAREST = 0x2600;  // GL_NEAREST
constexpr i32 W = 200, H = 40;

// A texture of one straight RGBA colour per row (row t = 0 first), w texels wide.
splattex rows(const std::vector<std::vector<u8>>& colours, i32 w = 4) {
    std::vector<u8> px;
    for (const auto& c : colours)
        for (i32 x = 0; x < w; x++) px.insert(px.end(), c.begin(), c.end());
    splattex t;
    splatsettexels(t, w, static_cast<i32>(colours.size()), px.data(), NEAREST, NEAREST);
    return t;
}

// The layer's pixels as RGBA8 over the whole layer (zero outside the touched box).
std::vector<u8> whole(splatlayer& l) {
    std::vector<u8> box, out(static_cast<size_t>(l.w) * l.h * 4, 0);
    splatpack(l, box);
    const i32 bw = l.bx1 - l.bx0;
    for (i32 y = l.by0; y < l.by1; y++)
        for (i32 x = l.bx0; x < l.bx1; x++)
            for (i32 c = 0; c < 4; c++)
                out[(static_cast<size_t>(y) * l.w + x) * 4 + c] =
                    box[(static_cast<size_t>(y - l.by0) * bw + (x - l.bx0)) * 4 + c];
    return out;
}

TEST(SplatTest, ASquareCoversThePixelsWhoseCentresLieInIt) {
    struct coverage {
        f32 x0, size;
        i32 first, count;  // columns covered on row 10
    };
    constexpr coverage cases[] = {
        {10, 6, 10, 6},
        {10.4f, 6, 10, 6},
        {10.6f, 6, 11, 6},  // whole and parted places
        {10.2f, 0.2f, 0, 0},
        {10.4f, 0.2f, 10, 1},  // below a pixel: a centre or none
        {5.3f, 100, 5, 100},
        {120.7f, 70, 121, 70},  // sampled exactly
        {-3, 6, 0, 3},
        {W - 2.0f, 6, W - 2, 2},
        {-50, 300, 0, W},  // clipped at the edges
        {-1e10f, 3e10f, 0, W},
        {1e12f, 6, 0, 0},
        {-1e12f, 6, 0, 0},  // far out of range
        {std::nanf(""), 6, 0, 0},
        {10, std::nanf(""), 0, 0},
    };
    splattex t = rows({{255, 255, 255, 255}});
    const f32 white[4] = {1, 1, 1, 1};
    splatlayer l;
    for (const coverage& c : cases) {
        splatclear(l, W, H);
        splatsquare(l, t, c.x0, 8, c.size, 4, white, false);
        const std::vector<u8> px = whole(l);
        i32 first = 0, count = 0;
        for (i32 x = 0; x < W; x++)
            if (px[(static_cast<size_t>(10) * W + x) * 4 + 3] != 0) {
                if (count++ == 0) first = x;
                EXPECT_EQ(px[(static_cast<size_t>(10) * W + x) * 4 + 3], 255) << c.x0 << " " << c.size;
            }
        EXPECT_EQ(count, c.count) << c.x0 << " " << c.size;
        if (c.count > 0) {
            EXPECT_EQ(first, c.first) << c.x0 << " " << c.size;
        }
        i32 rowsup = 0;  // rows 8 .. 11 at the square's first column
        for (i32 y = 0; y < H; y++) rowsup += px[(static_cast<size_t>(y) * W + c.first) * 4 + 3] != 0;
        EXPECT_EQ(rowsup, c.count > 0 ? 4 : 0) << c.x0 << " " << c.size;
    }
}

// Red then blue, each half opaque, over each other, then half-bright green added: the layer holds
// what the frame would hold over black, and its alpha what remains to let through.
TEST(SplatTest, OverAndAdditiveSquaresAddUpAsTheFrameWould) {
    splattex t = rows({{255, 255, 255, 255}});
    splatlayer l;
    splatclear(l, W, H);
    const f32 red[4] = {1, 0, 0, 0.5f}, blue[4] = {0, 0, 1, 0.5f}, green[4] = {0, 1, 0, 0.5f};
    splatsquare(l, t, 20, 10, 8, 8, red, false);
    splatsquare(l, t, 20, 10, 8, 8, blue, false);
    splatsquare(l, t, 20, 10, 8, 8, green, true);
    std::vector<u8> px = whole(l);
    const u8* p = &px[(static_cast<size_t>(12) * W + 22) * 4];
    const i32 want[4] = {64, 128, 128, 191};  // (0.25, 0.5, 0.5), alpha 1 - 0.5 * 0.5
    for (i32 c = 0; c < 4; c++) EXPECT_NEAR(p[c], want[c], 1) << c;

    // Bright squares added again and again stay white, without wrapping round.
    const f32 white[4] = {1, 1, 1, 1};
    for (i32 i = 0; i < 5; i++) splatsquare(l, t, 20, 10, 8, 8, white, true);
    px = whole(l);
    p = &px[(static_cast<size_t>(12) * W + 22) * 4];
    for (i32 c = 0; c < 3; c++) EXPECT_EQ(p[c], 255) << c;
    EXPECT_NEAR(p[3], 191, 1) << "adding lets through as much as before";

    // A square across rows blended apart (the layer blends band by band) blends each row once.
    splatclear(l, W, H);
    const f32 half[4] = {1, 1, 1, 0.5f};
    splatsquare(l, t, 60, 4, 4, 34, half, false);
    px = whole(l);
    i32 rows = 0;
    for (i32 y = 0; y < H; y++) rows += px[(static_cast<size_t>(y) * W + 61) * 4 + 3] == 128;
    EXPECT_EQ(rows, 34);

    // A clear layer holds nothing where the squares were.
    splatclear(l, W, H);
    splatsquare(l, t, 100, 10, 2, 2, white, false);
    px = whole(l);
    EXPECT_EQ(px[(static_cast<size_t>(12) * W + 22) * 4 + 3], 0);
}

// Squares blend in the order they came whatever way each goes onto the layer (kept stamps wait a
// little before they are binned, large ones go straight on), and a clear layer forgets the squares
// still waiting.
TEST(SplatTest, SquaresBlendInTheOrderTheyCame) {
    splattex t = rows({{255, 255, 255, 255}});
    struct square {
        f32 size;
        f32 c[4];
    };
    constexpr square squares[] = {
        {6, {1, 0, 0, 1}},       {80, {0, 1, 0, 1}},   {3, {0, 0, 1, 1}},       {4, {1, 1, 0, 1}},
        {5, {0, 1, 1, 1}},       {6, {1, 0, 1, 1}},    {7, {1, 1, 1, 1}},       {2, {0.5f, 0, 0, 1}},
        {3, {0, 0.5f, 0, 1}},    {4, {0, 0, 0.5f, 1}}, {5, {0.5f, 0.5f, 0, 1}}, {90, {0, 0.5f, 0.5f, 1}},
        {6, {0.5f, 0, 0.5f, 1}},
    };
    splatlayer l;
    for (size_t n = 1; n <= std::size(squares); n++) {
        splatclear(l, W, H);
        for (size_t k = 0; k < n; k++)
            splatsquare(l, t, 30 - squares[k].size / 2, 10, squares[k].size, squares[k].size, squares[k].c, false);
        const std::vector<u8> px = whole(l);
        const u8* p = &px[(static_cast<size_t>(11) * W + 30) * 4];
        for (i32 c = 0; c < 3; c++) EXPECT_EQ(p[c], std::lround(squares[n - 1].c[c] * 255)) << n << " " << c;
    }
    splatclear(l, W, H);
    for (const square& q : squares) splatsquare(l, t, 30 - q.size / 2, 10, q.size, q.size, q.c, false);
    splatclear(l, W, H);
    const std::vector<u8> px = whole(l);
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](u8 v) { return v == 0; }));
}

// The texture's first row lies on the square's t = 0 edge: at the bottom when the height is
// positive, at the top when t grows downwards; for kept and exactly sampled squares alike, and for
// squares across the edge of two bands of rows (blended apart) as well as within one.
TEST(SplatTest, TheTextureLiesTheWayTheHeightSays) {
    splattex t = rows({{255, 0, 0, 255}, {0, 0, 255, 255}});
    const f32 white[4] = {1, 1, 1, 1};
    for (const f32 size : {8.0f, 80.0f})
        for (const f32 base : {2.0f, 28.0f})
            for (const bool down : {false, true}) {
                splatlayer l;
                splatclear(l, W, 120);
                // Rows base .. base + size either way.
                splatsquare(l, t, 10, down ? base + size : base, size, down ? -size : size, white, false);
                std::vector<u8> px = whole(l);
                const u8* low = &px[(static_cast<size_t>(base + 1) * W + 12) * 4];
                const u8* high = &px[(static_cast<size_t>(base + size - 2) * W + 12) * 4];
                EXPECT_EQ(low[0], down ? 0 : 255) << size << " " << base << " " << down;
                EXPECT_EQ(low[2], down ? 255 : 0) << size << " " << base << " " << down;
                EXPECT_EQ(high[0], down ? 255 : 0) << size << " " << base << " " << down;
                EXPECT_EQ(high[2], down ? 0 : 255) << size << " " << base << " " << down;
            }
}

// A soft round glow, grey (red, green and blue alike, as the particle textures are), w texels a side.
std::vector<u8> glow(i32 w) {
    std::vector<u8> px(static_cast<size_t>(w) * w * 4);
    for (i32 y = 0; y < w; y++)
        for (i32 x = 0; x < w; x++) {
            const f32 r = std::hypot(static_cast<f32>(x) + 0.5f - w / 2.0f, static_cast<f32>(y) + 0.5f - w / 2.0f);
            const u8 v = static_cast<u8>(255 * std::max(0.0f, 1 - r / (w / 2.0f)));
            u8* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;
        }
    return px;
}

// Squares of every width class (below a pixel, one and two groups of four pixels, wider, sampled
// exactly), at fractions of a pixel, over each other and across the edges, blended over and added.
void busylayer(splatlayer& l, splattex& t) {
    struct square {
        f32 x, y, size;
        f32 c[4];
        bool additive;
    };
    constexpr square squares[] = {
        {10.3f, 5.6f, 0.6f, {1, 1, 1, 1}, false},
        {12.2f, 6.1f, 3, {0.9f, 0.6f, 0.3f, 0.8f}, true},
        {14.7f, 4.9f, 6, {0.2f, 0.5f, 1, 0.5f}, false},
        {15.1f, 5.3f, 7.5f, {1, 0.2f, 0.1f, 0.9f}, true},
        {20.45f, 3.3f, 13, {0.5f, 1, 0.5f, 0.6f}, false},
        {-2.6f, 30.2f, 6, {1, 1, 0, 1}, false},
        {W - 3.3f, -2.4f, 9, {0, 1, 1, 0.7f}, true},
        {40.2f, 2.2f, 30, {0.3f, 0.3f, 0.3f, 0.4f}, false},
        {60.9f, -20.1f, 90, {0.8f, 0.1f, 0.9f, 0.3f}, true},
        {44.1f, 9.8f, 6, {1, 0.5f, 0.2f, 1}, false},
    };
    splatclear(l, W, H);
    for (const square& q : squares) splatsquare(l, t, q.x, q.y, q.size, q.size, q.c, q.additive);
}

// Stamps from a grey texture keep one colour value for the three and blend as the full ones do;
// both register widths blend alike: the layers agree to the last bit.
TEST(SplatTest, GreyStampsAndBothRegisterWidthsBlendAlike) {
    const std::vector<u8> px = glow(64);
    std::vector<u16> first;
    for (const bool grey : {true, false})
        for (const i32 wide : {1, 0}) {
            splattex t;
            splatsettexels(t, 64, 64, px.data(), 0x2601 /* linear */, 0x2601);
            EXPECT_TRUE(t.grey);
            t.grey = grey;
            splatwide = wide;
            splatlayer l;
            busylayer(l, t);
            whole(l);  // the squares are blended when the layer is read
            splatwide = 1;
            std::vector<u16> box;
            for (i32 y = l.by0; y < l.by1; y++)
                for (i32 x = l.bx0 * 4; x < l.bx1 * 4; x++)
                    box.push_back(l.px[static_cast<size_t>(y) * (W + 3) * 4 + x]);
            if (first.empty()) {
                first = box;
                EXPECT_EQ(l.bx0, 0);
                EXPECT_EQ(l.bx1, W);
                continue;
            }
            EXPECT_TRUE(box == first) << "grey " << grey << ", wide " << wide;
        }
}

// The layer's values over its touched box, row by row, without the spare pixels after each row.
std::vector<u16> boxvalues(const splatlayer& l) {
    std::vector<u16> box;
    for (i32 y = l.by0; y < l.by1; y++) {
        const u16* row = l.px.data() + static_cast<size_t>(y) * (l.w + 3) * 4;
        box.insert(box.end(), row + l.bx0 * 4, row + l.bx1 * 4);
    }
    return box;
}

// Squares of every width from one pixel to three groups of four and of one to nine rows, at
// fractions of a pixel, over each other, either way up and across every edge, grey and full,
// blended over and added: the wider registers' special cases of the small shapes blend as the
// common registers do, to the last bit.
TEST(SplatTest, EverySmallShapeBlendsAlikeInBothRegisterWidths) {
    const std::vector<u8> px = glow(64);
    for (const bool grey : {true, false})
        for (const bool additive : {false, true}) {
            std::vector<u16> layers[2];
            for (const i32 wide : {0, 1}) {
                splattex t;
                splatsettexels(t, 64, 64, px.data(), 0x2601, 0x2601);
                t.grey = grey;
                splatwide = wide;
                splatlayer l;
                splatclear(l, W, H);
                auto square = [&](f32 x, f32 y, i32 w, i32 h) {
                    const f32 c[4] = {0.2f + 0.06f * static_cast<f32>(w), 0.9f - 0.05f * static_cast<f32>(h), 0.5f,
                                      0.3f + 0.07f * static_cast<f32>(h)};
                    const f32 fw = static_cast<f32>(w), fh = static_cast<f32>(h);
                    if ((w + h) % 3 == 0)  // t growing downwards
                        splatsquare(l, t, x, y + fh, fw, -fh, c, additive);
                    else
                        splatsquare(l, t, x, y, fw, fh, c, additive);
                };
                for (i32 w = 1; w <= 12; w++)
                    for (i32 h = 1; h <= 9; h++) {
                        const f32 x = 1.3f + 16 * static_cast<f32>(w - 1) + 0.125f * static_cast<f32>(h);
                        const f32 y = 1.6f + 3.4f * static_cast<f32>(h - 1);
                        square(x, y, w, h);
                        square(x + 0.45f, y + 0.7f, w, h);  // partly over the first
                    }
                for (i32 w = 1; w <= 12; w++)
                    for (const i32 h : {5, 6}) {
                        const f32 half = 0.5f * static_cast<f32>(w), at = 14 * static_cast<f32>(w);
                        square(-half, at / 6, w, h);                              // over the left edge
                        square(static_cast<f32>(W) - half + 0.3f, at / 6, w, h);  // the right
                        square(at, -0.5f * static_cast<f32>(h), w, h);            // the bottom
                        square(at + 3, static_cast<f32>(H) - 2.6f, w, h);         // the top
                    }
                whole(l);  // the squares are blended when the layer is read
                splatwide = 1;
                layers[wide] = boxvalues(l);
            }
            EXPECT_TRUE(layers[0] == layers[1]) << "grey " << grey << ", additive " << additive;
        }
}

// Many kept stamps at once, more than the first block of the cache holds, each stay as made
// while the later ones are made: the layer is the one made with the cache emptied before each.
TEST(SplatTest, KeptStampsStayAsMadeWhileTheCacheGrows) {
    const std::vector<u8> px = glow(64);
    std::vector<u16> layers[2];
    for (const bool fresh : {false, true}) {
        splattex t;
        splatsettexels(t, 64, 64, px.data(), 0x2601, 0x2601);
        splatlayer l;
        splatclear(l, W, H);
        for (i32 k = 0; k < 400; k++) {  // 2 to 27 pixels by sixteenths: some 190,000 values
            if (fresh) splatsettexels(t, 64, 64, px.data(), 0x2601, 0x2601);
            const f32 size = 2 + static_cast<f32>(k) / 16, c[4] = {1, 1, 1, 0.05f};
            splatsquare(l, t, static_cast<f32>(k * 7 % 150) + 0.3f, static_cast<f32>(k % 9), size, size, c, k & 1);
            if (fresh) whole(l);  // blended before the stamp goes
        }
        whole(l);
        layers[fresh] = std::vector<u16>(l.px.begin(), l.px.end());
    }
    EXPECT_TRUE(layers[0] == layers[1]);
}

// Squares gathered into runs (splatsquares) give the layer, byte for byte, that the same squares
// given one at a time give: kept and large ones, t either way, clipped, off the layer, not a
// number, without alpha, colours out of range; runs of every length up to full ones, and squares
// given alone waiting before a run, so that the order holds across the two.
TEST(SplatTest, RunsOfSquaresBlendAsTheSameSquaresOneAtATime) {
    const std::vector<u8> px = glow(64);
    const f32 nan = std::nanf("");
    struct square {
        f32 x0, y0, sx, sy, c[4];
    };
    constexpr f32 GREEN[4] = {0.2f, 1, 0.3f, 0.6f};
    const square odd[] = {
        {10.3f, 5.6f, 0.6f, 0.6f, {1, 1, 1, 1}},
        {-3.2f, 30.1f, 6, -6, {1, 0.5f, 0, 0.7f}},
        {W - 2.6f, H - 2.2f, 7.3f, 7.3f, {1, 1, 1, 1}},
        {5, 5, 64, 64, {0.5f, 0.5f, 1, 0.4f}},
        {-30, -20, 80, 90, {1, 0.8f, 0.2f, 0.5f}},
        {40, 10, 70, -65, {0.3f, 1, 1, 0.3f}},
        {W + 1.0f, 5, 6, 6, {1, 1, 1, 1}},
        {-6.5f, 5, 6, 6, {1, 1, 1, 1}},
        {20, H + 0.5f, 6, 6, {1, 1, 1, 1}},
        {20, -0.5f, 6, -6, {1, 1, 1, 1}},
        {nan, 5, 6, 6, {1, 1, 1, 1}},
        {20, 5, nan, 6, {1, 1, 1, 1}},
        {20, 5, 6, nan, {1, 1, 1, 1}},
        {20, 5, 6, 0, {1, 1, 1, 1}},
        {20, 5, -6, 6, {1, 1, 1, 1}},
        {20, 5, 6, 6, {1, 1, 1, 0}},
        {22, 6, 6, 6, {1, 1, 1, -1}},
        {24, 7, 6, 6, {nan, 2, -1, 0.5f}},
        {26, 8, 6, 6, {1, 1, 1, nan}},
        {28, 9, 6, 6, {1, 1, 1, 3}},
        {-1e12f, 5, 3e12f, 6, {1, 1, 1, 0.2f}},
        {30, 2, 1e-3f, 1e-3f, {1, 1, 1, 1}},
    };
    // The odd ones among many ordinary ones at fractions of a pixel, some growing by sixteenths.
    std::vector<square> squares;
    u32 seed = 11;
    auto rnd = [&seed] { return static_cast<f32>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f; };
    for (i32 k = 0; k < 900; k++) {
        if (k % 37 == 5) squares.push_back(odd[static_cast<size_t>(k / 37) % std::size(odd)]);
        const f32 size = k % 3 == 0 ? 3.75f + 0.0625f * static_cast<f32>(k % 50) : 2 + 12 * rnd();
        const f32 x = rnd() * (W + 10) - 5, y = rnd() * (H + 10) - 5;
        squares.push_back({x, y, size, k % 5 == 0 ? -size : size, {GREEN[0], GREEN[1], rnd(), rnd()}});
    }
    for (const bool additive : {false, true}) {
        std::vector<u16> layers[2];
        i32 boxes[2][4];
        for (const bool runs : {false, true}) {
            splattex t;
            splatsettexels(t, 64, 64, px.data(), 0x2601, 0x2601);
            splatlayer l;
            splatclear(l, W, H);
            splatrun run;
            size_t k = 0;
            for (i32 n = 0; k < squares.size(); n = (n + 7) % (SPLATRUN + 1)) {
                // A run of n squares (up to a full one), then one given alone.
                for (run.n = 0; run.n < n && k < squares.size(); k++, run.n++) {
                    const square& q = squares[k];
                    if (!runs) {
                        splatsquare(l, t, q.x0, q.y0, q.sx, q.sy, q.c, additive);
                        continue;
                    }
                    run.x0[run.n] = q.x0, run.y0[run.n] = q.y0, run.sx[run.n] = q.sx, run.sy[run.n] = q.sy;
                    run.r[run.n] = q.c[0], run.g[run.n] = q.c[1], run.b[run.n] = q.c[2], run.a[run.n] = q.c[3];
                }
                if (runs) splatsquares(l, t, run, additive);
                if (k < squares.size()) {
                    const square& q = squares[k++];
                    splatsquare(l, t, q.x0, q.y0, q.sx, q.sy, q.c, additive);
                }
            }
            whole(l);
            layers[runs] = std::vector<u16>(l.px.begin(), l.px.end());
            boxes[runs][0] = l.bx0, boxes[runs][1] = l.by0, boxes[runs][2] = l.bx1, boxes[runs][3] = l.by1;
        }
        EXPECT_TRUE(layers[0] == layers[1]) << "additive " << additive;
        EXPECT_TRUE(std::equal(boxes[0], boxes[0] + 4, boxes[1])) << "additive " << additive;
        EXPECT_GT(std::count_if(layers[0].begin(), layers[0].end(), [](u16 v) { return v != 0; }), W * H);
    }
}

// The layer blended over a frame in memory: each touched pixel is the layer's RGBA8 (as packed for
// the renderer) plus the frame's BGRA pixel times one minus the layer's alpha, rounded to the
// nearest; the rows turned over (the frame's top row first); nothing outside the touched box; and
// the layer is left clear; with either register width.
TEST(SplatTest, TheLayerOverAFrameBlendsAsTheRendererWould) {
    const std::vector<u8> px = glow(64);
    for (const i32 wide : {1, 0}) {  // both register widths
        splattex t;
        splatsettexels(t, 64, 64, px.data(), 0x2601, 0x2601);
        splatlayer l;
        busylayer(l, t);
        whole(l);   // the box is whole once the squares are blended
        l.bx0 = 3;  // an odd box: the pixels after the last pair as well
        std::vector<u32> frame(static_cast<size_t>(W) * H);
        u32 seed = 5;
        for (u32& p : frame) p = seed = seed * 1664525u + 1013904223u;
        const std::vector<u32> before = frame;
        const std::vector<u8> layer = whole(l);
        const splatlayer drawn = l;
        splatwide = wide;
        splatover(l, frame.data());
        splatwide = 1;
        EXPECT_LE(l.bx1, l.bx0) << "the layer is left clear";
        i32 left = 0;
        for (i32 y = drawn.by0; y < drawn.by1; y++)
            for (i32 x = drawn.bx0 * 4; x < drawn.bx1 * 4; x++)
                left += l.px[static_cast<size_t>(y) * (W + 3) * 4 + x] != 0;
        EXPECT_EQ(left, 0) << "the layer is left clear";
        i32 wrong = 0;
        for (i32 y = 0; y < H; y++)
            for (i32 x = 0; x < W; x++) {
                const size_t f = static_cast<size_t>(H - 1 - y) * W + x;
                if (x < drawn.bx0 || x >= drawn.bx1 || y < drawn.by0 || y >= drawn.by1) {
                    wrong += frame[f] != before[f];
                    continue;
                }
                const u8* s = &layer[(static_cast<size_t>(y) * W + x) * 4];
                const i32 src[4] = {s[2], s[1], s[0], s[3]};  // B, G, R, A
                for (i32 k = 0; k < 4; k++) {
                    const i32 d = static_cast<i32>((before[f] >> (8 * k)) & 255);
                    const i32 want = std::min(255, src[k] + static_cast<i32>(std::lround(d * (255 - s[3]) / 255.0)));
                    wrong += static_cast<i32>((frame[f] >> (8 * k)) & 255) != want;
                }
            }
        EXPECT_EQ(wrong, 0) << "wide " << wide;
    }
}

}  // namespace

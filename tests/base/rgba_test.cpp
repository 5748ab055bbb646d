// RGBA pixel operations: scaling, copies, conversions, measurements and shifts.
#include "base/rgba.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/short.h"

namespace {

using px = std::vector<std::uint8_t>;

// Runs the pixel operations on images small enough to work out each expected byte by hand. An
// image is a plain byte vector, row after row with four bytes a pixel, or three in the RGB cases,
// and the caller sizes the output buffer before each call. Many inputs carry a pixel's number in
// the red channel, so the result shows which source pixel landed where. The last test covers calls
// that must end the program with a message.
px pixels(std::initializer_list<std::uint8_t> v) { return px(v); }

// Each 2 x 2 block becomes one pixel: the colour is the mean of its visible pixels, the alpha the
// mean of all four. One opaque white among three clear pixels stays white with alpha 255 / 4,
// rounded to 64. A block with nothing visible becomes grey 128 with alpha 0. An odd last row and
// column are dropped.
TEST(RgbaScale, HalvingRules) {
    struct row {
        const char* why;
        int w, h;
        px in;
        px out;
    };
    const row rows[] = {
        {"one visible white", 2, 2, pixels({255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         pixels({255, 255, 255, 64})},
        {"none visible", 2, 2, pixels({10, 20, 30, 0, 40, 50, 60, 0, 0, 0, 0, 0, 9, 9, 9, 0}),
         pixels({128, 128, 128, 0})},
        {"rounded mean of two", 2, 2, pixels({10, 0, 0, 255, 13, 0, 0, 255, 99, 99, 99, 0, 99, 99, 99, 0}),
         pixels({12, 0, 0, 128})},
        {"3 x 3 from the top-left four", 3, 3,
         pixels({4,  4,   4,   255, 8, 8,   8,   255, 200, 0,   0,   255, 12, 12,  12,  255, 16, 16,
                 16, 255, 200, 0,   0, 255, 200, 0,   0,   255, 200, 0,   0,  255, 200, 0,   0,  255}),
         pixels({10, 10, 10, 255})},
    };
    for (const row& r : rows) {
        px out(r.out.size());
        ZoomDown32Copy(r.in.data(), r.w, r.h, out.data());
        EXPECT_EQ(out, r.out) << r.why;
        px inplace = r.in;
        ZoomDown32(inplace.data(), r.w, r.h);
        // The in-place result is packed at the front of the buffer, so only that part is compared.
        EXPECT_EQ(px(inplace.begin(), inplace.begin() + static_cast<long>(r.out.size())), r.out) << r.why;
    }
    // In place over a larger image equals the copy.
    px big(64 * 32 * 4);
    for (size_t i = 0; i < big.size(); i++) big[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    px copy(32 * 16 * 4);
    // The copy has to come first, because the in-place call overwrites its own source.
    ZoomDown32Copy(big.data(), 64, 32, copy.data());
    ZoomDown32(big.data(), 64, 32);
    EXPECT_EQ(px(big.begin(), big.begin() + static_cast<long>(copy.size())), copy);
}

TEST(RgbaScale, DoublingAndNearestNeighbour) {
    px one = pixels({10, 20, 30, 255}), out(16);
    // With the last argument 1 pixels are blended with their neighbours; a lone pixel has only
    // itself to meet, so the four results equal it.
    ZoomUp32Copy(one.data(), 1, 1, out.data(), 1);
    for (int i = 0; i < 4; i++) EXPECT_EQ(px(out.begin() + 4 * i, out.begin() + 4 * i + 4), one);
    px two = pixels({0, 0, 0, 255, 200, 100, 0, 255}), out2(32);
    ZoomUp32Copy(two.data(), 2, 1, out2.data(), 0);
    EXPECT_EQ(px(out2.begin() + 4, out2.begin() + 8), px(two.begin(), two.begin() + 4));
    // Bytes 24 to 27 are pixel 2 of the second output row, which plain doubling fills from source
    // pixel 1.
    EXPECT_EQ(px(out2.begin() + 24, out2.begin() + 28), px(two.begin() + 4, two.end()));
    ZoomUp32Copy(two.data(), 2, 1, out2.data(), 1);
    // Pixel 1 of the top row meets its right, lower-right and lower neighbours: two black, two orange.
    EXPECT_EQ(px(out2.begin() + 4, out2.begin() + 8), pixels({100, 50, 0, 255}));

    px src(4 * 4 * 4), dst(2 * 2 * 4);
    for (int i = 0; i < 16; i++) src[4 * i] = static_cast<std::uint8_t>(i);
    // Each output pixel takes the top-left pixel of its 2 x 2 source block, so the reds are 0, 2,
    // 8 and 10.
    VariableZoom32(src.data(), 4, 4, dst.data(), 2, 2);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[4], 2);
    EXPECT_EQ(dst[8], 8);
    EXPECT_EQ(dst[12], 10);
    px untouched = dst;
    // A source of height 0 leaves the output as it was.
    VariableZoom32(src.data(), 4, 0, dst.data(), 2, 2);
    EXPECT_EQ(dst, untouched);
}

TEST(RgbaCopy, BlendClipAndMultisample) {
    px white(4, 255), black = pixels({0, 0, 0, 128});
    // The final 1 turns blending on: black at alpha 128 leaves 255 * 127 / 255 = 127 of the white,
    // and the result stays opaque. With 0 the pixels are copied unblended.
    CopyRGBA(black.data(), 1, 1, 0, 0, 1, 1, white.data(), 1, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(white, pixels({127, 127, 127, 255}));

    // A destination rectangle at negative dx, dy: only the part inside is written, the mapping
    // keeps its origin at (-1, -1).
    px src(3 * 3 * 4), dst(2 * 2 * 4, 9);
    for (int i = 0; i < 9; i++) src[4 * i] = static_cast<std::uint8_t>(10 + i);
    CopyRGBA(src.data(), 3, 3, 0, 0, 3, 3, dst.data(), 2, 2, -1, -1, 3, 3, 0);
    EXPECT_EQ(dst[0], 14);  // (0, 0) shows source (1, 1)
    EXPECT_EQ(dst[4], 15);
    EXPECT_EQ(dst[8], 17);
    px dst2(2 * 2 * 4, 9);
    // The 5 x 5 request starts at source (1, 1) and is clipped to the 2 x 2 target, which gives
    // the same pixels as the copy above.
    SimpleCopyRGBA(src.data(), 3, 3, 1, 1, 5, 5, dst2.data(), 2, 2, 0, 0, 0);
    EXPECT_EQ(dst2, dst);

    // A source rectangle partly outside the source leaves those destination pixels alone.
    px d3(2 * 4, 9);
    // The source rectangle starts in the last column, so output pixel 0 shows source (2, 0) and
    // pixel 1 would need column 3, which does not exist.
    CopyRGBA(src.data(), 3, 3, 2, 0, 2, 1, d3.data(), 2, 1, 0, 0, 2, 1, 0);
    EXPECT_EQ(d3[0], 12);
    EXPECT_EQ(d3[4], 9);

    px checker = pixels({0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}), one(4);
    // Two black and two white pixels average 127.5, rounded up to 128. With one sample the call
    // must match the plain copy, as checked next.
    CopyRGBAMultisample(checker.data(), 2, 2, 0, 0, 2, 2, one.data(), 1, 1, 0, 0, 1, 1, 0, 2);
    EXPECT_EQ(one, pixels({128, 128, 128, 255}));
    px a(4), b(4);
    CopyRGBAMultisample(checker.data(), 2, 2, 0, 0, 2, 2, a.data(), 1, 1, 0, 0, 1, 1, 0, 1);
    CopyRGBA(checker.data(), 2, 2, 0, 0, 2, 2, b.data(), 1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(a, b);

    // The target width 5 is no multiple of the tile width 2, so the last tile of each row is cut:
    // 1, 2, 1, 2, 1.
    px tile = pixels({1, 0, 0, 255, 2, 0, 0, 255}), tiled(5 * 2 * 4);
    TileImage32(tiled.data(), 5, 2, tile.data(), 2, 1);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(tiled[4 * (y * 5 + x)], 1 + x % 2) << x << "," << y;
}

TEST(RgbaColour, FiltersAndConversions) {
    px img = pixels({100, 200, 50, 0, 100, 200, 50, 255, 200, 100, 0, 51});
    px filt = img;
    // Each channel is scaled by its factor over 255, so 100 becomes 100 * 128 / 255 = 50. Alpha is
    // kept, and the pixel with alpha 0 is not touched at all.
    FilterRGBA(filt.data(), 3, 1, 128, 255, 0);
    EXPECT_EQ(filt, pixels({100, 200, 50, 0, 50, 200, 0, 255, 100, 100, 0, 51}));
    px bl = img;
    // The picture is laid over solid blue and comes out opaque. Alpha 51 is one fifth: red 200 / 5
    // = 40, green 100 / 5 = 20, blue 255 * 4 / 5 = 204.
    BlendRGBA(bl.data(), 3, 1, 0, 0, 255);
    EXPECT_EQ(bl, pixels({0, 0, 255, 255, 100, 200, 50, 255, 40, 20, 204, 255}));

    std::vector<std::uint16_t> raw = {0xF81F, 0x0000, 0xFFFF, 0x07E0};
    px rgba(16);
    // Two 16-bit values are special: 0xF81F becomes half-transparent black and 0 fully
    // transparent. The others are opaque, with the 5, 6 and 5 bits shifted up and the low bits
    // left zero, so white is 248, 252, 248.
    Raw16_2_RGBA32(raw.data(), rgba.data(), 4, 1);
    EXPECT_EQ(rgba, pixels({0, 0, 0, 128, 0, 0, 0, 0, 248, 252, 248, 255, 0, 252, 0, 255}));
    std::vector<std::uint16_t> back(4);
    RGBA_2_Raw16(rgba.data(), back.data(), 4, 1);
    // The trip back is not lossless: the half-transparent black turns into 0, not 0xF81F.
    EXPECT_EQ(back, (std::vector<std::uint16_t>{0x0000, 0x0000, 0xFFFF, 0x07E0}));

    px rgb = pixels({7, 7, 7, 7, 7, 8}), rgba2(8), rgb2(6);
    // The last argument is a key: a pixel turns transparent only if its three channels all equal
    // it, so 7, 7, 8 stays opaque.
    RGB2RGBA(rgb.data(), rgba2.data(), 2, 1, 7);
    EXPECT_EQ(rgba2, pixels({7, 7, 7, 0, 7, 7, 8, 255}));
    RGBA2RGB(rgba2.data(), rgb2.data(), 2, 1);
    EXPECT_EQ(rgb2, rgb);
}

TEST(RgbaMeasure, BoundsMeansAndAlpha) {
    px img(4 * 3 * 4, 0);
    img[(1 * 4 + 2) * 4 + 3] = 255;
    img[(1 * 4 + 2) * 4] = 90;
    img[(2 * 4 + 1) * 4 + 3] = 1;
    img[(2 * 4 + 1) * 4] = 30;
    std::int32_t x0, x1, y0, y1;
    GetImageDimensions32(img.data(), 4, 3, &x0, &x1, &y0, &y1);
    EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({1, 2, 1, 2}));
    px empty(4 * 3 * 4, 0);
    GetImageDimensions32(empty.data(), 4, 3, &x0, &x1, &y0, &y1);
    // With nothing visible the limits come back crossed, the lower ones at the last column and row
    // and the upper ones at 0.
    EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({3, 0, 2, 0}));
    px rgb(3 * 2 * 3, 5);
    rgb[(1 * 3 + 0) * 3 + 1] = 6;
    GetImageDimensions(rgb.data(), 3, 2, 5, &x0, &x1, &y0, &y1);
    EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({0, 0, 1, 1}));

    std::int32_t r, g, b, a;
    AvgCol32(img.data(), 4, 3, &r, &g, &b, &a);
    // Colour is averaged over the two visible pixels without weighting by alpha, (90 + 30) / 2 =
    // 60, but alpha is averaged over all 12 pixels.
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({60, 0, 0, 256 / 12}));
    EXPECT_EQ(MinAlpha32(img.data(), 4, 3), 0);
    EXPECT_EQ(MinAlpha32(img.data(), 0, 0), 255);
    EXPECT_EQ(Transparent32(img.data(), 4, 3), 1);
    px opaque(8, 255);
    EXPECT_EQ(Transparent32(opaque.data(), 2, 1), 0);
}

TEST(RgbaShift, ScrollAndShrink) {
    px img(3 * 2 * 4);
    for (int i = 0; i < 6; i++) {
        img[4 * i] = static_cast<std::uint8_t>(i + 1);
        img[4 * i + 3] = 255;
    }
    px x = img;
    // A positive shift moves the picture right, and the columns it uncovers are cleared, alpha
    // included. A shift by the full width clears everything.
    XScrollImage32(x.data(), 3, 2, 1);
    EXPECT_EQ(std::vector<int>({x[0], x[4], x[8], x[12], x[16], x[20]}), std::vector<int>({0, 1, 2, 0, 4, 5}));
    EXPECT_EQ(x[3], 0);
    px full = img;
    XScrollImage32(full.data(), 3, 2, 3);
    EXPECT_EQ(full, px(full.size(), 0));
    px y = img;
    YScrollImage32(y.data(), 3, 2, -1);
    EXPECT_EQ(std::vector<int>({y[0], y[4], y[8], y[12], y[16], y[20]}), std::vector<int>({4, 5, 6, 0, 0, 0}));
    px s = img;
    // The rows are cut to the new width and packed together in place, so the second row now starts
    // at byte 8.
    ShrinkImage32(s.data(), 3, 2, 2, 2);
    EXPECT_EQ(std::vector<int>({s[0], s[4], s[8], s[12]}), std::vector<int>({1, 2, 4, 5}));
}

TEST(RgbaDeath, NullImagesStopTheProgram) {
    // In this style the child process runs the program again from its start instead of continuing
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::uint8_t p[4] = {};
    EXPECT_DEATH(ZoomUp32Copy(nullptr, 1, 1, p, 0), "zoomup32c");
    EXPECT_DEATH(BlendRGBA(nullptr, 1, 1, 0, 0, 0), "blendrgba: bad img");
    EXPECT_DEATH(TileImage32(p, 1, 1, nullptr, 1, 1), "TileImage32: bad tileimg");
    EXPECT_DEATH(AvgCol32(nullptr, 1, 1, nullptr, nullptr, nullptr, nullptr), "AvgCol32: bad img");
    std::uint8_t big[16] = {};
    EXPECT_DEATH(ShrinkImage32(big, 1, 1, 2, 2), "SI32: new img larger");
}

}  // namespace

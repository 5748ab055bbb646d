// TGA files against ImageMagick, the alpha effects, the 16-bit paths and the refusal of damaged
// files.
#include "base/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/sgi.h"
#include "base/short.h"
#include "magick.h"
#include "scratch.h"

namespace {

struct tgacase {
    const char* name;
    bool alpha;
    bool rle;
    bool topdown;
    int kind;
};

class TgaInterop : public ::testing::TestWithParam<tgacase> {};

// Files written by ImageMagick decode to the pixels ImageMagick reports, in every variant read.
TEST_P(TgaInterop, DecodesImageMagickFiles) {
    const tgacase& c = GetParam();
    ScratchDir dir;
    const int w = 37, h = 11;  // odd sizes, so packets cross row ends
    std::vector<std::uint8_t> pic = test_picture(w, h, c.alpha);
    write_bytes(dir / "src.rgba", pic);
    std::string file = dir / "in.tga";
    std::string opts = std::string(c.alpha ? " -type TrueColorAlpha" : " -alpha off -type TrueColor") +
                       (c.rle ? " -compress RLE" : " -compress None") + (c.topdown ? " -orient TopLeft" : "");
    ASSERT_EQ(magick_run("-size 37x11 -depth 8 rgba:" + (dir / "src.rgba") + opts + " " + file), 0);
    std::vector<std::uint8_t> ref = magick_pixels(file, dir / "ref");
    ASSERT_EQ(ref.size(), pic.size());

    std::vector<std::uint8_t> data = read_bytes(file);
    std::int32_t tw = 0, th = 0, bottomup = -1;
    ASSERT_EQ(tgainfo(data.data(), static_cast<std::int32_t>(data.size()), &tw, &th, nullptr, &bottomup), c.kind);
    EXPECT_EQ(bottomup, c.topdown ? 0 : 1);

    rgbaimage img;
    img.p = anyfile2rgba32(file.c_str(), &img.w, &img.h, 0);
    ASSERT_NE(img.p, nullptr);
    EXPECT_EQ(img.w, w);
    EXPECT_EQ(img.h, h);
    EXPECT_EQ(img.bytes(), flip_rows(ref, w, h));  // RGBA images start with the bottom row
}

INSTANTIATE_TEST_SUITE_P(Variants, TgaInterop,
                         ::testing::Values(tgacase{"raw24_bottomup", false, false, false, TGA_RAW24},
                                           tgacase{"raw24_topdown", false, false, true, TGA_RAW24},
                                           tgacase{"rle24_bottomup", false, true, false, TGA_RLE24},
                                           tgacase{"rle24_topdown", false, true, true, TGA_RLE24},
                                           tgacase{"raw32_bottomup", true, false, false, TGA_RAW32},
                                           tgacase{"raw32_topdown", true, false, true, TGA_RAW32},
                                           tgacase{"rle32_bottomup", true, true, false, TGA_RLE32},
                                           tgacase{"rle32_topdown", true, true, true, TGA_RLE32}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's TGA files read back in ImageMagick with the buffer's first row at the top.
TEST(TgaWriters, ImageMagickReadsTheWrittenPixels) {
    ScratchDir dir;
    const int w = 9, h = 5;
    std::vector<std::uint8_t> pic = test_picture(w, h, true);
    std::string f32 = dir / "out32.tga", f24 = dir / "out24.tga", f16 = dir / "out16.tga";
    ASSERT_EQ(rgba32_2_tgafile(pic.data(), w, h, f32.c_str()), 1);
    EXPECT_EQ(magick_pixels(f32, dir / "r32"), pic);

    std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3), want = pic;
    for (int i = 0; i < w * h; i++) {
        memcpy(&rgb[3 * i], &pic[4 * i], 3);
        want[4 * i + 3] = 255;
    }
    ASSERT_EQ(rgb24_2_tgafile(rgb.data(), w, h, f24.c_str()), 1);
    EXPECT_EQ(magick_pixels(f24, dir / "r24"), want);

    // RGB565 widens with the low bits left zero.
    std::vector<std::uint16_t> px = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0000, 0x8410};
    ASSERT_EQ(raw16_2_tgafile(px.data(), 3, 2, f16.c_str()), 1);
    std::vector<std::uint8_t> want16 = {248, 252, 248, 255, 248, 0, 0, 255, 0,   252, 0,   255,
                                        0,   0,   248, 255, 0,   0, 0, 255, 128, 128, 128, 255};
    EXPECT_EQ(magick_pixels(f16, dir / "r16"), want16);

    // Read back by the program, a written file comes out with its rows in RGBA-image order.
    rgbaimage back;
    back.p = tgafile2rgba32(f32.c_str(), &back.w, &back.h, 0);
    ASSERT_NE(back.p, nullptr);
    EXPECT_EQ(back.bytes(), flip_rows(pic, w, h));
}

// One 24-bit pixel through each load-time alpha mode.
TEST(AlphaEffects, ModesOnTwentyFourBitPixels) {
    struct row {
        int mode;
        std::uint8_t in[3];
        std::uint8_t out[4];
    };
    const row rows[] = {
        {0, {10, 20, 30}, {10, 20, 30, 255}},
        {6, {255, 255, 255}, {255, 255, 255, 255}},
        {1, {255, 255, 255}, {255, 255, 255, 0}},
        {1, {255, 255, 254}, {255, 255, 254, 255}},
        {2, {30, 60, 90}, {30, 60, 90, 60}},
        {3, {30, 60, 90}, {30, 60, 90, 195}},
        {4, {1, 0, 1}, {1, 0, 1, 0}},
        {4, {2, 0, 0}, {2, 0, 0, 255}},
        {4, {248, 0, 248}, {0, 0, 0, 128}},
        {14, {255, 0, 255}, {0, 0, 0, 128}},
        {24, {0, 0, 0}, {0, 0, 0, 0}},
        {5, {200, 100, 0}, {120, 120, 120, 255}},
        {8, {30, 60, 90}, {0, 0, 0, 195}},
        {9, {0, 0, 0}, {0, 0, 0, 255}},
    };
    for (const row& r : rows) {
        std::uint8_t px[4] = {r.in[0], r.in[1], r.in[2], 77};
        alphaeffects(px, 1, 1, r.mode);
        if (r.mode == 0 || r.mode == 6) px[3] = 255;  // the loaders make 24-bit pixels opaque first
        EXPECT_EQ(std::vector<std::uint8_t>(px, px + 4), std::vector<std::uint8_t>(r.out, r.out + 4))
            << "mode " << r.mode;
    }
}

// Mode 7 keys on the bottom-left pixel whatever the file's row order; 32-bit files keep their alpha.
TEST(AlphaEffects, KeyColourAndThirtyTwoBitFiles) {
    ScratchDir dir;
    // 2 x 2, top row: key, red; bottom row: key, green. The key sits at the bottom left.
    std::vector<std::uint8_t> top = {9, 9, 9, 255, 255, 0, 0, 255, 9, 9, 9, 255, 0, 255, 0, 255};
    std::vector<std::uint8_t> rgb = {9, 9, 9, 255, 0, 0, 9, 9, 9, 0, 255, 0};
    std::string f24 = dir / "k.tga", f32 = dir / "a.tga";
    ASSERT_EQ(rgb24_2_tgafile(rgb.data(), 2, 2, f24.c_str()), 1);
    rgbaimage k;
    k.p = anyfile2rgba32(f24.c_str(), &k.w, &k.h, 7);
    ASSERT_NE(k.p, nullptr);
    for (int i = 0; i < 4; i++) EXPECT_EQ(k.p[4 * i + 3], k.p[4 * i] == 9 ? 0 : 255) << i;

    top[3] = 17;  // a 32-bit file's own alpha survives every mode but turns grey in mode 5
    ASSERT_EQ(rgba32_2_tgafile(top.data(), 2, 2, f32.c_str()), 1);
    for (int mode : {1, 4, 5, 7}) {
        rgbaimage a;
        a.p = anyfile2rgba32(f32.c_str(), &a.w, &a.h, mode);
        ASSERT_NE(a.p, nullptr);
        EXPECT_EQ(a.p[8 + 3], 17) << mode;  // the top-left pixel is row 1 of the RGBA image
        EXPECT_EQ(a.p[12 + 0], mode == 5 ? 89 : 255) << mode;
    }
}

TEST(Raw16, DitherAndTheSixteenBitLoaders) {
    EXPECT_EQ(dither16(0, 1, 255, 255, 255, 1, 0), 0xFFFF);
    EXPECT_EQ(dither16(0, 1, 8, 4, 8, 1, 0), (12 >> 3) * 2048 + (6 >> 2) * 32 + (12 >> 3));
    EXPECT_EQ(dither16(0, 0, 8, 4, 8, 1, 0), 0x0821);
    EXPECT_EQ(dither16(1, 0, 8, 8, 8, 1, 1), (12 >> 3) * 1024 + (12 >> 3) * 32 + (12 >> 3));

    ScratchDir dir;
    // A bottom-up 32-bit file: a pixel with alpha 0 becomes the transparent value 0, and the image
    // comes out top row first.
    std::vector<std::uint8_t> file = {0,
                                      0,
                                      2,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      1,
                                      0,
                                      2,
                                      0,
                                      32,
                                      8,
                                      /* bottom */ 255,
                                      255,
                                      255,
                                      0,
                                      /* top */ 0,
                                      0,
                                      255,
                                      255};
    write_bytes(dir / "bu.tga", file);
    std::int32_t w = 0, h = 0;
    std::uint16_t* img = tgafile2raw16((dir / "bu.tga").c_str(), &w, &h, 0, 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(img[0], 0xF800);
    EXPECT_EQ(img[1], 0);
    myfree(img);

    // "tru?": big-endian size and pixels; RGB555 widened to RGB565.
    std::vector<std::uint16_t> px = {0x7FFF, 0x001F, 0x0400};
    ASSERT_EQ(raw16_2_trpfile(px.data(), 3, 1, 1, (dir / "t.tru").c_str()), 1);
    std::vector<std::uint8_t> want = {'t', 'r', 'u', '?', 0, 3, 0, 1, 0xFF, 0xDF, 0x00, 0x1F, 0x08, 0x00};
    EXPECT_EQ(read_bytes(dir / "t.tru"), want);
    EXPECT_EQ(raw16_2_trpfile(px.data(), 3, 1, 0, (dir / "no/such/dir.tru").c_str()), -1);
}

// Run-length packets run on across row ends; the file decodes as its uncompressed twin does.
TEST(TgaRunLength, PacketsCrossRowEnds) {
    auto header = [](int type) {
        std::vector<std::uint8_t> f = {0,  0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0,
                                       24, 32};
        return f;
    };
    std::vector<std::uint8_t> raw = header(2), rle = header(10);
    const std::uint8_t px[6][3] = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {9, 8, 7}, {6, 5, 4}};
    for (const auto& p : px) raw.insert(raw.end(), p, p + 3);
    rle.insert(rle.end(), {0x80 | 3, 1, 2, 3, 1, 9, 8, 7, 6, 5, 4});  // a run of 4 over the row end, then 2 literals
    std::vector<std::uint8_t> a(24), b(24);
    std::int32_t w, h;
    ASSERT_EQ(tga2rgba32(raw.data(), static_cast<std::int32_t>(raw.size()), a.data(), 0, &w, &h), TGA_RAW24);
    ASSERT_EQ(tga2rgba32(rle.data(), static_cast<std::int32_t>(rle.size()), b.data(), 0, &w, &h), TGA_RLE24);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::vector<std::uint8_t>(a.begin(), a.begin() + 4), std::vector<std::uint8_t>({3, 2, 1, 255}));
    // top-down file: the RGBA image starts with its second row, whose last pixel is the literal 6, 5, 4
    EXPECT_EQ(std::vector<std::uint8_t>(a.begin() + 8, a.begin() + 12), std::vector<std::uint8_t>({4, 5, 6, 255}));
}

// Damaged, truncated and oversized files are refused, and nothing reads past the end of the data
// (every buffer below has exactly the file's size, so the address sanitizer sees an overread).
TEST(TgaRefusals, DamagedFilesAreRefused) {
    auto header = [](int type, int w, int h, int depth, int desc) {
        std::vector<std::uint8_t> f(18, 0);
        f[2] = static_cast<std::uint8_t>(type);
        f[12] = static_cast<std::uint8_t>(w & 255);
        f[13] = static_cast<std::uint8_t>(w >> 8);
        f[14] = static_cast<std::uint8_t>(h & 255);
        f[15] = static_cast<std::uint8_t>(h >> 8);
        f[16] = static_cast<std::uint8_t>(depth);
        f[17] = static_cast<std::uint8_t>(desc);
        return f;
    };
    struct bad {
        const char* why;
        std::vector<std::uint8_t> file;
    };
    std::vector<bad> cases;
    cases.push_back({"short header", std::vector<std::uint8_t>(17, 0)});
    {
        auto f = header(2, 1, 1, 24, 0);
        f[1] = 1;
        f.insert(f.end(), {1, 2, 3});
        cases.push_back({"colour-mapped", f});
    }
    {
        auto f = header(3, 1, 1, 24, 0);
        f.insert(f.end(), {1, 2, 3});
        cases.push_back({"grey type", f});
    }
    {
        auto f = header(2, 1, 1, 16, 0);
        f.insert(f.end(), {1, 2});
        cases.push_back({"16-bit", f});
    }
    cases.push_back({"larger than the cap", header(2, 16385, 1, 24, 0)});
    cases.push_back({"65535 square, no data", header(10, 65535, 65535, 32, 0)});
    {
        auto f = header(2, 4, 4, 24, 0);
        f.resize(f.size() + 4 * 4 * 3 - 1, 7);
        cases.push_back({"one byte short", f});
    }
    {
        auto f = header(2, 2, 1, 24, 0);
        f[0] = 200;  // an ID field longer than the file
        f.insert(f.end(), {1, 2, 3, 4, 5, 6});
        cases.push_back({"ID past the end", f});
    }
    {
        auto f = header(10, 4, 4, 24, 0);
        f.insert(f.end(), {0x80 | 15, 1, 2});  // a run packet whose pixel is cut off
        cases.push_back({"run packet cut", f});
    }
    {
        auto f = header(10, 4, 4, 32, 0);
        f.insert(f.end(), {0x80 | 3, 1, 2, 3, 4, 5, 1, 2, 3, 4});  // a literal of 4 pixels holding 2
        cases.push_back({"literal packet cut", f});
    }
    {
        auto f = header(10, 4, 4, 24, 0);
        f.insert(f.end(), {0x80 | 7, 1, 2, 3});  // half of the pixels, then the end
        cases.push_back({"packets end early", f});
    }
    {
        auto f = header(10, 16384, 16384, 24, 0);
        f.insert(f.end(), {0xFF, 1, 2, 3});  // 22 bytes for a picture of 1 GiB
        cases.push_back({"huge run-length picture in a small file", f});
    }
    ScratchDir dir;
    for (const bad& c : cases) {
        std::vector<std::uint8_t> exact(c.file);
        exact.shrink_to_fit();
        std::int32_t w = 0, h = 0;
        int kind = tgainfo(exact.data(), static_cast<std::int32_t>(exact.size()), &w, &h, nullptr, nullptr);
        std::vector<std::uint8_t> dst(static_cast<size_t>(w > 0 && w <= 4 ? w : 0) * (h > 0 && h <= 4 ? h : 0) * 4);
        if (kind >= 0 && !dst.empty()) {
            EXPECT_EQ(tga2rgba32(exact.data(), static_cast<std::int32_t>(exact.size()), dst.data(), 0, &w, &h), -1)
                << c.why;
        } else {
            EXPECT_EQ(kind, -1) << c.why;
        }
        std::string f = dir / "bad.tga";
        write_bytes(f, c.file);
        std::int32_t aw = 0, ah = 0;
        EXPECT_EQ(anyfile2rgba32(f.c_str(), &aw, &ah, 4), nullptr) << c.why;
    }
}

// A run-length picture is refused before anything is allocated when the file cannot hold one
// packet (a count byte and a pixel, at most 128 pixels) per 128 pixels; a file that can is decoded.
TEST(TgaRefusals, RunLengthSizeMustFitTheFile) {
    struct sizecase {
        int w, h, depth;
        size_t bytes;  // after the 18-byte header
        bool accepted;
    };
    const sizecase cases[] = {
        {16, 16, 24, 8, true},        {16, 16, 24, 7, false}, {16, 16, 32, 10, true},       {16, 16, 32, 9, false},
        {1, 1, 24, 4, true},          {1, 1, 24, 3, false},   {16384, 16384, 24, 4, false},  // the 22-byte file that
                                                                                             // once took 1 GiB
        {16384, 16384, 32, 5, false},
    };
    ScratchDir dir;
    for (const sizecase& c : cases) {
        std::vector<std::uint8_t> f(18, 0);
        f[2] = 10;
        f[12] = static_cast<std::uint8_t>(c.w & 255);
        f[13] = static_cast<std::uint8_t>(c.w >> 8);
        f[14] = static_cast<std::uint8_t>(c.h & 255);
        f[15] = static_cast<std::uint8_t>(c.h >> 8);
        f[16] = static_cast<std::uint8_t>(c.depth);
        const int bpp = c.depth / 8;
        // Full run packets of one grey pixel each.
        for (size_t i = 0; i < c.bytes; i++) f.push_back(i % (1 + bpp) == 0 ? 0xFF : 0x80);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(tgainfo(f.data(), static_cast<std::int32_t>(f.size()), &w, &h, nullptr, nullptr) >= 0, c.accepted)
            << c.w << "x" << c.h << " in " << c.bytes;
        const std::string path = dir / "rle.tga";
        write_bytes(path, f);
        myblock rgba(tgafile2rgba32(path.c_str(), &w, &h, 0));
        myblock raw(tgafile2raw16(path.c_str(), &w, &h, 0, 0));
        EXPECT_EQ(rgba.p != nullptr, c.accepted) << c.w << "x" << c.h << " in " << c.bytes;
        EXPECT_EQ(raw.p != nullptr, c.accepted) << c.w << "x" << c.h << " in " << c.bytes;
    }
}

// A directory where an image file should be is refused like a missing file; on ext4 its "length"
// was once taken as 2 GiB and allocated.
TEST(AnyFile, DirectoriesAreNoImages) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "pic.tga");
    std::int32_t w = -1, h = -1, r, g, b, a;
    EXPECT_EQ(anyfile2rgba32((dir / "pic.tga").c_str(), &w, &h, 0), nullptr);
    EXPECT_EQ(getimagefilepix((dir / "pic.tga").c_str(), 0, 0, &r, &g, &b, &a), 0);
    EXPECT_DEATH(tgafile2rgba32((dir / "pic.tga").c_str(), &w, &h, 0), "myloadmalloc: can't open");
    EXPECT_DEATH(sgifile2rgba32((dir / "pic.tga").c_str(), &w, &h, 0), "myloadmalloc: can't open");
}

// A missing file is no reason to stop: the background loader and the backdrops ask for optional
// files.
TEST(AnyFile, MissingOrUnknownFilesGiveNull) {
    ScratchDir dir;
    std::int32_t w = -1, h = -1;
    EXPECT_EQ(anyfile2rgba32((dir / "absent.tga").c_str(), &w, &h, 0), nullptr);
    EXPECT_EQ(anyfile2rgba32("", &w, &h, 0), nullptr);
    write_bytes(dir / "text.tga", std::vector<std::uint8_t>(40, 'x'));
    EXPECT_EQ(anyfile2rgba32((dir / "text.tga").c_str(), &w, &h, 0), nullptr);

    std::int32_t r, g, b, a;
    EXPECT_EQ(getimagefilepix((dir / "absent.tga").c_str(), 0, 0, &r, &g, &b, &a), 0);
    std::vector<std::uint8_t> pic = test_picture(3, 2, true);
    std::string f = dir / "p.tga";
    ASSERT_EQ(rgba32_2_tgafile(pic.data(), 3, 2, f.c_str()), 1);
    // (2, 0) counts from the bottom: the file's second row.
    ASSERT_EQ(getimagefilepix(f.c_str(), 2, 0, &r, &g, &b, &a), 1);
    EXPECT_EQ(std::vector<int>({r, g, b, a}),
              std::vector<int>({pic[(3 + 2) * 4], pic[(3 + 2) * 4 + 1], pic[(3 + 2) * 4 + 2], pic[(3 + 2) * 4 + 3]}));
    EXPECT_EQ(getimagefilepix(f.c_str(), 3, 0, &r, &g, &b, &a), 0);
    EXPECT_EQ(getimagefilepix(f.c_str(), 0, -1, &r, &g, &b, &a), 0);
}

}  // namespace

namespace {

// Random damage to real files (flipped bytes, cut ends) is either refused or decoded inside the
// buffers: under the address sanitizer any read past the data or write past the image fails.
TEST(ImageFuzz, DamagedFilesStayInsideTheirBuffers) {
    ScratchDir dir;
    std::vector<std::uint8_t> pic = test_picture(13, 7, true);
    std::vector<std::vector<std::uint8_t>> seeds;
    write_bytes(dir / "src.rgba", pic);
    for (const char* opts : {"-type TrueColorAlpha -compress RLE x.tga", "-alpha off -compress RLE x24.tga",
                             "-type TrueColorAlpha -compress RLE x.sgi", "-alpha off -compress None x3.sgi"}) {
        std::string o = opts, out = dir / o.substr(o.rfind(' ') + 1);
        ASSERT_EQ(
            magick_run("-size 13x7 -depth 8 rgba:" + (dir / "src.rgba") + " " + o.substr(0, o.rfind(' ')) + " " + out),
            0);
        seeds.push_back(read_bytes(out));
    }
    std::mt19937 rng(20261219);
    int decoded = 0;
    for (int round = 0; round < 3000; round++) {
        std::vector<std::uint8_t> f = seeds[static_cast<size_t>(round) % seeds.size()];
        int flips = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < flips; k++) f[rng() % f.size()] = static_cast<std::uint8_t>(rng());
        if (rng() % 3 == 0) f.resize(rng() % f.size());
        f.shrink_to_fit();
        const std::int32_t len = static_cast<std::int32_t>(f.size());
        std::int32_t w = 0, h = 0, c = 0;
        if (sgiinfo(f.data(), len, &w, &h, &c) > 0) {
            std::vector<std::uint8_t> dst(static_cast<size_t>(w) * h * 4);
            decoded += sgi2rgba32(f.data(), len, dst.data(), 0, &w, &h) > 0;
        } else if (tgainfo(f.data(), len, &w, &h, nullptr, nullptr) >= 0 &&
                   static_cast<std::int64_t>(w) * h <= 1 << 20) {
            std::vector<std::uint8_t> dst(static_cast<size_t>(w) * h * 4);
            decoded += tga2rgba32(f.data(), len, dst.data(), 4, &w, &h) > 0;
        }
    }
    EXPECT_GT(decoded, 100);  // the damage leaves many files readable, so the decoders really ran
}

}  // namespace

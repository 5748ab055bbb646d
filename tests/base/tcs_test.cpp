// TCS sprite archives: archives made by the generator's writer decode to the pictures that went in,
// through unpacked and packed blocks, double-size flags and tags; malformed archives are refused.
#include "base/tcs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/short.h"
#include "base/paths.h"
#include "magick.h"
#include "scratch.h"
#include "tcswrite.h"

namespace {

using px = std::vector<std::uint8_t>;

// An RGBA picture (top row first) exactly representable in RGB565 with shadow pixels: a diamond
// with a gradient, a shadow band and transparent corners, so rows start left of where the row
// above ended (negative column steps).
px diamond(int w, int h) {
    px p(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
            if (std::abs(dx) * h + std::abs(dy) * w > w * h) continue;
            std::uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
            if (y == h / 2) {
                q[3] = 128;  // shadow
                continue;
            }
            q[0] = static_cast<std::uint8_t>((x * 8) & 0xF8);
            q[1] = static_cast<std::uint8_t>((y * 4 + 4) & 0xFC);
            q[2] = 0x80;
            q[3] = 255;
        }
    return p;
}

struct archivefile {
    std::vector<std::uint8_t> bytes;
    const void* trs() const { return bytes.data(); }
};

archivefile make(const tcsarchive& a) { return {tcs_encode(a)}; }

px decode(const void* trs, int nr, int w, int h) {
    px out(static_cast<size_t>(w) * h * 4, 0);
    DrawMirkRGBA(trs, nr, out.data(), w, h);
    return out;
}

TEST(TcsDecode, EveryBlockKindGivesThePictureBack) {
    const int w = 40, h = 30;
    px pic = diamond(w, h);
    tcsarchive a;
    tcssprite packed = tcs_fromrgba(pic.data(), w, h);
    tcssprite unpacked = packed;
    unpacked.unpacked = true;
    unpacked.packed = false;
    tcssprite both = packed;
    both.unpacked = true;
    px wide = diamond(256, 16);
    tcssprite big = tcs_fromrgba(wide.data(), 256, 16, TCS_DOUBLESIZE);
    a.sprites = {packed, unpacked, both, big};
    archivefile f = make(a);
    ASSERT_EQ(CheckMirkFile(f.trs(), static_cast<std::int32_t>(f.bytes.size())), 1);
    EXPECT_EQ(SprFileSize(f.trs()), 4);
    for (int nr = 0; nr < 3; nr++) EXPECT_EQ(decode(f.trs(), nr, w, h), pic) << nr;

    // Width 256 is stored as 0 and read back as 256; the flag word carries the double size.
    EXPECT_EQ(f.bytes[12 + 36], 0);
    EXPECT_EQ(SprWidth(f.trs(), 3), 256);
    EXPECT_EQ(SprHeight(f.trs(), 3), 16);
    EXPECT_EQ(SprSpec(f.trs(), 3), TCS_DOUBLESIZE);
    EXPECT_EQ(decode(f.trs(), 3, 256, 16), wide);
    std::int32_t mw = 0, mh = 0, flags = -1;
    std::uint32_t unp = 7, pk = 7;
    EXPECT_EQ(SprMetadata(f.trs(), 4, &mw, &mh, &flags, &unp, &pk), 0);
    EXPECT_EQ(unp, 0u);
    EXPECT_EQ(SprMetadata(f.trs(), 1, &mw, &mh, &flags, &unp, &pk), 1);
    EXPECT_NE(unp, 0u);
    EXPECT_EQ(pk, 0u);
    EXPECT_EQ(flags, 0);

    // Clipping: a narrower, shorter destination keeps the top-left part; columns past the edge
    // still advance the packed decoder.
    px clipped = decode(f.trs(), 0, 25, 20);
    for (int y = 0; y < 20; y++) EXPECT_EQ(0, memcmp(&clipped[y * 25 * 4], &pic[y * w * 4], 25 * 4)) << y;

    // Version 1 and 2 archives read the same pictures.
    for (int v : {1, 2}) {
        tcsarchive old;
        old.version = v;
        old.sprites = {packed, unpacked};
        archivefile g = make(old);
        ASSERT_EQ(CheckMirkFile(g.trs(), static_cast<std::int32_t>(g.bytes.size())), 1) << v;
        EXPECT_EQ(decode(g.trs(), 0, w, h), pic) << v;
        EXPECT_EQ(decode(g.trs(), 1, w, h), pic) << v;
        EXPECT_EQ(SprSpec(g.trs(), 0), 0);
    }
}

// Hand-made packed blocks: a run without pixels, a skip of 799 pixels (one row down, one column
// left) and a long vertical gap that needs more than one skip.
TEST(TcsDecode, PackedSkipsAndEmptyRuns) {
    auto be = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        v.push_back(static_cast<std::uint8_t>(x >> 8));
        v.push_back(static_cast<std::uint8_t>(x));
    };
    std::vector<std::uint8_t> block;
    be(block, 3 - 1);  // three runs
    be(block, 2 * 3);  // skip 3 pixels: (3, 0)
    be(block, 65535);  // no pixels
    be(block, 0);      // skip 0
    be(block, 2 - 1);  // two pixels at (3, 0) and (4, 0)
    be(block, 0xF800);
    be(block, 0x001F);
    be(block, 2 * 799);  // one row down, one column left: (4, 1)
    be(block, 0);
    be(block, TCS_SHADOW);
    px out(6 * 2 * 4, 77);
    DrawMirkRGBABlockPacked(block.data(), out.data(), 6, 2);
    auto at = [&](int x, int y) { return px(out.begin() + (y * 6 + x) * 4, out.begin() + (y * 6 + x) * 4 + 4); };
    EXPECT_EQ(at(3, 0), px({248, 0, 0, 255}));
    EXPECT_EQ(at(4, 0), px({0, 0, 248, 255}));
    EXPECT_EQ(at(4, 1), px({0, 0, 0, 128}));
    EXPECT_EQ(at(0, 0), px({0, 0, 0, 0}));  // the whole destination is cleared first
    EXPECT_EQ(at(5, 1), px({0, 0, 0, 0}));

    // The writer crosses a gap of 200 rows with empty runs.
    tcssprite tall;
    tall.w = 3;
    tall.h = 200;
    tall.px.assign(3 * 200, 0);
    tall.px[1] = 0x1234;
    tall.px[199 * 3 + 2] = 0x4321;
    tcsarchive a;
    a.sprites = {tall};
    archivefile f = make(a);
    ASSERT_EQ(CheckMirkFile(f.trs(), static_cast<std::int32_t>(f.bytes.size())), 1);
    EXPECT_EQ(GetMirkPix(f.trs(), 0, 1, 0), 0x1234);  // through RGBA and back: lossless
    EXPECT_EQ(GetMirkPix(f.trs(), 0, 2, 199), 0x4321);
    EXPECT_EQ(GetMirkPixels(f.trs(), 0, -5, 0, 1000, 1000), 2);
}

TEST(TcsPixels, ReadWriteCountAndBlank) {
    const int w = 6, h = 4;
    tcssprite s;
    s.w = w;
    s.h = h;
    s.px.assign(w * h, 0);
    s.px[0] = TCS_SHADOW;
    s.px[1] = 0xFFFF;
    s.px[2 * w + 5] = 0x0841;
    tcssprite u = s;
    u.unpacked = true;
    u.packed = false;
    tcssprite blank;
    blank.w = 5;
    blank.h = 5;
    blank.px.assign(25, 0);
    tcssprite shadowonly = blank;
    shadowonly.px[12] = TCS_SHADOW;
    tcsarchive a;
    a.sprites = {s, u, blank, shadowonly};
    archivefile f = make(a);
    void* trs = f.bytes.data();

    // The shadow pixel: stored word from an unpacked block, 0 through a packed block.
    EXPECT_EQ(GetMirkPix(trs, 1, 0, 0), TCS_SHADOW);
    EXPECT_EQ(GetMirkPix(trs, 0, 0, 0), 0);
    EXPECT_EQ(GetMirkPix(trs, 0, 1, 0), 0xFFFF);
    EXPECT_EQ(GetMirkPix(trs, 1, 99, 2), 0x0841);  // clamped to the last column
    EXPECT_EQ(GetMirkPix(trs, 1, -3, -3), TCS_SHADOW);

    struct row {
        int nr, x0, y0, x1, y1, n;
    };
    const row rows[] = {
        {1, -5, 0, 1000, 0, 2},  // the whole first row: the shadow counts in an unpacked block
        {0, -5, 0, 1000, 0, 1},  // not in a packed one
        {1, 0, 0, 99, 99, 3},   {0, 2, 1, 5, 2, 1}, {0, 2, 3, 5, 3, 0},
    };
    for (const row& r : rows) EXPECT_EQ(GetMirkPixels(trs, r.nr, r.x0, r.y0, r.x1, r.y1), r.n) << r.nr << r.x0;

    EXPECT_EQ(IsMirkBlank(trs, 0), 0);
    EXPECT_EQ(IsMirkBlank(trs, 1), 0);
    EXPECT_EQ(IsMirkBlank(trs, 2), 1);
    EXPECT_EQ(IsMirkBlank(trs, 3), 1);  // a packed shadow is no visible pixel

    PutMirkPix(trs, 1, 300, 300, 0x1111);  // lands on the last pixel
    EXPECT_EQ(GetMirkPix(trs, 1, w - 1, h - 1), 0x1111);
    px img(2 * 2 * 4, 0);
    img[3] = 255;
    img[0] = 255;
    img[7] = 255;  // black, visible
    EXPECT_EQ(RGBA2Mirk(img.data(), 2, 2, trs, 1), 1);
    EXPECT_EQ(GetMirkPix(trs, 1, 0, 0), 0xF800);
    EXPECT_EQ(GetMirkPix(trs, 1, 1, 0), 0);
    EXPECT_EQ(GetMirkPix(trs, 1, 0, 1), 0);

    EXPECT_EQ(rgb2c16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(rgb2c16(8, 4, 8), 0x0821);
}

// The decode caches of the pixel readers never serve a picture of an archive that is gone: not
// for a buffer loaded again with another archive, nor for a new heap block at a freed one's place.
TEST(TcsPixels, CachesForgetArchivesThatWereReplaced) {
    tcssprite small;
    small.w = small.h = 2;
    small.px.assign(4, 0xFFFF);
    tcssprite big;
    big.w = big.h = 8;
    big.px.assign(64, 0);
    for (int i = 0; i < 10; i++) big.px[static_cast<size_t>(i) * 6] = 0x07E0;
    tcsarchive a, b;
    a.sprites = {small};
    b.sprites = {big};
    const std::vector<std::uint8_t> fa = tcs_encode(a), fb = tcs_encode(b);

    // One buffer, first holding a and then b (as an archive read again into the same memory).
    std::vector<std::uint8_t> buf(fa.size() > fb.size() ? fa.size() : fb.size());
    memcpy(buf.data(), fa.data(), fa.size());
    EXPECT_EQ(GetMirkPixels(buf.data(), 0, 0, 0, 7, 7), 4);
    EXPECT_EQ(GetMirkPix(buf.data(), 0, 1, 1), 0xFFFF);
    memcpy(buf.data(), fb.data(), fb.size());
    EXPECT_EQ(GetMirkPixels(buf.data(), 0, 0, 0, 7, 7), 10);
    EXPECT_EQ(GetMirkPix(buf.data(), 0, 6, 0), 0x07E0);
    EXPECT_EQ(GetMirkPix(buf.data(), 0, 1, 1), 0);

    // Heap blocks, as the sprite store holds archives: freed, and another one taken (the C library
    // often hands back the same address).
    for (int round = 0; round < 2; round++) {
        const std::vector<std::uint8_t>& f = round ? fb : fa;
        myblock trs(mymalloc(static_cast<std::int32_t>(fa.size() > fb.size() ? fa.size() : fb.size())));
        memcpy(trs.p, f.data(), f.size());
        EXPECT_EQ(GetMirkPixels(trs.p, 0, 0, 0, 7, 7), round ? 10 : 4) << round;
        EXPECT_EQ(GetMirkPix(trs.p, 0, 1, 1), round ? 0 : 0xFFFF) << round;
    }
}

// The supersampled copy of a sprite into a larger image: only the target rectangle changes.
TEST(TcsDecode, CopyIntoARectangle) {
    tcssprite red;
    red.w = red.h = 2;
    red.px.assign(4, 0xF800);
    tcsarchive a;
    a.sprites = {red};
    archivefile f = make(a);
    px dst(5 * 5 * 4, 7);
    DrawMirkRGBA2(f.trs(), 0, dst.data(), 5, 5, 1, 2, 3, 2, 0, 2);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) {
            const std::uint8_t* p = &dst[(y * 5 + x) * 4];
            bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(px(p, p + 4), inside ? px({248, 0, 0, 255}) : px({7, 7, 7, 7})) << x << "," << y;
        }
}

TEST(TcsTags, LookupsByNameAndNumber) {
    tcsarchive a;
    tcssprite one;
    one.w = one.h = 1;
    one.px = {1};
    a.sprites.assign(120, one);
    a.tags = {{0, "humans"}, {60, "undead"}, {99, "dragons"}};
    archivefile f = make(a);
    ASSERT_EQ(CheckMirkFile(f.trs(), static_cast<std::int32_t>(f.bytes.size())), 1);
    EXPECT_EQ(MirkTag(f.trs(), "undead"), 60);
    EXPECT_EQ(MirkTag(f.trs(), "undea"), -1);
    EXPECT_EQ(MirkTag(f.trs(), "dragons"), 99);
    EXPECT_EQ(MirkTagByNbr(f.trs(), 0), 0);
    EXPECT_EQ(MirkTagByNbr(f.trs(), 1), 0);
    EXPECT_EQ(MirkTagByNbr(f.trs(), 3), 99);
    EXPECT_EQ(MirkTagByNbr(f.trs(), 4), -1);
    a.version = 2;
    archivefile g = make(a);
    EXPECT_EQ(MirkTag(g.trs(), "undead"), -1);
    EXPECT_EQ(MirkTagByNbr(g.trs(), 1), -1);
    EXPECT_EQ(MirkTagByNbr(g.trs(), 0), 0);
}

TEST(TcsExport, CentredCroppedAndOverAColour) {
    ScratchDir dir;
    const int w = 40, h = 30;
    px pic = diamond(w, h);
    tcsarchive a;
    a.sprites = {tcs_fromrgba(pic.data(), w, h)};
    archivefile f = make(a);
    std::string own = dir / "own.tga", framed = dir / "framed.tga";
    ASSERT_EQ(Mirk2TGA(f.trs(), 0, own.c_str(), 0, -1, -1, 0, 0, 0), 1);
    std::int32_t ow = 0, oh = 0;
    EXPECT_EQ(tgafileinfo(own.c_str(), &ow, &oh), TGA_RAW32);
    EXPECT_EQ(ow, 40);
    EXPECT_EQ(oh, 30);
    // Written top row first: ImageMagick sees the sprite as drawn, shadow blended over black.
    px seen = magick_pixels(own, dir / "own");
    ASSERT_EQ(seen.size(), pic.size());
    EXPECT_EQ(px(seen.begin() + (15 * 40 + 20) * 4, seen.begin() + (15 * 40 + 20) * 4 + 4), px({0, 0, 0, 128}));
    EXPECT_EQ(px(seen.begin() + (5 * 40 + 20) * 4, seen.begin() + (5 * 40 + 20) * 4 + 4),
              px(pic.begin() + (5 * 40 + 20) * 4, pic.begin() + (5 * 40 + 20) * 4 + 4));

    // 20 x 60 over white: centred vertically (15 rows above), the middle 20 columns kept.
    ASSERT_EQ(Mirk2TGA(f.trs(), 0, framed.c_str(), 0, 20, 60, 255, 255, 255), 1);
    px fr = magick_pixels(framed, dir / "framed");
    ASSERT_EQ(fr.size(), 20u * 60 * 4);
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 20; x++) {
            const std::uint8_t* q = &fr[(y * 20 + x) * 4];
            int sy = y - 15, sx = x + 10;
            std::uint8_t want[4] = {255, 255, 255, 0};
            if (sy >= 0 && sy < 30) {
                const std::uint8_t* s = &pic[(sy * 40 + sx) * 4];
                int al = s[3];
                for (int c = 0; c < 3; c++) want[c] = static_cast<std::uint8_t>(((255 - al) * 255 + al * s[c]) / 255);
                want[3] = s[3];
            }
            ASSERT_EQ(px(q, q + 4), px(want, want + 4)) << x << "," << y;
        }
}

// A PNG export goes through a private temporary file in the run's temporary directory, which is
// removed afterwards; without that directory the export fails instead of guessing a name in /tmp.
TEST(TcsExport, PngThroughAPrivateTemporaryFile) {
    ScratchDir dir;
    px pic = diamond(12, 8);
    tcsarchive a;
    a.sprites = {tcs_fromrgba(pic.data(), 12, 8)};
    archivefile f = make(a);
    std::string png = dir / "sprite.PNG";
    filepath_temp[0] = 0;
    EXPECT_EQ(MirkExportFile(f.trs(), 0, png.c_str(), filepath_temp), 0);
    std::filesystem::create_directories(dir.path / "tmp");
    snprintf(filepath_temp, sizeof filepath_temp, "%s", (dir / "tmp").c_str());
    ASSERT_EQ(MirkExportFile(f.trs(), 0, png.c_str(), filepath_temp), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path / "tmp"));
    px seen = magick_pixels(png, dir / "png");
    ASSERT_EQ(seen.size(), pic.size());
    EXPECT_EQ(px(seen.begin() + (2 * 12 + 6) * 4, seen.begin() + (2 * 12 + 6) * 4 + 4),
              px(pic.begin() + (2 * 12 + 6) * 4, pic.begin() + (2 * 12 + 6) * 4 + 4));
    ASSERT_EQ(MirkExportFile(f.trs(), 0, (dir / "plain.tga").c_str(), filepath_temp), 1);
    EXPECT_EQ(read_bytes(dir / "plain.tga").size(), 18u + 12 * 8 * 4);
    filepath_temp[0] = 0;
}

TEST(TcsRefusals, MalformedArchives) {
    tcssprite one;
    one.w = 4;
    one.h = 4;
    one.px.assign(16, 0x1234);
    tcssprite u = one;
    u.unpacked = true;
    tcsarchive a;
    a.sprites = {one, u};
    a.tags = {{1, "x"}};
    const std::vector<std::uint8_t> good = tcs_encode(a);
    auto check = [](std::vector<std::uint8_t> d) {
        d.shrink_to_fit();
        return CheckMirkFile(d.data(), static_cast<std::int32_t>(d.size()));
    };
    ASSERT_EQ(check(good), 1);
    auto with = [&](auto change) {
        std::vector<std::uint8_t> d = good;
        change(d);
        return d;
    };
    auto set32 = [](std::vector<std::uint8_t>& d, size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; k++) d[at + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
    };
    struct bad {
        const char* why;
        std::vector<std::uint8_t> file;
    };
    const bad cases[] = {
        {"bad magic", with([](auto& d) { d[1] = 'X'; })},
        {"version 4", with([](auto& d) { d[7] = 4; })},
        {"too many sprites", with([](auto& d) {
             d[4] = 0x27;
             d[5] = 0x10;
         })},
        {"directory past the end", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"packed offset past the end", with([&](auto& d) { set32(d, 12 + 8, static_cast<std::uint32_t>(d.size())); })},
        {"unpacked block past the end",
         with([&](auto& d) { set32(d, 24 + 4, static_cast<std::uint32_t>(d.size() - 8)); })},
        {"packed runs past the end", std::vector<std::uint8_t>(good.begin(), good.end() - 2)},
        {"tag table without its end", with([](auto& d) { d.resize(12 + 24 + 4 + 1); })},
        // Blocks must lie in the data area, after the header, the directory and the tag table.
        {"unpacked block over the header", with([&](auto& d) { set32(d, 24 + 4, 4); })},
        {"unpacked block over the directory", with([&](auto& d) { set32(d, 24 + 4, 12); })},
        {"unpacked block over the tag table", with([&](auto& d) { set32(d, 24 + 4, 12 + 24); })},
        {"packed block over the directory", with([&](auto& d) { set32(d, 12 + 8, 14); })},
        {"packed block over the tag table", with([&](auto& d) { set32(d, 12 + 8, 12 + 24 + 2); })},
    };
    for (const bad& c : cases) EXPECT_EQ(check(c.file), 0) << c.why;
}

TEST(TcsDeath, TheSingleSpriteChecksStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tcsarchive a;
    tcssprite one;
    one.w = one.h = 1;
    one.px = {1};
    tcssprite none = one;
    none.packed = false;
    a.sprites = {one, none};
    std::vector<std::uint8_t> f = tcs_encode(a);
    std::vector<std::uint8_t> badmagic = f;
    badmagic[2] = 'X';
    std::vector<std::uint8_t> v1 = f;
    v1[7] = 1;
    std::uint8_t dst[4];
    EXPECT_DEATH(DrawMirkRGBA(nullptr, 0, dst, 1, 1), "dss: bad spradr");
    EXPECT_DEATH(DrawMirkRGBA(badmagic.data(), 0, dst, 1, 1), "dss: bad sprite header");
    EXPECT_DEATH(DrawMirkRGBA(f.data(), 2, dst, 1, 1), "dss: bad sprnr");
    EXPECT_DEATH(DrawMirkRGBA(f.data(), 1, dst, 1, 1), "dss: no data");
    EXPECT_DEATH(GetMirkPix(f.data(), 2, 0, 0), "GSP: bad sprnr 2/2");
    EXPECT_DEATH(GetMirkPix(f.data(), 1, 0, 0), "GSP: need unpacked data");
    EXPECT_DEATH(GetMirkPixels(v1.data(), 0, 0, 0, 0, 0), "GSP: use filever. 2");
    EXPECT_DEATH(PutMirkPix(f.data(), 0, 0, 0, 1), "PSP: need unpacked data");
    EXPECT_DEATH(IsMirkBlank(nullptr, 0), "ISB: bad spradr");
    EXPECT_DEATH(SprFileSize(badmagic.data()), "sfs: bad sprite header");
    EXPECT_DEATH(MirkTag(f.data(), nullptr), "ST: null");
    EXPECT_DEATH(MirkTagByNbr(nullptr, 1), "STBN: null");
    // Only the first magic letter is checked by the pixel readers.
    EXPECT_EQ(GetMirkPix(badmagic.data(), 0, 0, 0), 1);
}

}  // namespace

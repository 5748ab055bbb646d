// SGI files against ImageMagick, the writer's run-length layout, and damaged files.
#include "base/sgi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/image.h"
#include "base/short.h"
#include "magick.h"
#include "scratch.h"

namespace {

// Checks the SGI reader and writer from both sides: ImageMagick's files go through the reader, and
// the writer's files are read back by the program and by ImageMagick. Other tests look at the
// bytes themselves, using be32at to follow the big-endian row tables that start after the 512-byte
// header. ImageMagick returns the top row first while the program's RGBA images start at the
// bottom, so flip_rows stands between the two. The damage tests start from a good file of the
// writer and change a copy.
std::uint32_t be32at(const std::vector<std::uint8_t>& f, size_t at) {
    return (static_cast<std::uint32_t>(f[at]) << 24) | (f[at + 1] << 16) | (f[at + 2] << 8) | f[at + 3];
}

struct sgicase {
    const char* name;
    bool alpha;
    bool rle;
};

// Each test of this suite runs once for every sgicase listed in the instantiation below.
class SgiInterop : public ::testing::TestWithParam<sgicase> {};

TEST_P(SgiInterop, DecodesImageMagickFiles) {
    const sgicase& c = GetParam();
    ScratchDir dir;
    const int w = 23, h = 9;
    // Without alpha the picture is opaque throughout, so the same bytes serve as the expected
    // result for three and four channels.
    std::vector<std::uint8_t> pic = test_picture(w, h, c.alpha);
    write_bytes(dir / "src.rgba", pic);
    std::string file = dir / "in.sgi";
    // The type is forced so that the file has the channel count that sgiinfo is expected to
    // return.
    std::string opts = std::string(c.alpha ? " -type TrueColorAlpha" : " -alpha off -type TrueColor") +
                       (c.rle ? " -compress RLE" : " -compress None");
    // Raw RGBA has no header, so the size and depth are given here; 23x9 must match w and h above.
    ASSERT_EQ(magick_run("-size 23x9 -depth 8 rgba:" + (dir / "src.rgba") + opts + " " + file), 0);
    // ImageMagick must first read its own file back unchanged; otherwise a later mismatch could
    // come from the reference rather than from the decoder.
    ASSERT_EQ(magick_pixels(file, dir / "ref"), pic);

    std::vector<std::uint8_t> data = read_bytes(file);
    std::int32_t sw = 0, sh = 0, comp = -1;
    EXPECT_EQ(sgiinfo(data.data(), static_cast<std::int32_t>(data.size()), &sw, &sh, &comp), c.alpha ? 4 : 3);
    EXPECT_EQ(comp, c.rle ? 1 : 0);
    rgbaimage img;
    // The rgbaimage takes over the buffer and frees it with myfree, also when an assertion leaves
    // the test early.
    img.p = anyfile2rgba32(file.c_str(), &img.w, &img.h, 0);
    ASSERT_NE(img.p, nullptr);
    EXPECT_EQ(img.bytes(), flip_rows(pic, w, h));  // SGI rows run from the bottom, as RGBA images do
}

INSTANTIATE_TEST_SUITE_P(Variants, SgiInterop,
                         ::testing::Values(sgicase{"rgb_verbatim", false, false}, sgicase{"rgb_rle", false, true},
                                           sgicase{"rgba_verbatim", true, false}, sgicase{"rgba_rle", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both writer modes read back identically in the program and in ImageMagick.
TEST(SgiWriter, RoundTripsAndImageMagickAgrees) {
    ScratchDir dir;
    const int w = 31, h = 12;
    std::vector<std::uint8_t> pic = test_picture(w, h, true);
    for (int comp : {0, 1}) {
        std::string f = dir / ("out" + std::to_string(comp) + ".sgi");
        ASSERT_EQ(rgba32_2_sgifile(pic.data(), w, h, f.c_str(), comp), 1);
        rgbaimage back;
        back.p = sgifile2rgba32(f.c_str(), &back.w, &back.h, 0);
        ASSERT_NE(back.p, nullptr);
        EXPECT_EQ(back.bytes(), pic) << comp;
        // Here pic counts as bottom row first, which is the order the writer stores, so
        // ImageMagick's upright result is the flipped picture.
        EXPECT_EQ(magick_pixels(f, dir / "ref"), flip_rows(pic, w, h)) << comp;
    }
    // The directory "no" does not exist, so the file cannot be opened and the writer reports -1.
    EXPECT_EQ(rgba32_2_sgifile(pic.data(), w, h, (dir / "no/dir.sgi").c_str(), 1), -1);
}

// The run-length layout: runs cut at 127, literals up to the next run of three, equal rows stored
// once with both table entries repeated.
TEST(SgiWriter, RunLengthLayout) {
    ScratchDir dir;
    std::string f = dir / "rows.sgi";
    // 200 x 2, every channel of both rows 42: each row is "127 42 73 42 0".
    std::vector<std::uint8_t> flat(200 * 2 * 4, 42);
    ASSERT_EQ(rgba32_2_sgifile(flat.data(), 200, 2, f.c_str(), 1), 1);
    std::vector<std::uint8_t> d = read_bytes(f);
    // Two rows of four channels make 8 entries of 4 bytes per table: offsets at 512, lengths at
    // 544, pixel data from 576.
    const size_t tables = 512, lengths = 512 + 4 * 8, data = 512 + 32 * 2;
    EXPECT_EQ(be32at(d, tables), data);
    for (int c = 0; c < 4; c++) {
        // Entries are grouped by channel, then by row: with two rows, channel c has entries 2c and
        // 2c + 1.
        size_t e0 = 4 * (c * 2), e1 = 4 * (c * 2 + 1);
        EXPECT_EQ(be32at(d, tables + e1), be32at(d, tables + e0)) << c;  // row 1 repeats row 0
        EXPECT_EQ(be32at(d, lengths + e1), be32at(d, lengths + e0)) << c;
        EXPECT_EQ(be32at(d, lengths + e0), 5u) << c;
    }
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + data, d.begin() + data + 5),
              std::vector<std::uint8_t>({127, 42, 73, 42, 0}));
    // Rows are shared within a channel but not between channels: four stored rows of 5 bytes,
    // though all eight are equal.
    EXPECT_EQ(d.size(), data + 4 * 5);

    // One row 1, 2, 3, 3, 3 in red: a literal of 2, a run of 3 and the end byte.
    std::vector<std::uint8_t> row(5 * 4, 255);
    const std::uint8_t reds[5] = {1, 2, 3, 3, 3};
    for (int x = 0; x < 5; x++) row[4 * x] = reds[x];
    ASSERT_EQ(rgba32_2_sgifile(row.data(), 5, 1, f.c_str(), 1), 1);
    d = read_bytes(f);
    size_t r0 = be32at(d, 512);
    // A count byte with the high bit set starts a literal, so 130 is 128 + 2 and is followed by
    // the values 1 and 2. Then 3, 3 means three times the value 3, and 0 ends the row.
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + r0, d.begin() + r0 + 6),
              std::vector<std::uint8_t>({130, 1, 2, 3, 3, 0}));
}

TEST(SgiInfo, HeaderChecksAndThreeChannelAlpha) {
    // Builds only the 512-byte header. Its 16-bit fields are big-endian; the high bytes of the
    // dimension and channel counts stay 0, as the values used here are small.
    auto header = [](int storage, int bpc, int dim, int w, int h, int ch) {
        std::vector<std::uint8_t> f(512, 0);
        f[0] = 474 >> 8;
        f[1] = 474 & 255;
        f[2] = static_cast<std::uint8_t>(storage);
        f[3] = static_cast<std::uint8_t>(bpc);
        f[5] = static_cast<std::uint8_t>(dim);
        f[6] = static_cast<std::uint8_t>(w >> 8);
        f[7] = static_cast<std::uint8_t>(w);
        f[8] = static_cast<std::uint8_t>(h >> 8);
        f[9] = static_cast<std::uint8_t>(h);
        f[11] = static_cast<std::uint8_t>(ch);
        return f;
    };
    struct row {
        const char* why;
        std::vector<std::uint8_t> file;
        int result;
    };
    std::vector<std::uint8_t> ok = header(0, 1, 3, 2, 1, 3);
    // The channels are stored one after another: reds 255, 10, then greens 255, 20, then blues
    // 255, 30. That makes one white pixel and one of 10, 20, 30.
    ok.insert(ok.end(), {255, 10, 255, 20, 255, 30});
    std::vector<std::uint8_t> small(511, 0);
    // The magic number is right, so only the length, one byte short of a header, can cause the
    // refusal.
    small[0] = 474 >> 8;
    small[1] = 474 & 255;
    std::vector<std::uint8_t> nosgi = header(0, 1, 3, 1, 1, 3);
    nosgi[1] = 0;
    // The result -1 means the data is not taken for an SGI file at all; -2 means the magic number
    // fits but the contents are refused. A sound file gives its channel count.
    const row rows[] = {
        {"511 bytes", small, -1},
        {"wrong magic", nosgi, -1},
        {"storage 2", header(2, 1, 3, 1, 1, 3), -2},
        {"two bytes a channel", header(0, 2, 3, 1, 1, 3), -2},
        {"two dimensions", header(0, 1, 2, 1, 1, 3), -2},
        {"empty", header(0, 1, 3, 0, 1, 3), -2},
        {"two channels", header(0, 1, 3, 1, 1, 2), -2},
        {"beyond the cap", header(1, 1, 3, 20000, 10, 4), -2},
        {"verbatim data missing", header(0, 1, 3, 4, 4, 4), -2},
        {"row tables missing", header(1, 1, 3, 100, 100, 4), -2},
        {"a sound one", ok, 3},
    };
    for (const row& r : rows) {
        std::int32_t w = 9, h = 9, c = -1;
        EXPECT_EQ(sgiinfo(r.file.data(), static_cast<std::int32_t>(r.file.size()), &w, &h, &c), r.result) << r.why;
    }
    // Three channels: opaque in mode 0, the white pixel transparent in mode 1.
    std::uint8_t dst[8];
    std::int32_t w = 0, h = 0;
    ASSERT_EQ(sgi2rgba32(ok.data(), static_cast<std::int32_t>(ok.size()), dst, 0, &w, &h), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(dst, dst + 8),
              std::vector<std::uint8_t>({255, 255, 255, 255, 10, 20, 30, 255}));
    ASSERT_EQ(sgi2rgba32(ok.data(), static_cast<std::int32_t>(ok.size()), dst, 1, &w, &h), 3);
    EXPECT_EQ(dst[3], 0);
    EXPECT_EQ(dst[7], 255);
}

// Damaged run-length rows are refused without reading outside the file or the row.
TEST(SgiRefusals, DamagedRunLengthRows) {
    ScratchDir dir;
    std::vector<std::uint8_t> pic = test_picture(8, 3, true);
    std::string f = dir / "good.sgi";
    ASSERT_EQ(rgba32_2_sgifile(pic.data(), 8, 3, f.c_str(), 1), 1);
    const std::vector<std::uint8_t> good = read_bytes(f);
    // The first offset entry belongs to red in the bottom row, so the byte found there is that
    // row's first count byte.
    const size_t first = be32at(good, 512);
    // Applies one change to a fresh copy, so the cases never add up and the good file stays whole.
    auto with = [&](auto change) {
        std::vector<std::uint8_t> d = good;
        change(d);
        return d;
    };
    auto setbe32 = [](std::vector<std::uint8_t>& d, size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; k++) d[at + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
    };
    struct bad {
        const char* why;
        std::vector<std::uint8_t> file;
    };
    const bad cases[] = {
        {"offset past the end", with([&](auto& d) { setbe32(d, 512 + 4, static_cast<std::uint32_t>(d.size())); })},
        {"run past the row", with([&](auto& d) { d[first] = 100; })},
        {"literal past the row", with([&](auto& d) { d[first] = 128 + 100; })},
        {"row without its end", with([&](auto& d) { d.resize(first + 1); })},
    };
    for (const bad& c : cases) {
        std::vector<std::uint8_t> exact = c.file;
        // Spare capacity is given up so that a read past the file's end also leaves the
        // allocation, where a memory checker can notice it.
        exact.shrink_to_fit();
        std::vector<std::uint8_t> dst(8 * 3 * 4);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(sgi2rgba32(exact.data(), static_cast<std::int32_t>(exact.size()), dst.data(), 0, &w, &h), -2)
            << c.why;
        write_bytes(dir / "bad.sgi", c.file);
        // The same damage must also be refused on the way through the general file loader, which
        // returns null.
        EXPECT_EQ(anyfile2rgba32((dir / "bad.sgi").c_str(), &w, &h, 0), nullptr) << c.why;
    }

    // A row that ends early is read, its missing pixels black in that channel, never what the
    // picture's memory held before.
    std::vector<std::uint8_t> shortrow = with([&](auto& d) { d[first] = 0; });
    shortrow.shrink_to_fit();
    // The fill value 0xAB would show up in any byte the reader left unwritten.
    std::vector<std::uint8_t> dst(8 * 3 * 4, 0xAB);
    std::int32_t w = 0, h = 0;
    ASSERT_EQ(sgi2rgba32(shortrow.data(), static_cast<std::int32_t>(shortrow.size()), dst.data(), 0, &w, &h), 4);
    for (int x = 0; x < 8; x++) {
        EXPECT_EQ(dst[4 * x], 0) << x;                   // red of the bottom row: cut off
        EXPECT_EQ(dst[4 * x + 1], pic[4 * x + 1]) << x;  // green of it: whole
    }
}

}  // namespace

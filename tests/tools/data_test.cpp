// The generated data directory: every sprite archive and image the engine and GUI name is there,
// loads through the program's own loaders, and has the size, format and properties its users
// need; and the generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/scratch.h"

#include "base/image.h"
#include "base/short.h"
#include "base/tcs.h"

namespace {

std::vector<std::uint8_t> readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One archive loaded whole, as the sprite store loads it.
struct archive {
    std::vector<std::uint8_t> bytes;
    explicit archive(const std::string& name) : bytes(readall(datafile(name))) {}
    const void* trs() const { return bytes.data(); }
    int count() const { return SprFileSize(trs()); }
    std::vector<std::uint8_t> rgba(int nr) const {
        std::vector<std::uint8_t> p(static_cast<size_t>(SprWidth(trs(), nr)) * SprHeight(trs(), nr) * 4, 0);
        DrawMirkRGBA(trs(), nr, p.data(), SprWidth(trs(), nr), SprHeight(trs(), nr));
        return p;
    }
};

constexpr const char* archivenames[36] = {
    "guistuff.trs", "mapstuff.trs", "item.trs",    "blast.trs", "tree.trs",   "build.trs",  "ship.trs",   "debris.trs",
    "flag.trs",     "bullets.trs",  "res.trs",     "army.trs",  "army2.trs",  "army3.trs",  "army4.trs",  "army5.trs",
    "army6.trs",    "army7.trs",    "army8.trs",   "army9.trs", "army10.trs", "army11.trs", "army12.trs", "army13.trs",
    "army14.trs",   "army15.trs",   "mineral.trs", "misc.trs",  "misc2.trs",  "unit1.trs",  "trade1.trs", "weapon.trs",
    "terrain.trs",  "monster.trs",  "ground.trs",  "walls.trs"};

TEST(DataArchives, EveryArchiveIsASoundVersionThreeFile) {
    for (const char* name : archivenames) {
        archive a(name);
        ASSERT_GT(a.bytes.size(), 12u) << name;
        EXPECT_EQ(CheckMirkFile(a.trs(), static_cast<std::int32_t>(a.bytes.size())), 1) << name;
        EXPECT_GE(a.count(), 1) << name;
        EXPECT_LE(a.count(), TCS_MAXSPRITES) << name;
        EXPECT_EQ(a.bytes[7], 3) << name;               // version 3: every archive may carry tags
        EXPECT_EQ(IsMirkBlank(a.trs(), 0), 0) << name;  // sprite 0 is what the loaders fetch first
    }
}

// The sprites the engine and GUI draw by number, with the properties their callers rely on.
TEST(DataArchives, NamedSpritesHaveTheirProperties) {
    archive misc("misc.trs"), misc2("misc2.trs");
    ASSERT_GT(misc.count(), 69);
    for (int nr : {16, 62, 63, 69}) EXPECT_EQ(IsMirkBlank(misc.trs(), nr), 0) << nr;

    // The palette swatch is drawn tinted, so every visible pixel is (nearly) white.
    std::vector<std::uint8_t> sw = misc.rgba(16);
    int visible = 0;
    for (size_t i = 0; i < sw.size(); i += 4) {
        if (sw[i + 3] == 0) continue;
        visible++;
        EXPECT_GE(std::min({sw[i], sw[i + 1], sw[i + 2]}), 200) << i / 4;
        EXPECT_EQ(sw[i + 3], 255) << i / 4;
    }
    EXPECT_GT(visible, static_cast<int>(sw.size() / 4) * 9 / 10);

    // Snow is light and ash dark; the flakes are small and mostly transparent at the edges.
    auto mean = [](const std::vector<std::uint8_t>& p) {
        long sum = 0, n = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            if (p[i + 3] == 255) sum += (p[i] + p[i + 1] + p[i + 2]) / 3, n++;
        return n ? sum / n : 0;
    };
    EXPECT_GT(mean(misc.rgba(62)), 200);
    EXPECT_LT(mean(misc.rgba(63)), 170);
    EXPECT_LT(mean(misc.rgba(69)), 170);
    for (int nr : {62, 63, 69}) {
        EXPECT_LE(SprWidth(misc.trs(), nr), 64) << nr;
        EXPECT_EQ(misc.rgba(nr)[3], 0) << nr;  // the top-left corner is clear
    }

    // The exit button and its backing: stored at double size, shown at 30 x 15.
    ASSERT_GT(misc2.count(), 40);
    for (int nr : {35, 40}) {
        EXPECT_EQ(IsMirkBlank(misc2.trs(), nr), 0) << nr;
        EXPECT_EQ(SprSpec(misc2.trs(), nr) & TCS_DOUBLESIZE, TCS_DOUBLESIZE) << nr;
        EXPECT_EQ(SprWidth(misc2.trs(), nr) / 2, 30) << nr;
        EXPECT_EQ(SprHeight(misc2.trs(), nr) / 2, 15) << nr;
    }
}

// The content tables resolve sprite labels through the tag tables of "monster.trs" and
// "item.trs"; every label the tables may use points at a sprite inside the archive.
TEST(DataArchives, TagTablesCoverTheLabels) {
    struct tagged {
        const char* name;
        int atleast;  // labels the tables need (items are labelled by their type, 1 to 7)
        int span;     // sprites a label may address
    };
    for (tagged t : {tagged{"monster.trs", 25, 200}, tagged{"item.trs", 7, 100}}) {
        archive a(t.name);
        EXPECT_EQ(MirkTagByNbr(a.trs(), 0), 0);
        int labels = 0;
        for (int l = 1; l < 100; l++) {
            int nr = MirkTagByNbr(a.trs(), l);
            if (nr < 0) break;
            labels = l;
            EXPECT_LE(nr + t.span, a.count()) << t.name << " label " << l;  // room for the label's sprites
        }
        EXPECT_GE(labels, t.atleast) << t.name;
    }
    archive terrain("terrain.trs");
    EXPECT_GE(terrain.count(), 227);                                  // one sprite per terrain, blank ones included
    for (int nr = 0; nr < 227; nr++) IsMirkBlank(terrain.trs(), nr);  // every one readable
}

struct imagecase {
    const char* file;
    int kind;       // TGA kind, or 0 for "any"
    int w, h;       // 0: any size
    int alphamode;  // the mode its user loads it with
};

// Every GUI image, in the pixel format and with the load mode its user expects.
TEST(DataImages, EveryImageLoadsWithItsMode) {
    const imagecase cases[] = {
        {"guiborder.tga", TGA_RAW32, 512, 512, 6},
        {"guiborder_thin.tga", TGA_RAW32, 512, 512, 6},
        {"guiborder_square.tga", TGA_RAW32, 512, 512, 6},
        {"guititle.tga", TGA_RAW32, 0, 0, 4},
        {"guiborder2.tga", TGA_RAW32, 0, 0, 4},
        {"guiborder3.tga", TGA_RAW32, 0, 0, 4},
        {"guiborder4.tga", TGA_RAW32, 0, 0, 4},
        {"guibar.tga", TGA_RAW24, 0, 0, 1},
        {"guisbar.tga", TGA_RAW24, 0, 0, 1},
        {"guibar_dark.tga", TGA_RAW24, 0, 0, 1},
        {"guihbar.tga", TGA_RAW24, 0, 0, 2},
        {"vbar.tga", TGA_RAW32, 0, 0, 6},
        {"logo.tga", TGA_RAW32, 1024, 512, 4},
        {"grn_logo.tga", TGA_RAW32, 512, 256, 4},
        {"expl_white.tga", TGA_RAW24, 0, 0, 2},
        {"smoke_white.tga", TGA_RAW24, 0, 0, 2},
    };
    for (const imagecase& c : cases) {
        std::string path = datafile(c.file);
        std::int32_t w = 0, h = 0;
        EXPECT_EQ(anyfileinfo(path.c_str(), &w, &h), c.kind) << c.file;
        std::uint8_t* img = anyfile2rgba32(path.c_str(), &w, &h, c.alphamode);
        ASSERT_NE(img, nullptr) << c.file;
        if (c.w) {
            EXPECT_EQ(w, c.w) << c.file;
        }
        if (c.h) {
            EXPECT_EQ(h, c.h) << c.file;
        }
        // Textures are powers of two, so the texture code needs no rescaling.
        EXPECT_EQ(w & (w - 1), 0) << c.file;
        EXPECT_EQ(h & (h - 1), 0) << c.file;
        // Something shows clearly, and the picture is not one flat colour.
        int maxalpha = 0;
        std::uint32_t first = 0, differ = 0;
        memcpy(&first, img, 4);
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(w) * h; i++) {
            maxalpha = std::max<int>(maxalpha, img[4 * i + 3]);
            differ += memcmp(&first, img + 4 * i, 4) != 0;
        }
        EXPECT_GT(maxalpha, 100) << c.file;
        EXPECT_GT(differ, static_cast<std::uint32_t>(w * h / 20)) << c.file;
        myfree(img);
    }
}

// The borders' frames lie where the GUI's inner rectangles put them, and the quadrant frames of
// the bars are transparent outside and, for the bars, in the middle.
TEST(DataImages, FramesSitWhereTheGuiCutsThem) {
    auto load = [](const char* f, int mode, std::int32_t* w, std::int32_t* h) {
        return anyfile2rgba32(datafile(f).c_str(), w, h, mode);
    };
    auto alpha = [](const std::uint8_t* img, int w, int x, int yfromtop, int h) {
        return img[(static_cast<std::int64_t>(h - 1 - yfromtop) * w + x) * 4 + 3];
    };
    struct framecase {
        const char* file;
        int band;  // frame thickness in texels: 15 thick, 17 thin
    };
    for (framecase f : {framecase{"guiborder.tga", 15}, framecase{"guiborder_thin.tga", 17}}) {
        std::int32_t w = 0, h = 0;
        std::uint8_t* img = load(f.file, 6, &w, &h);
        ASSERT_NE(img, nullptr);
        // Inside the frame the centre is translucent but clearly there; the frame's inner part
        // is opaque; the middle of each edge is the same all along it (it is stretched).
        EXPECT_GT(alpha(img, w, 256, 256, h), 150) << f.file;
        EXPECT_LT(alpha(img, w, 256, 256, h), 255) << f.file;
        EXPECT_EQ(alpha(img, w, 256, f.band - 3, h), 255) << f.file;
        EXPECT_EQ(alpha(img, w, f.band - 3, 256, h), 255) << f.file;
        for (int x = 40; x < 472; x += 37)
            for (int d = 0; d < f.band; d++)
                EXPECT_EQ(0, memcmp(&img[(static_cast<std::int64_t>(h - 1 - d) * w + x) * 4],
                                    &img[(static_cast<std::int64_t>(h - 1 - d) * w + 256) * 4], 4))
                    << f.file << " x " << x << " depth " << d;
        myfree(img);
    }
    for (const char* f : {"guibar.tga", "guisbar.tga", "guibar_dark.tga"}) {
        std::int32_t w = 0, h = 0;
        std::uint8_t* img = load(f, 1, &w, &h);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(alpha(img, w, 0, 0, h), 0) << f;        // corners outside the rounded frame
        EXPECT_EQ(alpha(img, w, w / 2, 5, h), 255) << f;  // the frame crosses the middle column
        int mid = alpha(img, w, w / 2, h / 2, h);
        EXPECT_EQ(mid, std::string(f) == "guisbar.tga" ? 255 : 0) << f;  // bars show their filling
        myfree(img);
    }
}

// The maker's logo is drawn 400 pixels wide from 280 pixels left of the screen's right edge: its
// columns from 358 on lie off the screen, and hold nothing.
TEST(DataImages, TheMakersLogoFitsOnTheScreen) {
    std::int32_t w = 0, h = 0;
    std::uint8_t* img = anyfile2rgba32(datafile("grn_logo.tga").c_str(), &w, &h, 4);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(w, 512);
    const int onscreen = 512 * 280 / 400;
    int outside = 0, inside = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) (x >= onscreen ? outside : inside) += img[(y * w + x) * 4 + 3] > 8;
    myfree(img);
    EXPECT_EQ(outside, 0) << "pixels drawn past the screen's right edge";
    EXPECT_GT(inside, 5000);
}

TEST(DataImages, WindowIcons) {
    SDL_Surface* bmp = SDL_LoadBMP(datafile("dvh4icon.bmp").c_str());
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->w, 32);
    EXPECT_EQ(bmp->h, 32);
    EXPECT_EQ(bmp->format->BitsPerPixel, 24);
    SDL_LockSurface(bmp);
    auto px = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(bmp->pixels) + y * bmp->pitch + x * 3;
        return static_cast<int>(p[0]) + p[1] + p[2];
    };
    EXPECT_EQ(px(0, 0), 765);  // white: the icon's transparent colour
    EXPECT_LT(px(16, 16), 765);
    SDL_UnlockSurface(bmp);
    SDL_FreeSurface(bmp);

    std::vector<std::uint8_t> png = readall(datafile("dvh4icon32.png"));
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              std::vector<std::uint8_t>({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(png[19], 32);  // width, big-endian at 16
    EXPECT_EQ(png[23], 32);  // height at 20
    EXPECT_EQ(png[25], 6);   // RGBA
}

// A second run of the generator writes the same bytes as the run that made the build's data
// directory.
TEST(DataGenerator, SameBytesOnEveryRun) {
    namespace fs = std::filesystem;
    fs::path base = scratchroot();
    fs::create_directories(base);
    std::string tmpl = (base / "datagen_again_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    fs::path again = fs::path(tmpl) / "data";
    std::string cmd = std::string(DVH4_DATAGEN) + " " + again.string() + " > /dev/null";
    ASSERT_EQ(system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& e : fs::directory_iterator(again)) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(readall(e.path().string()), readall(datafile(name))) << name;
        files++;
    }
    EXPECT_GT(files, 50);
    fs::remove_all(tmpl);
}

}  // namespace

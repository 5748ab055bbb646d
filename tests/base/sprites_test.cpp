// The sprite store: archives loaded on first use, fetched sizes, the four texture slots of a
// sprite, flushing, replacements by TGA files, pixel queries and the fatal checks.
#include "base/datadir.h"
#include "base/sprites.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>

#include "base/display.h"
#include "base/image.h"
#include "base/spritedraw.h"
#include "base/texture.h"
#include "spritefixture.h"

namespace {

struct SpriteStoreTest : ::testing::Test {
    void TearDown() override { opengl_deinit(); }
    ScratchDir dir;
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        writesprites(dir);
        openwindow("sprites", 64, 64);
        InitSprites(dir.path.c_str());
        resetsprites();
        usemipmaps = 0;
    }
    bool istexture(u32 t) { return t && glIsTexture(t) == GL_TRUE; }
};

TEST_F(SpriteStoreTest, ArchivesLoadOnFirstUseAndSizesFollowTheFetch) {
    EXPECT_EQ(TRSAddress(0), nullptr);
    EXPECT_EQ(TRSAddress(36), nullptr);
    EXPECT_EQ(GetSpriteTex(2, 5, 0), 0u);
    i32 w = 0, h = 0;
    ReadSpriteDimensions(0, SPR_DOUBLE, &w, &h);  // stored size, never halved
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(64, 48));
    EXPECT_NE(TRSAddress(0), nullptr);
    EXPECT_EQ(TRSAddress(2), nullptr);
    EXPECT_EQ(SpriteHeight(0, SPR_DOUBLE), 0);

    FetchSprite(0, SPR_DOUBLE, 4);
    SpriteDim(0, SPR_DOUBLE, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(32, 24));
    EXPECT_EQ(SpriteWidth(0, SPR_DOUBLE), 32);
    RealSpriteDim(0, SPR_DOUBLE, &w, &h);  // fully visible: the shown size
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(32, 24));
    FetchSprite(0, SPR_DOT, 4);
    RealSpriteDim(0, SPR_DOT, &w, &h);  // from row 10 down, the band about the centre holding column 5
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(30, 30));
    FetchSprite(0, SPR_BLANK, 4);
    RealSpriteDim(0, SPR_BLANK, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(0, 0));

    EXPECT_EQ(SpriteIsBlank(0, SPR_BLANK), 1);
    EXPECT_EQ(SpriteIsBlank(0, SPR_QUAD), 0);
    EXPECT_EQ(GetSpritePix(0, SPR_QUAD, 0, 0), C_RED);
    EXPECT_EQ(GetSpritePix(0, SPR_QUAD, 31, 31), C_WHITE);
    u8* pixels = nullptr;
    ASSERT_EQ(Sprite2RGBA(0, SPR_QUAD, 0, &pixels, &w, &h), 1);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(32, 32));
    EXPECT_EQ(pixels[0], 248);           // top-left red: the image starts with the top row
    EXPECT_EQ(pixels[31 * 4 + 1], 252);  // top-right green
    myfree(pixels);
    EXPECT_EQ(Sprite2RGBA(36, 0, 0, &pixels, &w, &h), 0);
    EXPECT_EQ(Sprite2RGBA(0, 16384, 0, &pixels, &w, &h), 0);
    // Numbers past the archive's own count fail too, without reading past its directory.
    const i32 count = SprFileSize(TRSAddress(0));
    for (i32 nr : {count, count + 1, SPRPERFILE - 1}) {
        pixels = nullptr;
        EXPECT_EQ(Sprite2RGBA(0, nr, 0, &pixels, &w, &h), 0) << nr;
        EXPECT_EQ(pixels, nullptr) << nr;
    }

    EXPECT_EQ(ExportSprite(0, SPR_DOT, 0, (dir / "dot.tga").c_str()), 1);
    EXPECT_EQ(tgafileinfo((dir / "dot.tga").c_str(), &w, &h), 3202);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(40, 40));
    EXPECT_EQ(ExportSprite(36, 0, 0, (dir / "x.tga").c_str()), 0);
}

TEST_F(SpriteStoreTest, OneTexturePerAlphaModeInFourSlots) {
    // 4 and 14 share the texture made for 4; 24 (reduced 14) makes a second one.
    EXPECT_EQ(FetchSprite(0, SPR_QUAD, 4), 0);
    const u32 t4 = GetSpriteTex(0, SPR_QUAD, 0);
    EXPECT_EQ(FetchSprite(0, SPR_QUAD, 14), 0);
    EXPECT_EQ(GetSpriteTex(0, SPR_QUAD, 0), t4);
    EXPECT_EQ(FetchSprite(0, SPR_QUAD, 24), 1);
    EXPECT_EQ(spritealphamode[SPR_QUAD][1], 14);
    EXPECT_EQ(GetSpriteTex(0, SPR_QUAD, 2), 0u);

    // A fifth mode in use evicts one of the four at random and reuses its slot.
    for (int mode = 0; mode < 4; mode++) EXPECT_EQ(FetchSprite(0, SPR_BANDS, mode), mode);
    u32 before[4];
    for (int s = 0; s < 4; s++) before[s] = GetSpriteTex(0, SPR_BANDS, s);
    const i32 slot = FetchSprite(0, SPR_BANDS, 4);
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 4);
    EXPECT_EQ(spritealphamode[SPR_BANDS][slot], 4);
    for (int s = 0; s < 4; s++) {
        if (s == slot) continue;
        EXPECT_EQ(GetSpriteTex(0, SPR_BANDS, s), before[s]);
        EXPECT_TRUE(istexture(before[s]));
    }
    if (GetSpriteTex(0, SPR_BANDS, slot) != before[slot]) {
        EXPECT_FALSE(istexture(before[slot]));
    }
    EXPECT_EQ(FetchSprite(0, SPR_BANDS, 4), slot);
}

TEST_F(SpriteStoreTest, FlushDeletesEveryTextureAndForgetsSizes) {
    FetchSprite(0, SPR_QUAD, 4);
    FetchSprite(0, SPR_QUAD, 24);
    FetchSprite(2, 0, 0);
    const u32 a = GetSpriteTex(0, SPR_QUAD, 0), b = GetSpriteTex(0, SPR_QUAD, 1), c = GetSpriteTex(2, 0, 0);
    ASSERT_TRUE(istexture(a) && istexture(b) && istexture(c));
    FlushSprites();
    EXPECT_FALSE(istexture(a) || istexture(b) || istexture(c));
    EXPECT_EQ(GetSpriteTex(0, SPR_QUAD, 0), 0u);
    EXPECT_EQ(SpriteHeight(0, SPR_QUAD), 0);
    EXPECT_NE(TRSAddress(0), nullptr);  // the archives stay
    EXPECT_DEATH(SpriteWidth(0, SPR_QUAD), "spritewidth: unfetched spr");
    i32 w, h;
    EXPECT_DEATH(SpriteDim(0, SPR_QUAD, &w, &h), "spritedim: unfetched spr");
    FetchSprite(0, SPR_QUAD, 4);
    EXPECT_EQ(SpriteWidth(0, SPR_QUAD), 32);
}

TEST_F(SpriteStoreTest, ReplacementsRedirectToImageFiles) {
    // Removing a replacement that does not exist takes the next entry and changes nothing.
    EXPECT_EQ(ReplaceSprite(2, 17, 0, nullptr), 0);
    EXPECT_EQ(highestrep, -1);
    EXPECT_EQ(ReplaceSprite(36, 0, 0, "x.tga"), -1);

    // A 20 x 10 picture at double size whose only visible row is its top row.
    std::vector<u8> pic(20 * 10 * 4, 0);
    for (int x = 4; x < 16; x++) {
        u8* p = &pic[x * 4];  // the TGA writer stores the first row as the picture's top
        p[0] = 200;
        p[3] = 255;
    }
    const std::string file = dir / "rep.tga";
    ASSERT_EQ(rgba32_2_tgafile(pic.data(), 20, 10, file.c_str()), 1);
    FetchSprite(0, SPR_QUAD, 4);
    const u32 old = GetSpriteTex(0, SPR_QUAD, 0);
    EXPECT_EQ(ReplaceSprite(0, SPR_QUAD, 1, file.c_str()), 0);
    EXPECT_EQ(highestrep, 0);
    EXPECT_FALSE(istexture(old));  // every replacement flushes the sprite textures
    i32 w, h;
    ReadSpriteDimensions(0, SPR_QUAD, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(20, 10));
    FetchSprite(0, SPR_QUAD, 4);
    SpriteDim(0, SPR_QUAD, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(10, 5));
    RealSpriteDim(0, SPR_QUAD, &w, &h);  // the top row down to the bottom, columns 4 .. 15; halved
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(6, 5));

    // The same sprite reuses its entry; a removed entry is reused by the next replacement.
    EXPECT_EQ(ReplaceSprite(0, SPR_QUAD, 0, file.c_str()), 0);
    EXPECT_EQ(ReplaceSprite(2, 0, 0, file.c_str()), 1);
    EXPECT_EQ(ReplaceSprite(0, SPR_QUAD, 0, nullptr), 0);
    EXPECT_EQ(ReplaceSprite(0, SPR_DOT, 0, file.c_str()), 0);
    EXPECT_EQ(highestrep, 1);
    ClearReplacements();
    EXPECT_EQ(highestrep, -1);
    FetchSprite(0, SPR_QUAD, 4);
    EXPECT_EQ(SpriteWidth(0, SPR_QUAD), 32);
}

TEST_F(SpriteStoreTest, BadSpritesAndArchivesAreFatal) {
    EXPECT_DEATH(FetchSprite(0, 99, 4), "sprnbr too high for this file");
    EXPECT_DEATH(FetchSprite(0, -1, 4), "fsa: bad sprite");
    EXPECT_DEATH(FetchSprite(5, 0, 4), "can't open");  // build.trs is absent
    EXPECT_DEATH(CacheTRSFile(1), "CTF: damaged sprite file");
    std::filesystem::create_directory(dir / "tree.trs");  // file 4: a directory is no archive
    EXPECT_DEATH(CacheTRSFile(4), "myloadmalloc: can't open .*tree.trs");
    i32 w, h;
    EXPECT_DEATH(ReadSpriteDimensions(2, 3, &w, &h), "RSD: sprnbr too high for this file");
    EXPECT_DEATH(SpriteDim(0, 16384, &w, &h), "SD: bad sprnbr 0 16384");
    EXPECT_DEATH(DrawSprite(36, 0, 4, 0, 0, 1, 1), "bad sprite filenbr");
    EXPECT_DEATH(DrawSprite(0, 16384, 4, 0, 0, 1, 1), "dsa: bad spritenbr 0 16384");
    EXPECT_DEATH(DrawCSprite(0, -2, 4, 0, 0, 1, 1, 0), "dcsp: bad spritenbr");
    EXPECT_DEATH(Draw3dSprite(0, 20000, 4, 0, 0, 0, 1, 1), "d3ds: bad spritenbr");
    CacheTRSFile(-1);  // nothing
}

// The generated data directory: every archive passes the load checks and its first and last
// sprites make textures.
TEST(DataSpritesTest, EveryArchiveOfTheDataDirectoryLoads) {
    ASSERT_TRUE(datadirset());
    openwindow("datasprites", 64, 64);
    InitSprites(datadir().c_str());
    resetsprites();
    for (i32 f = 0; f < SPRFILES; f++) {
        CacheTRSFile(f);
        const i32 count = SprFileSize(TRSAddress(f));
        ASSERT_GT(count, 0) << trsfilename[f];
        for (i32 nr : {0, count - 1}) {
            FetchSprite(f, nr, 4);
            EXPECT_GT(SpriteWidth(f, nr), 0) << trsfilename[f] << " " << nr;
            EXPECT_NE(GetSpriteTex(f, nr, 0), 0u);
        }
    }
    FlushSprites();
    opengl_deinit();
}

}  // namespace

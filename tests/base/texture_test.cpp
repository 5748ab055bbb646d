// OpenGL textures: colouring of transparent pixels, the upload settings, shrinking, and the pixel
// rules of sprite textures and image-file textures, read back from GL.
#include "base/texture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "base/bgload.h"
#include "base/display.h"
#include "base/image.h"
#include "base/tcs.h"
#include "base/short.h"
#include "gltest.h"
#include "scratch.h"
#include "tcswrite.h"

namespace {

using px = std::vector<std::uint8_t>;

// The level-0 pixels of a texture, first row the bottom one.
px texpixels(i32 tex, int* w = nullptr, int* h = nullptr) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    GLint tw = 0, th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    px p(static_cast<size_t>(tw) * th * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    if (w) *w = tw;
    if (h) *h = th;
    return p;
}

rgba texel(const px& p, int w, int x, int y) {
    const std::uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

GLint texparam(i32 tex, GLenum what) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
    return v;
}

struct TextureTest : ::testing::Test {
    void TearDown() override { opengl_deinit(); }
    void SetUp() override {
        openwindow("texture", 64, 64);
        usemipmaps = 0;
        useminfilter = usemagfilter = 0;
    }
};

TEST(AlphaColorTest, TransparentPixelsTakeTheirVisibleNeighboursColour) {
    // A 3 x 3 image: the centre and one corner transparent, the rest visible in two colours.
    px img = {10, 20, 30, 255, 30, 40, 50, 255, 0,  0,  0,  0,    //
              10, 20, 30, 255, 9,  9,  9,  0,   30, 40, 50, 255,  //
              10, 20, 30, 255, 30, 40, 50, 255, 30, 40, 50, 128};
    AlphaColor(3, 3, img.data());
    EXPECT_EQ(texel(img, 3, 2, 0), (rgba{30, 40, 50, 0}));  // its two visible neighbours
    EXPECT_EQ(texel(img, 3, 1, 1), (rgba{21, 31, 41, 0}));  // 3 x (10,20,30) and 4 x (30,40,50), cut
    EXPECT_EQ(texel(img, 3, 2, 2), (rgba{30, 40, 50, 128}));

    // With no visible neighbour the last colour given is taken (the centre's, made last).
    px clear(4 * 4 * 4, 0);
    AlphaColor(4, 4, clear.data());
    for (int i = 0; i < 16; i++) EXPECT_EQ(texel(clear, 4, i % 4, i / 4), (rgba{21, 31, 41, 0}));
}

TEST(MaxSizeTest, HalvesUntilBothEdgesFit) {
    i32 w = 4100, h = 1000;
    px img(static_cast<size_t>(w) * h * 4, 200);
    MaxSizeRGBA(img.data(), &w, &h, 2048);
    EXPECT_EQ(w, 1025);
    EXPECT_EQ(h, 250);
    MaxSizeRGBA(img.data(), &w, &h, 0);  // no limit
    EXPECT_EQ(w, 1025);
    EXPECT_EQ(texel(img, w, 1024, 249), (rgba{200, 200, 200, 200}));
}

TEST_F(TextureTest, UploadFollowsTheSettings) {
    struct Case {
        int w, h, hasalpha, wrap, mipmaps, minlinear, maglinear, mipfilter, compression;
        GLint minf, magf, wrapmode, internal;
    } cases[] = {
        {3, 200, 0, 0, 1, 1, 1, 0, 0, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGB},  // too narrow for mipmaps
        {8, 8, 1, 1, 1, 1, 0, 1, 0, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT, GL_RGBA},
        {8, 8, 1, 0, 1, 1, 1, 0, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGBA4},
        {8, 8, 0, 0, 1, 0, 1, 0, 0, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGB},
        {5, 4, 0, 1, 0, 0, 0, 1, 2, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_RGB5},
    };
    for (const Case& c : cases) {
        px img(static_cast<size_t>(c.w) * c.h * 4, 255);
        i32 t = RGBA2Texture2(c.w, c.h, img.data(), c.hasalpha, c.wrap, c.mipmaps, c.minlinear, c.maglinear,
                              c.mipfilter, c.compression);
        ASSERT_GT(t, 0);
        EXPECT_EQ(texparam(t, GL_TEXTURE_MIN_FILTER), c.minf) << c.w << "x" << c.h;
        EXPECT_EQ(texparam(t, GL_TEXTURE_MAG_FILTER), c.magf);
        EXPECT_EQ(texparam(t, GL_TEXTURE_WRAP_S), c.wrapmode);
        EXPECT_EQ(texparam(t, GL_TEXTURE_WRAP_T), c.wrapmode);
        GLint internal = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        EXPECT_EQ(internal, c.internal);
        GLuint n = static_cast<GLuint>(t);
        glDeleteTextures(1, &n);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, SpriteTextureRules) {
    // One 4 x 2 sprite, top row: white, (248,244,248), dark grey, transparent;
    // bottom row: shadow, red, (0,0,8), black-ish (8,4,8).
    tcssprite s;
    s.w = 4;
    s.h = 2;
    s.px = {0xFFFF,     static_cast<std::uint16_t>((248 >> 3) << 11 | (244 >> 2) << 5 | (248 >> 3)),
            0x4208,     0,
            TCS_SHADOW, 0xF800,
            0x0001,     0x0821};
    s.packed = true;
    tcsarchive a;
    a.sprites = {s};
    std::vector<std::uint8_t> trs = tcs_encode(a);
    // Texture rows run from the bottom: texel row 1 is the sprite's top row.
    struct Case {
        int texmode, colourmode, brightness;
        int x, y;  // texel
        rgba want;
        bool alphaonly;
    } cases[] = {
        {0, 0, 100, 3, 1, {0, 0, 0, 255}, false},        // transparent shows black, opaque
        {0, 0, 100, 0, 0, {0, 0, 0, 255}, false},        // the shadow pixel too
        {1, 0, 100, 0, 1, {0, 0, 0, 0}, true},           // white is transparent
        {1, 0, 100, 1, 1, {248, 244, 248, 255}, false},  // green below 247 stays opaque
        {2, 0, 100, 2, 1, {64, 64, 64, 64}, false},      // alpha = mean
        {2, 0, 100, 3, 0, {8, 4, 8, 0}, true},           // mean of 6 counts as black
        {3, 0, 100, 0, 1, {255, 255, 255, 0}, true},     // white: raised to 255, alpha 0
        {3, 0, 100, 3, 1, {7, 3, 7, 250}, false},        // transparent: raised, alpha 255 - 17/3
        {4, 0, 100, 0, 0, {0, 0, 0, 128}, false},        // own alpha: shadow 128
        {4, 0, 100, 1, 0, {248, 0, 0, 255}, false},
        {5, 0, 100, 1, 0, {87, 87, 87, 255}, false},   // grey of red: (35*248 + 50) / 100
        {4, 1, 100, 1, 0, {7, 255, 255, 255}, false},  // inverted
        {4, 0, 200, 1, 0, {255, 0, 0, 255}, false},    // double brightness, capped
        {4, 0, 50, 2, 1, {32, 32, 32, 255}, false},
        {9, 0, 100, 0, 0, {0, 0, 0, 128}, false},  // other modes as 4
    };
    for (const Case& c : cases) {
        i32 t = CreateMirkTexture(trs.data(), 0, c.texmode, c.colourmode, c.brightness, 0);
        int w = 0, h = 0;
        px p = texpixels(t, &w, &h);
        ASSERT_EQ(w, 4);
        ASSERT_EQ(h, 2);
        rgba got = texel(p, w, c.x, c.y);
        if (c.alphaonly)
            EXPECT_EQ(got[3], c.want[3]) << "mode " << c.texmode << " texel " << c.x << "," << c.y;
        else
            EXPECT_EQ(got, c.want) << "mode " << c.texmode << "/" << c.colourmode << " texel " << c.x << "," << c.y;
    }
    EXPECT_EQ(createtexture_width, 4);
    EXPECT_EQ(createtexture_height, 2);

    // All sprites of an archive file at once, up to the room given.
    ScratchDir dir;
    a.sprites.push_back(s);
    a.sprites.push_back(s);
    ASSERT_EQ(tcs_write(a, (dir / "three.trs").c_str()), 1);
    i32 textures[2] = {0, 0};
    EXPECT_EQ(CreateMirkTextures((dir / "three.trs").c_str(), textures, 2, 4, 0, 100), 3);
    EXPECT_NE(textures[0], 0);
    EXPECT_NE(textures[1], textures[0]);
    EXPECT_EQ(texel(texpixels(textures[1]), 4, 0, 0), (rgba{0, 0, 0, 128}));

    // Tint: each channel times cst / 256; glow: red and green at least 50, blue at least 176.
    cst_red = 128;
    cst_green = 256;
    cst_blue = 0;
    px p = texpixels(CreateMirkTexture(trs.data(), 0, 4, 2, 100, 0));
    EXPECT_EQ(texel(p, 4, 1, 1), (rgba{124, 244, 0, 255}));
    p = texpixels(CreateMirkTexture(trs.data(), 0, 4, 3, 100, 0));
    rgba glow = texel(p, 4, 2, 0);  // (0, 0, 8)
    EXPECT_GE(glow[0], 50);
    EXPECT_LT(glow[0], 150);
    EXPECT_EQ(glow[0], glow[1]);
    EXPECT_EQ(glow[2], 176);
    EXPECT_EQ(texel(p, 4, 1, 0)[0], 255);  // red 248 * 3 / 2, capped
}

TEST_F(TextureTest, ImageFileTextures) {
    ScratchDir dir;
    // A 8 x 4 picture: red 200 on the left half, 100 on the right, opaque.
    px pic(8 * 4 * 4);
    for (int i = 0; i < 32; i++) {
        pic[i * 4] = (i % 8) < 4 ? 200 : 100;
        pic[i * 4 + 1] = 40;
        pic[i * 4 + 2] = 0;
        pic[i * 4 + 3] = 255;
    }
    std::string file = dir / "pic.tga";
    ASSERT_EQ(rgba32_2_tgafile(pic.data(), 8, 4, file.c_str()), 1);

    int w, h;
    px p = texpixels(CreateMaxTexture(file.c_str(), 0, 150, 0, 64), &w, &h);
    EXPECT_EQ(texel(p, w, 0, 0), (rgba{255, 60, 0, 255}));
    EXPECT_EQ(texel(p, w, 7, 0), (rgba{150, 60, 0, 255}));
    p = texpixels(CreateMaxTexture(file.c_str(), 5, 100, 0, 64), &w, &h);
    EXPECT_EQ(texel(p, w, 0, 0), (rgba{90, 90, 90, 255}));  // (35*200 + 50*40 + 50) / 100

    p = texpixels(CreateMaxTexture(file.c_str(), 0, 100, 0, 2), &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(createtexture_width, 8);
    EXPECT_EQ(createtexture_height, 4);
    EXPECT_EQ(CreateTexture((dir / "missing.tga").c_str(), 0, 100, 0), 0);

    // Colour keys of 24-bit images.
    const std::uint8_t rgb[] = {80, 64, 64, 64, 64, 64, 10, 10, 5, 128, 128, 128};
    struct Key {
        int mode;
        int alpha[4];
    } keys[] = {{4, {128, 0, 255, 255}},
                {3, {255, 255, 200, 255}},
                {2, {255, 255, 255, 0}},
                {1, {255, 255, 255, 255}},
                {0, {255, 255, 255, 255}}};
    for (const Key& k : keys) {
        p = texpixels(RGB2Texture(4, 1, rgb, k.mode, 0), &w, &h);
        for (int x = 0; x < 4; x++) EXPECT_EQ(texel(p, 4, x, 0)[3], k.alpha[x]) << k.mode << " " << x;
    }
}

// Textures of images loaded by the loader threads: shrunk to the largest size asked for, brightened.
TEST_F(TextureTest, BackgroundLoadedTextures) {
    ScratchDir dir;
    bgload_init(2);
    px big(2048 * 1024 * 4, 0);
    for (size_t i = 0; i < big.size(); i += 4) {
        big[i] = (i / 4) % 2048 < 1024 ? 200 : 100;
        big[i + 3] = 255;
    }
    const std::string file = dir / "big.tga";
    ASSERT_EQ(rgba32_2_tgafile(big.data(), 2048, 1024, file.c_str()), 1);
    i32 t = 0;
    for (int i = 0; i < 10000 && !t; i++) {
        t = bgload_CreateMaxTexture(file.c_str(), 0, 150, 0, 512);
        if (!t) SLEEP(1);
    }
    ASSERT_NE(t, 0);
    int w, h;
    px p = texpixels(t, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(512, 256));
    EXPECT_EQ(std::make_pair(createtexture_width, createtexture_height), std::make_pair(2048, 1024));
    EXPECT_EQ(texel(p, w, 0, 0)[0], 255);    // 200 * 150 / 100, capped
    EXPECT_EQ(texel(p, w, 511, 0)[0], 150);  // 100 * 150 / 100

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string missing = dir / "missing.tga";
    EXPECT_DEATH(
        {
            bgload_init(2);
            for (int i = 0; i < 10000; i++) {
                bgload_CreateMaxTexture(missing.c_str(), 0, 100, 0, 0);
                SLEEP(1);
            }
        },
        "bgload_CMT failed '.*missing.tga'");
}

}  // namespace

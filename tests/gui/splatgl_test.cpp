// The CPU particle layer drawn over the window through its texture: the squares show where they
// lie, however few there are.
#include <vector>

#include "gui/splat.h"
#include "guigl.h"

namespace {

using SplatDrawTest = GuiGlTest;

TEST_F(SplatDrawTest, TheLayerDrawsItsSquaresOverTheWindow) {
    const std::vector<u8> white(4 * 4 * 4, 255);
    splattex t;
    splatsettexels(t, 4, 4, white.data(), 0x2600 /* nearest */, 0x2600);
    struct square {
        f32 x, y;
        f32 c[4];
        rgb want;
    };
    const square squares[] = {
        {100, 100, {1, 0, 0, 1}, {{255, 0, 0}}},
        {300, 200, {0, 1, 0, 1}, {{0, 255, 0}}},
        {500, 400, {0, 0, 1, 1}, {{0, 0, 255}}},
    };
    splatlayer l;
    splatclear(l, xres, yres);
    for (const square& q : squares) splatsquare(l, t, q.x, q.y, 10, 10, q.c, false);
    i32 tex = 0;
    splatdraw(l, &tex);
    glFinish();
    for (const square& q : squares) EXPECT_EQ(pixelat(static_cast<int>(q.x) + 5, static_cast<int>(q.y) + 5), q.want);
    EXPECT_EQ(pixelat(200, 150), (rgb{{0, 0, 0}}));
    GLuint name = static_cast<GLuint>(tex);
    glDeleteTextures(1, &name);
    ForgetGlStateBinding();
}

}  // namespace

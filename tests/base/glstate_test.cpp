// The GL state cache against the GL context itself: the state each mode asks for after every
// transition, the calls it leaves out, and the default state of a reset.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "base/display.h"
#include "base/glstate.h"

namespace {

const int modes[] = {0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23, 24, 50, 51};

// The mode table: culling, blending, alpha test, texture environment (0 when the mode keeps it).
struct Row {
    int mode;
    bool cull, blend, alphatest;
    GLint texenv;
} const rows[] = {
    {0, true, false, false, GL_REPLACE},   {1, true, true, true, GL_REPLACE},     {2, true, true, false, GL_REPLACE},
    {3, true, false, false, GL_MODULATE},  {4, true, true, true, GL_MODULATE},    {5, true, true, false, GL_MODULATE},
    {6, false, false, false, GL_REPLACE},  {7, false, false, true, GL_REPLACE},   {20, false, true, true, GL_MODULATE},
    {21, false, true, false, GL_MODULATE}, {22, false, true, false, GL_MODULATE}, {23, false, true, false, GL_MODULATE},
    {24, false, true, false, GL_MODULATE}, {50, true, false, false, 0},           {51, true, false, false, 0},
};

const Row& row(int mode) {
    for (const Row& r : rows)
        if (r.mode == mode) return r;
    return rows[0];
}

bool enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
GLint geti(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}
GLfloat getf(GLenum what) {
    GLfloat v = 0;
    glGetFloatv(what, &v);
    return v;
}
bool depthwrites() {
    GLboolean b = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &b);
    return b == GL_TRUE;
}
GLint texenv() {
    GLint v = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    return v;
}
GLfloat frontdiffuse() {
    GLfloat v[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
    return v[0];
}

struct GlStateTest : ::testing::Test {
    void TearDown() override { opengl_deinit(); }
    GLuint tex[2] = {};
    void SetUp() override {
        openwindow("glstate", 64, 64);
        glGenTextures(2, tex);
    }
};

TEST_F(GlStateTest, EveryModeAfterEveryModeSetsItsRow) {
    for (int from : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23, 24, 50, 51}) {
        for (int to : modes) {
            ResetGlState();
            SetGlState(0, from);
            SetGlState(0, to);
            const Row& r = row(to);
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            EXPECT_EQ(gs_mode, to);
            EXPECT_EQ(enabled(GL_CULL_FACE), r.cull);
            EXPECT_EQ(enabled(GL_BLEND), r.blend);
            EXPECT_EQ(enabled(GL_ALPHA_TEST), r.alphatest);
            // 50 and 51 keep the environment the previous mode left (modulate after a reset).
            GLint env = r.texenv ? r.texenv : (from >= 0 && row(from).texenv ? row(from).texenv : GL_MODULATE);
            EXPECT_EQ(texenv(), env);
            EXPECT_EQ(depthwrites(), !(to == 6 || to == 22 || to == 23 || to == 24));
            EXPECT_EQ(geti(GL_BLEND_SRC), GL_SRC_ALPHA);
            EXPECT_EQ(geti(GL_BLEND_DST), to == 24 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            EXPECT_FLOAT_EQ(getf(GL_ALPHA_TEST_REF), to == 23 ? 0.1f : 0.25f);
            EXPECT_EQ(geti(GL_ALPHA_TEST_FUNC), GL_GREATER);
            EXPECT_EQ(enabled(GL_LIGHTING), to == 50 || to == 51);
            if (to == 50) {
                EXPECT_FLOAT_EQ(frontdiffuse(), 0.4f);
            }
            if (to == 51) {
                EXPECT_FLOAT_EQ(frontdiffuse(), 0.25f);
                GLfloat shine = 0;
                glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine);
                EXPECT_FLOAT_EQ(shine, 75.0f);
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

TEST_F(GlStateTest, UnchangedModeAndTextureCostNoCall) {
    ResetGlState();
    SetGlState(static_cast<i32>(tex[0]), 22);
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(geti(GL_TEXTURE_BINDING_2D), static_cast<GLint>(tex[0]));
    EXPECT_EQ(GetGlStateTex(), static_cast<i32>(tex[0]));

    // Changed behind the cache's back: a repeated request must not touch GL, so the change stays.
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, tex[1]);
    SetGlState(static_cast<i32>(tex[0]), 22);
    SetGlState(-1, -1);
    EnableTex(-1, 22);
    DisableTex();
    EXPECT_TRUE(enabled(GL_CULL_FACE));
    EXPECT_EQ(geti(GL_TEXTURE_BINDING_2D), static_cast<GLint>(tex[1]));

    // 22 -> 24 -> 22 changes only the blend function; depth writes stay off throughout.
    SetGlState(-1, 24);
    EXPECT_EQ(geti(GL_BLEND_DST), GL_ONE);
    EXPECT_FALSE(depthwrites());
    EXPECT_TRUE(enabled(GL_CULL_FACE));
    SetGlState(-1, 22);
    EXPECT_EQ(geti(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(depthwrites());
    EXPECT_TRUE(enabled(GL_CULL_FACE));

    // 0 with mode -1 only turns texturing off; a texture after that turns it on and binds.
    SetGlState(0, -1);
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(gs_mode, 22);
    SetGlState(static_cast<i32>(tex[1]), -1);
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(geti(GL_TEXTURE_BINDING_2D), static_cast<GLint>(tex[1]));

    // A number outside the table is recorded after the old mode's exit, with no entry.
    SetGlState(-1, 24);
    SetGlState(-1, 30);
    EXPECT_EQ(gs_mode, 30);
    EXPECT_TRUE(depthwrites());
    EXPECT_EQ(geti(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(enabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlStateTest, ResetSetsTheDefaultStateAndForgetsTheCache) {
    SetGlState(static_cast<i32>(tex[0]), 51);
    glEnable(GL_SCISSOR_TEST);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    ResetGlState();
    EXPECT_EQ(gs_mode, -1);
    EXPECT_EQ(gs_tex, 0);
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4.0f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
    EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 0.0f);
    EXPECT_EQ(geti(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(texenv(), GL_MODULATE);
    EXPECT_FLOAT_EQ(getf(GL_ALPHA_TEST_REF), 0.25f);
    EXPECT_EQ(geti(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_FALSE(enabled(GL_CULL_FACE));
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_TRUE(enabled(GL_ALPHA_TEST));
    EXPECT_FALSE(enabled(GL_LIGHTING));
    EXPECT_TRUE(depthwrites());
    EXPECT_FALSE(enabled(GL_SCISSOR_TEST));
    EXPECT_EQ(geti(GL_LIGHT_MODEL_TWO_SIDE), GL_TRUE);
    EXPECT_TRUE(enabled(GL_LIGHT0));
    EXPECT_TRUE(enabled(GL_NORMALIZE));
    EXPECT_FALSE(enabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(geti(GL_COLOR_MATERIAL_PARAMETER), GL_DIFFUSE);
    EXPECT_EQ(geti(GL_COLOR_MATERIAL_FACE), GL_FRONT);
    EXPECT_FLOAT_EQ(frontdiffuse(), 0.35f);
    EXPECT_EQ(geti(GL_FOG_MODE), GL_LINEAR);
    EXPECT_TRUE(enabled(GL_LINE_SMOOTH));
    GLfloat pos[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, pos);  // the model-view matrix is the identity here
    EXPECT_FLOAT_EQ(pos[0], 0.1f);
    EXPECT_FLOAT_EQ(pos[2], -1.0f);
    EXPECT_FLOAT_EQ(pos[3], 0.0f);

    // The first mode after a reset is applied in full, with its texture.
    SetGlState(static_cast<i32>(tex[1]), 22);
    EXPECT_EQ(geti(GL_TEXTURE_BINDING_2D), static_cast<GLint>(tex[1]));
    EXPECT_FALSE(depthwrites());
    EXPECT_FALSE(enabled(GL_ALPHA_TEST));
}

}  // namespace

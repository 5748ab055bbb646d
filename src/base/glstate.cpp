// GL state cache: two numbers (bound texture, mode in force) and the mode table as code.
#include "base/glstate.h"

#include <GL/gl.h>

#include "base/drawbatch.h"

// Keeps GL's texture binding and drawing state in step with the pair a draw asks for, sending few
// calls beyond the actual change. A request enters through SetGlState, which hands it to the draw
// queue while one is collecting and otherwise to SetGlStateNow. There the texture is settled
// first; then exitmode undoes the old mode's special settings and entermode applies the new mode's
// row from lookupmode. gs_tex and gs_mode mirror what GL holds, so code that binds a texture
// directly must call one of the Forget functions before the next request.
i32 gs_tex = 0;
i32 gs_mode = -1;
u32 gs_texgen = 0;

// Texturing on, binding unknown: no texture name is negative, so the next one is bound.
constexpr i32 GLSTATE_TEXUNKNOWN = -2;

// These tables are visible to other files because glstate.h declares them extern; a const at
// namespace scope would otherwise be private to this file.
const f32 ambient_def[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const f32 diffuse_def[4] = {0.4f, 0.4f, 0.4f, 1.0f};
const f32 specular_def[4] = {0.1f, 0.1f, 0.1f, 1.0f};
const f32 shininess_def[1] = {0.0f};
const f32 ambient_met[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const f32 diffuse_met[4] = {0.25f, 0.25f, 0.25f, 1.0f};
const f32 specular_met[4] = {0.25f, 0.25f, 0.25f, 1.0f};
const f32 shininess_met[1] = {75.0f};

namespace {

// One row of the mode table; -1 leaves the setting as the previous mode's exit left it.
struct GlMode {
    i8 cull, blend, alphatest;
    i32 texenv;  // GL_REPLACE, GL_MODULATE or -1
    i8 depthwrite;
};

// Between two of these modes exitmode leaves the depth mask off. Mode 23 also stops depth writes
// but is not listed, so going from 22 to 23 turns them on in exitmode and off again in entermode.
bool nodepthmode(i32 m) { return m == 6 || m == 22 || m == 24; }

// Returns false for a number outside the table and leaves *r untouched; entermode then sets
// nothing, but SetGlStateNow still records that number as the mode in force.
bool lookupmode(i32 m, GlMode* r) {
    switch (m) {
        case 0:
            *r = {1, 0, 0, GL_REPLACE, -1};
            return true;
        case 1:
            *r = {1, 1, 1, GL_REPLACE, -1};
            return true;
        case 2:
            *r = {1, 1, 0, GL_REPLACE, -1};
            return true;
        case 3:
            *r = {1, 0, 0, GL_MODULATE, -1};
            return true;
        case 4:
            *r = {1, 1, 1, GL_MODULATE, -1};
            return true;
        case 5:
            *r = {1, 1, 0, GL_MODULATE, -1};
            return true;
        case 6:
            *r = {0, 0, 0, GL_REPLACE, 0};
            return true;
        case 7:
            *r = {0, 0, 1, GL_REPLACE, -1};
            return true;
        case 20:
            *r = {0, 1, 1, GL_MODULATE, -1};
            return true;
        case 21:
            *r = {0, 1, 0, GL_MODULATE, -1};
            return true;
        case 22:
        case 23:
        case 24:
            *r = {0, 1, 0, GL_MODULATE, 0};
            return true;
        case 50:
        case 51:
            *r = {1, 0, 0, -1, -1};
            return true;
        default:
            return false;
    }
}

void setcap(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void setmaterial(const f32* amb, const f32* dif, const f32* spe, const f32* shi) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT, GL_SPECULAR, spe);
    glMaterialfv(GL_FRONT, GL_SHININESS, shi);
}

// Must run before entermode. No row of the table turns depth writes back on, so without this step
// mode 3 after mode 22 would draw without writing depth.
void exitmode(i32 old, i32 nw) {
    switch (old) {
        case 6:
        case 22:
        case 24:
            if (!nodepthmode(nw)) glDepthMask(GL_TRUE);
            if (old == 24) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case 23:
            glAlphaFunc(GL_GREATER, 0.25f);
            if (!nodepthmode(nw)) glDepthMask(GL_TRUE);
            break;
        case 50:
        case 51:
            glDisable(GL_LIGHTING);
            break;
        default:
            break;
    }
}

void entermode(i32 old, i32 nw) {
    // The exit of 24 has already made the state of 22; from 22 only the blend function differs.
    if (nw == 22 && old == 24) return;
    if (nw == 24 && old == 22) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        return;
    }
    GlMode m;
    if (!lookupmode(nw, &m)) return;
    setcap(GL_CULL_FACE, m.cull);
    setcap(GL_BLEND, m.blend);
    setcap(GL_ALPHA_TEST, m.alphatest);
    if (m.texenv != -1) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m.texenv);
    if (m.depthwrite == 0) glDepthMask(GL_FALSE);
    if (nw == 23) glAlphaFunc(GL_GREATER, 0.1f);
    if (nw == 24) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // exitmode has switched lighting off even between 50 and 51, so it is enabled again here along
    // with the new material.
    if (nw == 50 || nw == 51) {
        glEnable(GL_LIGHTING);
        if (nw == 50)
            setmaterial(ambient_def, diffuse_def, specular_def, shininess_def);
        else
            setmaterial(ambient_met, diffuse_met, specular_met, shininess_met);
    }
}

}  // namespace

void ResetGlState() {
    // Queued draws go out in the state they were made in; the queue goes on from the default.
    if (BatchQueuing()) {
        // The nested call reaches the GL part below only if BatchQueuing() is false once the batch
        // is suspended.
        BatchSuspend();
        ResetGlState();
        BatchResume();
        return;
    }
    static const f32 amb[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const f32 dif[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    static const f32 spe[4] = {0.15f, 0.15f, 0.15f, 1.0f};
    static const f32 shi[1] = {0.0f};
    // The fourth component 0 makes this a direction instead of a place. GL transforms it by the
    // modelview matrix in force at this call.
    static const f32 lightpos[4] = {0.1f, 1.0f, -1.0f, 0.0f};
    static const f32 white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glAlphaFunc(GL_GREATER, 0.25f);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    setmaterial(amb, dif, spe, shi);
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_POSITION, lightpos);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_NORMALIZE);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
    glEnable(GL_LINE_SMOOTH);
    // Mode -1 matches no row, so the next real mode is applied in full and exitmode has nothing to
    // undo; texture 0 agrees with the disabled GL_TEXTURE_2D above.
    gs_mode = -1;
    gs_tex = 0;
}

void SetGlState(i32 texture, i32 mode) {
    if (BatchQueuing()) {
        BatchSetState(texture, mode);
        return;
    }
    SetGlStateNow(texture, mode);
}

void SetGlStateNow(i32 texture, i32 mode) {
    if (texture != gs_tex && texture != -1) {
        if (texture == 0) {
            glDisable(GL_TEXTURE_2D);
        } else {
            // Texturing is off only when gs_tex is 0. After a Forget call it is -2, where
            // texturing is still on and just the bind is needed.
            if (gs_tex == 0) glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        }
        gs_tex = texture;
    }
    if (mode == gs_mode || mode == -1) return;
    exitmode(gs_mode, mode);
    entermode(gs_mode, mode);
    gs_mode = mode;
}

i32 GetGlStateTex() { return gs_tex; }

void ForgetGlStateBinding() {
    // 0 must stay 0: marking it unknown would make SetGlStateNow skip the glEnable, and the next
    // texture would be bound with texturing off.
    if (gs_tex != 0) gs_tex = GLSTATE_TEXUNKNOWN;
}

void ForgetGlStateTex() {
    gs_texgen++;
    if (gs_tex != 0) gs_tex = GLSTATE_TEXUNKNOWN;
}

void EnableTex(i32 texture, i32 mode) { SetGlState(texture, mode); }

void DisableTex() {}

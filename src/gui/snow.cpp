// The flake pool: creating, moving and drawing snow and ash.
#include "gui/snow.h"

#include <GL/gl.h>

#include "base/camera.h"
#include "base/glstate.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "gui/backdrop.h"

// Keeps flakes in a fixed array whose slots are reused: NewSnow fills a free slot, MoveAllSnow
// ages and drifts the flakes, and DrawSomeSnow draws those in front of the camera. highestsnow
// bounds the loops and lowestfreesnow tells NewSnow where to start looking, so both must be kept
// in step with each flake's life.
snowrec snow[MAXSNOW];
i32 highestsnow = -1;
i32 lowestfreesnow = 0;
i32 snowsprfile = 27, snowspr = 62;
f32 snowdx = 0.1f, snowdy = -3.0f, snowdz = 0, snowlife = 10.0f;

void ResetSnow() {
    // Old lives are left in the array; NewSnow takes any slot above highestsnow as free without
    // looking at them.
    highestsnow = -1;
    lowestfreesnow = 0;
}

void SetSnowType(i32 sprfile, i32 spr, f32 dx, f32 dy, f32 dz, f32 life) {
    snowsprfile = sprfile;
    snowspr = spr;
    snowdx = dx;
    snowdy = dy;
    snowdz = dz;
    snowlife = life;
}

i32 NewSnow(f32 x, f32 y, f32 z) {
    i32 i = lowestfreesnow;
    while (i < MAXSNOW && i <= highestsnow && snow[i].life > 0) i++;
    if (i >= MAXSNOW) return -1;
    snowrec& s = snow[i];
    s.x = x;
    s.y = y;
    s.z = z;
    s.spin1 = vfxfrand() * 360;
    s.spin2 = vfxfrand() * 360;
    s.life = snowlife;
    if (i > highestsnow) highestsnow = i;
    // The search starts here next time: filling slot 2 makes it 3, and slots in use from there are
    // stepped over.
    lowestfreesnow = i + 1;
    return i;
}

i32 CreateSnow(i32 n, f32 x0, f32 y0, f32 z0, f32 wx, f32 wy, f32 wz) {
    i32 r = n;
    for (i32 k = 0; k < n; k++) {
        // Separate statements fix the order of the random draws; as call arguments their order
        // would be unspecified.
        const f32 x = x0 + vfxfrand() * wx;
        const f32 y = y0 + vfxfrand() * wy;
        const f32 z = z0 + vfxfrand() * wz;
        r = NewSnow(x, y, z);
    }
    return r;
}

void MoveAllSnow(f32 dt) {
    for (i32 i = 0; i <= highestsnow; i++) {
        snowrec& s = snow[i];
        if (s.life > 0) {
            s.x += dt * snowdx;
            s.y += dt * snowdy;
            s.spin1 += dt * 100;
            s.spin2 += dt * 250;
            s.life -= dt;
        } else if (i < lowestfreesnow) {
            lowestfreesnow = i;
        }
    }
    while (highestsnow >= 0 && snow[highestsnow].life <= 0) highestsnow--;
    // After the top slots die the hint may point past the end. If highestsnow falls from 9 to 5,
    // it is held to 6 at most, so new flakes leave no gap.
    if (lowestfreesnow > highestsnow + 1) lowestfreesnow = highestsnow + 1;
}

void DrawSomeSnow(i32 sprfile, i32 spr, i32 step, i32 offs) {
    bug2(step < 1, "dss: bad step");
    bug2(offs < 0, "dss: bad offs");
    if (highestsnow < 0) return;
    const i32 slot = FetchSprite(sprfile, spr, 4);
    SetGlState(static_cast<i32>(GetSpriteTex(sprfile, spr, slot)), 22);
    // Flakes are still tested against the scene's depth but do not write it, so a square's
    // transparent corners cannot hide flakes drawn later.
    glDepthMask(GL_FALSE);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    // Centred on the origin, so each flake spins about its own middle.
    static const f32 verts[8] = {-0.05f, -0.05f, 0.05f, -0.05f, 0.05f, 0.05f, -0.05f, 0.05f};
    static const f32 texc[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, verts);
    glTexCoordPointer(2, GL_FLOAT, 0, texc);
    // With camera.z at 10 and a fog end of 40, only flakes with z between -10 and 10 are drawn.
    const f32 cz = camera.z, nearz = cz - 0.5f * worldfog.end;
    const bool turned = snowspr != SNOWFACING1 && snowspr != SNOWFACING2;
    glMatrixMode(GL_MODELVIEW);
    for (i32 i = offs; i <= highestsnow; i += step) {
        const snowrec& s = snow[i];
        if (s.life <= 0 || s.z >= cz || s.z <= nearz) continue;
        glPushMatrix();
        glTranslatef(s.x, s.y, s.z);
        if (turned) {
            glRotatef(s.spin2, 0, 1, 0);
            glRotatef(s.spin1, 1, 0, 0);
        }
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glPopMatrix();
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDepthMask(GL_TRUE);
}

void DrawAllSnow() { DrawSomeSnow(snowsprfile, snowspr, 1, 0); }

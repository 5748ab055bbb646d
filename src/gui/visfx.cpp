// Sparkles, glows, flames and smoke on the sprites of GUI areas.
#include "gui/visfx.h"

#include <array>

#include "base/platform.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "gui/gui.h"
#include "gui/particles.h"

i32 visfx_drawtime = 0;
i32 visfx_offs = 0;
f32 visfx_scalex = 1, visfx_scaley = 1;

namespace {

// One effect: the particle it adds (size in units of the area's width in screen pixels) and each
// colour channel as base + spread x a fresh system draw (no draw where spread is 0); smoketail
// adds a dark smoke puff 3 GUI pixels above it.
struct fxrow {
    i16 code;
    f32 spread;
    i32 type;
    f32 gravity, size, fade;
    std::array<f32, 3> base, rnd;
    bool smoketail;
};

constexpr f32 R = 1;  // a channel drawn whole
// code spread type gravity size fade          base r, g, b        rnd r, g, b       smoke tail
constexpr fxrow fxtable[] = {
    {1, 1, 0, 0, 0.1f, 3, {0, 0, 0}, {R, R, R}, false},
    {2, 1, 0, 0, 0.1f, 3, {0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}, false},
    {3, 1, 0, 0, 0.1f, 3, {0.8f, 0.7f, 0.4f}, {0.2f, 0.2f, 0.1f}, false},
    {4, 1, 0, 0, 0.1f, 3, {0.8f, 0.3f, 0.3f}, {0.1f, 0.3f, 0.1f}, false},
    {5, 10, 0, 0, 0.2f, 1, {0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}, false},
    {6, 10, 0, 0, 0.2f, 1, {0, 0, 0}, {R, R, R}, false},
    {7, 10, 0, 0, 0.2f, 1, {0.8f, 0.7f, 0.4f}, {0.2f, 0.2f, 0.1f}, false},
    {10, 2, 0, -10, 0.1f, 0.5f, {1, 0.3f, 0.2f}, {0, 0, 0}, true},
    {11, 2, 1, -10, 0.1f, 0.5f, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, false},
    {12, 2, 0, -10, 0.1f, 0.5f, {0.4f, 0.1f, 0.1f}, {0, 0, 0}, true},
    {13, 2, 0, -10, 0.1f, 0.5f, {0.4f, 1, 0.6f}, {0, 0, 0}, true},
    {14, 2, 0, -10, 0.1f, 0.5f, {0.4f, 0.1f, 0.4f}, {0, 0, 0}, true},
    {15, 2, 1, -15, 0.1f, 0.5f, {0.7f, 0.8f, 1}, {0, 0, 0}, false},
    {16, 2, 1, -15, 0.1f, 0.5f, {0.2f, 0.5f, 0.3f}, {0, 0, 0}, false},
    {17, 2, 1, -15, 0.1f, 0.5f, {0.8f, 0.5f, 0.2f}, {0, 0, 0}, false},
    {20, 2, 0, -10, 0.15f, 0.5f, {1, 0.5f, 0.2f}, {0, 0, 0}, true},
    {30, 25, 0, 0, 0.2f, 0.5f, {0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}, false},
    {31, 25, 0, 0, 0.2f, 0.5f, {0, 0, 0}, {R, R, R}, false},
    {32, 25, 0, 0, 0.2f, 0.5f, {0.8f, 0.7f, 0.4f}, {0.2f, 0.2f, 0.1f}, false},
    {40, 1, 0, 0, 0.3f, 10, {0.5f, 0.6f, 0.8f}, {0.2f, 0.2f, 0.2f}, false},
};
constexpr fxrow smoketail = {0, 2, 1, -15, 0.1f, 0.5f, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, false};

const fxrow* findfx(i32 code) {
    for (const fxrow& f : fxtable)
        if (f.code == code) return &f;
    return nullptr;
}

void addfx(const fxrow& f, f32 x, f32 y, f32 S) {
    f32 c[3];
    for (int k = 0; k < 3; k++)
        c[k] = f.base[static_cast<size_t>(k)] +
               (f.rnd[static_cast<size_t>(k)] != 0 ? f.rnd[static_cast<size_t>(k)] * vfxfrand() : 0);
    AddParticle2D(x, y, f.spread, f.type, f.gravity, f.size * S, f.fade, c[0], c[1], c[2]);
}

// One visit of an area with effect code c.
void visit(const guiarearec& a, i32 c) {
    if (c <= 9 && vfxrealrand(100) < 75) return;  // codes 1 to 9 add something one visit in four
    const i32 file = a.sprfile, nr = a.sprnr;
    if (file < 0) return;
    FetchSprite(file, nr, 4);
    i32 sw = 0, sh = 0;
    SpriteDim(file, nr, &sw, &sh);
    const i32 k = (c >= 10 && c <= 29) ? 1 : 3;
    i32 rx = 0, ry = 0;
    bool found = false;
    for (i32 t = 0;; t++) {
        rx = vfxrealrand(sw);
        ry = vfxrealrand(sh);
        const i32 jx = vfxrealrand(5), jy = vfxrealrand(5);
        if (t == 250) break;
        if (GetSpritePix(file, nr, rx + jx - 2, sh - ry + jy - k) != 0) {
            found = true;
            break;
        }
    }
    if (!found || sw <= 0 || sh <= 0) return;
    const f32 gx = a.x + a.w * static_cast<f32>(rx) / static_cast<f32>(sw);
    const f32 gy = a.y + a.h * static_cast<f32>(ry) / static_cast<f32>(sh);
    const f32 S = a.w * visfx_scalex;
    if (c == 40 && vfxrealrand(100) > 9) return;
    const fxrow* f = findfx(c);
    if (!f) return;
    addfx(*f, gx * visfx_scalex, gy * visfx_scaley, S);
    if (f->smoketail) addfx(smoketail, gx * visfx_scalex, (gy + 3) * visfx_scaley, S);
}

}  // namespace

void DrawGUIVisfx(i32 dt) {
    visfx_scalex = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    visfx_scaley = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    visfx_drawtime -= dt;
    while (visfx_drawtime <= 0) {
        for (i32 i = visfx_offs; i <= highestguiarea; i += 2) {
            const guiarearec& a = guiarea[i];
            if (a.h > 0 && a.viseffect >= 1) visit(a, a.viseffect);
        }
        visfx_offs = 1 - visfx_offs;
        visfx_drawtime += 20;
    }
}

// Visual effects of the battle: bursts of 2-D particles in the shape of a row's emitter kind, and
// lightning drawn as a recursive zigzag. Every random number comes from the screen's generator.
#include <cmath>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/random.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "battle/show.h"
#include "gui/battleview.h"
#include "gui/gui.h"
#include "gui/particles.h"

// Turns a visual effect row into 2-D particles. fightvisfx takes a battlefield cell to a GUI
// point; drawvisfx scales that to window pixels, walks the row and its chained successors, and
// lets each row's kind choose between single particles and lightning. AddLightning2 builds a bolt
// from particles and reads their type from lightning_pmode, so a caller that wants a type sets it
// before the call and returns it to 0 after. The orb anchor and the last drag point also outlive a
// call, until resetvisfxdrag clears them.
i32 lightning_pmode = 0;

namespace {
f32 orbx = -9999, orby = -9999;            // orb lightning's anchor, window pixels
f32 lastdragx = -9999, lastdragy = -9999;  // the last point of drag lightning

i32 particletype(u32 flags) {
    i32 t = 0;
    if (flags & VF_BLINK) t |= PART_BLINK;
    if (flags & VF_SMOKE) t |= PART_SMOKE;
    if (flags & VF_FLICKER) t |= PART_FLICKER;
    if (flags & VF_FADEIN) t |= PART_FADEIN;
    if (flags & VF_FADEIN2) t |= PART_FADEIN2;
    return t;
}

// A negative component asks for a random one: -0.5 gives vfxfrand() times 0.5, while 0.5 stays
// 0.5.
f32 component(f32 c) { return c < 0 ? vfxfrand() * -c : c; }
}  // namespace

// -9999 marks both points as unset: the next drag effect then only stores its point, and the next
// orb effect finds the anchor too far off and moves it to itself.
void resetvisfxdrag() { orbx = orby = lastdragx = lastdragy = -9999; }

void AddLightning2(f32 x0, f32 y0, f32 x1, f32 y1, f32 size, f32 fade, f32 r, f32 g, f32 b, f32 alpha, f32 jitter,
                   f32 cutoff, i32 depth) {
    // Each pass shifts the midpoint, recurses into the first half and keeps the second half for
    // the next pass. A call thus tries to place 2^depth particles, 16 at depth 4 and 128 at depth
    // 7, one at the start of each piece and none at the end point.
    while (depth > 0) {
        depth--;
        const f32 a = vfxfrand(), c = vfxfrand();
        const f32 mx = x0 + ((a - 0.5f) * jitter + (x1 - x0)) / 2, my = y0 + ((c - 0.5f) * jitter + (y1 - y0)) / 2;
        jitter /= 2;
        AddLightning2(x0, y0, mx, my, size, fade, r, g, b, alpha, jitter, cutoff, depth);
        x0 = mx;
        y0 = my;
    }
    const i32 p = AddParticle2D(x0, y0, 2, lightning_pmode & 0xffff, 0, size, fade, r, g, b);
    // Full alpha up to the cutoff height, then a linear fade over 32 pixels: 16 above the cutoff
    // leaves half, 32 above leaves nothing.
    if (p >= 0) particle2d[p].alpha = y0 <= cutoff ? alpha : alpha * (cutoff + 32 - y0) / 32;
}

void AddLightning(f32 x0, f32 y0, f32 x1, f32 y1, f32 size, f32 fade, f32 r, f32 g, f32 b, f32 alpha, f32 jitter,
                  i32 type) {
    lightning_pmode = type;
    // The cutoff lies halfway up, so the bolt starts to fade at the middle of its height.
    AddLightning2(x0, y0, x1, y1, size, fade, r, g, b, alpha, jitter, y0 + (y1 - y0) / 2, 7);
    lightning_pmode = 0;
}

void drawvisfx(i32 vf, f32 x, f32 y) {
    if (vf <= 0) return;
    if (vf >= MAXVISFX) bugv("drawvisfx: bad vf %d", vf);
    const f32 xr = static_cast<f32>(xres) / static_cast<f32>(gui_xres > 0 ? gui_xres : 1);
    const f32 yr = static_cast<f32>(yres) / static_cast<f32>(gui_yres > 0 ? gui_yres : 1);
    // U is the emitter's extent and S the usual particle size. A window twice as wide as the GUI
    // gives xr 2, U 50 and S 16.
    const f32 px = x * xr, py = y * yr, U = 25 * xr, S = 8 * xr, Y = static_cast<f32>(yres);
    // A row with VF_CHAIN hands on to the row after it, so one effect may span several
    // neighbouring rows; the first row without the flag ends it.
    for (i32 row = vf; row < MAXVISFX; row++) {
        const visfxrec& v = visfx[row];
        const i32 type = particletype(v.flags);
        const i32 kind = static_cast<i32>(v.flags & 0xff);
        for (i32 n = 0; n < v.count; n++) {
            // Rolled per particle, not per row: a roll up to 89 drops just this one.
            if ((v.flags & VF_SOMETIMES) && vfxrealrand(100) <= 89) continue;
            const f32 r = component(v.r), g = component(v.g), b = component(v.b);
            const f32 a = vfxfrand(), c = vfxfrand();
            f32 ex = px, ey = py + 8, size = S;
            bool particle = true;
            switch (kind) {
                case 1:
                    break;
                case 2:
                    ex = px + (a - 0.5f) * U;
                    ey = py + c * U;
                    break;
                case 3:
                    ex = px + (1.4f * a - 0.7f) * U;
                    ey = py + (1.4f * c - 0.2f) * U;
                    break;
                case 8:
                    ex = px;
                    ey = py + c * U;
                    break;
                case 13: {
                    const f32 t = 360 * a;
                    ex = px + 0.3f * U * std::sin(t);
                    ey = py + 0.3f * U + 0.3f * U * std::cos(t);
                    break;
                }
                case 21: {
                    // The angle goes in steps of a tenth of a turn, which makes ten spokes around
                    // a centre half of U above the point.
                    const f32 t = static_cast<f32>(vfxrealrand(10)) * 0.6283f, d = 0.9f * U * a;
                    ex = px + d * std::sin(t);
                    ey = py + 0.5f * U - d * std::cos(t);
                    size = 2 * xr;
                    break;
                }
                case 24:
                    // Here the row's spread is also the width of the emitting strip, whose height
                    // is that of the window.
                    ex = px + (a - 0.5f) * v.spread;
                    ey = py + c * Y;
                    break;
                case 12:
                case 16:
                    particle = false;
                    AddLightning(px, py, px, py + 225, (kind == 12 ? 4 : 2) * xr, v.fade, r, g, b, v.alpha,
                                 kind == 12 ? 64 : 15, type);
                    break;
                case 17:
                    particle = false;
                    AddLightning2(px, py + 5, px, py + Y, 6 * xr, v.fade, r, g, b, v.alpha, 100, py + 0.9f * Y, 8);
                    break;
                case 18:
                    particle = false;
                    // The anchor holds while the effect stays within 200 pixels on both axes, so
                    // the bolt trails back to it. After a move both ends coincide and the bolt is
                    // only jitter around the point.
                    if (std::fabs(orbx - px) > 200 || std::fabs(orby - py) > 200) {
                        Dbg_printf2("orb %f %f -> %f %f\n", static_cast<double>(orbx), static_cast<double>(orby),
                                    static_cast<double>(px), static_cast<double>(py));
                        orbx = px;
                        orby = py;
                    }
                    AddLightning2(px, py, orbx, orby, S, v.fade, r, g, b, v.alpha, 30, py + 50, 4);
                    break;
                case 22:
                case 23: {
                    particle = false;
                    lightning_pmode = type;
                    const f32 dy = py + 0.5f * fightscale * yr;
                    // The first point after a reset has nothing to connect to and is only stored.
                    // Later ones draw a bolt back to the previous point, with a cutoff of 9999 so
                    // that it does not fade with height.
                    if (lastdragx > -9999) {
                        AddLightning2(px, dy, lastdragx, lastdragy, kind == 22 ? S : 16 * xr, v.fade, r, g, b, v.alpha,
                                      kind == 22 ? 30 : 20, 9999, 4);
                        // Kind 23 lays a second, black bolt of half the width over the first; it
                        // rolls its own zigzag.
                        if (kind == 23) AddLightning2(px, dy, lastdragx, lastdragy, S, 0.5f, 0, 0, 0, 1, 20, 9999, 4);
                    }
                    lastdragx = px;
                    lastdragy = dy;
                    lightning_pmode = 0;
                    break;
                }
                // A kind not listed still gives a particle, at the same default point as kind 1.
                default:
                    break;
            }
            if (!particle) continue;
            const i32 p = AddParticle2D(ex, ey, v.spread, type, v.rise, size, v.fade, r, g, b);
            // Kind 8 keeps the alpha that AddParticle2D gave the particle.
            if (p >= 0 && kind != 8) particle2d[p].alpha = v.alpha;
        }
        if (!(v.flags & VF_CHAIN)) break;
    }
}

void fightvisfx(i32 vf, i32 x, i32 y) {
    if (vf <= 0 || vf >= MAXVISFX) return;
    f32 sx, sy;
    armypos2screencoord(x, y, &sx, &sy);
    // Half a cell right and a tenth up: at a fightscale of 40 that is 20 and 4 GUI pixels from the
    // corner.
    drawvisfx(vf, sx + fightscale * 0.5f, sy + fightscale * 0.1f);
}

// One frame of the world map: ground tiles, terrain sprites, decorations through the sprite
// queue, highlights, fire and enchantment effects on a fixed tick, the veil over remembered
// squares and the edge pieces where known land meets unknown land.
#include "mapview/mapdraw.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/random.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/particles.h"
#include "gui/primitives.h"
#include "gui/view.h"
#include "mapview/mapatlas.h"
#include "gui/mainevent.h"
#include "mapview/mapcomp.h"
#include "mapview/mapspr.h"
#include "mapview/decorations.h"
#include "mapview/mapeffects.h"
#include "mapview/sprinkle.h"
#include "mapview/seams.h"
#include "world/enchkinds.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"

namespace {

u32 tid = 0;        // summed frame times, ms
i32 burntime = 0;   // ms to the next burn tick
bool fixrandomdone = false;
constexpr u32 FIXRANDOMSEED = 0x66697872u;

constexpr i32 TERRAINSPR = 32;  // "terrain.trs"
enum : i32 {
    FOG_RIGHT = 332, FOG_LEFT, FOG_BELOW, FOG_ABOVE,                  // a known side neighbour
    FOG_BELOWRIGHT = 336, FOG_BELOWLEFT, FOG_ABOVERIGHT, FOG_ABOVELEFT,  // a known diagonal one
    CORNER_UPLEFT = 342, CORNER_UPRIGHT, CORNER_DOWNLEFT, CORNER_DOWNRIGHT,  // outer corners of known land
};

// Per frame: window pixels per GUI pixel, the fire particles' scale, and whether the frame is
// composed on the CPU (mapcomp.h) rather than drawn by GL.
struct framevalues {
    f32 xs, ys, ps, spread, psize, gravity;
    bool comp;
};

// The rows and columns of the plane near the visible area, margin squares beyond it (2 for the
// squares themselves, 1 for the veil and the edges), with each square's lower-left corner.
template <typename F>
void walksquares(i32 margin, F each) {
    if (viewplane < 0 || viewplane > highestplane || viewplane >= MAXPLANES) return;
    const planerec& p = plane[viewplane];
    const f32 z = viewzoom, m = static_cast<f32>(margin) * z;
    const f32 top = static_cast<f32>(gui_yres), right = static_cast<f32>(gui_xres);
    for (i32 y = p.y; y < p.y + p.h; y++) {
        f32 sx, sy;
        map2screencoords(p.x, y, &sx, &sy);
        if (sy + m < 0) break;
        if (sy - (m - z) >= top) continue;
        for (i32 x = p.x; x < p.x + p.w; x++, sx += z) {
            if (sx - 2 * (m - z) >= right) break;
            if (sx + m < 0) continue;
            each(x, y, sx, sy);
        }
    }
}

bool known(i32 p, i32 x, i32 y) { return getknownby(p, x, y) > 0; }

void fireparticles(const framevalues& f, f32 sx, f32 sy, bool big) {
    const f32 z = big ? viewzoom : 0.1f * viewzoom;
    const i32 n = big ? 40 : 5;
    for (i32 i = 0; i < n; i++) {
        f32 r1 = vfxfrand(), r2 = vfxfrand(), r3 = vfxfrand();
        if (big)
            AddParticle2D(f.xs * (sx + 0.05f * z + 0.9f * z * r1), f.ys * (sy + 0.05f * z * r2), f.spread, 0, f.gravity,
                          f.psize, 0.5f + 0.5f * r3, 0.9f, 0.6f, 0.3f);
        else
            AddParticle2D(f.xs * (sx + 3.5f * z + 0.9f * z * r1), f.ys * (sy + 0.05f * z * r2), f.spread, 0, f.gravity,
                          f.psize, 0.5f + 0.5f * r3, 0.9f, 0.6f, 0.3f);
        r1 = vfxfrand();
        r2 = vfxfrand();
        r3 = vfxfrand();
        if (big)
            AddParticle2D(f.xs * (sx + z * r1), f.ys * (sy + 0.05f * z * r2), f.spread, PART_SMOKE, f.gravity * r3,
                          f.psize, 0.4f, 0.1f, 0.1f, 0.1f);
        else
            AddParticle2D(f.xs * (sx + 3.5f * z + z * r1), f.ys * (sy + 0.05f * z * r2), f.spread, PART_SMOKE,
                          f.gravity * r3, f.psize, 0.4f, 0.1f, 0.1f, 0.1f);
    }
}

void effects(const framevalues& f, i32 x, i32 y, f32 sx, f32 sy, i32 t) {
    const squarerec& s = square[x][y];
    if (s.burn >= 100)
        fireparticles(f, sx, sy, true);
    else if (s.burn >= 10)
        fireparticles(f, sx, sy, false);
    else if (terrdata[static_cast<size_t>(t)].flags & TF_SMOKE)
        addsmoke(sx, sy, f.xs, f.ys, t);
    if (s.spec & SPEC_ENCHANTED) {
        if (hook_countsquareench(-1, ENCH_SECONDSUN, x, y) > 0) addenchgfx(sx, sy, f.xs, f.ys, ENCH_SECONDSUN);
        if (hook_countsquareench(-1, ENCH_ETERNALPYRE, x, y) > 0) addenchgfx(sx, sy, f.xs, f.ys, ENCH_ETERNALPYRE);
    }
    if (s.spec & SPEC_HARMFUL) addenchgfx(sx, sy, f.xs, f.ys, ENCH_MIASMA);
}

// The squares of the walk with the wide margins, in three passes: the ground pieces, then the
// terrain sprites, then each square's decorations, highlight and effects. Each draw of a pass
// covers its own square only, so the pixels are those of drawing square by square, while a pass
// of draws in few GL states goes to GL as a few long vertex arrays.
enum : i32 { PASS_GROUND, PASS_TERRAIN, PASS_REST };

void drawsquare(i32 pass, i32 player, i32 dt, bool tick, const framevalues& f, i32 x, i32 y, f32 sx, f32 sy) {
    squarerec& s = square[x][y];
    const i32 t = s.tnr;
    const i32 k = s.knownby[player];
    if (k <= 0 || t < 0 || t >= MAXTERRAIN) return;
    const f32 z = viewzoom;
    if (pass == PASS_GROUND) {
        i32 p = coord2plane(x, y);
        if (p < 0) p = 0;
        if (f.comp)
            compground(p, x - plane[p].x, y - plane[p].y, sx, sy, z);
        else
            drawbgpart(p, x - plane[p].x, y - plane[p].y, sx, sy, z);
        return;
    }
    if (pass == PASS_TERRAIN) {
        if (!terrsprisblank[t] && !(terrdata[static_cast<size_t>(t)].flags & TF_NOSPRITE)) {
            FetchSprite(TERRAINSPR, t, 4);
            if (f.comp)
                compsprite(TERRAINSPR, t, 4, sx, sy, z, z, 0, 1, 1, 1, 1);
            else
                drawmapsprite(TERRAINSPR, t, 4, 2, sx, sy, z, z, 0);  // as DrawSprite in mode 4
        }
        return;
    }
    sprinkletrees(x, y);
    if (s.highlight > 0) {
        if (f.comp) {
            comprect(sx, sy, z, z, 1, 1, 1, s.highlight);
        } else {
            SetGlState(0, 22);
            DrawColor(1, 1, 1, s.highlight);
            DrawRectangle(sx, sy, z, z);
            DrawColor(1, 1, 1, 1);
        }
        f32 h = s.highlight;
        for (i32 i = 0; i < dt; i += 10) h *= 0.99f;
        s.highlight = h < 0.01f ? 0 : h;
    }
    if (tick && k > 1) effects(f, x, y, sx, sy, t);
}

}  // namespace

void map2screencoords(i32 x, i32 y, f32* sx, f32* sy) {
    *sx = viewzoom * (static_cast<f32>(x) - viewx) + static_cast<f32>(gui_xres / 2);
    *sy = static_cast<f32>(gui_yres / 2) + viewzoom * (viewy - static_cast<f32>(y));
}

void screen2mapcoords(i32 sx, i32 sy, i32* x, i32* y) {
    const f32 k = 1.0f / viewzoom;
    const i32 mx = static_cast<i32>((static_cast<f32>(sx) - (static_cast<f32>(gui_xres / 2) - viewzoom * viewx)) * k);
    const i32 my =
        static_cast<i32>((viewzoom * viewy + static_cast<f32>(gui_yres / 2) - static_cast<f32>(sy)) * k + 1.0f);
    if (mx < 0 || my < 0 || mx >= worldxsize || my >= worldysize) {
        *x = *y = -1;
        return;
    }
    *x = mx;
    *y = my;
}

void initfixrandom() {
    if (fixrandomdone) return;
    // A system-generator state of their own, as the sprinkles' points: a square's decorations
    // are the same in every run, and drawing the first frame leaves the shared sequence alone.
    sysrandstate own = sysrand;
    realrandomizeseed(FIXRANDOMSEED);
    std::swap(own, sysrand);
    for (f32& v : fixrandom) v = frandof(own);
    fixrandomdone = true;
}

i32 fogedges(i32 p, i32 x, i32 y, i32* out) {
    i32 n = 0;
    const bool r = known(p, x + 1, y), l = known(p, x - 1, y), b = known(p, x, y + 1), a = known(p, x, y - 1);
    if (known(p, x, y)) {
        if (!l && !a) out[n++] = CORNER_UPLEFT;
        if (!r && !a) out[n++] = CORNER_UPRIGHT;
        if (!l && !b) out[n++] = CORNER_DOWNLEFT;
        if (!r && !b) out[n++] = CORNER_DOWNRIGHT;
        return n;
    }
    const bool br = known(p, x + 1, y + 1), bl = known(p, x - 1, y + 1), ar = known(p, x + 1, y - 1),
               al = known(p, x - 1, y - 1);
    const i32 count = r + l + b + a + br + bl + ar + al;
    if (count == 0) return 0;
    if (count == 1) {
        const bool order[8] = {br, bl, ar, al, r, l, b, a};
        constexpr i32 sprite[8] = {FOG_BELOWRIGHT, FOG_BELOWLEFT, FOG_ABOVERIGHT, FOG_ABOVELEFT,
                                   FOG_RIGHT,      FOG_LEFT,      FOG_BELOW,      FOG_ABOVE};
        for (i32 i = 0; i < 8; i++)
            if (order[i]) {
                out[n++] = sprite[i];
                break;
            }
        return n;
    }
    if ((br && al) || (ar && bl)) {
        if (br) out[n++] = FOG_BELOWRIGHT;
        if (bl) out[n++] = FOG_BELOWLEFT;
        if (ar) out[n++] = FOG_ABOVERIGHT;
        if (al) out[n++] = FOG_ABOVELEFT;
    }
    if (r || (br && ar)) out[n++] = FOG_RIGHT;
    if (l || (bl && al)) out[n++] = FOG_LEFT;
    if (b || (bl && br)) out[n++] = FOG_BELOW;
    if (a || (al && ar)) out[n++] = FOG_ABOVE;
    if (br && !b && !r)
        out[n++] = FOG_BELOWRIGHT;
    else if (bl && !b && !l)
        out[n++] = FOG_BELOWLEFT;
    else if (ar && !a && !r)
        out[n++] = FOG_ABOVERIGHT;
    else if (al && !a && !l)
        out[n++] = FOG_ABOVELEFT;
    return n;
}

void drawmap(i32 player, i32 dt) {
    if (player < 0 || player >= MAXPLAYERS) return;
    initsprinkles();
    tid += static_cast<u32>(dt);
    for (i32 i = 0; i < MAPWINDS; i++) {
        double a = 5.0 * i + static_cast<double>(tid) / (1000.0 + 50.0 * i);
        double s = std::sin(a);
        if (s < 0) s = std::sin(-5.0 * i + static_cast<double>(tid) / (-1000.0 - 50.0 * i));
        mapwind[i] = static_cast<f32>(s);
    }
    burntime -= dt;
    bool tick = false;
    if (burntime < 0) {
        burntime += switch_quality >= 10 ? 200 : 500;
        if (burntime < 1) burntime = 1;
        tick = true;
    }
    framevalues f;
    f.xs = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    f.ys = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    f.ps = f.ys * viewzoom * 0.01f;
    f.spread = 10 * f.ps;
    f.psize = 8 * f.ps;
    f.gravity = -20 * f.ps;
    f.comp = mapcomposing();
    // Drawn by GL, the frame goes over the window: a nebula owed to it goes there first. Composed,
    // the frame takes the nebula under its own pixels (compend).
    if (!f.comp) mainevent_paynebula();
    highestmapspr = -1;
    initfixrandom();
    DrawColor(1, 1, 1, 1);
    maybeupdatebg(viewplane);
    // Queued: the draws of one state go to GL in a few vertex arrays (see base/drawbatch.h).
    BatchBegin();
    if (f.comp) {
        compbegin();
        compgroundbegin();  // the tiles and terrain sprites, under the rest and the same while the view stands
    }
    for (const i32 pass : {PASS_GROUND, PASS_TERRAIN, PASS_REST}) {
        walksquares(2, [&](i32 x, i32 y, f32 sx, f32 sy) { drawsquare(pass, player, dt, tick, f, x, y, sx, sy); });
        if (f.comp && pass == PASS_TERRAIN) compgroundend();
    }
    if (switch_quality > 12)
        drawallmapspr_buckets();
    else
        drawallmapspr_buckets_fast();
    if (!f.comp) {
        SetGlState(0, 22);
        DrawColor(0, 0, 0, 0.3f);
    }
    walksquares(1, [&](i32 x, i32 y, f32 sx, f32 sy) {
        if (square[x][y].knownby[player] != 1) return;
        if (f.comp)
            comprect(sx, sy, viewzoom, viewzoom, 0, 0, 0, 0.3f);
        else
            DrawRectangle(sx, sy, viewzoom, viewzoom);
    });
    DrawColor(1, 1, 1, 1);
    walksquares(1, [&](i32 x, i32 y, f32 sx, f32 sy) {
        i32 pieces[12];
        const i32 n = fogedges(player, x, y, pieces);
        for (i32 i = 0; i < n; i++) {
            FetchSprite(TERRAINSPR, pieces[i], 8);
            if (f.comp)
                compsprite(TERRAINSPR, pieces[i], 8, sx, sy, viewzoom, viewzoom, 0, 1, 1, 1, 1);
            else
                drawmapsprite(TERRAINSPR, pieces[i], 8, 5, sx, sy, viewzoom, viewzoom, 0);  // as DrawSprite in mode 8
        }
    });
    if (f.comp) compend();
    BatchEnd();
}

u32 mapframetime() { return tid; }
i32 mapburntime() { return burntime; }

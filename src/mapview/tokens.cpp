// Army tokens, the visible-size cache of unit pictures, and the top layer with the glide.
#include "mapview/tokens.h"

#include <GL/gl.h>

#include <algorithm>

#include "base/drawbatch.h"
#include "base/dbg.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapcache.h"
#include "mapview/mapcomp.h"
#include "mapview/mapdraw.h"
#include "mapview/squarestuff.h"
#include "mapview/viewmove.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

namespace {

f32 chitrgba[4] = {1, 1, 1, 1};  // the colour of the composed layer's next modulated sprite

constexpr i32 MISCSPR = 27, RESSPR = 10, MONSTERSPR = 33;
constexpr i32 CHIT = 16, INNERFRAME = 50, PORTALMARK = 161, GOLDCUTMARK = 165;
constexpr i32 VOICEOFEL = 21;

// A remembered square keeps only its portal, the gold-cut mark (for the class that cuts gold) and
// the inner frame of a square the player never owned.
void rememberedsquare(i32 p, i32 x, i32 y, f32 sx, f32 sy) {
    const squarerec& s = square[x][y];
    const f32 z = viewzoom;
    chitcolour(1, 1, 1, 1);
    if (s.portal > 0) chitsprite(RESSPR, PORTALMARK, 4, sx + 0.6f * z, sy + 0.6f * z, 0.4f * z, 0.4f * z);
    if ((s.spec & SPEC_BLESSED) && playerclass[p] == VOICEOFEL)
        chitsprite(RESSPR, GOLDCUTMARK, 4, sx + 0.6f * z, sy + 0.1f * z, 0.4f * z, 0.4f * z);
    if (s.hasowned[p] == 0 && getsquareowner(x, y) != p) {
        chitcolour(cult[p].color[0], cult[p].color[1], cult[p].color[2], 0.8f);
        chitsprite(MISCSPR, INNERFRAME, 14, sx + 0.1f * z, sy + 0.1f * z, 0.8f * z, 0.8f * z);
    }
    chitcolour(1, 1, 1, 1);
}

}  // namespace

void chitcolour(f32 r, f32 g, f32 b, f32 a) {
    chitrgba[0] = r, chitrgba[1] = g, chitrgba[2] = b, chitrgba[3] = a;
    if (!compactive()) DrawColor(r, g, b, a);
}

void chitsprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h) {
    if (!compactive()) {
        DrawSprite(file, nr, mode, x, y, w, h);
        return;
    }
    if (mode == 8 || mode == 14 || mode == 15)
        compsprite(file, nr, mode, x, y, w, h, 0, chitrgba[0], chitrgba[1], chitrgba[2], chitrgba[3]);
    else
        compsprite(file, nr, mode, x, y, w, h, 0, 1, 1, 1, 1);
}

void drawunittoken(i32 unr, i32 chit, f32 sx, f32 sy) {
    const f32 z = viewzoom, d = 0.1f * z, s = z - 2 * d;
    const i32 o = unr < 0 ? 16 : unit[unr].owner;
    if (chit) {
        if (o >= 0 && o < MAXPLAYERS)
            chitcolour(cult[o].color[0], cult[o].color[1], cult[o].color[2], 0.8f);
        else
            chitcolour(1, 1, 1, 0.85f);
        chitsprite(MISCSPR, CHIT, 14, sx + d, sy + d, s, s);
    }
    if (unr < 0) return;
    const i32 spr = unit2spr(unr, 1);
    bug2(spr > MAXMONSPRITES - 1, "dut: bad s");
    if (spr < 0) return;
    FetchSprite(MONSTERSPR, spr, 4);
    i32 w = 1, h = 1;
    SpriteDim(MONSTERSPR, spr, &w, &h);
    // The visible part of a picture is measured once per sprite number.
    if (cachedrealmonsize[spr][0] < 0) {
        i32 rw = 0, rh = 0;
        RealSpriteDim(MONSTERSPR, spr, &rw, &rh);
        cachedrealmonsize[spr][0] = static_cast<i16>(rw);
        cachedrealmonsize[spr][1] = static_cast<i16>(rh);
    }
    const f32 m = static_cast<f32>(std::max<i32>({cachedrealmonsize[spr][0], cachedrealmonsize[spr][1], 64}));
    const f32 q = s / m;
    // Centred on its square, as DrawBCSprite puts it.
    const f32 tw = 0.9f * q * static_cast<f32>(w);
    chitsprite(MONSTERSPR, spr, 4, sx + d + s / 2 - 0.5f * tw, sy + d + 0.05f * q * static_cast<f32>(h), tw,
               0.9f * q * static_cast<f32>(h));
}

void glidecorner(f32* sx, f32* sy) {
    const f32 t = view_part, z = viewzoom;
    const f32 mx = static_cast<f32>(view_srcx) + t * static_cast<f32>(view_destx - view_srcx);
    const f32 my = static_cast<f32>(view_srcy) + t * static_cast<f32>(view_desty - view_srcy);
    *sx = z * (mx - viewx) + static_cast<f32>(gui_xres) / 2;
    *sy = static_cast<f32>(gui_yres) / 2 + z * (viewy - my);
}

void drawmapchits(i32 p, i32 dt, i32 flag) {
    if (p < 0) return;
    const bool draw =
        flag != 0 && p < MAXPLAYERS && viewplane >= 0 && viewplane <= highestplane && viewplane < MAXPLANES;
    if (draw) {
        BatchBegin();  // the marks and tokens go to GL as a few vertex arrays
        // Composed instead of many small quads: into the map's own frame where the window shows
        // just that (one more copy of it), else as a layer over what the window shows.
        const bool comp = mapcomposing();
        const bool again = comp && compresume();
        if (comp && !again) compbeginover();
        const planerec& pl = plane[viewplane];
        const f32 z = viewzoom;
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            f32 sx, sy;
            map2screencoords(pl.x, y, &sx, &sy);
            if (sy + z < 0) break;
            if (sy >= static_cast<f32>(gui_yres)) continue;
            for (i32 x = pl.x; x < pl.x + pl.w; x++, sx += z) {
                if (sx >= static_cast<f32>(gui_xres)) break;
                if (sx + z < 0) continue;
                const i32 k = square[x][y].knownby[p];
                if (k >= 2) {
                    drawgeneralsquarestuff(p, x, y, sx, sy);
                    drawsquarestuff(p, x, y, sx, sy);
                } else if (k == 1) {
                    drawgeneralsquarestuff(p, x, y, sx, sy);
                    rememberedsquare(p, x, y, sx, sy);
                }
            }
        }
        if (view_destx >= 0 && coord2plane(view_destx, view_desty) == viewplane && view_unr >= 0) {
            f32 sx, sy;
            glidecorner(&sx, &sy);
            drawunittoken(view_unr, 1, sx, sy);
            chitcolour(1, 1, 1, 1);
        }
        if (again)
            compputagain();
        else if (comp)
            compendover();
        BatchEnd();
    }
    if (view_destx < 0) return;
    advanceviewmove(dt);
}

// The overlays of one square and the army token that stands for its army.
#include "mapview/squarestuff.h"

#include <GL/gl.h>

#include "base/drawbatch.h"
#include "base/maths.h"
#include "base/spritedraw.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "mapview/tokens.h"
#include "mapview/shownunit.h"
#include "world/army.h"
#include "world/commanders.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/worldrec.h"

// Draws what lies over the ground of one square, sprite after sprite, through chitcolour and
// chitsprite. A colour stays in force for later tinted sprites, so drawgeneralsquarestuff and
// drawsquarestuff both end by setting opaque white again. The first marks the planned move held in
// these variables; the second adds the frame and markers and calls drawarmy last, so that the
// token lies over them.
i32 movesquarex = -1, movesquarey = -1;
i32 humanwayx[HUMANWAYMAX], humanwayy[HUMANWAYMAX];
i32 humanwaylen = 0;

namespace {

constexpr i32 MISCSPR = 27, RESSPR = 10;
constexpr i32 BATTLEMARK = 17;
constexpr u16 HOSTILE = 65535;

void playercolour(i32 p, f32 a) {
    if (p >= 0 && p < MAXPLAYERS)
        chitcolour(cult[p].color[0], cult[p].color[1], cult[p].color[2], a);
    else
        chitcolour(1, 1, 1, a);
}

void drawarmy(i32 p, i32 x, i32 y, f32 sx, f32 sy) {
    if (x == view_destx && y == view_desty) {
        // A move being shown: the square keeps what stood there when it began.
        if (view_destplayer == -2)
            drawmisc(sx, sy, BATTLEMARK);
        else if (view_destplayer >= 0 && view_destunr >= 0)
            drawunittoken(view_destunr, view_destplayer == view_byplayer && unit2com(view_destunr) < 0 ? 0 : 1, sx, sy);
        return;
    }
    const u16 n = armyhere[x][y];
    if (n == HOSTILE) {
        drawmisc(sx, sy, BATTLEMARK);
        return;
    }
    if (n == 0) return;
    i32 c = -1;
    const i32 u = mostimportantunit(p, x, y, -1, -1, &c);
    // The token goes without its coloured backing only when the army is on p's team and has either
    // no commander or one whose group is -2.
    const i32 chit = sameteam(getarmyowner(x, y), p) && (c == -1 || com[c].group == -2) ? 0 : 1;
    if (activecommander >= 0 && activecommander < MAXCOMMANDERS) {
        const i32 a = com[activecommander].unr;
        if (a >= 0 && unit[a].hp > 0 && unit[a].x == x && unit[a].y == y) {
            // The active commander blinks: hidden while Timer() % 1500 is below 500, shown for the
            // other 1000. The return stands outside this test, or the square's usual unit would
            // fill the gaps.
            if (Timer() % 1500 >= 500) drawunittoken(a, chit, sx, sy);
            return;
        }
    }
    if (u >= 0) drawunittoken(u, chit, sx, sy);
}

}  // namespace

void drawmisc(f32 sx, f32 sy, i32 nr) { chitsprite(MISCSPR, nr, 4, sx, sy, viewzoom, viewzoom); }

void drawgeneralsquarestuff(i32 p, i32 x, i32 y, f32 sx, f32 sy) {
    (void)p;
    const f32 z = viewzoom;
    chitcolour(1, 1, 1, 0.75f);
    if (x == movesquarex && y == movesquarey) chitsprite(MISCSPR, 66, 14, sx, sy, z, z);
    // Stops at the first path point on this square, so a path that crosses it twice marks it once.
    for (i32 i = 0; i < humanwaylen && i < HUMANWAYMAX; i++) {
        if (humanwayx[i] != x || humanwayy[i] != y) continue;
        chitsprite(MISCSPR, 67, 14, sx, sy, z, z);
        if (i + 1 < humanwaylen && i + 1 < HUMANWAYMAX) {
            const f32 dx = static_cast<f32>(humanwayx[i + 1] - x), dy = static_cast<f32>(humanwayy[i + 1] - y);
            // Marks the halfway point to the next square. dy is subtracted because map y grows
            // downwards and screen y upwards: a step to y + 1 puts the mark half a square lower.
            chitsprite(MISCSPR, 67, 14, sx + 0.5f * dx * z, sy - 0.5f * dy * z, z, z);
        }
        break;
    }
    chitcolour(1, 1, 1, 1);
}

void drawsquarestuff(i32 p, i32 x, i32 y, f32 sx, f32 sy) {
    const squarerec& s = square[x][y];
    const f32 z = viewzoom;
    const i32 o = s.owner;
    if (o >= 0 && o < MAXPLAYERS && controller[o] != 2) {
        playercolour(o, 0.9f);
        chitsprite(MISCSPR, 3, 14, sx, sy, z, z);
    }
    if (o == p && hook_countsquareench(-1, -1, x, y) > 0)
        chitsprite(MISCSPR, 18, 4, sx + 0.6f * z, sy + 0.6f * z, 0.4f * z, 0.4f * z);
    // Shares its corner with the enchantment marker and is drawn after it, so it lies on top.
    if (s.portal > 0) chitsprite(RESSPR, 161, 4, sx + 0.6f * z, sy + 0.6f * z, 0.4f * z, 0.4f * z);
    if (s.spec & SPEC_BLESSED) chitsprite(RESSPR, 165, 4, sx + 0.6f * z, sy + 0.1f * z, 0.4f * z, 0.4f * z);
    if (world.showflags) {
        struct flag {
            u32 bit;
            f32 r, g, b;
        };
        constexpr flag flags[4] = {{0x100, 1, 0, 0}, {0x200, 0, 1, 0}, {0x400, 0, 0, 1}, {0x800, 1, 1, 0}};
        // n advances only for flags that are set, so they line up without gaps, each 0.1 of a
        // square further right and down: the first at 0.2 across and 0.8 up, the second at 0.3 and
        // 0.7.
        i32 n = 2;
        for (const flag& f : flags) {
            if (!(s.spec & f.bit)) continue;
            const f32 k = static_cast<f32>(n);
            chitcolour(f.r, f.g, f.b, 0.75f);
            chitsprite(MISCSPR, 45, 14, sx + 0.1f * k * z, sy + z - 0.1f * k * z, 0.25f * z, 0.25f * z);
            n++;
        }
    }
    if (p >= 0 && p < MAXPLAYERS && s.knownby[p] == 3) {
        chitcolour(1, 1, 1, 0.6f);
        chitsprite(RESSPR, 108, 14, sx, sy + 0.6f * z, 0.4f * z, 0.4f * z);
    }
    if (p >= 0 && p < MAXPLAYERS && s.hasowned[p] == 0 && o != p) {
        playercolour(p, 0.8f);
        chitsprite(MISCSPR, 50, 14, sx + 0.1f * z, sy + 0.1f * z, 0.8f * z, 0.8f * z);
    }
    drawarmy(p, x, y, sx, sy);
    chitcolour(1, 1, 1, 1);
}

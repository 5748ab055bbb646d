// Scrying and revealing squares.
#include "magic/scry.h"

#include "base/dbg.h"
#include "base/platform.h"
#include "base/random.h"
#include "gui/dialogs.h"
#include "magic/powers.h"
#include "ui/seams.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/planes.h"
#include "world/orders.h"

namespace {

// Calls f(x, y) for every square of the disc that lies on the map, rows outer, columns inner.
template <typename F>
void disc(i32 x, i32 y, f32 radius, F f) {
    // Rounds the radius up to whole squares so that the box holds the whole disc: 0.5 becomes 1,
    // 2.5 becomes 3, and 2.0 stays 2.
    const i32 r = static_cast<i32>(radius + 0.99f);
    for (i32 sy = y - r; sy <= y + r; sy++)
        for (i32 sx = x - r; sx <= x + r; sx++) {
            const f32 dx = static_cast<f32>(sx - x), dy = static_cast<f32>(sy - y);
            // With radius 0.5 only the centre passes the distance test. Squares off the map are
            // dropped before f runs, because the callers index square[][] with what they are
            // given.
            if (dx * dx + dy * dy > radius * radius || !onmap(sx, sy)) continue;
            f(sx, sy);
        }
}

}  // namespace

void doscry(i32 player, i32 x, i32 y, i32 spare, i32 send, f32 radius) {
    (void)spare;
    (void)send;  // a network client sends its scried squares; no network game yet
    disc(x, y, radius, [&](i32 sx, i32 sy) {
        for (i32 p = 0; p < MAXPLAYERS; p++)
            if (sameteam(player, p)) setknownby1(sx, sy, p);
        highlightsquares(sx, sy, 0, 0.8f);
        // Written after the team loop, so the player's own slot ends as KNOWN_SCRIED whatever
        // setknownby1 left there.
        if (player >= 0 && player < MAXPLAYERS) square[sx][sy].knownby[player] = KNOWN_SCRIED;
    });
    // The planes each team player knows, worked out again once for the whole disc.
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (sameteam(player, p)) hook_updateplanesknownby(p);
    hook_clearmiucache();
}

void doscatterscry(i32 player, i32 x, i32 y, i32 count, i32 walk) {
    for (i32 k = 0; k < count; k++) {
        // Each walk starts again from the given square. A step moves -1, 0 or 1 on either axis, so
        // it can be diagonal or stand still, and a walk that ends off the map reveals nothing.
        i32 sx = x, sy = y;
        for (i32 s = 0; s < walk; s++) {
            sx += GFARAND(3) - 1;
            sy += GFARAND(3) - 1;
        }
        doscry(player, sx, sy, 0, 0, 0.5f);
    }
    doscry(player, x, y, 0, 1, 0.5f);
}

void sum_scry(i32 cnr, i32 x, i32 y) {
    orderscope order(comowner(cnr));
    if (!cominuse(cnr) || !unitinuse(com[cnr].unr)) return;
    const i32 u = com[cnr].unr;
    const i32 power = getunitfx(u, fx_scry, 0);
    if (power <= 0) return;
    const i32 owner = unit[u].owner;
    const i32 cost = getunitfx(u, fx_scrycost, 0);
    if (cost > 0) {
        // Refuses before anything is paid, so a commander without an owner or enough gold loses
        // nothing.
        if (owner < 0 || !hasresources(owner, 0, cost)) return;
        addresources(owner, 0, -cost);
    }
    // Power counts in tenths of a square: 25 gives a radius of 2.5.
    doscry(owner, x, y, 0, 1, static_cast<f32>(power) * 0.1f);
    centerview(x, y);
    useunitap(u, 3);
    performedspec(cnr);
}

void revealsquares(i32 player, i32 x, i32 y, i32 spare, i32 level, f32 radius) {
    (void)spare;
    disc(x, y, radius, [&](i32 sx, i32 sy) {
        // Assigns the level outright, so it can lower what a slot knew as well as raise it.
        for (i32 p = 0; p < MAXPLAYERS; p++)
            if (player == -1 || sameteam(player, p)) square[sx][sy].knownby[p] = static_cast<u8>(level);
    });
}

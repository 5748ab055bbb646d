// Start-area bonus terrain and friendly locations.
#include "world/friendlyloc.h"

#include <cstdlib>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/deadgems.h"
#include "world/knownby.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/planes.h"

namespace {

// Finds squares by random trial: bonusterrain walks step by step from a start until bonussite
// accepts a square, while getfriendlylocation draws independent squares and filters them. Both
// loosen their demands as tries mount, and both can fail. SPEC_BADSTART links successive
// bonusterrain calls, since each marks its square and bonussite then refuses it.
bool bonussite(i32 x, i32 y) {
    if (!onmap(x, y)) return false;
    const i32 t = getterrain(x, y);
    if (!validterrain(t)) return false;
    const terrrec& r = terrdata[static_cast<size_t>(t)];
    if (r.flags & (TF_WATER | TF_CITADEL | TF_UNCHANGEABLE)) return false;
    i32 extras[5];
    hook_squareextras(x, y, extras);
    if (extras[2] == 1) return false;  // looks like sea for the coast shapes
    const squarerec& s = square[x][y];
    return s.portal == 0 && !(s.spec & SPEC_BADSTART) && r.gold < 1;
}

}  // namespace

void bonusterrain(i32 x, i32 y, i32 bonus, i32 player) {
    i32 cx = x, cy = y, tries = 0;
    bool found = false;
    while (tries < 10000 && !found) {
        cx += GFARAND(3) - 1;
        cy += GFARAND(3) - 1;
        tries++;
        // Within 3 squares for tries 1 to 999, within 6 up to 4999, then unbounded. A coordinate
        // beyond the leash jumps back to its start value alone: from x 10, a cx of 14 becomes 10
        // while cy stays.
        const i32 leash = tries < 1000 ? 3 : tries < 5000 ? 6 : -1;
        if (leash > 0) {
            if (std::abs(cx - x) > leash) cx = x;
            if (std::abs(cy - y) > leash) cy = y;
        }
        found = bonussite(cx, cy);
    }
    Dbg_printf("  player %d bonus %d at %d,%d (tries %d)\n", player, bonus, cx, cy, tries);
    if (!found || !validterrain(bonus)) return;
    Dbg_printf("  oldterr %d spec %d\n", getterrain(cx, cy), static_cast<i32>(getsquarespec(cx, cy)));
    putterrain(cx, cy, bonus);
    addsquarespec(cx, cy, SPEC_BADSTART);
    putsquareowner(cx, cy, player);
    initgems(cx, cy);
    initdead(cx, cy);
}

i32 getfriendlylocation(i32 player, i32 athome, i32 empty, u32 specmask, i32 t1, i32 t2, i32 t3, i32 t4, i32* x,
                        i32* y) {
    *x = *y = -1;
    if (player < 0 || player >= MAXPLAYERS) return 0;
    if (athome && citadelx[player] >= 0 && citadely[player] >= 0 &&
        getsquareowner(citadelx[player], citadely[player]) == player) {
        *x = citadelx[player];
        *y = citadely[player];
        return 1;
    }
    if (!planeinuse(PLANE_ORVANDE)) return 0;
    const planerec& pl = plane[PLANE_ORVANDE];
    // Both draws below need at least one inner column and row.
    if (pl.w < 3 || pl.h < 3) return 0;
    for (i32 tries = 1; tries <= 8000000; tries++) {
        // With pl.w 10 the offset from pl.x runs from 1 to 8, which skips both edge columns.
        const i32 cx = pl.x + 1 + GFARAND(pl.w - 2);
        const i32 cy = pl.y + 1 + GFARAND(pl.h - 2);
        *x = cx;
        *y = cy;
        if (!onmap(cx, cy)) continue;
        const squarerec& s = square[cx][cy];
        if (tries <= 3000000 && s.knownby[player] < KNOWN_SEEN) continue;
        const i32 a = armyhere[cx][cy];
        if (a == ARMYHERE_BATTLE) continue;
        // A positive entry means an army: the player's own passes only when empty is 0.
        if (a > 0 && (s.defender != player || empty)) continue;
        if ((s.spec & specmask) != specmask) continue;
        if (s.owner != PLAYER_INDEPENDENTS && s.owner != player && s.owner >= 0) continue;
        if (!validterrain(s.tnr)) continue;
        if (terrdata[static_cast<size_t>(s.tnr)].flags & (TF_WATER | TF_FROZENWATER)) continue;
        // t1 alone switches the test off.
        if (tries <= 2000000 && t1 != -1 && s.tnr != t1 && s.tnr != t2 && s.tnr != t3 && s.tnr != t4) continue;
        return 1;
    }
    Dbg_printf("getfriendlylocation failed\n");
    // *x and *y still hold the last square drawn, so callers must go by the return value.
    return 0;
}

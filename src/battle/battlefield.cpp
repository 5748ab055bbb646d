// The battlefield grid, the globals of the battle in progress and the local leadership in battle.
#include "battle/battlefield.h"

#include "world/battlesize.h"
#include "world/fx.h"
#include "world/unit.h"
#include "world/unitfx.h"

bgsquarerec bgsquare[BGMAXWIDTH * BGMAXHEIGHT];
i32 fight_active = 0;
i32 fight_siege = 0;
i32 fight_battlementrange = 0;
i32 fight_winner = -1;

static bool oncell(i32 x, i32 y) {
    return x >= 0 && y >= 0 && x < bgwidth && y < bgheight && x < BGMAXWIDTH && y < BGMAXHEIGHT;
}

void clearbattlefield(i32 w, i32 h) {
    for (bgsquarerec& c : bgsquare) c = {-1, 0, -1, 0, 0};
    bgwidth = w < 0 ? 0 : w > BGMAXWIDTH ? BGMAXWIDTH : w;
    bgheight = h < 0 ? 0 : h > BGMAXHEIGHT ? BGMAXHEIGHT : h;
}

i32 getbatunit(i32 x, i32 y) { return oncell(x, y) ? bgsquare[x * BGMAXHEIGHT + y].unit : -1; }

i32 getbatpos(i32 unr, i32* x, i32* y) {
    if (x) *x = -1;
    if (y) *y = -1;
    if (unr < 0) return 0;
    for (i32 bx = 0; bx < bgwidth && bx < BGMAXWIDTH; bx++)
        for (i32 by = 0; by < bgheight && by < BGMAXHEIGHT; by++)
            if (bgsquare[bx * BGMAXHEIGHT + by].unit == unr) {
                if (x) *x = bx;
                if (y) *y = by;
                return 1;
            }
    return 0;
}

// Smallest squared distance between a cell of unit a (anchored at ax, ay) and a cell of unit b.
static i32 unitdistance2(i32 a, i32 ax, i32 ay, i32 b, i32 bx, i32 by) {
    i32 aw = unitwidth(a), ah = unitheight(a), bw = unitwidth(b), bh = unitheight(b);
    auto gap = [](i32 lo1, i32 n1, i32 lo2, i32 n2) {
        if (lo1 + n1 - 1 < lo2) return lo2 - (lo1 + n1 - 1);
        if (lo2 + n2 - 1 < lo1) return lo1 - (lo2 + n2 - 1);
        return 0;
    };
    i32 dx = gap(ax, aw, bx, bw), dy = gap(ay, ah, by, bh);
    return dx * dx + dy * dy;
}

i32 leadershipnearby(i32 x, i32 y, i32 owner) {
    i32 u = getbatunit(x, y);
    if (u < 0) return 0;
    i32 best = 0;
    for (i32 cy = y - 4; cy <= y + 4; cy++)
        for (i32 cx = x - 4; cx <= x + 4; cx++) {
            if ((cx == x && cy == y) || !oncell(cx, cy)) continue;
            i32 c = getbatunit(cx, cy);
            if (c < 0 || unitowner(c) != owner) continue;
            i32 l = getunitfx(c, fx_localleadership, 1);
            // Within range 2: a squared distance of at most 2 x (1 + 2); line of sight is not judged here.
            if (l != 0 && unitdistance2(c, cx, cy, u, x, y) <= 6 && l > best) best = l;
        }
    return best;
}

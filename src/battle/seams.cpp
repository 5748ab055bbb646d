// Stand-ins for battle rules that later work builds (see seams.h).
#include "battle/seams.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "base/dbg.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/rounds.h"
#include "battle/target.h"
#include "battle/weapon.h"
#include "battle/weaponhit.h"
#include "world/attributes.h"
#include "world/names.h"
#include "world/battlesize.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"

// Resolves strikes on battlefield cells, moves units towards their enemies and applies what a hit
// does besides damage. A strike finds the unit on its cell, rolls through weaponhit and recurses
// into the weapon's follow-up: a positive next needs a successful roll and a living target, while
// one below -1 (-7 means weapon 7) goes ahead regardless, down to depth 20. Missiles wait in
// inflight until tickallflyweps sends them through the same strike. Only the first weapon's roll
// is returned.
i32 doweaponattack(i32 att, i32 w, i64 bonus, i32 kind, i32 x, i32 y, i32 d, i32 sweep) {
    if (w < 0 || w >= maxweapons) return 0;
    i32 t = unitinsquare(x, y);
    if (t < 0 || unit[t].hp < 1) return 0;
    i32 leftover = 0;
    i32 roll = weaponhit(att, t, w, bonus, d, kind, &leftover, sweep);
    i32 next = weapon[w].next;
    if (d < 20 && ((next > 0 && roll > 0) || next < -1)) {
        i32 nw = next > 0 ? next : -next;
        if (unit[t].hp > 0 || next < -1) doweaponattack(att, nw, weapon[w].nextdmg, kind, x, y, d + 1, 0);
    }
    return roll;
}

// With max below 1 or a negative cell it returns 0 and leaves both arrays untouched; otherwise it
// writes index 0 only.
i32 calcaoe(i32 unr, i32 x, i32 y, i32 area, i32 depth, i32* cellx, i32* celly, i32 max) {
    (void)unr;
    (void)area;
    (void)depth;
    if (max < 1 || x < 0 || y < 0) return 0;
    cellx[0] = x;
    celly[0] = y;
    return 1;
}

i32 aoescore(i32 unr, i32 x, i32 y, i32 area) {
    (void)area;
    i32 u = unitinsquare(x, y);
    if (u < 0) return 0;
    return sameteam(unitowner(u), unitowner(unr)) ? -1 : 1;
}

namespace {
// Holds the target cell rather than a target unit: whoever covers the cell at landing is struck,
// and an empty cell wastes the missile.
struct flyingstrike {
    i32 unr, w;
    i64 bonus;
    i32 kind, x, y;
};
std::vector<flyingstrike> inflight;
}  // namespace

void resetflywhacked() {}

void addflywep(i32 unr, i32 w, i64 bonus, i32 kind, i32 fx, i32 fy, i32 tx, i32 ty, i32 single) {
    (void)fx;
    (void)fy;
    (void)single;
    inflight.push_back({unr, w, bonus, kind, tx, ty});
}

void tickallflyweps(i32 steps) {
    (void)steps;
    // Strikes made on landing may launch more missiles; those land in the same call.
    while (!inflight.empty()) {
        std::vector<flyingstrike> landing;
        // The swap empties inflight before any strike runs, so a missile launched by a strike goes
        // into the next batch and cannot disturb the vector being walked.
        landing.swap(inflight);
        for (const flyingstrike& f : landing) doweaponattack(f.unr, f.w, f.bonus, f.kind, f.x, f.y, 0, 0);
    }
}

// Makes at most one step per call. It tries the direct way first, and only when all direct steps
// are blocked does it search for a way round.
void advanceunit(i32 unr, i32 hold) {
    if (unr < 0 || unit[unr].hp < 1 || isincapacitated(unr) || isimmobile(unr) || isstationary(unr)) return;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return;
    i32 d;
    i32 e = closestenemy(unr, &d);
    if (e < 0 || d < 3) return;
    i32 r = unitmaxrange(unr);
    // A unit with reach beyond 1 stays put once it can already hit the nearest enemy from here.
    if (r > 1 && targetinrange(unr, e, r, 0) > 0) return;
    if (hold && fight_siege && sameteam(unitowner(unr), fight_defender)) return;
    i32 ex, ey;
    getbatpos(e, &ex, &ey);
    // Only the signs count: from (5,5) towards (9,3) the steps tried are to (6,4), (6,5) and
    // (5,4), the diagonal first.
    i32 dx = ex > bx ? 1 : ex < bx ? -1 : 0, dy = ey > by ? 1 : ey < by ? -1 : 0;
    const i32 steps[3][2] = {{dx, dy}, {dx, 0}, {0, dy}};
    for (const auto& s : steps) {
        // When the two anchors share a row or column, one of the three steps is no move at all;
        // taking it would end the call with the unit still in place.
        if (s[0] == 0 && s[1] == 0) continue;
        i32 nx = bx + s[0], ny = by + s[1];
        if (!unitfitshere(unr, nx, ny, 0)) continue;
        removefrombg(unr);
        setbatunit(unr, nx, ny);
        return;
    }
    // Blocked (a wall, a gate, friends): the first step of a shortest way round to a cell beside
    // the enemy, searched breadth first over a limited area.
    i32 w = unitwidth(unr), h = unitheight(unr), ew = unitwidth(e), eh = unitheight(e);
    // Measures between the two footprints, not the anchors. Gaps of 1 and 1 (touching corners) sum
    // to 2 and count as beside; gaps of 2 and 0 give 4 and do not.
    auto besideenemy = [&](i32 x, i32 y) {
        auto gap = [](i32 lo1, i32 n1, i32 lo2, i32 n2) {
            if (lo1 + n1 - 1 < lo2) return lo2 - (lo1 + n1 - 1);
            if (lo2 + n2 - 1 < lo1) return lo1 - (lo2 + n2 - 1);
            return 0;
        };
        i32 gx = gap(x, w, ex, ew), gy = gap(y, h, ey, eh);
        return gx * gx + gy * gy <= 2;
    };
    static i32 from[BGMAXWIDTH * BGMAXHEIGHT];
    static i32 queue[BGMAXWIDTH * BGMAXHEIGHT];
    static u32 seen[BGMAXWIDTH * BGMAXHEIGHT];
    static u32 stamp = 0;
    // A cell counts as seen when it holds the current stamp, which spares clearing the array on
    // every call. When the stamp wraps to 0, old marks could match again, so the array is wiped
    // and counting restarts at 1.
    if (++stamp == 0) {
        for (u32& v : seen) v = 0;
        stamp = 1;
    }
    // A cell is packed as x * BGMAXHEIGHT + y, and the division and remainder below undo it; both
    // must use the same constant as the array sizes.
    i32 head = 0, tail = 0, start = bx * BGMAXHEIGHT + by;
    queue[tail++] = start;
    seen[start] = stamp;
    from[start] = -1;
    // Gives up after 1500 cells; the unit then stays where it is, as it does when no way exists.
    while (head < tail && head < 1500) {
        i32 c = queue[head++];
        i32 cx = c / BGMAXHEIGHT, cy = c % BGMAXHEIGHT;
        // The start is excluded because the walk back stops at the cell whose from is start. From
        // the start itself it would follow -1 out of the array.
        if (c != start && besideenemy(cx, cy)) {
            while (from[c] != start) c = from[c];
            // c is now the first cell of the path, so the unit takes one step of it and searches
            // afresh on a later call.
            removefrombg(unr);
            setbatunit(unr, c / BGMAXHEIGHT, c % BGMAXHEIGHT);
            return;
        }
        for (i32 ddx = -1; ddx <= 1; ddx++)
            for (i32 ddy = -1; ddy <= 1; ddy++) {
                i32 nx = cx + ddx, ny = cy + ddy;
                if ((ddx == 0 && ddy == 0) || nx < 0 || ny < 0 || nx >= bgwidth || ny >= bgheight) continue;
                i32 n = nx * BGMAXHEIGHT + ny;
                if (seen[n] == stamp) continue;
                // Marked before the fit test, so a blocked cell is tested once. Each cell enters
                // the queue at most once, which keeps tail within the array.
                seen[n] = stamp;
                if (!unitfitshere(unr, nx, ny, 0)) continue;
                from[n] = c;
                queue[tail++] = n;
            }
    }
}

void SlideTokens(i32 n) { (void)n; }
void fearallunits() {}
void doallaftermoveeffects(i32 aftermath) { (void)aftermath; }
void doallturneffects(i32 aftermath) { (void)aftermath; }
void clearclouds() {}
void makeclouds(i32 unr) { (void)unr; }
void executeclouds(i32 aftermath) { (void)aftermath; }
void doprestrikeeffects(i32 unr) { (void)unr; }
void dopoststrikeeffects(i32 unr) { (void)unr; }
void getbattleaffliction(i32 unr) { (void)unr; }

void receiveaff(i32 unr, u32 hi, u32 lo) {
    if (unr < 0 || unr >= MAXUNITS) return;
    // hi is widened before the shift so that its bits land in the upper half: hi 1 with lo 0 sets
    // bit 32. Bits already set stay.
    unit[unr].aff |= static_cast<u64>(hi) << 32 | lo;
    bgchanged();
}

void receiveben(i32 unr, i64 bits) {
    if (unr < 0 || unr >= MAXUNITS) return;
    unit[unr].ben |= static_cast<u64>(bits);
    bgchanged();
}

void removetempeffects(i32 unr) { (void)unr; }

void gainxp(i32 unr, i32 n) {
    if (unr < 0 || unr >= MAXUNITS) return;
    // Summed in 32 bits and clamped before narrowing to 16: 9990 plus 50 gives 9999, and a
    // negative n stops at 0.
    i32 xp = unit[unr].xp + n;
    unit[unr].xp = static_cast<i16>(xp > 9999 ? 9999 : xp < 0 ? 0 : xp);
}

i32 getawe(i32 unr) {
    (void)unr;
    return 0;
}

void weaponhiteffect(i32 att, i32 t, i32 w, i64 bonus, i32 roll, i32 count) {
    (void)att;
    (void)count;
    if (roll <= 0 || t < 0) return;
    unitrec& u = unit[t];
    switch (weapon[w].dt) {
        case dt_aff:
            battletext(2, "%s is affected", unitname(t));
            // For this type bonus carries affliction bits, not a number; it is split here and
            // joined again in receiveaff.
            receiveaff(t, static_cast<u32>(static_cast<u64>(bonus) >> 32), static_cast<u32>(bonus));
            break;
        case dt_ben:
            battletext(2, "%s is affected", unitname(t));
            receiveben(t, bonus);
            break;
        case dt_sleep:
            battletext(2, "%s falls asleep", unitname(t));
            u.aff |= AFF_SLEEP;
            break;
        case dt_paralyze:
            battletext(2, "%s is paralyzed", unitname(t));
            u.aff |= AFF_PARALYSIS;
            break;
        case dt_poison:
            battletext(2, "%s is poisoned for %d points", unitname(t), roll);
            // Poison adds up: a counter of 3 and a roll of 4 give 7. An immune target's counter
            // stays as it is.
            if (!(getres(t) & RES_POISONIMMUNE)) u.poison = static_cast<i16>(u.poison + roll);
            break;
        default:
            break;
    }
}

void battletext(i32 level, const char* fmt, ...) {
    (void)level;
    if (dbglevel < 2) return;
    // vsnprintf cuts a longer line to fit, with its terminating zero.
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Dbg_printf2("%s\n", buf);
}

void Pause(i32 us) { (void)us; }

i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) {
    (void)unr;
    (void)r;
    (void)g;
    (void)b;
    (void)fmt;
    // -1 tells the caller that no text slot was taken.
    return -1;
}
i32 armystrength(i32, i32) { return 0; }

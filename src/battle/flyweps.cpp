// Flying missiles: launched by ranged attacks, flown in ticks along straight lines, striking their
// cells on arrival; drawn as turning sprites or as trails of visual effects. A battle without a
// display runs the same ticks and strikes in the same order.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "base/dbg.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/screen/battlescreen.h"
#include "battle/strike.h"
#include "battle/show.h"
#include "world/weapon.h"
#include "gui/areaadders.h"
#include "world/battlesize.h"
#include "world/names.h"
#include "world/state.h"

flyweprec flywep[MAXFLYWEPS];
i32 highestflywep = -1;
i8 flywhacked[90000];

// The units marked in the current volley, so that a reset clears only those; past the list's end
// the whole table is cleared.
static i32 whacked[256];
static i32 nwhacked = 0;
static bool whackedoverflow = false;

static void markflywhacked(i32 u) {
    if (flywhacked[u]) return;
    flywhacked[u] = 1;
    if (nwhacked < static_cast<i32>(std::size(whacked)))
        whacked[nwhacked++] = u;
    else
        whackedoverflow = true;
}

void resetflywhacked() {
    if (whackedoverflow) {
        std::memset(flywhacked, 0, sizeof flywhacked);
        whackedoverflow = false;
    } else {
        for (i32 i = 0; i < nwhacked; i++) flywhacked[whacked[i]] = 0;
    }
    nwhacked = 0;
}

i32 flywepspeedconstant(i32 fly) {
    switch (fly) {
        case 1:
            return 23000;
        case 3:
            return 24000;
        case 4:
        case 9:
            return 34000;
        case 5:
        case 7:
            return 100000;
        case 8:
            return 64000;
        default:  // 2, 6 and unknown kinds
            return 14000;
    }
}

// The smallest integer whose square is at least v.
static i64 isqrtup(i64 v) {
    if (v <= 0) return 0;
    i64 r = static_cast<i64>(std::sqrt(static_cast<double>(v)));
    while (r * r < v) r++;
    while (r > 0 && (r - 1) * (r - 1) >= v) r--;
    return r;
}

i32 addflywep(i32 att, i32 w, i64 bonus, i32 kind, i32 sx, i32 sy, i32 tx, i32 ty, i32 area) {
    i32 i = 0;
    while (i < MAXFLYWEPS && i <= highestflywep && flywep[i].weapon != -1) i++;
    if (i >= MAXFLYWEPS) return 0;
    if (i > highestflywep) highestflywep = i;
    if (sx < 0 || sy < 0) {
        if (i == highestflywep) flywep[i].weapon = -1;  // the slot was taken by nothing
        return 0;
    }
    flyweprec& f = flywep[i];
    f.attacker = att;
    f.weapon = w;
    f.bonus = bonus;
    f.kind = kind;
    f.area = area;
    const i32 u = sx < bgwidth && sy < bgheight ? getbatunit(sx, sy) : -1;
    if (u >= 0) {
        f.startx = 2 * sx + unitwidth(u);
        f.starty = 2 * sy + unitheight(u);
    } else {
        f.startx = 2 * sx + 1;
        f.starty = 2 * sy + 1;
    }
    f.targetx = 2 * tx + 1;
    f.targety = 2 * ty + 1;
    const bool known = w >= 0 && w < maxweapons;
    f.fly = known ? weapon[static_cast<size_t>(w)].fly : 0;
    f.flyfx = known ? weapon[static_cast<size_t>(w)].flyfx : 0;
    f.progress = 0;
    if (f.fly == 9) {
        f.startx = f.targetx + 16;
        f.starty = f.targety + 40;
    }
    const i64 ddx = 50 * static_cast<i64>(f.startx - f.targetx), ddy = 50 * static_cast<i64>(f.starty - f.targety);
    i64 dist = isqrtup(ddx * ddx + ddy * ddy);
    if (dist < 1) dist = 1;
    f.speed = static_cast<i32>(flywepspeedconstant(f.fly) / dist);
    Dbg_printf2("addflywep: mode %d, fx %d, dist = %d, partspeed = %d\n", f.fly, f.flyfx, static_cast<i32>(dist),
                f.speed);
    return 1;
}

static void droptohighest() {
    while (highestflywep >= 0 && flywep[highestflywep].weapon == -1) highestflywep--;
}

i32 tickallflyweps(i32 maxticks) {
    if (maxticks == -1) maxticks = 99999;
    i32 t = 0;
    while (t < maxticks && highestflywep >= 0) {
        if (!output_bool) {
            // Nothing is drawn and the pause waits for nothing: the ticks before the next arrival
            // only move the missiles, so they are taken at once.
            i32 k = 0;
            for (i32 i = 0; i <= highestflywep; i++) {
                const flyweprec& f = flywep[i];
                if (f.weapon == -1) continue;
                const i32 s = f.speed > 1 ? f.speed : 1;
                const i32 left = 9999 - f.progress;
                const i32 n = left < 0 ? 1 : left / s + 1;
                if (k == 0 || n < k) k = n;
            }
            const i32 skip = k > 1 ? std::min(k - 1, maxticks - t) : 0;
            if (skip > 0) {
                for (i32 i = 0; i <= highestflywep; i++) {
                    flyweprec& f = flywep[i];
                    if (f.weapon != -1) f.progress += skip * (f.speed > 1 ? f.speed : 1);
                }
                t += skip;
                if (t >= maxticks) break;
            }
        }
        for (i32 i = 0; i <= highestflywep; i++) {
            flyweprec& f = flywep[i];
            if (f.weapon == -1) continue;
            f.progress += f.speed > 1 ? f.speed : 1;
            if (f.progress <= 9999) continue;
            const i32 x = f.targetx / 2, y = f.targety / 2;
            Dbg_printf2("flywep %d arrived at %d,%d\n", i, x, y);
            const i32 u = unitinsquare(x, y);
            // Free the slot first: the strike may launch missiles of its own.
            const flyweprec g = f;
            f.weapon = -1;
            if (u < 0 || !flywhacked[u]) {
                if (u >= 0) markflywhacked(u);
                doweaponattack(g.attacker, g.weapon, g.bonus, g.kind, x, y, g.area, 0);
            } else {
                Dbg_printf2("already flywhacked %s, skipping this one\n", unitname(u));
            }
        }
        droptohighest();
        t++;
        if (output_bool) {
            for (i32 i = 0; i <= highestflywep; i++) {
                const i32 k = flywep[i].fly;
                const bool emit = t % 4 == 0 || ((t & 1) && (k == 5 || k == 7)) ||
                                  (t % 4 == 2 && (k == 5 || k == 7 || k == 4 || k == 8));
                if (emit) drawflywep(i);
            }
        }
        Pause((delay * 25 + 5000) / 10000);
    }
    return t;
}

// The two ends and the current point of missile i on the screen.
static void flyweppoint(const flyweprec& f, f32* x0, f32* y0, f32* x1, f32* y1, f32* x, f32* y) {
    armypos2screencoord(f.startx / 2, f.starty / 2, x0, y0);
    armypos2screencoord(f.targetx / 2, f.targety / 2, x1, y1);
    if (f.startx & 1) *x0 += 0.5f * fightscale;
    if (f.starty & 1) *y0 += 0.5f * fightscale;
    if (f.targetx & 1) *x1 += 0.5f * fightscale;
    if (f.targety & 1) *y1 += 0.5f * fightscale;
    *y0 -= 0.1f * fightscale;
    *y1 -= 0.1f * fightscale;
    const f32 p = static_cast<f32>(f.progress) * 0.0001f;
    *x = *x0 + p * (*x1 - *x0);
    *y = *y0 + p * (*y1 - *y0);
}

void drawflywep(i32 i) {
    if (i < 0 || i >= MAXFLYWEPS || flywep[i].weapon == -1 || flywep[i].fly < 2) return;
    f32 x0, y0, x1, y1, x, y;
    flyweppoint(flywep[i], &x0, &y0, &x1, &y1, &x, &y);
    drawvisfx(flywep[i].flyfx, x, y);
}

void drawallflywepspr() {
    for (i32 i = 0; i <= highestflywep; i++) {
        const flyweprec& f = flywep[i];
        if (f.weapon == -1 || f.fly != 1) continue;
        f32 x0, y0, x1, y1, x, y, a, d;
        flyweppoint(f, &x0, &y0, &x1, &y1, &x, &y);
        GUIGetAngle(x0, y0, x1, y1, &a, &d);
        bs_csprite(3, f.flyfx, 4, x, y, 1.5f * fightscale, 1.5f * fightscale, 180 - a * 180 / 3.14159265f);
    }
}

i32 SlideTokens(i32 n) {
    if (n == -1) n = 999999;
    const i32 cells = bgwidth * BGMAXHEIGHT;
    if (!output_bool) {
        // Nothing is drawn: the n sweeps are made in one pass over the cells, with the same
        // offsets and the same count as sweep by sweep.
        const i32 step = static_cast<i32>(std::min<i64>(4LL * n, 1 << 20));
        i32 most = 0;
        for (i32 c = 0; c < cells; c++) {
            bgsquarerec& s = bgsquare[c];
            if (s.slidex == 0 && s.slidey == 0) continue;
            for (i16* v : {&s.slidex, &s.slidey}) {
                most = std::max(most, (std::abs(static_cast<i32>(*v)) + 3) / 4);
                *v = static_cast<i16>(*v > 0 ? std::max(*v - step, 0) : std::min(*v + step, 0));
            }
        }
        return std::min(most, n);
    }
    i32 moved = 0;
    for (i32 k = 0; k < n; k++) {
        bool changed = false;
        for (i32 y = 0; y < bgheight; y++)
            for (i32 x = 0; x < bgwidth; x++) {
                bgsquarerec& s = bgsquare[x * BGMAXHEIGHT + y];
                for (i16* v : {&s.slidex, &s.slidey}) {
                    if (*v == 0) continue;
                    *v = static_cast<i16>(*v > 0 ? std::max(*v - 4, 0) : std::min(*v + 4, 0));
                    changed = true;
                }
            }
        Pause(delay / 400);
        if (!changed) break;
        moved++;
    }
    return moved;
}

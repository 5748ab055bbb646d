// Summon strings: parsing, scaling and control of ritual summons.
#include "magic/summonstr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "magic/summoning.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/pickers.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"

// Reads digits from *p into *v; false when there are none or too many.
static bool readnumber(const char*& p, i32* v) {
    i32 n = 0, len = 0;
    while (*p >= '0' && *p <= '9') {
        // At most six digits are taken, so n stays at 999999 or less and cannot overflow; a
        // seventh makes the text invalid.
        if (++len > 6) return false;
        n = n * 10 + (*p - '0');
        p++;
    }
    *v = n;
    return len > 0;
}

// Reads from left to right and accepts a form only when the whole text is used up. "2d6-1" gives
// dice 2, sides 6 and base -1; "12x" is refused.
i32 parsenoa(const char* text, noacount* out) {
    *out = {0, 1, 0, 0};
    if (!text) return 0;
    if (strcmp(text, "c") == 0) {
        out->commander = 1;
        return 1;
    }
    const char* p = text;
    i32 a = 0;
    bool neg = *p == '-';
    if (neg) p++;
    if (!readnumber(p, &a)) return 0;
    if (*p == 0) {
        out->base = neg ? -a : a;
        return 1;
    }
    // A leading minus is good for a plain number only: "-3" passes, "-2d6" does not.
    if (neg || *p != 'd') return 0;
    p++;
    i32 sides = 0;
    if (!readnumber(p, &sides) || sides < 1) return 0;
    // Dice without +Z or -Z still add 1 to the roll.
    i32 base = 1;
    if (*p == '+' || *p == '-') {
        i32 sign = *p == '-' ? -1 : 1;
        p++;
        i32 z = 0;
        if (!readnumber(p, &z)) return 0;
        base = sign * z;
    }
    if (*p != 0) return 0;
    *out = {0, base, a, sides};
    return 1;
}

// Splits a part "count*name" into its count and name; the count text is empty without "*".
static void splitpart(char* part, char** count, char** name) {
    // Cuts at the first star, in place; both results point into the caller's buffer and live as
    // long as it does.
    char* star = strchr(part, '*');
    if (!star) {
        *count = nullptr;
        *name = part;
        return;
    }
    *star = 0;
    *count = part;
    *name = star + 1;
}

i32 summonstr2(i32 unit, i32 pct, i32 player, i32 x, i32 y, const char* str, i32 chance, i32 scale, i32 add,
               i32 failowner) {
    if (unit < 0 || !str) return 0;
    char buf[SUMMONSTRLEN];
    snprintf(buf, sizeof buf, "%s", str);
    // Near summoning needs both x and player at -1. If only one is given, the other is filled in
    // from the unit's owner or square and the summoning is a far one.
    bool far = !(x == -1 && player == -1);
    i32 owner = player == -1 ? unitowner(unit) : player;
    if (x == -1) getpos(unit, &x, &y);
    // Whole-number percent: chance 50 with pct 150 gives 75.
    i32 base = chance * pct / 100;
    // Stays -1 until the first known monster settles it for the whole string.
    i32 control = -1;
    i32 found = 0;
    char* part = buf;
    while (part) {
        char* next = strstr(part, " & ");
        if (next) {
            *next = 0;
            next += 3;
        }
        char *ctext, *name;
        splitpart(part, &ctext, &name);
        noacount nc{0, 1, 0, 0};
        // A count that cannot be read is reported and treated as a plain 1; the part is not
        // dropped.
        if (ctext && !parsenoa(ctext, &nc)) {
            fprintf(stderr, "***** unknown noa: %s\n", ctext);
            nc = {0, 1, 0, 0};
        }
        // A commander keeps -1, the count both summoning functions read as one commander; scale
        // and add do not touch it.
        i32 total = -1;
        if (!nc.commander) {
            // With scale 150 and add 1, "2d6+3" gives a count of 150 * 3 / 100 + 1 = 5 and 3 dice,
            // so the total is 5 + halfdice(6, 3).
            i32 count = scale * nc.base / 100 + add;
            i32 dice = nc.dice;
            if (dice > 0) {
                dice = scale * dice / 100;
                // A small scale never removes the dice: 1 die at scale 20 comes to 0 and is raised
                // to 1.
                if (dice < 1) dice = 1;
            }
            total = count + (dice > 0 ? halfdice(nc.sides, dice) : 0);
            // A negative total must not get through, as -1 would ask for a commander. The 0 is
            // refused by both summoning functions.
            if (total < 0) total = 0;
            Dbg_printf("summonstr %d*%d+%d '%s' '%s', chance %d, targplayer %d, targx %d\n", dice, nc.sides, count,
                       ctext ? ctext : "", name, control, player, x);
        }
        Dbg_printf2("summonstr (final %d) '%s'\n", total, name);
        i32 m = monname2nbr(name, 0);
        if (m >= 0) {
            if (control < 0) {
                // Values from 900 up go on unchanged, so summoning2 can still tell raised from
                // constructed units.
                if (chance >= 900) {
                    control = chance;
                } else {
                    i32 c = base;
                    i32 sc = getmonfx(m, fx_summoncontrol);
                    // A monster's own control value replaces the chance: 40 with pct 150 gives 60.
                    if (sc != 0) c = sc * pct / 100;
                    // The outcome is passed on as 100 or 0, which decides summoning2's own roll in
                    // advance, so all parts share one fate.
                    control = GFARAND(100) < c ? 100 : 0;
                }
            }
            if (!far)
                summoning2(unit, name, control, total, failowner);
            else
                farsummoning(unit, name, total, owner, x, y);
            // Counts names that were recognised, even when the summoning itself made nothing.
            found++;
        }
        part = next;
    }
    return found;
}

i32 decodesummonstr(const char* str, char* dest, i32 n) {
    if (!str) return -1;
    char buf[SUMMONSTRLEN];
    snprintf(buf, sizeof buf, "%s", str);
    char* s = buf;
    if (*s == '(') {
        char* close = strchr(s, ')');
        s = close ? close + 1 : s + strlen(s);
    }
    char* amp = strstr(s, " & ");
    // Keeps the first part only: "c*King of Rain & 2d4*Rain Warrior" ends up as "King of Rain".
    if (amp) *amp = 0;
    char* star = strchr(s, '*');
    char* name = star ? star + 1 : s;
    if (dest && n > 0) snprintf(dest, static_cast<size_t>(n), "%s", name);
    i32 m = monname2nbr(name, 1);
    Dbg_printf("decodess %s -> %s (%d)\n", str, name, m);
    return m;
}

// Code 20213 reads as 3 + dice(3, 1) + dice(6, 2) + dice(10, 0) - 2. The sum has no floor, so the
// last digit can take it below 0.
i32 rollnoa(i32 code) {
    if (code == 0) return 1;
    if (code < 0) return 0;
    i32 r = code % 10;
    r += dice(3, code / 10 % 10);
    r += dice(6, code / 100 % 10);
    r += dice(10, code / 1000 % 10);
    r -= code / 10000 % 10;
    return r;
}

void deaddeviation(i32 radius, i32 tries, i32* x, i32* y, i32 avoidx, i32 avoidy) {
    i32 bx = -1, by = -1, best = 0;
    for (i32 t = 0; t < tries; t++) {
        // The offset runs from -radius to radius, and each try starts from the original point, not
        // from the best so far.
        i32 cx = *x + GFARAND(2 * radius + 1) - radius;
        i32 cy = *y + GFARAND(2 * radius + 1) - radius;
        worldclip(&cx, &cy);
        if (cx == avoidx && cy == avoidy) continue;
        // The random factor lets a poorer square win: 3 corpses times 5 beat 10 corpses times 1.
        i32 score = onmap(cx, cy) ? square[cx][cy].dead[1] * die(5) : 0;
        // Starting from 0 with a strict comparison, a square without corpses is never chosen.
        if (score > best) {
            best = score;
            bx = cx;
            by = cy;
        }
    }
    *x = bx;
    *y = by;
}

void horrordeviation(i32 radius, i32 tries, i32* x, i32* y) {
    i32 dx = *x, dy = *y;
    // 0 to 24 are 25 of 100 results; each axis then shifts by -1, 0 or 1.
    if (GFARAND(100) <= 24) {
        dx = *x + GFARAND(3) - 1;
        dy = *y + GFARAND(3) - 1;
    }
    i32 best = 0;
    for (i32 t = 0; t < tries; t++) {
        i32 cx = *x + GFARAND(2 * radius + 1) - radius;
        i32 cy = *y + GFARAND(2 * radius + 1) - radius;
        worldclip(&cx, &cy);
        i32 score = getsquarefx(-1, cx, cy, fx_attracthorrors, 1);
        // A lure overrides the small drift; with no lure in the sample the drift stands.
        if (score > best) {
            best = score;
            dx = cx;
            dy = cy;
        }
    }
    // The drift has not been clipped yet and may lie outside the world.
    worldclip(&dx, &dy);
    *x = dx;
    *y = dy;
}

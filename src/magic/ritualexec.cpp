// Ritual execution: the walk of the effect list. The codes of summoning, of the caster and units
// and of the world are performed by performritualcode (ritualcodes.cpp); this file holds the
// walk, its branches and the targeting codes.
#include "magic/ritualexec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "magic/powers.h"
#include "magic/seams.h"
#include "magic/summonstr.h"
#include "world/army.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "ui/seams.h"
#include "world/unitfx.h"
#include "world/unithooks.h"
#include "world/orders.h"
#include "worldgen/randloc.h"

// Runs one ritual from choice of summon string to payment. executeritual fills a caststate with
// the caster, its square and default values, then walks the effect list, offering each entry to
// targetcode and then to performritualcode. Targeting entries set the square, plane or unit on
// which later entries act. A paying cast is checked before the walk and charged after it, so an
// abort returns before payritual; effects already performed stay.
void choosesummonstring(caststate& s) {
    const ritualrec& r = ritual[s.rnr];
    i32 n = ritualsummoncount(s.rnr);
    // -2 draws from all strings, -1 draws from base onwards, and 0 or 1 names the string to try
    // first.
    i32 mode = -2, base = 0;
    i32 v = ritfx32(s.rnr, rfx_firstchance);
    if (v > 0 && n >= 2) {
        mode = GFARAND(100) < v ? 0 : -1;
        base = 1;
    }
    i32 w = ritfx32(s.rnr, rfx_secondchance);
    // Considered only when the first string was not chosen. With both chances at 50 and four
    // strings, the first try takes string 0 half the time, string 1 a quarter, and strings 2 and 3
    // share the rest.
    if (w > 0 && n >= 3 && mode != 0) {
        mode = GFARAND(100) < w ? 1 : -1;
        base = 2;
    }
    s.summoncount = n;
    s.summonindex = -1;
    s.summon[0] = 0;
    if (n == 0) return;
    i32 index = 0;
    bool ok = false;
    // A string that fails a test below is drawn again. A chosen string gets only the first try,
    // and later tries draw from base onwards. After 1001 failures the last one drawn is used all
    // the same.
    for (i32 t = 0; t < 1001 && !ok; t++) {
        if (mode == -2)
            index = GFARAND(n);
        else if (mode >= 0 && t == 0)
            index = mode;
        else
            index = base + GFARAND(n - base);
        const char* str = r.summon[index];
        ok = true;
        // A leading number in brackets is a terrain requirement for the caster's square; atoi
        // stops at the closing bracket.
        if (str[0] == '(' && !terrreqok(atoi(str + 1), s.cx, s.cy)) ok = false;
        if (ok) {
            i32 m = decodesummonstr(str, nullptr, 0);
            // A unique monster that is still counted as present rules the string out. Strings that
            // decode to no monster skip this test.
            if (m >= 0 && getmonfx(m, fx_unique) > 0 && countmonsters2(-1, -1, m, -2) > 0) ok = false;
        }
    }
    if (!ok) Dbg_printf("*** failed to find legal summoning string for %s in %s\n", r.name, locationstr(s.cx, s.cy));
    s.summonindex = index;
    snprintf(s.summon, sizeof s.summon, "%s", r.summon[index]);
    if (s.summon[0] == '(') {
        char* close = strchr(s.summon, ')');
        // Drops the bracketed prefix, which summoning has no use for. The ranges overlap, hence
        // memmove, and the extra 1 carries the terminator along.
        if (close) memmove(s.summon, close + 1, strlen(close + 1) + 1);
    }
    Dbg_printf3("attrstr '%s' (%d/%d)\n", s.summon, index, n);
}

// The target square picked by the player, or the given one.
static void picktarget(caststate& s, i32 x, i32 y) {
    if (s.interactive) {
        chooselocation("Target ritual where?", &s.tx, &s.ty);
    } else {
        s.tx = x;
        s.ty = y;
    }
}

static i32 abortloc(const char* line) {
    Dbg_printf("%s", line);
    return -2;
}

// Performs one walk-control or targeting code; 1 done, 0 not such a code, below 0 an abort.
static i32 targetcode(caststate& s, i32 code, i32 v, i32 x, i32 y) {
    switch (code) {
        case rfx_target:
            picktarget(s, x, y);
            if (v == 2) {
                deaddeviation(5, 100, &s.tx, &s.ty, s.cx, s.cy);
            } else if (v == 3 || v == 4) {
                // Values 3 and 4 keep the square only if a unit there has fx_mirror in 1..9, or
                // exactly 4. Otherwise the target becomes -1 and the check below aborts.
                i32 lo = v == 3 ? 1 : 4, hi = v == 3 ? 9 : 4;
                if (getrandomunit2(s.tx, s.ty, fx_mirror, lo, hi) < 0) s.tx = s.ty = -1;
            } else if (v == 5) {
                horrordeviation(1, 10, &s.tx, &s.ty);
            }
            if (s.tx < 0 || s.ty < 0) return abortloc("ritual aborted due to no good target loc\n");
            return 1;
        case rfx_targetterr:
            picktarget(s, x, y);
            if (!terrreqok(v, s.tx, s.ty)) return abortloc("ritual aborted due to no good target loc\n");
            return 1;
        case rfx_autotarget:
            if (v == 5) {
                // The citadel belongs to setplayer, which is the caster's player unless an
                // rfx_setplayer entry came before.
                s.tx = citadelx[s.setplayer];
                s.ty = citadely[s.setplayer];
                if (s.tx < 0) return abortloc("ritual aborted due to no good target loc5\n");
            } else if (v == 3) {
                bool found = false;
                // Draws commanders until one fits: alive, on the map, owned by a player 0..15
                // outside the caster's team, and standing on a square the caster's player knows at
                // level 1 or less.
                for (i32 t = 0; t < 100000 && !found; t++) {
                    i32 c = GFARAND(highestcommander + 1);
                    i32 cu = com2unit(c);
                    if (cu < 0) continue;
                    i32 o = unitowner(cu);
                    if (o < 0 || o > 15 || sameteam(o, s.p) || unit[cu].hp <= 0 || unit[cu].x < 0) continue;
                    getpos(cu, &s.tx, &s.ty);
                    found = getknownby(s.p, s.tx, s.ty) <= 1;
                }
                if (!found) return abortloc("ritual aborted due to no good target loc3\n");
            } else {
                randomlocation2(s.tplane, 1, 0, 0, -1, -1, &s.tx, &s.ty);
                if (v == 2) deaddeviation(10, 200, &s.tx, &s.ty, -1, -1);
                Dbg_printf("randomloc %d,%d (plane %d)\n", s.tx, s.ty, s.tplane);
                if (s.tx < 0 || s.ty < 0) return abortloc("ritual aborted due to no good target loc\n");
            }
            return 1;
        case rfx_randterrloc:
            for (i32 t = 0; t < 100000; t++) {
                // Draws from 1 to size - 2, so the outermost squares are never picked.
                s.tx = 1 + GFARAND(worldxsize - 2);
                s.ty = 1 + GFARAND(worldysize - 2);
                if (terrreqok(v, s.tx, s.ty)) {
                    Dbg_printf("randterrloc got %s\n", locationstr(s.tx, s.ty));
                    return 1;
                }
            }
            return abortloc("ritual aborted due to no good target loc terr\n");
        case rfx_randnewloc:
            for (i32 t = 1; t <= 100000; t++) {
                s.tx = 1 + GFARAND(worldxsize - 2);
                s.ty = 1 + GFARAND(worldysize - 2);
                if (!terrreqok(v, s.tx, s.ty)) continue;
                if (s.tplane >= 0 && coord2plane(s.tx, s.ty) != s.tplane) continue;
                i32 k = getknownby(s.p, s.tx, s.ty);
                // The demand on knowledge is relaxed as tries run out: before try 20000 the square
                // must be unknown, before 40000 level 1 will do, and after that it no longer
                // matters. Terrain and plane are never relaxed.
                if (t < 20000 ? k != 0 : t < 40000 ? k > 1 : false) continue;
                Dbg_printf("randnewloc got %s\n", locationstr(s.tx, s.ty));
                return 1;
            }
            return abortloc("ritual aborted due to no good target loc terr\n");
        case rfx_randnewlocplanes:
            for (i32 t = 1; t <= 100000; t++) {
                s.tx = 1 + GFARAND(worldxsize - 2);
                s.ty = 1 + GFARAND(worldysize - 2);
                i32 pl = coord2plane(s.tx, s.ty);
                // Plane 3 is reached only by a ritual already aimed at it, even after the plane
                // test below is dropped.
                if (!terrreqok(v, s.tx, s.ty) || (pl == 3 && s.tplane != 3)) continue;
                i32 k = getknownby(s.p, s.tx, s.ty);
                bool good;
                // Here the plane gives way first: it counts before try 20000, an unknown square is
                // still required before 50000, level 1 is enough before 70000, and then anything
                // with fitting terrain passes.
                if (t < 20000)
                    good = (s.tplane < 0 || pl == s.tplane) && k == 0;
                else if (t < 50000)
                    good = k == 0;
                else if (t < 70000)
                    good = k <= 1;
                else
                    good = true;
                if (!good) continue;
                Dbg_printf("newlocplanes got %s\n", locationstr(s.tx, s.ty));
                return 1;
            }
            return abortloc("ritual aborted due to no good target loc terr\n");
        case rfx_setplane:
            // -1 draws plane 0..5 evenly. -2 gives plane 2 in 15% of casts, plane 3 in about 13%
            // and plane 0 in about 72%, since each roll above 14 has an 85% chance.
            if (v == -1) {
                v = GFARAND(6);
            } else if (v == -2) {
                v = 2;
                if (GFARAND(100) > 14) {
                    v = 3;
                    if (GFARAND(100) > 14) v = 0;
                }
            }
            s.tplane = v;
            Dbg_printf("setplane to %d\n", v);
            return 1;
        case rfx_shiftplane: {
            i32 q = coord2plane(s.tx, s.ty);
            if (q < 0) return 1;
            // A negative value works both ways: -3 leads from plane 0 to plane 3 and from other
            // planes back to 0. A target on no plane, or a destination not in use, leaves
            // everything as it is without an abort.
            if (v < 0) v = q == 0 ? -v : 0;
            if (!planeinuse(v)) return 1;
            s.tplane = v;
            s.tx = s.tx - plane[q].x + plane[v].x;
            s.ty = s.ty - plane[q].y + plane[v].y;
            return 1;
        }
        case rfx_pickmirror:
            s.tunit =
                v == -1 ? getrandomunit2(s.cx, s.cy, fx_mirror, 1, 9) : getrandomunit2(s.cx, s.cy, fx_mirror, v, v);
            if (s.tunit < 0) {
                Dbg_printf("ritual aborted due to no available mirror\n");
                return -5;
            }
            return 1;
        case rfx_pickunitfx: {
            i32 t = -1;
            if (!s.interactive)
                t = getrandomunit2(s.tx, s.ty, v, 1, 99999);
            else if (unithook.chooseunit)
                t = unithook.chooseunit("Select Target Unit", s.tx, s.ty, 1, 0);
            // Checked again because the chooser is not told which effect is needed, so the player
            // may pick a unit without it.
            if (t >= 0 && getunitfx(t, v, 1) < 1) t = -1;
            if (t < 0) {
                Dbg_printf("ritual aborted, no good target unit selected\n");
                return -3;
            }
            s.tunit = t;
            return 1;
        }
        case rfx_selfunit:
            s.tunit = s.u;
            return 1;
        case rfx_closescreen:
            // Changes only what executeritual returns after a completed walk, 2 instead of 1.
            s.result = 2;
            return 1;
        case rfx_centerview:
            if (s.interactive) centerview(s.tx, s.ty);
            return 1;
        case rfx_centercom:
            if (s.interactive) maybecenterview(s.cnr);
            return 1;
        default:
            return 0;
    }
}

i32 executeritual(i32 cnr, i32 rnr, i32 x, i32 y, i32 pct, i32 pay) {
    if (rnr > 999) bug("er: bad rnr");
    if (cnr < 0 || rnr < 1) return -1;
    i32 u = com2unit(cnr);
    if (u < 0) bug("exer: bad u");
    i32 p = unitowner(u);
    if (p < 0) bug("exer: bad p");
    caststate s{};
    s.cnr = cnr;
    s.u = u;
    s.p = p;
    getpos(u, &s.cx, &s.cy);
    if (s.cx < 0 || s.cy < 0) return -1;
    // A paying cast is never free: the payment is checked before anything happens.
    if (pay && canpayritual(cnr, rnr, pct, 1) < 1) return 0;
    const ritualrec& r = ritual[rnr];
    s.rnr = rnr;
    s.lvl = getcomfx(cnr, r.school, 0);
    // An x of -999 means that the player picks targets; otherwise x and y are the target given by
    // the caller.
    s.interactive = x == -999;
    s.tx = s.cx;
    s.ty = s.cy;
    s.tplane = coord2plane(s.cx, s.cy);
    s.tunit = u;
    s.setplayer = p;
    s.failplayer = 16;
    s.scale = 100;
    i32 ctl = ritfx32(rnr, rfx_control);
    // A control value of 0, which is also what a ritual without the code reads, becomes 999.
    s.control = ctl == 0 ? 999 : ctl;
    s.flagtreq = -1;
    s.pct = pct;
    s.result = 1;
    s.sendcom = -1;
    Dbg_printf("executeritual: %s\n", r.name);
    choosesummonstring(s);
    i32 skip = 0, onlynext = 0;
    for (i32 i = 0; i < RITFX; i++) {
        i32 code = r.fx[i].code;
        if (code < 1) break;
        if (skip > 0) {
            skip--;
            continue;
        }
        i32 v = static_cast<i32>(r.fx[i].value);
        // The roll decides between two paths. On success the next k entries are performed and the
        // walk ends; on failure they are skipped and the walk goes on behind them. rfx_branch2
        // with 30 performs just the next two entries in 30% of casts and passes over them in the
        // rest.
        if (code >= rfx_branch1 && code <= rfx_branch3) {
            i32 k = code - rfx_branch1 + 1;
            if (GFARAND(100) < v) {
                onlynext = k;
                continue;
            }
            skip = k;
        } else {
            i32 res = targetcode(s, code, v, x, y);
            if (res == 0) res = performritualcode(s, code, r.fx[i].value);
            if (res < 0) return res;
            // Codes in 900..1050 that no handler knows pass silently, because some are only read
            // by look-up, such as rfx_masterycost in ritualcostmod.
            if (res == 0 && (code < 900 || code > 1050)) bugv("unknown ritual fx: %d (%s)", code, r.name);
        }
        if (onlynext > 0 && --onlynext == 0) break;
    }
    if (pay && payritual(cnr, rnr, pct, 1) < 1) return 0;
    performedritual(cnr);
    // Sent once after the walk and the payment, however many entries asked for it.
    if (s.sendcom >= 0) {
        Dbg_printf("send %s to server\n", fullunitname(u));
        notechangedunit(u);
    }
    return s.result;
}

// Casting checks and the repeat rituals.
#include "magic/castcheck.h"

#include <array>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "base/switches.h"
#include "magic/enchant.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "magic/ritualexec.h"
#include "magic/powers.h"
#include "worldgen/society.h"
#include "magic/summonstr.h"
#include "world/army.h"
#include "world/deadgems.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/orders.h"
#include "world/planes.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "worldgen/portal.h"
#include "worldgen/randloc.h"

// Answers whether a commander may learn, see, cast or usefully cast a ritual, and carries the cast
// out, once on order or as a standing repeat. A cast passes cancastritual, which looks mainly at
// the caster, then cancastritualhere, which looks at the square; castritual then orders payment,
// choice of target and execution, and the repeats go through it too. The standing order is kept in
// the commander's repritual and replevel. Some checks draw random numbers, so adding, dropping or
// moving one changes later results.
static bool validcom(i32 cnr) { return cnr >= 0 && cnr <= highestcommander && cnr < MAXCOMMANDERS; }

i32 knowsrit(i32 cnr, i32 rnr) {
    if (!validcom(cnr)) return 0;
    for (i16 r : com[cnr].rituals) {
        // The list ends at its first entry below 1: with 12, 40, 0, 77 the commander knows 12 and
        // 40 but not 77. Removing a ritual must therefore close the gap.
        if (r < 1) return 0;
        if (r == rnr) return 1;
    }
    return 0;
}

// The rituals of each school 501..544 and level 1..3 in record order, computed once from the
// constant table: the computer players ask for them thousands of times a month.
struct schoollists {
    // The first index is the school minus 500, so 501 is 1 and 544 is 44; the second is the level
    // itself. Index 0 of either is filled but never asked for by getrandomrit.
    std::array<std::array<std::vector<i32>, 4>, 45> byschool;
    schoollists() {
        for (i32 r = 1; r < MAXRITUALS; r++) {
            i32 s = ritual[r].school, l = ritual[r].level;
            if (s >= 500 && s <= 544 && l >= 0 && l <= 3) byschool[s - 500][l].push_back(r);
        }
    }
};

i32 getrandomrit(i32 school, i32 level) {
    if (school >= 501 && school <= 544 && level >= 1 && level <= 3) {
        // Built at the first such call and kept, so a later change to the ritual table would not
        // show here.
        static const schoollists lists;
        const std::vector<i32>& v = lists.byschool[school - 500][level];
        // Nothing is drawn when nothing matches. Otherwise one draw picks from the matches in
        // record order, exactly as the scan below does, so both ways give the same ritual for the
        // same draw.
        if (v.empty()) return 0;
        return v[GFARAND(static_cast<i32>(v.size()))];
    }
    // Serves the -1 wildcards and any school or level outside the lists: school 510 with level -1
    // gathers that school's rituals of every level.
    i32 found[MAXRITUALS];
    i32 n = 0;
    for (i32 r = 1; r < MAXRITUALS; r++)
        if ((school == -1 || ritual[r].school == school) && (level == -1 || ritual[r].level == level)) found[n++] = r;
    if (n == 0) return 0;
    return found[GFARAND(n)];
}

// Either effect stands in for a school level below the ritual's mastery value when learning,
// seeing and casting are checked.
static bool hasmasteryform(i32 u) {
    return getunitfx(u, fx_masteryshift, 0) != 0 || getunitfx(u, fx_masterytag, 0) != 0;
}

i32 canlearnrit(i32 cnr, i32 rnr) {
    if (rnr < 1 || rnr >= MAXRITUALS || !validcom(cnr) || com[cnr].unr < 0) return 0;
    i32 u = com[cnr].unr;
    const ritualrec& r = ritual[rnr];
    i32 lvl = getunitfx(u, r.school, 1);
    i32 sur = getunitfx(u, fx_ritualcost, 1);
    i32 v = ritfx32(rnr, rfx_mastery);
    if (v > 0 && !hasmasteryform(u) && lvl < v) return 0;
    if (ritfx32(rnr, rfx_pact) > 0 && getunitfx(u, fx_maypact, 0) == 0) return 0;
    if ((r.flags & ritflag_nodemons) && isdemon(u)) return 0;
    if ((r.flags & ritflag_noundead) && isundead(u)) return 0;
    if ((r.flags & ritflag_nosurcharge) && sur > 0) return 0;
    v = ritfx32(rnr, rfx_needcomfx);
    // This must stay the last test, because it returns the answer outright when an effect is
    // needed.
    if (v >= 1) return getunitfx(u, v, 1) > 0 ? 1 : 0;
    return 1;
}

i32 getrandomunknownrit(i32 cnr, i32 school, i32 level) {
    // The limit ends the search when the commander knows everything on offer. A negative cnr
    // always ends in -1, since canlearnrit refuses it.
    for (i32 i = 0; i < 1000; i++) {
        i32 r = getrandomrit(school, level);
        if (cnr >= 0 && knowsrit(cnr, r)) continue;
        // getrandomrit's 0 for no match is refused here as well, so it is never handed out as a
        // ritual.
        if (canlearnrit(cnr, r)) return r;
    }
    return -1;
}

i32 canseeritual(i32 cnr, i32 rnr) {
    i32 u = com2unit(cnr);
    if (cnr < 0 || u < 0 || rnr < 1 || rnr >= MAXRITUALS) return 0;
    const ritualrec& r = ritual[rnr];
    i32 lvl = getunitfx(u, r.school, 0);
    // Comes before the mastery test, so a mastery form does not excuse a school level below the
    // ritual's own level.
    if (r.level > lvl) return 0;
    i32 v = ritfx32(rnr, rfx_onlylevel);
    if (v > 0) {
        // The level must be exactly v and the highest of all schools: with v 2, a caster at 2 here
        // but 3 in another school does not see the ritual.
        if (lvl != v) return 0;
        for (i32 s = 501; s <= 544; s++)
            if (getunitfx(u, s, 0) > lvl) return 0;
    }
    v = ritfx32(rnr, rfx_mastery);
    if (v >= 1 && lvl < v) return hasmasteryform(u) ? 1 : 0;
    return 1;
}

i32 cancastritual(i32 cnr, i32 rnr) {
    i32 u = com2unit(cnr);
    if (cnr < 0 || u < 0 || rnr < 1 || rnr >= MAXRITUALS) return -1;
    if (!canseeritual(cnr, rnr)) return -1;
    // An enchantment that could not be laid would be paid for nothing.
    if ((hasritualfx(rnr, rfx_ench) || hasritualfx(rnr, rfx_globalench)) && !enchroom()) return -1;
    const ritualrec& r = ritual[rnr];
    i32 m = unit[u].mnr;
    u64 mask = static_cast<u64>(getritualfx(rnr, rfx_notmonres));
    // The two 32-bit words are joined with res[0] as the high half, so mask bit 32 tests bit 0 of
    // res[0]. One shared bit is enough to refuse.
    if (mask && m >= 0 && ((static_cast<u64>(mondata[m].res[0]) << 32 | mondata[m].res[1]) & mask)) return -1;
    mask = static_cast<u64>(getritualfx(rnr, rfx_notunitben));
    if (mask && (unit[u].ben & mask)) return -1;
    i32 x, y;
    getpos(u, &x, &y);
    // Only a stationary caster is refused for its terrain here; cancastritualhere tests the target
    // square for every caster.
    if (r.treq != -1 && isstationary(u) && !terrreqok(r.treq, x, y)) return -1;
    if (hasritualfx(rnr, rfx_onplane)) {
        i32 v = ritfx32(rnr, rfx_onplane);
        if (v != 999 && v != coord2plane(x, y)) return -1;
    }
    i32 v = ritfx32(rnr, rfx_learnrituals);
    // The ritual found is thrown away, as only its existence counts. The search draws random
    // numbers, so its place among the tests decides which refusals come without draws.
    if (v > 0 && getrandomunknownrit(cnr, r.school, v) < 1) return -1;
    v = ritfx32(rnr, rfx_pickmirror);
    if (v > 0 && getrandomunit2(x, y, fx_mirror, v, v) < 0) return -2;
    if (v == -1 && getrandomunit2(x, y, fx_mirror, 1, 9) < 0) return -2;
    v = ritfx32(rnr, rfx_needcomfx);
    if (v != 0 && getcomfx(cnr, v, 1) < 1) return -1;
    v = ritfx32(rnr, rfx_mastery);
    if (v > 0 && getunitfx(u, r.school, 0) < v && !hasmasteryform(u)) return -1;
    if (ritfx32(rnr, rfx_needhomeportal) != 0 && countportals2(unitowner(u), -1, 2) < 1) return -1;
    return 1;
}

// First monster type named by summon string k (1..16 as the codes count them), as a name.
static bool summonname(i32 rnr, i32 k, char* name, i32 n) {
    if (k < 1 || k > RITSUMMONS || k > ritualsummoncount(rnr)) return false;
    // Codes count from 1 and the array from 0, so k = 3 reads summon[2]. When this gives false,
    // the callers skip their count and do not refuse.
    return decodesummonstr(ritual[rnr].summon[k - 1], name, n) >= 0;
}

i32 cancastritualhere(i32 cnr, i32 rnr, i32 x, i32 y) {
    i32 u = com2unit(cnr);
    if (cnr < 0 || u < 0) return 0;
    i32 owner = unitowner(u);
    if (x == -999) getpos(u, &x, &y);
    if (rnr >= MAXRITUALS) return 0;
    if (!terrreqok(rnr >= 0 ? ritual[rnr].treq : -1, x, y)) return 0;
    // Ritual 0 or below is asked about terrain only.
    if (rnr <= 0) return 1;
    if (ritfx32(rnr, rfx_reducetown) > 0 && !reducetown(owner, x, y, 0)) return 0;
    char name[SUMMONSTRLEN];
    i32 v = ritfx32(rnr, rfx_strhere);
    if (v >= 1 && v <= 16 && summonname(rnr, v, name, sizeof name) && countmonsters(x, y, name) > 0) return 0;
    v = ritfx32(rnr, rfx_strworld);
    if (v >= 1 && v <= 16 && summonname(rnr, v, name, sizeof name) && countmonsters(-1, -1, name) > 0) return 0;
    v = ritfx32(rnr, rfx_ench);
    // Only the owner's own enchantment of this kind stands in the way; another player's on the
    // same square does not.
    if (v > 0 && countsquareench(owner, v, x, y) > 0) return 0;
    v = ritfx32(rnr, rfx_needench);
    if (v > 0 && countsquareench(owner, v, x, y) < 1) return 0;
    v = ritfx32(rnr, rfx_globalench);
    // Global enchantments are stored at x = -2, so this finds the owner's wherever the caster
    // stands.
    if (v > 0 && countsquareench(owner, v, -2, -2) > 0) return 0;
    v = ritfx32(rnr, rfx_nounitfx);
    if (v > 0 && getrandomunit2(x, y, v, 1, 999999) >= 0) return 0;
    i32 t = getterrain(x, y);
    u32 fort = t >= 0 ? terrdata[t].fort : 0;
    u32 b = static_cast<u32>(ritfx32(rnr, rfx_needfort));
    // Every needed bit must be present, while one forbidden bit is enough below. With fort 2, a
    // needfort of 6 refuses because 2 & 6 is 2, and a nofort of 6 refuses too.
    if (b != 0 && (fort & b) != b) return 0;
    b = static_cast<u32>(ritfx32(rnr, rfx_nofort));
    if (b != 0 && (fort & b) != 0) return 0;
    if (ritfx32(rnr, rfx_promote) == 0) return 1;
    i32 n = ritualsummoncount(rnr);
    if (n == 0) return 0;
    i32 total = 0;
    // Only every second string is counted: with n = 4, strings 0 and 2. One matching unit in the
    // owner's army here is enough.
    for (i32 k = 0; k < n; k += 2) total += countarmy2(owner, x, y, ritual[rnr].summon[k], 0);
    return total > 0 ? 1 : 0;
}

i32 pointlessritual(i32 cnr, i32 rnr) {
    i32 u = com2unit(cnr);
    if (cnr < 0 || u < 0 || rnr < 0 || rnr >= MAXRITUALS) return 1;
    i32 x, y;
    getpos(u, &x, &y);
    if (x < 0 || y < 0) return 1;
    if (rnr == 0) return 0;
    u64 v = static_cast<u64>(getritualfx(rnr, rfx_squareflag));
    if (v != 0 && onmap(x, y)) {
        // The sign bit is spread over the upper half, so 0x80000000 becomes 0xFFFFFFFF80000000 and
        // can match a flag value widened the same way.
        u64 spec = static_cast<u64>(static_cast<i64>(static_cast<i32>(square[x][y].spec)));
        if ((spec & v) == v) return 1;
    }
    i32 insane = com[cnr].insanity;
    if (ritfx32(rnr, rfx_raisedead) > 0 && (getdead(x, y, 0) + getdead(x, y, 1) <= 9 || insane > 35)) return 1;
    // Kind 4 counts double and the sum must reach 10: three of each kind give 3 + 6 = 9, which is
    // pointless, while four and three give 10.
    if (ritfx32(rnr, rfx_raiseanimals) >= 1 && (getdead(x, y, 3) + 2 * getdead(x, y, 4) <= 9 || insane > 35)) return 1;
    return 0;
}

const char* castritualcheck(i32 cnr, i32 rnr) {
    if (cancastritual(cnr, rnr) <= 0 || cancastritualhere(cnr, rnr, -999, -999) <= 0)
        return "Not possible at the moment";
    return nullptr;
}

void (*ritualcasthook)(i32 unr, i32 rnr) = nullptr;

i32 castritual(i32 cnr, i32 rnr, i32 x, i32 y, i32 pct, i32 how, casttarget target) {
    if ((how & CAST_CHECKED) == 0 && castritualcheck(cnr, rnr)) return CAST_REFUSED;
    orderscope order(comowner(cnr));
    // Read before the effects run, so the hook gets the unit that cast, whatever the ritual does
    // to the commander.
    const i32 unr = com2unit(cnr);
    i32 res;
    if (how & CAST_PAYAFTER) {
        if (target) target(&x, &y);
        res = executeritual(cnr, rnr, x, y, pct, 1);
    } else {
        // The target is picked only after this succeeds, so an unpaid cast draws no random square.
        if (payritual(cnr, rnr, pct, 0) <= 0) return CAST_UNPAID;
        if (target) target(&x, &y);
        res = executeritual(cnr, rnr, x, y, pct, 0);
    }
    if (res > 0 && ritualcasthook) ritualcasthook(unr, rnr);
    return res;
}

void setrepeatritual(i32 cnr, i32 rnr, i32 pct) {
    if (cnr < 0 || cnr >= MAXCOMMANDERS) return;
    com[cnr].repritual = static_cast<i16>(rnr);
    com[cnr].replevel = pct;
}

void clearrepeatritual(i32 cnr) { setrepeatritual(cnr, 0, 0); }

static void mainworldsquare(i32* x, i32* y) { randomlocation(0, 0, -1, -1, x, y); }

// One cast of the repeat on a random main-world square drawn after the payment: the execution's
// result, or 0 when a check or the payment failed.
static i32 repeatcast(i32 c, i32 r, i32 pct) {
    // The checks look at the caster's own square; the -1, -1 is replaced by the random square
    // before execution.
    const i32 res = castritual(c, r, -1, -1, pct, 0, mainworldsquare);
    if (res == CAST_REFUSED || res == CAST_UNPAID) return 0;
    // Results of 0 or below from the execution become -1, which keeps 0 for a cast that never ran.
    return res > 0 ? res : -1;
}

void performrepeatrituals(i32 player) {
    if (player < 0) return;
    i32 saved = output_bool;
    // Switched off for the whole loop and restored at the end, so a return added in between would
    // leave output off.
    output_bool = 0;
    for (i32 c = 0; c <= highestcommander && c < MAXCOMMANDERS; c++) {
        i32 r = com[c].repritual;
        if (r == 0 || comowner(c) != player || !mayspec(c)) continue;
        i32 pct = com[c].replevel;
        i32 u = com[c].unr;
        if (r == -1) {
            if (getcomfx(c, fx_slavehunter, 1) > 0)
                sum_slavehunt(c);
            else
                clearrepeatritual(c);
            continue;
        }
        if (r < -1 || r >= MAXRITUALS) {
            clearrepeatritual(c);
            continue;
        }
        // Without action points the order is kept for a later turn.
        if (getunitapleft(u) <= 0) continue;
        // At most four casts a turn. A refused or unpaid cast ends the order at any k, even after
        // earlier successes. A result below 0 is tolerated on the first three casts but ends the
        // order on the fourth.
        for (i32 k = 1; k <= 4; k++) {
            i32 res = repeatcast(c, r, pct);
            if (res == 0) {
                clearrepeatritual(c);
                break;
            }
            if (k < 4) {
                if (getunitapleft(u) <= 0) break;
            } else if (res < 0) {
                clearrepeatritual(c);
            }
        }
    }
    output_bool = saved;
}

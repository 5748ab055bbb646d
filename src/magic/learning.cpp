// Ritual learning: start rituals, learning by school level, the top-up and mastery.
#include "magic/learning.h"

#include "base/dbg.h"
#include "base/random.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/ritualpower.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unithooks.h"

// Fills a commander's list of known rituals and carries out the change of type in a mastery. Fixed
// grants come from a walk over the whole ritual table, the others from random draws that are
// rejected until one fits or the tries run out. Both end in addknownrit, which accepts duplicates,
// so the walks and draws ask knowsrit first. performmastery changes the type, teaches the spells
// of gained path levels, then lets ensurerituals fill schools still without a ritual.
static bool validcom(i32 cnr) { return cnr >= 0 && cnr <= highestcommander && cnr < MAXCOMMANDERS; }

i32 addknownrit(i32 cnr, i32 rnr) {
    if (!validcom(cnr)) return 0;
    i16* list = com[cnr].rituals;
    for (i32 i = 0; i < 32; i++) {
        if (list[i] >= 1) continue;
        list[i] = static_cast<i16>(rnr);
        // The 0 cuts off whatever stood behind the new entry: adding 7 to 12, 40, 0 gives 12, 40,
        // 7, 0.
        if (i < 31) list[i + 1] = 0;
        return 1;
    }
    return 0;
}

i32 getrandomknownrit(i32 cnr, i32 school, i32 level) {
    for (i32 i = 0; i < 1000; i++) {
        i32 r = getrandomrit(school, level);
        if (cnr >= 0 && knowsrit(cnr, r)) return r;
    }
    return -1;
}

// Appends r, then the records after it while the one just taken teaches the next.
static void learnwithchain(i32 cnr, i32 r) {
    for (;;) {
        if (cnr >= 0) addknownrit(cnr, r);
        // With records 10 and 11 flagged and 12 not, drawing 10 teaches all three, while drawing
        // 11 teaches 11 and 12.
        if (!(ritual[r].flags & ritflag_teachnext) || r + 1 >= MAXRITUALS) return;
        r++;
    }
}

void leveluprituals(i32 cnr, i32 school, i32 level) {
    if (level < 1) return;
    bool withlevel = false;
    for (i32 r = 0; r <= highestritual && r < MAXRITUALS; r++) {
        const ritualrec& rec = ritual[r];
        if (rec.school != school) continue;
        if (cnr >= 0 && knowsrit(cnr, r)) continue;
        if (rec.level != level || !canlearnrit(cnr, r)) continue;
        if (rec.flags & ritflag_mastery) {
            if (cnr >= 0) addknownrit(cnr, r);
        } else if (rec.flags & ritflag_withlevel) {
            // Only a with-level ritual granted now stops the random pick below. A mastery ritual
            // does not, nor does a with-level one already known, which was skipped above.
            withlevel = true;
            if (cnr >= 0) addknownrit(cnr, r);
        }
    }
    if (withlevel) return;
    for (i32 t = 0; t < 10000; t++) {
        i32 r = getrandomrit(school, level);
        if (r <= 0 || (cnr >= 0 && knowsrit(cnr, r))) continue;
        if (ritual[r].flags & (ritflag_mastery | ritflag_norandom)) continue;
        if (!canlearnrit(cnr, r)) continue;
        learnwithchain(cnr, r);
        return;
    }
}

void ensurerituals(i32 cnr) {
    i32 u = com2unit(cnr);
    if (u < 0) return;
    for (i32 s = SCHOOL_FIRST; s <= SCHOOL_LAST; s++) {
        i32 lvl = getunitfx(u, s, 1);
        if (lvl > 0 && getrandomknownrit(cnr, s, -1) < 0) leveluprituals(cnr, s, lvl);
    }
}

pathlevels nativepathlevels(i32 unr) {
    pathlevels l{};
    for (i32 p = 0; p < MAXPATH + 1; p++) l.lvl[p] = getnativepathlevel(unr, p);
    return l;
}

// Each gained level is taught separately, in rising order: a path going from 1 to 3 calls
// levelupspells for 2, then 3. A path that stayed or fell calls nothing.
void learngainedpaths(i32 unr, const pathlevels& before) {
    for (i32 p = 0; p < MAXPATH + 1; p++)
        for (i32 l = before.lvl[p] + 1, now = getnativepathlevel(unr, p); l <= now; l++) levelupspells(unr, p, l);
    if (unithook.enforceactivespells) unithook.enforceactivespells(unr);
}

i32 performmastery(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    i32 cnr = unit2com(unr);
    // Taken while the unit still has its old type, since learngainedpaths needs the difference.
    const pathlevels before = nativepathlevels(unr);
    i32 m = unit[unr].mnr;
    i32 t = -1;
    i32 shift = getmonfx(m, fx_masteryshift);
    if (shift != 0) t = m + shift;
    i32 tag = getmonfx(m, fx_masterytag);
    if (tag != 0) {
        i32 g = getmonwithfx(fx_typetag, tag, tag);
        // A type found by tag replaces the shift's result; when none is found, the shift stands
        // (type 120 with shift 2 becomes 122).
        if (g >= 0) t = g;
    }
    if (t < 0 || t >= MAXMONSTERS) return 0;
    unit[unr].mnr = static_cast<i16>(t);
    unit[unr].hp = static_cast<i16>(getmaxhp(unr));
    learngainedpaths(unr, before);
    ensurerituals(cnr);
    return 1;
}

i32 getstartrituals(i32 cnr) {
    if (highestritual < 0) bug("gsr: bad hr");
    if (!validcom(cnr)) return 0;
    Dbg_printf("getstartrituals for %s\n", fullcomname(cnr));
    i32 owner = comowner(cnr);
    if (owner < 0 || com[cnr].unr < 0) return 0;
    i32 ctl = controller[owner];
    i32 u = com[cnr].unr;
    i32 learned = 0;
    for (i32 s = 500; s <= SCHOOL_LAST; s++) {
        i32 lvl = getunitfx(u, s, 1);
        if (lvl < 1) continue;
        Dbg_printf("  pow %d = %d\n", s, lvl);
        // Random picks allowed, indexed by ritual level: a school level of 2 gives 0, 1, 1, 0.
        // Rituals of level 0 can come only from the table walk below.
        i32 quota[4] = {0, 1, lvl >= 2 ? 1 : 0, lvl >= 3 ? 1 : 0};
        i32 all = getunitfx(u, fx_knowsallrituals, 0);
        if (all == s || all == -1)
            for (i32& q : quota)
                if (q > 0) q = 99;
        for (i32 r = 0; r <= highestritual && r < MAXRITUALS; r++) {
            const ritualrec& rec = ritual[r];
            if (rec.school != s || (rec.flags & ritflag_norandom) || knowsrit(cnr, r)) continue;
            if (rec.level < 0 || rec.level > lvl || !canlearnrit(cnr, r)) continue;
            if (rec.flags & ritflag_mastery) {
                learned++;
                addknownrit(cnr, r);
            } else if (rec.flags & ritflag_withlevel) {
                learned++;
                addknownrit(cnr, r);
                // A with-level ritual uses up the random pick of its level. The count may fall
                // below 0, which the draws treat as spent.
                if (rec.level <= 3) quota[rec.level]--;
            }
        }
        for (i32 t = 0; t < 15000; t++) {
            i32 r = GFARAND(highestritual) + 1;
            const ritualrec& rec = ritual[r];
            if (rec.school != s) continue;
            if (rec.flags & (ritflag_norandom | ritflag_mastery | ritflag_withlevel)) continue;
            if (knowsrit(cnr, r) || rec.level < 0 || rec.level > 3 || quota[rec.level] < 1) continue;
            // Over many draws the refusals act as weights: this test and the next each let a
            // quarter through, so a record subject to both passes one time in sixteen.
            if ((rec.flags & ritflag_rarestart) && GFARAND(100) < 75) continue;
            if (ritfx32(r, rfx_airare) <= 21 && ctl == 1 && GFARAND(100) < 75) continue;
            if (!canlearnrit(cnr, r)) continue;
            learned++;
            quota[rec.level]--;
            addknownrit(cnr, r);
        }
    }
    Dbg_printf("  %d rituals learned\n", learned);
    return learned;
}

// Known and memorised battle spells of units: the list operations, learning and memorising.
#include "magic/spellbook.h"

#include "base/dbg.h"
#include "base/random.h"
#include "magic/spell.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/unit.h"
#include "world/unitfx.h"

// Keeps two spell lists for each unit, the known spells and the memorised ones, and brings the
// second into line with the first. Both are fixed i16 arrays that end at the first -1 or at the
// array's end, and the same small templates add, find, count and draw from them. Learning picks
// random spells from the spell table by path and level; enforceactivespells then drops, adds or
// trims memorised spells to fit the unit's current path levels. learnstartspells fills only the
// known list, so memorising must follow as a separate call.
static bool validunit(i32 unr) { return unr >= 0 && unr < MAXUNITS; }
static bool validspell(i32 s) { return s >= 0 && s < MAXSPELLS && spell[s].path != SPELLPATH_END && spell[s].name; }

// The list operations shared by the known and the memorised spells.
template <int N>
static i32 listadd(i16 (&l)[N], i32 s) {
    // Returns the spell's index whether it was there already or is new, so adding twice is
    // harmless; a full list without the spell gives -1.
    for (i32 i = 0; i < N; i++) {
        if (l[i] == s) return i;
        if (l[i] == -1) {
            l[i] = static_cast<i16>(s);
            // Moves the end mark behind the new entry, since the slots after the old mark may hold
            // stale numbers. A spell in the last slot leaves no mark, which is why the loops also
            // stop at N.
            if (i + 1 < N) l[i + 1] = -1;
            return i;
        }
    }
    return -1;
}

template <int N>
static i32 listfind(const i16 (&l)[N], i32 s) {
    for (i32 i = 0; i < N && l[i] != -1; i++)
        if (l[i] == s) return i;
    return -1;
}

// With path -1 every entry counts, even one that is not a valid spell; a named path needs a valid
// one.
static bool inpath(i32 s, i32 path) { return path == -1 || (validspell(s) && spell[s].path == path); }

template <int N>
static i32 listcount(const i16 (&l)[N], i32 path, i32 level) {
    i32 n = 0;
    for (i32 i = 0; i < N && l[i] != -1; i++)
        if (inpath(l[i], path) && (level == -1 || (validspell(l[i]) && spell[l[i]].level == level))) n++;
    return n;
}

template <int N>
static i32 listrandom(const i16 (&l)[N], i32 path) {
    i32 n = listcount(l, path, -1);
    if (n == 0) return -1;
    // Draws a position among the matching entries and counts down to it in the loop, which must
    // filter exactly as listcount does.
    i32 k = GFARAND(n);
    for (i32 i = 0; i < N && l[i] != -1; i++)
        if (inpath(l[i], path) && k-- == 0) return l[i];
    return -1;
}

i32 addknownspell(i32 unr, i32 spl) {
    // A negative spell is ignored, so callers can pass on the -1 of a failed getrandomspell
    // unchecked.
    if (!validunit(unr) || spl < 0) return -1;
    Dbg_printf2("%s learned %s\n", unitname(unr), validspell(spl) ? spell[spl].name : "?");
    return listadd(unit[unr].spells, spl);
}

i32 addactivespell(i32 unr, i32 spl) {
    if (!validunit(unr) || spl < 0) return -1;
    // Looked up first so that the log reports only spells newly memorised.
    i32 had = listfind(unit[unr].actspells, spl);
    if (had >= 0) return had;
    i32 i = listadd(unit[unr].actspells, spl);
    if (i >= 0) Dbg_printf2("%s memorized %s\n", unitname(unr), validspell(spl) ? spell[spl].name : "?");
    return i;
}

i32 addactivespell2(i32 unr, const char* name) {
    if (unr < 0) return -1;
    return addactivespell(unr, spellname2nbr(name));
}

i32 removeactivespell(i32 unr, i32 spl) {
    if (!validunit(unr) || spl < 0) return -1;
    bug2(spl > 999, "ras");
    Dbg_printf2("%s unmemorized %s\n", unitname(unr), validspell(spl) ? spell[spl].name : "?");
    i16(&l)[MAXACTIVESPELLS] = unit[unr].actspells;
    i32 at = listfind(l, spl);
    if (at < 0) return -1;
    // Closes the gap and keeps the order: removing 7 from 4, 7, 9, -1 leaves 4, 9, -1. The last
    // slot is then set to -1, because nothing moves into it.
    for (i32 i = at; i + 1 < MAXACTIVESPELLS; i++) l[i] = l[i + 1];
    l[MAXACTIVESPELLS - 1] = -1;
    return at;
}

i32 hasknownspell(i32 unr, i32 spl) {
    if (!validunit(unr) || spl < 0) return -1;
    // Gives the index in the list, where 0 is a hit, so test for >= 0. hasactivespell gives the
    // spell number instead.
    return listfind(unit[unr].spells, spl);
}

i32 hasknownspell2(i32 unr, const char* name) {
    i32 s = spellname2nbr(name);
    return s < 0 ? -1 : hasknownspell(unr, s);
}

i32 hasactivespell(i32 unr, i32 spl) {
    if (!validunit(unr) || spl < 0) return -1;
    return listfind(unit[unr].actspells, spl) >= 0 ? spl : -1;
}

i32 nofknownspells(i32 unr, i32 path, i32 level) {
    return validunit(unr) ? listcount(unit[unr].spells, path, level) : 0;
}

i32 nofactivespells(i32 unr, i32 path) { return validunit(unr) ? listcount(unit[unr].actspells, path, -1) : 0; }

i32 getrandomknownspell(i32 unr, i32 path) { return validunit(unr) ? listrandom(unit[unr].spells, path) : -1; }

i32 getrandomactivespell(i32 unr, i32 path) {
    if (!validunit(unr)) return -1;
    i32 s = listrandom(unit[unr].actspells, path);
    Dbg_printf3("random spell returned %d (%s)\n", s, validspell(s) ? spell[s].name : "none");
    return s;
}

static constexpr i32 FORTUNEMAGIC = 18;

// Most units have no spell slot: no path level, so nothing to learn or memorise.
static bool caster(i32 unr) {
    i32 m = unit[unr].mnr;
    if (m < 0 || m >= MAXMONSTERS) return false;
    for (const monattack& a : mondata[m].att) {
        if (a.kind < 1) break;
        if (isspellslot(a.kind)) return true;
    }
    return false;
}

void learnstartspells(i32 unr) {
    if (!validunit(unr) || unit[unr].mnr < 0 || !caster(unr)) return;
    for (i32 p = 0; p <= MAXPATH; p++) {
        i32 top = getpathlevel(unr, p);
        if (top < 1) continue;
        Dbg_printf("%s has level %d in path %d (more %d %d %d)\n", unitname(unr), top, p,
                   getunitfx(unr, fx_startspells1, 1), getunitfx(unr, fx_startspells2, 1),
                   getunitfx(unr, fx_startspells3, 1));
        // Spells have levels 1 to 3, so a higher path level brings no further round.
        for (i32 l = 1; l <= top && l <= 3; l++) {
            // Relies on the three fx_startspells codes being consecutive.
            i32 extra = getunitfx(unr, fx_startspells1 + l - 1, 1);
            // Prefers a spell marked as a start spell and falls back to any spell of that path and
            // level.
            i32 s = getrandomspell(p, l, SPELLSPEC_START);
            if (s < 0) s = getrandomspell(p, l, 0);
            i32 i = addknownspell(unr, s);
            // Beyond the first spell, each level gets one more draw plus the unit's extras: with 2
            // extras, 3 draws. Fortune Magic gets none.
            i32 count = p == FORTUNEMAGIC ? 0 : extra + 1;
            for (i32 tries = 0; count > 0 && tries < 5000; tries++) {
                i32 j = addknownspell(unr, getrandomspell(p, l, 0));
                // A draw counts when its list index differs from the previous one. The limit on
                // tries ends the loop where a path and level offer only one spell, or none.
                if (j != i) {
                    count--;
                    i = j;
                }
            }
        }
    }
}

i32 learnnewspell(i32 unr, i32 path, i32 level) {
    if (unr < 0 || path < 0 || level < 0 || !validunit(unr)) return -1;
    i32 s = -1;
    bool found = false;
    for (i32 k = 0; k < 1000; k++) {
        s = getrandomspell(path, level, 0);
        // Draws again until the spell is new to the unit; with a full list any draw is accepted.
        // If the path and level have no spell, s is -1, which passes as unknown, is ignored by
        // addknownspell and is returned.
        if (hasknownspell(unr, s) < 0 || nofknownspells(unr, -1, -1) >= MAXKNOWNSPELLS) {
            found = true;
            break;
        }
    }
    if (!found) return -1;
    addknownspell(unr, s);
    enforceactivespells(unr);
    return s;
}

void levelupspells(i32 unr, i32 path, i32 level) {
    i32 i = addknownspell(unr, getrandomspell(path, level, 0));
    // Draws a second spell until its index differs from the first one's, giving up after 1000
    // tries when there is no other.
    for (i32 k = 0; k < 1000; k++)
        if (addknownspell(unr, getrandomspell(path, level, 0)) != i) break;
    enforceactivespells(unr);
}

void enforceactivespells(i32 unr) {
    if (!validunit(unr)) return;
    i16(&act)[MAXACTIVESPELLS] = unit[unr].actspells;
    // Skips the sweep over all paths for a unit that has nothing memorised and cannot cast. A unit
    // that has lost its slots but still holds spells goes on, so that they can be removed.
    if (act[0] == -1 && !caster(unr)) return;
    for (i32 p = 0; p <= MAXPATH; p++) {
        i32 top = getpathlevel(unr, p);
        // After a removal the next entry has moved into index i and is looked at there.
        for (i32 i = 0; i < MAXACTIVESPELLS && act[i] != -1;) {
            i32 s = act[i];
            // The level test concerns only spells of path p, but a spell the unit no longer knows
            // goes in whichever pass meets it first.
            bool drop = (validspell(s) && spell[s].path == p && spell[s].level > top) || hasknownspell(unr, s) < 0;
            if (drop)
                removeactivespell(unr, s);
            else
                i++;
        }
        i32 n = nofactivespells(unr, p);
        i32 ideal = idealnofspells(unr, p);
        // Units with more than 50 maximum hit points get this spell ahead of the random fill if
        // they know it. Memorising it again on a later path changes nothing.
        if (n < ideal && getmaxhp(unr) > 50 && hasknownspell2(unr, "Displace Self") >= 0) {
            addactivespell2(unr, "Displace Self");
            n = nofactivespells(unr, p);
        }
        // Starts with the highest level and accepts one level lower after every 100 tries. With
        // top 2, the first 100 tries take only level 2 spells, the next ones level 1 as well.
        // Repeated draws do not raise n, so the 5000 limit ends the loop for a unit that knows too
        // few spells.
        i32 minlevel = top;
        for (i32 tries = 0; n < ideal && tries < 5000;) {
            i32 s = getrandomknownspell(unr, p);
            if (s >= 0 && spell[s].level >= minlevel && spell[s].level <= top) {
                addactivespell(unr, s);
                n = nofactivespells(unr, p);
            }
            tries++;
            if (tries % 100 == 0) minlevel--;
        }
        // Trims a surplus at random, for instance when a level drop from 3 to 2 lowers the ideal
        // from 4 to 3.
        for (i32 k = 0; n > ideal && k < 1000; k++) {
            removeactivespell(unr, getrandomactivespell(unr, p));
            n = nofactivespells(unr, p);
        }
    }
}

void updateactivespells(i32 unr) {
    if (!validunit(unr)) return;
    // One end mark in front empties the whole list, so the choice is made afresh from the known
    // spells.
    unit[unr].actspells[0] = -1;
    enforceactivespells(unr);
}

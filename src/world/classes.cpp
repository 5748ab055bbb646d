// The built-in player classes and the look-ups on them: leaders, citadels, start armies, class
// effects and the recruitment texts (the descriptions are in classdescr.cpp).
#include "world/classes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/dbg.h"
#include "base/random.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include <initializer_list>

#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"

// The index is the class number, which is the row's place in classrows. Slot 0 holds the "nil"
// row, and the slot after the last class holds the "end" row, known by its citterr[0] of -1. The
// records can change after initclasses through setclassfx, removeclassfx and addstartunit.
classrec classdata[MAXCLASSES];
// Stays -1 until initclasses has run, and with -1 getclassfx answers 0 and classname2nbr finds
// nothing. With the table above it becomes 23. getrandomclass draws from it, so it needs
// initclasses first.
i32 highestclass = -1;

namespace {

// The constant form of a class, copied into the changeable classrec by initclasses. A member left
// short in the table is filled with zeros or null pointers by aggregate initialisation, and the
// copying loops count on that.
struct classrow {
    const char* name;
    const char* leader;
    // The numbers end with -1, and the longest rows use all five places including that mark. A -1
    // in the first place marks the end of the whole class table, so a real class must begin with
    // another number.
    std::array<i32, 5> citterr;
    fxpair fx[16];  // code 0 ends
    // Null after the last entry. An entry is a count and a name, as in "6 Spearman", or a bare
    // name, as in "High Lord"; addstartunit writes the same two forms.
    const char* startunits[8];
    const char* libtext;
    const char* templetext;
};

// clang-format off
const classrow classrows[] = {
    /*  0 */ {"nil", "", {0, -1}, {}, {}, "", ""},
    /*  1 */ {"Baron", "Baron", {30, 5, 6, 7, -1}, {{200, 25}, {201, 25}, {224, 1}, {225, 2}, {226, 4}, {223, 1}}, {"6 Spearman", "5 Longbowman", "High Lord", "5 Cavalryman"}, "wizards", "monks"},
    /*  2 */ {"Necromancer", "Necromancer", {24, 5, 153, -1}, {{222, 1}, {224, 1}, {225, 2}}, {"10 Spearman", "5 Archer", "Necromancer's Apprentice"}, "wizards and apprentices", ""},
    /*  3 */ {"Demonologist", "Demonologist", {23, 7, 5, 6, -1}, {{222, 1}, {224, 1}, {225, 2}}, {"8 Swordsman", "5 Crossbowman", "Cultist"}, "wizards", "cultists"},
    /*  4 */ {"Witch", "Witch", {26, -1}, {{213, 107}, {224, 1}, {208, 1000}}, {"1 Androphag Cavalry", "5 Androphag Spearman", "5 Androphag Archer", "Witch's Apprentice"}, "wizards", "apprentices"},
    /*  5 */ {"High Priestess", "High Priestess", {31, 18, -1}, {{225, 6}, {224, 1}, {227, -2}, {228, 2}}, {"10 Ba'alite Spearman", "5 Ba'alite Archer", "Hierodule"}, "wizards", "hierodules"},
    /*  6 */ {"Bakemono", "Bakemono Sorceror", {112, 105, -1}, {{227, 1}}, {"10 Bakemono Spearman", "10 Bakemono Sho", "5 Bakemono Bowman", "Bakemono General"}, "sorcerors and human wizards", "shamans"},
    /*  7 */ {"Barbarian", "Barbarian Leader", {113, -1}, {{209, 1}, {224, 2}}, {"20 Barbarian Warrior", "1 random totem", "5 barbarian Bowman", "Mounted Chief", "5 Barbarian Cavalry"}, "wizards", "spirit guides and soothsayers"},
    /*  8 */ {"Senator", "Senator", {154, 17, -1},
              {{200, 50}, {202, 50}, {214, 1}, {223, 4}, {224, 1}, {225, 2}, {227, -1}, {228, -1}}, {"10 Hastatus", "10 Veles", "5 Princeps", "Centurion"}, "wizards", "serpent acolytes and serpent priests"},
    /*  9 */ {"Pale One", "King of the Deep", {121, -1}, {}, {"5 Pale One Soldier", "10 Pale One", "Earth Reader"}, "human wizards", "oracles and earth readers"},
    /* 10 */ {"Druid", "Druid", {28, 5, 6, -1}, {{213, 4}, {224, 1}, {209, 1000}}, {"10 Barechested Warrior", "5 Barechested Slinger", "1 Barechested Scout", "Druid's Apprentice"}, "wizards", "apprentices"},
    /* 11 */ {"Burgmeister", "Burgmeister", {1, 70, 5, -1}, {{213, 4}, {224, 1}, {227, -1}, {207, 20}}, {"5 Hoburg Defender", "10 Hoburg Soldier", "10 Hoburg Crossbow", "Hogmeister"}, "horologists and human wizards", "horticulturists"},
    /* 12 */ {"Warlock", "Warlock of Fire", {29, -1}, {{222, 1}, {224, 1}, {225, 2}}, {"12 Spearman", "5 Archer", "Warlock's Apprentice"}, "apprentices and wizards", ""},
    /* 13 */ {"Priest King", "Priest King", {3, 5, -1}, {{228, 1}, {227, -2}}, {"10 Jungle Warrior", "10 Tribal Warrior", "Tribal King"}, "wizards", "temple attendants, priests and nahuallis"},
    /* 14 */ {"Troll King", "Troll King", {32, -1},
              {{213, 4}, {219, 200}, {208, 1}, {212, -50}, {215, 1}, {227, 1}, {228, -2}}, {"10 Goblin"}, "human wizards", "shamans"},
    /* 15 */ {"Enchanter", "Enchanter", {110, 105, -1}, {{205, 100}, {207, 80}, {206, 100}, {222, 1}, {224, 1}, {225, 2}}, {"10 Swordsman", "3 Crossbowman", "Enchanter's Apprentice"}, "apprentices and wizards", ""},
    /* 16 */ {"Beholder", "Elder Beholder", {106, -1}, {{203, 1}, {204, 90}, {210, 5}, {222, 1}, {225, 2}}, {"5 Dwarf", "3 Giant Spider", "2 Bear", "5 Goblin"}, "human wizards", ""},
    /* 17 */ {"Archmage", "Archmage", {88, 5, 7, -1}, {{203, 1}, {204, 90}, {210, 5}, {222, 1}, {224, 1}, {225, 2}}, {"5 Spearman", "5 Swordsman", "10 Archer", "Captain"}, "wizards", ""},
    /* 18 */ {"Goblin King", "Goblin King", {32, 105, -1}, {{203, 1}, {204, 90}, {211, 4}, {227, 1}, {228, -2}}, {"30 Goblin"}, "human wizards", "troll shamans, goblin shamans"},
    /* 19 */ {"High Cultist", "High Cultist", {161, 6, -1}, {{222, 1}, {224, 1}, {225, 2}, {229, 10}}, {"8 Spearman", "5 Crossbowman", "Cultist of the Deep"}, "wizards", "cultists"},
    /* 20 */ {"Dwarf Queen", "Young Dvala", {126, -1}, {{217, -1}, {218, 1}, {205, 50}, {227, 1}, {228, -2}}, {"5 Dwarf", "10 Dwarf Worker", "Dwarf Commander"}, "human wizards", ""},
    /* 21 */ {"Voice of El", "Arch Bishop", {25, 5, 7, -1}, {{224, 1}, {225, 2}}, {"7 Halberdier", "10 Spearman", "Bishop"}, "wizards", "bishops"},
    /* 22 */ {"Illusionist", "Illusionist", {156, -1}, {{222, 1}, {224, 1}, {225, 2}, {228, 1}, {206, 100}, {219, 200}}, {"10 Spearman", "5 Archer", "Illusionist's Apprentice"}, "wizards and apprentices", ""},
    /* 23 */ {"Markgraf", "Markgraf", {1, 70, 5, -1}, {{213, 38}, {224, 1}, {227, -1}}, {"5 Hobmark Defender", "10 Hobmark Soldier", "10 Hobmark Crossbow", "Nekromant"}, "nekromants and human wizards", ""},
    /* 24 */ {"end", "", {-1}, {}, {}, "", ""},
};
// clang-format on

}  // namespace

// Rebuilds the records from classrows, so changes made earlier with setclassfx, removeclassfx or
// addstartunit are lost. It has to run before the look-ups by class number or name can find
// anything.
void initclasses() {
    // The clearing is needed on a second run: the copy of the start units below writes just the
    // entries a row has, so an older, longer list would otherwise show through.
    for (classrec& c : classdata) c = classrec{};
    int n = 0;
    // The "end" row is copied like the others, because the search for highestclass relies on
    // finding it. The rows must therefore fit in MAXCLASSES with that one included.
    for (const classrow& row : classrows) {
        classrec& c = classdata[n++];
        snprintf(c.name, sizeof c.name, "%s", row.name);
        snprintf(c.leader, sizeof c.leader, "%s", row.leader);
        for (int i = 0; i < 5; i++) c.citterr[i] = row.citterr[i];
        for (int k = 0; k < 16; k++) c.fx[k] = row.fx[k];
        // Stops at the first null pointer, which must not be given to %s; the remaining slots keep
        // the empty text from the reset.
        for (int k = 0; k < 8 && row.startunits[k]; k++)
            snprintf(c.startunits[k], sizeof c.startunits[k], "%s", row.startunits[k]);
        snprintf(c.libtext, sizeof c.libtext, "%s", row.libtext);
        snprintf(c.templetext, sizeof c.templetext, "%s", row.templetext);
        // n has already moved on to the next row, so n - 1 is the number of the class being
        // filled.
        snprintf(c.descr, sizeof c.descr, "%s", classdescription(n - 1));
    }
    playerfxchanged();
    highestclass = -1;
    // Starts after the nil row and stops at the first end mark: row 24 has it, so highestclass
    // becomes 23. Without a mark it would stay -1 and the classes would count as unknown.
    for (i32 i = 1; i < MAXCLASSES; i++)
        if (classdata[i].citterr[0] == -1) {
            highestclass = i - 1;
            break;
        }
}

// Walks the pairs in order and returns the first match, so an earlier pair hides a later one with
// the same code. For the Baron, code 225 passes 200, 201 and 224 and gives 2. An absent code gives
// 0, which a caller can't tell from a stored 0.
i32 getclassfx(i32 cls, i32 code) {
    if (cls < 0 || cls > highestclass || cls >= MAXCLASSES) return 0;
    for (const fxpair& p : classdata[cls].fx) {
        // Code 0 ends the list, while -1 marks a slot emptied by removeclassfx; the search goes on
        // past a -1, so the pairs behind it are still found.
        if (p.code == 0) break;
        if (p.code == code) return p.value;
    }
    return 0;
}

// The unit part of getplayerfx, cached per player, code and kind until playerfxchanged is called.
namespace {
// An entry counts as valid when its epoch equals playerfxepoch and its code is the one asked for.
// The value is the units' part alone; combinefx adds the class part at each call.
struct fxcacheentry {
    u32 epoch;  // playerfxepoch when stored; 0 never stored
    i32 code;
    i32 value;
};
// Codes that leave the same remainder share a slot and push each other out: 228 and 804 both leave
// 36. That costs a recount but gives no wrong answer, because the code is stored and compared.
constexpr int FXCACHE = 64;  // per player and kind, indexed by code % FXCACHE
// Starts at 1 so that the zeroed entries, whose epoch is 0, are stale from the beginning.
u32 playerfxepoch = 1;
u32 ownlistepoch = 0;  // playerfxepoch of the owners' unit lists below; 0 never listed
// The middle index is 0 for the largest value and 1 for the sum.
fxcacheentry fxcache[MAXPLAYERS][2][FXCACHE];
}  // namespace

// With 0, getplayerfx scans the units at each call and checkplayerfx does nothing. With caching
// on, a change of a unit's life, owner or effects must be followed by playerfxchanged, or old
// totals are returned.
i32 playerfxcaching = 0;
// With caching on, a nonzero value makes getplayerfx recount the units at each call and compare
// the result with the kept value, which gives up the time the cache saves.
i32 playerfxcheck = 0;

// Makes the kept totals and the unit lists stale in one step by moving the epoch on, without
// touching the entries themselves.
void playerfxchanged() {
    // After 2^32 changes the counter wraps to 0, the mark for never stored. Entries from the first
    // round could then match the reused numbers, so they are wiped and the count restarts at 1,
    // with the lists marked unlisted as well.
    if (++playerfxepoch == 0) {
        memset(fxcache, 0, sizeof fxcache);
        playerfxepoch = 1;
        ownlistepoch = 0;
    }
}

// One unit's value added to the units' part: summed, or the largest kept.
static void addunitfx(i32& v, i32 uv, i32 sum) {
    if (sum)
        v += uv;
    else if (uv > v)
        v = uv;
}

// The units' part: the sum over p's living units, or the largest value (-2^31 when none).
static i32 playerunitsfx(i32 p, i32 code, i32 sum) {
    // The largest value starts at the lowest i32, so negative values count: of -5 and -3 the
    // result is -3, not 0.
    i32 v = sum ? 0 : INT32_MIN;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == p) addunitfx(v, getunitfx(u, code, sum), sum);
    return v;
}

// The living units of each slot, listed at the first miss after playerfxchanged in one pass over
// the array, so that the other misses before the next change walk one player's units instead of
// every record. The lists run in ascending unit number, as the scan does.
namespace {
i32 ownlistfirst[MAXPLAYERS + 1];  // the units of slot p are ownlist[ownlistfirst[p] .. ownlistfirst[p + 1] - 1]
// A unit has one owner and is listed at most once, so MAXUNITS places are enough for the players
// together.
i32 ownlist[MAXUNITS];

// A counting sort in two passes: count the units of each slot, turn the counts into start
// positions, then place the unit numbers. With 2, 0 and 3 units for slots 0, 1 and 2, ownlistfirst
// begins 0, 2, 2, 5, and slot 1 has an empty run.
void listowners() {
    i32 count[MAXPLAYERS + 1] = {};
    const i32 last = lastunit();
    for (i32 u = 0; u <= last; u++) {
        const unitrec& r = unit[u];
        // Counted one place up, so count[p + 1] belongs to slot p. Units whose owner is outside
        // the player slots are left out, as they would index beyond the array.
        if (r.hp > 0 && r.owner >= 0 && r.owner < MAXPLAYERS) count[r.owner + 1]++;
    }
    ownlistfirst[0] = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) ownlistfirst[p + 1] = ownlistfirst[p] + count[p + 1];
    // Separate write positions, because ownlistfirst must keep the starts while the second pass
    // advances.
    i32 at[MAXPLAYERS];
    for (i32 p = 0; p < MAXPLAYERS; p++) at[p] = ownlistfirst[p];
    for (i32 u = 0; u <= last; u++) {
        const unitrec& r = unit[u];
        // The test must be the same as in the first pass; a unit accepted here but not counted
        // there would spill into the next slot's run.
        if (r.hp > 0 && r.owner >= 0 && r.owner < MAXPLAYERS) ownlist[at[r.owner]++] = u;
    }
    ownlistepoch = playerfxepoch;
}

// playerunitsfx from the lists (p 0..20).
i32 listedunitsfx(i32 p, i32 code, i32 sum) {
    // The lists depend on the epoch alone and not on code or kind, so one listing serves the
    // misses of all players until the next change.
    if (ownlistepoch != playerfxepoch) listowners();
    i32 v = sum ? 0 : INT32_MIN;
    // Life and owner aren't tested again here; the lists are trusted to be current, which holds if
    // playerfxchanged follows each such change.
    for (i32 k = ownlistfirst[p]; k < ownlistfirst[p + 1]; k++) addunitfx(v, getunitfx(ownlist[k], code, sum), sum);
#ifndef NDEBUG
    // Builds without NDEBUG repeat the full scan after each miss and compare, so the gain from the
    // lists shows just in builds with NDEBUG.
    const i32 scanned = playerunitsfx(p, code, sum);
    bug2v(v != scanned,
          "gpfx: the listed units of player %d give %d for code %d, the records %d: a unit changed owner or died "
          "untold",
          p, v, code, scanned);
#endif
    return v;
}
}  // namespace

// Joins the class value with the units' part. As a sum, a Baron with units worth 10 in code 200
// gets 25 + 10 = 35. As a largest value, a player without units brings in -2^31 and the class
// value wins; a class without the code counts as 0, so units at -3 then give 0.
static i32 combinefx(i32 p, i32 code, i32 sum, i32 units) {
    i32 v = getclassfx(playerclass[p], code);
    if (sum) return v + units;
    return units >= v ? units : v;
}

// The uncached way, and the answer getplayerfx must agree with. A negative p gives 0 before
// playerclass is indexed.
i32 getplayerfxscan(i32 p, i32 code, i32 sum) {
    if (p < 0) return 0;
    bug2v(p > PLAYER_INFERNO, "gpfx: bad p %d", p);
    return combinefx(p, code, sum, playerunitsfx(p, code, sum));
}

i32 getplayerfx(i32 p, i32 code, i32 sum) {
    if (!playerfxcaching) return getplayerfxscan(p, code, sum);
    if (p < 0) return 0;
    bug2v(p > PLAYER_INFERNO, "gpfx: bad p %d", p);
    // Any nonzero sum selects the same kind. The cast to unsigned keeps the index within 0 to 63
    // even for a negative code: -1 becomes 4294967295, which leaves 63.
    fxcacheentry& e = fxcache[p][sum ? 1 : 0][static_cast<u32>(code) % FXCACHE];
    // Both tests are needed: the epoch tells an old total from a current one, and the code tells
    // apart two codes sharing the slot. A miss overwrites whatever the slot held.
    if (e.epoch != playerfxepoch || e.code != code) e = {playerfxepoch, code, listedunitsfx(p, code, sum)};
    if (playerfxcheck) {
        const i32 scanned = playerunitsfx(p, code, sum);
        bug2v(scanned != e.value, "gpfx: kept %d, units %d (p %d, code %d, sum %d)", e.value, scanned, p, code, sum);
    }
    // The class part is read afresh here, so a new playerclass or class effect shows even on a
    // cache hit.
    return combinefx(p, code, sum, e.value);
}

void checkplayerfx(const char* tag) {
    if (!playerfxcaching) return;
    // The class codes the rules total and the unit codes of rituals and resource users, added up in
    // one pass over the units. A kept total is compared; a missing one is stored as the rules would
    // store it, so that the next check finds it stale if a change forgets playerfxchanged.
    static constexpr i32 codes[] = {200, 201, 202, 214, 215, 216, 217, 218, 7, 804, 805, 806, 809};
    constexpr int N = sizeof codes / sizeof codes[0];
    i32 units[MAXPLAYERS][2][N];
    for (auto& pl : units)
        for (i32 k = 0; k < N; k++) {
            // The same starting values as in playerunitsfx, so that a player without units
            // compares equal to a kept total.
            pl[0][k] = INT32_MIN;
            pl[1][k] = 0;
        }
    for (i32 u = 0; u <= lastunit(); u++) {
        const i32 p = unit[u].owner;
        if (unit[u].hp <= 0 || p < 0 || p >= MAXPLAYERS) continue;
        for (i32 k = 0; k < N; k++) {
            // getunitfx is told the kind as well, so the sum and the largest value are asked for
            // separately rather than derived from one reading.
            units[p][1][k] += getunitfx(u, codes[k], 1);
            units[p][0][k] = std::max(units[p][0][k], getunitfx(u, codes[k], 0));
        }
    }
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] < 0) continue;
        for (i32 k = 0; k < N; k++)
            for (i32 sum = 0; sum < 2; sum++) {
                // The listed codes leave different remainders modulo FXCACHE (200 leaves 8, 804
                // leaves 36, 809 leaves 41). A code added to the list should too, or storing one
                // would push out the other before it is compared.
                fxcacheentry& e = fxcache[p][sum][static_cast<u32>(codes[k]) % FXCACHE];
                const i32 scanned = units[p][sum][k];
                // Entries from an older epoch or for another code are replaced without a
                // complaint; a difference is reported just for a total that getplayerfx would
                // still hand out.
                if (e.epoch == playerfxepoch && e.code == codes[k])
                    bug2v(e.value != scanned,
                          "bc [%s]: kept player effect %d (sum %d) of player %d is %d, the units give %d", tag,
                          codes[k], sum, p, e.value, scanned);
                else
                    e = {playerfxepoch, codes[k], scanned};
            }
    }
}

// Adds up or compares the player totals, class parts included, over the slots in use; a negative
// controller marks a slot to skip. The largest value starts from 0, so when all totals are
// negative the answer is 0.
i32 getworldfx(i32 code, i32 sum) {
    i32 v = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] < 0) continue;
        i32 pv = getplayerfx(p, code, sum);
        if (sum)
            v += pv;
        else if (pv > v)
            v = pv;
    }
    return v;
}

// An exact comparison, upper and lower case included, with the class name and not the leader's:
// "Bakemono" gives 6, "Bakemono Sorceror" gives -1. "nil" is found as 0, while "end" lies past
// highestclass.
i32 classname2nbr(const char* name) {
    if (!name) return -1;
    for (i32 c = 0; c <= highestclass && c < MAXCLASSES; c++)
        if (strcmp(classdata[c].name, name) == 0) return c;
    return -1;
}

// Class 0 passes, so the nil record can be given effects too. The end row and the slots after it
// don't.
static bool classok(i32 cls) { return cls >= 0 && cls <= highestclass && cls < MAXCLASSES; }

// Stores the pair in the first slot that ends the list, already has the code, was emptied, or has
// value 0. If all 16 slots hold other codes with nonzero values, the list stays as it is.
void setclassfx(i32 cls, i32 code, i32 value) {
    if (!classok(cls)) return;
    fxpair* fx = classdata[cls].fx;
    for (int k = 0; k < 16; k++) {
        if (fx[k].code == 0) {
            fx[k] = {code, value};
            // Moves the end mark behind the appended pair, in case that slot still holds an old
            // code. The last slot needs no mark, as getclassfx stops at the end of the array.
            if (k < 15) fx[k + 1].code = 0;
            break;
        }
        if (fx[k].code == code || fx[k].code == -1 || fx[k].value == 0) {
            fx[k] = {code, value};
            break;
        }
    }
    playerfxchanged();
}

void removeclassfx(i32 cls, i32 code) {
    if (!classok(cls)) return;
    for (fxpair& f : classdata[cls].fx) {
        if (f.code == 0) break;
        if (f.code == code) {
            // A code of 0 here would end the list and hide the pairs behind it. Taking 201 from
            // the Baron leaves 200, -1, 224 and so on, and 224 is still found; setclassfx can fill
            // the gap later.
            f = {-1, 0};
            break;
        }
    }
    playerfxchanged();
}

// Returns the slot used, or -1 for a bad argument or a full list. The class is checked against
// MAXCLASSES and not highestclass, so unlike setclassfx this also accepts a record beyond the last
// class.
i32 addstartunit(i32 cls, const char* name, i32 count) {
    if (cls < 0 || cls >= MAXCLASSES || count == 0 || !name) return -1;
    classrec& c = classdata[cls];
    for (i32 k = 0; k < 16; k++) {
        // An empty text marks a free slot. Adding 5 of "Goblin" to the Goblin King finds slot 0
        // taken by "30 Goblin", writes "5 Goblin" into slot 1 and returns 1.
        if (c.startunits[k][0]) continue;
        // A count of -1 stores the name alone, without a number in front.
        if (count == -1)
            snprintf(c.startunits[k], sizeof c.startunits[k], "%s", name);
        else
            snprintf(c.startunits[k], sizeof c.startunits[k], "%d %s", count, name);
        // Keeps the list ended right after the new entry, whatever the next slot held.
        if (k < 15) c.startunits[k + 1][0] = 0;
        return k;
    }
    return -1;
}

// Goes from the player's class to its leader's name, from there to the monster type and its name
// type, and has randomname fill cult[p].name. The player's class must be set beforehand; without
// one, the nil record is used.
void setrandomplayername(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    i32 cls = playerclass[p] < 0 ? 0 : playerclass[p];
    if (cls >= MAXCLASSES) cls = 0;
    i32 nt = mon2nametype(monname2nbr(classdata[cls].leader, 0));
    // A leader without a name type falls back to type 0.
    if (nt < 0) nt = 0;
    randomname(nt, cult[p].name);
}

// Draws from the table generator: the class, then the skip roll when the class has one. With
// unique set, a class held by another player is drawn again, but after RANDOMCLASSTRIES draws
// without a free class a repeat is allowed (with a warning in the debug log).
i32 getrandomclass(i32 p, i32 unique) {
    // The limit counts all draws, including those turned down by level or skip roll, but it is
    // tested just after an allowed class was found taken. At least one class must therefore be
    // allowed for the player, or the loop has no end.
    constexpr int RANDOMCLASSTRIES = 10000;
    for (i32 tries = 0;; tries++) {
        // The + 1 moves the draw past the nil class, so the numbers run from 1.
        i32 c = GFARAND(highestclass) + 1;
        i32 aionly = getclassfx(c, fx_aionlyclass), skip = getclassfx(c, fx_randomskip);
        i32 minlvl = getclassfx(c, fx_aiminlevel), maxlvl = getclassfx(c, fx_aimaxlevel);
        bool ok;
        // A computer player is judged by its level alone. A limit of 0 means none: a minimum of 4
        // with a maximum of 0 allows levels 4 and up. Other players, and a p outside the slots,
        // get the classes not marked for computers.
        if (p >= 0 && p < MAXPLAYERS && controller[p] == CONTROLLER_COMPUTER) {
            i32 lvl = cult[p].ailevel;
            ok = (maxlvl < 1 || lvl <= maxlvl) && !(minlvl > 0 && lvl < minlvl);
        } else {
            ok = aionly == 0;
        }
        if (!ok) continue;
        // Rolled after the permission test and just for classes with a skip value, so the number
        // of draws depends on the class. Moving or adding a roll changes what the generator gives
        // afterwards.
        if (skip > 0 && GFARAND(100) < skip) continue;
        if (!unique) return c;
        bool taken = false;
        // The player's own present class doesn't count as taken, nor does a class left in a slot
        // that is neither human nor computer.
        for (i32 q = 0; q < MAXPLAYERS; q++)
            if (q != p && (controller[q] == CONTROLLER_HUMAN || controller[q] == CONTROLLER_COMPUTER) &&
                playerclass[q] == c)
                taken = true;
        if (!taken) return c;
        if (tries >= RANDOMCLASSTRIES) {
            Dbg_printf("getrandomclass: no free class for player %d, class %d given twice\n", p, c);
            fprintf(stderr, "Warning: no class is left for player %d; the %s class is given twice.\n", p,
                    classdata[c].name);
            return c;
        }
    }
}

// Tests the square first, since the map position and then the terrain number are used as indexes.
// Some terrain is a citadel for whoever asks; the other kinds need a positive total of the
// matching effect, from p's class and living units together. A negative p gets 0 from getplayerfx,
// so just the general kind counts for it.
i32 isacitadel(i32 p, i32 x, i32 y) {
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return 0;
    u32 f = terrdata[square[x][y].tnr].flags;
    if (f & TF_CITADEL) return 1;
    if ((f & TF_CITADEL214) && getplayerfx(p, fx_citadel1, 1) > 0) return 1;
    if ((f & TF_CITADEL215) && getplayerfx(p, fx_citadel2, 1) > 0) return 1;
    // Both flags are required: a mine outside the mountains doesn't count for this effect.
    if ((f & TF_MINE) && (f & TF_MOUNTAIN) && getplayerfx(p, fx_citadel3, 1) > 0) return 1;
    return 0;
}

// Returns 0 when the commander has a unit and -1 otherwise. pct may be null; if given, it is 0 on
// failure and otherwise 100 plus the unit's summed effect, so an effect of -20 gives 80.
i32 getclassability(i32 cnr, i32* pct) {
    if (pct) *pct = 0;
    const i32 u = com2unit(cnr);
    if (u < 0 || u >= MAXUNITS) return -1;
    if (pct) *pct = 100 + getunitfx(u, fx_ritualcost, 1);
    return 0;
}

i32 isnocom(i32 cnr) {
    const i32 u = com2unit(cnr);
    // The 1 must be 64 bits wide before the shift, as shifting a 32-bit value by 39 is undefined.
    // A commander without a valid unit gives 0.
    return u >= 0 && u < MAXUNITS && (getres(u) & (u64{1} << 39)) ? 1 : 0;
}

// Asks the monster type and not a living unit, so effects a single unit has gained don't count.
// The ranges include both ends, and one positive code is enough.
i32 monisgatherer(i32 mnr) {
    static constexpr std::pair<i32, i32> gathering[] = {{501, 501}, {503, 505}, {507, 510}, {512, 513}, {515, 515},
                                                        {518, 526}, {533, 538}, {540, 543}, {804, 810}};
    for (const auto& r : gathering)
        for (i32 code = r.first; code <= r.second; code++)
            if (getmonfx(mnr, code) > 0) return 1;
    return 0;
}

// 1 at the first commander of p with a positive summed value of one of the codes (ranges lo..hi).
static i32 usesany(i32 p, std::initializer_list<std::pair<i32, i32>> ranges) {
    // Values are summed within one commander but not across commanders, so 1 and -1 on two of them
    // still give 1. The walk ends at the first hit.
    for (i32 c = 0; c <= lastcom(); c++) {
        if (comowner(c) != p) continue;
        for (const auto& r : ranges)
            for (i32 code = r.first; code <= r.second; code++)
                if (getcomfx(c, code, 1) > 0) return 1;
    }
    return 0;
}

i32 usesweed(i32 p) { return p < 0 ? 0 : usesany(p, {{509, 509}, {808, 808}}); }
i32 usesherbs(i32 p) { return p < 0 ? 0 : usesany(p, {{505, 505}, {513, 513}, {804, 804}}); }
// Code 539 belongs here, between the 533 to 538 of usessacr and the 540 to 543 of usesgems, so
// those ranges can't be joined over it.
i32 useshands(i32 p) { return p < 0 ? 0 : usesany(p, {{501, 501}, {539, 539}, {807, 807}}); }
i32 usesfungus(i32 p) { return p < 0 ? 0 : usesany(p, {{504, 504}, {522, 522}, {805, 805}}); }
i32 usessacr(i32 p) {
    return p < 0 ? 0 : usesany(p, {{503, 503}, {507, 508}, {512, 512}, {523, 524}, {533, 538}, {806, 806}});
}
i32 usesanygems(i32 p) { return usesany(p, {{526, 526}}); }
// Code 526 is absent from these ranges and is asked for by usesanygems alone; a caller interested
// in both has to call both.
i32 usesgems(i32 p) { return usesany(p, {{510, 510}, {515, 515}, {518, 521}, {528, 529}, {540, 543}, {809, 809}}); }
// A single code is given as a range with equal ends, which the inclusive loop in usesany visits
// once.
i32 usesrelics(i32 p) { return usesany(p, {{fx_priestsofel, fx_priestsofel}, {fx_relicuser, fx_relicuser}}); }

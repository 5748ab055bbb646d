// fx pairs of units and their combiners. getunitfx is the hottest function of the game state: it
// reads the type's pairs, the items' pairs and the unit's own, and looks at the ability and benefit
// sets only when the owner has a bless gift of the code to hand out.
#include "world/unitfx.h"

#include <climits>
#include <cstring>

#include "base/dbg.h"

#include "world/classes.h"
#include "world/followers.h"
#include "world/players.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitplaces.h"
#include "world/planes.h"

// Looks up effect values by code for single units and combines them over armies, planes and
// squares. getunitfx is the centre: it merges the pairs of the monster type, the carried items,
// the owner's bless gifts and the unit's own four slots, and the wider searches call it unit by
// unit. unitfxmemo remembers which codes a unit could hold, so that most absent codes are answered
// without that merge. The army functions also leave the deciding unit in armyfxunit, which the
// next such call overwrites.
i32 armyfxunit = -1;

// A code of 0 ends the list, so later slots are not read. A result of 0 means either no such pair
// or a stored value of 0.
i32 getufx(i32 unr, i32 code) {
    if (unr < 0 || unr >= MAXUNITS || code < 1) return 0;
    const unitrec& u = unit[unr];
    for (int i = 0; i < 4; i++) {
        if (u.ufx[i] == 0) break;
        if (u.ufx[i] == code) return u.ufxval[i];
    }
    return 0;
}

i32 setufx(i32 unr, i32 code, i32 value) {
    // The code field is 16 bits wide; a larger code could only be stored truncated.
    if (unr < 0 || unr >= MAXUNITS || code < 1 || code > SHRT_MAX) return 0;
    unitrec& u = unit[unr];
    // A pair with the same code is overwritten, otherwise the first free slot is taken. Storing
    // the value 0 does not free a slot. With four other codes present nothing is stored and the
    // result is 0.
    for (int i = 0; i < 4; i++) {
        if (u.ufx[i] == code) {
            u.ufxval[i] = value;
            playerfxchanged();
            return 1;
        }
        if (u.ufx[i] == 0) {
            u.ufx[i] = static_cast<i16>(code);
            u.ufxval[i] = value;
            // Ends the list behind the new pair, so that an old code left in the next slot does
            // not come back to life. The fourth slot needs no end mark because the loops stop
            // there.
            if (i < 3) u.ufx[i + 1] = 0;
            playerfxchanged();
            return 1;
        }
    }
    return 0;
}

i32 getblessfx(i32 player, i32 code) {
    if (player < 0 || player >= MAXPLAYERS || code < 1) return 0;
    for (const fxpair& p : cult[player].bless) {
        if (p.code == 0) break;
        if (p.code == code) return p.value;
    }
    return 0;
}

// Sacred (the type's or an item's ability) or blessed (a benefit of the unit or an item). The
// ability sets that benefits and afflictions add never include the sacred bit, so the type and
// items decide it alone.
static bool sacredorblessed(const unitrec& u) {
    u64 res = getmonres(u.mnr);
    u64 ben = u.ben;
    for (i16 it : u.items) {
        if (!itemvalid(it)) continue;
        res |= item[it].res;
        ben |= item[it].ben;
    }
    return (res & RES_SACRED) || (ben & BEN_BLESSING);
}

// Type 10, items 5 and 20, gift 3 and own value 15 give 53 with sum. Without it the largest of
// type and items is 20, the gift still adds to make 23, and the own 15 loses.
i32 getunitfx(i32 unr, i32 code, i32 sum) {
    if (!unitinuse(unr)) return 0;
    const unitrec& u = unit[unr];
    if (u.mnr < 0) return 0;
    i32 v = getmonfx(u.mnr, code);
    for (i16 it : u.items) {
        if (it < 0) continue;
        i32 iv = getitemfx(it, code);
        if (sum)
            v += iv;
        else if (iv != 0 && iv > v)
            v = iv;
    }
    if (code > 0 && u.owner >= 0) {
        i32 gift = getblessfx(u.owner, code);
        if (gift != 0 && sacredorblessed(u)) v += gift;
    }
    i32 own = getufx(unr, code);
    if (sum) return v + own;
    // An own value of 0 is treated as absent, so it does not lift a negative v to 0.
    return own != 0 && own > v ? own : v;
}

// Folds a code into 256 bits: code 70 is bit 6 of word 1. Codes 256 apart, such as 5 and 261,
// share a bit, which can only cause a needless full look-up, never a wrong 0.
static u64 heldbit(i32 code) { return u64{1} << (code & 63); }
static i32 heldword(i32 code) { return (code >> 6) & 3; }

// Compares only what decides which codes are held. Changed values need no new gathering, since get
// reads them through getunitfx. The unit number must already have been checked, as get does.
bool unitfxmemo::stale() const {
    if (!gathered) return true;
    const unitrec& u = unit[unr];
    if (u.mnr != mnr || u.owner != owner) return true;
    if (memcmp(u.items, items, sizeof items) != 0 || memcmp(u.ufx, ufx, sizeof ufx) != 0) return true;
    if (owner >= 0 && owner < MAXPLAYERS)
        for (i32 i = 0; i < 8; i++) {
            // Compared before the end test, so a list that grew or shrank is noticed, while
            // anything behind a shared end mark is ignored.
            if (cult[owner].bless[i].code != bless[i]) return true;
            if (bless[i] == 0) break;
        }
    return false;
}

void unitfxmemo::gather() {
    const unitrec& u = unit[unr];
    gathered = true;
    mnr = u.mnr;
    owner = u.owner;
    memcpy(items, u.items, sizeof items);
    memcpy(ufx, u.ufx, sizeof ufx);
    memset(held, 0, sizeof held);
    auto hold = [&](i32 code) { held[heldword(code)] |= heldbit(code); };
    if (mnr >= 0 && mnr < MAXMONSTERS)
        for (const monfxpair& p : mondata[mnr].fx) {
            if (p.code == 0) break;
            hold(p.code);
        }
    for (i16 it : items) {
        if (!itemvalid(it)) continue;
        for (const itemfxpair& p : item[it].fx) {
            if (p.code == 0) break;
            hold(p.code);
        }
    }
    for (i16 c : ufx) {
        if (c == 0) break;
        hold(c);
    }
    memset(bless, 0, sizeof bless);
    if (owner >= 0 && owner < MAXPLAYERS)
        for (i32 i = 0; i < 8; i++) {
            bless[i] = cult[owner].bless[i].code;
            if (bless[i] == 0) break;
            // Held even if the unit is neither sacred nor blessed; getunitfx settles that, so a
            // change of blessing does not make the memo stale.
            hold(bless[i]);
        }
}

i32 unitfxmemo::get(i32 code, i32 sum) {
    // Codes below 1 and units outside the table take the full look-up.
    if (code < 1 || !unitinuse(unr)) return getunitfx(unr, code, sum);
    if (stale()) gather();
    // A clear bit proves that no source has the code, so 0 is right for either kind of sum. A set
    // bit only means that it may be there.
    if (held[heldword(code)] & heldbit(code)) return getunitfx(unr, code, sum);
#ifndef NDEBUG
    bug2v(getunitfx(unr, code, sum) != 0, "unitfxmemo: unit %d holds code %d where none was gathered", unr, code);
#endif
    return 0;
}

i32 getcomfx(i32 cnr, i32 code, i32 sum) { return cominuse(cnr) ? getunitfx(com[cnr].unr, code, sum) : 0; }

// One unit's value folded into an army total: summed (add) while non-zero, else kept when larger.
static void accumulate(i32 u, i32 v, i32 add, i32& result) {
    // For values 3, 5 and 5, adding gives 13 and names the third unit; otherwise the result is 5
    // and names the second, because an equal value does not replace the first.
    if (add && v != 0) {
        result += v;
        armyfxunit = u;
    } else if (v > result) {
        result = v;
        armyfxunit = u;
    }
}

static bool livingat(const unitrec& u, i32 x, i32 y) { return u.hp > 0 && u.x == x && u.y == y; }

// sum merges the sources within one unit, add merges the units. Two units, each with type 2 and
// item 3, give 10 with both, 5 with sum alone, 6 with add alone and 3 with neither.
i32 getarmyfx(i32 owner, i32 x, i32 y, i32 code, i32 add, i32 sum) {
    armyfxunit = -1;
    if (x < 0 || y < 0) return 0;
    i32 result = 0;
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp > 0 && (owner == -1 || r.owner == owner)) accumulate(u, getunitfx(u, code, sum), add, result);
        return false;
    });
    return result;
}

i32 getalliedarmyfx(i32 player, i32 x, i32 y, i32 code, i32 add, i32 sum) {
    armyfxunit = -1;
    if (x < 0 || y < 0) return 0;
    i32 result = 0;
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp > 0 && (player == -1 || sameteam(r.owner, player)))
            accumulate(u, getunitfx(u, code, sum), add, result);
        return false;
    });
    return result;
}

i32 getcomarmyfx(i32 cnr, i32 code, i32 add, i32 sum) {
    armyfxunit = -1;
    if (!cominuse(cnr)) return 0;
    i32 self = com[cnr].unr;
    i32 result = 0;
    // The commander's own unit counts at its place in unit order, among its living followers.
    const bool selfin = self >= 0 && self <= lastunit();
    bool selfdone = !selfin;
    forfollowers(cnr, [&](i32 u) {
        // With followers 4 and 9 and own unit 7 the order is 4, 7, 9. This relies on followers
        // arriving in rising order and matters because armyfxunit depends on who comes first.
        if (!selfdone && self <= u) {
            accumulate(self, getunitfx(self, code, sum), add, result);
            selfdone = true;
        }
        if (u != self && unit[u].hp > 0) accumulate(u, getunitfx(u, code, sum), add, result);
        return false;
    });
    // Reached when there are no followers or all have lower numbers than the commander's unit.
    if (!selfdone) accumulate(self, getunitfx(self, code, sum), add, result);
    return result;
}

i32 getunitwithfx(i32 owner, i32 x, i32 y, i32 code, i32 min, i32 max) {
    static i32 cand[1000];
    i32 n = 0;
    // Only the first 1000 matches in unit order take part in the random choice.
    for (i32 u = 0; u <= lastunit() && n < 1000; u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || (owner != -1 && r.owner != owner)) continue;
        if (x != -1 && (r.x != x || r.y != y)) continue;
        i32 v = getunitfx(u, code, 0);
        // Units without the code have the value 0, so a range that includes 0 picks them too.
        if (v >= min && v <= max) cand[n++] = u;
    }
    return n ? cand[GFARAND(n)] : -1;
}

i32 getplanefx(i32 plane, i32 code, i32 sum) {
    bug2(plane > 5, "gplafx");
    i32 result = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp <= 0) continue;
        if (plane != -1 && unit2plane(u) != plane) continue;
        i32 v = getunitfx(u, code, sum);
        // Here sum governs both the sources within a unit and the units together, unlike the
        // separate add and sum of the army functions.
        if (sum)
            result += v;
        else if (v > result)
            result = v;
    }
    return result;
}

i32 getrandomunit2(i32 x, i32 y, i32 code, i32 min, i32 max) {
    if (x < 0 || y < 0) return -1;
    static i32 cand[MAXUNITS];
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        if (!livingat(unit[u], x, y)) continue;
        // Code 0 skips the value test, so any living unit on the square qualifies.
        if (code != 0) {
            i32 v = getunitfx(u, code, 1);
            if (v < min || v > max) continue;
        }
        cand[n++] = u;
    }
    return n ? cand[GFARAND(n)] : -1;
}

i32 findunitfx(i32 unr, i32 code, i32 value) {
    if (!unitinuse(unr)) return 0;
    const unitrec& u = unit[unr];
    if (u.mnr < 0) return 0;
    if (getmonfx(u.mnr, code) == value) return 1;
    for (i16 it : u.items)
        if (it >= 0 && finditemfx(it, code, value)) return 1;
    if (code > 0) {
        for (int i = 0; i < 4; i++) {
            if (u.ufx[i] == 0) break;
            // The unit's own pair settles the answer, so a different value there gives 0 even when
            // value is 0.
            if (u.ufx[i] == code) return u.ufxval[i] == value ? 1 : 0;
        }
    }
    return value == 0 ? 1 : 0;
}

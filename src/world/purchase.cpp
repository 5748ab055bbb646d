// Whether a recruitment offer can be bought at a square, the recruitment order, and the queries
// around recruiting.
#include <strings.h>

#include <cstdio>

#include "world/army.h"
#include "world/attributes.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/creation.h"
#include "world/followers.h"
#include "world/orders.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/planes.h"
#include "world/terrreq.h"

// Tests a recruitment offer, carries it out, and answers map queries about citadels and owned
// terrain. recruit first runs recruitcheck, which relies on canbuythis and convertsneeded; those
// three change no game state, so a screen can ask them freely. Only after units or a commander
// exist does recruit take the costs through addresources and mark the square and the offer. The
// recloc arrays and highestrecloc are shared state that each call of getrecruitlocations fills
// anew.
i32 recloc_x[MAXRECLOC];
i32 recloc_y[MAXRECLOC];
i32 highestrecloc = -1;
char* (*recruitplural)(i32 n, const char* name, char* out) = nullptr;

// The tests run from the offer to the square, and the first that fails decides the code: an offer
// that is both too dear and on the wrong terrain gives BUY_CANTPAY.
i32 canbuythis(i32 p, i32 k, i32 x, i32 y) {
    if (k < 0 || p < 0 || p >= MAXPLAYERS || k >= MAXSHOP) return BUY_BADARGS;
    const cultrec& c = cult[p];
    for (i32 kind = 0; kind < RES_KINDS; kind++)
        if (!hasresources(p, kind, c.shopcost[k][kind])) return BUY_CANTPAY;
    // A count of 0 is the sold mark that recruit leaves on a SHOP_ONCE offer.
    if (c.shopnbr[k] == 0) return BUY_SOLDOUT;
    if (x < 0) return BUY_OK;
    // An offer with its own terrain requirement is judged by that alone; the plane test applies
    // just to offers without one.
    if (c.shoploc[k] != 0) {
        if (!terrreqok(c.shoploc[k], x, y)) return BUY_WRONGTERRAIN;
    } else if (coord2plane(x, y) != PLANE_ORVANDE) {
        return BUY_NOTMAINPLANE;
    }
    if (c.shopfrom[k][0] == '\0') return BUY_OK;
    return getplayermon(p, x, y, c.shopfrom[k]) >= 0 ? BUY_OK : BUY_NOCONVERT;
}

i32 convertsneeded(i32 p, i32 k) {
    if (k < 0 || p < 0 || p >= MAXPLAYERS || k >= MAXSHOP || cult[p].shopfrom[k][0] == 0) return 0;
    // A name marks a commander offer, which takes one body whatever its count says.
    return cult[p].shopname[k][0] ? 1 : cult[p].shopnbr[k];
}

const char* recruitcheck(i32 p, i32 k, i32 x, i32 y) {
    static char why[200];
    if (k < 0 || p < 0 || p >= MAXPLAYERS || k >= MAXSHOP) return "Not possible right now";
    const cultrec& c = cult[p];
    // onmap comes first because it guards the index into square. An off-map position passes this
    // test and is refused further down.
    if (onmap(x, y) && (square[x][y].spec & SPEC_RECRUITED) && (c.shopflags[k] & SHOP_FREESLOT) == 0)
        return "Recruitment has already taken place here this month";
    // Gold and iron are tested ahead of canbuythis to get their own sentences; there any shortage
    // is the same BUY_CANTPAY.
    if (c.res[RES_GOLD] < c.shopcost[k][RES_GOLD]) return "Not enough gold";
    if (c.res[RES_IRON] < c.shopcost[k][RES_IRON]) return "Not enough iron";
    switch (canbuythis(p, k, x, y)) {
        case BUY_OK:
            break;
        case BUY_CANTPAY:
            return "Not enough resources";
        case BUY_NOCONVERT:
            std::snprintf(why, sizeof why, "No %s available here", c.shopfrom[k]);
            return why;
        default:
            return "Not possible right now";
    }
    if (!onmap(x, y)) return "Bad location";
    // A conversion is sold whole: short of source units it is refused, not paid in full for part.
    if (c.shopfrom[k][0] != 0) {
        // With an offer of 5 units and 3 of the source type counted, 3 < 5 refuses the order.
        // canbuythis has asked only whether one can be found.
        const i32 n = countarmy2(p, x, y, c.shopfrom[k], 0);
        if (n < convertsneeded(p, k)) {
            char name[80];
            if (recruitplural)
                recruitplural(n, c.shopfrom[k], name);
            else
                std::snprintf(name, sizeof name, "%s", c.shopfrom[k]);
            std::snprintf(why, sizeof why, "There are only %d %s that can be converted here.", n, name);
            return why;
        }
    }
    return nullptr;
}

namespace {

// The converted unit takes the offer's type, follows nobody and keeps the damage it had taken.
void convertkeepingwounds(i32 u, i32 mnr) {
    // Taken before the type changes, since getmaxhp reads the unit as it is now. A unit at 4 of 10
    // has lost 6: with a new maximum of 15 it gets 9, with a new maximum of 5 the result -1 is
    // raised to 1.
    const i32 lost = getmaxhp(u) - unit[u].hp;
    setfollowing(u, -1);
    unit[u].mnr = static_cast<i16>(mnr);
    i32 hp = getmaxhp(u) - lost;
    if (hp < 1) hp = 1;
    unit[u].hp = static_cast<i16>(hp);
}

// A commander of the offer, named by it, whose body is the converted unit old when old >= 0;
// 1 when made.
i32 recruitcommander(i32 p, i32 k, i32 x, i32 y, i32 old) {
    const cultrec& c = cult[p];
    // Made before the old unit is touched, so a failure here leaves the unit to be converted as it
    // was.
    const i32 cnr = newcommander(x, y, p, c.shopmnr[k]);
    if (cnr < 0) return 0;
    snprintf(com[cnr].name, sizeof com[cnr].name, "%s", c.shopname[k]);
    notechangedunit(com[cnr].unr);
    if (old < 0) return 1;
    const i32 fresh = com[cnr].unr;
    if (fresh < 0) bug("cbc, dwf");
    convertkeepingwounds(old, c.shopmnr[k]);
    // The commander moves into the converted unit, and the body newcommander gave him is taken off
    // the map with hp -1. Without that, two units would stand for one recruit. The army is
    // recalculated after both changes.
    com[cnr].unr = old;
    unit[fresh].x = -1;
    unit[fresh].hp = -1;
    calcarmyhere(x, y);
    notechangedunit(old);
    return 1;
}

}  // namespace

i32 recruit(i32 p, i32 k, i32 x, i32 y, recruitmade made) {
    if (recruitcheck(p, k, x, y)) return -1;
    orderscope order(p);
    cultrec& c = cult[p];
    const i32 n = c.shopnbr[k], mnr = c.shopmnr[k];
    const bool converts = c.shopfrom[k][0] != 0;
    i32 count = 0;
    if (c.shopname[k][0] != 0) {
        const i32 old = converts ? getplayermon(p, x, y, c.shopfrom[k]) : -1;
        count = converts && old < 0 ? 0 : recruitcommander(p, k, x, y, old);
    } else {
        for (i32 i = 1; i <= n; i++) {
            // Looked up again on each pass, because the unit found before may have changed its
            // type by now.
            const i32 old = converts ? getplayermon(p, x, y, c.shopfrom[k]) : -1;
            if (old >= 0) {
                convertkeepingwounds(old, mnr);
                notechangedunit(old);
                count++;
                continue;
            }
            const i32 u = newunit(x, y, p, -1, mnr);
            if (u < 0) continue;
            notechangedunit(u);
            count++;
            // i is the position in the loop, not the number made so far, so it skips a value when
            // newunit failed for one.
            if (made) made(p, x, y, i, n, u);
        }
    }
    // Nothing made (the unit or commander table is full): nothing is paid, marked or sold.
    if (count == 0) return 0;
    // Paid only now that something has been made. The price is the offer's whole price and does
    // not depend on count.
    for (i32 kind = 0; kind < RES_KINDS; kind++)
        if (c.shopcost[k][kind] != 0) addresources(p, kind, -c.shopcost[k][kind]);
    if ((c.shopflags[k] & SHOP_FREESLOT) == 0) {
        // This is the bit recruitcheck looks for, so a second ordinary offer is refused here while
        // it stays set.
        square[x][y].spec |= SPEC_RECRUITED;
        notealteredsquare(x, y);
    }
    if (c.shopflags[k] & SHOP_ONCE) c.shopnbr[k] = 0;
    return count;
}

i32 getrecruitlocations(i32 p) {
    highestrecloc = -1;
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            // highestrecloc is an index, so the count is one more. A full list ends the search,
            // and citadels in later rows are left out.
            if (highestrecloc + 1 >= MAXRECLOC) return highestrecloc + 1;
            if (getsquareowner(x, y) != p || !isacitadel(p, x, y)) continue;
            highestrecloc++;
            recloc_x[highestrecloc] = x;
            recloc_y[highestrecloc] = y;
        }
    return highestrecloc + 1;
}

i32 terrainsowned(i32 p, const char* name) {
    i32 n = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            i32 t = square[x][y].tnr;
            // validterrain must pass before t may index terrdata.
            if (square[x][y].owner != p || !validterrain(t)) continue;
            if (strcasecmp(terrdata[t].name, name) == 0) n++;
        }
    return n;
}

i32 nearestcitadel(i32 x, i32 y, i32 skip) {
    // 999 is both the cap and the answer when no citadel qualifies. From (10, 4) to a citadel at
    // (7, 9) the distance is 3 + 5 = 8.
    i32 best = 999;
    for (i32 p = 0; p < NOFWARLORDS; p++) {
        if (p == skip || citadelx[p] < 0 || citadely[p] < 0 || controller[p] < 0) continue;
        i32 d = (citadelx[p] > x ? citadelx[p] - x : x - citadelx[p]) +
                (citadely[p] > y ? citadely[p] - y : y - citadely[p]);
        if (d < best) best = d;
    }
    return best;
}

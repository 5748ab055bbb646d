// Ritual costs and their payment.
#include "magic/ritualcost.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/dialogs.h"
#include "magic/ritual.h"
#include "world/deadgems.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/terrain.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/orders.h"

// Works out what a ritual costs its caster and takes the payment. ritualcostmod builds a
// percentage from the caster's unit and its square, and scaled applies it together with the
// sacrifice level. The displayed price, the check and the payment share that formula, so they
// agree as long as caster and square stay the same. payritual runs the check over the whole cost
// list first, so a shortfall in the second cost leaves the first untouched.
i32 ritualcostmod(i32 cnr, i32 rnr) {
    i32 u = com2unit(cnr);
    if (u < 0 || rnr < 0 || rnr >= MAXRITUALS) return 100;
    i32 x, y;
    getpos(u, &x, &y);
    i32 school = ritual[rnr].school;
    i32 m = ritfx32(rnr, rfx_masterycost);
    i32 pct = m > 0 && getunitfx(u, school, 0) >= m ? 50 : 100;
    i32 v = ritfx32(rnr, rfx_elemdiscount);
    if (v > 0 && v == getunitfx(u, fx_elementkind, 0)) pct = pct * 75 / 100;
    v = ritfx32(rnr, rfx_terrdiscount);
    // Discounts apply to the percentage reached so far, in whole numbers, so they never add up: 50
    // after mastery loses 12 and becomes 38, and half price then gives 19.
    if (v != 0 && terrreqok(v, x, y)) pct -= pct / 4;
    v = ritfx32(rnr, rfx_terrhalfprice);
    if (v != 0 && terrreqok(v, x, y)) pct -= pct / 2;
    i32 s = getunitfx(u, fx_ritualcost, 1);
    // A surcharge of 20 turns 100 into 120; a negative value lowers the cost.
    if (s != 0) pct += pct * s / 100;
    // A unit without the effect reads 0, which is no ritual's school. The three school discounts
    // are tested separately and can all apply.
    if (getunitfx(u, fx_schooldiscount10, 0) == school) pct -= pct / 10;
    if (getunitfx(u, fx_schooldiscount, 0) == school) pct -= pct / 5;
    if (getunitfx(u, fx_schooldiscount30, 0) == school) pct -= pct * 3 / 10;
    return pct;
}

i32 ritualsacrificelevel(i32 rnr, i32 pct) { return getritualfx(rnr, rfx_sacrifice) != 0 ? pct : 100; }

// The sacrifice level goes first and each division drops the fraction: mod 75, pct 150 and amount
// 25 give 37, then 27.
static i32 scaled(i32 mod, i32 pct, i32 amount) { return mod * (pct * amount / 100) / 100; }

i32 scaledritualcost(i32 cnr, i32 rnr, i32 pct, i32 k) {
    if (rnr < 0 || rnr >= MAXRITUALS || k < 0 || k > 1) return -1;
    // Checks the entries before k too, because a negative kind ends the list.
    for (i32 i = 0; i <= k; i++)
        if (ritual[rnr].cost[i].kind < 0) return -1;
    return scaled(ritualcostmod(cnr, rnr), ritualsacrificelevel(rnr, pct), ritual[rnr].cost[k].amount);
}

i32 canpayritual(i32 cnr, i32 rnr, i32 pct, i32 verbose) {
    if (cnr < 0 || rnr < 1) return 0;
    if (rnr > 999) bug("cpr: bad rnr");
    i32 owner = comowner(cnr);
    i32 u = com2unit(cnr);
    if (owner < 0 || u < 0) return 0;
    i32 x, y;
    getpos(u, &x, &y);
    pct = ritualsacrificelevel(rnr, pct);
    i32 mod = ritualcostmod(cnr, rnr);
    for (const ritcost& c : ritual[rnr].cost) {
        if (c.kind < 0) return 1;
        i32 a = scaled(mod, pct, c.amount);
        char msg[100] = "";
        if (c.kind <= RES_RELICS) {
            if (a > getresources(owner, c.kind)) snprintf(msg, sizeof msg, "Not enough %s", resourcename[c.kind]);
        } else if (c.kind == RITCOST_CORPSES) {
            if (a > getdead(x, y, 1)) snprintf(msg, sizeof msg, "Not enough corpses here");
        } else if (c.kind == RITCOST_GEMS) {
            if (a > getresources(owner, RES_ANYGEMS)) snprintf(msg, sizeof msg, "Not enough gems");
        }
        if (msg[0]) {
            // Only the first shortfall is posted, as the check stops there.
            if (verbose) bulletin2(1000, "%s", msg);
            return 0;
        }
    }
    return 1;
}

i32 payritual(i32 cnr, i32 rnr, i32 pct, i32 verbose) {
    if (rnr > 999) bug("pr: bad rnr");
    if (cnr < 0 || rnr < 1) return 0;
    i32 owner = comowner(cnr);
    i32 u = com2unit(cnr);
    if (owner < 0 || u < 0) return 0;
    // canpayritual applies this again, which changes nothing: the result is either pct itself or
    // 100.
    pct = ritualsacrificelevel(rnr, pct);
    if (canpayritual(cnr, rnr, pct, verbose) < 1) return 0;
    i32 x, y;
    getpos(u, &x, &y);
    i32 mod = ritualcostmod(cnr, rnr);
    for (const ritcost& c : ritual[rnr].cost) {
        if (c.kind < 0) break;
        i32 a = scaled(mod, pct, c.amount);
        if (c.kind == RITCOST_CORPSES) {
            removedead(x, y, 1, a);
            notealteredsquare(x, y);
        } else {
            addresources(owner, c.kind, -a);
        }
    }
    usecomap(cnr, 0, 1);
    return 1;
}

// "in mines" or "on Farm": the group or terrain a requirement names.
static void treqplace(i32 treq, char* buf, std::size_t n) {
    // A negative requirement is an index into the group names: -5 reads negterrreqstr[5].
    if (treq < 0 && -treq < NEGTERRREQS)
        snprintf(buf, n, "in %s", negterrreqstr[-treq]);
    else if (treq >= 0 && treq <= highestterr)
        snprintf(buf, n, "on %s", terrdata[treq].name);
    else
        snprintf(buf, n, "in special places");
}

void ritualdiscountinfo(i32 rnr, char* buf, std::size_t n) {
    if (n == 0) return;
    buf[0] = 0;
    if (rnr < 1 || rnr >= MAXRITUALS) return;
    char place[120];
    std::size_t used = 0;
    i32 q = ritfx32(rnr, rfx_terrdiscount);
    if (q != 0) {
        treqplace(q, place, sizeof place);
        int w = snprintf(buf, n, "A quarter off (25%%) %s.", place);
        used = w > 0 ? static_cast<std::size_t>(w) : 0;
    }
    i32 h = ritfx32(rnr, rfx_terrhalfprice);
    // snprintf returns the length it wanted, even when the text was cut, so used can reach n or
    // more. The test then stops a write past the buffer and keeps n - used from wrapping round.
    if (h != 0 && used < n) {
        treqplace(h, place, sizeof place);
        snprintf(buf + used, n - used, "%sHalf price (50%%) %s.", used ? " " : "", place);
    }
}

// The month's recruitment offers: the class list rolled offer by offer, the basic, hero, sage and
// assassin offers that class effects grant, the offers of owned special locations, and the monthly
// hero.
#include "game/shop.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "ui/plural.h"
#include "ui/seams.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/friendlyloc.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/pickers.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/rulehooks.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "worldgen/populate.h"

// Holds the static offer and hero tables and rolls each player's month from them. initshops copies
// the built-in rows into the tables; createshoplist then empties the player's list in cult and
// refills it, directly through addshopitem for the fixed offers and through processshopdata for
// table offers. newshopmsg announces whichever offer was added last, so it has to follow its
// addshopitem at once. herocreation is a separate monthly roll that picks from herodata through
// getclasshero. The rolls share one generator, so moving or adding a draw changes the outcome of
// those after it.
shoprec shopdata[SHOPCLASSES][SHOPROWS];
locshoprec locshop[LOCSHOPROWS];
herorec herodata[SHOPCLASSES][HEROESPERCLASS];

namespace {

// Set at the end of initshops; createshoplist and getclasshero fill the tables on first need
// through ensureshops.
bool shopsready = false;

// Clears the whole record first, so limiters that are null in the row stay empty and end the list.
// Names longer than 47 characters are cut.
void copyrow(shoprec& r, const shoprow& row) {
    r = shoprec{};
    snprintf(r.name, sizeof r.name, "%s", row.name);
    r.chance = row.chance;
    r.nbr = row.nbr;
    r.price = row.price;
    r.prand = row.prand;
    r.iron = row.iron;
    r.flags = row.flags;
    for (int i = 0; i < SHOPXCOST; i++) r.xcost[i] = row.xcost[i];
    for (int i = 0; i < SHOPLIMITERS; i++)
        if (row.limiters[i]) snprintf(r.limiters[i], sizeof r.limiters[i], "%s", row.limiters[i]);
}

void ensureshops() {
    if (!shopsready) initshops();
}

const i16 noxcost[SHOPXCOST] = {-1, 0, 0, 0, 0};

}  // namespace

void initshops() {
    // The lists must be emptied first: addshopdata finds the end of a class's list by its first
    // empty name and would otherwise append to the old offers.
    for (auto& cls : shopdata)
        for (shoprec& r : cls) r = shoprec{};
    for (locshoprec& l : locshop) l = locshoprec{LOCSHOP_END, shoprec{}};
    for (auto& cls : herodata)
        for (herorec& h : cls) h = herorec{{}, {}, {-1, -1, -1, -1}, 0, 0};
    for (int i = 0; i < classshoprowcount; i++) {
        const shoprow& row = classshoprows[i];
        // addshopdata checks the class and finds the free place; copyrow then writes the record
        // again with the further costs and limiters that addshopdata does not take.
        const i32 k = addshopdata(row.cls, row.name, row.chance, row.nbr, row.price, row.prand, row.iron, row.flags);
        if (k >= 0) copyrow(shopdata[row.cls][k], row);
    }
    // Stops one short of the table's size, so at least the last record keeps LOCSHOP_END and the
    // loop in createshoplist finds its end.
    for (int i = 0; i < locshoprowcount && i < LOCSHOPROWS - 1; i++) {
        locshop[i].loc = locshoprows[i].cls;
        copyrow(locshop[i].offer, locshoprows[i]);
    }
    i32 heroes[SHOPCLASSES] = {};
    for (int i = 0; i < heroesrowcount; i++) {
        const herorow& row = heroesrows[i];
        // heroes counts the places taken per class; a row for an unknown class or a fifth hero of
        // one class is passed over.
        if (row.cls < 0 || row.cls >= SHOPCLASSES || heroes[row.cls] >= HEROESPERCLASS) continue;
        herorec& h = herodata[row.cls][heroes[row.cls]++];
        snprintf(h.mon, sizeof h.mon, "%s", row.mon);
        for (int k = 0; k < 4; k++) h.terr[k] = row.terr[k];
        h.flags = row.flags;
    }
    shopsready = true;
}

i32 addshopdata(i32 cls, const char* name, i32 chance, i32 nbr, i32 price, i32 prand, i32 iron, i32 flags) {
    if (cls < 0 || cls >= SHOPCLASSES || !name || !name[0]) return -1;
    i32 k = 0;
    while (k < SHOPROWS && shopdata[cls][k].name[0]) k++;
    if (k >= SHOPROWS - 1) return -1;  // the last record stays empty and ends the list
    shoprec& r = shopdata[cls][k];
    r = shoprec{};
    snprintf(r.name, sizeof r.name, "%s", name);
    r.chance = chance;
    r.nbr = nbr;
    r.price = price;
    r.prand = prand;
    r.iron = iron;
    r.flags = flags;
    // The cleared record has kind 0 here, which addshopitem would take as a cost pair for resource
    // 0; -1 ends the pairs at once.
    r.xcost[0] = -1;
    // The check above keeps k + 1 within the table.
    shopdata[cls][k + 1].name[0] = 0;
    return k;
}

// Bits 1 and 2 of flags are tested by number and translated into SHOP_ bits; other bits have no
// effect. A positive sign marks the offer SHOP_SAGE, a negative one SHOP_BARRED.
i32 addshopitem(i32 nbr, const char* name, i32 price, i32 iron, i32 named, i32 flags, i32 p, i32 sign, const i16* xcost,
                i32 loc, const char* from) {
    if (p < 0 || p >= MAXPLAYERS || !name) return -1;
    cultrec& c = cult[p];
    if (c.shophigh + 1 > MAXSHOP - 1) {
        fprintf(stderr, "*** out of shop space %s\n", name);
        return -1;
    }
    // The type is looked up before shophigh moves, so a failed call leaves the list as it was.
    const i32 mnr = monname2nbr(name, 1);
    if (mnr < 0) {
        fprintf(stderr, "***** failed to add %s\n", name);
        return -1;
    }
    const i32 k = ++c.shophigh;
    // Places are reused from month to month, and createshoplist only resets shophigh, so old costs
    // would remain without this.
    for (i32& v : c.shopcost[k]) v = 0;
    c.shopcost[k][RES_GOLD] = price;
    c.shopcost[k][RES_IRON] = iron;
    c.shopnbr[k] = nbr;
    c.shopmnr[k] = mnr;
    c.shoploc[k] = loc;
    c.shopflags[k] = 0;
    if (flags & 1) c.shopflags[k] |= SHOP_ONCE;
    if (flags & 2) c.shopflags[k] |= SHOP_ONCE | SHOP_FREESLOT;
    if (sign > 0) c.shopflags[k] |= SHOP_SAGE;
    if (sign < 0) c.shopflags[k] |= SHOP_BARRED;
    snprintf(c.shopfrom[k], sizeof c.shopfrom[k], "%s", from ? from : "");
    c.shopname[k][0] = 0;
    if (named) randomname(mon2nametype(mnr), c.shopname[k]);
    // Reads at most two (kind, amount) pairs, at 0 and 2, as the fifth entry can only be the end.
    // {3, 20, -1, 0, 0} sets the cost of resource 3 to 20. The amount replaces what is there, so a
    // pair for gold or iron would override price or iron.
    if (xcost)
        for (int i = 0; i + 1 < SHOPXCOST && xcost[i] >= 0; i += 2) {
            if (xcost[i] >= RES_KINDS) bug("xcostlist bad r");
            c.shopcost[k][xcost[i]] = xcost[i + 1];
        }
    return k;
}

// Takes the offer at shophigh, and names its gold price only, not iron or further costs.
i32 newshopmsg(i32 p) {
    if (p < 0 || p >= MAXPLAYERS || cult[p].shophigh < 0) return -1;
    const cultrec& c = cult[p];
    const i32 k = c.shophigh;
    char name[80], text[160];
    plural(c.shopnbr[k], monname(c.shopmnr[k]), name);
    snprintf(text, sizeof text, "%d %s for %d gold.", c.shopnbr[k], name, c.shopcost[k][RES_GOLD]);
    hook_newmessage(-1, p, -1, -1, 0, -1, "Recruitment Offer", text);
    return 0;
}

// Works out the final chance in c, where each unmet condition sets it to 0, then makes one roll
// and adds the offer.
void processshopdata(i32 p, const shoprec& rec, i32 temples, i32 libraries, i32 loc) {
    if (monname2nbr(rec.name, 1) < 0) bugv("No monster called '%s'", rec.name);
    i32 c = rec.chance;
    // Adds n once, twice when the chance was above 2, three times when above 8. With n = 3, a
    // chance of 2 becomes 5, 5 becomes 11 and 10 becomes 19. When both flags are set, the
    // libraries start from the chance the temples have already raised.
    auto raise = [&c](i32 n) {
        const i32 was = c;
        c += n;
        if (was > 2) c += n;
        if (was > 8) c += n;
    };
    if (rec.flags & SHOP_TEMPLES) raise(temples);
    if (rec.flags & SHOP_LIBRARIES) raise(libraries);
    // Computer players gain with their level: 4 adds 1 and 6 adds 2, while 1 to 3 add nothing
    // because the division drops the fraction. Chances of 0 and of 100 or more are left alone.
    if (controller[p] == CONTROLLER_COMPUTER && c >= 1 && c < 100 && cult[p].ailevel > 0)
        c += (cult[p].ailevel - 2) / 2;
    const i32 priest = (rec.flags & (SHOP_PRIEST2 | SHOP_PRIEST3)) ? getplayerfx(p, fx_priestsofel, 0) : 0;
    if ((rec.flags & SHOP_PRIEST2) && priest < 2) c = 0;
    if ((rec.flags & SHOP_PRIEST3) && priest < 3) c = 0;
    const char* from = "";
    bool needplus = false, hasplus = false;
    // The first character is the rule and the rest a monster type. Of all '+' types the player
    // needs just one, a single '-' type he has rules the offer out, and '=' only records the type
    // the offer is converted from.
    for (const char* l : rec.limiters) {
        if (!l[0]) break;
        const char* type = l + 1;
        if (monname2nbr(type, 1) < 0) bugv("bad limiter '%s'", l);
        switch (l[0]) {
            case '+':
                needplus = true;
                if (countplayermonsters(p, type) > 0) hasplus = true;
                break;
            case '-':
                if (countplayermonsters(p, type) > 0) c = 0;
                break;
            case '=':
                from = type;
                break;
            default:
                bugv("bad limiter '%s' for %s", l, rec.name);
        }
    }
    if (needplus && !hasplus) c = 0;
    const i32 mnr = monname2nbr(rec.name, 1);
    // A type already on the month's list is not offered again. Offers added earlier in
    // createshoplist therefore win over later ones of the same type.
    for (i32 k = 0; k <= cult[p].shophigh; k++)
        if (cult[p].shopmnr[k] == mnr) c = 0;
    // The roll is 0 to 99, so 0 never passes and 100 always does. It is drawn even when c is
    // already 0.
    if (GFARAND(100) >= c) return;
    i32 nbr = rec.nbr, named = 0;
    if (nbr == -1) {
        nbr = 1;
        named = 1;
    }
    const i32 price = rec.price + funnydie(rec.prand);
    if (nbr < 0) bug("bad rec nbr");
    if (price < 0) bug("bad rec price");
    const i32 k = addshopitem(nbr, rec.name, price, rec.iron, named, 0, p, 0, rec.xcost, loc, from);
    if (k < 0) return;
    // The offer was added with flags 0, and the table's SHOP_ bits now replace whatever
    // addshopitem set.
    cult[p].shopflags[k] = rec.flags;
    Dbg_printf("  added to shop (%d 0x%x)\n", k, rec.flags);
    // Only the rarer offers are announced, judged by the adjusted chance: 33 brings a message, 34
    // does not.
    if (c < 34) newshopmsg(p);
}

void createshoplist(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return;
    ensureshops();
    cult[p].shophigh = -1;
    i32 libraries = 0, temples = 0;
    countlibrariesandtemples(p, &libraries, &temples);
    // The caps come before any use, so they limit both the class offers' chances and the sages'
    // rolls below.
    if (libraries > 10) libraries = 10;
    if (temples > 5) temples = 5;
    const i32 named = SHOP_ONCE | SHOP_SAGE;  // addshopitem's flags for a one-time, slot-free offer
    if (getplayerfx(p, fx_shopbasic, 1) > 0) {
        addshopitem(5, "Spearman", 50, 0, 0, 0, p, 0, nullptr, 0, nullptr);
        addshopitem(5, "Swordsman", 50, 5, 0, 0, p, 0, nullptr, 0, nullptr);
        addshopitem(5, "Archer", 50, 0, 0, 0, p, 0, nullptr, 0, nullptr);
        addshopitem(5, "Crossbowman", 50, 5, 0, 0, p, 0, nullptr, 0, nullptr);
        addshopitem(5, "Heavy Infantry", 50, 25, 0, 0, p, 0, nullptr, 0, nullptr);
        addshopitem(1, "Catapult", 25, 50, 0, 0, p, 0, nullptr, 0, nullptr);
        if (GFARAND(100) < 20 && addshopitem(1, "Captain", die(10) + 40, 0, 1, named, p, 0, nullptr, 0, nullptr) >= 0)
            newshopmsg(p);
        // Passes for 0 to 9, a chance of 10 percent; the Captain's test above gives 20.
        if (GFARAND(100) <= 9 &&
            addshopitem(1, "Scout", funnydie(10) + 15, 0, 1, named, p, 0, nullptr, 0, nullptr) >= 0)
            newshopmsg(p);
    }
    const i32 cls = playerclass[p];
    if (cls >= 0 && cls < SHOPCLASSES)
        for (i32 k = 0; k < SHOPROWS && shopdata[cls][k].name[0]; k++)
            processshopdata(p, shopdata[cls][k], temples, libraries, 0);
    // The effect's value is a chance out of 150, so 15 means 10 percent.
    if (getplayerfx(p, fx_shophero, 1) > GFARAND(150) &&
        addshopitem(1, "Hero", funnydie(20) + 50, 5, 1, named, p, 0, nullptr, 0, nullptr) >= 0)
        newshopmsg(p);
    // The first library counts double. With 3 libraries and no effect w is 4: each wizard below
    // has 4 chances in 1000, the Old Wizard 3, and the two cheaper sages 4 in 500.
    const i32 w = libraries + getplayerfx(p, fx_shopextra, 1) + (libraries > 0 ? 1 : 0);
    auto sage = [p](const char* name, i32 price) {
        if (addshopitem(1, name, price, 0, 1, SHOP_ONCE | SHOP_SAGE, p, 1, nullptr, 0, nullptr) >= 0) newshopmsg(p);
    };
    if (GFARAND(1000) < w - 1) sage("Old Wizard", funnydie(200) + 250);
    static constexpr const char* wizards[] = {"Dark Wizard",      "Pyromancer", "Golden Wizard", "White Wizard",
                                              "Sea Father",       "Moon Mage",  "Astrologer",    "Ice Witch",
                                              "Ice Druid",        "Animist",    "Sorceress",     "Black Sorceress",
                                              "Green Enchantress"};
    // Each name has its own roll, so several wizards can come in one month.
    for (const char* name : wizards)
        if (w > GFARAND(1000)) sage(name, funnydie(20) + 85 + (std::strcmp(name, "Black Sorceress") == 0 ? 100 : 0));
    if (w > GFARAND(500)) sage("Initiate of the Metal Orders", funnydie(15) + 40);
    if (w > GFARAND(500)) sage("Hedge Wizard", funnydie(20) + 40);
    const i32 a = getplayerfx(p, fx_shopassassin, 1);
    if (a > GFARAND(100)) {
        // The effect is both the chance in percent and a discount: at 3 the base price is 110 - 30
        // = 80 before the random part. The price never falls below 50.
        i32 price = funnydie(20) + 110 - 10 * a;
        if (price < 50) price = 50;
        if (addshopitem(1, "Assassin", price, 0, 1, named, p, 0, nullptr, 0, nullptr) >= 0) newshopmsg(p);
    }
    // The player's squares, listed once in ownsloc's order for all location rows: a row asks
    // whether one of them meets its terrain, and the offers change no square.
    std::vector<u32> owned;
    for (i32 sx = 0; sx < worldxsize && sx < MAXWORLDX; sx++)
        for (i32 sy = 0; sy < worldysize && sy < MAXWORLDY; sy++)
            if (square[sx][sy].owner == p) owned.push_back(static_cast<u32>(sx) << 8 | static_cast<u32>(sy));
    // Undoes the packing above, where x = 3, y = 5 is stored as 3 * 256 + 5 = 773. This holds only
    // while y stays below 256.
    auto ownsone = [&owned](i32 treq) {
        for (u32 xy : owned)
            if (terrreqok(treq, static_cast<i32>(xy >> 8), static_cast<i32>(xy & 255))) return 1;
        return 0;
    };
    for (i32 i = 0; i < LOCSHOPROWS && locshop[i].loc != LOCSHOP_END; i++) {
        const locshoprec& l = locshop[i];
        // With a chance of 100 or more the offer is open to players who own no such location, so
        // the search through the squares is skipped.
        const i32 has = l.offer.chance > 99 ? 0 : ownsone(l.loc);
        if (l.offer.chance > 99 || has) {
            Dbg_printf("speclocshop player %d, t %d, has %d, chance %d\n", p, l.loc, has, l.offer.chance);
            processshopdata(p, l.offer, temples, libraries, l.loc);
        }
    }
    mergemessages(p, "Recruitment Offer");
}

i32 getclasshero(i32 p, i32 kind) {
    if (p < 0 || p >= MAXPLAYERS) return -1;
    ensureshops();
    const i32 cls = playerclass[p];
    if (cls < 0) bug("gch1");
    if (cls >= SHOPCLASSES) bug("gch2");
    // Kind 0, the usual result of the monthly roll, ends here without a draw.
    if (kind < 1 || !herodata[cls][0].mon[0]) return -1;
    i32 eligible[HEROESPERCLASS], n = 0;
    for (i32 h = 0; h < HEROESPERCLASS && herodata[cls][h].mon[0]; h++) {
        const i32 f = herodata[cls][h].flags;
        // A hero without flags suits every kind from 1 up; one with both flags would never be
        // eligible.
        if (((f & 1) == 0 || kind == 1) && ((f & 2) == 0 || kind == 3)) eligible[n++] = h;
    }
    if (n == 0) return -1;
    return eligible[GFARAND(n)];
}

i32 herocreation(i32 p) {
    if (p < 0 || p >= MAXPLAYERS) return 0;
    i32 kind = 0;
    // Each roll is made only if the one before failed: 9 in 500 for kind 1, then 3 in 500 for kind
    // 2, then 1 in 500 for kind 3.
    if (GFARAND(500) <= 8)
        kind = 1;
    else if (GFARAND(500) <= 2)
        kind = 2;
    else if (GFARAND(500) == 0)
        kind = 3;
    const i32 h = getclasshero(p, kind);
    i32 x = -1, y = -1;
    // Reached when no kind was rolled or the class has no eligible hero. Kinds 2 and 3 then still
    // have a general arrival to fall back on; the others end with 0.
    if (h < 0) {
        const char* mon = nullptr;
        const char *title = nullptr, *text = nullptr;
        if (kind == 2 && countterrain(p, 7, 8) > 0 && getfriendlylocation(p, 0, 0, 0, 7, 8, -1, -1, &x, &y)) {
            mon = "Unexpected Hero";
            title = "Unexpected Event";
            text = "A hero has arrived in one of your villages.";
        } else if (kind == 3 && countterrain(p, 5, 6) > 0 && getfriendlylocation(p, 0, 0, 0, 5, 6, -1, -1, &x, &y)) {
            mon = "Old Weapon Master";
            title = "Good News";
            text = "An old weapon master has arrived at one of your farms.";
        }
        if (!mon) return 0;
        const i32 u = populate(x, y, mon, -1, p);
        const i32 c = u >= 0 ? unit2com(u) : -1;
        hook_newmessage(-1, p, x, y, c >= 0 ? 1 : 0, c, title, text);
        return 1;
    }
    const herorec& hero = herodata[playerclass[p]][h];
    const i32* t = hero.terr;
    const bool any = t[0] == -1;
    // With a first -1 all four arguments become -1, so whatever follows it in terr is not used.
    if (!getfriendlylocation(p, 0, 0, 0, any ? -1 : t[0], any ? -1 : t[1], any ? -1 : t[2], any ? -1 : t[3], &x, &y))
        return 0;
    if (!any) {
        // The square found is checked against the hero's terrains once more; if it is none of
        // them, nobody arrives this month.
        const i32 here = square[x][y].tnr;
        bool fits = false;
        for (i32 k = 0; k < 4 && t[k] != -1; k++) fits = fits || here == t[k];
        if (!fits) return 0;
    }
    const i32 u = populate(x, y, hero.mon, -1, p);
    const i32 c = u >= 0 ? unit2com(u) : -1;
    Dbg_printf("Hero %s (%d,%d): %d %d %d %d at %d\n", hero.mon, x, y, t[0], t[1], t[2], t[3], square[x][y].tnr);
    if (c < 0) return 0;
    char text[200];
    snprintf(text, sizeof text, "%s has arrived to help your empire to greatness.", fullcomname(c));
    hook_newmessage(-1, p, x, y, 1, c, "A Hero", text);
    return 1;
}

// Populating the Elemental Planes: elemental bands by realm terrain, lords in the realm citadels,
// the two Wheels on the Gateways beside the Nexus, and one singular group at the Nexus.
#include <cstdlib>

#include "base/dbg.h"
#include "world/unitplaces.h"
#include "world/monster.h"
#include "world/unitslots.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/square.h"
#include "world/terrainnumbers.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"

using namespace popkit;

namespace {

// Populates the Elemental Planes in two passes over the same rectangle. The first sends each free
// square to elementalsquare, which picks a realm populator by terrain, or a citadel lord with a
// band of his realm; the second gives each free Nexus one special group. The realm populators
// share a pattern: t selects the band and s scales most of its counts. populateworld at the end
// runs this plane last, after the other four.
void titanrow(placer& p, const char* titan, const char* giant, i32 s) {
    if (G(2) == 0) p(titan, 1);
    // The giants come whether or not the titan did. s of 9 asks for 4 of them, s of 1 for 0.
    p(giant, s / 2);
}

// The low values of t give the large groups, first a titan row and then bands led by a champion;
// from 6 on a single kind stands alone. For t of 1 to 3 and s of 10 the counts are 1 champion, 3
// elementals and 20 Lesser Fires.
void populatefire(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(13);
    if (t == 0) {
        titanrow(p, "Fire Titan"_mon, "Fire Giant"_mon, s);
    } else if (t <= 3) {
        p("Champion of Flames"_mon, 1);
        p("Fire Elemental"_mon, s / 3);
        p("Lesser Fire"_mon, 2 * s);
    } else if (t <= 5) {
        p("Champion of Flames"_mon, 1);
        // The spirits share the elementals' part of the band: with s of 10 there are 2 of each,
        // against 3 elementals in the branch above.
        p("Flame Spirit"_mon, s / 4);
        p("Fire Elemental"_mon, s / 4);
        p("Lesser Fire"_mon, 2 * s);
    } else if (t <= 7) {
        // s of 10 gives 2; for s of 4 or less the division would give 0, so the count is set to 1.
        p("Fire Elemental"_mon, s > 4 ? s / 5 : 1);
    } else if (t <= 9) {
        p("Lesser Fire"_mon, s > 1 ? s / 2 : 1);
    } else if (t <= 11) {
        p("Flame Spirit"_mon, 1);
    } else {
        p("Phoenix"_mon, 1);
    }
}

// Mixes the fire realm's units with Magma Children and Salamanders. Its Lesser Fire count is s,
// not the 2 * s that populatefire uses.
void populatemagma(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(14);
    if (t == 0) {
        titanrow(p, "Fire Titan"_mon, "Fire Giant"_mon, s);
    } else if (t <= 3) {
        p("Champion of Flames"_mon, 1);
        p("Magma Child"_mon, s / 3);
        p("Salamander"_mon, s);
    } else if (t <= 5) {
        p("Champion of Flames"_mon, 1);
        p("Fire Elemental"_mon, s / 3);
        p("Lesser Fire"_mon, s);
    } else if (t <= 7) {
        p("Magma Child"_mon, s / 2);
    } else if (t <= 9) {
        p("Salamander"_mon, d(4));
    } else if (t <= 11) {
        p("Flame Spirit"_mon, 1);
    } else if (t == 12) {
        p("Phoenix"_mon, 1);
    } else {
        // A giant leads this band without a champion: s of 9 brings 3 Magma Children and 4
        // Salamanders with him.
        p("Fire Giant"_mon, 1);
        p("Magma Child"_mon, s / 3);
        p("Salamander"_mon, s / 2);
    }
}

void populateair(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(14);
    if (t == 0) {
        titanrow(p, "Storm Titan"_mon, "Storm Giant"_mon, s);
        // The birds are added to the titan row itself, so they appear even when titanrow leaves
        // the titan out.
        p("Thunderbird"_mon, dice(4, 2));
    } else if (t <= 3) {
        p("Champion of Storms"_mon, 1);
        p("Air Elemental"_mon, s / 3);
        p("Cloud Elemental"_mon, 2 * s);
    } else if (t <= 5) {
        p("Champion of Storms"_mon, 1);
        p("Sylph"_mon, s / 2);
        p("Air Elemental"_mon, s / 4);
        p("Cloud Elemental"_mon, 2 * s);
    } else if (t <= 7) {
        p("Air Elemental"_mon, s > 4 ? s / 5 : 1);
    } else if (t <= 9) {
        p("Cloud Elemental"_mon, s > 1 ? s / 2 : 1);
    } else if (t <= 11) {
        p("Sylph"_mon, s);
    } else {
        p("Thunderbird"_mon, s > 1 ? s / 2 : 1);
    }
}

// Serves Rock Ground only; the two earth kings in the citadel table bring populateearth's bands
// instead, so a change here does not touch their garrisons.
void populatecave(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(18);
    if (t == 0) {
        titanrow(p, "Chtonian Titan"_mon, "Mountain Giant"_mon, s);
    } else if (t <= 3) {
        p("Champion of Mountains"_mon, 1);
        p("Earth Elemental"_mon, s / 3);
        p("Lesser Earth"_mon, 2 * s);
    } else if (t <= 5) {
        p("Champion of Mountains"_mon, 1);
        p("Stone Drake"_mon, s / 3);
        p("Lesser Earth"_mon, 2 * s);
    } else if (t <= 7) {
        p("Earth Elemental"_mon, 1);
    } else if (t <= 9) {
        // This count ignores s, as do several of the smaller bands here, so a larger s does not
        // enlarge them.
        p("Lesser Earth"_mon, d(6));
    } else if (t <= 11) {
        p("Stone Drake"_mon, d(5));
    } else if (t <= 13) {
        p("Purple Worm"_mon, 1);
    } else if (t <= 15) {
        p("Mountain Giant"_mon, 1);
        p("Purple Worm"_mon, 1);
        p("Stone Drake"_mon, s / 4);
    } else {
        p("Earth Gnome"_mon, d(6));
    }
}

// Has no titan row, and only the champion's band depends on s: with s of 12 it asks for 4
// elementals and 24 Lesser Earths. The other three branches have counts of their own, even when a
// citadel passes its larger s.
void populateearth(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(9);
    if (t <= 2) {
        p("Champion of Mountains"_mon, 1);
        p("Earth Elemental"_mon, s / 3);
        p("Lesser Earth"_mon, 2 * s);
    } else if (t <= 4) {
        p("Earth Elemental"_mon, d(4));
    } else if (t <= 6) {
        p("Lesser Earth"_mon, d(8));
    } else {
        p("Earth Gnome"_mon, d(6));
    }
}

void populatewater(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(12);
    if (t == 0) {
        titanrow(p, "Sea Titan"_mon, "Sea Giant"_mon, s);
    } else if (t <= 3) {
        p("Champion of Waves"_mon, 1);
        p("Water Elemental"_mon, s / 3);
        p("Lesser Water"_mon, 2 * s);
    } else if (t <= 5) {
        p("Champion of Waves"_mon, 1);
        // Undines take part of the elementals' place: s of 12 gives 6 Undines and 3 elementals,
        // where the branch above gives 4 elementals.
        p("Undine"_mon, s / 2);
        p("Water Elemental"_mon, s / 4);
        p("Lesser Water"_mon, 2 * s);
    } else if (t <= 7) {
        p("Water Elemental"_mon, s > 4 ? s / 5 : 1);
    } else if (t <= 9) {
        p("Lesser Water"_mon, s > 1 ? s / 2 : 1);
    } else {
        p("Undine"_mon, s);
    }
}

// Used for Frozen Waste only. No champion appears in it, and the ice realm has no row in the
// citadel table; its fortress has a garrison written out in elementalsquare.
void populateice(i32 x, i32 y, i32 s) {
    placer p(x, y);
    i32 t = G(10);
    if (t == 0) {
        titanrow(p, "Frost Titan"_mon, "Frost Giant"_mon, s);
    } else if (t <= 3) {
        p("Frost Giant"_mon, 1);
        p("Winter Wolf"_mon, 2 * s);
    } else if (t <= 5) {
        p("Yeti"_mon, s / 2);
    } else if (t <= 7) {
        p("Winter Wolf"_mon, s);
    } else {
        p("Frost Drake"_mon, s / 2);
    }
}

using realmtable = void (*)(i32 x, i32 y, i32 s);

// One citadel: the terrain number it is found by, the lord who commands it, and the realm
// populator that supplies his troops.
struct citadelrow {
    i32 terrain;
    const char* lord;
    realmtable band;
};

// Looks the terrain up in the rows and returns null for a terrain that is no citadel. The table is
// static, so the returned pointer stays valid after the call.
const citadelrow* findcitadel(i32 t) {
    static const citadelrow rows[] = {
        {210, "King of Deeper Earth"_mon, populateearth}, {211, "King of Earth"_mon, populateearth},
        {212, "King of Fire"_mon, populatefire},          {213, "King of Flames"_mon, populatefire},
        {214, "King of Magma"_mon, populatemagma},        {215, "Queen of Storms"_mon, populateair},
        {216, "Queen of Thunder"_mon, populateair},       {217, "Queen of Clouds"_mon, populateair},
        {218, "Queen of the Sea"_mon, populatewater},     {219, "Queen of the Lake"_mon, populatewater},
        {220, "Queen of the Deeps"_mon, populatewater},
    };
    for (const citadelrow& c : rows)
        if (c.terrain == t) return &c;
    return nullptr;
}

// p serves the garrisons placed directly here; the realm populators are given the coordinates and
// make a placer of their own on the same square. dist matters to the Gateways alone.
void elementalsquare(i32 x, i32 y, i32 t, i32 dist) {
    placer p(x, y);
    switch (t) {
        case TERR_ROCKGROUND:
            if (r() < 20) populatecave(x, y, fd(10));
            break;
        case TERR_CAVEWALL:
            if (r() < 10) populateearth(x, y, fd(10));
            break;
        case TERR_MAGMA:
            if (r() < 20) populatemagma(x, y, fd(10));
            break;
        case TERR_FROZENWASTE:
            if (r() < 20) populateice(x, y, fd(10));
            break;
        case TERR_DEEPSEA:
            if (r() < 10) populatewater(x, y, fd(10));
            break;
        case TERR_CLOUDS:
            if (r() < 10) populateair(x, y, fd(10));
            break;
        case TERR_CLOUDFOREST:
            if (r() < 20) populateair(x, y, fd(10));
            break;
        case TERR_FLAMES:
            if (r() < 10) populatefire(x, y, fd(10));
            break;
        case TERR_GATEWAY:
            // dist adds the two offsets from the plane's centre: a Gateway at offsets 2 and 2 has
            // 4 and gets the Wheels, one at 3 and 2 has 5 and gets nothing.
            if (dist < 5) {
                p.hold();
                p("Wheel of Frost and Flames"_mon, 1);
                p("Wheel of Storm and Stone"_mon, 1);
            }
            break;
        case TERR_FIMBULFORTRESS:
            p.hold();
            p("Frost Titan"_mon, 1);
            p("Frost Giant"_mon, dice(4, 2));
            p("Winter Wolf"_mon, fd(10));
            p.items(d(2) - 1, 30);
            break;
        default:
            // The citadels are looked up here instead of having a case each. Any terrain found
            // neither above nor in the table ends here with nothing placed.
            if (const citadelrow* c = findcitadel(t)) {
                p.hold();
                p.com(c->lord);
                // The added 10 makes a citadel's band larger than the roll alone would: a roll of
                // 8 passes s of 18, which in populatefire's first champion band means 6 elementals
                // and 36 Lesser Fires.
                c->band(x, y, fdc(6, 3) + 10);
                p.items(d(3) - 1, 30);
            }
            break;
    }
}

// One group is chosen for the square by t. Most cases break to the shared item line at the end;
// those that hand out items themselves return, since a break would give items a second time.
void nexus(i32 x, i32 y) {
    placer p(x, y);
    p.hold();
    i32 t = G(12);
    switch (t) {
        case 0:
            spawndoomhorror(x, y, OWNER_HORRORS);
            p.items(d(4), 30);
            return;
        case 1:
            p.com("Old Wizard"_mon);
            p("Animated Armor"_mon, 1);
            p("Thunderbird"_mon, 1);
            if (r() < 25) p("Ether Lord"_mon, 1);
            break;
        case 2:
            p.com("Master of the Silver Order"_mon);
            p.com("Master of the Golden Order"_mon);
            p.com("Master of the Iron Order"_mon);
            p("Adept of the Silver Order"_mon, d(2));
            p("Adept of the Golden Order"_mon, d(2));
            p("Adept of the Iron Order"_mon, d(2));
            break;
        case 3:
            p.com("Great Enchanter"_mon);
            p("Guardian"_mon, 2);
            p("Animated Armor"_mon, fdc(6, 2));
            if (r() < 50) {
                p("Dancing Sword"_mon, fdc(6, 2));
                p("Living Bow"_mon, fdc(6, 2));
            }
            p("Iron Golem"_mon, d(2) - 1);
            p("Crystal Golem"_mon, d(2) - 1);
            p("Onyx Golem"_mon, d(2) - 1);
            p.items(d(3) + 1, 30);
            return;
        case 4:
            p("Tartarian Spirit"_mon, 1);
            p("Ghoul"_mon, dice(10, 5));
            break;
        case 5:
            p("Dust King"_mon, 1);
            p("Dust Priest"_mon, 2);
            p("Dust Walker"_mon, fdc(10, 4));
            break;
        case 6:
            p.com("God"_mon);
            break;
        case 7:
            p("Fire Titan"_mon, 1);
            p("Fire Giant"_mon, dice(6, 2));
            // Each of the four titan cases passes a different diagonal neighbour to killsquare:
            // this one (x - 1, y - 1), the next three (x + 1, y - 1), (x - 1, y + 1) and (x + 1, y
            // + 1).
            killsquare(x - 1, y - 1);
            break;
        case 8:
            p("Storm Titan"_mon, 1);
            p("Storm Giant"_mon, dice(4, 2));
            p("Thunderbird"_mon, dice(4, 2));
            killsquare(x + 1, y - 1);
            break;
        case 9:
            p("Chtonian Titan"_mon, 1);
            p("Mountain Giant"_mon, dice(6, 2));
            killsquare(x - 1, y + 1);
            break;
        case 10:
            p("Sea Titan"_mon, 1);
            p("Sea Giant"_mon, dice(6, 2));
            killsquare(x + 1, y + 1);
            break;
        default:
            p("Ether Lord"_mon, 1);
            p("Ether Warrior"_mon, dice(6, 2));
            break;
    }
    p.items(d(3), 30);
}

}  // namespace

void populateelementalplane() {
    Dbg_printf("populateelementalplane\n");
    bugcheck("pa", dbglevel);
    if (!planeinuse(PLANE_ELEMENTAL)) return;
    const planerec& pl = plane[PLANE_ELEMENTAL];
    // Whole-number division puts the centre of a plane 41 wide at offset 20. elementalsquare
    // measures the Gateways from this point and not from the Nexus square itself.
    const i32 cx = pl.x + pl.w / 2, cy = pl.y + pl.h / 2;
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            if (o >= 0 && o != OWNER_INDEPENDENTS) continue;
            if (armyhere[x][y] != 0) continue;
            i32 t = getterrain(x, y);
            // Drops terrains outside 47 to 220 before the switch. 220 is also the last number in
            // findcitadel's table, so a citadel with a higher number would need this limit raised
            // too.
            if (t < 47 || t > 220) continue;
            elementalsquare(x, y, t, std::abs(x - cx) + std::abs(y - cy));
        }
    // The Nexus waits for a second pass because its group may call killsquare on a diagonal
    // neighbour. In a single pass the neighbours at x + 1 would be populated after that call
    // instead of before it.
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            if (getterrain(x, y) != TERR_NEXUS) continue;
            i32 o = getsquareowner(x, y);
            if (o >= 0 && o != OWNER_INDEPENDENTS) continue;
            if (armyhere[x][y] != 0) continue;
            nexus(x, y);
        }
}

// Both scope objects last until the function returns, so they must be declared ahead of the first
// populator to cover all five.
void populateworld() {
    unitslotscope slots;    // populating makes thousands of units
    unitplacescope places;  // and asks again and again who stands on a square
    populateorvande();
    populateagartha();
    populateinferno();
    populateunderworld();
    populateelementalplane();
}

// Populating Agartha: miners' and pale ones' bands on the deep-earth deposits, fungus and vermin
// in the fungus forests, crystal creatures in the crystal forests, and two fixed garrisons.
#include "base/dbg.h"
#include "world/terrainnumbers.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/square.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"

using namespace popkit;

namespace {

// Fills Agartha one square at a time, with the terrain choosing the populator. populateagartha
// passes over squares that are owned by others than the independents or already have an army, then
// hands the position and usually a size s to one of the functions above it. Each of those makes
// its own placer for the square and picks a band, scaling many of its counts from s. The citadel
// and the chamber take no s, as their make-up is set in the code.
void populateagarthamine(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    i32 t = G(22);
    if (t == 0) {
        if (G(2) == 0) p("Earth Reader"_mon, 1);
        p("Ancient Commander"_mon, 1);
        // Whole-number division: s of 9 asks for 3 of these beside 9 guards and 9 Pale Ones, while
        // s of 2 asks for 0.
        p("Ancient Pale One"_mon, s / 3);
        p("Cavern Guard"_mon, s);
        p("Pale One"_mon, s);
    } else if (t <= 5) {
        p("Pale One Commander"_mon, 1);
        p("Pale One Soldier"_mon, s);
        p("Pale One"_mon, 2 * s);
    } else if (t <= 7) {
        p("Earth Elemental"_mon, 1);
    } else if (t <= 9) {
        p("Lesser Earth"_mon, d(3));
    } else if (t <= 11) {
        p("Umbral"_mon, s / 2);
        p("Penumbral"_mon, s);
    } else if (t <= 13) {
        p("Olm Sage"_mon, 1);
        p("Olm"_mon, s);
    } else if (t <= 15) {
        p("Magma Child"_mon, s);
    } else if (t <= 17) {
        p("Cave Grub"_mon, s);
    } else if (t <= 19) {
        // Here the division has a floor of one: s of 8 gives 2, and s of 2 or less gives 1 where s
        // / 3 would give 0.
        p("Stone Drake"_mon, s > 2 ? s / 3 : 1);
    } else {
        p("Earth Gnome"_mon, s > 1 ? s / 2 : 1);
    }
}

// The same s reaches the kinds at different scales: with s of 12 the first two pass d(2), Death
// Fungus and Devil Fungus d(6), and Blood Fungus d(12). Only the ants take their count from s
// directly, with a floor of one.
void populatefungusforest(i32 x, i32 y, i32 s) {
    placer p(x, y);
    switch (G(6)) {
        case 0:
            p("Giant Mushroom"_mon, d(s / 6));
            break;
        case 1:
            p("Blue Giant"_mon, d(s / 6));
            break;
        case 2:
            p("Death Fungus"_mon, d(s / 2));
            break;
        case 3:
            p("Blood Fungus"_mon, d(s));
            break;
        case 4:
            p("Devil Fungus"_mon, d(s / 2));
            break;
        default:
            p("Giant Ant"_mon, s > 2 ? s / 3 : 1);
            break;
    }
}

void populatecrystalforest(i32 x, i32 y, i32 s) {
    placer p(x, y);
    switch (G(3)) {
        case 0:
            p("Crystal"_mon, s);
            // The golem comes on top of the crystals and does not replace them.
            if (G(100) < 5) p("Crystal Golem"_mon, 1);
            break;
        case 1:
            p("Cave Cow"_mon, s > 2 ? s / 3 : 1);
            break;
        default:
            p("Cave Grub"_mon, s > 2 ? s / 3 : 1);
            break;
    }
}

void granitecitadel(i32 x, i32 y) {
    placer p(x, y);
    p.hold();
    p.com("King of Mountains"_mon);
    p("Mountain Giant"_mon, 2);
    p("Purple Worm"_mon, 2);
    p("Champion of Mountains"_mon, d(4));
    p("Earth Elemental"_mon, d(6));
    p("Earth Gnome"_mon, d(6));
    p("Lesser Earth"_mon, dice(8, 2));
    p("Stone Drake"_mon, d(6));
    p("Crystal"_mon, dice(6, 4));
    p.items(d(2), 30);
}

// No count here is random: each chamber asks for the same 14 units, two oracles, two guardians and
// ten guards.
void sealedchamber(i32 x, i32 y) {
    placer p(x, y);
    p.hold();
    p("Oracle of Allatu"_mon, 1);
    p("Onyx Oracle"_mon, 1);
    p("Granite Guardian"_mon, 2);
    p("Seal Guard"_mon, 10);
}

}  // namespace

void populateagartha() {
    Dbg_printf("populateagartha\n");
    bugcheck("pa", dbglevel);
    if (!planeinuse(PLANE_AGARTHA)) return;
    const planerec& pl = plane[PLANE_AGARTHA];
    for (i32 x = pl.x; x < pl.x + pl.w; x++)
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            // A negative owner and the independents let the square through; any other owner keeps
            // it from being populated.
            if (o >= 0 && o != OWNER_INDEPENDENTS) continue;
            if (armyhere[x][y] != 0) continue;
            i32 t = getterrain(x, y);
            switch (t) {
                // These five deposits share one size roll, while gold and silver below pass
                // different arguments to fdc, so the terrain affects the band's size but not which
                // bands are possible.
                case TERR_DEEPEARTHGEMDEPOSIT:
                case TERR_DEEPEARTHGEMDEPOSIT2:
                case TERR_DEEPEARTHGEMDEPOSIT3:
                case TERR_DEEPEARTHGEMDEPOSIT4:
                case TERR_DEEPEARTHIRONDEPOSIT:
                    populateagarthamine(x, y, fdc(5, 2));
                    break;
                case TERR_DEEPEARTHGOLDDEPOSIT:
                    populateagarthamine(x, y, fdc(6, 3));
                    break;
                case TERR_DEEPEARTHSILVERDEPOSIT:
                    populateagarthamine(x, y, fdc(5, 3));
                    break;
                case TERR_FUNGUSFOREST:
                    // The forests are filled only when this test passes, so many of them may stay
                    // empty, whereas a deposit that gets this far always goes to its populator.
                    if (r() < 40) populatefungusforest(x, y, fd(6));
                    break;
                case TERR_CRYSTALFOREST:
                    if (r() < 30) populatecrystalforest(x, y, fd(8));
                    break;
                case TERR_GRANITECITADEL:
                    granitecitadel(x, y);
                    break;
                case TERR_SEALEDCHAMBER:
                    sealedchamber(x, y);
                    break;
                default:
                    break;
            }
        }
}

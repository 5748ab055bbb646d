// Populating Hades: shades and ghosts in the ghost settlements, garrisons with siege engines in
// the dark towers, strong hosts in the Citadel of the Dead and the Ghost Capitolium, and spirits
// for the dead lying on the matching square of the main world. Everything belongs to Hades (19).
#include "base/dbg.h"
#include "world/terrainnumbers.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/deadgems.h"
#include "world/square.h"
#include "worldgen/plane.h"
#include "worldgen/popkit.h"

using namespace popkit;

namespace {

// Walks the Hades plane square by square and turns the terrain of each eligible square into a
// garrison. populateunderworld filters the squares and passes them to hadessquare, which picks a
// table by terrain and usually rolls a size for it. Builders that take coordinates make their own
// placer, while siege, the row helpers, lordchain and the two great strongholds work on a placer
// passed in and so inherit its square and owner. The size s is the value that flows down: it feeds
// the dice and, in siege, the odds. Spirits of the main world's dead are added last, on top of
// whatever the terrain gave.
void siege(placer& p, i32 s) {
    // Two separate draws, so a garrison may get both engines, one or neither. The threshold grows
    // with the size: s = 6 needs a draw below 12, s = 15 a draw below 30.
    if (r() < 2 * s) p("Ballista"_mon, 1);
    if (r() < 2 * s) p("Catapult"_mon, 1);
}

// The shade land and the ghost village share one table.
void populateshadeland(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    // One draw picks one row. The range 0 to 3 makes the Shade Beast row the likeliest, while the
    // later rows hang on a single value each.
    i32 t = G(10);
    if (t <= 3) {
        p("Shade Beast"_mon, fdc(s, 2));
    } else if (t == 4) {
        p("Shade"_mon, d(s));
    } else if (t == 5) {
        p("Dispossessed Spirit"_mon, fdc(s, 2));
    } else if (t == 6) {
        p("Carrion"_mon, 1);
    } else if (t == 7) {
        p("Wraith"_mon, 1);
        p("Shade"_mon, d(s));
        p("Shade Beast"_mon, d(s));
    } else if (t == 8) {
        p("Bane Lord"_mon, 1);
        p("Bane"_mon, d(s));
    } else {
        // The halving is integer division: s = 5 rolls d(2), and a size of 0 or 1 passes 0 to d.
        // Small ghost farms and hamlets can bring such sizes here.
        p("Ghost"_mon, d(s / 2));
    }
}

// Adds to the caller's placer without calling hold(), so the caller must have done that already.
// Shared by the tower and the library, which keeps their ghost garrisons alike.
void stygianrow(placer& p, i32 s) {
    p("Stygian Ghost"_mon, 1);
    p("Ghost"_mon, d(s / 2));
    p("Ghost Warrior"_mon, fd(s));
    p("Spectral Archer"_mon, fd(s / 2));
    p("Spectral Horseman"_mon, d(s / 2));
}

void shademagerow(placer& p, i32 s) {
    p("Shade Mage"_mon, 1);
    p("Shade"_mon, d(s));
    p("Shade Beast"_mon, d(s));
}

void populateunderworldtower(i32 x, i32 y, i32 s) {
    Dbg_printf("  popuwtower %d %d %d\n", x, y, s);
    placer p(x, y, OWNER_HADES);
    p.hold();
    // Draws 0 and 1 give the Wraith row, 2 and 3 the Shade Mage row, 4 the Bane row and the rest
    // the Stygian row. Siege engines are rolled after the choice, so they can join whichever row
    // came up.
    i32 t = G(6);
    if (t <= 1) {
        p("Wraith"_mon, 1);
        p("Shade"_mon, d(s));
        p("Shade Beast"_mon, d(s));
    } else if (t <= 3) {
        shademagerow(p, s);
    } else if (t == 4) {
        p("Bane Lord"_mon, 1);
        p("Bane"_mon, d(s));
    } else {
        stygianrow(p, s);
    }
    siege(p, s);
}

void populatedeadlibrary(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    // An even split between the two shared rows, as 0 and 1 are half of the four draws.
    if (G(4) <= 1)
        shademagerow(p, s);
    else
        stygianrow(p, s);
    siege(p, s);
}

void populatedeadarchmage(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    p("Dusk Elder"_mon, 1);
    // These are independent draws and not a chain: the Dusk Elder may stand alone or have all the
    // other leaders beside him.
    if (r() < 25) p("Stygian King"_mon, 1);
    if (r() < 75) p("Shade Mage"_mon, 1);
    if (r() < 50) p("Stygian Ghost"_mon, 1);
    // One draw decides the Necromancer and his followers together. Their dice are fixed, so this
    // group does not grow with s.
    if (r() < 25) {
        p("Necromancer"_mon, 1);
        p("Longdead"_mon, fdc(6, 2));
        p("Bane Fire Archer"_mon, fdc(3, 2));
        p("Bane-Bones"_mon, fdc(3, 2));
    }
    // The size is used as the count itself, without a roll: s = 14 gives 14 archers, while the two
    // shade kinds below are rolled from it.
    p("Spectral Archer"_mon, s);
    p("Shade"_mon, d(s));
    p("Shade Beast"_mon, d(s));
    siege(p, s);
}

void populateunderworldmine(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    // Paired case labels double the odds of the first two rows. Unlike the towers and cities,
    // mines get no siege roll.
    switch (G(8)) {
        case 0:
        case 1:
            p("Wraith"_mon, 1);
            p("Shade"_mon, d(s));
            break;
        case 2:
        case 3:
            p("Shade Mage"_mon, 1);
            p("Shade"_mon, d(s));
            break;
        case 4:
            p("Bane"_mon, 1);
            p("Wight"_mon, d(s));
            break;
        case 5:
            p("Ghost"_mon, 1);
            p("Ghost Warrior"_mon, fd(s));
            p("Spectral Archer"_mon, fd(s / 2));
            break;
        // This row and the default one ignore s, so a rich silver mine and a poor coal mine get
        // the same strength when either comes up.
        case 6:
            p("Tartarian Spirit"_mon, 1);
            break;
        default:
            p("Umbral"_mon, dice(3, 2));
            break;
    }
}

// Serves both the ghost town and the City of the Dead; only the size passed in tells them apart.
// Larger sizes swell the rolled troops and also raise the odds in the siege call at the end.
void populateshadecity(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    switch (G(8)) {
        case 0:
        case 1:
            p("Wraith"_mon, 1);
            p("Shade"_mon, d(s));
            p("Shade Beast"_mon, d(s));
            break;
        case 2:
        case 3:
            p("Wraith Lord"_mon, 1);
            p("Ghost Warrior"_mon, fdc(s, 2));
            p("Spectral Archer"_mon, fd(s / 2));
            p("Shade"_mon, d(s));
            p("Shade Beast"_mon, d(s));
            break;
        case 4:
            shademagerow(p, s);
            break;
        case 5:
            p("Bane Lord"_mon, 1);
            p("Bane"_mon, d(s));
            p("Wight"_mon, d(s));
            break;
        case 6:
            p("Death Knight"_mon, 1);
            p("Bane"_mon, d(s));
            p("Wight"_mon, d(s));
            p("Ghost Warrior"_mon, fd(s));
            p("Spectral Archer"_mon, fd(s / 2));
            break;
        // The widest row, with two single leaders. The horsemen are rolled from the full s here,
        // whereas stygianrow rolls them from half of it.
        default:
            p("Stygian Ghost"_mon, 1);
            p("Banshee"_mon, 1);
            p("Ghost"_mon, d(s / 2));
            p("Ghost Warrior"_mon, fd(s));
            p("Spectral Archer"_mon, fd(s / 2));
            p("Spectral Horseman"_mon, fd(s));
            break;
    }
    siege(p, s);
}

// Also used for mountains, not only for woods. The callers make the encounter rare, so this
// function places a row whenever it is called.
void populateunderworldforest(i32 x, i32 y, i32 s) {
    placer p(x, y, OWNER_HADES);
    p.hold();
    switch (G(7)) {
        case 0:
            p("Ancestral Shaman"_mon, 1);
            p("Ancestral Hero"_mon, 1);
            p("Ancestor Guide"_mon, 1);
            p("Ancestral Lancer"_mon, fd(s));
            p("Ancestral Archer"_mon, fd(s));
            p("Ancestral Warrior"_mon, fdc(s, 2));
            break;
        case 1:
            p("Ancestral Chief"_mon, 1);
            p("Ancestor Guide"_mon, 1);
            p("Ancestral Lancer"_mon, d(s));
            p("Ancestral Archer"_mon, d(s));
            p("Ancestral Warrior"_mon, fdc(s, 2));
            break;
        case 2:
        case 3:
            p("Ancestral Chief"_mon, 1);
            p("Ancestral Lancer"_mon, d(s));
            break;
        case 4:
        case 5:
            p("Shade Beast"_mon, fd(s));
            break;
        default:
            p("Carrion"_mon, 1);
            break;
    }
}

// One unit by a chain of up to three draws, each < 50, falling through to the last name.
void lordchain(placer& p, const char* a, const char* b, const char* c, const char* last) {
    // Each r() is a fresh draw made only when the earlier ones failed. If a draw below 50 is an
    // even chance, the shares are 1/2 for a, 1/4 for b, and 1/8 each for c and last, so the order
    // of the arguments sets the odds.
    if (r() < 50)
        p(a, 1);
    else if (r() < 50)
        p(b, 1);
    else if (r() < 50)
        p(c, 1);
    else
        p(last, 1);
}

void citadelofthedead(placer& p) {
    p.hold();
    // The Prince is placed through com() and not as a plain unit; the lordchain pick below is a
    // second leader beside him.
    p.com("Prince of Death"_mon);
    lordchain(p, "Wraith King"_mon, "Tartarian Spirit"_mon, "Ghost King"_mon, "Dusk Elder"_mon);
    p("Death Knight"_mon, 1);
    p("Bane Lord"_mon, 1);
    p("Ghost"_mon, fd(4));
    // The constants added to the rolls set a floor under the host: whatever the dice give, 6 more
    // are added here.
    p("Bane Fire Archer"_mon, fdc(6, 6) + 6);
    p("Bane-Bones"_mon, fdc(6, 6) + 6);
    p("Spectral Horseman"_mon, fdc(6, 3) + 6);
    p("Spectral Archer"_mon, fdc(6, 3) + 6);
    p("Ghost Warrior"_mon, fdc(6, 3));
    p("Bane"_mon, fdc(6, 3) + 4);
    // Subtracting 1 makes the engines optional: a roll of 1 asks for 0 catapults, a roll of 3 for
    // 2. This replaces the size-based siege(), as the citadel has no s.
    p("Catapult"_mon, d(3) - 1);
    p("Ballista"_mon, d(3) - 1);
    p.items(d(3), 30);
}

// Built like citadelofthedead, with mostly smaller dice, no Ghost row and no items call.
void ghostcapitolium(placer& p) {
    p.hold();
    p.com("Wraith King"_mon);
    lordchain(p, "Vampire"_mon, "Necromancer"_mon, "Carrion"_mon, "Banshee"_mon);
    p("Death Knight"_mon, 1);
    p("Bane Lord"_mon, 1);
    p("Spectral Horseman"_mon, fd(6) + 1);
    p("Spectral Archer"_mon, fdc(6, 2) + 4);
    p("Ghost Warrior"_mon, fdc(6, 2));
    p("Bane"_mon, fdc(5, 2));
    p("Catapult"_mon, d(3) - 1);
    p("Ballista"_mon, d(3) - 1);
}

void hadessquare(i32 x, i32 y, i32 t) {
    // This placer serves the cases that place units directly or pass p on. The populate functions
    // given x and y build their own for the same square.
    placer p(x, y, OWNER_HADES);
    switch (t) {
        case TERR_MOUNTAINS:
            // The draw comes before the size roll, so open ground stays mostly empty: only a draw
            // below 3 places anything.
            if (r() < 3) populateunderworldforest(x, y, fd(5));
            break;
        case TERR_MAGICLIBRARY:
            // The library gets two garrisons on one square, each with its own size. Both end in
            // siege(), so up to two ballistas and two catapults can appear.
            populatedeadlibrary(x, y, fdc(6, 2));
            populatedeadarchmage(x, y, fdc(6, 4));
            if (r() < 3) populateshadeland(x, y, fd(4));
            break;
        case TERR_ACADEMYOFHIGHERMAGIC:
            populatedeadarchmage(x, y, fdc(6, 4));
            if (r() < 3) populateshadeland(x, y, fd(4));
            break;
        case TERR_IRONMINE:
            populateunderworldmine(x, y, fdc(5, 2));
            break;
        case TERR_SILVERMINE:
            populateunderworldmine(x, y, fdc(5, 3));
            break;
        case TERR_COALMINE:
            populateunderworldmine(x, y, fdc(3, 2));
            break;
        case TERR_GEMDEPOSIT:
        case TERR_GEMDEPOSIT2:
        case TERR_GEMDEPOSIT3:
        case TERR_GEMDEPOSIT4:
            // Gem deposits are the only mines that can stay unguarded; the iron, silver and coal
            // cases call the mine table without a draw.
            if (r() < 75) populateunderworldmine(x, y, fdc(12, 1));
            break;
        case TERR_DEADFOREST:
        case TERR_SHADOWWOOD:
            if (r() < 5) populateunderworldforest(x, y, fdc(5, 1));
            break;
        case TERR_BRIDGE:
        case TERR_BRIDGE2:
            if (r() < 60) populateshadeland(x, y, fd(6));
            break;
        case TERR_GHOSTFARM:
            p.hold();
            // max0 is needed because the subtraction can go below zero: a roll of 3 would give
            // size -1. Hamlets do the same with 3, while the village adds to its roll and needs no
            // clamp.
            populateshadeland(x, y, max0(fdc(2, 3) - 4));
            break;
        case TERR_GHOSTHAMLET:
        case TERR_GHOSTHAMLET2:
            p.hold();
            populateshadeland(x, y, max0(fdc(3, 2) - 3));
            break;
        case TERR_GHOSTVILLAGE:
            populateshadeland(x, y, fdc(3, 2) + 2);
            break;
        case TERR_GHOSTTOWN:
            populateshadecity(x, y, fdc(6, 2) + 3);
            break;
        case TERR_CITYOFTHEDEAD:
            // The highest city size: a roll of 10 gives s = 15, and with it siege draws below 30.
            populateshadecity(x, y, fdc(10, 2) + 5);
            break;
        case TERR_SHADELAND:
            if (r() < 3) populateshadeland(x, y, fd(4));
            break;
        case TERR_DARKTOWER:
        case TERR_DARKCITADEL2:
        case TERR_TOWERBRIDGE:
        case TERR_TOWERBRIDGE2:
            populateunderworldtower(x, y, fdc(5, 2));
            break;
        case TERR_CITADELOFTHEDEAD:
            citadelofthedead(p);
            break;
        case TERR_PIT:
            p.hold();
            p("Abomination"_mon, 1);
            p.items(d(3), 30);
            break;
        case TERR_GHOSTCAPITOLIUM:
            ghostcapitolium(p);
            break;
        case TERR_GHOSTSLUMS:
            // The city districts have fixed dice and no size, so they bypass the shared tables and
            // list their troops here.
            p.hold();
            p("Shade Mage"_mon, 1);
            p("Dispossessed Spirit"_mon, fdc(10, 2) + 4);
            p("Shade"_mon, fdc(6, 2) + 2);
            p("Shade Beast"_mon, fdc(6, 3));
            break;
        case TERR_GHOSTTEMPLEDISTRICT:
            p.hold();
            p("Dusk Elder"_mon, 1);
            // Three independent draws, so the temple may have all of these casters or none. The
            // mages come as a pair or not at all.
            if (r() < 50) p("Shade Mage"_mon, 2);
            if (r() < 50) p("Unknown Priest"_mon, 1);
            if (r() < 50) p("Necromancer"_mon, 1);
            p("Death Knight"_mon, 1);
            p("Banshee"_mon, d(3) + 1);
            p("Spectral Horseman"_mon, fdc(5, 2) + 2);
            p("Spectral Archer"_mon, fdc(6, 2) + 4);
            p("Ghost Warrior"_mon, fdc(6, 2));
            p("Bane"_mon, fdc(4, 2));
            p("Dispossessed Spirit"_mon, fdc(8, 2));
            break;
        case TERR_GHOSTTRADEDISTRICT:
            p.hold();
            p("Bane Lord"_mon, 1);
            p("Shade Mage"_mon, 1);
            p("Bane"_mon, fdc(6, 2) + 1);
            p("Ghost Warrior"_mon, fdc(6, 2));
            p("Spectral Archer"_mon, fdc(6, 2) + 4);
            p("Shade"_mon, fdc(4, 2));
            p("Shade Beast"_mon, fdc(4, 2));
            break;
        case TERR_SHEOLTEMPLE:
            p.hold();
            p("Malik"_mon, 1);
            p("Shade Mage"_mon, 1);
            p("Ditanu"_mon, fdc(3, 2));
            p("Lammashta"_mon, fdc(3, 2));
            p("Shade"_mon, fdc(4, 2));
            p("Shade Beast"_mon, fdc(4, 2));
            p("Dispossessed Spirit"_mon, fdc(8, 2));
            break;
        // Terrain without a case gets no garrison, but populateunderworld may still add spirits of
        // the dead there.
        default:
            break;
    }
}

}  // namespace

// Runs over the whole Hades rectangle, leaving squares held by others or already occupied as they
// are. Both planes' records must describe areas that line up, since the dead are looked up by the
// same offset in the main world.
void populateunderworld() {
    Dbg_printf("populateunderworld\n");
    bugcheck("pu", dbglevel);
    if (!planeinuse(PLANE_HADES)) return;
    const planerec& pl = plane[PLANE_HADES];
    const planerec& main = plane[PLANE_ORVANDE];
    for (i32 x = pl.x; x < pl.x + pl.w; x++) {
        bugcheck("pu2", dbglevel);
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            i32 o = getsquareowner(x, y);
            // A negative owner passes this test, as do the independents and Hades itself; squares
            // of any other owner are left alone.
            if (o >= 0 && o != OWNER_INDEPENDENTS && o != OWNER_HADES) continue;
            // Keeps garrisons from being stacked on an army already present. The continue also
            // skips the spirits of the dead, and the test has to come before hadessquare, which
            // places units on this square.
            if (armyhere[x][y] != 0) continue;
            hadessquare(x, y, getterrain(x, y));
            // Converts to main-world coordinates by removing the Hades origin and adding the main
            // one: with pl.x = 100 and main.x = 0, x = 103 reads column 3.
            i32 dead = getdead(x - pl.x + main.x, y - pl.y + main.y, DEAD_HUMAN);
            // One spirit for every two dead, rounded down: 5 dead give 2, and a single one gives
            // none, which the test catches before populate is called with 0.
            if (dead / 2 > 0) populate(x, y, "Dispossessed Spirit"_mon, dead / 2, OWNER_HADES);
        }
    }
}

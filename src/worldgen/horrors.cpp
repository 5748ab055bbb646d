// Horrors and the Void's population.
#include "worldgen/horrors.h"

#include "base/dbg.h"
#include "base/random.h"
#include "world/unitplaces.h"
#include "world/unitslots.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/players.h"
#include "world/squares.h"
#include "worldgen/plane.h"
#include "worldgen/populate.h"

namespace {

// s / d when s reaches d, else one.
i32 share(i32 s, i32 d) { return s > d - 1 ? s / d : 1; }

}  // namespace

// Each case divides s by its own number, so a larger divisor means a smaller group: s = 12 gives 4
// Horror Mantises, 6 Soultorn or 1 Gore Tide Horror.
void spawnlesserhorror(i32 x, i32 y, i32 s, i32 owner) {
    switch (GFARAND(10)) {
        case 0:
        case 1:
            populate(x, y, "Horror Mantis", share(s, 3), owner);
            break;
        case 2:
        case 3:
            populate(x, y, "Soultorn", share(s, 2), owner);
            break;
        case 4:
        case 5:
            populate(x, y, "Brass Claw Horror", share(s, 3), owner);
            break;
        case 6:
            populate(x, y, "Spine Membrane Horror", share(s, 4), owner);
            // Unlike share, this plain division has no minimum of one: s = 1 asks for 0 Soultorn
            // beside the one Spine Membrane Horror.
            populate(x, y, "Soultorn", s / 2, owner);
            break;
        case 7:
            populate(x, y, "Float Cat Horror", share(s, 3), owner);
            break;
        case 8:
            populate(x, y, "Mind Slime Horror", share(s, 3), owner);
            break;
        default:
            // Only a draw of 9 comes here. The group stays at one horror until s reaches 24.
            populate(x, y, "Gore Tide Horror", share(s, 12), owner);
            break;
    }
}

void spawngreaterhorror(i32 x, i32 y, i32 owner) {
    // The draw below indexes this array, so its bound must change along with the number of names.
    static constexpr const char* names[3] = {"Dream Horror", "Moon Horror", "Horror Olm"};
    populate(x, y, names[GFARAND(3)], 1, owner);
}

void spawndoomhorror(i32 x, i32 y, i32 owner) {
    static constexpr const char* names[3] = {"Slave to Unreason", "Maker of Ruins", "Hunter of Gods"};
    populate(x, y, names[GFARAND(3)], 1, owner);
}

// Of 14 equal outcomes, 12 give lesser horrors, one gives ether folk and one a stronger horror,
// which is a doom horror in 10 of 100 cases. Only the lesser horrors use s.
void populateonevoid(i32 x, i32 y, i32 s) {
    const i32 r = GFARAND(14);
    if (r < 12) {
        spawnlesserhorror(x, y, s, PLAYER_HORRORS);
    } else if (r == 12) {
        populate(x, y, "Ether Lord", 1, PLAYER_INDEPENDENTS);
        // The escort numbers 2 to 16, and like its lord it belongs to the Independents, not the
        // Horrors.
        populate(x, y, "Ether Warrior", dice(8, 2), PLAYER_INDEPENDENTS);
    } else if (GFARAND(100) < 90) {
        spawngreaterhorror(x, y, PLAYER_HORRORS);
    } else {
        spawndoomhorror(x, y, PLAYER_HORRORS);
    }
}

void populatevoid() {
    Dbg_printf("populatevoid\n");
    unitslotscope slots;    // the Void's horrors are thousands of units
    unitplacescope places;  // each placed group asks who stands on its square
    bugcheck("pu", dbglevel);
    if (!planeinuse(PLANE_VOID)) return;
    const planerec& pl = plane[PLANE_VOID];
    for (i32 x = pl.x; x < pl.x + pl.w; x++) {
        bugcheck("pu2", dbglevel);
        for (i32 y = pl.y; y < pl.y + pl.h; y++) {
            if (!onmap(x, y)) continue;
            // Squares held by any other owner are passed over, so no group appears on a player's
            // land.
            const i32 o = square[x][y].owner;
            if (o != PLAYER_INDEPENDENTS && o != PLAYER_HORRORS) continue;
            if (armyhere[x][y] != 0) continue;
            // The draw is made only for squares that passed every test above, so the number of
            // draws depends on the map. If all 625 squares are free, about 56 get a group.
            if (GFARAND(100) < 9) populateonevoid(x, y, funnydie(12));
        }
    }
}

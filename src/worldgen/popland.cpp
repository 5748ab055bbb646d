// Populators of open country: Plain, Savanna, Tundra, Desert and Mountains. Their monsters roam.
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

// Turns a strength s into one group of independents on one square of open country. Each function
// binds a placer to the square, clears the hold marks and makes one roll in which a result shared
// by several cases is likelier. The chosen case passes names and counts to populate, where a count
// of 0 places nothing, so a square can stay empty after its roll. populatemountain first decides
// whether to hand the whole square to populatemountain_rare. A caller that wants the group to stay
// put must set the hold again after the call.
void populateplains(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // Thirteen equal results: a pair of cases weighs 2 in 13, a single one 1 in 13, and default
    // catches only 12.
    switch (G(13)) {
        case 0:
        case 1:
            p("Brigand"_mon, s / 3 + 1);
            p("Scout"_mon, d(s / 3));
            break;
        case 2:
        case 3:
            p("Deer"_mon, s);
            break;
        case 4:
            p("Snake"_mon, s);
            break;
        case 5:
        case 6:
            p("Boar"_mon, s);
            break;
        case 7:
            // With s = 1 the halving gives 0 and nothing is placed; s = 2 or 3 gives one.
            p("Great Boar"_mon, s / 2);
            break;
        case 8:
        case 9:
            p("Giant Mantis"_mon, s / 2);
            break;
        case 10:
            p("Serpent"_mon, s / 2);
            break;
        case 11:
            p("Giant Ant"_mon, s / 3);
            break;
        default:
            p("Fire Ant"_mon, s);
            break;
    }
}

void populatesavannah(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(9)) {
        case 0:
        case 1:
            // Without max1, s = 1 or 2 would divide down to 0 and leave the square empty; s = 7
            // gives two.
            p("Elephant"_mon, max1(s / 3));
            break;
        case 2:
            p("Lion"_mon, max1(s / 3));
            break;
        case 3:
            p("Murder Of Crows"_mon, s);
            break;
        case 4:
        case 5:
            p("Giant Mantis"_mon, s / 3 + 1);
            break;
        case 6:
        case 7:
            p("Giant Ant"_mon, s / 3 + 1);
            break;
        default:
            p("Fire Ant"_mon, s);
            break;
    }
}

void populatetundra(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(14)) {
        case 0:
        case 1:
            p("Brigand"_mon, s / 3 + 1);
            p("Scout"_mon, d(s / 3));
            break;
        case 2:
        case 3:
            p("Deer"_mon, s);
            break;
        case 4:
            p("Moose"_mon, s);
            break;
        case 5:
        case 6:
            p("Boar"_mon, s);
            break;
        case 7:
            p("Great Boar"_mon, s / 2);
            break;
        case 8:
        case 9:
            p("Wolf"_mon, s);
            break;
        case 10:
            p("Winter Wolf"_mon, s / 2);
            break;
        case 11:
        case 12:
            p("Dwarf Worker"_mon, s / 2);
            // G(s / 2) can be 0, so either escort may be missing: s = 6 gives three workers and 0
            // to 2 of each escort.
            p("Dwarf"_mon, G(s / 2));
            p("Dwarf Arbalest"_mon, G(s / 2));
            break;
        default:
            // Reached only on a 13, so each result in here has a chance of 1 in 14 * 6 = 84.
            switch (G(6)) {
                case 0:
                    p("Yeti"_mon, 1);
                    break;
                case 1:
                    p("Ice Imp"_mon, 1);
                    break;
                case 2:
                    p("Frost Drake"_mon, 1);
                    break;
                case 3:
                    p("Ao Oni"_mon, s / 2);
                    break;
                case 4:
                    p("Frost Giant"_mon, 1);
                    break;
                default:
                    // The lord's count is fixed, so he is placed even when s / 2 rounds down to 0
                    // and he has no followers.
                    p("Unfrozen Lord"_mon, 1);
                    p("Unfrozen"_mon, s / 2);
                    break;
            }
            break;
    }
}

// Draws from 17 results, of which only Lion (12 to 14) and Camel (15 and 16) take more than one.
// populateoasis borrows this table with s + 1 and, because the hold marks are cleared here, may
// set them again after the call.
void populatedesert(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(17)) {
        case 0:
            p("Cockatrice"_mon, 1);
            break;
        case 1:
            p("Fire Elemental"_mon, 1);
            break;
        case 2:
            p("Phoenix"_mon, 1);
            break;
        case 3:
            p("Sylph"_mon, 1);
            break;
        case 4:
            p("Scorpion"_mon, s / 2);
            break;
        case 5:
            p("Giant Scorpion"_mon, s / 3);
            break;
        case 6:
            p("Scorpion Beast"_mon, 1);
            break;
        case 7:
            p("Mazzik"_mon, s / 2);
            break;
        case 8:
            p("Se'ir"_mon, d(3));
            break;
        case 9:
            p("Shed"_mon, 1);
            break;
        case 10:
            p("Dust Walker"_mon, d(4));
            break;
        case 11:
            p("Sphinx"_mon, 1);
            break;
        case 12:
        case 13:
        case 14:
            p("Lion"_mon, max1(s / 3));
            break;
        default:
            p("Camel"_mon, max1(s / 2));
            break;
    }
}

void populatemountain(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // r() yields 0 to 99, so this is a 10 percent chance. The return keeps the ordinary table from
    // adding a second group to the square.
    if (r() <= 9) {
        populatemountain_rare(x, y, s);
        return;
    }
    i32 t = G(31);
    // Each branch tests only its upper bound and relies on the earlier tests having failed, so
    // their order sets the weights: 0 to 7 is 8 in 31, 8 to 10 is 3 in 31, and the final else is
    // left with 29 and 30.
    if (t <= 7) {
        if (G(3) == 0) p("Dwarf Commander"_mon, 1);
        // Below s = 20 the division gives 0, and G(2) alone decides between no ballista and one.
        p("Dwarven Ballista"_mon, s / 20 + G(2));
        p("Dwarf"_mon, s);
    } else if (t <= 10) {
        p("Troll"_mon, s / 5);
        p("Goblin"_mon, 2 * s);
    } else if (t <= 13) {
        p("Captain"_mon, 1);
        p("Crossbowman"_mon, s / 2);
        p("Spearman"_mon, s / 2);
    } else if (t <= 18) {
        p("Wolf"_mon, s);
    } else if (t == 19) {
        p("Giant Spider"_mon, max1(s / 3));
    } else if (t == 20) {
        p("Leogryph"_mon, s / 2);
    } else if (t == 21) {
        p("Chimaera"_mon, 1);
    } else if (t == 22) {
        p("Manticore"_mon, max1(s / 4));
        p("Scout"_mon, d(s / 5));
        p("Brigand"_mon, d(s / 3));
    } else if (t == 23) {
        p("Hill Giant"_mon, max1(s / 4));
        // Half of these giant groups roll for ogres, but with s = 1 the count is still 0.
        if (r() <= 49) p("Ogre"_mon, s / 2);
    } else if (t <= 25) {
        p("Dai Bakemono"_mon, s / 2);
        p("O Bakemono"_mon, G(2));
        p("Bakemono Sho"_mon, s);
    } else if (t <= 28) {
        p("Goat"_mon, s);
    } else {
        p("Wolf Tribe Shaman"_mon, 1);
        p("Wolf Tribe Warrior"_mon, s);
        p("Wolf Tribe Bowman"_mon, s);
    }
}

void populatemountain_rare(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(9)) {
        case 0:
        case 1:
            p("Gryphon"_mon, 1);
            break;
        case 2:
            p("Chimaera"_mon, 1);
            break;
        case 3:
            p("Roc"_mon, 1);
            break;
        case 4:
            p("Queen's Councilor"_mon, 1);
            p("Dwarf Commander"_mon, 1);
            // G(s) ranges from 0 to s - 1, so the guards vary and can be absent; the two leaders
            // and the s workers have fixed counts.
            p("Dwarf Arbalest"_mon, G(s));
            p("Dwarf Warrior"_mon, G(s / 2));
            p("Dwarf"_mon, G(s));
            p("Dwarf Worker"_mon, s);
            break;
        case 5:
            p("Hedge Wizard"_mon, 1);
            p("Goblin"_mon, 2 * s);
            break;
        case 6:
            p("Troll"_mon, max1(s / 4));
            break;
        case 7:
            p("Dragon Hatchling"_mon, d(2));
            break;
        default:
            p("Hill Giant"_mon, max1(s / 4));
            break;
    }
}

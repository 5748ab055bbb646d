// The gold-mine attack.
#include "worldgen/goldmine.h"

#include <algorithm>

#include "base/dbg.h"
#include "base/random.h"
#include "world/players.h"
#include "world/seasons.h"
#include "world/squares.h"
#include "worldgen/horrors.h"
#include "worldgen/populate.h"

namespace {

// Fills a gold mine with one of eight random hordes and announces it. The attack flags the square,
// draws the horde, adds its units by name and count on that square, and sends a single news text
// at the end. The beholder's horde is large enough to have its own function, called right after
// its leader is placed. Counts are often a die less a fixed number, raised to zero here when
// negative, which makes a unit rare rather than certain.
i32 atleast0(i32 n) { return std::max(0, n); }

// The beholder's court: one of three retinues, then the beasts and men that gather round it.
void beholdercourt(i32 x, i32 y, i32 o) {
    // Fixes the square, the owner and the last argument, so each line below gives only a name and
    // a count.
    auto pop = [&](const char* name, i32 n) { populate2(x, y, name, n, o, -1); };
    // The second test makes a fresh roll, so goblins come half the time and dwarfs and Pale Ones a
    // quarter each.
    if (GFARAND(100) <= 49) {
        pop("Goblin", funnydice(10, 4));
        pop("Ogre Chief", 1);
        pop("Ogre", dice(6, 2));
        pop("Troll", atleast0(die(6) - 1));
        pop("Rock Troll", atleast0(die(6) - 2));
        // The subtracted number sets the rarity: a roll of 3 gives -1 and so none, a roll of 6
        // gives two.
        pop("Hill Giant", atleast0(die(6) - 4));
        pop("Ettin", atleast0(die(6) - 3));
    } else if (GFARAND(100) >= 50) {
        pop("Dwarf", funnydice(10, 2));
        pop("Dwarf Warrior", funnydie(6) + 1);
        pop("Dwarf Arbalest", funnydie(6) + 1);
        pop("Outdoor Dwarf", die(4));
    } else {
        pop("Pale One", funnydice(10, 2));
        pop("Pale One Scout", die(4));
        pop("Troglodyte", funnydie(6) + 1);
    }
    // From here on the units join whichever retinue was drawn, each with its own roll. A Hero
    // needs a 3 on the die.
    pop("Hero", atleast0(die(3) - 2));
    pop("Spearman", atleast0(funnydie(10) - 5));
    pop("Archer", atleast0(funnydie(10) - 5));
    pop("Large Spider", funnydie(6) - 1);
    pop("Giant Spider", funnydie(6) - 1);
    pop("Giant Crocodile", atleast0(die(9) - 6));
    pop("Forest Giant", atleast0(die(6) - 5));
    pop("Moose", atleast0(die(7) - 4));
    pop("Bear", atleast0(die(7) - 4));
    pop("Wolf", atleast0(funnydie(10) - 5));
    pop("Boar", atleast0(funnydie(10) - 5));
    pop("Great Boar", atleast0(funnydie(8) - 5));
    pop("Leogryph", atleast0(die(7) - 5));
    pop("Stone Drake", atleast0(die(4) - 3));
    pop("Chimaera", atleast0(die(7) - 6));
}

}  // namespace

// The result is 0 on every path, so it does not tell a caller whether an attack took place. Owner
// o receives every horde except the horrors.
i32 attackgoldmine(i32 o, i32 x, i32 y) {
    Dbg_printf("attack gold mine p%d %d,%d\n", o, x, y);
    // Off the map no horde can land, so there is nothing to announce either.
    if (!onmap(x, y)) return 0;
    // Set before the draw, so the square is flagged whichever horde comes. The bits are added to
    // spec and leave its others as they were; the map test above also protects this direct index.
    square[x][y].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC;
    auto pop = [&](const char* name, i32 n) { populate2(x, y, name, n, o, -1); };
    const char* news = "";
    // Eight equal chances, 0 to 7; the default branch is the 7.
    switch (GFARAND(8)) {
        case 0:
            pop("Dragon", 1);
            pop("Goblin Witch Doctor", 1);
            pop("Goblin Shaman", die(3) + 1);
            pop("Goblin", funnydice(10, 8));
            pop("Goblin Spearman", funnydice(10, 4));
            pop("Goblin Archer", funnydice(10, 5));
            news = "A tribe of goblins and their dragon god has invaded the gold mine.";
            break;
        case 1:
            pop("Elder Dragon", 1);
            news = "A dragon has been seen flying to a gold mine.";
            break;
        case 2:
            pop("Elder Beholder", 1);
            beholdercourt(x, y, o);
            news = "A beholder has decided to make the gold mine his lair.";
            break;
        case 3:
            // An even choice between the two kinds of horror. Both go to PLAYER_HORRORS instead of
            // o.
            if (GFARAND(100) > 49)
                spawngreaterhorror(x, y, PLAYER_HORRORS);
            else
                spawndoomhorror(x, y, PLAYER_HORRORS);
            news = "A horror has risen in the gold mine.";
            break;
        case 4:
            pop("Chtonian Titan", 1);
            pop("Mountain Giant", die(2));
            pop("Earth Elemental", funnydice(4, 2));
            pop("Lesser Earth", funnydice(10, 2) + 2);
            pop("Earth Gnome", funnydice(4, 2));
            news = "The mountain of the gold mine has been angered.";
            break;
        case 5:
            pop("Troll King", 1);
            // Each optional group has its own roll, so Hill Giants, Ogres and Rock Trolls may all
            // come, or none.
            if (GFARAND(100) < 50) pop("Hill Giant", funnydie(2));
            pop("Troll", funnydice(6, 2));
            if (GFARAND(100) < 50) pop("Ogre", funnydice(6, 2));
            if (GFARAND(100) < 50) pop("Rock Troll", die(6));
            // Rolls of 1 and 2 give none and a 3 gives one. The shaman line below subtracts only
            // 1, so it cannot fall under zero and needs no clamp.
            pop("Goblin Witch Doctor", atleast0(die(3) - 2));
            pop("Goblin Shaman", die(3) - 1);
            pop("Goblin Archer", funnydice(6, 4));
            pop("Goblin Spearman", funnydice(6, 4));
            pop("Goblin", funnydice(10, 12));
            news = "An large army of trolls and goblins has invaded the gold mine.";
            break;
        case 6:
            pop("Olm Farseer", 1);
            pop("Olm Sage", die(3));
            pop("Olm", funnydice(6, 3));
            pop("Cave Cow", funnydice(6, 2));
            pop("Cave Grub", funnydice(6, 2));
            news = "The gold mine has been invaded by slimy creatures from the deeps.";
            break;
        default:
            pop("Tartarian Spirit", 1);
            pop("Longdead", funnydice(12, 5));
            pop("Armored Longdead", funnydie(12));
            pop("Bane-Bones", funnydie(8));
            pop("Earth Elemental", funnydice(4, 2));
            pop("Lesser Earth", funnydice(6, 2));
            news = "The dead in the gold mine have risen from their graves.";
            break;
    }
    // Every branch has set its text by now. It is sent once, after the units, without checking how
    // many were placed.
    worldnews(news);
    return 0;
}

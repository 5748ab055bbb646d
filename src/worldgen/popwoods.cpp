// Populators of woods and wetlands: Forest, Ancient Forest, Dead Forest and Shadow Wood, Jungle,
// Swamp and Iron Bog. Wild beasts roam; the Ancient Forest holds its court in place.
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

// Picks one encounter for a wood or wetland square and places it through a placer bound to that
// square. Forest, jungle and marsh read one value t through a ladder of rising bounds, while the
// Ancient Forest and the dead forest use a plain switch; a few branches draw again for a rarer
// creature or an extra beast. Counts mostly scale with s by whole division, so branches without a
// + 1 or max1 can ask for 0 when s is small. Roaming or holding is set before the first placement,
// and one Ancient Forest case changes it afterwards.
void populateforest(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // Each bound relies on the tests above it: t <= 14 is reached only from 8 up, so wolves own
    // seven values, while t == 18 owns one. Changing the weight of one branch means moving all
    // later bounds and the argument of G with it.
    i32 t = G(52);
    if (t <= 1) {
        // The bears are an extra: the serpents are placed whether or not this test passes.
        if (r() <= 9) p("Bear"_mon, d(s / 3));
        p("Serpent"_mon, max1(s / 2));
    } else if (t <= 3) {
        p("Snake"_mon, s);
    } else if (t <= 7) {
        p("Scout"_mon, G(s / 2));
        // The + 1 is added outside G, so the brigands get one more than G(s) gives, while the
        // scouts have no such addition.
        p("Brigand"_mon, G(s) + 1);
    } else if (t <= 14) {
        if (r() < 5) p("Bear"_mon, d(s / 3));
        p("Wolf"_mon, s);
    } else if (t <= 17) {
        p("Goblin"_mon, 2 * s);
    } else if (t == 18) {
        p("Goblin"_mon, s);
        p("Wolf Kin"_mon, G(s));
    } else if (t == 19) {
        p("Giant Mushroom"_mon, max1(s / 4));
    } else if (t <= 27) {
        if (r() < 15) p("Bear"_mon, d(s / 3));
        p("Deer"_mon, s);
    } else if (t <= 31) {
        p("Moose"_mon, max1(s / 3));
        if (r() <= 4) p("Bear"_mon, d(s / 3));
    } else if (t <= 34) {
        p("Bear"_mon, max1(s / 4));
    } else if (t <= 36) {
        p("Venus Trap"_mon, s / 3 + 1);
    } else if (t == 37) {
        p("Giant Ant"_mon, max1(s / 3));
    } else if (t == 38) {
        // A second draw splits the single value 38, so these three creatures together weigh as
        // much as the Giant Ants of 37 alone.
        switch (G(3)) {
            case 0:
                p("Giant Mantis"_mon, s / 3 + 1);
                break;
            case 1:
                p("Will o'the Wisp"_mon, max1(s / 6));
                break;
            default:
                p("Great Boar"_mon, max1(s / 3));
                break;
        }
    } else if (t <= 40) {
        p("Dai Bakemono"_mon, s / 2);
        // The only count of this group that does not depend on s.
        p("O Bakemono"_mon, G(2));
        p("Bakemono Sho"_mon, s);
    } else if (t <= 46) {
        p("Boar"_mon, s);
    } else if (t == 47) {
        p("Blue Giant"_mon, max1(s / 3));
    } else if (t <= 49) {
        p("Giant Spider"_mon, max1(s / 3));
        if (r() <= 4) p("Bear"_mon, d(s / 3));
    } else {
        // Takes what is left above 49. One shaman leads, with warriors and bowmen each at full s.
        p("Deer Tribe Shaman"_mon, 1);
        p("Deer Tribe Warrior"_mon, s);
        p("Deer Tribe Bowman"_mon, s);
    }
}

// Holding is set once for the whole switch, and only the Moose of case 4 end with unhold. Several
// cases use s / 3 or s / 2 without a minimum, so s = 2 asks for 0 Forest Trolls in case 1.
void populateancientforest(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    switch (G(16)) {
        case 0:
            p("Nymph"_mon, 1);
            break;
        case 1:
            p("Forest Troll"_mon, s / 3);
            break;
        case 2:
            p("Druid"_mon, 2);
            // Called after the druids and before the beasts, so at this point only the druids have
            // been placed by this function. Keep the order when adding companions.
            p.eq(50, 10);
            p("Bear"_mon, s / 2);
            p("Wolf"_mon, s / 2);
            p("Venus Trap"_mon, G(2));
            break;
        // The braces are needed: spear and kind are initialised here, and C++ forbids a jump to a
        // later case label past an initialisation in the same scope.
        case 3: {
            p("Beholder"_mon, 1);
            // The + 2 keeps the argument of G at 2 or more even when s / 4 is 0; s = 8 makes it
            // G(4).
            p("Dai Bakemono"_mon, G(s / 4 + 2));
            p("Dire Wolf"_mon, G(s / 4 + 2));
            const char* spear[] = {"Hoburg Soldier"_mon, "Bakemono Spearman"_mon, "Goblin Spearman"_mon};
            // The index must stay within the three entries of spear, so a longer list needs a
            // larger argument here.
            const char* kind = spear[G(3)];
            p(kind, G(s / 2 + 2));
            // Subtracting before max0 makes the beast uncommon: a G(3) of 0 or 1 leaves -1 or 0,
            // and only 2 leaves a positive number, 1.
            p("Bear"_mon, max0(G(3) - 1));
            p("Moose"_mon, max0(G(3) - 1));
            // Same scheme with a wider spread: results of 3 and 4 leave 1 and 2, lower ones leave
            // 0 or less.
            p("Boar"_mon, max0(G(5) - 2));
            p("Great Boar"_mon, max0(G(3) - 1));
            p("Leogryph"_mon, max0(G(3) - 1));
            p("Ape"_mon, max0(G(5) - 2));
            p("Troll"_mon, max0(G(3) - 1));
            p("Forest Troll"_mon, max0(G(3) - 1));
            p.items(d(3) - 1, 25);
            break;
        }
        case 4:
            p("Moose"_mon, s / 3);
            // Here the call follows the placement and replaces the hold set at the top.
            p.unhold();
            break;
        case 5:
            // Goes by the coordinates and not through the placer. The size is drawn afresh for
            // each of the four calls.
            for (i32 i = 0; i < 4; i++) spawnfungus(x, y, d(s));
            if (r() <= 49) p("Venus Trap"_mon, s / 2);
            break;
        case 6:
            p("Giant Moose"_mon, 1);
            p("Moose"_mon, s / 2);
            break;
        case 7:
            p("Dire Wolf"_mon, d(2));
            p("Wolf"_mon, s);
            break;
        case 8:
            p("Monster Boar"_mon, 1);
            p("Great Boar"_mon, s);
            break;
        case 9:
            p("Maenad"_mon, s);
            p("Reveler"_mon, s);
            p("Satyr"_mon, s / 2);
            p("Cockatrice"_mon, d(2));
            break;
        case 10:
            p("Cockatrice"_mon, d(2));
            break;
        case 11:
            p("Amphiptere"_mon, d(3));
            break;
        case 12:
            p("Moose"_mon, s / 4);
            p("Bear"_mon, d(s / 3));
            p("Deer"_mon, d(s));
            p("Serpent"_mon, d(s / 3));
            break;
        case 13:
            // Same build as the druids of case 2 and the enchantresses of case 14: two casters,
            // the eq call, then bears and wolves at s / 2 each and a few plant companions.
            p("Animist"_mon, 2);
            p.eq(50, 10);
            p("Bear"_mon, s / 2);
            p("Wolf"_mon, s / 2);
            p("Woodman"_mon, G(2));
            break;
        case 14:
            p("Green Enchantress"_mon, 2);
            p.eq(50, 10);
            p("Bear"_mon, s / 2);
            p("Wolf"_mon, s / 2);
            p("Woodman"_mon, G(2));
            break;
        default:
            p("Sacred Moose"_mon, 1);
            p("Moose"_mon, d(s / 3));
            p("Deer"_mon, d(2 * s));
            p("Bear"_mon, d(s / 3));
            break;
    }
}

// Only the Cockatrice is independent of s. The other three groups have no minimum, so s = 1 asks
// for 0 of them.
void populatedeadforest(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    switch (G(4)) {
        case 0:
            p("Cockatrice"_mon, 1);
            break;
        case 1:
            p("Forest Troll"_mon, s / 3);
            break;
        case 2:
            p("Giant Ant"_mon, s / 2);
            break;
        default:
            p("Death Fungus"_mon, s / 2);
            break;
    }
}

void populatejungle(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // The same kind of ladder as in populateforest: the first bound covers the five values 0 to 4,
    // and t == 37 covers one.
    i32 t = G(61);
    if (t <= 4) {
        p("Elephant"_mon, s / 3);
    } else if (t <= 6) {
        p("Witch Doctor"_mon, 1);
        p("Hyena Tribe Warrior"_mon, s / 2);
    } else if (t <= 11) {
        p("Tiger"_mon, d(3));
    } else if (t <= 16) {
        p("Deer"_mon, s);
    } else if (t <= 21) {
        p("Bear"_mon, s / 3);
    } else if (t <= 26) {
        // No max1 here, unlike the forest's serpents: s = 1 asks for 0.
        p("Serpent"_mon, s / 2);
    } else if (t <= 31) {
        p("Snake"_mon, s);
    } else if (t <= 36) {
        p("Large Spider"_mon, s / 2);
    } else if (t == 37) {
        p("Creeping Doom"_mon, 1);
    } else if (t == 38) {
        p("Manticore"_mon, 1);
        if (r() <= 49) p("Ape"_mon, d(s / 3));
    } else if (t <= 40) {
        p("Woodman"_mon, s / 4 + 1);
    } else if (t <= 42) {
        p("Fire Ant"_mon, s);
    } else if (t <= 45) {
        p("Giant Ant"_mon, s / 2);
    } else if (t <= 48) {
        // Half as many again as s, rounded down: s = 5 asks for 7. The next branch has s monkeys
        // but adds apes.
        p("Monkey"_mon, s + s / 2);
    } else if (t <= 50) {
        p("Monkey"_mon, s);
        p("Ape"_mon, d(s / 2));
    } else if (t <= 53) {
        p("Lion Tribe Warrior"_mon, s);
    } else if (t <= 55) {
        // Second entry for this spider: values 32 to 36 bring s / 2 of them, 54 and 55 bring the
        // full s.
        p("Large Spider"_mon, s);
    } else if (t == 56) {
        p("Giant Mantis"_mon, s / 2);
    } else if (t <= 58) {
        p("Pygmy"_mon, 2 * s);
    } else if (t == 59) {
        p("Giant Spider"_mon, max1(s / 3));
    } else {
        p("Giant Snail"_mon, s / 2 + 1);
    }
}

void populatemarsh(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.unhold();
    // Most branches add 1 after the division, so s = 5 still asks for one Monster Toad (5 / 6 +
    // 1). The crocodiles do not, and s = 2 asks for none.
    i32 t = G(18);
    if (t <= 3) {
        p("Snake"_mon, s);
    } else if (t <= 6) {
        p("Serpent"_mon, s / 2 + 1);
    } else if (t <= 8) {
        p("Monster Toad"_mon, s / 6 + 1);
    } else if (t <= 10) {
        p("Crocodile"_mon, s / 3);
    } else if (t == 11) {
        p("Swamp Thing"_mon, s / 3 + 1);
    } else if (t == 12) {
        p("Swamp Monster"_mon, s / 6 + 1);
    } else if (t == 13) {
        p("Slime Mold"_mon, s / 3 + 1);
    } else if (t == 14) {
        p("Bog Beast"_mon, s / 3 + 1);
    } else if (t == 15) {
        p("Swamp Ghost"_mon, s / 3 + 1);
    } else if (t == 16) {
        p("Giant Snail"_mon, s + 1);
    } else {
        // The last branch of t draws again among the rarest dwellers, so each of them weighs only
        // a part of one value of t. Paired labels double the share of the wisp and the Creeping
        // Doom.
        switch (G(10)) {
            case 0:
            case 1:
                p("Will o'the Wisp"_mon, 1);
                break;
            case 2:
                p("Hydra"_mon, 1);
                break;
            case 3:
                // The only count in this inner switch that grows with s; the others are fixed at
                // 1.
                p("Hydra Hatchling"_mon, s / 2 + 1);
                break;
            case 4:
                p("Swamp God"_mon, 1);
                break;
            case 5:
                p("Rootmonster"_mon, 1);
                break;
            case 6:
            case 7:
                p("Creeping Doom"_mon, 1);
                break;
            case 8:
                p("Catoblepas"_mon, 1);
                break;
            default:
                p("Dracolion"_mon, 1);
                break;
        }
    }
}

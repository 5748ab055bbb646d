// Populators of mines, temples, ziggurats, graveyards and old battlefields, and haunted cities:
// garrisons that stay put, often over treasure.
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

// The hold is set before the choice between the rare table and the ordinary one, and the early
// return keeps a mine from getting a garrison from both. One value then picks a single ordinary
// group, whose sizes scale with s.
void populatemine(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // r() stands first in the condition, so it is called even in a mine too weak for the rare
    // table. Swapping the tests would change how many calls a weak mine makes. A strength of 5 or
    // less never gets past this line, while 6 can.
    if (r() <= 9 && s > 5) {
        populatemine_rare(x, y, s);
        return;
    }
    // The bounds below rise, and each branch takes what the earlier ones left, so t <= 7 means 6
    // or 7 there. Inserting or moving a branch shifts the chances of its neighbours.
    i32 t = G(15);
    if (t <= 5) {
        if (G(2) == 0) p("Dwarf Commander"_mon, 1);
        p("Dwarf Arbalest"_mon, d(s / 2));
        p("Dwarf Warrior"_mon, d(s / 2));
        p("Dwarf"_mon, s);
    } else if (t <= 7) {
        // Integer division drops the trolls in a weak mine: s of 4 asks for 0 trolls and 8
        // goblins, s of 10 for 2 trolls and 20 goblins.
        p("Troll"_mon, s / 5);
        p("Goblin"_mon, 2 * s);
    } else if (t <= 9) {
        p("Captain"_mon, 1);
        p("Spearman"_mon, s / 2);
        p("Archer"_mon, s / 2);
    } else if (t <= 11) {
        p("O Bakemono"_mon, G(3));
        p("Dai Bakemono"_mon, s / 2);
        p("Bakemono Sho"_mon, s);
        p("Effigy"_mon, G(2));
    } else if (t <= 13) {
        p("Pale One"_mon, s / 2);
        p("Pale One Soldier"_mon, s);
        p("Cavern Guard"_mon, G(5));
    } else {
        p("Ogre Chief"_mon, 1);
        p("Ogre"_mon, max1(s / 2));
    }
}

// Picks one of the uncommon garrisons by a single switch, then gives some of them treasure in a
// shared step at the end. It sets the hold itself, so it does not depend on populatemine having
// done so.
void populatemine_rare(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // The value is kept in t because it is needed twice, by the switch and by the treasure test
    // after it.
    i32 t = G(23);
    switch (t) {
        case 0:
        case 1:
            p("Giant Spider"_mon, s / 3 + 1);
            p("Bear"_mon, G(2));
            // The subtraction makes treasure the exception: the count is above zero only when d(4)
            // returns more than 3.
            p.items(d(4) - 3, 25);
            break;
        case 2:
            p("Small Spider"_mon, 2 * s);
            break;
        case 3:
            p("Large Spider"_mon, s);
            break;
        case 4:
            if (r() <= 9)
                p("Elder Beholder"_mon, 1);
            else
                p("Beholder"_mon, 1);
            // This lair mixes many kinds, each rolled on its own, so its make-up varies widely.
            // The kinds written with G(7) - 4 have a positive count only when that call returns
            // more than 4.
            p("Dwarf"_mon, G(s / 3 + 6));
            p("Large Spider"_mon, G(s / 3 + 6));
            p("Giant Spider"_mon, G(2));
            p("Goblin"_mon, G(s + 1));
            p("Troll"_mon, max0(G(7) - 4));
            p("Ogre"_mon, max0(G(7) - 4));
            p("Bear"_mon, max0(G(7) - 4));
            if (r() <= 9) p("Hero"_mon, 1);
            p("Great Boar"_mon, max0(G(7) - 4));
            p("Wolf"_mon, max0(G(7) - 4));
            break;
        case 5:
            p("Pyromancer"_mon, 1);
            p("Goblin"_mon, 2 * s);
            break;
        case 6:
            p("Troll"_mon, max1(s / 4));
            p.items(d(4) - 3, 25);
            break;
        case 7:
            p("Dragon Hatchling"_mon, max1(s / 5));
            p.items(d(3) - 2, 25);
            break;
        case 8:
            p("Goblin King"_mon, 1);
            p.eq(100, 50);
            p("Goblin Chieftain"_mon, G(2));
            p.eq(25, 10);
            p("Goblin Witch Doctor"_mon, G(2));
            p.eq(50, 20);
            p("Goblin Shaman"_mon, G(2));
            p.eq(25, 10);
            p("Goblin Spearman"_mon, fd(s) + 2);
            p("Goblin Archer"_mon, fd(s) + 2);
            p("Goblin"_mon, fd(2 * s) + 6);
            break;
        case 9:
            p("Guardian"_mon, max1(s / 5));
            break;
        case 10:
            p("Mountain Giant"_mon, max1(s / 4));
            p.items(d(3) - 2, 25);
            break;
        case 11:
            p("Hill Giant"_mon, max1(s / 4));
            break;
        case 12:
            p("O Bakemono"_mon, G(3) + 1);
            p("Dai Bakemono"_mon, s);
            p("Bakemono Sho"_mon, 2 * s);
            p("Effigy"_mon, 1);
            break;
        case 13:
            p("Ancient Pale One"_mon, s / 4);
            p("Cavern Guard"_mon, s);
            p("Pale One Soldier"_mon, s);
            p.items(d(3) - 2, 25);
            break;
        case 14:
            p("Troglodyte"_mon, s / 2);
            break;
        case 15:
            p("Umbral"_mon, s / 2);
            p.items(d(3) - 2, 25);
            break;
        case 16:
            p("Dark Wizard"_mon, 1);
            p("Hellhound"_mon, 1);
            p("Imp Familiar"_mon, s);
            p("Garnet Amazon"_mon, s);
            break;
        case 17:
            p("Ogre Chief"_mon, 1);
            p("Ogre"_mon, max1(s / 3));
            p("Troll Shaman"_mon, 1);
            p("Troll"_mon, s / 5);
            break;
        case 18:
            p("Hedge Wizard"_mon, 1);
            p("Troll"_mon, 1);
            p("Goblin Spearman"_mon, fdc(s, 2));
            break;
        case 19:
            p("Dragon"_mon, 1);
            if (r() <= 14) p("Dragon Hatchling"_mon, max1(s / 5));
            p.items(d(3) - 1, 25);
            break;
        case 20:
            p("Iron Golem"_mon, 1);
            break;
        case 21:
            p("Animated Statue"_mon, 4);
            p("Watcher"_mon, 2);
            break;
        default:
            p("Stone Golem"_mon, d(2));
            break;
    }
    // These are the rows that lay no items inside the switch; 22 has no label of its own and
    // arrives through default. Rows with their own items call are left out, so none gets treasure
    // twice. A renumbered or added row must be checked against this list.
    if (t == 4 || t == 9 || t == 20 || t == 21 || t == 22) p.items(d(3) - 1, 25);
}

// Treasure is decided before the occupants and does not depend on them, so a row that lays items
// of its own can add to what is already there. The switch then places one garrison or hands the
// square to a horror spawner.
void populatetempleruin(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // The threshold grows by 4 for each point of strength: s of 5 compares r() with 30, s of 10
    // with 50. Stronger ruins therefore hold treasure more often.
    if (r() < 4 * s + 10) p.items(d(2), 15);
    switch (G(14)) {
        case 0:
            p("Minotaur"_mon, s / 3);
            break;
        case 1:
            p("Bishop"_mon, d(s / 6 + 1));
            p("Templar"_mon, s / 2);
            break;
        case 2:
            p("Unknown Priest"_mon, 1);
            p("Mummy"_mon, s / 4);
            p("Scorpion"_mon, s / 2);
            p("Giant Scorpion"_mon, d(3) - 1);
            break;
        case 3:
        case 4:
            p("Bandit"_mon, s / 2);
            p("Slinger"_mon, d(s));
            // The bandits are the one group in this function that gives up the hold set at the
            // top; the other rows leave it in place.
            p.unhold();
            break;
        case 5:
            // The horror spawners take the square and the owner directly instead of going through
            // the placer. The lesser one is also given s, whereas the greater one further down
            // takes no strength.
            spawnlesserhorror(x, y, s, OWNER_HORRORS);
            break;
        case 6:
            p("Unknown Priest"_mon, d(s / 3));
            p("Longdead"_mon, s);
            break;
        case 7:
            p("Manticore"_mon, d(2));
            break;
        case 8:
            p("Cultist"_mon, fd(4));
            p("Imp"_mon, d(s / 2));
            break;
        case 9:
            p("Ancient Hydra"_mon, 1);
            p.items(1, 50);
            break;
        case 10:
            p("Hydra"_mon, 1);
            p.items(G(2), 20);
            break;
        case 11:
            p("Dust Priest"_mon, 1);
            p("Dust King"_mon, 1);
            p("Dust Walker"_mon, s);
            p("Giant Scorpion"_mon, d(3) - 1);
            break;
        case 12:
            spawngreaterhorror(x, y, OWNER_HORRORS);
            break;
        default:
            p.com("Mother of Monsters"_mon);
            p.items(1, 25);
            break;
    }
}

// Built like populatetempleruin, with the same treasure threshold but a higher second argument for
// the items. Rows 1, 2, 5, 11 and 12 are the same in both functions, so a change meant for both
// kinds of site must be made twice. No row here releases the hold.
void populateziggurat(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    if (r() < 4 * s + 10) p.items(d(2), 20);
    switch (G(14)) {
        case 0:
            p("Anakite"_mon, s / 3);
            break;
        case 1:
            p("Bishop"_mon, d(s / 6 + 1));
            p("Templar"_mon, s / 2);
            break;
        case 2:
            p("Unknown Priest"_mon, 1);
            p("Mummy"_mon, s / 4);
            p("Scorpion"_mon, s / 2);
            p("Giant Scorpion"_mon, d(3) - 1);
            break;
        case 3:
        case 4:
            p("Hierodule"_mon, 1);
            p("Ba'alite Archer"_mon, s / 2);
            p("Ba'alite Zealot"_mon, d(s));
            break;
        case 5:
            spawnlesserhorror(x, y, s, OWNER_HORRORS);
            break;
        case 6:
            p("Unknown Priest"_mon, d(s / 3));
            p("Mazzik"_mon, s);
            break;
        case 7:
            p("Sirrush"_mon, 1);
            break;
        case 8:
            p("Lilot"_mon, 1);
            p("Shed"_mon, d(s / 2));
            p("Mazzik"_mon, s);
            break;
        case 9:
            p("Zamzummite"_mon, 1);
            p("Longdead"_mon, s);
            p.items(1, 50);
            break;
        case 10:
            p("Unknown Priest"_mon, 1);
            p("Gibbor"_mon, d(s / 2));
            p.items(G(2), 20);
            break;
        case 11:
            p("Dust Priest"_mon, 1);
            p("Dust King"_mon, 1);
            p("Dust Walker"_mon, s);
            p("Giant Scorpion"_mon, d(3) - 1);
            break;
        case 12:
            spawngreaterhorror(x, y, OWNER_HORRORS);
            break;
        default:
            p.com("Rephaite"_mon);
            p.items(1, 30);
            break;
    }
}

namespace {

// The rows the graveyard and the haunted city share; t is the graveyard's numbering.
void deadrow(placer& p, i32 t, i32 s) {
    switch (t) {
        case 0:
            p("Wraith"_mon, 1);
            p("Ghoul"_mon, s / 4);
            break;
        case 1:
            p("Wraith"_mon, 1);
            p("Ghost Warrior"_mon, s / 3);
            break;
        case 2:
            p("Wraith"_mon, 1);
            // The divisors decide which followers appear as strength grows. With s of 6 the counts
            // are 0 wights, 1 ghoul, 2 soulless and 2 longdead; the first wight needs s of 7.
            p("Wight"_mon, s / 7);
            p("Ghoul"_mon, s / 5);
            p("Soulless"_mon, s / 3);
            p("Longdead"_mon, s / 3);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            p("Wight"_mon, max1(s / 4));
            break;
        // Reached only from the graveyard, since the haunted city deals with 16 itself before
        // calling here.
        case 16:
            p("Longdead"_mon, s);
            break;
        case 17:
        case 18:
            p("Soulless"_mon, s);
            break;
        case 19:
            p("Banshee"_mon, 1);
            break;
        case 20:
            p("Ghost"_mon, 1);
            break;
        case 21:
            p("Ghost Warrior"_mon, s / 3);
            break;
        case 22:
            p("Death Knight"_mon, 1);
            p("Ghoul"_mon, s / 4);
            break;
        case 23:
            p("Soulless"_mon, s);
            p("Death Fungus"_mon, G(s / 2));
            break;
        default:
            p("Ghoul"_mon, max1(s / 3));
            break;  // 7-15
    }
}

}  // namespace

// Uses the full range of deadrow without rows of its own, so any change to that switch changes
// graveyards directly.
void populategraveyard(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    if (r() < 4 * s + 10) p.items(d(2), 10);
    deadrow(p, G(24), s);
}

// Strength is rolled here and raised by each treasure found, so richer cities are better guarded.
// The two treasure tests are separate, and a city can pass both, one or neither.
void populatehauntedcity(i32 x, i32 y) {
    placer p(x, y);
    i32 s = fd(10);
    p.hold();
    if (r() < 75) {
        p.items(1, 0);
        s += fd(4);
    }
    if (r() < 25) {
        p.items(1, 50);
        s += fd(4);
    }
    // This comes after the treasure and the hold, so a rare city keeps both. The strength gathered
    // so far is not passed on, because the rare groups have sizes of their own.
    if (r() == 0) {
        populatehauntedcity_rare(x, y);
        return;
    }
    i32 t = G(26);
    // Values 7 to 16 and those from 24 up are taken over here with the city's own groups. What
    // remains for deadrow is 0 to 6 and 17 to 23, so its default row is never used for a city.
    if (t >= 7 && t <= 10) {
        p("Longdead"_mon, s);
    } else if (t >= 11 && t <= 15) {
        spawnlesserhorror(x, y, s, OWNER_HORRORS);
    } else if (t == 16) {
        p("Ghoul"_mon, max1(s / 3));
    } else if (t >= 24) {
        if (r() > 9)
            spawngreaterhorror(x, y, OWNER_HORRORS);
        else
            spawndoomhorror(x, y, OWNER_HORRORS);
    } else {
        deadrow(p, t, s);
    }
}

// Unlike populatemine_rare, this sets no hold and relies on populatehauntedcity having done it. A
// new caller would have to set the hold first if the group is to stay put.
void populatehauntedcity_rare(i32 x, i32 y) {
    placer p(x, y);
    switch (G(3)) {
        case 0:
            p("Lich"_mon, 1);
            p("Wraith"_mon, d(2) - 1);
            p("Ghost"_mon, d(2) - 1);
            p("Banshee"_mon, d(2) - 1);
            p("Wight"_mon, d(6));
            p.items(d(2), 50);
            break;
        case 1:
            p("Eye Tyrant"_mon, 1);
            p("Hero"_mon, G(2));
            p("Heroine"_mon, G(2));
            p("Wight"_mon, G(4));
            p("Giant Spider"_mon, G(2));
            // The strength is rolled afresh because no s is passed in. The owner is the
            // independents, where the other horror spawns in these sites name OWNER_HORRORS.
            if (r() < 50) spawnlesserhorror(x, y, d(6), OWNER_INDEPENDENTS);
            p("Banshee"_mon, G(2));
            p.items(d(4), 25);
            break;
        default:
            p("Mummy"_mon, 13);
            p("Longdead"_mon, fdc(20, 2));
            p.items(d(3), 25);
            break;
    }
}

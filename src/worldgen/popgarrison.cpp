// The fixed garrisons of the main world's landmark terrains: libraries, the capital and its
// districts, the academy, palaces, tribal villages and the other sites that no populator serves.
#include "world/rulehooks.h"
#include "world/terrainnumbers.h"
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

// Enchantment kinds of the walls the garrisons lay (the enchantment list's own numbering).
inline constexpr i32 ENCHKIND_VAFURFLAMES = 8;
inline constexpr i32 ENCHKIND_MIRRORWALL = 9;
inline constexpr i32 ENCHKIND_WALLOFTORMENT = 10;

namespace {

// The ritual that lays a wall on the academy's square. The ritual table carries no names yet, so
// the enchantment is laid without its ritual (-1).
i32 ritualnumber(const char*) { return -1; }

// Used in two ways: magiclibrary tests every row by itself, while chain stops at the first that
// passes.
struct chanceunit {
    const char* name;
    i32 below;  // placed when a fresh r is below this
};

// The mages are a matter of chance, but the captain and his soldiers are asked for in each
// library.
void magiclibrary(placer& p) {
    static const chanceunit sages[] = {
        {"Golden Wizard"_mon, 12},
        {"White Wizard"_mon, 12},
        {"Dark Wizard"_mon, 9},
        {"Pyromancer"_mon, 9},
        {"Animist"_mon, 9},
        {"Ice Witch"_mon, 9},
        {"Sorceress"_mon, 9},
        {"Black Sorceress"_mon, 9},
        {"Green Enchantress"_mon, 9},
        {"Moon Mage"_mon, 5},
        {"Magus"_mon, 15},
        {"Alchemist"_mon, 20},
        {"Adept of the Silver Order"_mon, 5},
        {"Adept of the Golden Order"_mon, 5},
        {"Adept of the Iron Order"_mon, 5},
        {"Old Wizard"_mon, 2},
        {"Hedge Wizard"_mon, 3},
    };
    // Each row gets a fresh r, so a library may hold several mages or none. The comparison is
    // strict: with a limit of 12, a value of 11 brings the wizard and 12 does not.
    for (const chanceunit& c : sages)
        if (r() < c.below) p(c.name, 1);
    p("Captain"_mon, 1);
    p("Halberdier"_mon, fdc(6, 2));
    p("Crossbowman"_mon, fd(6));
}

// A unit of the warlock circles that may lay a wall (kind) of the named ritual on its square.
void wall(placer& p, i32 kind, const char* ritual) {
    // The wall is laid in the name of p.last, so a call to wall belongs directly after the line
    // that places its caster. A negative p.last means there is no unit to use, and no wall is
    // laid.
    if (r() < 50 && p.last >= 0) hook_newench(p.last, kind, p.x, p.y, 0, 999, ritualnumber(ritual));
}

// Around a fixed core of archmage, captain, halberdiers and crossbowmen, each mage circle is
// tested by itself. Several circles can therefore share the square, or none at all.
void academy(placer& p) {
    p("Archmage"_mon, 1);
    p("Dark Wizard"_mon, d(3) - 1);
    p("Pyromancer"_mon, d(3) - 1);
    p("Golden Wizard"_mon, d(3) - 1);
    p("White Wizard"_mon, d(3) - 1);
    // Taking 2 off can push the count below zero, a d(3) of 1 giving -1, hence max0 around this
    // one.
    p("Hedge Wizard"_mon, max0(d(3) - 2));
    p("Old Wizard"_mon, d(3) - 1);
    if (r() <= 9) {
        p("High Astrologer"_mon, 1);
        // The beast is tested only once the High Astrologer has been placed, so it does not come
        // through this line without him. The Illusionist's circle further down can bring beasts as
        // well.
        if (r() < 50) p("Displacer Beast"_mon, 1);
    }
    if (r() <= 9) p("Astrologer"_mon, 1);
    if (r() < 20) {
        // The undead belong to the Necromancer's test: when it fails, none of the four kinds is
        // asked for.
        p("Necromancer"_mon, 1);
        p("Longdead"_mon, d(8));
        p("Soulless"_mon, d(8));
        p("Ghoul"_mon, d(2) - 1);
        p("Wight"_mon, d(2) - 1);
    }
    if (r() < 20) {
        p("Demonologist"_mon, 1);
        // Stands before the familiar and the demons so that p.last still refers to the
        // Demonologist.
        wall(p, ENCHKIND_WALLOFTORMENT, "Wall of torment");
        p("Imp Familiar"_mon, 1);
        p("Serpent Fiend"_mon, 1);
        p("Lesser Demon"_mon, d(2) - 1);
        p("Devil"_mon, d(2) - 1);
        p("Disease Demon"_mon, d(2) - 1);
    }
    if (r() < 7) {
        p("Warlock of Earth"_mon, 1);
        p("Earth Elemental"_mon, d(4));
    }
    if (r() < 7) {
        p("Warlock of Fire"_mon, 1);
        // As with the Demonologist, the wall has to come before the elementals that follow the
        // warlock.
        wall(p, ENCHKIND_VAFURFLAMES, "Vafur Flames");
        p("Fire Elemental"_mon, d(4));
    }
    if (r() < 7) {
        p("Warlock of Water"_mon, 1);
        p("Water Elemental"_mon, d(4));
    }
    if (r() < 7) {
        p("Warlock of Air"_mon, 1);
        p("Air Elemental"_mon, d(4));
    }
    if (r() < 7) {
        p("Illusionist"_mon, 1);
        wall(p, ENCHKIND_MIRRORWALL, "Mirror Wall");
        p("Displacer Beast"_mon, d(4));
    }
    if (r() <= 9) p("Snake Familiar"_mon, 1);
    if (r() <= 9) p("Large Spider Familiar"_mon, 1);
    if (r() < 20) p("Raven Familiar"_mon, 1);
    if (r() <= 9) p("Black Cat Familiar"_mon, 1);
    if (r() <= 9) {
        p("Ogre"_mon, 1);
        p.eq(50, 0);
        p.eq(10, 0);
    }
    p("Captain"_mon, 1);
    p.eq(50, 0);
    p.eq(10, 0);
    p("Halberdier"_mon, fdc(4, 4));
    p("Crossbowman"_mon, fd(6));
    p.items(d(4), 10);
}

// One unit picked by a chain of draws: the first candidate whose draw is at or below its limit.
void chain(placer& p, std::initializer_list<chanceunit> cands, const char* otherwise) {
    // Each candidate is tested against a new r, so a later one counts only after all before it
    // have failed. Taking the limits as percentages, three candidates at 50 come up in 50, 25 and
    // 12.5 percent of cases, and the remaining 12.5 percent goes to the fallback.
    for (const chanceunit& c : cands)
        if (r() < c.below) {
            p(c.name, 1);
            return;
        }
    // With a null fallback the chain may end without placing a unit.
    if (otherwise) p(otherwise, 1);
}

// lion matters only in the default branch, where it picks between the Tribal Queen's company and
// the Witch Doctor's; the four animal groups are the same for both tribes.
void tribalchoice(placer& p, bool lion) {
    switch (G(5)) {
        case 0:
            p("Monkey"_mon, fd(6));
            break;
        case 1:
            p("Elephant"_mon, 1);
            break;
        case 2:
            p("Tiger"_mon, 1);
            break;
        case 3:
            p("Great Ape"_mon, 1);
            break;
        default:
            if (lion) {
                p("Tribal Queen"_mon, 1);
                p("Fiend of Darkness"_mon, 1);
                p("Lion Tribe Warrior"_mon, fdc(4, 2));
                p("Monkey"_mon, 1);
                p("Tiger"_mon, 1);
            } else {
                p("Witch Doctor"_mon, 1);
                p("Hyena Tribe Warrior"_mon, fd(4));
                // The ape and the tiger may both be missing here: with max0, a d(3) of 3 gives one
                // and lower values give none. The lion tribe's branch asks for its tiger outright.
                p("Great Ape"_mon, max0(d(3) - 2));
                p("Tiger"_mon, max0(d(3) - 2));
            }
            break;
    }
}

}  // namespace

namespace {

// The garrison of terrain t placed on p's square; false for a terrain that has none (nothing is
// placed and nothing drawn).
bool garrison(placer& p, i32 t) {
    // Each terrain with a case ends at the shared return true, even if its random tests placed no
    // unit. Only the default returns false, and populategarrison relies on that to leave other
    // squares unmarked.
    switch (t) {
        case TERR_MAGICLIBRARY:
            magiclibrary(p);
            break;
        case TERR_GOLDMINE:
            p("Young Dvala"_mon, 1);
            p("Queen's Councilor"_mon, 1);
            p("Queen's Guard"_mon, fd(4) + 1);
            p("Dwarf"_mon, fd(6) - 1);
            p.items(d(4) - 1, 30);
            break;
        case TERR_HOBURGVILLAGE:
            // When this test fails the village stays empty, yet it still counts as garrisoned: the
            // function returns true and the square is held.
            if (r() <= 94) {
                if (G(10) <= 8) {
                    p("Horticulturist"_mon, 1);
                    p("Hoburg Defender"_mon, fd(4));
                    p("Hoburg Militia"_mon, fdc(3, 2));
                    p("Hoburg Slinger"_mon, fdc(3, 2));
                } else {
                    // Trolls take the place of the hoburgs entirely; the two groups are never
                    // placed together.
                    p("Troll"_mon, fdc(2, 1));
                }
            }
            break;
        case TERR_CAPITOLIUM:
            p("Emperor"_mon, 1);
            // The fallback guarantees one figure from this chain. If r is 70, 50 and 49 in turn,
            // the first two fail, since 50 is not below 50, and the White Wizard is placed.
            chain(p, {{"Bishop"_mon, 50}, {"Golden Wizard"_mon, 50}, {"White Wizard"_mon, 50}}, "Pyromancer"_mon);
            p("High Lord"_mon, 1);
            p.eq(10, 10);
            p("Captain"_mon, 2);
            p("Heavy Infantry"_mon, fd(6) + 1);
            p("Zweihander"_mon, fd(6) + 1);
            p("Halberdier"_mon, fdc(6, 2) + 2);
            p("Pikeneer"_mon, fdc(6, 3) + 6);
            p("Crossbowman"_mon, fdc(6, 2) + 2);
            p("Catapult"_mon, d(3) - 1);
            p("Ballista"_mon, d(3) - 1);
            break;
        case TERR_SLUMS:
            p("Captain"_mon, 1);
            p("Halberdier"_mon, fdc(6, 3) + 6);
            p("Crossbowman"_mon, fdc(6, 2) + 2);
            break;
        case TERR_TEMPLEDISTRICT:
            p("Cardinal"_mon, 1);
            p("Bishop"_mon, 2);
            // The three wizards are tested one by one and not through chain, so all of them may
            // stand beside the Cardinal.
            if (r() < 50) p("White Wizard"_mon, 1);
            if (r() < 30) p("Golden Wizard"_mon, 1);
            if (r() < 5) p("Old Wizard"_mon, 1);
            p("Captain"_mon, 1);
            p("Templar"_mon, fdc(4, 2));
            p("Halberdier"_mon, fdc(6, 3) + 6);
            break;
        case TERR_TRADEDISTRICT:
            p("Captain"_mon, 1);
            p("Halberdier"_mon, fdc(6, 3) + 6);
            p("Gladiator"_mon, fd(4));
            p("Retiarius"_mon, fd(4));
            p("Lion"_mon, d(3));
            p("Crossbowman"_mon, fdc(6, 2) + 2);
            break;
        case TERR_ACADEMYOFHIGHERMAGIC:
            academy(p);
            break;
        case TERR_LABYRINTH:
            // One r settles which monster lives here, but the items are given in both cases.
            if (r() >= 50)
                p("Gelatinous Cube"_mon, fd(4));
            else
                p("Minotaur"_mon, fd(10));
            p.items(d(3) - 1, 30);
            break;
        case TERR_CLOUDCASTLE:
            // Each test in this ladder calls r again, which is why the same limit of 9 can stand
            // twice. Taking r as evenly spread over 0 to 99, the four groups get 10, 9, 40.5 and
            // 40.5 percent.
            if (r() <= 9) {
                p("Old Wizard"_mon, 1);
                p("Animated Statue"_mon, fd(4));
                p("Sylph"_mon, fdc(4, 2));
            } else if (r() <= 9) {
                p("Dai Tengu"_mon, 1);
                p("Tengu Warrior"_mon, fdc(4, 2));
                p("Konoha Tengu"_mon, fdc(4, 2));
            } else if (r() >= 50) {
                p("Warlock of Air"_mon, 1);
                p("Champion of Storms"_mon, 1);
                p("Thunderbird"_mon, fdc(6, 2));
            } else {
                p("Champion of Storms"_mon, 1);
                p("Air Elemental"_mon, fd(2));
                p("Cloud Elemental"_mon, fdc(4, 2));
            }
            break;
        case TERR_VOLCANO:
            // Again two separate calls of r: on the same even spread the King of Fire has 10
            // percent, and the Magma Children and Fire Elementals have 45 each.
            if (r() <= 9) {
                p("King of Fire"_mon, 1);
                p("Flame Spirit"_mon, fd(3));
                p("Lesser Fire"_mon, fdc(6, 2));
            } else if (r() >= 50) {
                p("Magma Child"_mon, fd(4));
            } else {
                p("Fire Elemental"_mon, fd(4));
            }
            break;
        case TERR_PIT:
            if (r() >= 50)
                p("Earth Elemental"_mon, d(3));
            else
                p("Wyrm"_mon, 1);
            break;
        case TERR_PALACEOFTHEMOUNTAINLORD:
            // Either the king or the Old Wizard rules the palace, not both. The champion has a
            // test of his own and may join either one.
            if (r() >= 10) {
                p("King of Earth"_mon, 1);
                p.eq(100, 50);
            } else {
                p("Old Wizard"_mon, 1);
            }
            if (r() < 25) {
                p("Champion of Mountains"_mon, 1);
                p.eq(50, 10);
            }
            p("Earth Elemental"_mon, fdc(3, 2));
            p("Earth Gnome"_mon, fdc(3, 2));
            p("Purple Worm"_mon, G(2));
            break;
        case TERR_MONUMENTOFORDER:
            p("White Wizard"_mon, 1);
            p.eq(100, 10);
            p("Stone Golem"_mon, G(2));
            p("Guardian"_mon, fd(6));
            break;
        case TERR_KINGSCASTLE:
            p("King"_mon, 1);
            p("Princess"_mon, 1);
            p("Bard"_mon, 1);
            p("Arch Bishop"_mon, 1);
            p.eq(50, 20);
            // The Bishop is in addition to the Arch Bishop, who is placed in every castle.
            if (r() < 50) {
                p("Bishop"_mon, 1);
                p.eq(20, 10);
            }
            p("Knight"_mon, fd(6));
            p("Archer"_mon, fdc(6, 2));
            p("Swordsman"_mon, fdc(6, 2));
            // From here to the end of the case each guest has an independent test, so the hero,
            // the dwarves, the paladin and the wizards can come in any mixture.
            if (r() <= 19) p("Hero"_mon, 1);
            if (r() <= 9) {
                p("Dwarf Commander"_mon, 1);
                p("Dwarf Arbalest"_mon, fd(4));
                p("Dwarf"_mon, fd(4));
            }
            if (r() < 20) p("Paladin"_mon, 1);
            if (r() <= 9) p("Old Wizard"_mon, 1);
            if (r() < 20) p("White Wizard"_mon, 1);
            if (r() <= 19) p("Golden Wizard"_mon, 1);
            break;
        case TERR_BRIGANDLAIR:
            p("Brigand"_mon, fdc(4, 2) + 1);
            p("Scout"_mon, fd(5));
            break;
        case TERR_HOBURGMANUFACTURY:
            p("Burgmeister"_mon, 1);
            p.eq(100, 10);
            // The two Horologists are placed by separate lines instead of a count of 2, as each
            // has a p.eq call of its own after it.
            p("Horologist"_mon, 1);
            p.eq(100, 25);
            p("Horologist"_mon, 1);
            p.eq(100, 25);
            p("Sapphire Clockwork Soldier"_mon, fd(6));
            p("Hoburg Defender"_mon, fdc(6, 2));
            p("Hoburg Pikeneer"_mon, fdc(6, 3));
            p("Hoburg Crossbow"_mon, fdc(6, 2));
            p.items(d(4), 20);
            break;
        // Three terrain numbers share this garrison, so a change to it affects all of them.
        case TERR_LIONTRIBEVILLAGE:
        case TERR_LIONSPRITE2:
        case TERR_DESERTEDPORT3:
            if (r() <= 9) {
                // The pygmies replace the tribe: neither its king and warriors nor the extra
                // company from tribalchoice is placed with them.
                p("Pygmy"_mon, fdc(8, 2));
            } else {
                p("Lion King"_mon, 1);
                p("Lion Tribe Warrior"_mon, fd(6) + 1);
                if (r() <= 49) tribalchoice(p, true);
            }
            break;
        case TERR_DESERTPALACE:
            // Only 1 and 2 have cases; the remaining value falls to the default, the elephants and
            // swordsmen.
            switch (G(3)) {
                case 1:
                    p("Rakshasa"_mon, 1);
                    p("Lion"_mon, fd(4) - 1);
                    p("Spearman"_mon, fd(6));
                    p("Fakir"_mon, max0(d(4) - 3));
                    p("Snake Charmer"_mon, max0(d(4) - 3));
                    if (r() <= 24) p("Winged Monkey"_mon, fdc(6, 2));
                    break;
                case 2:
                    p("Captain"_mon, 1);
                    p("Spearman"_mon, fdc(4, 2));
                    p("Archer"_mon, fdc(4, 2));
                    break;
                default:
                    p("War Elephant"_mon, d(3) - 1);
                    p("Swordsman"_mon, fdc(6, 2));
                    break;
            }
            break;
        case TERR_HYENATRIBEVILLAGE:
            if (r() <= 9) {
                p("Pygmy"_mon, fdc(8, 2));
            } else {
                p("Hyena Tribe Warrior"_mon, fd(6) + 1);
                // Passing false gives the hyena tribe's own company in the last branch of
                // tribalchoice. The call adds to the warriors already placed.
                if (r() <= 49) tribalchoice(p, false);
            }
            break;
        case TERR_CAPITAL:
            p("Councilor"_mon, 7);
            // This chain has no fallback, unlike the Capitolium's. Taking 25 as a percentage, all
            // four tests fail in about 32 percent of cases, and the Capital then has no wizard.
            chain(
                p,
                {{"Golden Wizard"_mon, 25}, {"White Wizard"_mon, 25}, {"Dark Wizard"_mon, 25}, {"Pyromancer"_mon, 25}},
                nullptr);
            p("Captain"_mon, 2);
            p("Halberdier"_mon, fdc(4, 2) + 2);
            p("Pikeneer"_mon, fdc(4, 2) + 4);
            p("Crossbowman"_mon, fdc(6, 2) + 2);
            p("Catapult"_mon, d(3) - 1);
            p("Ballista"_mon, d(3) - 1);
            break;
        case TERR_CORALTOWERS:
            // The cases are paired, so the Tritons and the Ichtyids each answer to two values of
            // the switch and the lone Monster Fish to what is left.
            switch (G(5)) {
                case 0:
                case 1:
                    p("Triton King"_mon, 1);
                    p("Triton"_mon, fdc(6, 3));
                    p("Triton Trooper"_mon, fdc(4, 2));
                    break;
                case 2:
                case 3:
                    p("Bishop Fish"_mon, 1);
                    p("Ichtyid Captain"_mon, 1);
                    p("Ichtyid Warrior"_mon, fdc(6, 4));
                    p("Ichtyid Raider"_mon, fdc(6, 3));
                    break;
                default:
                    p("Monster Fish"_mon, 1);
                    break;
            }
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace

// Returns 1 when the terrain has a garrison here and 0 when it has none, so the caller can tell
// whether the square was served. On 0 the hold is skipped too.
i32 populategarrison(i32 x, i32 y, i32 t) {
    placer p(x, y);
    if (!garrison(p, t)) return 0;
    // Every garrison but the brigands' holds its square (a mark of the square only, read when the
    // world is cleaned up, so it may follow the placing).
    if (t != TERR_BRIGANDLAIR) p.hold();
    return 1;
}

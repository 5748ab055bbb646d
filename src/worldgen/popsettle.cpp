// Populators of castles, towns, old castle ruins, bridges, villages, oases and gem deposits. The
// society's bandit chance decides how often bandits hold a settlement instead of its guard.
#include "worldgen/society.h"
#include "world/terrainchange.h"
#include "world/terrainnumbers.h"
#include "world/square.h"
#include "worldgen/popkit.h"
#include "worldgen/populators.h"

using namespace popkit;

namespace {

// Garrisons settled squares by strength s, with one placer for each call and a hold mark set at
// the start. Guards and monsters keep that mark, while most bandit results clear it again so that
// the bandits roam. The society's bandit effect enters through banditchance for castles, villages
// and oases, and through a steeper formula for gem deposits. Castles and villages pass a few
// squares on to rare tables of their own, and an oasis may borrow the desert table, whose clearing
// of the marks it then has to undo.
inline constexpr i32 SOCFX_BANDITPCT = 305;

// The comparison is strict, so a chance of 5 wins on the draws 0 to 4, exactly 5 percent, and a
// chance of 0 cannot win. Each call spends a new draw.
bool banditswin() { return banditchance() > r(); }

void villageguard(placer& p, i32 s) {
    p("Archer"_mon, d(s));
    p("Spearman"_mon, d(s));
}

// Releases the square after placing, so callers must set their hold before this call, not after
// it. With s = 1 the Bandit count is 0 and only slingers come.
void bandits(placer& p, i32 s) {
    p("Bandit"_mon, s / 2);
    p("Slinger"_mon, d(s));
    p.unhold();
}

}  // namespace

// An effect of 0 gives 500 / 100 = 5 percent and one of 100 gives 10. The division drops
// fractions, so an effect of 10 still gives 5.
i32 banditchance() { return (5 * getsocfx(SOCFX_BANDITPCT) + 500) / 100; }

// Mans a fortified square and keeps it held whoever wins it: the bandit branch here does not clear
// the marks, unlike bandits(). A nonzero settlement bars the rare table, as does a strength of 4
// or less.
void populatecastle(i32 x, i32 y, i32 s, i32 settlement) {
    placer p(x, y);
    if (r() <= 9 && settlement == 0 && s > 4) {
        populatecastle_rare(x, y, s);
        return;
    }
    p.hold();
    // Drawn before the bandit test, so this roll is spent even when bandits win; moving it would
    // change which draw each later choice receives.
    i32 t = G(18);
    if (banditswin()) {
        p("Bandit"_mon, s / 2);
        p("Slinger"_mon, d(s) + 1);
        return;
    }
    if (t <= 11) {
        p("Captain"_mon, 1);
        if (t <= 5)
            p("Archer"_mon, d(s) + 2);
        else
            p("Crossbowman"_mon, d(s) + 2);
        // t is used twice: 0 to 5 chose archers above and splits here into Spearman (0 to 2) and
        // Halberdier (3 to 5), while 6 to 11 chose crossbowmen and splits evenly into Swordsman
        // and Pikeneer.
        const char* foot = t <= 2   ? "Spearman"_mon
                           : t <= 5 ? "Halberdier"_mon
                           : t <= 8 ? "Swordsman"_mon
                                    : "Pikeneer"_mon;
        p(foot, d(s));
    } else if (t <= 16) {
        p("High Lord"_mon, 1);
        p("Archer"_mon, d(s) + 2);
        p("Swordsman"_mon, d(s));
    } else {
        p("High Lord"_mon, 1);
        p("Longbowman"_mon, d(s) + 2);
        p("Zweihander"_mon, d(s));
    }
    // The strength doubles as a percentage: s = 12 gives each engine a 12 percent chance, on
    // separate draws, so both can appear.
    if (r() < s) p("Ballista"_mon, 1);
    if (r() < s) p("Catapult"_mon, 1);
}

void populatecastle_rare(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    switch (G(8)) {
        case 0:
        case 1:
            p("Giant Spider"_mon, s / 3 + 1);
            p("Bear"_mon, G(2));
            if (r() <= 24) p.items(1, 25);
            break;
        case 2:
            if (r() < 50)
                p("Pyromancer"_mon, 1);
            else
                p("White Wizard"_mon, 1);
            p("Archer"_mon, d(2 * s));
            p("Spearman"_mon, s);
            break;
        case 3:
            p("Goblin Chieftain"_mon, 1);
            // Equips the chieftain, and so has to stay directly behind his group: the next p(...)
            // overwrites last.
            p.eq(25, 10);
            p("Goblin Shaman"_mon, G(2));
            // When G(2) gave no shaman, last is -1 and the call names no unit, rather than falling
            // back on the chieftain.
            p.eq(25, 10);
            p("Goblin Spearman"_mon, fd(s) + 2);
            p("Goblin Archer"_mon, fd(s) + 2);
            p("Goblin"_mon, fd(2 * s) + 6);
            break;
        case 4:
            p("Old Wizard"_mon, 1);
            p("Archer"_mon, d(s / 2));
            p("Guardian"_mon, max1(s / 5));
            // Asks for 0, 1 or 2 items, each equally likely.
            p.items(d(3) - 1, 25);
            break;
        case 5:
            p("Mountain Giant"_mon, max1(s / 4));
            p.items(d(3) - 2, 25);
            break;
        case 6:
            p("Bishop"_mon, 1);
            p("Archer"_mon, d(s) + 2);
            p("Temple Guard"_mon, s);
            break;
        default:
            p("Enchanter"_mon, 1);
            p("Stone Golem"_mon, max1(s / 10));
            p("Dancing Sword"_mon, G(s));
            p("Living Bow"_mon, G(s) + 2);
            break;
    }
}

// Picks one of 16 results for a ruin. The square starts held, and case 2 is the one that calls
// unhold, as its bandits are meant to roam. Counts such as d(s / 5) grow slowly with strength,
// while single leaders ignore it.
void populateoldcastle(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    switch (G(16)) {
        case 0:
            p("Vampire"_mon, 1);
            p("Wolf"_mon, s);
            p("Bandit"_mon, d(s));
            p("Spearman"_mon, d(s));
            p("Werewolf"_mon, d(s / 4));
            p.items(d(3) - 1, 25);
            break;
        case 1:
            p("Vampire"_mon, 1);
            p("Wolf"_mon, s);
            p("Bandit"_mon, d(s));
            p("Spearman"_mon, d(s / 2));
            p.items(d(3) - 1, 25);
            break;
        case 2:
            p("Bandit"_mon, s);
            p("Slinger"_mon, s / 2);
            p.unhold();
            break;
        case 3:
            p("Vampire"_mon, 1);
            p("Soulless"_mon, s / 3);
            p("Banshee"_mon, 1);
            p.items(d(3) - 1, 25);
            break;
        case 4:
            p("Banshee"_mon, max1(s / 5));
            p.items(d(3) - 2, 10);
            break;
        case 5:
            // com passes a count of -1, which populate2 turns into a commander; a count of 1 would
            // create an ordinary unit.
            p.com("Ghost Mage"_mon);
            p("Ghost"_mon, d(s / 5));
            p("Longdead"_mon, 2 * s);
            p.items(d(3) - 1, 10);
            break;
        case 6:
            p("Giant Spider"_mon, G(2));
            p("Small Spider"_mon, fd(4) - 1);
            p("Scorpion"_mon, fd(4) - 1);
            p("Snake"_mon, fd(4) - 1);
            p("Large Spider"_mon, fd(4) - 1);
            p.items(d(4) - 3, 25);
            break;
        case 7:
            p.com("Dark Wizard"_mon);
            p("Swordsman"_mon, s);
            p("Longbowman"_mon, s / 2);
            p.items(d(3) - 2, 25);
            break;
        case 8:
            p("Troll"_mon, max1(s / 3));
            p("Goblin Shaman"_mon, 1);
            p.items(d(5) - 4, 10);
            break;
        case 9:
            p("Bear"_mon, 1);
            p("Giant Spider"_mon, G(3));
            break;
        case 10:
        case 11:
            // Horrors belong to OWNER_HORRORS instead of the placer's independents. Draws 0 to 9
            // give the greater kind, so it turns up in 2/16 * 1/10, or 1 ruin in 80.
            if (r() > 9)
                spawnlesserhorror(x, y, s, OWNER_HORRORS);
            else
                spawngreaterhorror(x, y, OWNER_HORRORS);
            break;
        case 12:
            p("Dragon"_mon, 1);
            p.items(d(2), 10);
            if (r() <= 9) p("Princess"_mon, 1);
            witherwoodlarge(x, y, 1.5f);
            break;
        case 13:
            p("Ghost"_mon, d(s / 5));
            p.items(d(3) - 2, 10);
            break;
        case 14:
            p.com("Shade Mage"_mon);
            p("Shade"_mon, d(s));
            p("Shade Beast"_mon, d(s / 2));
            p.items(d(3) - 2, 25);
            break;
        default:
            p.com("Wight Mage"_mon);
            p("Ghoul"_mon, d(s));
            p("Soulless"_mon, s);
            p.items(d(3) - 2, 10);
            break;
    }
}

void populatebridge(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // Two results in nine give trolls, who keep the hold; the other seven give bandits, who lose
    // it. The + 1 ensures a troll count of at least one when s is below 5.
    if (G(9) <= 1) {
        p("Troll"_mon, s / 5 + 1);
    } else {
        p("Slinger"_mon, d(s));
        p("Bandit"_mon, s / 2);
        p.unhold();
    }
}

void populatevillage(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    i32 t = G(12);
    // 0 to 2 and 8 to 10 are the soldiers' results, and only they spend a bandit draw. A win rolls
    // again instead of forcing bandits, so soldiers may still come up.
    if (((t >= 0 && t <= 2) || (t >= 8 && t <= 10)) && banditswin()) t = G(12);
    // An 11 has to survive this second roll to reach the rare table: 1 in 12 * 12 = 144 if bandits
    // do not win. Soldiers rolled here are not tested against bandits again.
    if (t == 11) t = G(12);
    switch (t) {
        case 0:
        case 1:
        case 2:
            villageguard(p, s);
            break;
        case 3:
        case 4:
            bandits(p, s);
            break;
        case 5:
        case 6:
            p("Levy"_mon, s + d(s));
            break;
        case 7:
            p("Bandit"_mon, d(s / 2));
            p("Slinger"_mon, s);
            p.unhold();
            break;
        case 8:
            p("Captain"_mon, 1);
            p("Swordsman"_mon, s);
            break;
        case 9:
            p("Captain"_mon, 1);
            p("Halberdier"_mon, s);
            break;
        case 10:
            p("Spearman"_mon, s);
            break;
        default:
            populaterarevillage(x, y, s);
            break;
    }
}

// Gives a village one of 14 unusual occupants. The mark set here repeats the caller's, so the
// function also works when called by itself.
void populaterarevillage(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    i32 t = G(14);
    switch (t) {
        case 0:
            p("Werebear"_mon, max1(s / 4));
            break;
        case 1:
            spawnlesserhorror(x, y, s, OWNER_HORRORS);
            break;
        case 2:
            villageguard(p, s);
            p("Burgmeister"_mon, 1);
            p("Burgmeister Guard"_mon, d(s));
            break;
        case 3:
            p("Vampire"_mon, 1);
            p("Bloodsworn"_mon, d(s / 3));
            break;
        case 4:
            p("Cultist"_mon, d(s / 2));
            p("Imp"_mon, 1);
            break;
        case 5:
            p("Knight"_mon, 1);
            p("Bard"_mon, 1);
            break;
        case 6:
            p("Hedge Wizard"_mon, 1);
            p("Guardian"_mon, 1);
            p("Animated Statue"_mon, 2);
            break;
        case 7:
            p("Ogre"_mon, 1);
            break;
        case 8:
            p("Shuten Doji"_mon, 1);
            p("Effigy"_mon, 1);
            p("Aka Oni"_mon, 2);
            p("Bakemono Sho"_mon, 4);
            break;
        case 9:
            p("Jade Sorceress"_mon, 1);
            p("Jade Priestess"_mon, 1);
            p("Jade Amazon"_mon, d(s) + 10);
            break;
        case 10:
            p("Onyx Sorceress"_mon, 1);
            p("Onyx Priestess"_mon, 1);
            p("Onyx Amazon"_mon, d(s) + 10);
            break;
        case 11:
            p("Garnet Sorceress"_mon, 1);
            p("Garnet Priestess"_mon, 1);
            p("Garnet Amazon"_mon, d(s) + 10);
            break;
        case 12:
            p("Crystal Sorceress"_mon, 1);
            p("Crystal Priestess"_mon, 1);
            p("Crystal Amazon"_mon, d(s) + 10);
            break;
        default:
            p("Werewolf"_mon, max1(s / 3));
            break;
    }
    // Results 3 to 8 put their creatures among ordinary villagers, so the guard is added to them.
    // Result 2 has already placed its own guard, and the others go without.
    if (t >= 3 && t <= 8) villageguard(p, s);
}

void populateoasis(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    i32 t = G(11);
    // This win comes on top of the bandits in the table: at 5 percent, results 0 to 2 still lead
    // to them in 3 of 11 of the remaining cases.
    if (banditswin()) {
        bandits(p, s);
        return;
    }
    switch (t) {
        case 0:
        case 1:
        case 2:
            bandits(p, s);
            break;
        case 3:
        case 4:
            villageguard(p, s);
            break;
        case 5:
        case 6:
            p("Levy"_mon, s + d(s));
            break;
        case 7:
            p("Bandit"_mon, d(s / 2));
            p("Slinger"_mon, s);
            p.unhold();
            break;
        case 8:
            p("Captain"_mon, 1);
            p("Swordsman"_mon, s);
            break;
        case 9:
            p("Spearman"_mon, s);
            break;
        default:
            populatedesert(x, y, s + 1);
            // Must follow populatedesert, which cleared the marks. Three times in four the desert
            // group is made to stay; otherwise it roams.
            if (r() <= 74) p.hold();
            break;
    }
}

void populategemdeposit(i32 x, i32 y, i32 s) {
    placer p(x, y);
    p.hold();
    // Uses the effect behind banditchance four times as strongly: 0 gives 20 percent and 100 gives
    // 40, where a village has 5 and 10.
    if ((20 * getsocfx(SOCFX_BANDITPCT) + 2000) / 100 > r()) {
        bandits(p, s);
        return;
    }
    switch (G(12)) {
        case 0:
        case 1:
        case 2:
            villageguard(p, s);
            break;
        case 3:
        case 4:
        case 5:
            p("Captain"_mon, 1);
            p("Swordsman"_mon, s);
            break;
        case 6:
            p("Cockatrice"_mon, 1);
            break;
        case 7:
            p("Dust Walker"_mon, s / 3);
            break;
        case 8:
            // max1 keeps one elemental for s below 6, where the division gives 0; s = 13 gives
            // two.
            p("Fire Elemental"_mon, max1(s / 6));
            break;
        case 9:
            p("Earth Elemental"_mon, max1(s / 6));
            break;
        case 10:
            p("Gryphon"_mon, max1(s / 6));
            break;
        default:
            p("Earth Gnome"_mon, max1(s / 3));
            break;
    }
}

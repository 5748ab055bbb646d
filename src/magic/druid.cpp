// The druids' animal summonings.
#include "magic/druid.h"

#include <span>

#include "base/random.h"
#include "magic/summoning.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/unit.h"

namespace {

// How a part's count is rolled when it is summoned.
enum class roll : u8 { one, fixed, die, dice, funny, funnyk, half, gfa, com };

// One kind of animal and the way its number is rolled. Which fields count depends on r: rollcount
// reads n alone for fixed, uses k only for dice and funnyk, and ignores plus for one, fixed and
// com.
struct part {
    roll r;
    i8 n;     // sides (or the fixed count)
    i8 k;     // dice
    i8 plus;  // added to the roll
    const char* name;
};

// One outcome of a table. Rows are drawn with equal chance, so a row written twice is twice as
// likely.
struct row {
    part a;
    part b;  // name null: one part only
};

constexpr part one(const char* m) { return {roll::one, 1, 0, 0, m}; }
constexpr part fixed(i8 n, const char* m) { return {roll::fixed, n, 0, 0, m}; }
// The makers here share names with the roll kinds. For example, die(3, "Wolf", 2) stands for a
// roll of one three-sided die with 2 added, made only when the row is summoned.
constexpr part die(i8 n, const char* m, i8 plus = 0) { return {roll::die, n, 0, plus, m}; }
constexpr part dice(i8 n, i8 k, const char* m) { return {roll::dice, n, k, 0, m}; }
constexpr part funny(i8 n, const char* m, i8 plus = 0) { return {roll::funny, n, 0, plus, m}; }
constexpr part funnyk(i8 n, i8 k, const char* m) { return {roll::funnyk, n, k, 0, m}; }
constexpr part half(i8 n, const char* m) { return {roll::half, n, 0, 0, m}; }
constexpr part gfa(i8 n, const char* m) { return {roll::gfa, n, 0, 0, m}; }
constexpr part com(const char* m) { return {roll::com, 1, 0, 0, m}; }
// The null name marks the second part as absent. druidsummoning tests it before rolling, so the
// roll kind given here is never used.
constexpr row r1(part a) { return {a, {roll::one, 0, 0, 0, nullptr}}; }
constexpr row r2(part a, part b) { return {a, b}; }

// Tier 1.
constexpr row ancientwood[] = {
    r1(funnyk(6, 2, "Rabbit")), r1(die(5, "Wolf")),  r1(funny(7, "Deer")),    r1(one("Moose")),   r1(one("Bear")),
    r1(die(2, "Serpent")),      r1(die(5, "Snake")), r1(die(2, "Giant Ant")), r1(die(5, "Boar")), r1(one("Great Boar")),
    r1(one("Snake Familiar")),
};
constexpr row swamp[] = {
    r1(die(6, "Snake")),     r1(funnyk(3, 2, "Fire Ant")), r1(one("Giant Ant")),      r1(funnyk(6, 2, "Frog")),
    r1(one("Giant Mantis")), r1(die(2, "Serpent")),        r1(one("Snake Familiar")), r1(die(6, "Small Spider")),
};
// The Monkey row stands twice among nine, a chance of 2 in 9. In the ape row the Great Ape's count
// can be 0, and the Apes are then summoned alone.
constexpr row jungle1[] = {
    r1(one("Tiger")),           r1(funnyk(4, 2, "Fire Ant")),
    r1(die(2, "Giant Ant")),    r2(gfa(2, "Great Ape"), funny(3, "Ape")),
    r1(one("Giant Mantis")),    r1(funnyk(5, 2, "Monkey")),
    r1(funnyk(5, 2, "Monkey")), r1(die(2, "Serpent")),
    r1(dice(3, 2, "Snake")),
};
constexpr row desert[] = {
    r1(funnyk(4, 2, "Rabbit")), r1(die(5, "Scorpion")),       r1(die(5, "Small Spider")), r1(die(3, "Snake")),
    r1(die(4, "Wolf")),         r1(funnyk(4, 2, "Fire Ant")), r1(die(2, "Camel")),
};
// Rabbit, Deer, Wolf and Goat each hold two of the ten rows, Bear and Moose one each.
constexpr row wildmountain[] = {
    r1(funny(6, "Rabbit")), r1(funny(6, "Rabbit")), r1(die(4, "Deer")), r1(die(4, "Deer")),   r1(die(2, "Bear")),
    r1(die(3, "Wolf", 2)),  r1(die(3, "Wolf", 2)),  r1(one("Moose")),   r1(funny(6, "Goat")), r1(funny(6, "Goat")),
};
constexpr row wildforest[] = {
    r1(funnyk(6, 2, "Rabbit")), r1(die(4, "Wolf")),  r1(funny(6, "Deer")), r1(one("Moose")),   r1(one("Bear")),
    r1(die(2, "Serpent")),      r1(die(4, "Snake")), r1(one("Giant Ant")), r1(die(4, "Boar")), r1(one("Great Boar")),
};
constexpr row wildsea[] = {
    r1(half(5, "Small Shark")), r1(half(3, "Lobster")),     r1(half(4, "Sea Dog")),
    r1(half(2, "Sea Stag")),    r1(half(2, "Hippocampus")), r1(one("Leocampus")),
};
constexpr row wildland[] = {
    r1(funnyk(8, 3, "Rabbit")), r1(funny(4, "Murder Of Crows")), r1(one("Serpent")),     r1(die(3, "Snake")),
    r1(one("Giant Ant")),       r1(one("Giant Mantis")),         r1(die(4, "Fire Ant")), r1(funny(6, "Deer")),
    r1(dice(3, 2, "Fire Ant")), r1(one("Rabbit Familiar")),
};
constexpr row inhabited[] = {
    r1(funny(4, "Murder Of Crows")), r1(die(5, "Goat")), r1(die(3, "Donkey")), r1(one("Horse")), r1(die(4, "Dog")),
    r1(funnyk(5, 2, "Rabbit")),
};

// Tier 2.
constexpr row ancientwood2[] = {
    r2(die(3, "Great Boar"), funnyk(6, 2, "Boar")),
    r2(die(3, "Great Boar"), funnyk(6, 2, "Boar")),
    r1(funnyk(4, 2, "Great Boar")),
    r1(funny(3, "Bear", 1)),
    r1(funnyk(6, 2, "Wolf")),
    r1(funny(3, "Moose", 1)),
    r1(funny(4, "Serpent", 1)),
    r1(funnyk(4, 2, "Woodman")),
};
// Every row stands twice, so the odds equal those of seven single rows. Removing the doubles would
// still change which animal a given draw picks.
constexpr row forest2[] = {
    r2(one("Great Boar"), funnyk(6, 2, "Boar")),
    r2(one("Great Boar"), funnyk(6, 2, "Boar")),
    r1(dice(4, 2, "Great Boar")),
    r1(dice(4, 2, "Great Boar")),
    r1(die(3, "Bear", 1)),
    r1(die(3, "Bear", 1)),
    r1(dice(5, 2, "Wolf")),
    r1(dice(5, 2, "Wolf")),
    r1(die(3, "Moose", 1)),
    r1(die(3, "Moose", 1)),
    r1(die(4, "Serpent", 1)),
    r1(die(4, "Serpent", 1)),
    r1(funny(4, "Woodman")),
    r1(funny(4, "Woodman")),
};
constexpr row jungle2[] = {
    r1(die(2, "Tiger", 1)),       r1(funnyk(4, 2, "Woodman")),
    r1(funny(4, "Giant Ant")),    r2(funny(3, "Great Ape", 1), funnyk(4, 2, "Ape")),
    r1(funny(3, "Giant Mantis")), r1(funnyk(4, 2, "Serpent")),
    r1(funnyk(4, 2, "Serpent")),  r1(one("Elephant")),
};
constexpr row mountain2[] = {
    r1(funnyk(6, 2, "Wolf")),
    r1(dice(3, 2, "Bear")),
    r1(die(3, "Moose")),
    r1(die(3, "Serpent")),
};

// Tier 3, anywhere.
constexpr row legendary[] = {
    r1(one("Ent")),
    r1(one("Ent")),
    r1(one("Ent")),
    r1(com("Beholder")),
    r1(fixed(2, "Giant Moose")),
    r1(fixed(2, "Giant Moose")),
    r2(fixed(2, "Monster Boar"), funny(6, "Great Boar")),
    r2(fixed(2, "Monster Boar"), funny(6, "Great Boar")),
    r1(one("Chimaera")),
    r1(one("Chimaera")),
    r1(fixed(2, "Gryphon")),
    r1(fixed(2, "Gryphon")),
    r1(one("Cockatrice")),
    r1(one("Cockatrice")),
    r1(die(3, "Roc", 1)),
    r1(die(3, "Roc", 1)),
    r1(com("Horned God")),
};
// The rows 6-7 of tier 3 summon a third part, rolled after the other two.
constexpr part legendaryboars = funnyk(6, 3, "Boar");

// Turns a part into the count passed to summoning. Each call may draw random numbers, so it must
// run once per part and in the order of the parts.
i32 rollcount(const part& p) {
    switch (p.r) {
        case roll::one:
            return 1;
        case roll::fixed:
            return p.n;
        case roll::die:
            // The leading :: reaches the global roll function; a plain die would find this
            // namespace's maker of parts instead. The same holds for dice below.
            return ::die(p.n) + p.plus;
        case roll::dice:
            return ::dice(p.n, p.k) + p.plus;
        case roll::funny:
            return funnydie(p.n) + p.plus;
        case roll::funnyk:
            return funnydice(p.n, p.k) + p.plus;
        case roll::half:
            return halfdie(p.n) + p.plus;
        case roll::gfa:
            // GFARAND(n) runs from 0 to n - 1, so a part with n = 2 gives none or one.
            return GFARAND(p.n) + p.plus;
        case roll::com:
            // Not a number of animals: summonpart drops only 0, so -1 reaches summoning as it is.
            return -1;
    }
    return 0;
}

// A count of 0 summons nothing.
i32 summonpart(i32 u, const part& p, i32 last) {
    i32 n = rollcount(p);
    // Handing back last keeps the result of an earlier part when this one comes to nothing.
    if (n == 0) return last;
    return summoning(u, p.name, CONTROL_DEFAULT, n);
}

// Picks the table for a tier and square. The caller must have checked that the square is on the
// map and its terrain valid, since both are used as indexes here. Tier 1 has a table for every
// terrain, tier 2 only for some, and tier 3 ignores the terrain.
std::span<const row> tiertable(i32 tier, i32 x, i32 y) {
    const i32 t = square[x][y].tnr;
    const i32 cls = getterraintype(x, y);
    if (tier == 1) {
        // Terrains with their own table are tested by number first, so they get it whatever flags
        // they carry.
        if (t == 4 || t == 32 || t == 131) return ancientwood;
        if (t == 107) return swamp;
        if (cls == 115) return jungle1;
        if (t == 117) return desert;
        // Terrains 5 to 9, and those with a sacr of 1 or more, skip the wild tables: terrain 7
        // goes straight to inhabited.
        if ((t < 5 || t > 9) && terrdata[t].sacr < 1) {
            // The order settles mixed cases: a terrain flagged both mountain and forest gets the
            // mountain table, and the sea is asked about only when neither flag is set.
            if (terrdata[t].flags & TF_MOUNTAIN) return wildmountain;
            if (terrdata[t].flags & TF_FOREST) return wildforest;
            if (issea(x, y)) return wildsea;
            return wildland;
        }
        return inhabited;
    }
    if (tier == 2) {
        // Terrain 131 shares the first table on tier 1 only; here its class decides.
        if (t == 4 || t == 32) return ancientwood2;
        if (cls == 2) return forest2;
        if (cls == 115) return jungle2;
        if (cls == 12) return mountain2;
        // An empty table makes druidsummoning return -1 before it draws anything.
        return {};
    }
    if (tier == 3) return legendary;
    return {};
}

}  // namespace

// Finds the caster's square, takes the table for it, draws one row and summons its parts in turn.
// The value returned is that of the last part summoned, so a later part hides the result of an
// earlier one.
i32 druidsummoning(i32 cnr, i32 tier) {
    i32 u = com2unit(cnr);
    if (u < 0 || unitowner(u) < 0) return -1;
    i32 x, y;
    getpos(u, &x, &y);
    // Must come before tiertable, which indexes the map and the terrain table without checks of
    // its own.
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return -1;
    if (unit[u].mnr < 0) bug("sd: bad mnr");
    std::span<const row> table = tiertable(tier, x, y);
    if (table.empty()) return -1;
    // One draw picks the row before any count is rolled. Adding, removing or moving rows changes
    // what the same draw gives.
    const i32 pick = GFARAND(static_cast<i32>(table.size()));
    const row& r = table[static_cast<size_t>(pick)];
    i32 last = summonpart(u, r.a, -1);
    // The second count is rolled only after the first part has been summoned.
    if (r.b.name) last = summonpart(u, r.b, last);
    // 6 and 7 are the places of the two Monster Boar rows in legendary, counted from 0. A row
    // inserted above them would give the extra boars to the wrong animals unless these numbers
    // move too.
    if (tier == 3 && (pick == 6 || pick == 7)) last = summonpart(u, legendaryboars, last);
    return last;
}

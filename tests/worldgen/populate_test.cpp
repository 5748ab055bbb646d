// The populate core on a small fixture world, every monster name of the populators against the
// monster table, and whole generated worlds populated with fixed seeds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/monstertable.h"
#include "world/unitbits.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"
#include "worldgen/populate.h"
#include "worldgen/populators.h"
#include "worldgen/worldmaker.h"

namespace {

// The monster part of one summon-string group: the text after its count and "*".
std::string summonname(const std::string& part) {
    // "3*Archer" and "1d4*Spearman" lose everything up to the star. A group without a star is a
    // bare name and comes back whole.
    size_t star = part.find('*');
    return star == std::string::npos ? part : part.substr(star + 1);
}

// Looks up each registered name in the monster table, since a misspelt name would otherwise show
// only when its populator happens to draw that row. The tables have to be prepared before the
// first lookup.
TEST(PopulateNames, EveryNameThePopulatorsUseIsAMonster) {
    preparetables();
    const auto& names = populatormonsternames();
    // Every populator family registers its names: a few hundred distinct ones.
    std::set<std::string> distinct(names.begin(), names.end());
    // A lower bound on the names, so that the loop below cannot pass merely because the list is
    // empty or a large part of it has not been registered.
    EXPECT_GT(distinct.size(), 400u);
    for (const std::string& n : distinct) EXPECT_GE(monname2nbr(n.c_str(), 0), 0) << "no monster \"" << n << "\"";
    const auto& summons = populatorsummonstrings();
    EXPECT_GT(summons.size(), 15u);
    for (const char* text : summons) {
        std::string s = text;
        // Cuts the string at " & ". In "Captain & 2*Spearman" the separator is found at 7, the
        // first part is characters 0 to 6, and the next start is 7 + 3 = 10. Without another
        // separator the rest is the last part, and the loop ends after checking it.
        for (size_t start = 0;;) {
            size_t amp = s.find(" & ", start);
            std::string part = s.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            EXPECT_GE(monname2nbr(summonname(part).c_str(), 0), 0) << "in \"" << s << "\"";
            if (amp == std::string::npos) break;
            start = amp + 3;
        }
    }
}

// A 12 x 10 plane with no armies, no items and a fixed seed, shared by the tests of single
// squares. An item slot is empty at -1, not 0, so itemhere is filled with 0xFF bytes, which read
// as -1 in each 16-bit slot.
struct PopulateCore : WorldTest {
    void SetUp() override {
        WorldTest::SetUp();
        addtestplane("Orvande", 12, 10, 0);
        memset(armyhere, 0, sizeof armyhere);
        memset(itemhere, -1, sizeof itemhere);
        RANDOMIZE(7);
    }
    // Counts from the unit records and not from armyhere, so a test can use it to check that
    // cache.
    static i32 living(i32 x, i32 y) {
        i32 n = 0;
        for (i32 u = 0; u <= lastunit(); u++)
            if (unit[u].hp > 0 && unit[u].x == x && unit[u].y == y) n++;
        return n;
    }
};

// The populators of open land, desert, woods, lakes and the deep sea, one row per draw of their table: a square of
// strength 9 populated with the seed whose first draw is that row's, and the groups it must then hold, unled, for the
// independents, its hold flags cleared. A count of -1 is die(s/3): 1 to s/3 (the units placed
// before it draw too).
TEST_F(PopulateCore, EachRowPlacesItsGroups) {
    // A row pins both the outcome and the draw that leads to it, so moving a table boundary by one
    // breaks a case. Counts are written in terms of s because the populators scale with strength.
    struct group {
        const char* name;
        i32 count;
    };
    struct Case {
        // Takes x, y and strength, the common form that lets one loop run all the populators.
        void (*populator)(i32, i32, i32);
        i32 n, draw;
        std::vector<group> groups;
    };
    // With 9 the integer divisions give different counts: s / 2 is 4, s / 3 is 3 and s / 4 is 2,
    // so a wrong divisor is noticed.
    const i32 s = 9;
    // Four Brigands, and between one and three Scouts.
    const std::vector<group> brigands = {{"Brigand", s / 3 + 1}, {"Scout", -1}};
    // Where several draws share an outcome, the rows name some of them to mark its range: plains
    // draws 0 and 1 both give brigands, 2 and 3 deer, while 10 alone gives the Serpent.
    const Case cases[] = {
        {populateplains, 13, 0, brigands},
        {populateplains, 13, 1, brigands},
        {populateplains, 13, 2, {{"Deer", s}}},
        {populateplains, 13, 3, {{"Deer", s}}},
        {populateplains, 13, 4, {{"Snake", s}}},
        {populateplains, 13, 5, {{"Boar", s}}},
        {populateplains, 13, 6, {{"Boar", s}}},
        {populateplains, 13, 7, {{"Great Boar", s / 2}}},
        {populateplains, 13, 8, {{"Giant Mantis", s / 2}}},
        {populateplains, 13, 9, {{"Giant Mantis", s / 2}}},
        {populateplains, 13, 10, {{"Serpent", s / 2}}},
        {populateplains, 13, 11, {{"Giant Ant", s / 3}}},
        {populateplains, 13, 12, {{"Fire Ant", s}}},
        {populatesavannah, 9, 0, {{"Elephant", s / 3}}},
        {populatesavannah, 9, 1, {{"Elephant", s / 3}}},
        {populatesavannah, 9, 2, {{"Lion", s / 3}}},
        {populatesavannah, 9, 3, {{"Murder Of Crows", s}}},
        {populatesavannah, 9, 4, {{"Giant Mantis", s / 3 + 1}}},
        {populatesavannah, 9, 5, {{"Giant Mantis", s / 3 + 1}}},
        {populatesavannah, 9, 6, {{"Giant Ant", s / 3 + 1}}},
        {populatesavannah, 9, 7, {{"Giant Ant", s / 3 + 1}}},
        {populatesavannah, 9, 8, {{"Fire Ant", s}}},
        {populatetundra, 14, 0, brigands},
        {populatetundra, 14, 2, {{"Deer", s}}},
        {populatetundra, 14, 4, {{"Moose", s}}},
        {populatetundra, 14, 5, {{"Boar", s}}},
        {populatetundra, 14, 7, {{"Great Boar", s / 2}}},
        {populatetundra, 14, 8, {{"Wolf", s}}},
        {populatetundra, 14, 10, {{"Winter Wolf", s / 2}}},
        {populatedesert, 17, 0, {{"Cockatrice", 1}}},
        {populatedesert, 17, 1, {{"Fire Elemental", 1}}},
        {populatedesert, 17, 2, {{"Phoenix", 1}}},
        {populatedesert, 17, 3, {{"Sylph", 1}}},
        {populatedesert, 17, 4, {{"Scorpion", s / 2}}},
        {populatedesert, 17, 5, {{"Giant Scorpion", s / 3}}},
        {populatedesert, 17, 6, {{"Scorpion Beast", 1}}},
        {populatedesert, 17, 7, {{"Mazzik", s / 2}}},
        {populatedesert, 17, 8, {{"Se'ir", -1}}},  // d(3), and s/3 is 3
        {populatedesert, 17, 9, {{"Shed", 1}}},
        {populatedesert, 17, 11, {{"Sphinx", 1}}},
        {populatedesert, 17, 12, {{"Lion", s / 3}}},
        {populatedesert, 17, 14, {{"Lion", s / 3}}},
        {populatedesert, 17, 15, {{"Camel", s / 2}}},
        {populatedesert, 17, 16, {{"Camel", s / 2}}},
        {populateforest, 52, 2, {{"Snake", s}}},
        {populateforest, 52, 3, {{"Snake", s}}},
        {populateforest, 52, 15, {{"Goblin", 2 * s}}},
        {populateforest, 52, 17, {{"Goblin", 2 * s}}},
        {populateforest, 52, 19, {{"Giant Mushroom", s / 4}}},
        {populateforest, 52, 32, {{"Bear", s / 4}}},
        {populateforest, 52, 35, {{"Venus Trap", s / 3 + 1}}},
        {populateforest, 52, 37, {{"Giant Ant", s / 3}}},
        {populateforest, 52, 41, {{"Boar", s}}},
        {populateforest, 52, 46, {{"Boar", s}}},
        {populateforest, 52, 47, {{"Blue Giant", s / 3}}},
        {populateforest, 52, 50, {{"Deer Tribe Shaman", 1}, {"Deer Tribe Warrior", s}, {"Deer Tribe Bowman", s}}},
        {populatedeadforest, 4, 0, {{"Cockatrice", 1}}},
        {populatedeadforest, 4, 1, {{"Forest Troll", s / 3}}},
        {populatedeadforest, 4, 2, {{"Giant Ant", s / 2}}},
        {populatedeadforest, 4, 3, {{"Death Fungus", s / 2}}},
        {populatelake, 1, 0, {{"Lake Troll", s / 4 + 1}}},  // no draw is made
        {populatedeepsea, 11, 0, {{"Triton", s}}},
        {populatedeepsea, 11, 3, {{"Lobster", s}}},
        {populatedeepsea, 11, 4, {{"Great Shark", s / 4}}},
        {populatedeepsea, 11, 5, {{"Monster Fish", 1}}},
        {populatedeepsea, 11, 6, {{"Hippocampus", s / 3}}},
        {populatedeepsea, 11, 7, {{"Sea Stag", s / 2}}},
        {populatedeepsea, 11, 8, {{"Asp Turtle", 1}}},
        {populatedeepsea, 11, 9, {{"Leocampus", s / 3}}},
        {populatedeepsea, 11, 10, {{"Sea Dragon", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.n) + "-row table, draw " + std::to_string(k.draw));
        // Tries seeds from 1 upwards until the first draw out of n is the wanted row. For the
        // one-row lake table the draw can only be 0, so seed 1 fits at once.
        u32 seed = 1;
        for (;; seed++) {
            RANDOMIZE(seed);
            if (peekrand(k.n) == k.draw) break;
        }
        // The units of the row before are removed and the counts renewed, so that the totals below
        // belong to this row alone.
        resetunits();
        recalcarmyhere();
        // Both hold flags are set beforehand; the check after the call then proves that the
        // populator cleared them and did not merely find them clear.
        square[3][3].spec |= SPEC_HOLDIT | SPEC_HOLDITSPEC;
        // Seeded again, because the populator must start from the same state that the search
        // looked at.
        RANDOMIZE(seed);
        k.populator(3, 3, s);
        EXPECT_EQ(square[3][3].spec & (SPEC_HOLDIT | SPEC_HOLDITSPEC), 0u);
        i32 total = 0;
        for (size_t g = 0; g < k.groups.size(); g++) {
            i32 n = 0;
            for (i32 u = 0; u <= lastunit(); u++) {
                const unitrec& r = unit[u];
                // Groups are told apart by the type's name, and dead or free records are passed
                // over.
                if (r.hp <= 0 || strcmp(monname(r.mnr), k.groups[g].name) != 0) continue;
                n++;
                EXPECT_EQ(r.owner, 16);
                EXPECT_EQ(r.following, -1);
                EXPECT_EQ(r.x, 3);
                EXPECT_EQ(r.y, 3);
            }
            // A count of zero or more must match exactly. For the Scouts and the Se'ir any number
            // from 1 to 3 is accepted.
            if (k.groups[g].count >= 0) {
                EXPECT_EQ(n, k.groups[g].count) << k.groups[g].name;
            } else {
                EXPECT_GE(n, 1) << k.groups[g].name;
                EXPECT_LE(n, s / 3) << k.groups[g].name;
            }
            total += n;
        }
        i32 alive = 0;
        for (i32 u = 0; u <= lastunit(); u++) alive += unit[u].hp > 0;
        // The named groups must add up to all living units. An extra group of another type, or one
        // on another square, makes alive larger than total.
        EXPECT_EQ(alive, total) << "nothing else is placed";
    }
}

// Zero and counts below -1 place nothing, and so do squares off the map: x 12 and y 10 are the
// first past the 12 x 10 plane. Count -1 is a special value that places a single unit.
TEST_F(PopulateCore, CountsAndBadSquares) {
    struct {
        i32 x, y, count;
        i32 placed;  // units on the square afterwards
        bool result;
    } cases[] = {
        {3, 3, 0, 0, false},  {3, 3, -2, 0, false}, {-1, 3, 2, 0, false}, {3, 10, 2, 0, false},
        {12, 3, 2, 0, false}, {3, 3, 3, 3, true},   {4, 4, -1, 1, true},
    };
    for (const auto& c : cases) {
        // Units already on the square are taken off the count afterwards, so a case does not
        // depend on those before it. For squares off the map the number is not used.
        i32 before = c.x >= 0 && c.x < 12 && c.y >= 0 && c.y < 10 ? living(c.x, c.y) : 0;
        i32 u = populate2(c.x, c.y, "Spearman", c.count, OWNER_INDEPENDENTS, -1);
        EXPECT_EQ(u >= 0, c.result) << c.x << "," << c.y << " count " << c.count;
        if (c.result) {
            EXPECT_EQ(living(c.x, c.y) - before, c.placed);
            // The placing call has to keep armyhere current by itself; no recount is made here.
            EXPECT_EQ(armyhere[c.x][c.y], living(c.x, c.y));
        }
    }
    // The -1 case again, now for its second effect: the single unit also gets a commander record.
    i32 u = populate2(5, 5, "Captain", -1, OWNER_INDEPENDENTS, -1);
    ASSERT_GE(u, 0);
    EXPECT_GE(unit2com(u), 0) << "count -1 makes a commander";
    // An unknown name gives -1 and not a unit number, so callers must test the result before using
    // it.
    EXPECT_EQ(populate2(5, 5, "No Such Monster", 3, OWNER_INDEPENDENTS, -1), -1);
}

TEST_F(PopulateCore, HostileGroupMakesABattleWithTheNewcomerAsAttacker) {
    populate(6, 6, "Spearman", 2, 3);
    // Reset after the first group, so the attacker checked below can come only from the second
    // one.
    square[6][6].attacker = -1;
    populate(6, 6, "Swordsman", 2, OWNER_INDEPENDENTS);
    // The entry then holds the battle marker instead of a unit count.
    EXPECT_EQ(armyhere[6][6], ARMYHERE_BATTLE);
    EXPECT_EQ(square[6][6].attacker, OWNER_INDEPENDENTS);
}

// Hostile sides that cannot fight do not make a battle that nobody could fight out.
TEST_F(PopulateCore, HostileNonCombatantsMakeNoBattle) {
    // Finds the first non-combatant type whose name leads back to its own number. populate goes by
    // name, so with a name shared by two types it could place the other one. The scan stops at the
    // first record with spr -1 or at the end of the table.
    i32 mnr = -1;
    for (i32 m = 0; m < MAXMONSTERS && mondata[m].spr != -1 && mnr < 0; m++)
        if ((getmonres(m) & RES_NONCOMBATANT) && monname2nbr(mondata[m].name, 0) == m) mnr = m;
    ASSERT_GE(mnr, 0) << "the table has a non-combatant type";
    populate(6, 6, mondata[mnr].name, 1, 3);
    populate(6, 6, mondata[mnr].name, 1, OWNER_INDEPENDENTS);
    // Two hostile units are on the square, yet the entry stays a plain count of 2 and no attacker
    // is set.
    EXPECT_EQ(armyhere[6][6], 2) << mondata[mnr].name;
    EXPECT_EQ(square[6][6].attacker, -1);
}

TEST_F(PopulateCore, FollowersAndStationaryTypes) {
    i32 c = popcom("Captain", OWNER_INDEPENDENTS, 2, 2, "A name far longer than forty-seven characters, cut short");
    ASSERT_GE(c, 0);
    // The name is cut to 47 characters, not refused.
    EXPECT_EQ(strlen(com[c].name), 47u);
    EXPECT_EQ(lastpopcom, c);
    // The -2 stands for the commander made last, the one kept in lastpopcom, so followers can be
    // placed right after popcom without passing its number on.
    i32 f = popfollowers(-2, "Spearman", 3);
    ASSERT_GE(f, 0);
    EXPECT_EQ(unit[f].following, c);
    // A stationary type placed with a leader follows nobody.
    i32 b = populate2(2, 2, "Ballista", 1, OWNER_INDEPENDENTS, c);
    ASSERT_GE(b, 0);
    // The rule is tested only if the table has the Ballista as stationary; otherwise this part
    // checks nothing more than that it was placed.
    if (isstationary(b)) {
        EXPECT_EQ(unit[b].following, -1);
    }
    EXPECT_EQ(popcom("No Such Monster", OWNER_INDEPENDENTS, 2, 2, ""), -1);
    // The failed call must also drop the remembered commander. If it did not, these Spearmen would
    // join the Captain made earlier.
    EXPECT_EQ(popfollowers(-2, "Spearman", 3), -1) << "after a failed popcom";
}

TEST_F(PopulateCore, ItemsFillFourSlotsAtMost) {
    // Six items are asked for but a square holds four, so the surplus is dropped.
    addrandomitemshere(1, 1, 6, 100);
    for (i32 k = 0; k < 4; k++) EXPECT_GE(itemhere[1][1][k], 0) << k;
    i16 kept[4];
    memcpy(kept, itemhere[1][1], sizeof kept);
    // On a full square a further call must not replace what lies there; the four slots are
    // compared byte for byte with the copy.
    addrandomitemshere(1, 1, 3, 100);
    EXPECT_EQ(memcmp(kept, itemhere[1][1], sizeof kept), 0);
    addrandomitemshere(2, 1, 1, 100);
    EXPECT_GE(itemhere[2][1][0], 0);
    // Slots are filled from the front: a single item takes slot 0 and leaves slot 1 at -1.
    EXPECT_EQ(itemhere[2][1][1], -1);
}

TEST_F(PopulateCore, HoldFlags) {
    setholdit(3, 3, 1);
    // Both bits of 0x8010 are checked together, as a held square needs the two of them set and a
    // released one needs both clear.
    EXPECT_EQ(square[3][3].spec & 0x8010u, 0x8010u);
    setholdit(3, 3, 0);
    EXPECT_EQ(square[3][3].spec & 0x8010u, 0u);
    setholdit(-1, 3, 1);  // off the map: nothing, no crash
    // The lake rule is s / 4 + 1 in whole numbers: strength 4 gives 1 + 1 = 2, and strength 3
    // gives 0 + 1 = 1.
    populatelake(4, 4, 4);
    EXPECT_EQ(living(4, 4), 2) << "strength 4 gives two lake trolls";
    populatelake(5, 4, 3);
    EXPECT_EQ(living(5, 4), 1);
}

TEST_F(PopulateCore, SummonStrings) {
    // A group without a count is one unit, and an unknown name is skipped without stopping the
    // string: 1 + 2 + 0 + 3 = 6.
    EXPECT_EQ(popstring(OWNER_INDEPENDENTS, 7, 7, "Captain & 2*Spearman & 2*Nobody & 3*Archer"), 6);
    EXPECT_EQ(living(7, 7), 6);
    // The die makes the total vary, so the returned number is compared with the living units and
    // only its lower bound is fixed: the Captain and at least one Spearman.
    i32 n = popstring(OWNER_INDEPENDENTS, 8, 8, "c*Captain & 1d4*Spearman");
    EXPECT_EQ(living(8, 8), n);
    EXPECT_GE(n, 2);
    // Owner -1 places nothing and returns 0.
    EXPECT_EQ(popstring(-1, 8, 8, "Spearman"), 0);
}

// Equipping after a group goes to the unit that group placed, not to whatever has the highest
// number: here a unit of a higher number already exists elsewhere.
TEST_F(PopulateCore, EquipGoesToThePlacedUnit) {
    for (i32 i = 0; i < 20; i++) populate(9, 9, "Spearman", 1, OWNER_INDEPENDENTS);
    // Free a low record so that the next unit takes it.
    unit[0].hp = -9999;
    unit[0].x = -1;
    unit[0].owner = -1;
    // Read before the Captain is placed, so it names one of the Spearmen on 9,9.
    i32 top = highestunit;
    i32 u = populate(1, 8, "Captain", 1, OWNER_INDEPENDENTS);
    ASSERT_GE(u, 0);
    if (u == top) GTEST_SKIP() << "the record was not reused";
    i16 before[8];
    // Equipment given to the wrong record would change these eight item slots.
    memcpy(before, unit[top].items, sizeof before);
    equip(u, 100, 100);
    EXPECT_EQ(memcmp(before, unit[top].items, sizeof before), 0);
}

// Squares of a plane whose terrain's populator or garrison always places at least one unit.
struct sure {
    // The same terrain can be certain on one plane and not on another: 13 is listed for the main
    // world and for Hades but not for the Inferno, so plane and terrain are looked up together.
    i32 plane;
    std::vector<i32> terrains;
};

const sure surekinds[] = {
    {PLANE_ORVANDE,
     {9,   13,  14,  15,  17,  20,  21,  22,  33,  34,  72,  79,  80,  81,  82,  83,  84,  85,  86,  88,  100, 101,
      102, 104, 105, 111, 118, 124, 125, 129, 158, 159, 160, 163, 168, 169, 170, 171, 172, 173, 188, 207, 221}},
    {PLANE_AGARTHA, {174, 175, 176, 177, 179, 186, 187, 209, 225}},
    {PLANE_INFERNO, {14, 15, 57, 58, 59, 60, 61, 62, 63, 64, 102, 104, 105, 140, 141, 142, 143}},
    {PLANE_HADES, {13, 14, 15, 65, 88, 104, 105, 147, 148, 149, 151, 152, 168, 169, 180, 181, 182, 183, 224}},
    {PLANE_ELEMENTAL, {139, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220}},
};

bool issure(i32 pl, i32 t) {
    for (const sure& s : surekinds)
        if (s.plane == pl)
            for (i32 k : s.terrains)
                if (k == t) return true;
    // Terrain that is not listed, and any square of the Void, which has no row, ends up here.
    return false;
}

struct worldcase {
    i32 w, h, soc;
    u32 seed;
};

// Makes three worlds of growing size, notes the certain sites from the terrain, populates, and
// then checks garrisons, unit totals per plane and the army cache.
TEST(PopulateWorld, EverySiteGetsItsGarrisonAndTheWorldStaysConsistent) {
    const worldcase cases[] = {{40, 28, 1, 11u}, {79, 61, 3, 12u}, {94, 152, 5, 13u}};
    for (const worldcase& c : cases) {
        static madeworld m;
        makeworld(m, c.w, c.h, c.soc, c.seed);
        // All item slots are emptied for each world, so items laid down for the one before do not
        // fill the squares of this one.
        memset(itemhere, -1, sizeof itemhere);
        struct site {
            i32 x, y, t;
        };
        // Collected before populating, so the expected sites depend on the made world alone and
        // not on what the populators leave behind.
        std::vector<site> sites;
        i32 sitesperplane[MAXPLANES] = {};
        for (i32 pl = 0; pl <= highestplane; pl++)
            for (i32 x = plane[pl].x; x < plane[pl].x + plane[pl].w; x++)
                for (i32 y = 0; y < plane[pl].h; y++)
                    if (issure(pl, getterrain(x, y))) {
                        sites.push_back({x, y, getterrain(x, y)});
                        sitesperplane[pl]++;
                    }
        populateworld();
        i32 units[MAXPLANES] = {};
        for (i32 u = 0; u <= lastunit(); u++)
            if (unit[u].hp > 0 && unit[u].x >= 0) {
                // Units are assigned to planes by where they stand; records with a negative x are
                // not on the map and were left out above.
                i32 pl = coord2plane(unit[u].x, unit[u].y);
                if (pl >= 0) units[pl]++;
            }
        for (const site& s : sites) {
            EXPECT_NE(armyhere[s.x][s.y], 0)
                << "terrain " << s.t << " at " << s.x << "," << s.y << " in " << c.w << " x " << c.h;
            // Terrain 125 must have a garrison like the others but is exempt from the hold flags.
            if (s.t != 125) {
                EXPECT_EQ(square[s.x][s.y].spec & 0x8010u, 0x8010u) << "terrain " << s.t << " is held";
            }
        }
        // Every sure site has at least one unit; the main world also gets its gangs and wildlife,
        // and no plane but the Void is left empty.
        const i32 area0 = plane[PLANE_ORVANDE].w * plane[PLANE_ORVANDE].h;
        // For a main plane of 48 x 36 the area is 1728, so at least 1728 / 500 = 3 units beyond
        // one per site are expected, and at most 4 * 1728 = 6912.
        EXPECT_GE(units[PLANE_ORVANDE], sitesperplane[PLANE_ORVANDE] + area0 / 500);
        EXPECT_LE(units[PLANE_ORVANDE], area0 * 4) << "a few units per square at most";
        for (i32 pl = PLANE_AGARTHA; pl <= PLANE_ELEMENTAL; pl++) {
            // Needs at least one site first, since with none the next comparison would hold for an
            // empty plane too.
            EXPECT_GE(sitesperplane[pl], 1) << "plane " << pl;
            EXPECT_GE(units[pl], sitesperplane[pl]) << "plane " << pl;
            EXPECT_LE(units[pl], plane[pl].w * plane[pl].h * 4) << "plane " << pl;
        }
        EXPECT_EQ(units[PLANE_VOID], 0) << "the Void is populated by the horror rules";
        // The cache agrees with a full recount, and the consistency check passes.
        static u16 kept[500][160];
        // The snapshot has to be taken before the recount, which overwrites armyhere. It is static
        // because 500 x 160 entries of 16 bits are 160,000 bytes, a lot for the stack.
        memcpy(kept, armyhere, sizeof kept);
        recalcarmyhere();
        EXPECT_EQ(memcmp(kept, armyhere, sizeof kept), 0);
        bugcheck("test", 100);
    }
}

TEST(PopulateWorld, SameSeedSamePopulation) {
    static madeworld m;
    i32 counts[2];
    for (i32 i = 0; i < 2; i++) {
        makeworld(m, 50, 36, 2, 21u);
        // populateworld takes no seed and goes on from the random state that makeworld leaves, so
        // one seed fixes both the map and its units.
        populateworld();
        counts[i] = highestunit;
    }
    EXPECT_EQ(counts[0], counts[1]);
    // Two empty worlds would also have equal counts; this bound rules that out.
    EXPECT_GT(counts[0], 100);
}

}  // namespace

// The army cache on fixture squares: counts, the choice of defender and attacker, battle marks,
// the whole-world rebuild, and the counting family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/army.h"
#include "world/deadgems.h"
#include "world/monster.h"
#include "world/unitfixture.h"

namespace {

// Each test starts with three fresh types. The two fighting types differ in hit points, 10 against
// 50, which is what lets a case decide who is strongest, and the third carries RES_NONCOMBATANT,
// so it adds to a count without giving its owner a fighter.
struct ArmyTest : UnitFixture {
    i32 fighter = 0, strong = 0, civilian = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        fighter = addtype("Soldier", 10);
        strong = addtype("Giant", 50);
        civilian = addtype("Peddler", 10, RES_NONCOMBATANT);
    }
};

// One unit of a square: its owner and what it is.
struct who {
    i32 owner;
    char kind;  // 'f' fighter (10 hp), 'F' strong fighter (50 hp), 'n' non-combatant, 'd' dead fighter
};

// The first part is the input: the units, the defender the square had before the count (-1 for
// none) and the teams. The last three fields are what calcarmyhere must leave behind, where value
// is the number of living units or ARMYHERE_BATTLE.
struct SquareCase {
    const char* what;
    std::vector<who> units;
    i32 olddefender;
    std::vector<std::pair<i32, i32>> teams;  // (slot, team)
    i32 value, defender, attacker;
};

// The old defender matters as much as the units. Fighters of 1 (10 hp) and 2 (50 hp) give defender
// 2 when there was none before, but with old defender 1 and one fighter left to him the square
// stays his and 2 becomes the attacker, although 2 is stronger.
const SquareCase squarecases[] = {
    {"nobody", {}, 3, {}, 0, -1, -1},
    {"a commander alone", {{4, 'f'}}, -1, {}, 1, 4, -1},
    {"one side", {{2, 'f'}, {2, 'n'}, {2, 'F'}}, -1, {}, 3, 2, -1},
    {"dead units do not count", {{2, 'f'}, {5, 'd'}}, -1, {}, 1, 2, -1},
    {"hostile fighters: the strongest defends, the first other fighter attacks",
     {{1, 'f'}, {2, 'F'}, {3, 'f'}},
     -1,
     {},
     ARMYHERE_BATTLE,
     2,
     1},
    {"a defender keeps the square with one fighter against a stronger army",
     {{1, 'f'}, {2, 'F'}, {2, 'F'}},
     1,
     {},
     ARMYHERE_BATTLE,
     1,
     2},
    {"a defender without fighters is replaced, and its civilians start nothing", {{1, 'n'}, {2, 'f'}}, 1, {}, 2, 2, -1},
    {"a third hostile side fights the new defender", {{1, 'n'}, {2, 'F'}, {3, 'f'}}, 1, {}, ARMYHERE_BATTLE, 2, 3},
    {"allies share a square", {{1, 'f'}, {2, 'F'}}, -1, {{1, 7}, {2, 7}}, 2, 2, -1},
    {"an ally's enemy attacks both", {{1, 'f'}, {2, 'F'}, {3, 'f'}}, 1, {{1, 7}, {2, 7}}, ARMYHERE_BATTLE, 1, 3},
    {"hostile civilians alone never mark a battle", {{3, 'n'}, {1, 'n'}}, -1, {}, 2, 3, -1},
    {"civilians beside one side's fighters", {{5, 'n'}, {1, 'f'}}, -1, {}, 2, 1, -1},
    {"equal strength: the lower slot defends", {{7, 'f'}, {3, 'f'}}, -1, {}, ARMYHERE_BATTLE, 3, 7},
    {"independents against a player", {{16, 'f'}, {0, 'f'}}, 0, {}, ARMYHERE_BATTLE, 0, 16},
    {"an owner below 0 is not counted", {{-1, 'f'}, {4, 'n'}}, -1, {}, 1, 4, -1},
};

// The kind 'd' falls through to the plain fighter type; place makes such a unit dead after adding
// it.
i32 typefor(const ArmyTest& t, char kind) { return kind == 'F' ? t.strong : kind == 'n' ? t.civilian : t.fighter; }

// Puts a case on a square and leaves the cache deliberately wrong, so a count that forgot to write
// a field would fail on the stale number. The defender is different: it is real input, because the
// choice of sides prefers the one who already holds the square.
void place(const ArmyTest& t, const SquareCase& c, i32 x, i32 y) {
    for (const who& w : c.units) {
        i32 u = UnitFixture::addunit(typefor(t, w.kind), w.owner, x, y);
        if (w.kind == 'd') unit[u].hp = 0;
    }
    square[x][y].defender = static_cast<i16>(c.olddefender);
    square[x][y].attacker = 7;  // stale
    armyhere[x][y] = 99;        // stale
}

TEST_F(ArmyTest, CalcarmyhereCountsAndChoosesTheSides) {
    for (const SquareCase& c : squarecases) {
        SCOPED_TRACE(c.what);
        // All cases use square (3,3), so the units of the case before must go first.
        resetunits();
        // Teams outlive resetunits here, and a team left over from an earlier case would turn
        // enemies into allies in a later one.
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = -1;
        for (auto [slot, team] : c.teams) cult[slot].team = static_cast<i16>(team);
        place(*this, c, 3, 3);
        calcarmyhere(3, 3);
        EXPECT_EQ(armyhere[3][3], c.value);
        EXPECT_EQ(square[3][3].defender, c.defender);
        EXPECT_EQ(square[3][3].attacker, c.attacker);
        // getarmyhere does not hand out the raw battle mark: it reports a battle as -1 and
        // otherwise returns the stored count.
        EXPECT_EQ(getarmyhere(3, 3), c.value == ARMYHERE_BATTLE ? -1 : c.value);
    }
}

TEST_F(ArmyTest, TheWholeWorldRebuildAgreesWithRecountingEverySquare) {
    // Every case on a square of its own, units of all squares interleaved in unit order.
    cult[1].team = cult[2].team = 7;
    // Teams belong to players and not to squares, so one alliance of 1 and 2 holds for the whole
    // world here. That makes some results differ from the table's columns, which is why the
    // expected values come from recounting and not from the cases.
    std::vector<std::pair<i32, i32>> at;
    i32 i = 0;
    for (const SquareCase& c : squarecases) {
        // Squares are filled row by row, twelve to a row: case 11 lands on (11,0) and case 12 on
        // (0,1). The fifteen cases end in row 1, well clear of the empty square in row 9 used
        // below.
        i32 x = i % 12, y = i / 12;
        at.push_back({x, y});
        place(*this, c, x, y);
        i++;
    }
    // Shuffle the unit records so that squares' units are not contiguous.
    for (i32 u = 0; u + 3 <= highestunit; u += 3) std::swap(unit[u], unit[u + 2]);
    i32 offx = 0, offy = 9;
    UnitFixture::addunit(fighter, 2, UNITX_IMMORTAL, -1);  // off the map: counted nowhere
    square[offx][offy].defender = 5;                       // an empty square forgets its sides
    square[offx][offy].attacker = 6;
    armyhere[offx][offy] = 3;

    // Expected: each square recounted alone, from the same starting defenders.
    std::vector<squarerec> before(at.size());
    // calcarmyhere overwrites the defender it starts from, so the squares are copied before the
    // first recount.
    for (size_t k = 0; k < at.size(); k++) before[k] = square[at[k].first][at[k].second];
    std::vector<std::array<i32, 3>> expected;
    for (size_t k = 0; k < at.size(); k++) {
        auto [x, y] = at[k];
        calcarmyhere(x, y);
        expected.push_back({armyhere[x][y], square[x][y].defender, square[x][y].attacker});
        // Putting the old square back gives the rebuild the same starting defender as the single
        // recount had. Without this it would start from the defender just chosen, and a case with
        // a replaced defender would no longer be tested.
        square[x][y] = before[k];
        // The count is made stale again, so a rebuild that skipped this square could not pass on
        // the single recount's result.
        armyhere[x][y] = 99;
    }
    // From here the rebuild alone has to reproduce the saved results, working from units whose
    // records are no longer grouped by square.
    recalcarmyhere();
    for (size_t k = 0; k < at.size(); k++) {
        SCOPED_TRACE(squarecases[k].what);
        auto [x, y] = at[k];
        EXPECT_EQ(armyhere[x][y], expected[k][0]);
        EXPECT_EQ(square[x][y].defender, expected[k][1]);
        EXPECT_EQ(square[x][y].attacker, expected[k][2]);
    }
    // No unit stands on this square, so nothing met while walking the units would lead the rebuild
    // to it; it has to clear the count and both sides all the same.
    EXPECT_EQ(armyhere[offx][offy], 0);
    EXPECT_EQ(square[offx][offy].defender, -1);
    EXPECT_EQ(square[offx][offy].attacker, -1);
}

// A step's two squares recounted in one pass give what two recounts give: every pair of cases with
// their units interleaved in unit order, the same square twice (its defender chosen by the first
// recount stands in the second) and a square off the world.
TEST_F(ArmyTest, RecountingTwoSquaresAgreesWithRecountingEach) {
    const i32 n = static_cast<i32>(std::size(squarecases));
    // Here a and b are indexes into squarecases, and the two coordinate pairs are the squares
    // where those cases are placed.
    struct pair {
        i32 a, b, x0, y0, x1, y1;
    };
    std::vector<pair> pairs;
    // Each case is joined with the one four places further on, wrapping at the end: with 15 cases,
    // 0 goes with 4 and 11 goes with 0. So each case is counted once as the first square and once
    // as the second.
    for (i32 i = 0; i < n; i++) pairs.push_back({i, (i + 4) % n, 2, 2, 5, 6});
    // Case 5 is placed twice on (3,4), which doubles its units there, and the same square is then
    // passed as both arguments.
    pairs.push_back({5, 5, 3, 4, 3, 4});
    // The second square has x = -1, so its case is never placed and the pass has to cope with one
    // valid square.
    pairs.push_back({2, 7, 3, 4, -1, 0});
    pairs.push_back({7, 2, 0, 0, 0, 1});
    for (const pair& p : pairs) {
        SCOPED_TRACE(std::string(squarecases[p.a].what) + " / " + squarecases[p.b].what);
        resetunits();
        for (i32 q = 0; q < MAXPLAYERS; q++) cult[q].team = -1;
        cult[1].team = cult[2].team = 7;
        place(*this, squarecases[p.a], p.x0, p.y0);
        if (onmap(p.x1, p.y1)) place(*this, squarecases[p.b], p.x1, p.y1);
        // Swapping the first and third record of each group of three mixes the units of the two
        // squares, so a single pass cannot rely on finding one square's units side by side.
        for (i32 u = 0; u + 3 <= highestunit; u += 3) std::swap(unit[u], unit[u + 2]);
        // Collects count, defender and attacker of both squares and leaves out one that is off the
        // map, so the list holds six numbers or three.
        auto state = [&] {
            std::vector<i32> v;
            for (auto [x, y] : {std::pair{p.x0, p.y0}, std::pair{p.x1, p.y1}})
                if (onmap(x, y)) v.insert(v.end(), {armyhere[x][y], square[x][y].defender, square[x][y].attacker});
            return v;
        };
        const squarerec s0 = square[p.x0][p.y0];
        // For a square off the map s1 is merely filled with s0 to avoid indexing outside the
        // array; it is not written back in that case.
        const squarerec s1 = onmap(p.x1, p.y1) ? square[p.x1][p.y1] : s0;
        const u16 a0 = armyhere[p.x0][p.y0], a1 = onmap(p.x1, p.y1) ? armyhere[p.x1][p.y1] : 0;
        // Two single recounts in this order are the reference. The order matters when both squares
        // are the same, because the second recount then starts from the defender chosen by the
        // first.
        calcarmyhere(p.x0, p.y0);
        calcarmyhere(p.x1, p.y1);
        const std::vector<i32> want = state();
        // Both copies were taken before any recount, so if the two squares are one and the same,
        // either write brings back the same starting state.
        if (onmap(p.x1, p.y1)) {
            square[p.x1][p.y1] = s1;
            armyhere[p.x1][p.y1] = a1;
        }
        square[p.x0][p.y0] = s0;
        armyhere[p.x0][p.y0] = a0;
        calcarmyhere2(p.x0, p.y0, p.x1, p.y1);
        EXPECT_EQ(state(), want);
    }
}

TEST_F(ArmyTest, ReadersOfTheCache) {
    UnitFixture::addunit(fighter, 1, 2, 2);
    i32 b = UnitFixture::addunit(fighter, 2, 2, 2);
    calcarmyhere(2, 2);
    // Two hostile fighters stand here, so the answer is the -1 of a battle and not the two units
    // present.
    EXPECT_EQ(getarmyhere(2, 2), -1);
    EXPECT_EQ(getarmyhere(-1, 2), 0);
    EXPECT_EQ(getarmyhere(12, 2), 0);  // off the world
    calcarmyhere(12, 2);               // does nothing
    // Both owners have 10 hit points on the square, and the tie goes to the lower slot, 1.
    EXPECT_EQ(mosthphere(2, 2), 1);
    EXPECT_EQ(mosthphere(5, 5), -1);
    EXPECT_EQ(counthphere(2, 2, 2), 10);
    EXPECT_EQ(counthphere(-1, 2, 2), 0);

    // calcattacker chooses again without counting.
    unit[b].hp = 0;
    i32 c = UnitFixture::addunit(civilian, 3, 2, 2);
    calcattacker(2, 2);
    EXPECT_EQ(square[2][2].attacker, -1);
    // The battle mark is still in the cache although no attacker remains, which shows that
    // calcattacker touches the attacker and leaves the count to calcarmyhere.
    EXPECT_EQ(getarmyhere(2, 2), -1);
    // Changing the type number turns the civilian into a fighter in place, so the next choice
    // finds an attacker in player 3 without any unit being added.
    unit[c].mnr = static_cast<i16>(strong);
    calcattacker(2, 2);
    EXPECT_EQ(square[2][2].attacker, 3);
}

TEST_F(ArmyTest, StrikingASquareRecountsItByTheFullRule) {
    // A's soldier beside civilians of A and the hostile B: once the soldier falls, no battle is due.
    i32 soldier = UnitFixture::addunit(fighter, 1, 4, 4);
    UnitFixture::addunit(civilian, 1, 4, 4);
    UnitFixture::addunit(civilian, 2, 4, 4);
    calcarmyhere(4, 4);
    // B's civilian is hostile but not a fighter, so the square holds a plain count of three units
    // and no battle mark.
    ASSERT_EQ(armyhere[4][4], 3);
    unit[soldier].hp = 3;
    // The soldier was brought down to 3 hit points, so 5 damage kills him while the two civilians
    // drop from 10 to 5. The test does not recount afterwards: hitsquare has to leave the cache
    // correct itself.
    hitsquare(4, 4, 5);  // the civilians have 10 hit points and live
    EXPECT_LE(unit[soldier].hp, 0);
    EXPECT_EQ(armyhere[4][4], 2);
    EXPECT_EQ(square[4][4].attacker, -1);
    EXPECT_EQ(square[4][4].defender, 1);
    EXPECT_EQ(getdead(4, 4, -1), 0);  // a soldier of no kind leaves no corpse

    i32 v = UnitFixture::addunit(fighter, 1, 5, 5);
    UnitFixture::addunit(civilian, 2, 5, 5);
    calcarmyhere(5, 5);
    // The return value is the number of units removed. Player 2's civilian has another type and
    // stays, which leaves a count of 1.
    EXPECT_EQ(removemonster(5, 5, fighter), 1);
    EXPECT_LE(unit[v].hp, 0);
    EXPECT_EQ(armyhere[5][5], 1);
    EXPECT_EQ(square[5][5].attacker, -1);
    // The soldier's record still exists with its type and place, but a dead unit is not removed a
    // second time.
    EXPECT_EQ(removemonster(5, 5, fighter), 0);

    hitsquare(5, 5, 0);  // no damage: nothing
    EXPECT_EQ(armyhere[5][5], 1);
    // The cache is read right after this call, so killsquare must bring the count to 0 as well as
    // kill the last civilian.
    killsquare(5, 5);
    EXPECT_EQ(armyhere[5][5], 0);
    EXPECT_EQ(countunits(2, 5, 5), 0);
}

TEST_F(ArmyTest, CountsOfUnitsAndMen) {
    UnitFixture::addunit(fighter, 1, 2, 2);
    UnitFixture::addunit(civilian, 1, 2, 2);
    i32 ally = UnitFixture::addunit(civilian, 2, 2, 2);
    i32 dead = UnitFixture::addunit(fighter, 3, 2, 2);
    unit[dead].hp = 0;
    EXPECT_EQ(countunits(1, 2, 2), 2);
    EXPECT_EQ(countunits(3, 2, 2), 0);
    cult[1].team = cult[2].team = 9;
    // Players 1 and 2 share team 9, so their units are added up: two of player 1 and one of player
    // 2. The dead fighter of player 3 neither counts nor makes the square hostile.
    EXPECT_EQ(countmen(2, 2), 3);
    cult[2].team = 8;
    EXPECT_EQ(countmen(2, 2), -1);  // hostile civilians count as hostile
    unit[ally].hp = 0;
    // Once player 2's last unit is dead the hostility is gone, and the two units of player 1 are
    // counted again.
    EXPECT_EQ(countmen(2, 2), 2);
    EXPECT_EQ(countmen(7, 7), 0);
}

TEST_F(ArmyTest, MonsterCountsNoteTheirFirstUnit) {
    // Both types end up with the same name, so a count by name has to cover several type numbers
    // while a count by number still tells them apart.
    mondata[fighter].name[0] = 's';  // "soldier": names count case
    snprintf(mondata[strong].name, sizeof mondata[strong].name, "soldier");
    // The names were edited directly in mondata, so the table must be told of the change before
    // anything is looked up by name.
    monstertablechanged();
    i32 a = UnitFixture::addunit(fighter, 18, 1, 2);
    UnitFixture::addunit(strong, 3, 4, 5);
    UnitFixture::addunit(strong, 4, 6, 7);
    i32 d = UnitFixture::addunit(strong, 4, 6, 7);
    unit[d].hp = 0;
    // Four units carry the name and one of them is dead, which leaves three. The owner and place
    // noted are those of the first unit counted, the one of slot 18 at (1,2).
    EXPECT_EQ(countmonsters(-1, -1, "soldier"), 3);
    EXPECT_EQ(countmonsters_aplayer, 18);
    EXPECT_EQ(countmonsters_x, 1);
    EXPECT_EQ(countmonsters_y, 2);
    EXPECT_EQ(countmonsters(6, 7, "soldier"), 1);
    EXPECT_EQ(countmonsters_aplayer, 4);
    EXPECT_EQ(countmonsters(6, 7, "Soldier"), 0);
    EXPECT_EQ(countmonsters_aplayer, -1);  // nothing counted: only the player is reset
    EXPECT_EQ(countmonsters_x, 6);
    EXPECT_EQ(countmonsters_y, 7);

    // The last argument picks the owner. With -2 the unit of slot 18 is passed over, leaving two
    // and making player 3's unit the first counted; with -1 any owner counts and the result is
    // three.
    EXPECT_EQ(countmonsters2(-1, -1, -1, -2), 2);  // players 0..15 only
    EXPECT_EQ(countmonsters_aplayer, 3);
    EXPECT_EQ(countmonsters2(-1, -1, -1, -1), 3);
    EXPECT_EQ(countmonsters2(-1, -1, fighter, -1), 1);
    EXPECT_EQ(countmonsters2(1, 2, -1, 18), 1);
    EXPECT_EQ(countmonsters2(1, 2, -1, 4), 0);
    EXPECT_EQ(countplayermonsters(4, "soldier"), 1);
    EXPECT_EQ(countplayermonsters(-1, "soldier"), 3);
    EXPECT_EQ(countplayermonsters2(4, strong), 1);
    // A count of zero also resets the noted player, as the next check shows, so a caller must not
    // read it as the owner found by an earlier count.
    EXPECT_EQ(countplayermonsters2(18, strong), 0);
    EXPECT_EQ(countmonsters_aplayer, -1);
    (void)a;
}

TEST_F(ArmyTest, ArmyCountsByTypeNameAndMovement) {
    i32 bird = addtype("Bird", 5, 0, MT_FLYING);
    UnitFixture::addunit(fighter, 1, 2, 2);
    UnitFixture::addunit(bird, 1, 2, 2);
    i32 boots = UnitFixture::addunit(fighter, 1, 3, 2);
    // This fighter has no wings of its own; it flies through the item in slot 5, so the movement
    // mask must be matched against the unit's full set and not just its type.
    giveitem(boots, 5, additem({}, 0, 0, 0, MT_FLYING));
    UnitFixture::addunit(bird, 2, 2, 2);
    // For player, place and type, -1 leaves that field open, and x and y are open independently: x
    // = -1 with y = 2 covers the whole row and finds three flyers. A mask of -1 asks for all bits
    // at once, which no unit has.
    struct {
        i32 player, x, y, mnr, mask, expected;
    } cases[] = {
        {1, 2, 2, -1, 0, 2},   {-1, 2, 2, -1, 0, 3},   {1, -1, -1, -1, 0, 3},
        {1, 2, 2, bird, 0, 1}, {1, -1, -1, -1, 1, 2},   // flying, an item's wings included
        {-1, -1, 2, -1, 1, 3}, {1, -1, -1, -1, -1, 0},  // -1 widens to every bit
    };
    for (auto c : cases) EXPECT_EQ(countarmy(c.player, c.x, c.y, c.mnr, c.mask), c.expected);
    // This name lookup ignores case, unlike countmonsters, which tells "Soldier" from "soldier".
    EXPECT_EQ(countarmy2(1, 2, 2, "BIRD", 0), 1);
    EXPECT_EQ(countarmy2(1, 2, 2, "", 0), 2);
    EXPECT_EQ(countarmy2(-1, -1, -1, "soldier", 1), 1);
    i32 bad = UnitFixture::addunit(fighter, 1, 2, 2);
    unit[bad].mnr = -1;
    EXPECT_EQ(countarmy2(1, 2, 2, "Soldier", 0), 1);  // a unit without type matches no name
    EXPECT_EQ(countarmy2(1, 2, 2, "", 0), 3);
}

TEST_F(ArmyTest, OwnerProbesLookAtEveryFifthOrEighthUnitFirst) {
    // The twenty units fill records 0 to 19, so the records overwritten below exist, and the
    // untouched ones stand on (0,0) where they cannot answer for (2,2).
    for (i32 u = 0; u < 20; u++) UnitFixture::addunit(fighter, 9, 0, 0);  // elsewhere
    // Whole records are copied so that the test controls the record number, on which the order of
    // probing depends.
    unit[1] = unit[0];
    unit[1].x = unit[1].y = 2;
    unit[1].owner = 3;
    unit[10] = unit[1];
    unit[10].owner = 4;
    EXPECT_EQ(calculatearmyowner(2, 2), 4);  // unit 10 is probed before unit 1
    unit[10].hp = 0;
    // With unit 10 dead the early probe of every fifth record finds nothing on the square, and the
    // ordinary search reaches unit 1.
    EXPECT_EQ(calculatearmyowner(2, 2), 3);
    EXPECT_EQ(calculatearmyowner(5, 5), -1);

    unit[10].hp = 10;
    unit[17] = unit[1];
    unit[17].owner = 6;
    unit[16] = unit[1];
    unit[16].owner = 5;
    calcarmyhere(2, 2);
    // The defender is fixed by hand after the recount, because the second owner is looked for
    // among the units that are not the defender's.
    square[2][2].defender = 4;
    EXPECT_EQ(get2ndarmyowner(2, 2), 5);  // unit 16 before units 1 and 17
    // Now unit 16 belongs to the defender and is passed over. The search goes on in record order
    // and meets unit 1 of player 3 before unit 17 of player 6.
    unit[16].owner = 4;
    EXPECT_EQ(get2ndarmyowner(2, 2), 3);
    EXPECT_EQ(get2ndarmyowner(5, 5), -1);
    EXPECT_EQ(get2ndarmyowner(-5, 5), -1);
}

TEST_F(ArmyTest, FindingUnitsOnASquare) {
    i32 a = UnitFixture::addunit(fighter, 1, 2, 2);
    i32 b = UnitFixture::addunit(strong, 2, 2, 2);
    i32 c = UnitFixture::addunit(civilian, 17, 2, 2);
    // The first record on the square is dead, so an unfiltered search for any owner has to skip it
    // and return the next one.
    unit[a].hp = 0;
    EXPECT_EQ(getunithere(-1, 2, 2), b);
    EXPECT_EQ(getunithere(1, 2, 2), -1);
    cult[2].team = cult[5].team = 4;
    // Player 5 has no unit here and gets the unit of his team mate 2. Player 17 is found through
    // his own unit, and player 3, with neither, gets -1.
    EXPECT_EQ(getteamunithere(5, 2, 2), b);
    EXPECT_EQ(getteamunithere(17, 2, 2), c);
    EXPECT_EQ(getteamunithere(3, 2, 2), -1);
    EXPECT_EQ(getplayermon(-1, 2, 2, "GIANT"), b);
    EXPECT_EQ(getplayermon(17, 2, 2, "Giant"), -1);
    EXPECT_EQ(getplayermon(-1, 2, 2, "Soldier"), -1);  // dead
    // The independents' type: the first record owned above slot 15, dead or not.
    unit[a].owner = 16;
    EXPECT_EQ(independenttype(2, 2), fighter);
    EXPECT_EQ(independenttype(3, 3), -1);
}

TEST_F(ArmyTest, SpecialUnitsByAbilityBenefitAndAffliction) {
    i32 scout = UnitFixture::addunit(addtype("Scout", 10, RES_ACUTESENSES), 1, 3, 3);
    i32 priest = UnitFixture::addunit(fighter, 1, 3, 3);
    unit[priest].ben = BEN_BLESSING;
    unit[priest].aff = AFF_NET;
    calcarmyhere(3, 3);
    // The six masks are the high and low words of three 64-bit sets: abilities, benefits and
    // afflictions. A group that is zero asks for nothing, and one single unit must satisfy all
    // groups that are set: the scout has the senses and the priest the blessing, so asking for
    // both finds nobody.
    struct {
        i32 player;
        u32 ah, al, bh, bl, fh, fl;
        i32 expected;
    } cases[] = {
        {1, 0, loword(RES_ACUTESENSES), 0, 0, 0, 0, 1},
        {1, 0, loword(RES_ACUTESENSES), 0, loword(BEN_BLESSING), 0, 0, 0},  // no unit has both
        {1, 0, 0, 0, loword(BEN_BLESSING), hiword(AFF_NET), 0, 1},
        {1, 0, 0, 0, 0, 0, 0, 1},  // no group: any unit
        {-1, hiword(RES_DEMON), 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 0, 0, 0},  // a hostile player does not look inside
    };
    for (auto c : cases) EXPECT_EQ(hasspecialunithere(c.player, 3, 3, c.ah, c.al, c.bh, c.bl, c.fh, c.fl), c.expected);
    cult[1].team = cult[2].team = 3;
    EXPECT_EQ(hasspecialunithere(2, 3, 3, 0, 0, 0, 0, 0, 0), 0);  // an ally has no units here
    EXPECT_EQ(hasspecialunithere(1, 4, 4, 0, 0, 0, 0, 0, 0), 0);  // nobody here
    // In a battle every side looks among its own units.
    cult[2].team = -1;
    // This fighter makes the square a battle, which is the state in which player 2 may look as
    // well; the assertion below makes sure of it.
    UnitFixture::addunit(fighter, 2, 3, 3);
    calcarmyhere(3, 3);
    ASSERT_EQ(getarmyhere(3, 3), -1);
    EXPECT_EQ(hasspecialunithere(2, 3, 3, 0, 0, 0, 0, 0, 0), 1);
    (void)scout;
}

TEST_F(ArmyTest, SiegeEnginesAreTheBallistasCatapultsAndTrebuchetsOfTheTable) {
    const char* const engines[] = {"Ballista",
                                   "Catapult",
                                   "Trebuchet",
                                   "Dwarven Ballista",
                                   "Rime Branded Ballista",
                                   "Flame Branded Ballista",
                                   "Earth Branded Ballista"};
    // These are type numbers in the order of the names above, and the string check ties each
    // number to its name so that a shifted table is noticed.
    const i32 numbers[] = {84, 85, 86, 767, 773, 779, 785};
    for (int k = 0; k < 7; k++) {
        SCOPED_TRACE(engines[k]);
        EXPECT_STREQ(mondata[numbers[k]].name, engines[k]);
        resetunits();
        i32 u = UnitFixture::addunit(fighter, 1, 2, 2);
        // Only the type number changes. The unit keeps the hit points it got as a fighter, so it
        // is alive whatever the table says about the engine.
        unit[u].mnr = static_cast<i16>(numbers[k]);
        EXPECT_EQ(anysiegeengines(2, 2, 1), 1);
        EXPECT_EQ(anysiegeengines(2, 2, 2), 0);
        unit[u].hp = 0;
        EXPECT_EQ(anysiegeengines(2, 2, 1), 0);
    }
    // A hero, two gates and a totem are no siege engines.
    for (i32 m : {35, 91, 92, 111}) {
        resetunits();
        i32 u = UnitFixture::addunit(fighter, 1, 2, 2);
        unit[u].mnr = static_cast<i16>(m);
        EXPECT_EQ(anysiegeengines(2, 2, 1), 0) << m;
    }
}

}  // namespace

// Creating, killing and converting units and commanders on a small world: which record a new unit
// takes, unique types, the army cache, commanders' records and conversions.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "world/army.h"
#include "world/creation.h"
#include "world/orders.h"
#include "world/followers.h"
#include "world/unitslots.h"
#include "battle/damage.h"
#include "base/random.h"
#include "game/unithooks.h"
#include "world/unithooks.h"
#include "world/unitfixture.h"

namespace {

struct CreationTest : UnitFixture {
    i32 militia = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        unithook = {};
        registerunithooks();
        militia = addtype("Militia");
    }
    void TearDown() override {
        unithook = {};
        UnitFixture::TearDown();
    }
    static i32 living(i32 x, i32 y) {
        i32 n = 0;
        for (i32 u = 0; u <= highestunit; u++) n += unit[u].hp > 0 && unit[u].x == x && unit[u].y == y;
        return n;
    }
};

TEST_F(CreationTest, RecordsAreReservedThenRecycledThenNew) {
    for (i32 i = 0; i < 4; i++) ASSERT_EQ(newunit(1, 1, 1, -1, militia), i);
    i32 uniq = addtype("One of a kind", 10, 0, 0, {{fx_unique, 1}});
    ASSERT_EQ(newunit(5, 5, 3, -1, uniq), 4);
    killunit(4);   // a dead unique record is never handed to anyone else
    killunit(1);   // dead, still owned by player 1: reserved for it
    resetunit(2);  // dead without owner: free for anyone
    EXPECT_EQ(freeman(1), 1);
    EXPECT_EQ(freeman(2), 2);
    EXPECT_EQ(freeman(3), 2);
    EXPECT_EQ(newunit(1, 1, 2, -1, militia), 2);
    EXPECT_EQ(freeman(2), 5);
    EXPECT_EQ(newunit(1, 1, 1, -1, militia), 1);
    EXPECT_EQ(newunit(1, 1, 3, -1, militia), 5);
    EXPECT_EQ(highestunit, 5);
    EXPECT_EQ(getreservedunit(-1), -1);
    // A reused record is made afresh.
    EXPECT_EQ(unit[1].hp, 10);
    EXPECT_EQ(unit[1].owner, 1);
    EXPECT_EQ(unit[1].bornx, 1);
}

TEST_F(CreationTest, ANewUnitIsFilledAndCounted) {
    i32 u = newunit(2, 3, 4, 7, militia);
    ASSERT_GE(u, 0);
    const unitrec& r = unit[u];
    EXPECT_EQ(r.following, 7);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 3);
    EXPECT_EQ(r.bornx, 2);
    EXPECT_EQ(r.borny, 3);
    EXPECT_EQ(r.owner, 4);
    EXPECT_EQ(r.deathx, -1);
    EXPECT_EQ(r.imageof, -1);
    EXPECT_EQ(r.battletarget, -1);
    EXPECT_EQ(r.spells[0], -1);
    EXPECT_EQ(r.actspells[0], -1);
    for (i16 it : r.items) EXPECT_EQ(it, -1);
    EXPECT_EQ(armyhere[2][3], 1);
    // Off the map nothing is counted; a battle mark stays a battle mark.
    newunit(-1, -1, 4, -1, militia);
    armyhere[5][5] = ARMYHERE_BATTLE;
    newunit(5, 5, 4, -1, militia);
    EXPECT_EQ(armyhere[5][5], ARMYHERE_BATTLE);
    i32 total = 0;
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 10; y++) total += armyhere[x][y];
    EXPECT_EQ(total, 1 + ARMYHERE_BATTLE);
}

// A type that starts afflicted (fx 154, a percentage) gives its new units one minor wound: an eye,
// battle fright, a chest wound or a never-healing wound; other types start whole.
TEST_F(CreationTest, TypesThatStartAfflictedGetOneMinorWound) {
    const u64 minor = LO(20) | AFF_CHESTWOUND | AFF_NEVERHEALING | AFF_BATTLEFRIGHT;
    struct {
        i32 pct, afflicted;
    } cases[] = {{100, 40}, {0, 0}};
    RANDOMIZE(11);
    for (auto c : cases) {
        const i32 t = addtype("Old Soldier", 10, 0, 0, {{fx_startaffliction, c.pct}});
        i32 afflicted = 0;
        u64 kinds = 0;
        for (i32 i = 0; i < 40; i++) {
            const i32 u = newunit(1, 1, 1, -1, t);
            ASSERT_GE(u, 0);
            const u64 a = unit[u].aff;
            EXPECT_EQ(a & ~minor, 0u) << c.pct;
            EXPECT_LE(__builtin_popcountll(a), 1) << c.pct;
            afflicted += a != 0;
            kinds |= a;
        }
        EXPECT_EQ(afflicted, c.afflicted) << c.pct;
        if (c.pct == 100) {
            EXPECT_EQ(kinds, minor) << "every kind of minor wound comes up";
        }
    }
}

// The square a new unit stands on alone is held by its owner, as a recount decides; a unit joining
// an army leaves the square's defender as it is. Either way the square agrees with its recount.
TEST_F(CreationTest, ANewUnitAloneOnItsSquareHoldsIt) {
    square[2][3].defender = 9;  // left over from units that stood there before
    square[2][3].attacker = 8;
    ASSERT_GE(newunit(2, 3, 4, -1, militia), 0);
    EXPECT_EQ(square[2][3].defender, 4);
    EXPECT_EQ(square[2][3].attacker, -1);
    ASSERT_GE(newunit(2, 3, 4, -1, militia), 0);
    ASSERT_GE(newunit(2, 3, 5, -1, militia), 0);  // a stranger joins: the holder stays, the recount agrees
    EXPECT_EQ(square[2][3].defender, 4);
    const i16 defender = square[2][3].defender;
    calcarmyhere(2, 3);
    EXPECT_EQ(square[2][3].defender, defender);
    // Off the map and on a reserve record nothing is held.
    square[6][6].defender = -1;
    ASSERT_GE(newunit(6, 6, OWNER_RESERVE, -1, militia), 0);
    EXPECT_EQ(square[6][6].defender, -1);
}

TEST_F(CreationTest, ImmobileAndStationaryTypesFollowNobody) {
    struct Case {
        u64 mt;
        i32 following;
    } cases[] = {{0, 3}, {MT_IMMOBILE, -1}, {MT_STATIONARY, -1}, {MT_FLYING, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(unit[newunit(1, 1, 1, 3, addtype("Post", 10, 0, c.mt))].following, c.following);
}

TEST_F(CreationTest, BadArgumentsAreRefused) {
    EXPECT_EQ(newunit(1, 1, 1, -1, -1), -1);
    EXPECT_EQ(newunit(1, 1, 21, -1, militia), -1);
    EXPECT_EQ(newunit(1, 1, -1, -1, militia), -1);
    EXPECT_EQ(highestunit, -1);
    EXPECT_GE(newunit(-1, -1, OWNER_RESERVE, -1, militia), 0);
    EXPECT_DEATH(newunit(1, 1, 1, -1, MAXMONSTERS), "bad mnr in newunit 2500");
    EXPECT_EQ(newcommander(1, 1, -1, militia), -1);
    EXPECT_EQ(newcommander(1, 1, 1, -1), -1);
}

TEST_F(CreationTest, AFullArrayGivesNoUnitAndNoCommander) {
    for (i32 u = 0; u < MAXUNITS; u++) {
        unit[u].hp = 1;
        unit[u].owner = 0;
    }
    highestunit = MAXUNITS - 1;
    EXPECT_EQ(freeman(0), -1);
    EXPECT_EQ(newunit(1, 1, 0, -1, militia), -1);
    EXPECT_EQ(newcommander(1, 1, 0, militia), -1);
    EXPECT_EQ(com[0].unr, -1);  // the claimed commander record stays free
    EXPECT_EQ(freecommander(0), 0);
}

TEST_F(CreationTest, AUniqueTypeKeepsOneRecord) {
    i32 uniq = addtype("Only One", 10, 0, 0, {{fx_unique, 1}});
    i32 a = newunit(1, 1, 1, -1, uniq);
    newunit(1, 1, 1, -1, militia);
    i32 c = addcommander(a, "Old body");
    cult[1].maincom = c;
    cult[2].maincom = addcommander(newunit(6, 6, 2, -1, militia), "Other");
    EXPECT_EQ(armyhere[1][1], 2);
    const u64 cut0 = commanderscut;
    i32 b = newunit(4, 4, 2, -1, uniq);
    EXPECT_EQ(b, a);
    EXPECT_EQ(commanderscut - cut0, 1u) << "a living commander lost his body";
    EXPECT_EQ(unit[b].x, 4);
    EXPECT_EQ(unit[b].owner, 2);
    EXPECT_EQ(unit[b].bornx, 0);  // a taken-over record is not born anew
    EXPECT_EQ(armyhere[1][1], 1);
    EXPECT_EQ(armyhere[4][4], 1);
    EXPECT_STREQ(com[c].name, "(deleted com)");
    EXPECT_EQ(com[c].unr, -1);
    EXPECT_EQ(cult[1].maincom, -1) << "a main commander whose body was taken is lost";
    EXPECT_NE(cult[2].maincom, -1);
    // A dead record of the type is taken as well.
    killunit(b);
    EXPECT_EQ(newunit(2, 2, 3, -1, uniq), a);
    EXPECT_EQ(moninplay(uniq), a);
}

TEST_F(CreationTest, ADeadCommandersRecordIsTakenWithoutCountingALoss) {
    // A commander struck down outside killunit (a hit in battle or at the month's end) still
    // points at his dead body; the player's next unit takes the record and cuts the stale link,
    // which loses no living commander.
    i32 body = newunit(1, 1, 1, -1, militia);
    i32 c = addcommander(body, "Fallen");
    unit[body].hp = 0;
    unitslotmaybefree(body);
    const u64 cut0 = commanderscut;
    EXPECT_EQ(newunit(2, 2, 1, -1, militia), body);
    EXPECT_EQ(com[c].unr, -1);
    EXPECT_EQ(commanderscut - cut0, 0u);
}

TEST_F(CreationTest, KillingKeepsTheRecordForItsPlayer) {
    i32 body = newunit(1, 1, 1, -1, militia);
    i32 c = addcommander(body, "Leader");
    i32 f = newunit(1, 1, 1, c, militia);
    unit[body].items[6] = 5;
    cult[1].maincom = c;
    killunit(body);
    EXPECT_EQ(unit[body].hp, UNIT_KILLEDHP);
    EXPECT_EQ(unit[body].x, -1);
    EXPECT_EQ(unit[body].owner, 1);
    EXPECT_EQ(unit[body].mnr, militia);
    EXPECT_EQ(unit[body].items[6], 5);
    EXPECT_EQ(com[c].unr, -1);
    EXPECT_STREQ(com[c].name, "Leader");
    EXPECT_EQ(cult[1].maincom, -1) << "the freed record is no longer the player's main commander";
    EXPECT_EQ(unit[f].following, -1);
    EXPECT_EQ(armyhere[1][1], 2);  // the caller recounts
    killunit(-1);
}

TEST_F(CreationTest, KillUnitsMatchesNamesExactlyAndStopsAtTheMaximum) {
    i32 scout = addtype("Scout");
    struct Case {
        i32 owner, x, y;
        const char* name;
        i32 max, killed;
    } cases[] = {
        {-1, -1, -1, "Militia", 0, 0},   // below 1: nobody
        {-1, -1, -1, "Militia", -3, 0},  //
        {-1, -1, -1, "militia", 9, 0},   // case counts
        {-1, -1, -1, "Militia", 2, 2},   //
        {-1, -1, -1, "Militia", 9, 5},   // anywhere, any owner
        {1, -1, -1, "Militia", 9, 3},    //
        {-1, 2, 2, "Militia", 9, 2},     //
        {2, 2, 2, "Militia", 9, 1},      //
        {-1, 2, 2, "Scout", 9, 1},       //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.max));
        resetunits();
        std::memset(armyhere, 0, sizeof armyhere);
        std::vector<i32> all;
        for (auto [x, owner] : {std::pair{1, 1}, {1, 1}, {2, 1}, {2, 2}, {3, 2}})
            all.push_back(newunit(x, x, owner, -1, militia));
        newunit(2, 2, 1, -1, scout);
        unit[newunit(2, 2, 1, -1, militia)].hp = 0;  // the dead do not count
        EXPECT_EQ(killunits(c.owner, c.x, c.y, c.name, c.max), c.killed);
        i32 dead = 0;
        for (i32 u = 0; u <= highestunit; u++) dead += unit[u].hp == UNIT_KILLEDHP;
        EXPECT_EQ(dead, c.killed);
        // A square asked for is recounted: its cache is what a recount of the living left gives.
        if (c.x != -1) {
            const u16 cached = armyhere[c.x][c.y];
            calcarmyhere(c.x, c.y);
            EXPECT_EQ(cached, armyhere[c.x][c.y]);
        }
    }
}

TEST_F(CreationTest, KillComWithMenKillsTheArmyOnly) {
    i32 body = newunit(1, 1, 1, -1, militia);
    i32 c = addcommander(body);
    i32 f1 = newunit(1, 1, 1, c, militia);
    i32 f2 = newunit(2, 2, 1, c, militia);
    i32 other = newunit(1, 1, 1, -1, militia);
    killcomwithmen(c);
    for (i32 u : {body, f1, f2}) EXPECT_EQ(unit[u].hp, UNIT_KILLEDHP);
    EXPECT_GT(unit[other].hp, 0);
    EXPECT_EQ(com[c].unr, -1);
    killcomwithmen(-1);
}

std::vector<i32> planreset;
void recordplan(i32 c) { planreset.push_back(c); }

TEST_F(CreationTest, ANewCommanderTakesAFreeRecordAndReleasesOldFollowers) {
    unithook.resetcomplan = recordplan;
    planreset.clear();
    i32 c0 = newcommander(1, 1, 1, militia);
    i32 c1 = newcommander(1, 1, 1, militia);
    ASSERT_EQ(c0, 0);
    ASSERT_EQ(c1, 1);
    EXPECT_NE(com[c0].group, com[c1].group);
    EXPECT_GE(com[c0].group, 0);
    EXPECT_NE(com[c0].name[0], 0);
    EXPECT_EQ(com[c0].reserved, -1);
    EXPECT_EQ(unit2com(com[c0].unr), c0);
    EXPECT_EQ(unit[com[c0].unr].x, 1);
    EXPECT_EQ(armyhere[1][1], 2);
    EXPECT_EQ(planreset, (std::vector<i32>{0, 1}));
    i32 follower = newunit(1, 1, 1, c0, militia);
    killunit(com[c0].unr);
    unit[follower].following = c0;  // left over from the old commander
    // Record 0 is free again; a record reserved for player 2 goes to player 2 only.
    com[2].unr = -1;
    com[2].reserved = 2;
    highestcommander = 2;
    EXPECT_EQ(freecommander(2), 2);
    EXPECT_EQ(getreservedcom(-1), -1);
    i32 c = newcommander(3, 3, 1, militia);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(unit[follower].following, -1);
    EXPECT_EQ(newcommander(4, 4, 2, militia), 2);
}

std::vector<std::array<i32, 3>> levelups;
std::vector<i32> startrituals, sent;
void recordlevelup(i32 c, i32 school, i32 level) { levelups.push_back({c, school, level}); }
void recordstart(i32 c) {
    startrituals.push_back(c);
    com[c].rituals[0] = 1;
}
void recordsent(i32, i32 n, const i32* units) {
    for (i32 i = 0; i < n; i++) sent.push_back(units[i]);
}
// Start spells that name the unit, so a copy can be told from the original.
void namespell(i32 u) {
    unit[u].spells[0] = static_cast<i16>(u);
    unit[u].spells[1] = -1;
}

TEST_F(CreationTest, ConvertingAPlainUnitIntoACommanderKeepsTheSquareCountRight) {
    unithook.learnstartspells = namespell;
    unithook.getstartrituals = recordstart;
    unithook.sendunitstoserver = recordsent;
    sent.clear();
    startrituals.clear();
    i32 lord = addtype("Lord", 20);
    newunit(2, 2, 1, -1, militia);
    i32 u = newunit(2, 2, 1, -1, militia);
    newunit(2, 2, 1, -1, militia);
    unit[u].items[6] = 3;
    {
        orderscope order(1);  // the ritual or purchase that converts sends the unit when done
        convertunit2(1, u, lord, 1);
        EXPECT_TRUE(sent.empty());
    }
    i32 c = unit2com(u);
    ASSERT_GE(c, 0);
    EXPECT_EQ(unit[u].mnr, lord);
    EXPECT_EQ(unit[u].hp, 20);
    EXPECT_EQ(unit[u].following, -1);
    EXPECT_EQ(unit[u].items[6], 3);
    i32 fresh = highestunit;  // the body made for the new commander, killed again
    EXPECT_EQ(unit[fresh].hp, UNIT_KILLEDHP);
    EXPECT_EQ(unit[u].spells[0], fresh);  // the new commander's start spells
    EXPECT_EQ(startrituals, (std::vector<i32>{c}));
    EXPECT_EQ(sent, (std::vector<i32>{u}));
    EXPECT_EQ(armyhere[2][2], living(2, 2));
    EXPECT_EQ(armyhere[2][2], 3);
    // Without mkcom, or for a commander already, no commander is made.
    i32 before = highestcommander;
    convertunit2(1, newunit(2, 2, 1, -1, militia), lord, 0);
    convertunit2(1, u, militia, 1);
    EXPECT_EQ(highestcommander, before);
}

TEST_F(CreationTest, ACommanderOfAHigherSchoolLevelLearnsItsRituals) {
    unithook.leveluprituals = recordlevelup;
    unithook.getstartrituals = recordstart;
    levelups.clear();
    startrituals.clear();
    i32 apprentice = addtype("Apprentice", 10, 0, 0, {{501, 1}});
    i32 master = addtype("Master", 10, 0, 0, {{501, 3}});
    i32 u = newunit(1, 1, 1, -1, apprentice);
    i32 c = addcommander(u);
    com[c].rituals[0] = 7;
    convertunit2(1, u, master, 0);
    EXPECT_EQ(levelups, (std::vector<std::array<i32, 3>>{{c, 501, 3}}));
    convertunit2(1, u, apprentice, 0);  // a lower level teaches nothing
    EXPECT_EQ(levelups.size(), 1u);
    com[c].rituals[0] = 0;
    convertunit2(1, u, master, 0);  // no ritual yet: the start rituals instead
    EXPECT_EQ(startrituals, (std::vector<i32>{c}));
    EXPECT_EQ(levelups.size(), 1u);
}

TEST_F(CreationTest, ConvertUnitTakesUpToCountMatchingUnits) {
    // Conversion looks the new type up by name in the shipped table.
    i32 veteran = monname2nbr("Corpse Mage", 0);
    i32 a = newunit(2, 2, 1, -1, militia);
    newunit(2, 2, 2, -1, militia);  // another owner
    i32 b = newunit(2, 2, 1, -1, militia);
    i32 c = newunit(2, 2, 1, -1, militia);
    newunit(3, 3, 1, -1, militia);  // elsewhere
    i32 last = 99;
    EXPECT_EQ(convertunit(1, 2, 2, "Militia", "Corpse Mage", 2, 0, &last), 2);
    EXPECT_EQ(last, b);
    EXPECT_EQ(unit[a].mnr, veteran);
    EXPECT_EQ(unit[b].mnr, veteran);
    EXPECT_EQ(unit[c].mnr, militia);
    EXPECT_EQ(convertunit(1, 2, 2, "Militia", "No Such Type At All", 5, 0, &last), 0);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(convertunit(1, 2, 2, "Militia", "Corpse Mage", 0, 0, &last), 0);
    EXPECT_EQ(convertunit(1, 2, 2, "militia", "Corpse Mage", 5, 0, nullptr), 0);
}

// The free-record index answers as the scan of the array does: a script of creations, kills, resets
// and battle deaths over every kind of owner, run once with the scan and once inside the index's
// scope, hands out the same records and leaves the same array. The records written directly before
// the scope opens (dead ones of several owners, one without owner) are found by the index's build.
TEST_F(CreationTest, TheFreeRecordIndexHandsOutWhatTheScanWould) {
    i32 uniq = addtype("Singular", 10, 0, 0, {{fx_unique, 1}});
    i32 frail = addtype("Frail", 1);
    auto run = [&](bool indexed) {
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        for (i32 i = 0; i < 40; i++) addunit(militia, i % 21, i % 12, i % 10);
        for (i32 u : {3, 7, 8, 20}) unit[u].hp = 0;  // dead, still owned
        unit[11].owner = -1;
        unit[11].hp = -5;  // dead without owner
        std::vector<i32> handed;
        RANDOMIZE(77);
        u32 lcg = 12345;
        auto pick = [&](u32 n) {
            lcg = lcg * 1103515245u + 12345u;
            return static_cast<i32>((lcg >> 16) % n);
        };
        {
            std::optional<unitslotscope> scope;
            if (indexed) scope.emplace();
            for (i32 step = 0; step < 600; step++) {
                i32 any = pick(static_cast<u32>(highestunit + 1));
                switch (pick(8)) {
                    case 0:
                    case 1:
                        handed.push_back(newunit(pick(12), pick(10), pick(21), -1, militia));
                        break;
                    case 2:
                        handed.push_back(newunit(-1, -1, OWNER_RESERVE, -1, frail));
                        break;
                    case 3:
                        handed.push_back(newunit(pick(12), pick(10), pick(21), -1, uniq));
                        break;
                    case 4:
                        killunit(any);
                        break;
                    case 5:
                        resetunit(any);
                        break;
                    case 6:
                        if (unit[any].hp > 0) hit(any, 999);  // dies as in battle, outside one
                        break;
                    default:
                        handed.push_back(freeman(pick(21)));
                        break;
                }
            }
        }
        std::vector<i32> state;
        for (i32 u = 0; u <= highestunit; u++) {
            state.push_back(unit[u].owner);
            state.push_back(unit[u].hp > 0);
            state.push_back(unit[u].mnr);
        }
        return std::pair{handed, state};
    };
    auto scanned = run(false);
    auto indexed = run(true);
    EXPECT_EQ(indexed.first, scanned.first);
    EXPECT_EQ(indexed.second, scanned.second);
    // The script did reuse records: reserved, recycled and fresh ones all occur.
    std::set<i32> distinct(scanned.first.begin(), scanned.first.end());
    EXPECT_LT(distinct.size(), scanned.first.size() / 2);
    EXPECT_GT(highestunit, 40);
}

// Records above highestunit when the scope opens (a loaded game trims highestunit past its dead
// records; a battle's restore raises it again) are found once highestunit reaches them, as the scan
// finds them, whether they were dead before the scope opened or died inside it.
TEST_F(CreationTest, TheFreeRecordIndexFollowsHighestunitUpwards) {
    for (i32 i = 0; i < 10; i++) addunit(militia, 2);
    for (i32 u : {6, 8}) {
        unit[u].hp = 0;
        unit[u].owner = 3;
    }
    unit[7].hp = 0;
    unit[7].owner = -1;
    highestunit = 5;
    unitslotscope scope;
    EXPECT_EQ(freeman(3), 6);  // the next fresh record
    highestunit = 9;
    EXPECT_EQ(freeman(3), 6);
    EXPECT_EQ(freeman(4), 7);  // recycled: no owner
    highestunit = 5;
    unit[9].hp = 0;  // dies above highestunit, told
    unitslotmaybefree(9);
    highestunit = 9;
    unit[6].hp = 10;
    unitslotmaybefree(6);
    EXPECT_EQ(freeman(3), 8);
    EXPECT_EQ(freeman(2), 9);
}

// Outside a scope the array is the truth, whatever wrote it; inside one, a record left dead behind
// the index's back is caught at the next question, in the checking builds.
TEST_F(CreationTest, TheFreeRecordIndexCatchesAWriteItWasNotToldOf) {
    for (i32 i = 0; i < 6; i++) addunit(militia, 2);
    unit[4].hp = 0;
    EXPECT_EQ(freeman(2), 4);
    {
        unitslotscope scope;
        EXPECT_EQ(freeman(2), 4);
        unit[4].hp = 10;
        EXPECT_EQ(freeman(2), 6);  // come back to life: passed over
        unit[1].hp = 0;
        unitslotmaybefree(1);
        EXPECT_EQ(freeman(2), 1);
#ifndef NDEBUG
        unit[0].hp = 0;
        EXPECT_DEATH(freeman(2), "free-record index gave 1 for a reserved record, the array 0");
        unit[0].hp = 10;
#endif
    }
    unit[0].hp = 0;
    EXPECT_EQ(freeman(2), 0);
}

}  // namespace

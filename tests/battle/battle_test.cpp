// Whole battles on fixture armies: each scenario is set up on a small world, fought through the
// battle driver with a fixed seed, and checked for its outcome. No display is opened.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/driver.h"
#include "battle/park.h"
#include "battle/rounds.h"
#include "battle/target.h"
#include "battle/weaponhit.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "world/unitfixture.h"

namespace {

struct BattleTest : UnitFixture {
    i32 spearman = -1, archer = -1;

    void SetUp() override {
        UnitFixture::SetUp();
        for (i32 p = 0; p < 3; p++) controller[p] = CONTROLLER_COMPUTER;
        spearman = monname2nbr("Spearman", 0);
        archer = monname2nbr("Archer", 0);
        ASSERT_GE(spearman, 0);
        ASSERT_GE(archer, 0);
        realrandomizeseed(7);
        usebattlereports = 0;
    }

    static void army(i32 type, i32 owner, i32 n, i32 x = 4, i32 y = 4) {
        for (i32 i = 0; i < n; i++) addunit(type, owner, x, y);
    }
    static i32 alive(i32 owner, i32 x = 4, i32 y = 4) { return countarmy(owner, x, y, -1, 0); }
    // Runs the driver on the prepared square; the square must be contested first.
    static void fight(i32 x = 4, i32 y = 4) {
        calcarmyhere(x, y);
        ASSERT_EQ(getarmyhere(x, y), -1);
        doallfights();
        EXPECT_NE(getarmyhere(x, y), -1);
        EXPECT_EQ(fight_active, 0);
        EXPECT_EQ(heldnonparticipants(), 0);
    }
    // Hash of every unit's state.
    static u64 digest() {
        u64 h = 1469598103934665603ull;
        auto mix = [&](i64 v) { h = (h ^ static_cast<u64>(v)) * 1099511628211ull; };
        for (i32 u = 0; u <= lastunit(); u++) {
            const unitrec& r = unit[u];
            for (i64 v :
                 {i64(r.hp), i64(r.x), i64(r.y), i64(r.mnr), i64(r.owner), i64(r.xp), i64(r.kills), i64(r.following)})
                mix(v);
            mix(static_cast<i64>(r.aff));
        }
        return h;
    }
};

TEST_F(BattleTest, ArchersAgainstInfantryWhoeverIsStronger) {
    struct {
        i32 archers, spears, winner;  // winner: 0 the archers' slot, 1 the spearmen's
    } cases[] = {{30, 4, 0}, {3, 30, 1}};
    for (auto c : cases) {
        resetunits();
        army(archer, 0, c.archers);
        army(spearman, 1, c.spears);
        fight();
        EXPECT_EQ(fight_winner, c.winner) << c.archers << " archers, " << c.spears << " spearmen";
        EXPECT_GT(alive(c.winner), 0);
        EXPECT_EQ(alive(1 - c.winner), 0);
        EXPECT_EQ(square[4][4].defender, c.winner);
    }
}

TEST_F(BattleTest, RangedAttacksReachAcrossTheField) {
    // Archers facing spearmen kill some of them before any melee: the losses show in the kills of
    // the archers' side.
    army(archer, 0, 20);
    army(spearman, 1, 10);
    fight();
    i32 archerkills = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].mnr == archer) archerkills += unit[u].kills;
    EXPECT_GT(archerkills, 0);
}

TEST_F(BattleTest, SiegeAgainstWallsAndAGate) {
    square[4][4].tnr = 22;  // Castle: walls, second battlement, iron gate, towers
    army(spearman, 0, 4);
    army(spearman, 1, 40);
    square[4][4].defender = 0;
    calcarmyhere(4, 4);
    fight_attacker = square[4][4].attacker;
    fight_defender = square[4][4].defender;
    ASSERT_EQ(fight_defender, 0);
    RANDOMIZE(5);
    calculatefort(4, 4, 0);
    calculateranks(-1, 4, 4);
    EXPECT_EQ(fight_siege, 1);
    i32 c = bgwidth / 2;
    EXPECT_EQ(fight_wallx, c - 1);
    EXPECT_TRUE(bgsquare[(c - 1) * BGMAXHEIGHT + 3].flags & BG_BLOCKED);
    EXPECT_TRUE(bgsquare[(c + 1) * BGMAXHEIGHT + 3].flags & BG_BATTLEMENT);
    EXPECT_EQ(fight_battlementcover, 9);
    i32 gate = getbatunit(c, 9);
    ASSERT_GE(gate, 0);
    EXPECT_STREQ(mondata[unit[gate].mnr].name, "Iron Gate");
    EXPECT_TRUE(istempman(gate));
    // Every defender stands behind the wall.
    for (i32 u = 0; u <= lastunit(); u++) {
        i32 bx, by;
        if (unit[u].owner == 0 && getbatpos(u, &bx, &by)) {
            EXPECT_GE(bx, c) << u;
        }
    }
    removetempmen();
    clearbattlefield();
    fight();
    EXPECT_EQ(fight_winner, 1);
    EXPECT_EQ(alive(0), 0);
    for (i32 u = 0; u <= lastunit(); u++) EXPECT_FALSE(unit[u].hp > 0 && istempman(u)) << "gate left behind";
}

TEST_F(BattleTest, AmbushedArmyStandsInTheMiddle) {
    square[4][4].spec |= SPEC_AMBUSH;
    army(spearman, 0, 12);
    army(spearman, 1, 12);
    calcarmyhere(4, 4);
    fight_attacker = square[4][4].attacker;
    fight_defender = square[4][4].defender;
    RANDOMIZE(3);
    calculatefort(4, 4, 0);
    ASSERT_EQ(fight_ambush, 1);
    calculateranks(-1, 4, 4);
    i32 c = bgwidth / 2, placed = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        i32 bx, by;
        if (!getbatpos(u, &bx, &by)) continue;
        placed++;
        if (unit[u].owner == fight_attacker) {
            EXPECT_LE(std::abs(bx - c), 12) << "ambushed unit far from the middle";
            EXPECT_EQ(unit[u].facing, -1);
        } else {
            EXPECT_EQ(unit[u].facing, 1);
        }
    }
    EXPECT_EQ(placed, 24);
    clearbattlefield();
    fight();
    EXPECT_NE(fight_winner, -1);
    EXPECT_EQ(square[4][4].spec & SPEC_AMBUSH, 0u) << "the ambush is over once the square is settled";
}

TEST_F(BattleTest, FlyersStandOnWallsAndWin) {
    i32 eagle = addtype("Fixture Eagle", 12, 0, MT_FLYING);
    setattacks(eagle, {{1, 12, 2}});  // claws
    mondata[eagle].rank = 1;
    mondata[eagle].mor = 8;
    EXPECT_EQ(canenterwall(addunit(eagle, 1, 9, 9)), 1);
    resetunits();
    army(eagle, 1, 25);
    army(spearman, 0, 5);
    fight();
    EXPECT_EQ(fight_winner, 1);
    EXPECT_EQ(alive(0), 0);
}

TEST_F(BattleTest, LoneCommanderFalls) {
    i32 lord = addtype("Fixture Lord", 8, RES_HUMANOID);
    setattacks(lord, {{1, 2, 0}});
    mondata[lord].rank = 1;
    i32 body = addunit(lord, 0, 4, 4);
    i32 c = addcommander(body);
    cult[0].maincom = c;
    army(spearman, 1, 8);
    lastcommanderloss[0] = commanderloss{};
    fight();
    EXPECT_EQ(fight_winner, 1);
    EXPECT_LE(unit[body].hp, 0);
    // Put to the other side's account, for the elimination text.
    EXPECT_EQ(lastcommanderloss[0].killer, 1);
    EXPECT_EQ(lastcommanderloss[0].inbattle, 1);
    EXPECT_EQ(lastcommanderloss[0].turn, gameturn);
    EXPECT_EQ(com[c].unr, -1);
    EXPECT_EQ(cult[0].maincom, -1);
    EXPECT_EQ(square[4][4].defender, 1);
}

TEST_F(BattleTest, ArmiesTooBigForTheFieldLeaveTheRestOut) {
    // 3 x 3 units: 84 columns of six rows on the attacker's half of the widest field hold about 500.
    i32 giant = addtype("Fixture Colossus", 30, 0, MT_GIANT);
    setattacks(giant, {{1, 19, 4}});
    mondata[giant].rank = 1;
    ASSERT_EQ(unitsize(addunit(giant, 1, 9, 9)), 9);
    resetunits();
    army(giant, 1, 700);
    army(spearman, 0, 3);
    calcarmyhere(4, 4);
    fight_attacker = square[4][4].attacker;
    fight_defender = square[4][4].defender;
    RANDOMIZE(1);
    calculatefort(4, 4, 0);
    EXPECT_EQ(bgwidth, BGMAXWIDTH);
    calculateranks(-1, 4, 4);
    i32 on = 0, out = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].mnr != giant) continue;
        if (getbatpos(u, nullptr, nullptr))
            on++;
        else
            out++;
    }
    EXPECT_GT(on, 300);
    EXPECT_GT(out, 0);
    clearbattlefield();
    fight();
    EXPECT_EQ(fight_winner, 1);
    EXPECT_EQ(alive(0), 0);
    EXPECT_EQ(alive(1), countarmy(1, 4, 4, giant, 0));
    EXPECT_GT(alive(1), 600) << "the giants left out keep their square";
}

TEST_F(BattleTest, ThreeSidesFightUntilOneIsLeft) {
    army(spearman, 0, 6);
    army(spearman, 1, 6);
    army(archer, 2, 25);
    fight();
    i32 sides = (alive(0) > 0) + (alive(1) > 0) + (alive(2) > 0);
    EXPECT_EQ(sides, 1);
    EXPECT_GT(alive(2), 0);
    EXPECT_EQ(square[4][4].defender, 2);
}

TEST_F(BattleTest, SameSeedSameBattle) {
    u64 first = 0;
    for (i32 run = 0; run < 2; run++) {
        resetunits();
        for (i16& d : square[4][4].dead) d = 0;
        square[4][4].owner = 16;
        army(archer, 0, 12);
        army(spearman, 0, 6);
        army(spearman, 1, 15);
        realrandomizeseed(99);
        fight();
        if (run == 0)
            first = digest();
        else
            EXPECT_EQ(digest(), first);
    }
    // A different seed gives a different battle.
    resetunits();
    for (i16& d : square[4][4].dead) d = 0;
    army(archer, 0, 12);
    army(spearman, 0, 6);
    army(spearman, 1, 15);
    realrandomizeseed(12345);
    fight();
    EXPECT_NE(digest(), first);
}

// The scans for swallowed units, mirror images and followers of the slain walk only the slots the
// parking left open, and the units made in a battle take their records from the index of free
// ones. Battles with swallowers, image casters, summoners, commanders whose followers stand
// elsewhere and free records among the parked ones must come out as with the scans of the whole
// table: the winner, every unit record, the slots in use and the generator's position.
TEST_F(BattleTest, BattleSlotScansFightAsTheWholeTable) {
    const i32 swallower = addtype("Fixture Swallower", 30), imager = addtype("Fixture Imager", 12);
    const i32 gulp = testweapon(1, 40, dt_swallow), images = testweapon(0, 0, dt_mirror);
    weapon[images].mode = 0;
    setattacks(swallower, {{ak_melee, gulp, 0}});
    setattacks(imager, {{ak_melee, images, 2}, {ak_melee, testweapon(1, 4, dt_slash), 0}});
    const i32 kinds[4] = {spearman, archer, swallower, imager};
    struct outcome {
        i32 winner, highest;
        u64 units;
        randtabstate gen;
        bool operator==(const outcome&) const = default;
    };
    for (u32 seed = 1; seed <= 4; seed++) {
        outcome seen[2];
        for (i32 whole = 0; whole < 2; whole++) {
            resetunits();
            for (i16& d : square[4][4].dead) d = 0;
            square[4][4].defender = 0;
            // The fighters' slots lie among those of units elsewhere, some of which follow a
            // fighting commander.
            i32 cnr[2] = {-1, -1};
            for (i32 i = 0; i < 36; i++) {
                const i32 owner = i % 2;
                const i32 u = addunit(kinds[(i * (seed + 2) + i / 3) % 4], owner, 4, 4);
                if (i < 2) cnr[owner] = addcommander(u);
                const i32 away = addunit(spearman, owner, 8, 8);
                if (i % 3 == 0) unit[away].following = cnr[owner];
                // Free records: one without owner, one a side keeps for reuse.
                if (i % 5 == 0) {
                    const i32 freed = addunit(spearman, i % 10 == 0 ? -1 : owner, 8, 8);
                    unit[freed].hp = 0;
                }
            }
            for (i32 owner = 0; owner < 2; owner++) {
                const i32 summoner = addunit(spearman, owner, 4, 4);
                const i32 horn = additem();
                item[horn].summons = 3;
                item[horn].summon = "Spearman";
                giveitem(summoner, 0, horn);
                addcommander(summoner, "Summoner");
            }
            const u64 made = unitsmade;
            wholetablescans = whole == 1;
            realrandomizeseed(seed);
            fight();
            wholetablescans = false;
            seen[whole] = {fight_winner, lastunit(), digest(), randnow()};
            EXPECT_GE(unitsmade - made, 6u) << "the summoners' units were made";
        }
        EXPECT_EQ(seen[0], seen[1]) << "seed " << seed;
    }
}

TEST_F(BattleTest, HeldUnitsComeBackAfterTheBattle) {
    army(spearman, 0, 3);
    army(spearman, 1, 3);
    i32 away = addunit(archer, 0, 8, 8);
    i32 c = addcommander(away);
    fight();
    EXPECT_EQ(unit[away].x, 8);
    EXPECT_EQ(unit[away].hp, mondata[archer].hp);
    EXPECT_EQ(com[c].unr, away);
}

TEST_F(BattleTest, DistancesBetweenUnits) {
    clearbattlefield(30, 20);
    i32 big = addtype("Fixture Ogre", 10, RES_SIZE2);
    struct {
        i32 bx, by;
        bool large;
        i32 dist, absd;
    } cases[] = {
        {6, 5, false, 1, 1}, {6, 6, false, 2, 1}, {7, 5, false, 4, 2}, {5, 6, true, 1, 1}, {8, 8, true, 18, 3}};
    for (auto c : cases) {
        resetunits();
        clearbattlefield(30, 20);
        i32 a = addunit(spearman, 0, 4, 4), b = addunit(c.large ? big : spearman, 1, 4, 4);
        setbatunit(a, 5, 5);
        setbatunit(b, c.bx, c.by);
        i32 absd;
        EXPECT_EQ(targetrange(a, b, &absd), c.dist) << c.bx << "," << c.by;
        EXPECT_EQ(absd, c.absd);
        EXPECT_EQ(targetrange(b, a, nullptr), c.dist);
        EXPECT_EQ(targetinrange(a, b, 1, 0), c.dist <= 2 ? 2 : 0);
    }
    i32 far = addunit(spearman, 0, 4, 4);
    i32 absd;
    EXPECT_EQ(targetrange(far, 0, &absd), -1);
    EXPECT_EQ(absd, 9999);
}

TEST_F(BattleTest, CoverAndSightBehindTheWall) {
    clearbattlefield(40, 20);
    fight_siege = 1;
    fight_battlementcover = 6;
    bgsquare[20 * BGMAXHEIGHT + 3].flags = BG_BATTLEMENT;
    i32 u = addunit(archer, 0, 4, 4);
    setbatunit(u, 20, 3);
    EXPECT_EQ(getcover(u, 2), 6);
    EXPECT_EQ(getcover(u, 1), 2);
    EXPECT_EQ(lineofsight(19, 5, 21, 5), 0);
    EXPECT_EQ(lineofsight(20, 5, 25, 5), 1);
    EXPECT_EQ(lineofsight(20, 3, 2, 3), 1);
    EXPECT_EQ(lineofsight(18, 3, 22, 8), 0);
    // Out of sight: only a weapon that needs no sight reaches.
    i32 a = addunit(archer, 0, 4, 4), b = addunit(spearman, 1, 4, 4);
    setbatunit(a, 17, 8);
    setbatunit(b, 22, 8);
    EXPECT_EQ(targetinrange(a, b, 5, 0), 0);
    EXPECT_EQ(targetinrange(a, b, 5, wf2_nosight), 1);
    fight_siege = 0;
}

TEST_F(BattleTest, FieldSizeFollowsTheLargerArmy) {
    struct {
        i32 att, def, width, starvation;
    } cases[] = {{300, 100, 58, 135}, {3, 2, 28, 75}, {1000, 10, 146, 200}};
    for (auto c : cases) {
        resetunits();
        army(spearman, 0, c.def);
        army(spearman, 1, c.att);
        calcarmyhere(4, 4);
        fight_attacker = 1;
        fight_defender = 0;
        calculatefort(4, 4, 0);
        EXPECT_EQ(bgwidth, c.width) << c.att;
        EXPECT_EQ(fight_starvation, c.starvation) << c.att;
    }
}

// Mode 4 (the path search's) asks only the floor: the unit's cells on the field, none rock, a wall
// only for a unit that may enter one; other units never count.
TEST_F(BattleTest, ModeFourAsksOnlyTheFloor) {
    clearbattlefield(30, 20);
    const i32 big = addtype("Fixture Ogre", 10, RES_SIZE2), bat = addtype("Fixture Bat", 10, 0, MT_FLYING);
    const i32 o = addunit(big, 0, 4, 4), b = addunit(bat, 0, 4, 4), s = addunit(spearman, 0, 4, 4);
    setbatunit(o, 4, 7);
    bgsquare[10 * BGMAXHEIGHT + 5].flags |= BG_BLOCKED;
    bgsquare[12 * BGMAXHEIGHT + 5].flags |= BG_ROCK;
    const struct {
        const char* what;
        i32 u, x, y, want;
    } cases[] = {
        {"over the ogre", s, 5, 8, 1},
        {"the ogre's second column off the field", o, 29, 3, 0},
        {"the ogre's second column on a wall", o, 9, 5, 0},
        {"a flyer onto a wall", b, 10, 5, 1},
        {"a foot soldier onto a wall", s, 10, 5, 0},
        {"a flyer onto rock", b, 12, 5, 0},
        {"off the field", s, -1, 5, 0},
        {"open ground", s, 20, 5, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(unitfitshere(c.u, c.x, c.y, 4), c.want) << c.what;
}

TEST_F(BattleTest, OccupancyOfLargeUnits) {
    clearbattlefield(30, 20);
    i32 big = addtype("Fixture Ogre", 10, RES_SIZE2);
    i32 o = addunit(big, 0, 4, 4);
    ASSERT_EQ(unitwidth(o), 2);
    setbatunit(o, 4, 7);
    EXPECT_EQ(unitinsquare(5, 8), o);
    EXPECT_EQ(getbatunit(5, 8), -1);
    EXPECT_EQ(unitinsquare(6, 8), -1);
    i32 s = addunit(spearman, 0, 4, 4);
    EXPECT_EQ(unitfitshere(s, 5, 8, 0), 0);
    EXPECT_EQ(unitfitshere(s, 5, 8, 1), 0) << "the anchor cell need not be free, but the ogre is larger";
    i32 o2 = addunit(big, 0, 4, 4);
    EXPECT_EQ(unitfitshere(o2, 5, 8, 3), 0) << "mode 3 squeezes past smaller units only";
    EXPECT_EQ(unitfitshere(o2, 5, 8, 5), 1) << "mode 5 squeezes past own units of equal size";
    EXPECT_EQ(unitfitshere(s, 6, 8, 0), 1);
    // The stale cache entry fails its check and the scan finds the moved unit.
    bgsquare[4 * BGMAXHEIGHT + 7].unit = -1;
    bgsquare[10 * BGMAXHEIGHT + 2].unit = o;
    i32 x, y;
    EXPECT_EQ(getbatpos(o, &x, &y), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(findfreepos(s, 0, 5), 10);
}

TEST_F(BattleTest, GatesDoNotDecideTheWinner) {
    clearbattlefield(30, 20);
    i32 gate = addunit(monname2nbr("Wooden Gate", 0), 0, 4, 4);
    i32 s = addunit(spearman, 1, 4, 4);
    setbatunit(gate, 15, 9);
    setbatunit(s, 3, 9);
    EXPECT_EQ(fightwinner(), 1);
    removefrombg(s);
    EXPECT_EQ(fightwinner(), -2);
    i32 s0 = addunit(spearman, 0, 4, 4);
    setbatunit(s0, 20, 9);
    setbatunit(s, 3, 9);
    EXPECT_EQ(fightwinner(), -1);
}

TEST_F(BattleTest, WeaponHitDrawsInOrder) {
    // A weapon of damage 1 without bonus: die(1) draws nothing, then GFARAND(100) and funnydie.
    clearbattlefield(30, 20);
    i32 w = testweapon(1, 1, dt_blunt);
    i32 naked = addtype("Fixture Target", 50);
    i32 a = addunit(naked, 0, 4, 4), t = addunit(naked, 1, 4, 4);
    mondata[naked].str = 0;
    setbatunit(a, 5, 5);
    setbatunit(t, 6, 5);
    fight_active = 1;
    i32 dmg = getdmgbonus(a) + 1;
    RANDOMIZE(11);
    die(dmg);
    if (dmg == 1 && GFARAND(100) < 20) dmg = 2;
    i32 expect = funnydie(dmg);
    RANDOMIZE(11);
    i32 left = -1;
    i32 roll = weaponhit(a, t, w, 0, 0, 1, &left, 0);
    EXPECT_EQ(roll, expect - getarmor(t));
    EXPECT_EQ(unit[t].hp, 50 - roll);
    EXPECT_EQ(left, 0);
    fight_active = 0;
}

// Scenario battles of the lasting effects: morale, charm, the risen dead and poison clouds.
TEST_F(BattleTest, MoraleBreaksAnArmy) {
    // Four tough but feeble monsters against twelve spearmen: with terror they scatter the army
    // (the fled are lost with the battle), without it the spearmen win.
    struct {
        i32 fear, winner;
    } cases[] = {{3, 0}, {0, 1}};
    for (auto c : cases) {
        resetunits();
        nexttype = FIRSTTYPE;
        nextweapon = FIRSTWEAPON;
        i32 feeble = testweapon(1, 1, dt_blunt);
        i32 spear = testweapon(1, 4, dt_pierce);
        i32 horror = addtype("Fixture Horror", 40, 0, 0, {{fx_fear, static_cast<i16>(c.fear)}});
        setattacks(horror, {{1, static_cast<i16>(feeble), 0}});
        i32 coward = addtype("Fixture Coward", 10, RES_HUMANOID);
        mondata[coward].mor = 1;
        setattacks(coward, {{1, static_cast<i16>(spear), 0}});
        army(horror, 0, 4);
        army(coward, 1, 12);
        fight();
        EXPECT_EQ(fight_winner, c.winner) << "fear " << c.fear;
        if (c.fear > 0) {
            i32 kills = 0;
            for (i32 u = 0; u <= lastunit(); u++)
                if (unit[u].mnr == horror) kills += unit[u].kills;
            EXPECT_LT(kills, 12) << "some of the spearmen ran instead of falling";
            EXPECT_EQ(alive(1), 0);
        }
    }
}

TEST_F(BattleTest, CharmedUnitsFightForTheOtherSide) {
    i32 charm = testweapon(1, 30, dt_charm);
    weapon[charm].flags |= wf_mr;  // magic resistance often saves the men
    i32 spear = testweapon(1, 3, dt_pierce);
    // One siren too tough to fall charms a man a round; the charmed fight on against the rest.
    i32 siren = addtype("Fixture Siren", 2000);
    setattacks(siren, {{1, static_cast<i16>(charm), 0}});
    i32 man = addtype("Fixture Man", 10, RES_HUMANOID);
    setattacks(man, {{1, static_cast<i16>(spear), 0}});
    army(siren, 0, 1);
    i32 first = lastunit() + 1;
    army(man, 1, 10);
    fight();
    EXPECT_EQ(fight_winner, 0);
    i32 turned = 0, theirkills = 0;
    for (i32 u = first; u < first + 10; u++) {
        if (unit[u].owner != 0) continue;
        theirkills += unit[u].kills;
        if (unit[u].hp > 0 && unit[u].x == 4) turned++;
    }
    EXPECT_GT(turned, 0);
    EXPECT_GT(theirkills, 0) << "the charmed struck their former friends";
}

TEST_F(BattleTest, TheSlainRiseAsUndead) {
    i32 soulless = monname2nbr("Soulless", 0);
    ASSERT_GE(soulless, 0);
    i32 scythe = testweapon(1, 12, dt_slash);
    weapon[scythe].flags |= wf_reanimate;
    i32 reaper = addtype("Fixture Reaper", 80);
    setattacks(reaper, {{1, static_cast<i16>(scythe), 0}});
    i32 man = addtype("Fixture Man", 10, RES_HUMANOID);
    setattacks(man, {{1, 1, 0}});
    army(reaper, 0, 3);
    army(man, 1, 8);
    fight();
    EXPECT_EQ(fight_winner, 0);
    i32 risen = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].mnr == soulless && unit[u].owner == 0 && unit[u].x == 4) risen++;
    EXPECT_GT(risen, 0);
}

TEST_F(BattleTest, PoisonCloudsWinABattle) {
    // A poison-immune giant toad that never strikes: its aura clouds the cells around it, and the
    // men who close in on it die in the cloud.
    i32 prick = testweapon(1, 1, dt_pierce);
    i32 toad = addtype("Fixture Toad", 3000, RES_POISONIMMUNE | RES_PIERCERES, 0, {{fx_poisonaura, 2}});
    i32 man = addtype("Fixture Man", 10, RES_HUMANOID);
    setattacks(man, {{1, static_cast<i16>(prick), 0}});
    army(toad, 0, 1);
    army(man, 1, 6);
    fight();
    EXPECT_EQ(fight_winner, 0);
    EXPECT_EQ(alive(1), 0);
    EXPECT_LT(warturn, fight_starvation) << "the men fell to the poison, not to hunger";
}

}  // namespace

namespace {

TEST_F(BattleTest, ParkedSlotsAreNeverHandedOut) {
    // Slot 0 a player 0 leader elsewhere, 1 a dead record player 1 keeps, 2 a record free to all,
    // 3 a fighter; commander 0 leads from slot 0, commander 1 is a slot player 1 keeps.
    i32 leader = addunit(spearman, 0, 8, 8);
    i32 kept = addunit(spearman, 1, 8, 8);
    unit[kept].hp = 0;
    i32 freed = addunit(spearman, 0, 8, 8);
    unit[freed].hp = 0;
    unit[freed].owner = -1;
    addunit(spearman, 1, 4, 4);
    i32 lc = addcommander(leader, "Leader");
    i32 keptcom = addcommander(-1);
    com[keptcom].reserved = 1;
    parknonparticipants(4, 4);
    EXPECT_EQ(heldnonparticipants(), 2) << "the leader and the kept record";
    EXPECT_EQ(unit[leader].owner, -1) << "an emptied slot has no owner";
    EXPECT_EQ(com[lc].unr, -1);
    EXPECT_EQ(countarmy(0, 8, 8, -1, 0), 0) << "parked units take no part in anything";
    struct {
        i32 owner;
        bool commander;
    } made[] = {{0, false}, {1, false}, {1, true}, {0, true}};
    for (auto m : made) {
        i32 u = -1;
        if (m.commander) {
            i32 c = newcommander(4, 4, m.owner, spearman);
            ASSERT_GE(c, 0);
            EXPECT_NE(c, lc);
            EXPECT_NE(c, keptcom);
            u = com[c].unr;
        } else {
            u = newunit(4, 4, m.owner, -1, spearman);
        }
        ASSERT_GE(u, 0);
        EXPECT_NE(u, leader) << "owner " << m.owner;
        EXPECT_NE(u, kept) << "owner " << m.owner;
    }
    EXPECT_GT(unit[freed].hp, 0) << "a record nobody keeps serves the battle";
    restorenonparticipants();
    EXPECT_EQ(heldnonparticipants(), 0);
    EXPECT_EQ(com[lc].unr, leader);
    EXPECT_STREQ(com[lc].name, "Leader");
    EXPECT_EQ(unit[leader].x, 8);
    EXPECT_EQ(unit[leader].owner, 0);
    EXPECT_EQ(unit[kept].owner, 1);
    EXPECT_EQ(com[keptcom].reserved, 1);
    EXPECT_EQ(com[keptcom].unr, -1);
    EXPECT_EQ(newunit(4, 4, 1, -1, spearman), kept) << "the slots serve again after the battle";
}

TEST_F(BattleTest, RoundsVisitTheOpenSlotsAndThoseMadeDuringTheBattle) {
    // Slots 0 and 2 stand elsewhere (parked), 1 is free to all, 3 and 4 fight.
    std::vector<i32> slots;
    auto visited = [&slots] {
        slots.clear();
        for (i32 k = 0, u; (u = battleslot(k)) >= 0; k++) slots.push_back(u);
        return slots;
    };
    addunit(spearman, 0, 8, 8);
    i32 freed = addunit(spearman, 0, 8, 8);
    unit[freed].hp = 0;
    unit[freed].owner = -1;
    addunit(spearman, 1, 2, 2);
    addunit(spearman, 1, 4, 4);
    addunit(spearman, 0, 4, 4);
    EXPECT_EQ(visited(), (std::vector<i32>{0, 1, 2, 3, 4})) << "nothing parked: every slot";
    parknonparticipants(4, 4);
    EXPECT_EQ(visited(), (std::vector<i32>{1, 3, 4}));
    const i32 a = newunit(4, 4, 0, -1, spearman), b = newunit(4, 4, 1, -1, spearman);
    EXPECT_EQ(a, freed) << "the free record serves first";
    EXPECT_EQ(b, 5);
    EXPECT_EQ(visited(), (std::vector<i32>{1, 3, 4, 5})) << "a slot made above the parking's highest";
    restorenonparticipants();
    EXPECT_EQ(visited(), (std::vector<i32>{0, 1, 2, 3, 4, 5}));
}

TEST_F(BattleTest, CommandersOutsideABattleKeepTheirUnits) {
    // The leaders stand elsewhere in the lowest slots, where the units made during the battle (the
    // castle's gate for the defender, summons for the attacker) would be put if they could take a
    // parked slot.
    struct leader {
        i32 owner, x, y, unr, cnr, follower;
    } leaders[] = {{0, 8, 8, -1, -1, -1}, {1, 2, 7, -1, -1, -1}, {2, 6, 1, -1, -1, -1}};
    for (leader& l : leaders) {
        l.unr = addunit(archer, l.owner, l.x, l.y);
        l.cnr = addcommander(l.unr, "Leader");
        cult[l.owner].maincom = l.cnr;
    }
    for (leader& l : leaders) {
        l.follower = addunit(spearman, l.owner, l.x, l.y);
        unit[l.follower].following = l.cnr;
    }
    square[4][4].tnr = 22;  // Castle: the defender gets a gate
    army(spearman, 0, 4);
    army(spearman, 1, 12);
    i32 summoner = addunit(spearman, 1, 4, 4);
    i32 horn = additem();
    item[horn].summons = 2;
    item[horn].summon = "Spearman";
    giveitem(summoner, 0, horn);
    addcommander(summoner, "Summoner");
    square[4][4].defender = 0;
    const u64 before = unitsmade;
    fight();
    EXPECT_GE(unitsmade - before, 3u) << "a gate and summons were made";
    for (const leader& l : leaders) {
        SCOPED_TRACE(l.owner);
        EXPECT_EQ(com[l.cnr].unr, l.unr);
        EXPECT_STREQ(com[l.cnr].name, "Leader");
        EXPECT_EQ(cult[l.owner].maincom, l.cnr);
        EXPECT_EQ(unit[l.unr].mnr, archer);
        EXPECT_EQ(unit[l.unr].owner, l.owner);
        EXPECT_EQ(unit[l.unr].x, l.x);
        EXPECT_EQ(unit[l.unr].hp, mondata[archer].hp);
        EXPECT_EQ(unit[l.follower].following, l.cnr);
        EXPECT_EQ(countarmy(l.owner, l.x, l.y, -1, 0), 2);
    }
}

}  // namespace

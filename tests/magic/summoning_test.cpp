// Summoning with its control roll, far summoning, the teleports and the square swap, and the
// enchantment table's limits, on the fixture world.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "magic/castcheck.h"
#include "magic/enchant.h"
#include "magic/powers.h"
#include "magic/ritual.h"
#include "magic/ritualexec.h"
#include "magic/summoning.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/terrain.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/team.h"
#include "world/unitbits.h"
#include "world/worldevents.h"

namespace {

// Exercises the magic that changes the world map: summoning, teleports, enchantments, ritual casts
// and terrain effects, all for this player. The fixture gives the player one commander and its
// unit on square (2, 2), and the tests call the magic functions directly and then read the global
// unit, square and enchantment arrays. The per-square army cache is recounted with calcarmyhere
// after units are edited by hand. Tests that change global hooks or switches depend on these being
// put back, partly in TearDown.
constexpr i32 P = 1;
constexpr i32 WALLOFTORMENT = 69;  // rfx_ench 10, sacrifices 60

struct SummoningTest : RulesFixture {
    // The caster as a commander number and as a unit number; the functions under test take one or
    // the other.
    i32 cnr = -1, u = -1;
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        cnr = addleader(addtype("Caster", 10, 0, 0, {{503, 2}}), P, 2, 2);
        u = com[cnr].unr;
        cult[P].team = 1;
    }
    void TearDown() override {
        // A failed assertion leaves a test early, so the output switch is cleared here and not
        // just in the tests.
        output_bool = 0;
        RulesFixture::TearDown();
    }
    static i32 owned(i32 p, i32 x, i32 y, const char* name) { return countarmy2(p, x, y, name, 0); }
};

// The full state of the table generator. Two equal snapshots mean that the draws to follow are
// equal too.
struct genstate {
    std::int32_t pos, shift;
    std::uint32_t xr;
    bool operator==(const genstate&) const = default;
};
genstate gen() { return {randtabpos, randshift, randxor}; }

TEST_F(SummoningTest, ControlDecidesWhoKeepsTheSummons) {
    struct cs {
        i32 control;
        bool controlled;
    };
    for (const cs& c : {cs{0, false}, cs{100, true}, cs{900, true}, cs{999, true}}) {
        SCOPED_TRACE(c.control);
        // Wipes all units but the caster, so the counts of one case do not leak into the next.
        for (i32 n = 0; n <= highestunit; n++)
            if (n != u) unit[n].hp = 0, unit[n].x = -1;
        square[2][2].spec = 0;
        calcarmyhere(2, 2);
        // A lost control roll uses up the caster's action points, so they are restored for each
        // case.
        unit[u].apused = 0;
        // Asks for five wolves; 17 is the owner they get if control fails.
        i32 last = summoning2(u, "Wolf", c.control, 5, 17);
        ASSERT_GE(last, 0);
        if (c.controlled) {
            EXPECT_EQ(owned(P, 2, 2, "Wolf"), 5);
            EXPECT_EQ(unit[last].following, cnr);
            EXPECT_NE(getarmyhere(2, 2), -1);
        } else {
            EXPECT_EQ(owned(17, 2, 2, "Wolf"), 5);
            EXPECT_EQ(unit[last].following, -1);
            // The caster's army and the uncontrolled wolves now share the square, which then has
            // no single army. The wolves defend and the caster's player attacks.
            EXPECT_EQ(getarmyhere(2, 2), -1) << "a battle is due";
            EXPECT_EQ(square[2][2].defender, 17);
            EXPECT_EQ(square[2][2].attacker, P);
            EXPECT_TRUE(square[2][2].spec & SPEC_INDOORS);
            EXPECT_EQ(getunitapleft(u), 0);
        }
    }
    // An unknown type, a count of zero and an invalid summoner each give -1 and no unit.
    EXPECT_EQ(summoning2(u, "No Such Monster", 999, 1, 16), -1);
    EXPECT_EQ(summoning2(u, "Wolf", 999, 0, 16), -1);
    EXPECT_EQ(summoning2(-1, "Wolf", 999, 1, 16), -1);
    i32 c = summoning2(u, "Wolf", 999, -1, 16);
    ASSERT_GE(c, 0);
    EXPECT_GE(unit2com(c), 0) << "count -1 makes a commander";
    EXPECT_EQ(unit[c].owner, P);
}

// The scene lays out the field and deploys the armies, which draw from the table generator (and
// re-seed it from the square): showing a summoning must leave the dice as they were.
TEST_F(SummoningTest, ShowingASummoningNeverChangesTheDice) {
    // Static, so that the lambda below can count in it without a capture. It is set to 0
    // separately because a static keeps its value when the test is repeated.
    static i32 scenes = 0;
    scenes = 0;
    // Stands in for the scene and disturbs the generator on purpose: after the layout calls it
    // draws 17 more values.
    worldhook.summonscene = [](i32 x, i32 y, i32 indoors, i32, const char*, i32) {
        calculatefort(x, y, indoors);
        calculateranks(-1, x, y);
        for (i32 i = 0; i < 17; i++) GFARAND(100);
        scenes++;
        return 0;
    };
    struct run {
        genstate after;
        i32 wolves;
    };
    // Both runs start from the same units and seed, so the output switch is the one difference
    // between them.
    auto summon = [&](i32 output) {
        for (i32 n = 0; n <= highestunit; n++)
            if (n != u) unit[n].hp = 0, unit[n].x = -1;
        calcarmyhere(2, 2);
        output_bool = output;
        RANDOMIZE(777);
        // Control 50 lies between the sure loss and the sure success tested above, so the outcome
        // depends on the dice.
        summoning2(u, "Wolf", 50, 4, 16);
        farsummoning(u, "Wolf", 3, 5, 7, 7);
        output_bool = 0;
        return run{gen(), owned(P, 2, 2, "Wolf")};
    };
    run quiet = summon(0);
    EXPECT_EQ(scenes, 0);
    run shown = summon(1);
    EXPECT_GT(scenes, 3) << "the scene was shown";
    // Equal states show that the summoning restores the generator after the scene; equal wolf
    // counts show that the outcome did not shift either.
    EXPECT_EQ(shown.after, quiet.after);
    EXPECT_EQ(shown.wolves, quiet.wolves);
}

TEST_F(SummoningTest, FarSummoningIsClampedNeverFatal) {
    struct cs {
        i32 count, made;
    };
    // One call makes at most 100 units: 150 and 1000 are cut down to 100, and 100 itself passes
    // unchanged.
    for (const cs& c : {cs{3, 3}, cs{100, 100}, cs{150, 100}, cs{1000, 100}}) {
        SCOPED_TRACE(c.count);
        for (i32 n = 0; n <= highestunit; n++)
            if (n != u) unit[n].hp = 0, unit[n].x = -1;
        i32 first = farsummoning(u, "Wolf", c.count, 5, 8, 8);
        ASSERT_GE(first, 0);
        EXPECT_EQ(owned(5, 8, 8, "Wolf"), c.made);
        EXPECT_EQ(unit[first].owner, 5);
    }
    EXPECT_EQ(farsummoning(u, "Wolf", 1, 5, -1, 3), -1);
    // A count below -1 is refused, while summoning2 takes -1 as the request for a commander.
    EXPECT_EQ(farsummoning(u, "Wolf", -2, 5, 3, 3), -1);
}

TEST_F(SummoningTest, TeleportsMoveWhatTheyShould) {
    i32 f = addfollower(addtype("Follower"), cnr);
    i32 stranger = addunit(addtype("Stranger"), 4, 2, 2);
    EXPECT_EQ(teleportunit(u, 6, 6), 1);
    EXPECT_EQ(unit[u].x, 6);
    EXPECT_EQ(unit[f].x, 2) << "the unit alone";
    EXPECT_EQ(unit[f].following, -1) << "followers left behind stop following";

    // Ties the follower to its commander again and puts it on the same square by hand, as
    // teleportcom takes along just those followers that stand with the commander.
    unit[f].following = cnr;
    unit[f].x = unit[f].y = 6;
    EXPECT_EQ(teleportcom(cnr, 8, 3), 1);
    EXPECT_EQ(unit[u].x, 8);
    EXPECT_EQ(unit[f].x, 8) << "the followers on its square go along";

    // The square now holds units of players 4 and 3, so the move can be seen to ignore ownership.
    addunit(addtype("Other"), 3, 2, 2);
    EXPECT_EQ(teleportsquare(2, 2, 9, 9), 1);
    EXPECT_EQ(unit[stranger].x, 9);
    EXPECT_EQ(countunits(3, 9, 9), 1) << "every owner's units";
    EXPECT_EQ(countunits(-1, 2, 2), 0);

    EXPECT_EQ(teleportunit(u, 600, 3), 0) << "no plane there";
    EXPECT_EQ(doteleport(-1, 0, -1, -1, 3, 3), 0);

    i32 before = countunits(-1, 9, 9);
    // With one square on both sides, units moved there and back must be neither lost nor counted
    // twice.
    EXPECT_EQ(locationswap(9, 9, 9, 9), 1);
    EXPECT_EQ(countunits(-1, 9, 9), before) << "a square swapped with itself keeps everything";
    // The stranger stands on (9, 9) and the caster on (8, 3), so an exchange in both directions is
    // visible.
    EXPECT_EQ(locationswap(9, 9, 8, 3), 1);
    EXPECT_EQ(unit[stranger].x, 8);
    EXPECT_EQ(unit[u].x, 9);
    EXPECT_EQ(locationswap(9, 9, -1, 3), 0);
}

TEST_F(SummoningTest, ATeleportedArmySeesWhereItArrivesForTheWholeTeam) {
    // Player 2 is on the caster's team; player 3 is not. Nothing is known before the move.
    cult[2].team = 1;
    cult[3].team = 3;
    // Clears what the three players know of the map, so any sight found later comes from the
    // teleport.
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++)
            for (i32 p : {P, 2, 3}) square[x][y].knownby[p] = 0;
    EXPECT_EQ(teleportcom(cnr, 8, 6), 1);
    // Sight covers the arrival square and its eight neighbours: x 7 to 9 and y 5 to 7 around (8,
    // 6).
    for (i32 x = 7; x <= 9; x++)
        for (i32 y = 5; y <= 7; y++) {
            EXPECT_EQ(square[x][y].knownby[P], KNOWN_SEEN) << x << "," << y;
            EXPECT_EQ(square[x][y].knownby[2], KNOWN_SEEN) << "a team mate sees it too, " << x << "," << y;
            EXPECT_EQ(square[x][y].knownby[3], 0) << x << "," << y;
        }
    EXPECT_EQ(square[8][4].knownby[P], 0) << "two squares away is out of sight";
}

TEST_F(SummoningTest, TeleportingABurningArmySetsForestsAlight) {
    struct cs {
        i16 season;
        bool burns;
    };
    const i32 forest = FIRSTTERR;
    testterrain(forest, TF_FOREST | TF_BURNABLE);
    // The army and the forest are alike in both cases; season alone decides whether the fire
    // catches.
    for (const cs& c : {cs{0, true}, cs{2, false}}) {
        season = c.season;
        square[5][5].tnr = static_cast<i16>(forest);
        // The square is shared by both cases, so the fire of the first must be put out before the
        // second.
        square[5][5].burn = 0;
        i32 b = addleader(addtype("Burner", 10, 0, 0, {{fx_burn, 100}}), P, 2, 2);
        EXPECT_EQ(teleportcom(b, 5, 5), 1);
        EXPECT_EQ(square[5][5].burn > 0, c.burns) << "season " << c.season;
    }
}

TEST_F(SummoningTest, AFullEnchantmentTableRefusesAndChargesNothing) {
    cult[P].res[RES_SACRIFICES] = 500;
    // Fills the table to the last slot, spread over x 1 to 10 and y 1 to 8: entry 0 goes to (1,
    // 1), entry 10 to (1, 2), and entry 80 starts again at (1, 1).
    for (i32 i = 0; i < MAXENCH; i++) ASSERT_GE(newench(u, 3, 1 + i % 10, 1 + i / 10 % 8, 0, 999, 10), 0);
    EXPECT_EQ(newench(u, 3, 4, 4, 0, 999, 10), -1);
    EXPECT_EQ(enchroom(), 0);
    EXPECT_EQ(cancastritual(cnr, WALLOFTORMENT), -1) << "the screen and the computer players see it refused";
    const i32 ap = getunitapleft(u);
    // The refusal has to come before payment, which is why both the resource and the action points
    // are compared afterwards.
    EXPECT_LT(executeritual(cnr, WALLOFTORMENT, 2, 2, 100, 1), 0) << "reports failure";
    EXPECT_EQ(getresources(P, RES_SACRIFICES), 500) << "and is not charged";
    EXPECT_EQ(getunitapleft(u), ap);
    // A kind of 0 marks a slot as free. This opens exactly one place, and the cast below must land
    // in it.
    ench[7].kind = 0;
    EXPECT_EQ(cancastritual(cnr, WALLOFTORMENT), 1);
    EXPECT_EQ(executeritual(cnr, WALLOFTORMENT, 2, 2, 100, 1), 1);
    EXPECT_LT(getresources(P, RES_SACRIFICES), 500);
    EXPECT_EQ(ench[7].kind, ENCH_WALLOFTORMENT);
}

// The map's ritual events hear of every cast that took effect, and of no other.
std::vector<std::pair<i32, i32>> casts;
// Records the calls so that their number and arguments can be checked.
void heardcast(i32 unr, i32 rnr) { casts.emplace_back(unr, rnr); }

TEST_F(SummoningTest, ACastThatTookEffectCallsTheRitualHookOnce) {
    // The hook is global, so the old one is kept and put back at the end.
    void (*const saved)(i32, i32) = ritualcasthook;
    ritualcasthook = heardcast;
    casts.clear();
    cult[P].res[RES_SACRIFICES] = 0;
    // With no sacrifices to pay, the cast ends before it takes effect, so the hook must stay
    // silent.
    EXPECT_EQ(castritual(cnr, WALLOFTORMENT, 2, 2, 100, CAST_CHECKED), CAST_UNPAID);
    EXPECT_TRUE(casts.empty()) << "an unpaid cast";
    cult[P].res[RES_SACRIFICES] = 500;
    EXPECT_EQ(castritual(cnr, WALLOFTORMENT, 2, 2, 100, CAST_CHECKED), 1);
    ASSERT_EQ(casts.size(), 1u);
    // The hook receives the caster's unit number although castritual was given the commander
    // number.
    EXPECT_EQ(casts[0].first, u);
    EXPECT_EQ(casts[0].second, WALLOFTORMENT);
    ritualcasthook = saved;
}

TEST_F(SummoningTest, SquareIndicesAreCheckedBeforeAnyBitIsSet) {
    struct cs {
        i32 x, y;
    };
    for (const cs& c : {cs{-1, 3}, cs{3, -7}, cs{12, 3}, cs{499, 159}, cs{500, 0}, cs{100000, 100000}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        i32 slot = newench(u, 4, c.x, c.y, 0, 999, 1);
        EXPECT_EQ(countsquareench(-1, 4, c.x, c.y), 0) << "never found by square";
        checkenchconq(5, c.x, c.y);
        // newench may refuse the square, so a slot is freed just when one was handed out.
        if (slot >= 0) ench[slot].kind = 0;
    }
    // A record that points off the map (a corrupt save) flags nothing when the cache is rebuilt.
    ench[0] = {4, u, P, 1, 700, 900, 999, 0};
    // Makes slot 0, written by hand above, the last one that counts as used.
    highestench = 0;
    updatesquareenchcache();
    checkallench();
    i32 ex, ey;
    // The record is of kind 4, yet a search for that kind from a square on the map finds nothing.
    EXPECT_EQ(getclosestench(4, 11, 9, 10, &ex, &ey), 0);
}

TEST_F(SummoningTest, EnchantmentsEndOnConquestButGlobalOnesStay) {
    cult[3].team = 1;  // P's team-mate
    i32 mine = newench(u, 10, 4, 4, 0, 999, 69);
    i32 theirs = newench(addunit(addtype("Enemy"), 5, 4, 4), 8, 4, 4, 0, 999, 68);
    i32 unowned = newench(u, 4, 6, 6, 0, 999, 1);
    // Coordinates of -2 mark an enchantment that is tied to no square, so conquest checks by
    // square must pass it over.
    i32 global = newench(u, 12, -2, -2, 0, 999, 1);
    ASSERT_GE(global, 0);
    // Player 3 is on P's team, so the conquest is friendly to P's enchantment and hostile to
    // player 5's on the same square.
    checkenchconq(3, 4, 4);
    EXPECT_EQ(ench[mine].kind, 10) << "a team-mate's conquest keeps P's";
    EXPECT_EQ(ench[theirs].kind, 0) << "and removes the enemy's";
    // Owner 16 stands for nobody, while square (4, 4) goes to player 5, who is not on P's team.
    // The full check that follows must tell these two apart.
    square[6][6].owner = 16;
    square[4][4].owner = 5;
    EXPECT_EQ(checkallench(), 1);
    EXPECT_EQ(ench[mine].kind, 0) << "P's enchantment on a square P's enemy owns";
    EXPECT_EQ(ench[unowned].kind, 4) << "an unowned square keeps its enchantment";
    // Both enchantments on the square are gone by now, so its flag has to go with them.
    EXPECT_FALSE(square[4][4].spec & SPEC_ENCHANTED);
    checkenchconq(5, -2, -2);
    EXPECT_EQ(countglobalench(-1, 12), 1) << "global enchantments are never removed";
    EXPECT_EQ(newench(u, 2, 1, 1, 0, 999, 1), mine) << "the first freed slot is used again";
}

TEST_F(SummoningTest, DestroyedTerrainTakesItsRuinedForm) {
    struct cs {
        i32 from, to;
    };
    // Each pair is a terrain number before and after. Several kinds share one ruin: 14 and 34 both
    // become 12, and 10 and 133 both become 107.
    const cs cases[] = {{105, 73}, {14, 12},   {34, 12},  {2, 36},   {4, 37}, {10, 107}, {133, 107},
                        {42, 117}, {115, 116}, {171, 68}, {177, 47}, {18, 0}, {1, 0}};
    for (const cs& c : cases) {
        square[3][3].tnr = static_cast<i16>(c.from);
        destroyterr(P, 3, 3);
        EXPECT_EQ(square[3][3].tnr, c.to) << c.from;
    }
    EXPECT_EQ(destroyterr(P, -1, 3), 0);
}

// A unique type alive on the caster's plane cannot be summoned; alive elsewhere and an enemy's,
// it is taken: moved to the caster at full health, its followers released, tied to a commander.
TEST_F(SummoningTest, UniqueTypesAreTakenNotCopied) {
    const i32 empress = name2mnr("Empress");
    ASSERT_GE(empress, 0);
    // Planes share one square array, and the new plane starts at its own x offset; the unit is
    // placed there by adding that offset.
    const i32 other = addplane("Agartha", 12, 10);
    for (i32 x = plane[other].x; x < plane[other].x + 12; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].tnr = TERR_PLAIN;
    const i32 here = addunit(empress, 5, 7, 7);
    EXPECT_EQ(summoning2(u, "Empress", 999, -1, 16), -1) << "alive on the caster's plane";
    // Still the enemy's, but now on another plane, which turns the refusal above into a taking.
    unit[here].x = plane[other].x + 3;
    const i32 held = addcommander(here, "Her Majesty");
    const i32 guard = addfollower(addtype("Guard"), held);
    // One hit point makes the healing visible.
    unit[here].hp = 1;
    // Her old square is remembered because the summoning changes her coordinates.
    const i32 ox = unit[here].x, oy = unit[here].y;
    calcarmyhere(ox, oy);
    const i32 got = summoning2(u, "Empress", 999, -1, 16);
    EXPECT_EQ(got, here) << "the one in play is taken";
    // The cached value is read before the recount. If the summoning had left it stale, it would
    // differ from the fresh count below.
    const i32 cached = armyhere[ox][oy];
    calcarmyhere(ox, oy);
    EXPECT_EQ(cached, armyhere[ox][oy]) << "the square it left is counted again";
    EXPECT_EQ(unit[here].owner, P);
    EXPECT_EQ(unit[here].x, 2);
    EXPECT_EQ(unit[here].hp, getmaxhp(here));
    EXPECT_EQ(unit[guard].following, -1) << "its old followers are released";
    EXPECT_GE(unit2com(here), 0);
    EXPECT_EQ(summoning2(u, "Empress", 999, -1, 16), -1) << "the caster already owns it";
}

TEST_F(SummoningTest, SlaveHuntsBurningAndTheTaintOfRituals) {
    const i32 town = FIRSTTERR, forest = FIRSTTERR + 1;
    testterrain(town).congregation = 10;
    testterrain(forest, TF_FOREST | TF_BURNABLE);
    const i32 hunter = addleader(addtype("Slaver", 10, 0, 0, {{fx_slavehunter, 5}}), P, 4, 4);
    const i32 hu = com[hunter].unr;
    // The unchanged plain yields no slaves; the town terrain with a congregation of 10 then yields
    // at least one.
    sum_slavehunt(hunter);
    EXPECT_EQ(owned(P, 4, 4, "Slave"), 0) << "a plain has too small a congregation";
    square[4][4].tnr = static_cast<i16>(town);
    // Taken after the failed hunt, so the difference of 3 is the price of the successful one
    // alone.
    const i32 ap = getunitapleft(hu);
    sum_slavehunt(hunter);
    const i32 slaves = owned(P, 4, 4, "Slave");
    EXPECT_GE(slaves, 1);
    EXPECT_EQ(getunitapleft(hu), ap - 3);
    // All living units in that column except the hunter are the new slaves, and they must follow
    // him.
    for (i32 n = 0; n <= highestunit; n++)
        if (unit[n].hp > 0 && unit[n].x == 4 && n != hu) {
            EXPECT_EQ(unit[n].following, hunter);
        }

    EXPECT_EQ(comcanburnforest(cnr), 0);
    const i32 burner = addleader(addtype("Torch"), P, 6, 6);
    // The commander has no burn value himself, so the 40 must come from his follower.
    addfollower(addtype("Fire Beetle", 10, 0, 0, {{fx_burn, 40}}), burner);
    EXPECT_EQ(comcanburnforest(burner), 40) << "the army's highest burn value";
    sum_burn(1, burner);
    EXPECT_EQ(square[6][6].burn, 0) << "a plain does not burn";
    // Same army, now on a burnable forest.
    square[6][6].tnr = static_cast<i16>(forest);
    sum_burn(1, burner);
    EXPECT_GE(square[6][6].burn, 100);

    struct cs {
        i32 taint;
        bool marked;
    };
    for (const cs& c : {cs{0, false}, cs{1, true}}) {
        event_taint = c.taint;
        // Cleared once per case and not per seed: the mark may appear at any one of the 20 casts.
        unit[u].aff = 0;
        bool any = false;
        // The mark depends on a roll, so 20 seeds are tried. With taint 0 none may set it; with
        // taint 1 at least one must.
        for (u32 seed = 1; seed <= 20; seed++) {
            RANDOMIZE(seed);
            performedritual(cnr);
            any = any || (unit[u].aff & LO(14));
        }
        EXPECT_EQ(any, c.marked) << "taint " << c.taint;
    }
    // The taint is a global and would carry over into later tests.
    event_taint = 0;
}

}  // namespace

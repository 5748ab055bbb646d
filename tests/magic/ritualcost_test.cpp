// Ritual costs, payment, casting checks and the execution walk on a fixture world.
#include <gtest/gtest.h>

#include "base/switches.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "magic/ritualexec.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/resources.h"
#include "world/rulesfixture.h"
#include "world/unitfx.h"

namespace {

// Ritual numbers, used as indexes into the ritual table. The notes beside them give the costs and
// effects from which the expected numbers in the tests are worked, so a change to one of these
// records means working those numbers out again.
constexpr i32 DRUIDMASTERY = 2;     // herbs 150, rfx_masterycost 2
constexpr i32 RAISEDEAD = 17;       // no cost
constexpr i32 FLESHGOLEM = 41;      // gold 5, corpses 5
constexpr i32 IMPS = 62;            // sacrifices 10, rfx_sacrifice 100
constexpr i32 CAPTUREIMAGES = 142;  // gems 10, rfx_pickmirror 1
constexpr i32 WITHERWOOD = 171;     // fungus 20; targets a forest that is not ancient
constexpr i32 FLAMEPACT = 178;      // rfx_onlylevel 1
constexpr i32 LESSERFIRE = 190;     // rubies 25

struct RitualCostTest : RulesFixture {
    i32 forest = 0;
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        forest = FIRSTTERR;
        testterrain(forest, 0x2000);  // forests and jungles
    }
    // Each call adds a new unit type, so the effects of one caster never reach another. By default
    // they all belong to player 1 and stand on square 2,2, and so draw on the same resources and
    // corpses.
    i32 caster(std::initializer_list<monfxpair> fx, i32 owner = 1, i32 x = 2, i32 y = 2) {
        return addleader(addtype("Caster", 10, 0, 0, fx), owner, x, y);
    }
};

TEST_F(RitualCostTest, CostPercentageAndScaledAmounts) {
    struct cs {
        const char* what;
        std::initializer_list<monfxpair> fx;
        // pct is the sacrifice level handed to scaledritualcost, mod the percentage expected from
        // ritualcostmod, and cost0 the final amount of the first cost.
        i32 rnr, pct, mod, cost0;
    };
    // Discounts multiply and the result is cut to a whole number: 100 less a tenth is 90, less
    // three tenths is 63, and 25 * 63 / 100 = 15.75 gives 15. The sacrifice level joins in only
    // for a ritual with rfx_sacrifice: 10 at 150 becomes 15, while mastery stays at 150 * 50 / 100
    // = 75.
    const cs cases[] = {
        {"a level-2 druid pays half for mastery", {{505, 2}}, DRUIDMASTERY, 100, 50, 75},
        {"a level-1 druid pays it whole", {{505, 1}}, DRUIDMASTERY, 100, 100, 150},
        {"a surcharge of 100 doubles", {{518, 1}, {fx_ritualcost, 100}}, LESSERFIRE, 100, 200, 50},
        {"a school discount takes a fifth", {{518, 1}, {fx_schooldiscount, 518}}, LESSERFIRE, 100, 80, 20},
        {"a discount of another school does nothing", {{518, 1}, {fx_schooldiscount, 519}}, LESSERFIRE, 100, 100, 25},
        {"the three discounts stack",
         {{518, 1}, {fx_schooldiscount10, 518}, {fx_schooldiscount30, 518}},
         LESSERFIRE,
         100,
         63,
         15},
        {"sacrifice level scales a sacrifice ritual", {{503, 1}}, IMPS, 150, 100, 15},
        {"sacrifice level is ignored elsewhere", {{505, 2}}, DRUIDMASTERY, 150, 50, 75},
    };
    for (const cs& c : cases) {
        i32 cnr = caster(c.fx);
        EXPECT_EQ(ritualcostmod(cnr, c.rnr), c.mod) << c.what;
        EXPECT_EQ(scaledritualcost(cnr, c.rnr, c.pct, 0), c.cost0) << c.what;
        // These rituals have a single cost, and an unused cost slot answers -1 rather than 0.
        EXPECT_EQ(scaledritualcost(cnr, c.rnr, c.pct, 1), -1) << c.what;
    }
    // Without a commander there is nothing to discount, so the full 100 percent comes back.
    EXPECT_EQ(ritualcostmod(-1, LESSERFIRE), 100);
}

TEST_F(RitualCostTest, PaymentTakesTheShownCostAndOneActionPoint) {
    i32 cnr = caster({{511, 1}});
    i32 p = 1;
    // Gold is ample, so only the corpses can stop the first attempt. Gold is also the first cost
    // in the record, so taking costs one by one before checking them all would show up as 15 here.
    cult[p].res[RES_GOLD] = 20;
    square[2][2].dead[1] = 4;
    EXPECT_EQ(canpayritual(cnr, FLESHGOLEM, 100, 0), 0) << "4 corpses of 5";
    EXPECT_EQ(payritual(cnr, FLESHGOLEM, 100, 0), 0);
    EXPECT_EQ(getresources(p, RES_GOLD), 20) << "a failed payment takes nothing";
    square[2][2].dead[1] = 7;
    // Read after the failed attempt, so that the drop of one belongs to the successful payment
    // alone: 20 - 5 gold, 7 - 5 corpses.
    i32 ap = getunitapleft(com[cnr].unr);
    EXPECT_EQ(payritual(cnr, FLESHGOLEM, 100, 0), 1);
    EXPECT_EQ(getresources(p, RES_GOLD), 15);
    EXPECT_EQ(square[2][2].dead[1], 2);
    EXPECT_EQ(getunitapleft(com[cnr].unr), ap - 1);

    i32 necro = caster({{501, 1}});
    ap = getunitapleft(com[necro].unr);
    EXPECT_EQ(payritual(necro, RAISEDEAD, 100, 0), 1) << "no cost is always payable";
    EXPECT_EQ(getunitapleft(com[necro].unr), ap - 1);

    i32 illusionist = caster({{526, 1}});
    // 3 and 7 make exactly the 10 gems asked, so neither kind is enough alone and both stocks must
    // end empty.
    cult[p].res[RES_RUBIES] = 3;
    cult[p].res[RES_RUBIES + 2] = 7;
    EXPECT_EQ(canpayritual(illusionist, CAPTUREIMAGES, 100, 0), 1) << "any mix of gems";
    EXPECT_EQ(payritual(illusionist, CAPTUREIMAGES, 100, 0), 1);
    EXPECT_EQ(getresources(p, RES_ANYGEMS), 0);
}

TEST_F(RitualCostTest, DiscountInfoStatesTheQuarter) {
    char buf[200];
    ritualdiscountinfo(LESSERFIRE, buf, sizeof buf);
    EXPECT_STREQ(buf, "A quarter off (25%) in fire citadel.");
    ritualdiscountinfo(FLAMEPACT, buf, sizeof buf);
    EXPECT_STREQ(buf, "Half price (50%) in elemental plane of fire.");
    // buf still holds the previous sentence, so an empty result shows that the function clears it
    // when a ritual has no discount.
    ritualdiscountinfo(RAISEDEAD, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
}

TEST_F(RitualCostTest, SeeingAndCastingChecks) {
    i32 archmage = caster({{501, 2}, {518, 1}});
    EXPECT_EQ(canseeritual(archmage, FLAMEPACT), 0) << "another school above 1 hides the pact";
    i32 apprentice = caster({{518, 1}, {fx_maypact, 1}});
    EXPECT_EQ(canseeritual(apprentice, FLAMEPACT), 1);
    i32 druid1 = caster({{505, 1}});
    EXPECT_EQ(canseeritual(druid1, DRUIDMASTERY), 0);
    // Mastery is a level-1 ritual of this druid's own school, so school and level do not hide it
    // from druid1. The one point of fx_masteryshift is the only difference between the two druids.
    i32 druidshift = caster({{505, 1}, {fx_masteryshift, 1}});
    EXPECT_EQ(canseeritual(druidshift, DRUIDMASTERY), 1);
    EXPECT_EQ(canseeritual(druid1, 11), 0) << "a level-3 ritual";

    i32 illusionist = caster({{526, 1}});
    // The result is a code and not a plain flag: 1 means castable, -2 a missing requirement such
    // as the mirror, -1 an invalid ritual number. Testing it for nonzero would take a refusal for
    // consent.
    EXPECT_EQ(cancastritual(illusionist, CAPTUREIMAGES), -2) << "no mirror";
    i32 mirror2 = addunit(addtype("Mirror", 5, 0, 0, {{fx_mirror, 2}}), 1, 2, 2);
    EXPECT_EQ(cancastritual(illusionist, CAPTUREIMAGES), -2) << "a mirror of kind 2 only";
    // Taking the kind 2 mirror out leaves the kind 1 mirror added next as the only one that can
    // satisfy the ritual.
    unit[mirror2].hp = 0;
    addunit(addtype("Mirror1", 5, 0, 0, {{fx_mirror, 1}}), 1, 2, 2);
    EXPECT_EQ(cancastritual(illusionist, CAPTUREIMAGES), 1);

    i32 troll = caster({{522, 1}});
    EXPECT_EQ(cancastritual(troll, WITHERWOOD), 1);
    EXPECT_EQ(cancastritualhere(troll, WITHERWOOD, -999, -999), 1) << "Wither Wood's own treq is anywhere";
    EXPECT_EQ(cancastritual(troll, -3), -1);
    // A missing commander gives 0 here, unlike the -1 that cancastritual gives for a bad ritual
    // number.
    EXPECT_EQ(cancastritualhere(-1, WITHERWOOD, 1, 1), 0);
}

TEST_F(RitualCostTest, PointlessRaiseDead) {
    struct cs {
        i32 dead0, dead1, insanity, pointless;
    };
    // Both corpse counts are added and 10 are needed: 4 + 5 = 9 is pointless, while 0 + 10 is
    // enough. Insanity up to 35 is accepted and 36 is not, so the two middle cases sit on either
    // side of that limit.
    const cs cases[] = {{4, 5, 0, 1}, {5, 5, 36, 1}, {5, 5, 35, 0}, {0, 10, 0, 0}};
    i32 cnr = caster({{501, 1}});
    for (const cs& c : cases) {
        square[2][2].dead[0] = static_cast<i16>(c.dead0);
        square[2][2].dead[1] = static_cast<i16>(c.dead1);
        com[cnr].insanity = static_cast<i16>(c.insanity);
        EXPECT_EQ(pointlessritual(cnr, RAISEDEAD), c.pointless)
            << c.dead0 << "+" << c.dead1 << " insanity " << c.insanity;
    }
}

// Wither Wood: rfx_target then rfx_targetterr on "forests and jungles, not ancient" (-38).
TEST_F(RitualCostTest, AWalkThatAbortsPaysNothingAndOneThatEndsPays) {
    i32 cnr = caster({{522, 1}});
    i32 p = 1;
    cult[p].res[RES_FUNGUS] = 30;
    // A global switch, set back on the last line so that later tests do not inherit it. The checks
    // between are EXPECT and not ASSERT, so a failure does not skip the reset.
    switch_textonly = 1;  // the paying cast tells of its shortfall
    square[5][5].tnr = static_cast<i16>(forest);
    // Results of the walk: 1 finished, 0 payment failed, -1 no commander, -2 target refused. The
    // last argument says whether the walk itself pays.
    EXPECT_EQ(executeritual(cnr, WITHERWOOD, 6, 6, 100, 1), -2) << "a plain is not a forest";
    EXPECT_EQ(getresources(p, RES_FUNGUS), 30);
    i32 ap = getunitapleft(com[cnr].unr);
    EXPECT_EQ(executeritual(cnr, WITHERWOOD, 5, 5, 100, 1), 1);
    EXPECT_EQ(getresources(p, RES_FUNGUS), 10);
    EXPECT_EQ(getunitapleft(com[cnr].unr), ap - 1);
    EXPECT_EQ(square[5][5].tnr, 36) << "the wood withered";
    // The successful cast turned this square into terrain 36. It has to be a forest again, so that
    // the shortage of fungus and not the target decides the next result.
    square[5][5].tnr = static_cast<i16>(forest);
    EXPECT_EQ(executeritual(cnr, WITHERWOOD, 5, 5, 100, 1), 0) << "10 fungus of 20: the paying cast fails";
    EXPECT_EQ(getresources(p, RES_FUNGUS), 10);
    EXPECT_EQ(executeritual(cnr, WITHERWOOD, 5, 5, 100, 0), 1) << "paid before: no second payment";
    EXPECT_EQ(getresources(p, RES_FUNGUS), 10);
    EXPECT_EQ(executeritual(-1, WITHERWOOD, 5, 5, 100, 0), -1);
    switch_textonly = 0;
}

}  // namespace

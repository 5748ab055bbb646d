// The world rules with the battle rules' services the game registers: the terrain's fire and
// poison at the turn start, the monthly conditions of units (experience, growth, cures, benefits
// and what lasts only for a battle) and the items a conqueror finds on a square.
#include <gtest/gtest.h>

#include <string>

#include "base/switches.h"
#include "battle/battlefield.h"
#include "game/worldhooks.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/draws.h"
#include "world/hazards.h"
#include "world/monthly.h"
#include "world/names.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/rulesfixture.h"
#include "world/square.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "worldgen/worldswitches.h"

namespace {

// The rules fixture with the game's own services in place of its recorders, but for the player
// messages, which are still recorded.
struct RuleServicesTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        registerworldhooks();
    }
};

TEST_F(RuleServicesTest, TerrainFireAndPoisonWoundAndKillAtTheTurnStart) {
    enum outcome { untouched, wounded, slain };
    struct Case {
        const char* what;
        i32 terrain;
        i16 burn;
        u32 spec;
        u64 res;
        i16 hp;
        outcome expect;
    } cases[] = {
        {"flames slay a soldier of one hit point", TERR_FLAMES, 0, 0, 0, 1, slain},
        {"magma slays a soldier of one hit point", TERR_MAGMA, 0, 0, 0, 1, slain},
        {"a burning forest wounds", TERR_FOREST, 100, 0, 0, 200, wounded},
        {"flames wound a strong soldier", TERR_FLAMES, 0, 0, 0, 500, wounded},
        {"magma spares the fire immune", TERR_MAGMA, 0, 0, RES_FIREIMMUNE, 1, untouched},
        {"miasma poisons", TERR_PLAIN, 0, SPEC_HARMFUL, 0, 200, wounded},
        {"miasma spares the poison immune", TERR_PLAIN, 0, SPEC_HARMFUL, RES_POISONIMMUNE, 1, untouched},
        {"a forest that has not caught fire yet", TERR_FOREST, 99, 0, 0, 1, untouched},
        {"a quiet plain", TERR_PLAIN, 0, 0, 0, 1, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        memset(armyhere, 0, sizeof armyhere);
        squarerec& s = square[4][4];
        s.tnr = static_cast<i16>(c.terrain);
        s.burn = c.burn;
        s.spec = c.spec;
        i32 type = addtype("Soldier", c.hp, c.res);
        i32 lead = addleader(type, 0, 4, 4);
        i32 u = com[lead].unr;
        calcarmyhere(4, 4);
        damagefromfires(0);
        switch (c.expect) {
            case untouched:
                EXPECT_EQ(unit[u].hp, c.hp);
                break;
            case wounded:
                EXPECT_LT(unit[u].hp, c.hp);
                EXPECT_GT(unit[u].hp, 0);
                break;
            case slain:
                EXPECT_LT(unit[u].hp, 1);
                EXPECT_EQ(armyhere[4][4], 0) << "the square is recounted without the dead";
                break;
        }
    }
}

// Outside a battle the grid may still hold what a summoning scene laid out: a unit standing there
// on a battlement gets no cover from it against a strike of the world's hazards.
TEST_F(RuleServicesTest, AStrikeOutsideBattleIgnoresTheGridLeftBehind) {
    i32 type = addtype("Soldier", 500);
    i32 w = testweapon(1, 8, dt_pierce);
    struct result {
        i16 hp;
        long draws;
    };
    auto strike = [&](bool leftongrid) {
        resetunits();
        i32 u = addunit(type, 0, 4, 4);
        clearbattlefield(30, 20);
        if (leftongrid) {
            setbatunit(u, 3, 3);
            bgsquare[3 * BGMAXHEIGHT + 3].flags |= BG_BATTLEMENT;
        }
        RANDOMIZE(77);
        randstate from = saverand();
        hook_weaponhit(-1, u, w, 0);
        return result{unit[u].hp, drawssince(from)};
    };
    ASSERT_EQ(fight_active, 0);
    const result clean = strike(false), left = strike(true);
    EXPECT_LT(clean.hp, 500);
    EXPECT_EQ(left.hp, clean.hp);
    EXPECT_EQ(left.draws, clean.draws) << "no draw for cover";
}

TEST_F(RuleServicesTest, TheMonthsUnitEffectsApplyTheBattleRulesConditions) {
    // Consecutive records make a chain of forms: a big form that shrinks at 4 hit points or less,
    // a small one that grows back at 6 or more.
    i32 big = addtype("Big Form", 20, 0, 0, {{fx_shrinkhp, 4}});
    i32 small = addtype("Small Form", 10, 0, 0, {{fx_growhp, 6}});
    ASSERT_EQ(small, big + 1);
    i32 soldier = addtype("Soldier", 10);
    i32 golem = addtype("Golem", 10);
    mondata[golem].mor = 99;  // mindless
    i32 troll = addtype("Troll", 10, RES_REGENERATION);

    i32 veteran = addunit(soldier, 0, 2, 2);
    unit[veteran].xp = 40;
    i32 mindless = addunit(golem, 0, 2, 2);
    i32 growing = addunit(small, 0, 3, 3);
    unit[growing].hp = 5;  // heals 1 to 6
    i32 staying = addunit(small, 0, 3, 3);
    unit[staying].hp = 3;  // heals 1 to 4
    i32 shrinking = addunit(big, 0, 3, 3);
    unit[shrinking].hp = 2;  // heals 2 to 4
    i32 regenerating = addunit(troll, 0, 5, 5);
    unit[regenerating].aff = AFF_DISEASE | AFF_BLIND;
    i32 visitor = addunit(soldier, 0, 6, 6);
    unit[visitor].ben = BEN_VISITINGHADES;
    i32 sleeper = addunit(soldier, 0, 7, 7);
    unit[sleeper].aff = AFF_SLEEP | AFF_NET | HI(5) | AFF_CHESTWOUND;
    unit[sleeper].poison = 3;
    for (i32 x = 2; x < 8; x++) calcarmyhere(x, x);

    monthlyuniteffects(0);

    EXPECT_EQ(unit[veteran].xp, 41);
    EXPECT_EQ(unit[mindless].xp, 0) << "the mindless learn nothing";
    EXPECT_EQ(unit[growing].mnr, big);
    EXPECT_EQ(unit[growing].hp, 6);
    EXPECT_EQ(unit[staying].mnr, small);
    EXPECT_EQ(unit[shrinking].mnr, small);
    EXPECT_EQ(unit[shrinking].hp, 4);
    EXPECT_EQ(unit[regenerating].aff & (AFF_DISEASE | AFF_BLIND), AFF_BLIND) << "the disease is cured first";
    EXPECT_EQ(unit[visitor].ben & BEN_VISITINGHADES, 0u) << "the visit to Hades ends off Hades";
    // Sleep and the net last only for a battle; the lasting wound and the other high bits stay.
    EXPECT_EQ(unit[sleeper].aff, HI(5) | AFF_CHESTWOUND);
    EXPECT_EQ(unit[sleeper].poison, 0);
}

TEST_F(RuleServicesTest, AConquerorFindsTheItemsOfTheSquare) {
    enum taker { commander, follower, nobody };
    enum telling { untold, box, message };
    struct Case {
        const char* what;
        bool commanderfull;  // both of the commander's slots for the item are taken
        bool noitems;        // no unit on the square can carry items
        i32 control;
        i16 reports;  // battle reports on
        i32 server;
        i32 autorun;  // an unattended game of computer players
        taker expect;
        telling told;
    } cases[] = {
        {"a human without battle reports sees a box", false, false, CONTROLLER_HUMAN, 0, 0, 0, commander, box},
        {"a human with battle reports gets a message", false, false, CONTROLLER_HUMAN, 1, 0, 0, commander, message},
        {"the server's humans get a message", false, false, CONTROLLER_HUMAN, 0, 1, 0, commander, message},
        {"a computer player's commander is not told", false, false, CONTROLLER_COMPUTER, 0, 0, 0, commander, untold},
        {"a unit takes what the commander has no room for", true, false, CONTROLLER_HUMAN, 1, 0, 0, follower, message},
        {"a unit's find in a box", true, false, CONTROLLER_HUMAN, 0, 0, 0, follower, box},
        {"an item nobody can carry is lost", false, true, CONTROLLER_HUMAN, 0, 0, 0, nobody, untold},
        {"autorun: a computer player's commander takes it untold", false, false, CONTROLLER_COMPUTER, 0, 0, 1,
         commander, untold},
        {"autorun: a human's unit takes it with a message, never a box", true, false, CONTROLLER_HUMAN, 0, 0, 1,
         follower, message},
        {"autorun never opens a box, even for a human", false, false, CONTROLLER_HUMAN, 0, 0, 1, commander, message},
    };
    gameturn = -1;  // a player without a citadel stays in the game
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        messages.clear();
        memset(itemhere, -1, sizeof itemhere);
        controller[0] = c.control;
        usebattlereports = c.reports;
        switch_server = c.server;
        switch_autorun = c.autorun;
        i32 type = addtype("Porter", 10, c.noitems ? HI(11) : 0);  // HI(11): carries no items
        i32 found = additem();
        i32 other = additem();
        i32 lead = addleader(type, 0, 4, 4);
        i32 body = com[lead].unr;
        if (c.commanderfull) {
            giveitem(body, 6, other);
            giveitem(body, 7, other);
        }
        i32 f = addfollower(type, lead);
        calcarmyhere(4, 4);
        itemhere[4][4][0] = static_cast<i16>(found);
        itemhere[4][4][1] = -1;

        switch_textonly = 1;  // a box of the text-only game is printed
        testing::internal::CaptureStdout();
        conqueredsquare(4, 4, 0);
        const std::string printed = testing::internal::GetCapturedStdout();
        switch_textonly = 0;
        usebattlereports = 0;
        switch_server = 0;
        switch_autorun = 0;

        EXPECT_EQ(itemhere[4][4][0], -1) << "the square's list is emptied";
        auto holds = [&](i32 u) {
            for (i16 it : unit[u].items)
                if (it == found) return true;
            return false;
        };
        EXPECT_EQ(holds(body), c.expect == commander);
        EXPECT_EQ(holds(f), c.expect == follower);
        const std::string finder = c.expect == follower ? "A Porter" : fullcomname(lead);
        ASSERT_EQ(messages.size(), c.told == message ? 1u : 0u);
        EXPECT_EQ(printed, c.told == box ? finder + " has found a magic item. It was a fixture item.\n" : "");
        if (c.told != message) continue;
        EXPECT_EQ(messages[0].to, 0);
        EXPECT_EQ(messages[0].title, "Good News");
        EXPECT_EQ(messages[0].text, finder + " has found a magic item.\nIt was a fixture item.");
    }
}

}  // namespace

// The reset of the whole game state, the world record's defaults and the participants a map fixes.
#include <gtest/gtest.h>

#include <cstring>

#include "game/initvars.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/worldrec.h"
#include "magic/enchant.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/item.h"
#include "world/unit.h"
#include "world/wander.h"
#include "world/worldevents.h"
#include "worldgen/markmap.h"
#include "worldgen/planeknown.h"

namespace {

// Leaves traces of a played game in every part of the state that initvars resets.
void dirty() {
    worldxsize = 40;
    worldysize = 30;
    // These loops run over the whole array, not just the 40 by 30 map set above. The test can
    // therefore look at square[499][159], far outside that map, and still find a trace there if
    // initvars cleared only the map's own squares.
    for (auto& column : square)
        for (squarerec& s : column) {
            s.tnr = 12;
            s.owner = 3;
            s.spec = 0xffff;
            s.portal = 9;
            s.knownby[4] = 2;
            s.hasowned[2] = 7;
            s.oldstr[1] = 55;
            s.defender = s.attacker = 2;
        }
    for (cultrec& c : cult) {
        snprintf(c.name, sizeof c.name, "Somebody");
        c.team = 4;
        c.res[0] = 500;
        c.shophigh = 10;
        c.ailevel = 9;
    }
    // The chained assignment gives every slot 1, the five special slots included, so both groups
    // of defaults have to be written again by the reset.
    for (int p = 0; p < MAXPLAYERS; p++) controller[p] = citadelx[p] = citadely[p] = 1;
    highestunit = 10;
    unit[5].hp = 3;
    unit[5].owner = 2;
    // The unit and the commander lie below their high-water marks (5 under 10, 1 under 2) and
    // point at live data, as in a running game. The reset has to clear the records as well as
    // lower the marks.
    highestcommander = 2;
    com[1].unr = 5;
    snprintf(world.descr, sizeof world.descr, "An old map");
    world.trigger[0] = 4;
    world.fixclass[3] = 5;
    world.seals = 3;
    itemhere[3][4][0] = 17;
    armyhere[3][4] = 65535;
    wmtype[2] = 7;
    wmspeed[2] = 3;
    gameturn = 40;
    season = 2;
    seasondelay = 1;
    event_taint = event_deathrealm = 5;
    highestmessage = 30;
    highestench = 8;
    activeplayer = activecommander = activegroup = 3;
    activesquarex = activesquarey = activeterr = 3;
    laddat_global = 1;
    view_byplayer = mapviewplayer = 2;
    worldplayerloc = 1;
    putmapmark(3, 3, 5);
    pkbdata[2][1] = 1;
}

// Each field checked here that dirty writes was given a value other than its default, so one that
// initvars skips fails its check. When a field joins the game state, add a trace to dirty and its
// default here; without the trace a leftover value may go unseen.
TEST(InitVars, TheWholeStateResetsToItsDefaults) {
    dirty();
    initvars();
    // The 21 slots fall in two groups: 0 to 15 are free for participants and read -1, while 16 to
    // 20 belong to the special players and read 2.
    EXPECT_EQ(countcontrollers(CONTROLLER_SPECIAL), 5);
    EXPECT_EQ(countcontrollers(CONTROLLER_EMPTY), 16);
    // Indexed by slot less 16, so the order matters: slot 16 is the Independents, 18 the Horrors
    // and 20 the Inferno.
    const char* names[] = {"Independents", "Special Monsters", "Horrors", "Hades", "Inferno"};
    for (int p = 0; p < MAXPLAYERS; p++) {
        SCOPED_TRACE(p);
        const cultrec& c = cult[p];
        EXPECT_EQ(controller[p], p >= 16 ? 2 : -1);
        EXPECT_STREQ(c.name, p >= 16 ? names[p - 16] : "");
        EXPECT_EQ(c.team, -1);
        EXPECT_EQ(c.ailevel, 2);
        EXPECT_EQ(c.bless[0].code, 40);
        EXPECT_EQ(c.bless[0].value, 1);
        EXPECT_EQ(c.bless[1].code, 0);
        EXPECT_EQ(c.connbr, -1);
        for (i32 v : c.inccache) EXPECT_EQ(v, -1);
        for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(c.color[k], playercolor[p][k]);
        EXPECT_EQ(c.res[0], 0);
        EXPECT_EQ(c.maincom, 0);
        EXPECT_EQ(c.shophigh, 0);
        EXPECT_EQ(citadelx[p], -1);
        EXPECT_EQ(citadely[p], -1);
    }
    // The loop above only compares each player's colour with the table. These two literal values
    // pin the table itself, which would otherwise be free to change unnoticed.
    EXPECT_FLOAT_EQ(playercolor[0][1], 191 / 255.0f);
    EXPECT_FLOAT_EQ(playercolor[19][2], 0.2f);
    // Units and commanders.
    EXPECT_EQ(highestunit, -1);
    EXPECT_EQ(highestcommander, -1);
    EXPECT_EQ(unit[5].owner, -1);
    EXPECT_EQ(unit[5].hp, 0);
    EXPECT_EQ(com[1].unr, -1);
    // Squares, items, armies and marks.
    const squarerec& s = square[499][159];
    EXPECT_EQ(s.tnr, 0);
    // An unowned square belongs to slot 16, the Independents, and not to -1 as an unused unit
    // does.
    EXPECT_EQ(s.owner, 16);
    EXPECT_EQ(s.spec, 0u);
    EXPECT_EQ(s.portal, 0);
    EXPECT_EQ(s.defender, -1);
    EXPECT_EQ(s.attacker, -1);
    for (int p = 0; p < MAXPLAYERS; p++) {
        EXPECT_EQ(s.knownby[p], 0);
        EXPECT_EQ(s.hasowned[p], 255);
        EXPECT_EQ(s.oldstr[p], -1);
    }
    EXPECT_EQ(itemhere[3][4][0], -1);
    EXPECT_EQ(itemhere[499][159][3], -1);
    EXPECT_EQ(armyhere[3][4], 0);
    EXPECT_EQ(getmapmark(3, 3), 0);
    // Reads the same mark without its accessor, at index 3 * 160 + 3 = 483, so a mark that stayed
    // in the array would show even if getmapmark did not report it.
    EXPECT_EQ(markmapdata[3 * 160 + 3], 0);
    EXPECT_EQ(pkbdata[2][1], 255);
    for (int i = 0; i < MAXWM; i++) {
        EXPECT_EQ(wmtype[i], -1);
        EXPECT_EQ(wmspeed[i], 0);
    }
    // World record and counters.
    EXPECT_EQ(world.descr[0], 0);
    EXPECT_EQ(world.trigger[0], 0);
    EXPECT_EQ(world.fixclass[3], -1);
    EXPECT_EQ(world.seals, 0);
    // Several defaults are not 0: showflags is 1, singlehuman and the fixed classes are -1,
    // seasondelay is 3. Zeroing the memory alone would not give a valid reset.
    EXPECT_EQ(world.showflags, 1);
    EXPECT_EQ(world.singlehuman, -1);
    EXPECT_EQ(gameturn, -1);
    EXPECT_EQ(season, 0);
    EXPECT_EQ(seasondelay, 3);
    EXPECT_EQ(event_taint, 0);
    EXPECT_EQ(event_deathrealm, 0);
    EXPECT_EQ(highestmessage, -1);
    EXPECT_EQ(highestench, -1);
    EXPECT_EQ(activeplayer, -1);
    EXPECT_EQ(activecommander, -1);
    EXPECT_EQ(activeterr, -1);
    EXPECT_EQ(laddat_global, 0);
    EXPECT_EQ(view_byplayer, -1);
    EXPECT_EQ(mapviewplayer, -1);
    EXPECT_EQ(worldplayerloc, 0);
}

TEST(InitWorld, DefaultsLeaveEverySlotAsItWas) {
    snprintf(world.descr, sizeof world.descr, "x");
    world.riders = 2;
    world.scoregraphs = 1;
    initworld();
    for (int p = 0; p < MAXPLAYERS; p++) {
        EXPECT_EQ(world.fixclass[p], -1);
        EXPECT_EQ(world.fixcontroller[p], -1);
        // Team 0 is a team that a map may fix, so the value cannot mean "not fixed". The
        // controller of -1 marks the slot as left alone, which is why the teams of 2 set further
        // down survive setupfixedplayers.
        EXPECT_EQ(world.fixteam[p], 0);
        EXPECT_EQ(world.fixailevel[p], 0);
        EXPECT_EQ(world.fixstart[p].x, -1);
        EXPECT_EQ(world.fixstart[p].y, -1);
    }
    EXPECT_EQ(world.descr[0], 0);
    EXPECT_EQ(world.startcitadels, 1);
    EXPECT_EQ(world.scoregraphs, 0);
    EXPECT_EQ(world.riders, 0);
    for (int p = 0; p < MAXPLAYERS; p++) {
        controller[p] = static_cast<i16>(p % 3);
        playerclass[p] = 4;
        cult[p].team = 2;
    }
    setupfixedplayers();
    for (int p = 0; p < MAXPLAYERS; p++) {
        EXPECT_EQ(controller[p], p % 3);
        EXPECT_EQ(playerclass[p], 4);
        EXPECT_EQ(cult[p].team, 2);
    }
}

TEST(InitWorld, AMapThatFixesOneSlotRemovesTheDefaultParticipants) {
    // The class table has to be loaded first, since a fixed class such as the 7 below is checked
    // against highestclass.
    initclasses();
    initvars();
    for (int p = 0; p < 4; p++) controller[p] = p == 0 ? 0 : 1;
    cult[5].team = 3;
    cult[6].team = 4;
    world.fixedplayers = 1;
    world.fixcontroller[5] = 1;
    world.fixclass[5] = 7;
    world.fixailevel[5] = 6;
    world.fixteam[5] = -1;  // keeps the player's team
    // Slot 6 covers the opposite choices to slot 5: its fixed team 2 replaces the player's 4,
    // while the AI level of -1 is not taken and leaves the default of 2.
    world.fixcontroller[6] = 0;
    world.fixteam[6] = 2;
    world.fixailevel[6] = -1;
    setupfixedplayers();
    // The default participants sit in slots the map does not fix, so they are emptied. The special
    // player in slot 16 is not fixed either, yet keeps his controller of 2.
    for (int p = 0; p < 4; p++) EXPECT_EQ(controller[p], -1);
    EXPECT_EQ(controller[5], 1);
    EXPECT_EQ(playerclass[5], 7);
    EXPECT_EQ(cult[5].ailevel, 6);
    EXPECT_EQ(cult[5].team, 3);
    EXPECT_EQ(controller[6], 0);
    EXPECT_EQ(cult[6].team, 2);
    EXPECT_EQ(cult[6].ailevel, 2);
    EXPECT_EQ(controller[16], 2);
}

TEST(InitWorld, FixedValuesOutOfRangeKeepTheDefaults) {
    initclasses();
    initvars();
    struct fixcase {
        i16 cls, ai, team;
        bool clsok, aiok, teamok;
    };
    // The rows sit on the edges of the ranges: classes 0 to highestclass, AI levels 1 to 10, teams
    // 0 to 120. The third row is just past them with highestclass + 1, 0 and 121; the fourth has
    // 11 for the AI level and -2 for the others.
    const fixcase cases[] = {
        {3, 5, 2, true, true, true},
        {static_cast<i16>(highestclass), 10, 120, true, true, true},
        {static_cast<i16>(highestclass + 1), 0, 121, false, false, false},
        {-2, 11, -2, false, false, false},
        {0, 1, 0, true, true, true},
    };
    for (const fixcase& c : cases) {
        SCOPED_TRACE(c.cls);
        // Run for each row so that no accepted value of the row before remains. It also puts back
        // the AI level of 2 that a refused level must leave, while the class 4 and team 6 to fall
        // back on are set by hand.
        initvars();
        playerclass[8] = 4;
        cult[8].team = 6;
        world.fixcontroller[8] = 1;
        world.fixclass[8] = c.cls;
        world.fixailevel[8] = c.ai;
        world.fixteam[8] = c.team;
        testing::internal::CaptureStderr();
        setupfixedplayers();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(controller[8], 1);
        EXPECT_EQ(playerclass[8], c.clsok ? c.cls : 4);
        EXPECT_EQ(cult[8].ailevel, c.aiok ? c.ai : 2);
        EXPECT_EQ(cult[8].team, c.teamok ? c.team : 6);
        // Something is written to the error output exactly when at least one of the three values
        // is refused; a row with only good values stays silent.
        EXPECT_EQ(err.empty(), c.clsok && c.aiok && c.teamok) << err;
    }
    initvars();
}

}  // namespace

// Return after death, banishment and passage between planes on a world of four planes: Orvande,
// Agartha below it, the Inferno and Hades.
#include <gtest/gtest.h>

#include "game/unithooks.h"
#include "world/afterlife.h"
#include "world/unitfixture.h"

namespace {

constexpr i32 SWAMP = 97;  // a terrain of the swamps and bogs

// Planes are added in a fixed order, which gives Agartha, the Inferno and Hades the indices 1, 2
// and 3 after the main world's 0. Some test tables use these numbers directly, so the order in
// SetUp must not change.
struct AfterlifeTest : UnitFixture {
    i32 agartha = 0, inferno = 0, hades = 0;
    i32 human = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        registerunithooks();
        agartha = addtestplane("Agartha", 12, 10, TERR_PLAIN);
        inferno = addtestplane("Inferno", 6, 6, TERR_PLAIN);
        hades = addtestplane("Hades", 6, 6, TERR_PLAIN);
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            // Each player gets a team of its own, 100 for player 0, 101 for player 1 and so on, so
            // nobody is allied until a test gives two players the same team.
            cult[p].team = static_cast<i16>(100 + p);
            // A citadel at -1 is no citadel; tests that need one set its coordinates and also the
            // owner of its square.
            citadelx[p] = citadely[p] = -1;
        }
        human = addtype("Human", 10, RES_HUMANOID);
    }
    // With t left at -1 the terrain stays as it is and only the owner changes.
    static void own(i32 x, i32 y, i32 p, i32 t = -1) {
        square[x][y].owner = static_cast<i8>(p);
        if (t >= 0) square[x][y].tnr = static_cast<i16>(t);
    }
    // Holds all that reformloc reports, so that one comparison checks the whole answer. x and y
    // are -1 when the unit returns nowhere; mnr and owner are -1 when no new type or owner is
    // named.
    struct where {
        i32 x, y, mnr, owner;
        bool operator==(const where&) const = default;
    };
    // w starts out as zeros, so a value that reformloc failed to write would show as 0 and not
    // pass for the -1 of "none".
    static where reform(i32 u, i32 pl, i32 kill = 0) {
        where w{};
        reformloc(u, pl, &w.x, &w.y, &w.mnr, &w.owner, kill);
        return w;
    }
};

// Lets a failed comparison print the four values. It stands in the same namespace as the fixture
// so that gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const AfterlifeTest::where& w) {
    return o << "(" << w.x << "," << w.y << " mnr " << w.mnr << " owner " << w.owner << ")";
}

// Being undead cancels the twiceborn and swamp soul gifts, but neither RES_IMMORTAL nor the bond
// to a vessel. An item of -1 in the table means that none is given.
TEST_F(AfterlifeTest, WhoReturnsAfterDeath) {
    i32 undeadtype = addtype("Wraith", 10, RES_UNDEAD);
    i32 twiceborn = additem({}, 0, 0, BEN_TWICEBORN);
    struct Case {
        const char* what;
        i32 type;
        u64 ben;
        i32 item;
        i32 immortal;
    } cases[] = {
        {"plain", human, 0, -1, 0},
        {"immortal", addtype("Phoenix", 10, RES_IMMORTAL), 0, -1, 1},
        {"immortal undead", addtype("Lich", 10, RES_IMMORTAL | RES_UNDEAD), 0, -1, 1},
        {"twiceborn", human, BEN_TWICEBORN, -1, 1},
        {"twiceborn by an item", human, 0, twiceborn, 1},
        {"twiceborn undead", undeadtype, BEN_TWICEBORN, -1, 0},
        {"swamp soul", human, BEN_SWAMPSOUL, -1, 1},
        {"swamp soul undead", undeadtype, BEN_SWAMPSOUL, -1, 0},
        {"bound to a vessel, undead too", undeadtype, BEN_BOUNDTOVESSEL, -1, 1},
        {"plane immortal", addtype("Devil", 10, 0, 0, {{fx_planeimmortal, 2}}), 0, -1, 1},
    };
    for (const Case& c : cases) {
        i32 u = addunit(c.type, 1);
        unit[u].ben = c.ben;
        if (c.item >= 0) UnitFixture::giveitem(u, 6, c.item);
        EXPECT_EQ(isimmortal(u), c.immortal) << c.what;
    }
    // A unit number of -1 is accepted and counts as mortal.
    EXPECT_EQ(isimmortal(-1), 0);
}

TEST_F(AfterlifeTest, AnImmortalReturnsToItsCitadelOrWhereItsTypeSays) {
    i32 phoenix = addtype("Phoenix", 10, RES_IMMORTAL);
    i32 u = addunit(phoenix, 1, 5, 5);
    citadelx[1] = 3;
    citadely[1] = 3;
    own(3, 3, 1);
    EXPECT_EQ(reform(u, 0), (where{3, 3, -1, -1}));
    EXPECT_EQ(reform(u, agartha), (where{-1, -1, -1, -1}));  // the citadel is on another plane
    own(3, 3, 2);                                            // lost to an enemy
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
    cult[1].team = cult[2].team = 4;  // an ally holds it
    // The citadel is still found when the plane is passed as -1, and a square held by an ally is
    // as good as the owner's.
    EXPECT_EQ(reform(u, -1), (where{3, 3, -1, -1}));

    // Born squares: only on the plane asked and in the team's hands.
    i32 homebound = addtype("Homebound", 10, RES_IMMORTAL, 0, {{fx_reformterrain, 1000}});
    i32 h = addunit(homebound, 1, 1, 1);
    unit[h].bornx = 7;
    unit[h].borny = 2;
    own(7, 2, 1);
    EXPECT_EQ(reform(h, 0), (where{7, 2, -1, -1}));
    EXPECT_EQ(reform(h, agartha), (where{-1, -1, -1, -1}));
    // Player 3 is still on team 103 while player 1 is now on team 4, so the birth square is in
    // enemy hands.
    own(7, 2, 3);
    EXPECT_EQ(reform(h, 0), (where{-1, -1, -1, -1}));

    // Another terrain: a random owned square of it.
    i32 graver = addtype("Graver", 10, RES_IMMORTAL, 0, {{fx_reformterrain, TERR_GRAVEYARD}});
    i32 g = addunit(graver, 1);
    own(9, 8, 1, TERR_GRAVEYARD);
    // Player 2 is an ally since the teams were joined above, yet its graveyard is never picked:
    // for a terrain the square must be the unit owner's own. That is why the last check finds
    // nothing once (9,8) is lost, although (9,9) is still the ally's.
    own(9, 9, 2, TERR_GRAVEYARD);
    EXPECT_EQ(reform(g, 0), (where{9, 8, -1, -1}));
    own(9, 8, 3);
    EXPECT_EQ(reform(g, 0), (where{-1, -1, -1, -1}));
    // A unit without owner returns nowhere.
    unit[g].owner = -1;
    EXPECT_EQ(reform(g, 0), (where{-1, -1, -1, -1}));
}

// The school and its level pick the undead form, and BEN_TWICEBORNGHOST switches to the ghostly
// forms. The form comes back in mnr, while owner stays -1. A school of 0 in the table stands for a
// plain human without magic.
TEST_F(AfterlifeTest, TwicebornMagesComeBackAsTheUndeadOfTheirLevel) {
    citadelx[1] = 2;
    citadely[1] = 2;
    own(2, 2, 1);
    struct Case {
        const char* what;
        i32 school, level;
        u64 ben;
        const char* form;
    } cases[] = {
        {"necromancer 3", 501, 3, BEN_TWICEBORN, "Wight King"},
        {"necromancer 1", 501, 1, BEN_TWICEBORN, "Corpse Mage"},
        {"no school", 0, 0, BEN_TWICEBORN, "Corpse Mage"},
        {"nekromant 3 is cut to 2", 539, 3, BEN_TWICEBORN, "Wight Nekromant"},
        {"ghost necromancer 2", 501, 2, BEN_TWICEBORN | BEN_TWICEBORNGHOST, "Ghost Mage"},
        {"ghost nekromant 1", 539, 1, BEN_TWICEBORN | BEN_TWICEBORNGHOST, "Small Ghost"},
        {"ghost nekromant 2", 539, 2, BEN_TWICEBORN | BEN_TWICEBORNGHOST, "Ghost Nekromant"},
    };
    own(6, 7, 16, TERR_GRAVEYARD);  // a graveyard of nobody's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        i32 t = c.school ? addtype("Mage", 10, RES_HUMANOID, 0, {{c.school, c.level}}) : human;
        i32 u = addunit(t, 1);
        unit[u].ben = c.ben;
        where w = reform(u, 0);
        EXPECT_EQ(w.mnr, monname2nbr(c.form, 0));
        EXPECT_EQ(w.owner, -1);
        // A ghost rises on a graveyard, its owner's if it has one; a corpse at the citadel.
        if (c.ben & BEN_TWICEBORNGHOST)
            EXPECT_EQ(std::pair(w.x, w.y), std::pair(6, 7));
        else
            EXPECT_EQ(std::pair(w.x, w.y), std::pair(2, 2));
    }
    // The owner now has a graveyard, which is preferred to the unowned one at (6,7). Without a
    // school the ghostly form is plain "Ghost".
    own(4, 4, 1, TERR_GRAVEYARD);
    i32 u = addunit(human, 1);
    unit[u].ben = BEN_TWICEBORN | BEN_TWICEBORNGHOST;
    EXPECT_EQ(reform(u, 0), (where{4, 4, monname2nbr("Ghost", 0), -1}));
    // An undead twiceborn has nothing to come back as.
    unit[u].mnr = static_cast<i16>(addtype("Wraith", 10, RES_UNDEAD));
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
}

// The soul needs a swamp square of its owner's: none at first, then one of player 2's, which does
// not count, then (8,4), which does.
TEST_F(AfterlifeTest, ASwampSoulRisesAsABogWitchInItsSwamp) {
    i32 u = addunit(human, 1);
    unit[u].ben = BEN_SWAMPSOUL;
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
    own(8, 3, 2, SWAMP);  // not its owner's
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
    own(8, 4, 1, SWAMP);
    EXPECT_EQ(reform(u, 0), (where{8, 4, monname2nbr("Bog Witch", 0), -1}));
}

// A vessel is a unit with BEN_SIMULACRUM that has the type and owner of the bound unit and stands
// on the map. Each of the three decoys fails just one of these conditions, so only the unit at
// (7,5) may be found.
TEST_F(AfterlifeTest, ABoundUnitReturnsToItsVessel) {
    i32 t = addtype("Sorcerer", 10, RES_HUMANOID);
    i32 u = addunit(t, 1, 1, 1);
    unit[u].ben = BEN_BOUNDTOVESSEL;
    i32 othertype = addunit(human, 1, 2, 2);
    unit[othertype].ben = BEN_SIMULACRUM;
    i32 otherowner = addunit(t, 2, 3, 3);
    unit[otherowner].ben = BEN_SIMULACRUM;
    i32 offmap = addunit(t, 1, -1, -1);
    unit[offmap].ben = BEN_SIMULACRUM;
    i32 vessel = addunit(t, 1, 7, 5);
    unit[vessel].ben = BEN_SIMULACRUM;
    EXPECT_EQ(reform(u, 0), (where{7, 5, -1, -1}));
    // Asking for the place alone leaves the vessel alive; the call with kill set, next, uses it up
    // by setting its hp to UNIT_KILLEDHP.
    EXPECT_GT(unit[vessel].hp, 0);
    EXPECT_EQ(reform(u, 0, 1), (where{7, 5, -1, -1}));
    EXPECT_EQ(unit[vessel].hp, UNIT_KILLEDHP);
    // A commander's vessel must be a commander of the same name.
    i32 v2 = addunit(t, 1, 6, 6);
    // The first vessel has been killed and was no commander, so only v2 can answer from here on.
    // It is refused while the names differ and accepted once c2 is renamed.
    unit[v2].ben = BEN_SIMULACRUM;
    addcommander(u, "Morgath");
    i32 c2 = addcommander(v2, "Someone");
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
    snprintf(com[c2].name, sizeof com[c2].name, "Morgath");
    EXPECT_EQ(reform(u, 0), (where{6, 6, -1, -1}));
}

TEST_F(AfterlifeTest, PlaneImmortalsReturnToTheirPlaneForItsMasters) {
    // The value of fx_planeimmortal is the index of the home plane, and fx_reformterrain names the
    // terrain to look for there.
    i32 devil = addtype("Devil", 10, 0, 0, {{fx_planeimmortal, inferno}, {fx_reformterrain, TERR_GRAVEYARD}});
    i32 u = addunit(devil, 1, 1, 1);
    // All planes share one square array, and plane[].x is the column where a plane begins, so this
    // is the third column of the Inferno.
    i32 ix = plane[inferno].x + 2;
    own(ix, 2, PLAYER_INFERNO, TERR_GRAVEYARD);
    // Here owner is filled in: the unit comes back under PLAYER_INFERNO, not under player 1. When
    // nobody owns the graveyard, as in the last check, it does not return at all.
    EXPECT_EQ(reform(u, 0), (where{ix, 2, -1, PLAYER_INFERNO}));
    // Dying on its own plane it gets no square from that rule.
    EXPECT_EQ(reform(u, inferno), (where{-1, -1, -1, -1}));
    own(ix, 2, 16);
    EXPECT_EQ(reform(u, 0), (where{-1, -1, -1, -1}));
}

// Demons cannot be banished from the Inferno, nor undead from Hades, but each can be banished from
// the other's plane. RES_BANISHEDAWAY turns the demon's result on the main world from 2 into 1 and
// changes nothing in the Inferno.
TEST_F(AfterlifeTest, BanishmentDependsOnKindAndPlane) {
    i32 demon = addtype("Demon", 10, RES_DEMON);
    i32 undead = addtype("Ghoul", 10, RES_UNDEAD);
    i32 sent = addtype("Sent away", 10, RES_DEMON | RES_BANISHEDAWAY);
    struct Case {
        i32 type, plane, result;
    } cases[] = {
        {demon, 0, 2},        {undead, 0, 2},     {sent, 0, 1},      {human, 0, 0},      {demon, inferno, 0},
        {undead, inferno, 2}, {undead, hades, 0}, {demon, hades, 2}, {sent, inferno, 0},
    };
    for (const Case& c : cases) {
        i32 u = addunit(c.type, 1, plane[c.plane].x + 1, 1);
        EXPECT_EQ(isbanishable(u), c.result) << mondata[c.type].name << " on plane " << c.plane;
    }
    EXPECT_EQ(isbanishable(-1), 0);
    // A missing unit merely gives 0, but a unit with an invalid type stops the program with a
    // message. gtest runs the dying call in a child process, so the test itself goes on.
    i32 bad = addunit(human, 1);
    unit[bad].mnr = -1;
    EXPECT_DEATH(isbanishable(bad), "ib: bad m");
}

// A dir of 1 is up and -1 is down. Going up takes a cave wall under the unit and a plane below the
// main world; Hades allows neither way. Any direction that is not up or down, such as 0, is not
// restricted even there.
TEST_F(AfterlifeTest, PassingTheCaveWall) {
    i32 walker = addtype("Wallwalker", 10, 0, MT_PASSWALL);
    struct Case {
        const char* what;
        i32 type, plane, terrain, dir, result;
    } cases[] = {
        {"up from the main world", walker, 0, TERR_CAVEWALL, 1, 0},
        {"down from the main world", walker, 0, TERR_PLAIN, -1, 1},
        {"up from a cave wall below", walker, 1, TERR_CAVEWALL, 1, 1},
        {"up from open ground below", walker, 1, TERR_PLAIN, 1, 0},
        {"up from Hades", walker, 3, TERR_CAVEWALL, 1, 0},
        {"down from Hades", walker, 3, TERR_PLAIN, -1, 0},
        {"another direction", walker, 3, TERR_PLAIN, 0, 1},
        {"without the gift", human, 1, TERR_CAVEWALL, 1, 0},
    };
    for (const Case& c : cases) {
        i32 x = plane[c.plane].x + 2;
        // Cases on the same plane reuse this square, so its terrain is set anew each time.
        square[x][2].tnr = static_cast<i16>(c.terrain);
        i32 cnr = addcommander(addunit(c.type, 1, x, 2));
        EXPECT_EQ(canpasswall(cnr, c.dir), c.result) << c.what;
    }
    EXPECT_EQ(canpasswall(-1, -1), 0);
}

// Going down, the digger's own square must be open and without a portal. Going up, the square
// overhead decides, with a cave wall needed nearby: from forest under savanna it works, from plain
// under forest it does not.
TEST_F(AfterlifeTest, TunnellingNeedsOpenGroundAtBothEnds) {
    i32 digger = addtype("Digger", 10, 0, MT_TUNNELING);
    i32 ax = plane[agartha].x;
    struct Case {
        const char* what;
        // above is the terrain of the square overhead, or -1 when it plays no part; cavewall and
        // portal are flags.
        i32 x, y, here, above, cavewall, portal, dir, result;
    } cases[] = {
        {"down from plain", 4, 4, TERR_PLAIN, -1, 0, 0, -1, 1},
        {"down from rock ground", 4, 4, TERR_ROCKGROUND, -1, 0, 0, -1, 1},
        {"down from forest", 4, 4, TERR_FOREST, -1, 0, 0, -1, 0},
        {"down through a portal square", 4, 4, TERR_PLAIN, -1, 0, 1, -1, 0},
        {"up from the main world", 4, 4, TERR_PLAIN, -1, 1, 0, 1, 0},
        {"up under plain", ax + 4, 4, TERR_PLAIN, TERR_PLAIN, 1, 0, 1, 1},
        {"up under savanna", ax + 4, 4, TERR_FOREST, 119, 1, 0, 1, 1},
        {"up under forest", ax + 4, 4, TERR_PLAIN, TERR_FOREST, 1, 0, 1, 0},
        {"up with no cave wall near", ax + 4, 4, TERR_PLAIN, TERR_PLAIN, 0, 0, 1, 0},
        {"down from Hades", plane[hades].x + 2, 2, TERR_PLAIN, -1, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units and terrain are cleared for each case, or an earlier digger, wall or portal could
        // decide the result. The loops run over the whole array and so cover all the planes.
        resetunits();
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                square[x][y].tnr = TERR_PLAIN;
                square[x][y].portal = 0;
            }
        square[c.x][c.y].tnr = static_cast<i16>(c.here);
        square[c.x][c.y].portal = static_cast<i16>(c.portal);
        // Agartha lies under the main world column for column, so taking off its first column
        // gives the square above: ax + 4 is under 4.
        if (c.above >= 0) square[c.x - ax][c.y].tnr = static_cast<i16>(c.above);
        // The wall goes beside the digger, not under it, as a neighbouring one is enough.
        if (c.cavewall) square[c.x + 1][c.y].tnr = TERR_CAVEWALL;
        // The digger follows a commander that cannot dig itself.
        i32 cnr = addcommander(addunit(human, 1, c.x, c.y));
        i32 d = addunit(digger, 1, c.x, c.y);
        unit[d].following = cnr;
        EXPECT_EQ(armycantunnel(cnr), 1);
        EXPECT_EQ(cantunnel(cnr, c.dir), c.result);
        // A follower without hit points no longer counts. It was the only digger, so the army
        // loses the ability, and cantunnel must give 0 even where it gave 1 before.
        unit[d].hp = 0;
        EXPECT_EQ(armycantunnel(cnr), 0);
        EXPECT_EQ(cantunnel(cnr, c.dir), 0);
    }
}

}  // namespace

// Plane shifting and the Void's monthly step on a world of six small planes. The moves go through
// the teleport service, which the test stands in for by moving the units and recounting squares.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "world/army.h"
#include "world/draws.h"
#include "game/unithooks.h"
#include "world/unithooks.h"
#include "world/unitfixture.h"
#include "worldgen/planeknown.h"
#include "worldgen/planeshift.h"

namespace {

// Runs unit, commander, monster and Void shifts and compares where the units end up. The shifting
// code reaches its moves through unithook, where SetUp puts two local functions that log each
// request and then carry it out on the unit table. Tests read the logs for order and number of
// requests, and the units for the result, so both logs are cleared before a new part begins.
struct move {
    i32 unr, x, y;
    bool operator==(const move&) const = default;
};
// Holds each single-unit request, including those whose target lies on no plane and which
// therefore move nothing.
std::vector<move> moves;
// One entry per square moved, as from x, from y, to x, to y.
std::vector<std::array<i32, 4>> squaremoves;

// Moves one unit to a square on a plane, as the teleport service does; nothing otherwise.
void teleportunit(i32 unr, i32 x, i32 y) {
    // Logged before the plane check, so a test can tell a refused move from one that was not asked
    // for.
    moves.push_back({unr, x, y});
    if (coord2plane(x, y) < 0) return;
    i32 ox = unit[unr].x, oy = unit[unr].y;
    unit[unr].x = x;
    unit[unr].y = y;
    // Both squares are recounted after the unit has its new position; otherwise armyhere would
    // still show it on the old square and miss it on the new one.
    calcarmyhere(ox, oy);
    calcarmyhere(x, y);
}

void teleportsquare(i32 fx, i32 fy, i32 tx, i32 ty) {
    squaremoves.push_back({fx, fy, tx, ty});
    // The whole square travels, whoever owns the units. Dead records keep their old position.
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].hp > 0 && unit[u].x == fx && unit[u].y == fy) {
            unit[u].x = tx;
            unit[u].y = ty;
        }
    calcarmyhere(fx, fy);
    calcarmyhere(tx, ty);
}

struct PlaneShiftTest : UnitFixture {
    i32 ax = 0, vx = 0;  // left edges of Agartha and the Void
    i32 imp = 0, ghoul = 0;
    void SetUp() override {
        UnitFixture::SetUp();
        ax = plane[addtestplane("Agartha", 12, 10, TERR_PLAIN)].x;
        addtestplane("Inferno", 6, 6, TERR_PLAIN);
        addtestplane("Hades", 6, 6, TERR_PLAIN);
        addtestplane("Elemental Planes", 6, 6, TERR_PLAIN);
        vx = plane[addtestplane("Void", 25, 25, TERR_VOID)].x;
        // The table is emptied, then filled by registration, and the two teleport entries are set
        // last so that they hold whatever registration put there.
        unithook = {};
        registerunithooks();
        unithook.teleportunit = teleportunit;
        unithook.teleportsquare = teleportsquare;
        moves.clear();
        squaremoves.clear();
        // Each player gets a team number of its own, so no two of them count as allies through a
        // shared team.
        for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
        imp = addtype("Imp");
        ghoul = addtype("Ghoul");
    }
    void TearDown() override {
        unithook = {};
        UnitFixture::TearDown();
    }
    i32 follower(i32 type, i32 c, i32 x, i32 y) {
        i32 u = addunit(type, 1, x, y);
        // The link is written straight into the record, which makes a follower without going
        // through any joining rules.
        unit[u].following = c;
        return u;
    }
};

TEST_F(PlaneShiftTest, OneUnitGoesToTheSameSpotOfTheOtherPlane) {
    // Plane 0 and Agartha have the same size, so the offset 3,4 is kept and only the left edge ax
    // is added.
    i32 u = addunit(imp, 1, 3, 4);
    planeshiftunit(u, 1);
    EXPECT_EQ(moves, (std::vector<move>{{u, ax + 3, 4}}));
    EXPECT_EQ(unit[u].x, ax + 3);
    // A unit on no plane is asked to move where it is, which moves nothing.
    i32 lost = addunit(imp, 1, -1, -1);
    planeshiftunit(lost, 1);
    EXPECT_EQ(moves.back(), (move{lost, -1, -1}));
    EXPECT_EQ(unit[lost].x, -1);
    moves.clear();
    // A bad unit number or a bad target plane ends the call before the teleport hook is reached.
    planeshiftunit(-1, 1);
    planeshiftunit(u, -1);
    EXPECT_TRUE(moves.empty());
}

TEST_F(PlaneShiftTest, FollowersThatFailTheRequirementsStayBehindFree) {
    // Three kinds of follower, each able to meet one requirement: the Shifter has effect 100, the
    // Walker the wall-passing movement bit, and the third gets the Hades bit on its own record.
    i32 shifter = addtype("Shifter", 10, 0, 0, {{100, 1}});
    i32 walker = addtype("Walker", 10, 0, MT_PASSWALL);
    struct Case {
        const char* what;
        // The 64-bit masks are passed as two 32-bit halves, high half first: the wall-passing bit
        // goes in as mt1 through hiword, the Hades bit as ben2 through loword. Zero in a field
        // means no demand.
        i32 fxreq;
        u32 mt1, mt2, ben1, ben2;
        std::array<bool, 3> comes;  // shifter, wall walker, Hades visitor
    } cases[] = {
        {"no requirement", 0, 0, 0, 0, 0, {true, true, true}},
        {"plane shift ability", 100, 0, 0, 0, 0, {true, false, false}},
        {"wall passing", 0, hiword(MT_PASSWALL), 0, 0, 0, {false, true, false}},
        {"visitors of Hades", 0, 0, 0, 0, loword(BEN_VISITINGHADES), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units and log start empty for each row, so followers of the row before cannot join in or
        // change the counts.
        resetunits();
        moves.clear();
        i32 body = addunit(ghoul, 1, 2, 2);
        i32 cnr = addcommander(body);
        const i32 f[] = {follower(shifter, cnr, 2, 2), follower(walker, cnr, 2, 2), follower(ghoul, cnr, 2, 2)};
        unit[f[2]].ben = BEN_VISITINGHADES;
        // A dead follower is passed over: it is neither moved nor set free, so its link to the
        // commander must remain.
        i32 dead = follower(imp, cnr, 2, 2);
        unit[dead].hp = 0;
        i32 stranger = addunit(imp, 1, 2, 2);
        planeshiftcom(cnr, 1, c.fxreq, c.mt1, c.mt2, c.ben1, c.ben2);
        // A follower that qualifies lands at ax + 2 and keeps its commander; one that does not
        // stays at 2 and has following set to -1.
        for (i32 k = 0; k < 3; k++) {
            EXPECT_EQ(unit[f[k]].x, c.comes[k] ? ax + 2 : 2) << k;
            EXPECT_EQ(unit[f[k]].following, c.comes[k] ? cnr : -1) << k;
        }
        EXPECT_EQ(unit[body].x, ax + 2);  // the commander goes whatever it can do
        // The commander's own move is the last one requested, after those of the followers, so the
        // order of the log matters here.
        EXPECT_EQ(moves.back().unr, body);
        EXPECT_EQ(unit[dead].following, cnr);
        EXPECT_EQ(unit[stranger].x, 2);
    }
    // Without a unit on a plane nothing moves.
    moves.clear();
    // The commander's unit stands at -1,-1, on no plane, and that alone stops the shift even
    // though nothing is required.
    i32 nowhere = addcommander(addunit(ghoul, 1, -1, -1));
    planeshiftcom(nowhere, 1, 0, 0, 0, 0, 0);
    planeshiftcom(-1, 1, 0, 0, 0, 0, 0);
    EXPECT_TRUE(moves.empty());
}

TEST_F(PlaneShiftTest, MonstersOfOneKindShiftByChance) {
    std::vector<i32> imps;
    // Three Imps share one square and a fourth stands alone, so the count of draws separates
    // squares from units.
    for (i32 k = 0; k < 3; k++) imps.push_back(addunit(imp, 16, 2, 2));
    imps.push_back(addunit(imp, 16, 7, 3));
    i32 g = addunit(ghoul, 16, 2, 2);
    // A type whose name differs only in case must stay, so the name match is exact.
    i32 lower = addunit(addtype("imp"), 16, 2, 2);
    recalcarmyhere();
    RANDOMIZE(5);
    randstate s = saverand();
    // With 0 as the first chance no square passes, and the 120 squares cost 120 draws. With 100 in
    // the next call the four Imps add one each, 124 in all; the Ghoul and the lower-case type add
    // none.
    planeshiftmonsters(0, 1, 0, 100, "Imp");
    EXPECT_EQ(drawssince(s), 12 * 10);  // one per square, the empty ones too
    EXPECT_TRUE(moves.empty());
    s = saverand();
    planeshiftmonsters(0, 1, 100, 100, "Imp");
    EXPECT_EQ(drawssince(s), 12 * 10 + 4);  // and one per matching unit
    for (i32 u : imps) EXPECT_EQ(coord2plane(unit[u].x, unit[u].y), 1);
    EXPECT_EQ(unit[imps[3]].x, ax + 7);
    EXPECT_EQ(unit[g].x, 2);
    EXPECT_EQ(unit[lower].x, 2);
    moves.clear();
    s = saverand();
    // A source or target plane of -1 returns before the first draw, so the random sequence is
    // untouched.
    planeshiftmonsters(-1, 1, 100, 100, "Imp");
    planeshiftmonsters(0, -1, 100, 100, "Imp");
    EXPECT_EQ(drawssince(s), 0);
}

TEST_F(PlaneShiftTest, TheVoidForgetsAndScattersThePlayersArmies) {
    const i32 vw = plane[PLANE_VOID].w;
    square[vx + 4][4].knownby[1] = 2;
    square[vx + 20][20].knownby[7] = 3;
    square[3][3].knownby[1] = 1;
    updateplanesknownby(-1);
    // This question also stores the answer in the cache, which the check after the loop depends
    // on.
    ASSERT_EQ(planeknownby(1, PLANE_VOID), 1);
    // Two units of one player share a square. They must travel as one army, so their positions are
    // compared after each month.
    i32 player = addunit(imp, 1, vx + 4, 4);
    i32 player2 = addunit(imp, 1, vx + 4, 4);
    // The units of owners 16 and 18 are not moved by the monthly step and must still stand where
    // they were put.
    i32 indep = addunit(imp, 16, vx + 10, 10);
    i32 horror = addunit(imp, 18, vx + 12, 12);
    recalcarmyhere();
    std::set<std::pair<i32, i32>> landed;
    for (i32 month = 0; month < 40; month++) {
        updatethevoid();
        EXPECT_EQ(unit[player].x, unit[player2].x);
        EXPECT_EQ(unit[player].y, unit[player2].y);
        landed.insert({unit[player].x - vx, unit[player].y});
    }
    EXPECT_GT(squaremoves.size(), 3u);
    // The Void is 25 x 25, so landings must lie in 3 to 21 on both axes. The start square 4,4 is
    // inside that range too, and months without a jump pass as well.
    for (auto [x, y] : landed) {
        EXPECT_GE(x, 3);
        EXPECT_LE(x, vw - 4);
        EXPECT_GE(y, 3);
        EXPECT_LE(y, 25 - 4);
    }
    for (const auto& m : squaremoves) EXPECT_NE(std::pair(m[0], m[1]), std::pair(vx + 10, 10));
    EXPECT_EQ(unit[indep].x, vx + 10);
    EXPECT_EQ(unit[horror].x, vx + 12);
    for (i32 x = vx; x < vx + vw; x++)
        for (i32 y = 0; y < 25; y++)
            for (i32 p = 0; p < MAXPLAYERS; p++) ASSERT_EQ(square[x][y].knownby[p], 0);
    // Forgetting is limited to the Void; what player 1 knows on the main plane is kept.
    EXPECT_EQ(square[3][3].knownby[1], 1);
    EXPECT_EQ(planeknownby(1, PLANE_VOID), 1);  // cached until marked stale
    updateplanesknownby(1);
    EXPECT_EQ(planeknownby(1, PLANE_VOID), 0);
}

TEST_F(PlaneShiftTest, TheVoidDrawsOnlyForPlayersArmies) {
    // An army of the independents alone costs no draw at all, not even the chance to jump.
    addunit(imp, 16, vx + 10, 10);
    recalcarmyhere();
    RANDOMIZE(9);
    randstate s = saverand();
    updatethevoid();
    EXPECT_EQ(drawssince(s), 0);
    addunit(imp, 2, vx + 5, 5);
    recalcarmyhere();
    // The army is not put back between seeds, so each month starts where the last one left it. The
    // formula below does not depend on the starting square.
    for (u32 seed = 0; seed < 60; seed++) {
        RANDOMIZE(seed);
        squaremoves.clear();
        s = saverand();
        updatethevoid();
        // Each visit of the army's square costs the chance, each jump two target draws; an army that
        // lands further on in the scan is visited again.
        long later = 0;
        // The scan goes row by row, and along x within a row. A landing in a lower row, or further
        // right in the same row, is therefore still ahead of it.
        for (const auto& m : squaremoves) later += m[3] > m[1] || (m[3] == m[1] && m[2] > m[0]);
        // Without a jump the month costs 1 draw. One jump back costs 1 + 2 = 3, and one jump
        // forward 1 + 1 + 2 = 4 if the second visit does not jump again.
        EXPECT_EQ(drawssince(s), 1 + later + 2 * static_cast<long>(squaremoves.size()));
    }
}

}  // namespace

// Damage outside the round loop: deaths, corpses, commanders and the recount of the square.
#include <gtest/gtest.h>

#include "battle/damage.h"
#include "world/unitfixture.h"

namespace {

// Checks what a death leaves behind on the map square. One test passes bodies to leavecorpse and
// reads the corpse counters; the other kills units with hit2 and hit, then reads commander links,
// army counts and corpses. The second is one running sequence, so its later counts rest on the
// earlier deaths.
struct DamageTest : UnitFixture {};

TEST_F(DamageTest, CorpsesByKind) {
    struct {
        u64 res;
        i16 hp;
        i32 kind;  // -1 none
    } cases[] = {
        {RES_HUMANOID, 10, 1}, {RES_HUMANOID | LO(13), 10, 0},     {RES_ANIMAL, 19, 3},
        {RES_ANIMAL, 20, 4},   {RES_ANIMAL | RES_HUMANOID, 10, 3}, {RES_UNDEAD, 10, -1},
    };
    for (auto c : cases) {
        resetunits();
        nexttype = FIRSTTYPE;
        for (i16& d : square[2][2].dead) d = 0;
        i32 u = addunit(addtype("T", c.hp, c.res), 0, 2, 2);
        leavecorpse(u);
        // Kind -1 matches no k, so such a body must leave all five counters at 0.
        for (i32 k = 0; k < 5; k++) EXPECT_EQ(square[2][2].dead[k], k == c.kind ? 1 : 0) << c.kind;
    }
}

TEST_F(DamageTest, DeathOutsideBattleFreesTheCommanderAndRecounts) {
    i32 human = addtype("Man", 10, RES_HUMANOID);
    i32 body = addunit(human, 3, 4, 4);
    i32 c = addcommander(body);
    cult[3].maincom = c;
    i32 f = addunit(human, 3, 6, 6);
    unit[f].following = c;
    addunit(human, 5, 4, 4);
    calcarmyhere(4, 4);
    ASSERT_EQ(getarmyhere(4, 4), -1);
    hit2(body, 4);
    EXPECT_EQ(unit[body].hp, 6);
    hit2(body, 9999);  // a death that leaves no corpse
    EXPECT_EQ(square[4][4].dead[1], 0);
    EXPECT_EQ(com[c].unr, -1);
    EXPECT_EQ(cult[3].maincom, -1);
    EXPECT_EQ(unit[f].following, -1);
    // Of the two units placed here only owner 5's is still alive, so the count is 1 and the
    // defender is 5.
    EXPECT_EQ(armyhere[4][4], 1);
    EXPECT_EQ(square[4][4].defender, 5);
    i32 g = addunit(human, 5, 4, 4);
    hit2(g, 20);
    EXPECT_EQ(square[4][4].dead[1], 1);

    i32 h = addunit(human, 5, 5, 5);
    i32 ch = addcommander(h);
    hit(h, 9999);
    EXPECT_LE(unit[h].hp, 0);
    EXPECT_EQ(com[ch].unr, -1);
    EXPECT_EQ(square[5][5].dead[1], 1);
    EXPECT_EQ(getarmyhere(5, 5), 0);
}

}  // namespace

// Summon strings on a fixture world: the parts counted, the one control draw, the dice code, the
// corpse deviation and the terrain prefix of a ritual's strings; and the repeat rituals.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "base/switches.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/ritualexec.h"
#include "magic/summoning.h"
#include "magic/summonstr.h"
#include "world/movement.h"
#include "world/resources.h"
#include "world/rulesfixture.h"

namespace {

struct randstate {
    i32 pos, shift;
    u32 x;
    bool operator==(const randstate&) const = default;
};
randstate nowrand() { return {randtabpos, randshift, randxor}; }

struct SummonStrTest : RulesFixture {
    void SetUp() override {
        RulesFixture::SetUp();
        initrituals();
        addtype("Imp");
        addtype("Harlequin");
    }
};

// One control draw decides the whole string; then each part is summoned with that control value
// (each summoning rolls it against the table generator itself).
TEST_F(SummonStrTest, PartsFoundAndOneControlDraw) {
    i32 u = addunit(addtype("Caster"), 1, 2, 2);
    struct part {
        const char* name;
        i32 count;
    };
    struct cs {
        const char* str;
        i32 chance, found, draws;
        std::vector<part> summoned;  // the parts that make units, in order
    };
    const cs cases[] = {
        {"0*Imp & 3*Harlequin & 2*Nobody", 50, 2, 1, {{"Harlequin", 3}}},
        {"0*Imp & 3*Harlequin", 999, 2, 0, {{"Harlequin", 3}}},  // 900 and above: no draw
        {"2*Nobody", 50, 0, 0, {}},                              // no known monster: no draw
        {"c*Imp", 0, 1, 1, {{"Imp", -1}}},
    };
    for (const cs& c : cases) {
        RANDOMIZE(11);
        i32 control = c.chance;
        for (i32 k = 0; k < c.draws; k++) control = GFARAND(100) < c.chance ? 100 : 0;
        for (const part& p : c.summoned) summoning2(u, p.name, control, p.count, 16);
        randstate expected = nowrand();
        RANDOMIZE(11);
        EXPECT_EQ(summonstr(u, 100, c.str, c.chance, 100, 0, 16), c.found) << c.str;
        EXPECT_TRUE(nowrand() == expected) << c.str;
    }
    EXPECT_EQ(summonstr(-1, 100, "2*Imp", 50, 100, 0, 16), 0);
}

TEST_F(SummonStrTest, RollnoaDrawsItsDice) {
    EXPECT_EQ(rollnoa(0), 1);
    EXPECT_EQ(rollnoa(-3), 0);
    RANDOMIZE(5);
    i32 a = rollnoa(1234);
    RANDOMIZE(5);
    i32 b = 4 + dice(3, 3);
    b += dice(6, 2);
    b += dice(10, 1);
    EXPECT_EQ(a, b);
    RANDOMIZE(5);
    a = rollnoa(12000);
    RANDOMIZE(5);
    EXPECT_EQ(a, dice(10, 2) - 1);
}

TEST_F(SummonStrTest, DeadDeviationFindsCorpsesAndAvoidsTheCaster) {
    i32 x = 4, y = 4;
    deaddeviation(2, 100, &x, &y, -1, -1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    square[5][3].dead[1] = 6;
    square[4][4].dead[1] = 50;  // the caster's square: avoided
    x = y = 4;
    deaddeviation(2, 200, &x, &y, 4, 4);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
}

// Horrors come to the square nearby whose living units lure them most (fx 149 summed), else to the
// square itself or, one time in four, a neighbour of it; never off the map.
TEST_F(SummonStrTest, HorrorDeviationFollowsTheStrongestLure) {
    const i32 lure = addtype("Horror Lure", 10, 0, 0, {{fx_attracthorrors, 1}});
    const i32 biglure = addtype("Great Horror Lure", 10, 0, 0, {{fx_attracthorrors, 3}});
    struct Case {
        const char* what;
        std::vector<std::array<i32, 3>> lures;  // x, y, type
        i32 x, y, radius;
        i32 wantx, wanty;  // -1: within one square of the start
    };
    const Case cases[] = {
        {"no lure", {}, 4, 4, 3, -1, -1},
        {"a lure in reach", {{6, 2, lure}}, 4, 4, 3, 6, 2},
        {"a lure out of reach", {{9, 9, lure}}, 4, 4, 3, -1, -1},
        {"the stronger of two lures", {{5, 5, lure}, {2, 3, biglure}}, 4, 4, 3, 2, 3},
        {"two units lure more than one", {{5, 5, lure}, {5, 5, lure}, {3, 3, lure}}, 4, 4, 2, 5, 5},
        {"a dead lure does not", {{6, 2, -lure}}, 4, 4, 3, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetunits();
        for (const auto& l : k.lures) {
            const i32 u = addunit(l[2] < 0 ? -l[2] : l[2], 16, l[0], l[1]);
            if (l[2] < 0) unit[u].hp = 0;
        }
        for (u32 seed = 1; seed <= 20; seed++) {
            RANDOMIZE(seed);
            i32 x = k.x, y = k.y;
            horrordeviation(k.radius, 1000, &x, &y);
            if (k.wantx >= 0) {
                EXPECT_EQ(x, k.wantx) << "seed " << seed;
                EXPECT_EQ(y, k.wanty) << "seed " << seed;
            } else {
                EXPECT_LE(std::abs(x - k.x), 1) << "seed " << seed;
                EXPECT_LE(std::abs(y - k.y), 1) << "seed " << seed;
            }
        }
    }
    // At the corner of the world every answer stays on the map.
    resetunits();
    for (u32 seed = 1; seed <= 50; seed++) {
        RANDOMIZE(seed);
        i32 x = 0, y = 0;
        horrordeviation(3, 20, &x, &y);
        EXPECT_TRUE(onmap(x, y)) << x << "," << y;
    }
}

// "Lesser Ceremony to Baal": its Mazzik and Se'ir strings hold the prefix "(117)", the Desert.
TEST_F(SummonStrTest, TerrainPrefixRefusesStringsOffItsTerrain) {
    constexpr i32 BAAL = 159;
    ASSERT_STREQ(ritual[BAAL].name, "Lesser Ceremony to Baal");
    i32 c = addleader(addtype("Priestess", 10, 0, 0, {{508, 1}}), 1, 3, 3);
    caststate s{};
    s.cnr = c;
    s.rnr = BAAL;
    s.cx = s.cy = 3;
    bool prefixed = false;
    for (i32 k = 0; k < 200; k++) {
        choosesummonstring(s);
        EXPECT_LT(s.summonindex, 2) << "a desert string off the desert";
    }
    square[3][3].tnr = 117;
    for (i32 k = 0; k < 200; k++) {
        choosesummonstring(s);
        if (s.summonindex >= 2) {
            prefixed = true;
            EXPECT_NE(s.summon[0], '(') << "the prefix is removed";
        }
    }
    EXPECT_TRUE(prefixed);
}

// "Raven Spy" costs 5 hands of glory and no extra action points: every cast uses one point.
TEST_F(SummonStrTest, RepeatRitualsCastWhilePointsLastAndStopWhenUnpaid) {
    constexpr i32 RAVENSPY = 22;
    ASSERT_STREQ(ritual[RAVENSPY].name, "Raven Spy");
    i32 c = addleader(addtype("Necromancer", 10, 0, 0, {{501, 1}}), 1, 3, 3);
    i32 u = com[c].unr;
    unit[u].apused = static_cast<i16>(getunitapleft(u) - 2 + unit[u].apused);
    ASSERT_EQ(getunitapleft(u), 2);
    cult[1].res[RES_HANDS] = 100;
    com[c].repritual = RAVENSPY;
    com[c].replevel = 100;
    output_bool = 1;
    performrepeatrituals(1);
    EXPECT_EQ(output_bool, 1) << "restored after the silent casts";
    EXPECT_EQ(cult[1].res[RES_HANDS], 90) << "two casts";
    EXPECT_EQ(getunitapleft(u), 0);
    EXPECT_EQ(com[c].repritual, RAVENSPY) << "out of points: the repeat stays";

    unit[u].apused = 0;
    cult[1].res[RES_HANDS] = 4;
    performrepeatrituals(1);
    EXPECT_EQ(cult[1].res[RES_HANDS], 4);
    EXPECT_EQ(com[c].repritual, 0) << "an unpaid repeat is dropped";
    EXPECT_EQ(com[c].replevel, 0);

    com[c].repritual = RAVENSPY;
    cult[1].res[RES_HANDS] = 100;
    performrepeatrituals(2);
    EXPECT_EQ(cult[1].res[RES_HANDS], 100) << "another player's turn casts nothing";
}

}  // namespace

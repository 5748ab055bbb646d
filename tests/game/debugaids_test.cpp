// The unit and army checksums that compare a replayed battle with the original.
#include <gtest/gtest.h>

#include "game/debugaids.h"
#include "world/unit.h"

namespace {

// A living unit on (x, y) whose checksum is sum: every counted field 0 but hit points 1, and the
// poison counter making up the rest.
void unitwithsum(i32 u, i32 x, i32 y, i32 sum) {
    resetunit(u);
    unitrec& r = unit[u];
    r.aff = r.ben = 0;
    r.x = x;
    r.y = y;
    r.hp = 1;
    r.xp = r.kills = r.mnr = r.owner = 0;
    r.spells[0] = r.actspells[0] = r.items[0] = 0;
    r.poison = static_cast<i16>(sum - x - y - 10);
    if (highestunit < u) highestunit = u;
}

TEST(Checksums, UnitOrderMatters) {
    resetunits();
    EXPECT_EQ(unitchecksum(-1), 0);
    EXPECT_EQ(armychecksum(3, 4), 0);
    unitwithsum(0, 3, 4, 1);
    unitwithsum(1, 3, 4, 2);
    EXPECT_EQ(unitchecksum(0), 1);
    EXPECT_EQ(armychecksum(3, 4), 6);
    unitwithsum(0, 3, 4, 2);
    unitwithsum(1, 3, 4, 1);
    EXPECT_EQ(armychecksum(3, 4), 9);
    unitwithsum(2, 5, 4, 100);  // elsewhere
    unit[1].hp = 0;             // dead
    EXPECT_EQ(armychecksum(3, 4), 2);
    resetunits();
}

TEST(Checksums, EveryCountedFieldAndTheWrap) {
    resetunits();
    unitwithsum(0, 3, 4, 0);
    const i32 base = unitchecksum(0);
    unitrec& r = unit[0];
    r.aff = 0x1'0000'0005ull;  // only the low word counts
    r.ben = 0x7ull << 40 | 2;
    r.items[0] = -1;   // read as a signed value
    r.spells[1] = 99;  // only the first entry counts
    EXPECT_EQ(unitchecksum(0), base + 5 + 2 - 1);
    r.aff = 0x7fffffff;
    r.ben = 0x7fffffff;
    EXPECT_EQ(unitchecksum(0), static_cast<i32>(0xfffffffeu + static_cast<u32>(base - 1)));
    // Rotation of a negative running sum extends its sign.
    unitwithsum(1, 3, 4, 0);
    unit[0] = unit[1];
    unit[0].poison = static_cast<i16>(unit[0].poison - 0x4000);  // checksum -0x4000
    EXPECT_EQ(unitchecksum(0), -0x4000);
    // h = -0x4000, then 0 + ((h << 2) | (h >> 30)) with h >> 30 = -1: all bits set.
    EXPECT_EQ(armychecksum(3, 4), -1);
    resetunits();
}

}  // namespace

// Attacks of a unit: a held weapon takes the place of the natural damaging melee weapon.
#include <gtest/gtest.h>

#include "battle/attacks.h"
#include "battle/target.h"
#include "world/unitbits.h"
#include "world/weapon.h"
#include "world/unitfixture.h"

namespace {

struct AttacksTest : UnitFixture {};

TEST_F(AttacksTest, AHeldWeaponReplacesTheFirstDamagingMeleeWeaponWhereverItRecurs) {
    i32 claw = testweapon(1, 4);
    i32 bite = testweapon(1, 2);
    i32 touch = testweapon(1, 0);  // no damage: a drain touch
    i32 bow = testweapon(6);
    i32 sword = testweapon(1, 7);
    i32 t = addtype("Beast");
    setattacks(t, {{1, touch, 0}, {1, claw, 3}, {2, bow, 1}, {1, claw, 5}, {1, bite, 0}, {4, claw, 0}});
    i32 u = addunit(t, 0);
    i32 swordsman = addunit(t, 0);
    giveitem(swordsman, 0, additem({}, 0, 0, 0, 0, ITEM_WEAPON));
    item[unit[swordsman].items[0]].weapon = sword;
    struct {
        i32 slot, kind, plain, held;
        i64 bonus;
    } cases[] = {
        {0, 1, touch, touch, 0}, {1, 1, claw, sword, 3}, {2, 2, bow, bow, 1},
        {3, 1, claw, sword, 5},  {4, 1, bite, bite, 0},  {5, 4, claw, claw, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.slot);
        i32 kind = -7, w = -7;
        i64 bonus = -7;
        EXPECT_EQ(getattack(u, c.slot, &kind, &w, &bonus), c.plain);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(bonus, c.bonus);
        EXPECT_EQ(getattack(swordsman, c.slot, &kind, &w, &bonus), c.held);
        EXPECT_EQ(w, c.held);
        EXPECT_EQ(getmonattack(t, c.slot, nullptr, &w, nullptr), c.plain);
    }
    i32 kind = 9, w = 9;
    i64 bonus = 9;
    EXPECT_EQ(getattack(u, 6, &kind, &w, &bonus), -1);  // behind the end of the list
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(bonus, 0);
    EXPECT_EQ(getmonattack(t, 10, &kind, &w, &bonus), -1);
    EXPECT_EQ(getattack(-1, 0, &kind, &w, &bonus), -1);
    unit[u].mnr = -1;
    EXPECT_EQ(getattack(u, 0, &kind, &w, &bonus), -1);
}

// A weapon's kind restrictions make a target no useful one (-3) by its abilities; a weapon for
// males only passes over females, the same bit that gives their commanders the female names.
TEST_F(AttacksTest, KindRestrictionsPassOverTheTargetsTheyDoNotAffect) {
    const i32 att = addunit(addtype("Striker", 10), 0);
    const struct {
        const char* name;
        u32 flags, flags2;
        u64 res;
        i32 expected;
    } cases[] = {
        {"males only, a female", 0, wf2_malesonly, RES_FEMALE, -3},
        {"males only, a male", 0, wf2_malesonly, 0, 1},
        {"animals only, a man", wf_animalsonly, 0, 0, -3},
        {"animals only, an animal", wf_animalsonly, 0, RES_ANIMAL, 1},
        {"undead only, the living", wf_undeadonly, 0, 0, -3},
        {"no undead, a skeleton", wf_noundead, 0, RES_UNDEAD, -3},
        {"no restriction, a female", 0, 0, RES_FEMALE, 1},
    };
    for (const auto& c : cases) {
        const i32 w = testweapon(1, 3);
        weapon[w].flags = c.flags;
        weapon[w].flags2 = c.flags2;
        const i32 t = addunit(addtype(c.name, 10, c.res), 1);
        EXPECT_EQ(weaponisuseful(att, 1, w, 0, t), c.expected) << c.name;
    }
}

}  // namespace

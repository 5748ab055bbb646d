// The weapon table's invariants, the rows other rules rely on, and the table operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "world/weapon.h"
#include "world/monster.h"

namespace {

// Holds the static weapon table to its rules, then exercises the functions that look up, add and
// classify weapons. The read-only tests walk the records from 0 up to the end record at
// nofweapons, or compare chosen rows with literal values. The tests that add weapons or change a
// monster's attacks write to global tables, so their fixtures restore those tables afterwards;
// without that, the end record would no longer sit where the read-only tests expect it.
bool validaoe(i32 a) {
    // Zero and negative values of any size pass here. The three values from 9997 up must be
    // accepted before the chain test below, whose range stops at 9996.
    if (a <= 1 || (a >= 2 && a <= 999) || a == 9997 || a == 9998 || a == 9999) return true;
    // The remainder is the cell count, so 3005 passes with 5 cells and 3000 fails with none.
    if (a >= 1000 && a <= 4999) return a % 1000 > 0;                         // beam and cones of n cells
    if (a >= 5000 && a <= 6999) return a > 5000;                             // line
    if (a >= 7000 && a <= 8999) return a > 7000;                             // crack
    // Both parts must be above zero: 9203 splits into 3 and 2 and passes, while 9200 and 9003 each
    // lack one part and fail.
    if (a >= 9000 && a <= 9996) return a % 100 > 0 && (a - 9000) / 100 > 0;  // chain: bounces and range
    // Only values of 10000 and more get this far.
    return false;
}

// A name shorter than the prefix differs at its terminating zero, so the comparison stops there
// and the answer is false.
bool startswith(const char* s, const char* prefix) { return strncmp(s, prefix, strlen(prefix)) == 0; }

TEST(WeaponTableTest, EveryRecordKeepsTheRules) {
    // Fatal, because the loops over the table take nofweapons as the count of real records; with
    // the end record elsewhere their results would mean nothing.
    ASSERT_EQ(weapon[nofweapons].mode, weapon_endmode);
    EXPECT_STREQ(weapon[nofweapons].name, "end");
    EXPECT_EQ(weapon[nofweapons].next, -1);
    for (int n = 0; n < nofweapons; n++) {
        const weaponrec& w = weapon[n];
        SCOPED_TRACE(std::to_string(n) + " " + w.name);
        EXPECT_NE(w.mode, weapon_endmode);
        EXPECT_GT(strlen(w.name), 0u);
        EXPECT_TRUE(w.mode == 0 || w.mode == 1 || (w.mode >= 5 && w.mode <= 9) || w.mode == -9) << w.mode;
        EXPECT_GE(w.range, 0);
        EXPECT_LE(w.range, 50);
        EXPECT_GE(w.init, 0);
        EXPECT_LE(w.init, 10);
        EXPECT_GE(w.dt, 0);
        EXPECT_LE(w.dt, 23);
        EXPECT_TRUE(validaoe(w.aoe)) << w.aoe;
        EXPECT_GE(w.fly, 0);
        EXPECT_LE(w.fly, 9);
        // The value of fly decides how flyfx is read: 0 allows no picture, 1 needs a sprite
        // number, and 2 to 9 need an effect row from 1 to 211, the same range hitfx has.
        if (w.fly == 0) {
            EXPECT_EQ(w.flyfx, 0) << "a look without a missile";
        }
        if (w.fly == 1) {
            EXPECT_GT(w.flyfx, 0) << "a flying sprite needs a picture";
        }
        if (w.fly >= 2) {
            EXPECT_TRUE(w.flyfx > 0 && w.flyfx < 212) << "a trail is a visual effect row";
        }
        // Here -1 stands for no effect, and 0 is refused.
        EXPECT_TRUE(w.hitfx == -1 || (w.hitfx > 0 && w.hitfx < 212)) << w.hitfx;
        EXPECT_GE(w.dmg, 0);
        // The bits, the count or the amount come from the bonus for these types.
        if (w.dt == dt_aff || w.dt == dt_ben || w.dt == dt_summon) {
            EXPECT_EQ(w.dmg, 0);
        }
        // The rules read the argument of these types from the name and stop the program without it.
        if (w.dt == dt_summon) {
            // The prefix has 7 characters, so the length test demands at least one more behind it;
            // the prefix alone would leave no argument to read.
            EXPECT_TRUE(startswith(w.name, "Summon ") && strlen(w.name) > 7);
        }
        if (w.dt == dt_poly) {
            // The same rule with a prefix of 15 characters.
            EXPECT_TRUE(startswith(w.name, "Polymorph into ") && strlen(w.name) > 15);
        }
        if (w.dt == dt_release) {
            EXPECT_TRUE(startswith(w.name, "Release "));
        }
        // Only -1 means no follow-up. Other negative numbers are links too, so a test for next < 0
        // would be wrong here.
        if (w.next == -1) {
            EXPECT_EQ(w.nextdmg, 0) << "a follow-up bonus without a follow-up";
        }
    }
}

// Follow-ups strike on nested area lists, eight in all: a chain holds at most six follow-ups.
TEST(WeaponTableTest, FollowUpChainsEnd) {
    for (int n = 0; n < nofweapons; n++) {
        SCOPED_TRACE(std::to_string(n) + " " + weapon[n].name);
        // Starts empty for each row, so rows may share a follow-up; only a repeat within one chain
        // counts as a loop.
        bool seen[nofweapons] = {};
        seen[n] = true;
        int depth = 0;
        int from = n;
        while (weapon[from].next != -1) {
            int next = weapon[from].next;
            ASSERT_NE(next, 0) << "0 never chains";
            // A negative link names its row by magnitude: row 286 holds -50 and leads to row 50.
            // Since -1 ends the chain, row 1 can be reached only through a positive link.
            int f = next < 0 ? -next : next;
            // Must come before seen[f] is touched, as the array has just nofweapons entries.
            ASSERT_LT(f, nofweapons) << "follow-up " << next << " does not exist";
            // This is also what ends the walk on a cycle; a non-fatal check would leave the while
            // loop running forever.
            ASSERT_FALSE(seen[f]) << "follow-up " << f << " loops";
            seen[f] = true;
            // A follow-up without damage of its own acts only on the bonus its link gives it.
            if (weapon[f].dmg == 0) {
                // The bonus belongs to the link, so it is read from the striking row, before from
                // moves on to f.
                EXPECT_GT(weapon[from].nextdmg, 0) << "follow-up " << f << " can do nothing";
            }
            depth++;
            from = f;
        }
        EXPECT_LE(depth, 6);
    }
}

// The rows below are filled by position, so adding or moving a field here shifts their values.
// Note that flags2 stands before flags: in row 291, 0x800 is flags2 and 0xa0 is flags.
struct fixedrow {
    int nr;
    const char* name;
    i32 mode, range, init, dt;
    i64 dmg;
    i32 aoe;
    u32 flags2, flags;
    i32 fly, flyfx, launchsnd, hitfx, hitsnd, next;
    i64 nextdmg;
};

// Rows that rules strike by number, and the three rows that calibrate the scale.
const fixedrow fixedrows[] = {
    {15, "aff (mr)", 9, 8, 4, 12, 0, 1, 0, 0x20, 0, 0, -1, -1, -1, -1, 0},
    {35, "Poison", 1, 1, 4, 9, 0, 1, 0, 0x80, 0, 0, -1, -1, -1, -1, 0},
    {90, "Heat Aura", 1, 1, 4, 4, 0, 1, 0, 0x200000, 0, 0, -1, 68, -1, -1, 0},
    {91, "Cold Aura", 1, 1, 4, 5, 0, 1, 0, 0x400080, 0, 0, -1, 12, -1, -1, 0},
    {92, "Poison Aura", 1, 1, 4, 9, 0, 1, 0, 0x80, 0, 0, -1, 7, -1, -1, 0},
    {96, "Charge", 1, 1, 1, 2, 0, 1, 0, 0x1000, 0, 0, -1, -1, 84, -1, 0},
    {163, "Seduction Aura", 1, 1, 4, 14, 0, 1, 0, 0x40020, 0, 0, -1, 68, -1, -1, 0},
    {174, "Fire", 1, 1, 4, 4, 0, 1, 0, 0, 0, 0, -1, -1, -1, -1, 0},
    {202, "Terrain Fire", 1, 1, 4, 4, 0, 1, 0, 0x180, 0, 0, -1, -1, 1, -1, 0},
    {283, "Poison Explosion", 0, 0, 4, 9, 0, 25, 0, 0x80, 2, 62, 22, 7, 22, -1, 0},
    {284, "Fire Explosion", 0, 0, 4, 4, 0, 25, 0, 0, 2, 66, 16, 68, 68, -1, 0},
    {285, "Shard Explosion", 0, 0, 4, 3, 0, 25, 0, 0, 1, 33, 21, 27, 21, -1, 0},
    {286, "Putrid Explosion", 0, 0, 4, 7, 0, 25, 0, 0, 2, 203, 22, 205, -1, -50, 1},
    {291, "Petrification", 1, 1, 4, 7, 0, 1, 0x800, 0xa0, 0, 0, -1, 12, -1, -1, 0},
    {339, "Hypnotizing Dance", 9, 5, 1, 19, 0, 1, 0, 0x94, 8, 122, 29, -1, -1, -1, 0},
    {423, "Cause Disease", 1, 8, 4, 12, 0, 1, 0, 0x20, 0, 0, -1, -1, -1, -1, 0},
    {482, "Shock Aura", 1, 1, 4, 6, 0, 1, 0, 0x400080, 0, 0, -1, 12, -1, -1, 0},
    {706, "Wall of Torment", 1, 1, 4, 7, 0, 1, 0, 0, 0, 0, -1, -1, 1, -1, 0},
    {715, "Terrain Poison", 1, 1, 4, 7, 0, 1, 0x100, 0x80, 0, 0, -1, -1, 1, -1, 0},
};

TEST(WeaponTableTest, RowsTheRulesNameKeepTheirValues) {
    for (const fixedrow& f : fixedrows) {
        const weaponrec& w = weapon[f.nr];
        SCOPED_TRACE(f.nr);
        EXPECT_STREQ(w.name, f.name);
        EXPECT_EQ(w.mode, f.mode);
        EXPECT_EQ(w.range, f.range);
        EXPECT_EQ(w.init, f.init);
        EXPECT_EQ(w.dt, f.dt);
        EXPECT_EQ(w.dmg, f.dmg);
        EXPECT_EQ(w.aoe, f.aoe);
        EXPECT_EQ(w.flags2, f.flags2);
        EXPECT_EQ(w.flags, f.flags);
        EXPECT_EQ(w.fly, f.fly);
        EXPECT_EQ(w.flyfx, f.flyfx);
        EXPECT_EQ(w.launchsnd, f.launchsnd);
        EXPECT_EQ(w.hitfx, f.hitfx);
        EXPECT_EQ(w.hitsnd, f.hitsnd);
        EXPECT_EQ(w.next, f.next);
        EXPECT_EQ(w.nextdmg, f.nextdmg);
    }
    // For the three calibrating rows only the fields listed are pinned; the others may change
    // without failing this test.
    const weaponrec& fist = weapon[0];
    EXPECT_STREQ(fist.name, "Fist");
    EXPECT_EQ(fist.mode, 1);
    EXPECT_EQ(fist.range, 1);
    EXPECT_EQ(fist.init, 2);
    EXPECT_EQ(fist.dt, dt_blunt);
    EXPECT_EQ(fist.dmg, 1);
    EXPECT_EQ(fist.aoe, 1);
    EXPECT_EQ(fist.flags, 0x1000u);
    EXPECT_EQ(fist.hitsnd, 1);
    const weaponrec& crossbow = weapon[9];
    EXPECT_STREQ(crossbow.name, "Crossbow");
    EXPECT_EQ(crossbow.range, 5);
    EXPECT_EQ(crossbow.init, 2);
    EXPECT_EQ(crossbow.dt, dt_pierce);
    EXPECT_EQ(crossbow.dmg, 5);
    EXPECT_EQ(crossbow.flags2, 0x4u);
    EXPECT_EQ(crossbow.flags, 0x20001004u);
    EXPECT_EQ(crossbow.fly, 1);
    EXPECT_EQ(crossbow.flyfx, 14);
    EXPECT_EQ(crossbow.launchsnd, 13);
    const weaponrec& longbow = weapon[28];
    EXPECT_STREQ(longbow.name, "Longbow");
    EXPECT_EQ(longbow.range, 6);
    EXPECT_EQ(longbow.dt, dt_pierce);
    EXPECT_EQ(longbow.dmg, 4);
    EXPECT_EQ(longbow.flags2, 0x6u);
    EXPECT_EQ(longbow.flags, 0x20001000u);
    EXPECT_EQ(longbow.fly, 1);
    EXPECT_EQ(longbow.launchsnd, 14);
    EXPECT_STREQ(weapon[735].name, "Minor Earthquake");
}

TEST(WeaponTableTest, DamageTypeNames) {
    // 23 is the highest damage type a record may have; the two entries behind it share a filler
    // name.
    EXPECT_STREQ(dmgtypename[0], "nil dmg type");
    EXPECT_STREQ(dmgtypename[8], "Fear effect");
    EXPECT_STREQ(dmgtypename[23], "banishment");
    EXPECT_STREQ(dmgtypename[24], "dt...");
    EXPECT_STREQ(dmgtypename[25], "dt...");
}

class WeaponOpsTest : public ::testing::Test {
protected:
    // newweapon writes into the global table and moves its end record, so each test must hand back
    // the original rows.
    void TearDown() override { resetweapons(); }
};

// "end" must give -1 although the end record bears that name: the search stops before that record.
TEST_F(WeaponOpsTest, NameLookupIgnoresCaseAndFindsTheFirst) {
    struct {
        const char* name;
        i32 nr;
    } cases[] = {
        {"fist", 0},
        {"FIST", 0},
        {"Charm", 52},
        {"poison dagger", 146},
        {"Fiery Breath", 83},
        {"Minor Earthquake", 735},
        {"end", -1},
        {"", -1},
        {"No Such Weapon", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(weaponname2nbr(c.name), c.nr) << (c.name ? c.name : "null");
}

TEST_F(WeaponOpsTest, NewWeaponTakesTheEndSlot) {
    weapon[nofweapons].range = 4;  // the slot's own range, initiative and missile fields stay
    weapon[nofweapons].fly = 2;
    // The new weapon overwrites the end record, so the number returned is the old count.
    EXPECT_EQ(newweapon("Glass Sword"), nofweapons);
    const weaponrec& w = weapon[nofweapons];
    EXPECT_STREQ(w.name, "Glass Sword");
    EXPECT_EQ(w.mode, 1);
    EXPECT_EQ(w.dt, dt_pierce);
    EXPECT_EQ(w.dmg, 0);
    EXPECT_EQ(w.aoe, 1);
    EXPECT_EQ(w.flags, 0u);
    EXPECT_EQ(w.flags2, 0u);
    EXPECT_EQ(w.hitfx, -1);
    EXPECT_EQ(w.hitsnd, 1);
    EXPECT_EQ(w.next, -1);
    EXPECT_EQ(w.nextdmg, 0);
    EXPECT_EQ(w.range, 4);
    // Neither this nor launchsnd was set above; both values come from the end record whose slot
    // was taken.
    EXPECT_EQ(w.init, 0);
    EXPECT_EQ(w.fly, 2);
    EXPECT_EQ(w.launchsnd, -1);
    EXPECT_EQ(weapon[nofweapons + 1].mode, weapon_endmode);
    EXPECT_EQ(weapon[nofweapons + 1].next, -1);
    // Finding the new row shows that the search runs to the moved end record, not to the fixed
    // nofweapons.
    EXPECT_EQ(weaponname2nbr("glass sword"), nofweapons);

    // A name of 80 characters is cut to 63 rather than refused, and the weapon is still added.
    std::string longname(80, 'x');
    i32 n = newweapon(longname.c_str());
    ASSERT_EQ(n, nofweapons + 1);
    EXPECT_EQ(strlen(weapon[n].name), 63u);
}

TEST_F(WeaponOpsTest, NewWeaponStopsAtTheLastSlot) {
    // Fills slots up to maxweapons - 3, leaving room for one weapon and the end record.
    for (int n = nofweapons; n < maxweapons - 2; n++) ASSERT_EQ(newweapon("filler"), n);
    // 998 records in use: one more fits and the end record moves to the last slot.
    EXPECT_EQ(newweapon("last"), maxweapons - 2);
    EXPECT_EQ(weapon[maxweapons - 1].mode, weapon_endmode);
    // 999 in use: refused, nothing changes.
    EXPECT_EQ(newweapon("one too many"), -1);
    EXPECT_EQ(weapon[maxweapons - 1].mode, weapon_endmode);
    EXPECT_EQ(weaponname2nbr("one too many"), -1);
    resetweapons();
    EXPECT_EQ(weapon[nofweapons].mode, weapon_endmode);
    // The reset also clears the filler behind the end record, not just the end mark.
    EXPECT_EQ(weapon[nofweapons + 1].mode, 0);
}

class AddWeaponTest : public ::testing::Test {
protected:
    // Restoring beforehand as well means these tests do not depend on what earlier ones left in
    // the monster table.
    void SetUp() override { restoremonsters(); }
    void TearDown() override { restoremonsters(); }
};

TEST_F(AddWeaponTest, AppendsBehindTheLastSlotAndEndsTheList) {
    monattack* att = mondata[11].att;  // Spearman: one spear thrust
    ASSERT_EQ(att[0].kind, 1);
    ASSERT_EQ(att[1].kind, 0);
    // If addweapon wrote only its own slot, this leftover would become a third attack.
    att[2].kind = 9;  // a stale slot behind the end of the list
    addweapon(11, 2, 7, 1);
    EXPECT_EQ(att[1].kind, 2);
    EXPECT_EQ(att[1].weapon, 7);
    EXPECT_EQ(att[1].bonus, 1);
    EXPECT_EQ(att[2].kind, 0) << "the list must end behind the new slot";
    EXPECT_EQ(att[0].weapon, 4) << "earlier slots stay";
}

TEST_F(AddWeaponTest, LeavesFullOrInvalidRequestsAlone) {
    monattack* att = mondata[11].att;
    // Slot 0 is already in use, so this leaves just the last slot free.
    for (int slot = 1; slot < MONATTACKS - 1; slot++) att[slot] = {1, 4, 0};
    addweapon(11, 1, 2, 5);  // the tenth slot: written, nothing behind it
    EXPECT_EQ(att[MONATTACKS - 1].weapon, 2);
    // Copied after the last valid call and compared whole, so a write past the attack list into
    // another field of the record would show too.
    monrec before = mondata[11];
    addweapon(11, 1, 3, 0);
    EXPECT_EQ(memcmp(&before, &mondata[11], sizeof before), 0) << "all ten slots are used";

    monrec archer = mondata[12];
    for (auto [mnr, kind, w, bonus] :
         {std::array<i32, 4>{-1, 1, 2, 0}, {12, -1, 2, 0}, {12, 1, -1, 0}, {12, 1, 2, -1}, {MAXMONSTERS, 1, 2, 0}}) {
        // Each request has one bad argument: a negative in each position in turn, then a monster
        // number just past the table. Record 12 is the one compared, as the middle three requests
        // name it.
        addweapon(mnr, kind, w, bonus);
    }
    EXPECT_EQ(memcmp(&archer, &mondata[12], sizeof archer), 0);
}

TEST(WeaponKindTest, SpellAndRangedKinds) {
    // The range runs one step past the highest listed kind and below zero, so unknown kinds are
    // shown to answer 0 to both questions. No kind is in both lists.
    for (i32 kind = -1; kind <= 22; kind++) {
        bool spell = kind == 3 || kind == 6 || kind == 14 || kind == 15 || kind == 19;
        bool ranged = kind == 2 || kind == 5 || kind == 7 || kind == 11 || kind == 18 || kind == 21;
        EXPECT_EQ(weapontypeisspell(kind), spell ? 1 : 0) << kind;
        EXPECT_EQ(weapontypeisranged(kind), ranged ? 1 : 0) << kind;
    }
}

}  // namespace

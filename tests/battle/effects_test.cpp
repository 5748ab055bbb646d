// What a weapon hit does by its damage type, the fate of the slain, afflictions and benefits,
// changes of side, on fixture units standing on a small battlefield. No display is opened.
#include <gtest/gtest.h>

#include "base/random.h"
#include "battle/afflict.h"
#include "battle/battlefield.h"
#include "battle/hiteffect.h"
#include "battle/sides.h"
#include "battle/weaponhit.h"
#include "world/attributes.h"
#include "world/equip.h"
#include "world/unitfx.h"
#include "world/unitfixture.h"

namespace {

// Drives weapon hits, afflictions, experience and changes of side on a 12 by 8 battlefield and
// reads the results back from the global unit tables. The hit tests put an attacker of owner 0
// beside a target of owner 1, seed the random generator and call weaponhit once for each table
// row. Units, weapons and the grid are global, so a row resets them before it places anything. The
// fixture declares a fight between owners 0 and 1 on square (4, 4), the square on which place
// creates its units.
struct EffectsTest : UnitFixture {
    i32 man = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        man = addtype("Fixture Man", 10, RES_HUMANOID | RES_HUMANOIDLO);
        clearbattlefield(12, 8);
        fight_active = 1;
        fight_attacker = 0;
        fight_defender = 1;
        fight_xpos = fight_ypos = 4;
        for (i16& s : summonedmons) s = 0;
        highestbattleloot = -1;
    }
    // The fight flag is global and must be dropped here, or a later test in the same program would
    // start as if a battle were running.
    void TearDown() override {
        fight_active = 0;
        UnitFixture::TearDown();
    }
    // A unit of the type for owner placed on the grid at (x, y).
    i32 place(i32 type, i32 owner, i32 x, i32 y) {
        i32 u = addunit(type, owner, 4, 4);
        setbatunit(u, x, y);
        return u;
    }
    // The name is part of the test data: "Summon Imp" and "Polymorph into Frog" carry the monster
    // that the checks then look for. snprintf cuts a name that is too long for the field and still
    // ends it with a zero.
    i32 namedweapon(const char* name, i32 dt, i64 dmg, u32 flags = 0, u32 flags2 = 0) {
        i32 w = testweapon(1, dmg, dt);
        snprintf(weapon[w].name, sizeof weapon[w].name, "%s", name);
        weapon[w].flags = flags;
        weapon[w].flags2 = flags2;
        return w;
    }
    // Counts living units only, over the table up to and including highestunit, so a slain unit of
    // the same type and owner does not add to the result.
    static i32 countowned(i32 type, i32 owner) {
        i32 n = 0;
        for (i32 u = 0; u <= highestunit; u++)
            if (unit[u].hp > 0 && unit[u].mnr == type && unit[u].owner == owner) n++;
        return n;
    }
};

// Each row pairs a damage type with a check of its own. The lambdas capture nothing, since they
// must convert to plain function pointers; whatever a check needs therefore comes in as an
// argument, and all share one signature even where they ignore most of it.
TEST_F(EffectsTest, EachDamageTypeOnAFixtureUnit) {
    // Name look-ups see the shipped table only.
    i32 toad = monname2nbr("Frog", 0), imp = monname2nbr("Imp", 0), phantasm = 1;
    ASSERT_GE(toad, 0);
    ASSERT_GE(imp, 0);
    struct Case {
        const char* name;
        i32 dt;
        i64 bonus;
        const char* wname;
        // What the hit must have done to target t (att the attacker, n0 the units before).
        bool (*done)(i32 att, i32 t, i32 n0, i32 toad, i32 imp, i32 phantasm);
    } cases[] = {
        {"slash", dt_slash, 0, "Cut", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"blunt", dt_blunt, 0, "Club", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"pierce", dt_pierce, 0, "Stab", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"fire", dt_fire, 0, "Flame", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"cold", dt_cold, 0, "Frost", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"shock", dt_shock, 0, "Spark", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"magic", dt_magic, 0, "Bolt", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"acid", dt_acid, 0, "Acid", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].hp < 10; }},
        {"fear", dt_fear, 0, "Scare",
         [](i32, i32 t, i32, i32, i32, i32) { return (unit[t].aff & (AFF_PANIC | AFF_FEAR)) != 0; }},
        {"poison", dt_poison, 0, "Venom", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].poison > 0; }},
        {"affliction", dt_aff, static_cast<i64>(AFF_CURSE), "Curse",
         [](i32, i32 t, i32, i32, i32, i32) { return (unit[t].aff & AFF_CURSE) != 0; }},
        {"benefit", dt_ben, static_cast<i64>(BEN_LUCK), "Luck",
         [](i32, i32 t, i32, i32, i32, i32) { return (unit[t].ben & BEN_LUCK) != 0; }},
        {"charm", dt_charm, 0, "Charm",
         [](i32, i32 t, i32, i32, i32, i32) { return unit[t].owner == 0 && getbatpos(t, nullptr, nullptr); }},
        {"polymorph", dt_poly, 0, "Polymorph into Frog",
         [](i32, i32 t, i32, i32 toad, i32, i32) { return unit[t].mnr == toad && unit[t].hp <= mondata[toad].hp; }},
        {"sleep", dt_sleep, 0, "Sleep", [](i32, i32 t, i32, i32, i32, i32) { return (unit[t].aff & AFF_SLEEP) != 0; }},
        {"paralyse", dt_paralyze, 0, "Hold",
         [](i32, i32 t, i32, i32, i32, i32) { return (unit[t].aff & AFF_PARALYSIS) != 0; }},
        {"summon", dt_summon, 2, "Summon Imp",
         [](i32, i32, i32, i32, i32 imp, i32) { return countowned(imp, 0) >= 1; }},
        {"enslave", dt_enslave, 0, "Enslave", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].owner == 0; }},
        {"swallow", dt_swallow, 0, "Swallow",
         [](i32 att, i32 t, i32, i32, i32, i32) { return unit[t].x == UNITX_SWALLOWED && unit[t].y == att; }},
        {"mirror", dt_mirror, 2, "Mirror", [](i32 att, i32, i32, i32, i32, i32) { return countimagesof(att) >= 1; }},
        {"corrupt", dt_corrupt, 20, "Corrupt", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].owner == 0; }},
        {"banish", dt_banish, 0, "Banish", [](i32, i32 t, i32, i32, i32, i32) { return unit[t].x == UNITX_BANISHED; }},
        {"release", dt_release, 2, "Release Phantasms",
         [](i32, i32, i32 n0, i32, i32, i32 kind) {
             // n0 was the highest unit number before the hit, so the search starts just above it
             // and sees only units that the hit itself appended.
             for (i32 u = n0 + 1; u <= highestunit; u++)
                 if (unit[u].owner == 0 && getmonfx(unit[u].mnr, fx_illusionkind) == kind) return true;
             return false;
         }},
    };
    for (const Case& c : cases) {
        resetunits();
        clearbattlefield(12, 8);
        // Rewinding the weapon counter lets each row build its weapon in the same slot instead of
        // using up a new one.
        nextweapon = FIRSTWEAPON;
        for (i16& s : summonedmons) s = 0;
        // The banished must be a demon; the rest are plain men.
        i32 ttype = c.dt == dt_banish ? addtype("Fixture Demon", 10, RES_DEMON | RES_BANISHEDAWAY) : man;
        i32 att = place(man, 0, 2, 3);
        i32 t = place(ttype, 1, 3, 3);
        // The release needs images to let go: the attacker gets a count of 5, and its type gets
        // illusion kind 1, the value of phantasm that the check compares with.
        if (c.dt == dt_release) {
            setufx(att, fx_images, 5);
            mondata[man].fx[0] = {fx_mirrorillusions, 1};
        }
        i32 w = namedweapon(c.wname, c.dt, 12);
        // Reseeding inside the loop gives each row the same random sequence, so adding or
        // reordering rows does not change the outcome of the others.
        RANDOMIZE(11);
        i32 n0 = highestunit;
        // The bonus means something different for each type: the affliction bit for dt_aff, the
        // benefit bit for dt_ben, 2 for the summoning.
        i32 r = weaponhit(att, t, w, c.bonus, 0, 1, nullptr, 0);
        EXPECT_GT(r, 0) << c.name;
        EXPECT_TRUE(c.done(att, t, n0, toad, imp, phantasm)) << c.name;
        // The effect was written to the type, not the unit, and man is shared by all rows, so it
        // is cleared before the next one.
        mondata[man].fx[0] = {0, 0};
    }
}

TEST_F(EffectsTest, SleepersWakeOnlyFromTheTypesThatWakeThem) {
    struct {
        i32 dt;
        bool wakes;
    } cases[] = {{dt_slash, true}, {dt_fear, false}, {dt_poison, false}, {dt_paralyze, true}, {dt_sleep, false}};
    for (auto c : cases) {
        resetunits();
        clearbattlefield(12, 8);
        nextweapon = FIRSTWEAPON;
        i32 att = place(man, 0, 2, 3);
        unit[att].hp = 50;
        // With 100 hit points against a weapon of damage 3 the sleeper outlives the blow, so the
        // flag is read from a living unit.
        i32 t = place(addtype("Sleeper", 100), 1, 3, 3);
        unit[t].aff |= AFF_SLEEP;
        i32 w = namedweapon("Blow", c.dt, 3);
        RANDOMIZE(3);
        weaponhit(att, t, w, 0, 0, 1, nullptr, 0);
        EXPECT_EQ((unit[t].aff & AFF_SLEEP) == 0, c.wakes) << c.dt;
    }
}

// The victim keeps its unit number when it rises: the checks read the same t and expect a new
// type, owner 0, a place on the grid and its old item.
TEST_F(EffectsTest, TheSlainRiseInTheAttackersService) {
    i32 soulless = monname2nbr("Soulless", 0), ghoul = monname2nbr("Ghoul", 0), little = monname2nbr("Little Ghoul", 0);
    ASSERT_GE(soulless, 0);
    i32 tinyman = addtype("Tiny Man", 10, RES_HUMANOID | RES_HUMANOIDLO | RES_TINY);
    i32 smallman = addtype("Small Man", 10, RES_HUMANOID | RES_HUMANOIDLO | LO(13));
    i32 ghost = addtype("Fixture Ghost", 10, RES_UNDEAD);
    struct {
        const char* name;
        u32 flags, flags2;
        i32 victim;
        i32 becomes;  // -1 stays dead
    } cases[] = {
        {"reanimated", wf_reanimate, 0, man, soulless},
        {"undead stay dead", wf_reanimate, 0, ghost, -1},
        {"replicated", wf_replicate, 0, man, man},
        {"replication wins over the ghoul", wf_replicate, wf2_ghoulify, man, man},
        {"ghoul", 0, wf2_ghoulify, man, ghoul},
        {"small ghoul", 0, wf2_ghoulify, smallman, little},
        {"tiny stays dead", 0, wf2_ghoulify, tinyman, -1},
    };
    for (auto c : cases) {
        resetunits();
        clearbattlefield(12, 8);
        nextweapon = FIRSTWEAPON;
        i32 att = place(man, 0, 2, 3);
        i32 t = place(c.victim, 1, 3, 3);
        // One hit point against a damage of 30 makes the blow deadly, which is the condition for
        // any of these fates.
        unit[t].hp = 1;
        highestbattleloot = -1;
        // Tiny units dodge half the blows; the weapon is magic, so that it always lands.
        i32 w = namedweapon("Deathblow", dt_magic, 30, c.flags, c.flags2);
        i32 loot = FIRSTITEM;
        // The item is made only while the item table is still empty; later rows hand out the same
        // FIRSTITEM again.
        if (nextitem == FIRSTITEM) loot = additem();
        ASSERT_GE(::giveitem(t, loot), 0);
        RANDOMIZE(5);
        weaponhit(att, t, w, 0, 0, 1, nullptr, 0);
        if (c.becomes < 0) {
            EXPECT_LT(unit[t].hp, 1) << c.name;
            // A unit that stays dead has no new type, owner or place to compare, so the remaining
            // checks are skipped.
            continue;
        }
        EXPECT_GT(unit[t].hp, 0) << c.name;
        EXPECT_EQ(unit[t].mnr, c.becomes) << c.name;
        EXPECT_EQ(unit[t].owner, 0) << c.name;
        EXPECT_TRUE(getbatpos(t, nullptr, nullptr)) << c.name;
        bool back = false;
        for (i16 it : unit[t].items) back = back || it == loot;
        EXPECT_TRUE(back) << c.name << ": the dropped item comes back";
        // The list was emptied before the blow, so -1 here means that no dropped item is left on
        // it once the risen unit has its own back.
        EXPECT_EQ(highestbattleloot, -1) << c.name;
    }
}

TEST_F(EffectsTest, DrainHealsByTheDamageDealt) {
    i32 att = place(man, 0, 2, 3);
    // The numbers separate damage dealt from damage rolled: 2 + 3 gives 5, while healing by the
    // full weapon damage of 30 would go past that.
    unit[att].hp = 2;
    i32 t = place(man, 1, 3, 3);
    unit[t].hp = 3;
    i32 w = namedweapon("Drain", dt_magic, 30, wf_drain);
    RANDOMIZE(5);
    weaponhit(att, t, w, 0, 0, 1, nullptr, 0);
    EXPECT_EQ(unit[att].hp, 5) << "never more than the victim had";
}

TEST_F(EffectsTest, AfflictionsAndBenefits) {
    i32 u = addunit(man, 0);
    // Disease on a disease-immune unit leaves no trace.
    i32 immune = addunit(addtype("Immune", 10, LO(18)), 0);
    // Afflictions are 64 bits wide but are passed as two 32-bit words, the high one first; disease
    // lies in the low word.
    receiveaff(immune, 0, static_cast<u32>(AFF_DISEASE));
    EXPECT_EQ(unit[immune].aff & AFF_DISEASE, 0u);
    // The cure takes disease before blindness.
    receiveaff(u, 0, static_cast<u32>(AFF_DISEASE | AFF_BLIND));
    EXPECT_EQ(cureoneaff(u), 1);
    EXPECT_EQ(unit[u].aff & (AFF_DISEASE | AFF_BLIND), AFF_BLIND);
    EXPECT_EQ(cureoneaff(u), 1);
    // Two afflictions were given and two cures used them up, so the third call finds nothing and
    // returns 0.
    EXPECT_EQ(cureoneaff(u), 0);
    // Clearing takes the bits named in either word and no others, and nothing past the table's top.
    unit[u].aff = AFF_BLIND | AFF_NET | AFF_CURSE;
    // AFF_NET lies above bit 31, so it is shifted down into the high word, while blindness goes
    // into the low one. The curse is named in neither and must stay.
    removeaff(u, static_cast<u32>(AFF_NET >> 32), static_cast<u32>(AFF_BLIND));
    EXPECT_EQ(unit[u].aff, AFF_CURSE);
    // The slot just past highestunit is marked by hand. Asking for every bit to be removed there
    // must change nothing, and the mark is then wiped so that it cannot show up in a unit added
    // later.
    unit[highestunit + 1].aff = AFF_CURSE;
    removeaff(highestunit + 1, ~0u, ~0u);
    EXPECT_EQ(unit[highestunit + 1].aff, AFF_CURSE);
    unit[highestunit + 1].aff = 0;
    removeaff(u, 0, static_cast<u32>(AFF_CURSE));
    EXPECT_EQ(unit[u].aff, 0u);
    // Experience never below 0 nor above 9999.
    gainxp(u, -5);
    EXPECT_EQ(unit[u].xp, 0);
    gainxp(u, 20000);
    EXPECT_EQ(unit[u].xp, 9999);
    // Lasting wounds are counted; what lasts for a battle goes.
    unit[u].aff = AFF_CHESTWOUND | AFF_SLEEP | AFF_PANIC | AFF_NET | AFF_CURSE;
    unit[u].ben = BEN_LUCK | BEN_SIMULACRUM;
    unit[u].poison = 7;
    // Five afflictions are set but only the chest wound counts. The curse is not counted either,
    // yet it survives removetempeffects below, so the two functions do not sort afflictions alike.
    EXPECT_EQ(countafflictions(u), 1);
    removetempeffects(u);
    EXPECT_EQ(unit[u].aff, AFF_CHESTWOUND | AFF_CURSE);
    EXPECT_EQ(unit[u].ben, BEN_SIMULACRUM);
    EXPECT_EQ(unit[u].poison, 0);
    // A stunned unit shakes the stun off after its strike three times in four.
    i32 shaken = 0;
    RANDOMIZE(9);
    // At three in four, 400 tries give about 300 recoveries; the bounds of 250 and 350 leave wide
    // room around that. The stun is set afresh each time, so the tries do not depend on each
    // other.
    for (i32 k = 0; k < 400; k++) {
        unit[u].aff = AFF_STUN;
        doprestrikeeffects(u);
        // The stun must still be there after the step before the strike; only the step after it
        // may take it away.
        EXPECT_TRUE(unit[u].aff & AFF_STUN);
        dopoststrikeeffects(u);
        if (!(unit[u].aff & AFF_STUN)) shaken++;
    }
    EXPECT_GT(shaken, 250);
    EXPECT_LT(shaken, 350);
}

TEST_F(EffectsTest, ChangesOfSide) {
    i32 immune = addunit(addtype("Stubborn", 10, RES_CHARMIMMUNE), 1);
    // A refused change returns 0 and leaves the owner as it was. The calls below pass a master and
    // -1 in the third place, and the unit ends up with the master's owner.
    EXPECT_EQ(switchowner(immune, -1, 0, 0), 0);
    EXPECT_EQ(unit[immune].owner, 1);
    // A charmed unit follows a free commander master; an enslaved commander loses its record.
    i32 master = addunit(man, 0);
    i32 mc = addcommander(master);
    i32 victim = addunit(man, 1);
    i32 vc = addcommander(victim);
    // The last argument separates the two cases: with 0 the victim keeps its commander record,
    // with 1 the record is released and its unr becomes -1.
    EXPECT_EQ(switchowner(victim, master, -1, 0), 1);
    EXPECT_EQ(unit[victim].owner, 0);
    EXPECT_EQ(unit[victim].following, mc);
    EXPECT_EQ(com[vc].unr, victim);
    i32 slave = addunit(man, 1);
    i32 sc = addcommander(slave);
    EXPECT_EQ(switchowner(slave, master, -1, 1), 1);
    EXPECT_EQ(com[sc].unr, -1);
    // A summoned unit that flees is killed; another one leaves the battle.
    i32 summoned = place(man, 1, 5, 5);
    unit[summoned].aff |= AFF_TEMPORARY;
    fearunit(summoned);
    EXPECT_LT(unit[summoned].hp, 1);
    i32 runner = place(man, 1, 6, 5);
    fearunit(runner);
    // The runner is not killed: its x takes a marker value in place of a map column, and its grid
    // cell is empty again.
    EXPECT_EQ(unit[runner].x, UNITX_LEFTBATTLE);
    EXPECT_EQ(getbatunit(6, 5), -1);
    // Awe: the benefit and fx 21 add up.
    i32 awed = addunit(addtype("Awesome", 10, 0, 0, {{fx_awe, 2}}), 0);
    unit[awed].ben |= BEN_AWE;
    // The type gives 2 and the benefit 1, so the sum is 3.
    EXPECT_EQ(getawe(awed), 3);
}

}  // namespace

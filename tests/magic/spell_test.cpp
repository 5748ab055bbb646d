// The battle spell table, path levels and the spell books of units.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "base/random.h"
#include "game/layers.h"
#include "battle/battlefield.h"
#include "battle/spelluse.h"
#include "world/weapon.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "world/attributes.h"
#include "world/creation.h"
#include "world/monster.h"
#include "world/rulehooks.h"
#include "world/unitfixture.h"

namespace {

// Checks the spell table against the weapon and monster tables, then the lists of known and
// memorised spells that units keep. The table tests read the global spell and weapon arrays and
// filter effects through this predicate, which leans on the order of the dt constants and takes
// fear out by hand. The spell book tests build caster types in a fixture, add known spells, and
// let enforceactivespells choose the memorised ones from path level and boosts. Both lists end at
// the first negative entry. Tests that draw at random seed the generator first.
bool damaging(i32 dt) { return dt <= dt_acid && dt != dt_fear; }

struct SpellTable : WorldTest {};

TEST_F(SpellTable, EverySpellHasPathLevelWeaponAndBonus) {
    // Indexed by level 1 to 3; slot 0 stays empty.
    i32 perlevel[4] = {};
    std::map<i32, i32> perspec;
    i32 samename = 0;
    for (i32 s = 0; s < NOFSPELLS; s++) {
        const spellrec& r = spell[s];
        ASSERT_NE(r.name, nullptr) << s;
        SCOPED_TRACE(std::to_string(s) + " " + r.name);
        EXPECT_GE(r.path, 1);
        EXPECT_LE(r.path, MAXPATH);
        EXPECT_NE(r.path, 30);  // Shamanism has no spells
        EXPECT_GE(r.level, 1);
        EXPECT_LE(r.level, 3);
        EXPECT_NE(r.dmg, 0);
        // These two stop the test on failure because the value indexes the weapon array just
        // below.
        ASSERT_GE(r.weapon, 0);
        ASSERT_LT(r.weapon, nofweapons);
        const weaponrec& w = weapon[r.weapon];
        EXPECT_NE(w.mode, weapon_endmode);
        if (strcasecmp(w.name, r.name) == 0) {
            samename++;
        } else if (weaponname2nbr(r.name) >= 0) {
            // A spell that carries another weapon than one of its own name strikes exactly as one of
            // those would: only the look and the sounds may differ.
            auto sameblow = [&](const weaponrec& o) {
                // All fields that decide the blow are compared, including the follow-up weapon and
                // its bonus.
                return w.mode == o.mode && w.range == o.range && w.init == o.init && w.dt == o.dt && w.dmg == o.dmg &&
                       w.aoe == o.aoe && w.flags == o.flags && w.flags2 == o.flags2 && w.fly == o.fly &&
                       w.next == o.next && w.nextdmg == o.nextdmg;
            };
            bool found = false;
            // Several weapons can share one name, so the whole table is searched rather than just
            // the record the name lookup returns.
            for (i32 o = 0; o < nofweapons && !found; o++) {
                found = strcasecmp(weapon[o].name, r.name) == 0 && sameblow(weapon[o]);
            }
            EXPECT_TRUE(found) << "its weapon " << w.name << " strikes unlike every weapon of its name";
        }
        // The creature to call is encoded in the weapon's name: after the seven characters of
        // "Summon " the rest must be a monster name, so "Summon Imp" yields "Imp". The prefix is
        // asserted first because the next line skips it blindly.
        if (w.dt == dt_summon) {
            ASSERT_EQ(strncmp(w.name, "Summon ", 7), 0);
            EXPECT_GE(monname2nbr(w.name + 7, 0), 0);
            EXPECT_GE(r.dmg, 1);
        }
        if (damaging(w.dt)) {
            EXPECT_GE(r.dmg, 2);
        }
        perlevel[r.level]++;
        perspec[r.spec]++;
    }
    // The table ends with a marker record one past the last spell. PathsLieTogetherInTheirOrder
    // reads it as the neighbour of the last path.
    EXPECT_EQ(spell[NOFSPELLS].path, SPELLPATH_END);
    EXPECT_STREQ(spell[NOFSPELLS].name, "end");
    // The levels add up to 820, and so do the five spec counts below (698 + 100 + 14 + 4 + 4), so
    // no sixth spec value exists. Adding or changing a spell means updating both groups.
    EXPECT_EQ(perlevel[1], 291);
    EXPECT_EQ(perlevel[2], 319);
    EXPECT_EQ(perlevel[3], 210);
    EXPECT_EQ(perspec[0], 698);
    EXPECT_EQ(perspec[4], 100);
    EXPECT_EQ(perspec[1], 14);
    EXPECT_EQ(perspec[5], 4);
    EXPECT_EQ(perspec[2], 4);
    // The other 283 of the 820 spells carry a weapon of another name and went through the
    // comparison above if some weapon has the spell's name.
    EXPECT_EQ(samename, 537);
}

// For each sampled path the ends are checked by name, the range by path number, and the records on
// both sides must belong to another path.
TEST_F(SpellTable, PathsLieTogetherInTheirOrder) {
    struct {
        i32 first, last, path;
        const char *firstname, *lastname;
    } cases[] = {
        {0, 27, 38, "Disease", "Army of the Dead"},     {28, 36, 10, "Disease", "Symbol of Death"},
        {236, 238, 18, "Luck", "Battle Fortune"},       {344, 348, 49, "Lesser Banishment", "Avatar"},
        {398, 416, 3, "Flame Burst", "Pillar of Fire"}, {586, 607, 42, "Starlight", "Symbols of Insanity"},
        {782, 785, 57, "Air Shield", "Paralyze"},       {801, 819, 61, "Starlight", "Lunar Brilliance"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(pathname[c.path]);
        EXPECT_STREQ(spell[c.first].name, c.firstname);
        EXPECT_STREQ(spell[c.last].name, c.lastname);
        for (i32 s = c.first; s <= c.last; s++) EXPECT_EQ(spell[s].path, c.path) << s;
        // Record 0 has no record before it.
        if (c.first > 0) {
            EXPECT_NE(spell[c.first - 1].path, c.path);
        }
        EXPECT_NE(spell[c.last + 1].path, c.path);
        // The total over the whole table equals the length of the range, so no spell of the path
        // lies elsewhere. Records 398 to 416 give 19.
        EXPECT_EQ(nofpathspells(c.path, -1), c.last - c.first + 1);
    }
    // Here -1 stands for any path and any level; getrandomspell below does not accept it as a
    // path.
    EXPECT_EQ(nofpathspells(-1, -1), NOFSPELLS);
    EXPECT_EQ(nofpathspells(30, -1), 0);
    EXPECT_STREQ(pathname[0], "nopath");
    EXPECT_STREQ(pathname[25], "Prayers");
    EXPECT_STREQ(pathname[61], "Astrology");
}

// The spec value is a set of bits: 5 is 1 and 4 together. Path and name are both needed to find a
// record, since "Summon Fire" has 5 in path 3 but 1 in path 56.
TEST_F(SpellTable, SpecBitsOfTheNamedSpells) {
    struct {
        const char* name;
        i32 path, spec;
    } cases[] = {
        {"Summon Fire", 3, 5},     {"Summon Fire", 56, 1}, {"Mass Combustion", 51, 5}, {"Hellfire", 3, 5},
        {"Falling Flames", 13, 1}, {"Godflesh", 49, 2},    {"Enslave", 36, 2},         {"Shooting Thorns", 60, 2},
        {"Black Death", 46, 4},    {"Meteor", 61, 4},      {"Fireball", 3, 0},         {"Combustion", 51, 1},
    };
    for (auto c : cases) {
        i32 found = -1;
        for (i32 s = 0; s < NOFSPELLS; s++)
            if (spell[s].path == c.path && strcmp(spell[s].name, c.name) == 0) found = s;
        ASSERT_GE(found, 0) << c.name;
        EXPECT_EQ(spell[found].spec, c.spec) << c.name << " of " << pathname[c.path];
    }
}

TEST_F(SpellTable, PowerGrowsWithLevel) {
    // One effect at a higher level never strikes weaker, and the damaging spells of each level
    // strike harder on average than those of the level below.
    std::map<i32, std::map<i32, i64>> byweapon;  // weapon -> level -> smallest bonus
    i64 sum[4] = {};
    i32 n[4] = {};
    for (i32 s = 0; s < NOFSPELLS; s++) {
        const spellrec& r = spell[s];
        const weaponrec& w = weapon[r.weapon];
        // The predicate leaves fear out, so it is let in again here. Fear and summons take part in
        // the comparison per weapon but not in the averages.
        if (!damaging(w.dt) && w.dt != dt_summon && w.dt != dt_fear) continue;
        auto& m = byweapon[r.weapon];
        // Keeps the smallest bonus per weapon and level, so the later check compares the weakest
        // spell of one level with the weakest of the next.
        if (!m.count(r.level) || r.dmg < m[r.level]) m[r.level] = r.dmg;
        if (damaging(w.dt)) {
            sum[r.level] += r.dmg;
            n[r.level]++;
        }
    }
    // The inner map runs in rising level order and holds just the levels that occur, so a weapon
    // used at levels 1 and 3 has those two compared directly.
    for (auto& [w, m] : byweapon) {
        i64 prev = 0;
        for (auto& [level, dmg] : m) {
            EXPECT_GE(dmg, prev) << weapon[w].name << " level " << level;
            prev = dmg;
        }
    }
    // Compares the averages by cross multiplication, which avoids integer rounding. Sums of 10 and
    // 11 over 4 spells each would both divide to 2, while 40 < 44 still shows the difference.
    for (i32 l = 1; l < 3; l++) EXPECT_LT(sum[l] * n[l + 1], sum[l + 1] * n[l]) << "level " << l;
}

TEST_F(SpellTable, Lookups) {
    // The name lookup ignores case. When a name occurs more than once, as "Disease" does at
    // records 0 and 28, the first one is returned.
    EXPECT_EQ(spellname2nbr("black death"), 26);
    EXPECT_EQ(spellname2nbr("Disease"), 0);
    // A failed lookup reports on stderr, which is captured so that the message can be checked too.
    testing::internal::CaptureStderr();
    EXPECT_EQ(spellname2nbr("Frobnicate"), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("*** No spell called Frobnicate"), std::string::npos);
    RANDOMIZE(3);
    // Peeking shows the coming value without using it up, so an equal value later proves that the
    // lookups in between drew nothing.
    i32 before = peekrand(1000);
    // Three ways to have no candidate: a path without spells, a spec that path 3 lacks at level 2,
    // and a path of -1.
    EXPECT_EQ(getrandomspell(30, 1, 0), -1);
    EXPECT_EQ(getrandomspell(3, 2, 2), -1);
    EXPECT_EQ(getrandomspell(-1, 1, 0), -1);
    EXPECT_EQ(peekrand(1000), before);  // no candidate, no draw
    // Fortune Magic has one spell per level: a single candidate costs no draw either.
    EXPECT_EQ(getrandomspell(18, 2, 0), 237);
    EXPECT_EQ(peekrand(1000), before);
    for (i32 k = 0; k < 50; k++) {
        i32 s = getrandomspell(3, 3, 0);
        ASSERT_GE(s, 0);
        EXPECT_EQ(spell[s].path, 3);
        EXPECT_EQ(spell[s].level, 3);
        // A level of -1 allows all levels, and spec 2 narrows path 49 (records 344 to 348) to its
        // last two.
        s = getrandomspell(49, -1, 2);
        EXPECT_TRUE(s == 347 || s == 348) << s;
    }
}

struct SpellBookTest : UnitFixture {
    i32 caster = -1;  // a type with a melee slot before a Pyromancy slot of level 2
    void SetUp() override {
        UnitFixture::SetUp();
        connectlayers();  // an earlier fixture of the program may have cleared the hooks
        caster = addtype("Fixture Pyromancer", 10);
        // A spell slot holds the path and then the level, here path 3 at level 2. The melee slot
        // in front makes the path lookups search beyond the first attack.
        setattacks(caster, {{ATTACK_MELEE, 5, 0}, {ATTACK_SPELL, 3, 2}});
    }
    // Gathers the memorised spells up to the end mark. The set is sorted, so its first element is
    // the lowest spell number.
    static std::set<i32> memorised(i32 u) {
        std::set<i32> s;
        for (i16 k : unit[u].actspells) {
            if (k < 0) break;
            s.insert(k);
        }
        return s;
    }
};

TEST_F(SpellBookTest, PathLevelWithBoostsAndFeebleMind) {
    i32 u = addunit(caster, 0);
    EXPECT_EQ(getmagicpath(u), 3);
    EXPECT_EQ(getpathlevel(u, 3), 2);
    // A path of -1 asks for the level in the caster's own path.
    EXPECT_EQ(getpathlevel(u, -1), 2);
    EXPECT_EQ(getpathlevel(u, 4), 0);
    // Path level 2 allows three memorised spells and level 3 allows four; a path the unit does not
    // have allows none.
    EXPECT_EQ(idealnofspells(u, 3), 3);
    EXPECT_EQ(idealnofspells(u, 4), 0);
    giveitem(u, 0, additem({{fx_magicboost, 1}}));
    EXPECT_EQ(getpathlevel(u, 3), 3);
    EXPECT_EQ(getnativepathlevel(u, 3), 2);
    EXPECT_EQ(idealnofspells(u, 3), 4);
    // The value of this effect names a path. Path 3 now gets 1 from each item, 2 in all, while
    // path 4 gets just the general boost of 1.
    giveitem(u, 1, additem({{fx_pathboost, 3}}));
    EXPECT_EQ(getpathboost(u, 3), 2);
    EXPECT_EQ(getpathboost(u, 4), 1);
    // The native 2 and the boost of 2 add up to 4, yet with this flag set the level is expected to
    // be 3.
    unit[u].aff |= AFF_FEEBLEMINDED;
    EXPECT_EQ(getpathlevel(u, 3), 3);
    EXPECT_EQ(getpathlevel(-1, 3), 0);
    EXPECT_EQ(getmagicpath(-1), -1);
    i32 fighter = addunit(addtype("Fixture Fighter"), 0);
    // Attacks belong to the type, so setting them after the unit was made still affects it.
    setattacks(unit[fighter].mnr, {{ATTACK_MELEE, 5, 0}});
    EXPECT_EQ(getmagicpath(fighter), -1);
    EXPECT_EQ(getpathlevel(fighter, -1), 0);
}

TEST_F(SpellBookTest, StartSpellsAndMemorising) {
    RANDOMIZE(11);
    i32 u = addunit(caster, 0);
    learnstartspells(u);
    // Two spells are learned for each level up to the caster's own: 2 of level 1 and 2 of level 2.
    // None is memorised until enforceactivespells runs, and then three of the four fit.
    EXPECT_EQ(nofknownspells(u, 3, 1), 2);
    EXPECT_EQ(nofknownspells(u, 3, 2), 2);
    EXPECT_EQ(nofknownspells(u, -1, -1), 4);
    EXPECT_EQ(nofactivespells(u, -1), 0);
    enforceactivespells(u);
    EXPECT_EQ(nofactivespells(u, 3), 3);
    // Both spells of level 2 come first.
    for (i16 k : unit[u].spells) {
        if (k < 0) break;
        if (spell[k].level == 2) {
            EXPECT_EQ(hasactivespell(u, k), k) << spell[k].name;
        }
    }
    // A new caster made by the world rules learns and memorises through the registered hooks.
    i32 pyro = monname2nbr("Pyromancer", 0);
    ASSERT_GE(pyro, 0);
    i32 v = newunit(2, 2, 0, -1, pyro);
    ASSERT_GE(v, 0);
    EXPECT_EQ(nofknownspells(v, 3, -1), 4);
    EXPECT_EQ(nofactivespells(v, 3), 3);
    // Extra start spells of level 1, and Fortune Magic's single spell per level.
    i32 lucky = addtype("Fixture Augur", 10, 0, 0, {{fx_startspells1, 2}});
    // Two start spells of level 1 in path 7 plus the two extra ones make 4. Path 18 runs out after
    // one spell per level, so it ends at 3 whatever more is offered.
    setattacks(lucky, {{ATTACK_SPELL, 18, 3}, {ATTACK_SPELL, 7, 1}});
    i32 w = addunit(lucky, 0);
    learnstartspells(w);
    EXPECT_EQ(nofknownspells(w, 18, -1), 3);
    for (i32 l = 1; l <= 3; l++) EXPECT_EQ(nofknownspells(w, 18, l), 1);
    EXPECT_EQ(nofknownspells(w, 7, 1), 4);
}

TEST_F(SpellBookTest, ListOperations) {
    i32 u = addunit(caster, 0);
    // Returns the position in the list. Adding a known spell again gives its old position and does
    // not lengthen the list.
    EXPECT_EQ(addknownspell(u, 5), 0);
    EXPECT_EQ(addknownspell(u, 9), 1);
    EXPECT_EQ(addknownspell(u, 5), 0);
    EXPECT_EQ(nofknownspells(u, -1, -1), 2);
    // Fills the list to its limit with numbers not yet in it; after that a new spell is refused
    // with -1 and the list stays as it was.
    for (i32 s = 100; nofknownspells(u, -1, -1) < MAXKNOWNSPELLS; s++) addknownspell(u, s);
    EXPECT_EQ(addknownspell(u, 700), -1);
    EXPECT_EQ(hasknownspell(u, 700), -1);
    EXPECT_EQ(hasknownspell(u, 9), 1);
    EXPECT_EQ(hasknownspell2(u, "Strength Sap"), 0);  // record 5
    EXPECT_EQ(addknownspell(-1, 5), -1);
    EXPECT_EQ(addknownspell(u, -1), -1);
    for (i32 s : {3, 4, 5, 6, 7}) addactivespell(u, s);
    // Unlike hasknownspell, this returns the spell number and not the position: 6 stands at
    // position 3 here.
    EXPECT_EQ(hasactivespell(u, 6), 6);
    EXPECT_EQ(removeactivespell(u, 3), 0);
    // Removing closes the gap and moves the end mark up, which matters because readers stop at the
    // first negative entry.
    const i16 expect[] = {4, 5, 6, 7, -1};
    for (i32 i = 0; i < 5; i++) EXPECT_EQ(unit[u].actspells[i], expect[i]) << i;
    EXPECT_EQ(removeactivespell(u, 3), -1);
    EXPECT_EQ(hasactivespell(u, 3), -1);
    EXPECT_EQ(addactivespell2(u, "Fear"), 4);
    EXPECT_EQ(nofactivespells(u, 38), 5);
    // The death check runs in a child process, so the list of this process is not touched.
    EXPECT_DEATH(removeactivespell(u, 1000), "ras");
}

TEST_F(SpellBookTest, EnforcingFollowsThePathLevel) {
    RANDOMIZE(4);
    i32 u = addunit(caster, 0);
    // Raises the path level from 2 to 3, so four spells are allowed, and all four places go to
    // level 3.
    giveitem(u, 0, additem({{fx_magicboost, 1}}));
    for (i32 s = 398; s <= 416; s++) addknownspell(u, s);  // all of Pyromancy
    enforceactivespells(u);
    EXPECT_EQ(nofactivespells(u, 3), 4);
    i32 level3 = 0;
    for (i32 s : memorised(u)) level3 += spell[s].level == 3;
    EXPECT_EQ(level3, 4);
    // The item goes: nothing above level 2 stays and one spell fewer is kept.
    unit[u].items[0] = -1;
    enforceactivespells(u);
    EXPECT_EQ(nofactivespells(u, 3), 3);
    for (i32 s : memorised(u)) EXPECT_LE(spell[s].level, 2) << spell[s].name;
    // A memorised spell that is no longer known is dropped.
    i32 fire = *memorised(u).begin();
    // The entry is overwritten, not cleared, because a negative value would cut the list short at
    // that point.
    for (i16& k : unit[u].spells)
        if (k == fire) k = 399;  // known twice now; "fire" is forgotten
    enforceactivespells(u);
    EXPECT_EQ(hasactivespell(u, fire), -1);
    // The place that came free is filled again from the known spells, so the count stays at three.
    EXPECT_EQ(nofactivespells(u, 3), 3);
    updateactivespells(u);
    EXPECT_EQ(nofactivespells(u, 3), 3);
}

TEST_F(SpellBookTest, LearningNewSpells) {
    RANDOMIZE(8);
    i32 u = addunit(caster, 0);
    i32 s = learnnewspell(u, 3, 1);
    ASSERT_GE(s, 0);
    EXPECT_EQ(spell[s].path, 3);
    EXPECT_EQ(spell[s].level, 1);
    EXPECT_GE(hasknownspell(u, s), 0);
    EXPECT_EQ(hasactivespell(u, s), s);                    // memorised at once
    // The loop passes the spell learned above once more, which adds no second entry. With all of
    // level 1 known, the next call finds nothing to teach.
    for (i32 k = 398; k <= 403; k++) addknownspell(u, k);  // every level-1 spell of Pyromancy
    i32 known = nofknownspells(u, -1, -1);
    EXPECT_EQ(learnnewspell(u, 3, 1), -1);
    EXPECT_EQ(nofknownspells(u, -1, -1), known);
    EXPECT_EQ(learnnewspell(u, 30, 1), -1);  // a path without spells
    EXPECT_EQ(learnnewspell(u, -1, 1), -1);
    levelupspells(u, 3, 2);
    EXPECT_EQ(nofknownspells(u, 3, 2), 2);
    // The world's item rule teaches through its hook.
    hook_learnnewspell(u, 4, 1);
    EXPECT_EQ(nofknownspells(u, 4, 1), 1);
}

TEST_F(SpellBookTest, BigCastersMemoriseDisplaceSelfFirst) {
    i32 big = addtype("Fixture Illusionist", 51);
    setattacks(big, {{ATTACK_SPELL, 43, 1}});
    i32 u = addunit(big, 0);
    // The order tested here depends on the hit points, so they are confirmed before anything is
    // memorised.
    ASSERT_EQ(getmaxhp(u), 51);
    i32 displace = spellname2nbr("Displace Self");
    for (i32 s = 608; s <= 613; s++) addknownspell(u, s);
    RANDOMIZE(1);
    enforceactivespells(u);
    EXPECT_EQ(unit[u].actspells[0], displace);
    // Path level 1 allows two memorised spells out of the six known.
    EXPECT_EQ(nofactivespells(u, 43), 2);
}

TEST_F(SpellBookTest, SpellSpecAndUsefulSummons) {
    i32 u = addunit(caster, 0);
    EXPECT_EQ(getunitspellspec(u), 0);
    // Adding the spell to the known list is enough for its spec bit to show; it is not memorised
    // here.
    addknownspell(u, spellname2nbr("Falling Flames"));
    EXPECT_EQ(getunitspellspec(u) & SPELLSPEC_BURN, SPELLSPEC_BURN);
    EXPECT_EQ(getunitspellspec(-1), 0);
    i32 imp = spellname2nbr("Summon Imp");
    i32 m = monname2nbr("Imp", 0);
    ASSERT_GE(m, 0);
    summonedmons[m] = 0;
    EXPECT_EQ(spellisuseful(u, imp, -1), 1);
    summonedmons[m] = -1;  // blocked for this battle
    EXPECT_EQ(spellisuseful(u, imp, -1), 0);
    summonedmons[m] = 0;
    EXPECT_EQ(spellisuseful(u, imp, -1), 1);
    // An invalid unit or spell gives -1, distinct from the 0 for a summons that is of no use now.
    EXPECT_EQ(spellisuseful(-1, imp, -1), -1);
    EXPECT_EQ(spellisuseful(u, -1, -1), -1);
}

}  // namespace

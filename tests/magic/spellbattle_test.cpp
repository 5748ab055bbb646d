// Battles with spell casters: they learn their start spells, memorise them and cast them through
// the battle's attack path. The battle log (debug level 2) shows what was cast.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "game/layers.h"
#include "battle/battlefield.h"
#include "battle/driver.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "world/army.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unitfixture.h"

namespace {

// Puts computer-run casters and spearmen on one square, runs the real battle code and judges it by
// the text it logs. Tests first give the casters their spells, or leave them without, then call
// fightlogged, which raises the debug level and captures standard output while the fights run.
// They search the returned log for casting lines and compare them with the memorised lists. The
// fixture resets controllers and seed before each test.
struct SpellBattleTest : UnitFixture {
    i32 pyromancer = -1, spearman = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        connectlayers();  // an earlier fixture of the program may have cleared the hooks
        for (i32 p = 0; p < 2; p++) controller[p] = CONTROLLER_COMPUTER;
        pyromancer = monname2nbr("Pyromancer", 0);
        spearman = monname2nbr("Spearman", 0);
        ASSERT_GE(pyromancer, 0);
        ASSERT_GE(spearman, 0);
        usebattlereports = 0;
        realrandomizeseed(3);
    }
    // The battle on (4, 4) with its log.
    static std::string fightlogged() {
        calcarmyhere(4, 4);
        // -1 means that the square is contested. Without both armies counted there, no battle
        // would be due.
        EXPECT_EQ(getarmyhere(4, 4), -1);
        i32 saved = dbglevel;
        dbglevel = 2;
        testing::internal::CaptureStdout();
        doallfights();
        std::string log = testing::internal::GetCapturedStdout();
        dbglevel = saved;
        return log;
    }
    // Counts the places where the text occurs, moving on one character after each hit.
    static i32 count(const std::string& log, const std::string& what) {
        i32 n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) n++;
        return n;
    }
};

TEST_F(SpellBattleTest, CastersCastTheirMemorisedSpells) {
    RANDOMIZE(21);
    std::vector<i32> casters;
    for (i32 i = 0; i < 6; i++) {
        i32 u = addunit(pyromancer, 0, 4, 4);
        learnstartspells(u);
        enforceactivespells(u);
        ASSERT_EQ(nofactivespells(u, 3), 3);
        casters.push_back(u);
    }
    for (i32 i = 0; i < 12; i++) addunit(spearman, 1, 4, 4);
    std::string log = fightlogged();
    std::set<std::string> names;
    for (i32 u : casters)
        for (i16 s : unit[u].actspells) {
            if (s < 0) break;
            names.insert(spell[s].name);
        }
    // Casts happen, and only of memorised spells.
    i32 cast = 0;
    for (size_t at = log.find(" casts "); at != std::string::npos; at = log.find(" casts ", at + 1)) {
        // The spell name runs from after the seven characters of " casts " to the end of the line.
        // A caster that had nothing to cast logs "no spell", which is skipped.
        size_t end = log.find('\n', at);
        std::string name = log.substr(at + 7, end - at - 7);
        if (name == "no spell") continue;
        EXPECT_TRUE(names.count(name)) << name;
        cast++;
    }
    EXPECT_GT(cast, 0) << log.substr(0, 2000);
    i32 lost = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].mnr == spearman && unit[u].hp < mondata[spearman].hp) lost++;
    EXPECT_GT(lost, 0);
}

TEST_F(SpellBattleTest, TwoRoundSpellIsPreparedThenCast) {
    RANDOMIZE(5);
    i32 meteor = -1;
    // Path 61 has a Meteor as well, so the search is kept to the records of path 3.
    for (i32 s = 398; s <= 416; s++)
        if (std::string(spell[s].name) == "Meteor") meteor = s;
    ASSERT_GE(meteor, 0);
    ASSERT_TRUE(spell[meteor].spec & SPELLSPEC_TWOROUND);
    for (i32 i = 0; i < 3; i++) {
        i32 u = addunit(pyromancer, 0, 4, 4);
        // Learning is bypassed and Meteor is the one spell given, so preparing and casting can be
        // matched by its name.
        addknownspell(u, meteor);
        addactivespell(u, meteor);
    }
    for (i32 i = 0; i < 20; i++) addunit(spearman, 1, 4, 4);
    std::string log = fightlogged();
    // The newline in the text makes the spell name match in full and not as the start of a longer
    // one.
    EXPECT_GT(count(log, " prepares to cast Meteor\n"), 0);
    EXPECT_GT(count(log, " casts Meteor\n"), 0);
}

TEST_F(SpellBattleTest, CasterWithoutMemorisedSpellsCastsNothing) {
    RANDOMIZE(5);
    // addunit alone teaches no spells, so these casters enter the battle with empty lists.
    for (i32 i = 0; i < 3; i++) addunit(pyromancer, 0, 4, 4);
    for (i32 i = 0; i < 4; i++) addunit(spearman, 1, 4, 4);
    std::string log = fightlogged();
    EXPECT_EQ(count(log, " prepares to cast "), 0);
    // The shorter text also matches the "no spell" lines. Subtracting those leaves the real casts.
    EXPECT_EQ(count(log, " casts ") - count(log, " casts no spell"), 0);
}

}  // namespace

// The ritual table: every record's school, level, costs, effect codes and summon strings, the
// counts of each school, the telling rows and the look-ups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "magic/ritual.h"
#include "magic/summonstr.h"
#include "world/monster.h"
#include "world/worldfixture.h"

namespace {

// Needs only the static tables and no game world. Both calls run before each test, since the
// checks look up monster names as well as rituals.
struct RitualTableTest : ::testing::Test {
    void SetUp() override {
        preparetables();
        initrituals();
    }
};

// Checks one summon string: its prefix, every count and every monster name. Returns the faults.
std::string checksummon(const char* str) {
    // A string is an optional "(number)" prefix followed by parts joined with " & ", each a name
    // with an optional "count*" before it. "(-27)c*Dust King & Dust Priest & 5d6*Dust Walker"
    // loses its prefix and then yields c with Dust King, a bare Dust Priest, and 5d6 with Dust
    // Walker. Faults are gathered, so one run reports them all; only an unclosed prefix returns at
    // once, as the parts cannot be found without its end.
    std::string faults;
    std::string s = str;
    if (!s.empty() && s[0] == '(') {
        size_t close = s.find(')');
        if (close == std::string::npos) return "unclosed prefix";
        int treq = atoi(s.c_str() + 1);
        if (treq < -100 || treq > 300) faults += " bad prefix treq";
        s = s.substr(close + 1);
    }
    size_t start = 0;
    while (true) {
        // The spaces belong to the separator, which is why the next part starts three characters
        // further on.
        size_t amp = s.find(" & ", start);
        std::string part = s.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t star = part.find('*');
        std::string name = star == std::string::npos ? part : part.substr(star + 1);
        if (star != std::string::npos) {
            noacount nc;
            if (!parsenoa(part.substr(0, star).c_str(), &nc)) faults += " unknown noa: " + part.substr(0, star);
        }
        if (monname2nbr(name.c_str(), 0) < 0) faults += " no monster '" + name + "'";
        // Tested after the part has been checked, so the last or only part, which has no separator
        // behind it, is not missed.
        if (amp == std::string::npos) break;
        start = amp + 3;
    }
    return faults;
}

TEST_F(RitualTableTest, EveryRitualIsCompleteAndItsSummonsNameRealMonsters) {
    // ASSERT, because the loop below uses highestritual as its bound and would be meaningless with
    // a wrong count.
    ASSERT_EQ(highestritual, NUMRITUALS);
    EXPECT_STREQ(ritual[0].name, "None");
    EXPECT_EQ(ritual[334].school, RITSCHOOL_END);
    for (i32 r = 1; r <= highestritual; r++) {
        const ritualrec& rit = ritual[r];
        SCOPED_TRACE(std::to_string(r) + " " + rit.name);
        EXPECT_GE(rit.school, 501);
        EXPECT_LE(rit.school, 544);
        EXPECT_GE(rit.level, 1);
        EXPECT_LE(rit.level, 3);
        EXPECT_GE(rit.treq, -53);
        EXPECT_LE(rit.treq, 300);
        for (const ritcost& c : rit.cost) {
            // -1 marks an unused cost slot. Kind 0 is a real cost, so the amount is checked from 0
            // upwards.
            EXPECT_GE(c.kind, -1);
            EXPECT_LE(c.kind, RITCOST_GEMS);
            if (c.kind >= 0) {
                EXPECT_GT(c.amount, 0);
            }
        }
        EXPECT_GE(rit.fx[0].code, 900) << "a ritual without effects";
        // Codes below 1 are empty entries and are passed over; every code in use must be one that
        // rfxisnamed knows.
        for (const ritfxentry& e : rit.fx)
            if (e.code >= 1) {
                EXPECT_TRUE(rfxisnamed(e.code)) << e.code;
            }
        // A ritual that summons or reads the string as a monster has a string.
        bool needsstring = hasritualfx(r, rfx_summon) || hasritualfx(r, rfx_summonat) ||
                           hasritualfx(r, rfx_becomemon) || hasritualfx(r, rfx_promote);
        if (needsstring) {
            EXPECT_GT(ritualsummoncount(r), 0);
        }
        if (hasritualfx(r, rfx_promote)) {
            EXPECT_EQ(ritualsummoncount(r) % 2, 0) << "promotions come in pairs";
        }
        for (i32 k = 0; k < ritualsummoncount(r); k++) EXPECT_EQ(checksummon(rit.summon[k]), "") << rit.summon[k];
    }
}

TEST_F(RitualTableTest, SchoolsHoldTheirRitualsByLevel) {
    struct schoolcount {
        i32 school, l1, l2, l3;
    };
    // Columns are the school and its number of rituals at levels 1, 2 and 3. Adding, removing or
    // moving a ritual in one of these schools means changing its row; schools without a row are
    // not counted.
    const schoolcount counts[] = {
        {501, 9, 7, 4}, {503, 5, 6, 2}, {504, 6, 5, 3}, {505, 5, 5, 3}, {506, 3, 1, 1}, {507, 5, 5, 1}, {508, 4, 3, 5},
        {509, 2, 3, 2}, {510, 6, 4, 0}, {511, 8, 9, 8}, {512, 8, 7, 1}, {513, 4, 3, 1}, {515, 8, 6, 1}, {516, 1, 0, 0},
        {518, 2, 5, 3}, {519, 2, 5, 3}, {520, 2, 5, 2}, {521, 2, 4, 2}, {522, 4, 4, 2}, {523, 5, 3, 2}, {524, 1, 2, 1},
        {526, 5, 9, 4}, {527, 1, 0, 0}, {528, 4, 4, 1}, {529, 4, 6, 0}, {530, 1, 0, 0}, {531, 0, 1, 3}, {532, 0, 0, 1},
        {533, 3, 2, 1}, {538, 3, 2, 1}, {539, 9, 5, 1}, {540, 1, 1, 0}, {541, 1, 2, 0}, {544, 1, 1, 0},
    };
    for (const schoolcount& c : counts) {
        // Indexed directly by level, so slot 0 stays unused and the levels must lie within 1 to 3,
        // as the test above checks.
        i32 n[4] = {0, 0, 0, 0};
        for (i32 r = 1; r <= highestritual; r++)
            if (ritual[r].school == c.school) n[ritual[r].level]++;
        EXPECT_EQ(n[1], c.l1) << c.school;
        EXPECT_EQ(n[2], c.l2) << c.school;
        EXPECT_EQ(n[3], c.l3) << c.school;
    }
}

TEST_F(RitualTableTest, TellingRowsAndLookups) {
    struct row {
        i32 nr;
        const char* name;
        i32 school, level, treq;
        u32 flags;
    };
    const row rows[] = {
        {2, "Ritual of Mastery", 505, 1, -6, 1},     {21, "Twiceborn", 501, 1, -35, 144},
        {25, "Raise Legion", 501, 2, 19, 0},         {41, "Create Flesh Golem", 511, 1, -1, 0},
        {57, "Create Home Portal", 511, 3, 110, 64}, {58, "Create Portal", 511, 3, -1, 2},
        {62, "Imp Summoning", 503, 1, -1, 0},        {71, "Infernal Gate", 503, 3, -16, 0},
        {142, "Capture Images", 526, 1, -1, 0},      {155, "Create Simulacrum", 526, 3, -1, 0},
        {178, "Flame Pact", 518, 1, -1, 1},          {248, "Flesh Rite", 539, 1, 38, 0},
        {286, "Send Lesser Horror", 524, 2, -1, 0},  {333, "Awaken Onyx Oracle", 515, 3, -1, 0},
    };
    for (const row& w : rows) {
        EXPECT_STREQ(ritual[w.nr].name, w.name) << w.nr;
        EXPECT_EQ(ritual[w.nr].school, w.school) << w.nr;
        EXPECT_EQ(ritual[w.nr].level, w.level) << w.nr;
        // The treq of ritual 333 is not compared, so the -1 in its row is not a tested value.
        if (w.nr != 333) {
            EXPECT_EQ(ritual[w.nr].treq, w.treq) << w.nr;
        }
        EXPECT_EQ(ritual[w.nr].flags, w.flags) << w.nr;
    }
    // Only this one bit is compared, so these records may carry other flags as well.
    EXPECT_EQ(ritual[32].flags & ritflag_norandom, ritflag_norandom);
    EXPECT_EQ(ritual[33].flags & ritflag_norandom, ritflag_norandom);
    // The look-up ignores case, as the record is named "None". Its 0 is a valid find, so callers
    // must test for -1 to learn that a name is unknown.
    EXPECT_EQ(ritname2nbr("none"), 0);
    EXPECT_EQ(ritname2nbr("Ritual of Mastery"), 2);
    EXPECT_EQ(ritname2nbr("no such ritual"), -1);
    EXPECT_EQ(getritualfx(71, rfx_portal), 1000);
    // A missing effect reads as 0, which is also a value an effect can hold: ritual 62 has code
    // 939 with value 0. getritualfx2 takes the answer for a missing effect as an argument, so -1
    // tells the two apart.
    EXPECT_EQ(getritualfx(62, rfx_aimaxstr), 0);
    EXPECT_EQ(getritualfx2(62, rfx_aiplane, -1), -1);
    // Record 0 gives 0 and not the fallback of 5.
    EXPECT_EQ(getritualfx2(0, rfx_summon, 5), 0);
    EXPECT_EQ(getritualfx(21, rfx_notunitben), 67108864);
    EXPECT_STREQ(ritualname(25), "Raise Legion");
    EXPECT_STREQ(ritualname(999), "");
}

TEST_F(RitualTableTest, TellingRowsKeepTheirEffectLists) {
    struct row {
        i32 nr;
        std::vector<std::pair<i32, i64>> fx;
    };
    // Pairs of effect code and value, compared by position and not by looking up the code, because
    // order counts and a code may occur twice, as 941 does in ritual 71.
    const row rows[] = {
        {2, {{904, 2}, {944, 2}, {906, 57}, {922, 2}}},
        {21, {{912, 16}, {924, 67108864}, {917, 67108864}, {906, 57}, {988, 16}, {989, 134217728}}},
        {25, {{900, 1}, {921, 100}}},
        {41, {{900, 1}, {920, 1}, {1001, 50}}},
        {57, {{941, 2}, {920, 5}, {916, 1}, {906, 57}}},
        {62, {{939, 0}, {902, 100}, {901, 70}, {966, 17}, {900, 1}}},
        {71, {{939, 0}, {923, 201}, {941, 1000}, {938, 2}, {969, 1}, {906, 57}, {941, 1000}, {942, 1}}},
        {142, {{929, 1}, {914, 1}, {932, -1}, {906, 57}}},
        {155, {{992, 1}}},
        {178, {{905, 1}, {904, 2}, {945, 2}, {906, 57}, {995, -44}}},
        {248, {{906, 57}, {974, -1}}},
        {286, {{1005, 1}, {970, 5}, {961, 18}, {968, 1}}},
    };
    for (const row& w : rows) {
        // k lives outside the loop because afterwards it points at the first slot beyond the
        // expected entries. That slot must be empty, or the record has more effects than listed.
        size_t k = 0;
        for (; k < w.fx.size(); k++) {
            EXPECT_EQ(ritual[w.nr].fx[k].code, w.fx[k].first) << w.nr << " entry " << k;
            EXPECT_EQ(ritual[w.nr].fx[k].value, w.fx[k].second) << w.nr << " entry " << k;
        }
        // A list that fills all RITFX slots has no empty one behind it, and reading on would leave
        // the array.
        if (k < RITFX) {
            EXPECT_LT(ritual[w.nr].fx[k].code, 1) << w.nr << " has more entries";
        }
    }
    EXPECT_EQ(ritual[41].cost[0].kind, 0);
    EXPECT_EQ(ritual[41].cost[1].kind, RITCOST_CORPSES);
    EXPECT_EQ(ritual[41].cost[1].amount, 5);
    EXPECT_STREQ(ritual[25].summon[2], "(-27)c*Dust King & Dust Priest & 5d6*Dust Walker");
    EXPECT_EQ(ritualsummoncount(25), 6);
    EXPECT_EQ(ritualsummoncount(62), 8);
    EXPECT_STREQ(ritual[62].summon[0], "1d6*Imp");
    EXPECT_STREQ(ritual[62].summon[7], "Harlequin");
}

// A plain TEST without the fixture, since parsing a count needs none of the tables.
TEST(SummonCount, CountTexts) {
    struct cs {
        const char* text;
        i32 ok, commander, base, dice, sides;
    };
    // "3d6+2" gives base 2, dice 3 and sides 6, and a subtracted number makes base negative. Dice
    // without an added number leave base at 1, so "1d3" and "1d2+1" both have base 1. Refused
    // texts leave 0, 1, 0, 0 in the fields: "1d" and "1d3+" break off after a valid start, yet
    // nothing read so far is stored.
    const cs cases[] = {
        {"c", 1, 1, 1, 0, 0},     {"2", 1, 0, 2, 0, 0},     {"20", 1, 0, 20, 0, 0},    {"1d3", 1, 0, 1, 1, 3},
        {"1d2+1", 1, 0, 1, 1, 2}, {"3d6+2", 1, 0, 2, 3, 6}, {"1d6-1", 1, 0, -1, 1, 6}, {"1d10", 1, 0, 1, 1, 10},
        {"-2", 1, 0, -2, 0, 0},   {"123", 1, 0, 123, 0, 0}, {"xd3", 0, 0, 1, 0, 0},    {"1d", 0, 0, 1, 0, 0},
        {"", 0, 0, 1, 0, 0},      {"1d3+", 0, 0, 1, 0, 0},  {"d6", 0, 0, 1, 0, 0},
    };
    for (const cs& c : cases) {
        noacount nc;
        EXPECT_EQ(parsenoa(c.text, &nc), c.ok) << c.text;
        EXPECT_EQ(nc.commander, c.commander) << c.text;
        EXPECT_EQ(nc.base, c.base) << c.text;
        EXPECT_EQ(nc.dice, c.dice) << c.text;
        EXPECT_EQ(nc.sides, c.sides) << c.text;
    }
}

TEST_F(RitualTableTest, DecodeSkipsThePrefixAndTakesTheFirstPart) {
    char name[64];
    // The prefix and the "c*" are dropped, and everything from " & " on is ignored, so the Lake
    // Troll part affects neither the number nor the name.
    EXPECT_EQ(decodesummonstr("(-17)c*Lake Troll King & 2*Lake Troll", name, sizeof name),
              monname2nbr("Lake Troll King", 0));
    EXPECT_STREQ(name, "Lake Troll King");
    EXPECT_EQ(decodesummonstr("Harlequin", name, sizeof name), monname2nbr("Harlequin", 0));
    // A caller that wants only the number may pass no buffer with size 0. An unknown monster gives
    // -1.
    EXPECT_EQ(decodesummonstr("2*Nobody Here", nullptr, 0), -1);
}

}  // namespace

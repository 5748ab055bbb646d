// The texts of the unit information screen: area words and damage cells, the
// description of every weapon of the table (chains cut where they loop), an icon and a text for
// every ability bit the monster table uses, the ability rows' edge values, the item bonus lines,
// and what each viewer may see of a disguised unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/sprites.h"
#include "frame.h"
#include "base/random.h"
#include "game/screen/hiddenstats.h"
#include "gui/gui.h"
#include "gui/setup.h"
#include "ui/abiltexts.h"
#include "ui/infohooks.h"
#include "ui/iteminfo.h"
#include "ui/unitinfo.h"
#include "ui/weapontext.h"
#include "world/attributes.h"
#include "world/names.h"
#include "world/team.h"
#include "world/unitfx.h"
#include "world/unitfixture.h"

namespace {

// The box items added since the last reset: the texts, and for sprites "#file:nr" followed by the
// tooltip as "[tip]".
std::vector<std::string> built() {
    std::vector<std::string> out;
    for (i32 i = 0; i <= highestboxitem; i++) {
        const boxitemrec& b = boxitem[i];
        std::string s;
        if (b.type == BOX_SPRITE || b.sprfile >= 0)
            s = "#" + std::to_string(b.sprfile) + ":" + std::to_string(b.sprnr);
        else if (b.text[0])
            s = b.text;
        else
            continue;
        if (b.popup >= 0) s += " [" + std::string(popup[b.popup].text) + "]";
        out.push_back(s);
    }
    return out;
}

// The tooltips of the ability icons added since the last reset.
std::vector<std::string> icontips() {
    std::vector<std::string> out;
    for (i32 i = 0; i <= highestboxitem; i++)
        if (boxitem[i].id == ABILITYICON_ID && boxitem[i].sprfile >= 0)
            out.push_back(boxitem[i].popup >= 0 ? popup[boxitem[i].popup].text : "");
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "|";
    return s;
}

// Sprite items measure their sprites' textures: the window and the GUI are set up once.
void reset() {
    startgui();
    SoftResetGUI();
}

TEST(WeaponTexts, AreaWords) {
    struct Case {
        i32 aoe;
        const char* want;
    } cases[] = {{1, "burst 1"},
                 {9305, "5 bounces range 3"},
                 {6500, "burst 6500"},
                 {9950, "burst 9950"},
                 {-3, "3 strikes"},
                 {1004, "beam 4"},
                 {2003, "narrow cone 3"},
                 {3002, "cone 2"},
                 {4005, "wide cone 5"},
                 {5006, "line 6"},
                 {7002, "crack 2"},
                 {998, "all friends"},
                 {999, "all enemies"},
                 {9998, "entire battlefield"},
                 {9999, "entire battlefield"},
                 {9997, "15% of battlefield"}};
    for (const Case& c : cases) {
        char buf[100];
        EXPECT_EQ(getaoestr(c.aoe, buf, sizeof buf), static_cast<i32>(strlen(c.want))) << c.aoe;
        EXPECT_STREQ(buf, c.want) << c.aoe;
    }
    char small[5];
    EXPECT_EQ(getaoestr(2003, small, sizeof small), 13);
    EXPECT_STREQ(small, "narr");
}

TEST(WeaponTexts, DamageCells) {
    struct Case {
        i32 dt;
        i64 dmg;
        i32 bonus;
        const char* want;
    } cases[] = {{2, 6, 0, "#10:134 [Blunt damage]|1-6|"},
                 {2, 6, 2, "#10:134 [Blunt damage]|1-6(+2)|"},
                 {2, 0, 0, "#10:134 [Blunt damage]|0|"},
                 {3, 0, 4, "#10:135 [Pierce damage]|1-4|"},
                 {1, 0, -2, "#10:133 [Slash damage]|1-0(-2)|"},
                 {4, 5, -1, "#10:136 [Fire damage]|1-5(-1)|"},
                 {9, 1, 0, "#10:141 [Poison damage]|1|"},
                 {0, 3, 0, "#10:132 [nil dmg type]|1-3|"},
                 {12, 5, 0, "special|"},
                 {-1, 5, 0, "special|"}};
    for (const Case& c : cases) {
        reset();
        printdamage(c.dt, c.dmg, c.bonus);
        EXPECT_EQ(joined(built()), c.want) << c.dt << " " << c.dmg << " " << c.bonus;
    }
}

struct WeaponTextTest : UnitFixture {};

// Every weapon of the shipped table gets its text, and no chain of the table comes back to itself.
TEST_F(WeaponTextTest, EveryWeaponOfTheTableIsDescribedWithoutALoop) {
    resetweapons();
    for (i32 w = 0; w < nofweapons; w++) {
        reset();
        const i32 links = printweaponstats(w, 0);
        const std::string text = joined(built());
        EXPECT_EQ(text.find(CHAINREPEATS), std::string::npos) << weapon[w].name;
        EXPECT_LT(links, 20) << weapon[w].name;
        EXPECT_NE(text.find(weapon[w].dt == dt_summon ? "Summon: " : "Range: "), std::string::npos) << weapon[w].name;
    }
}

TEST_F(WeaponTextTest, AChainThatLoopsIsCutWithANote) {
    const i32 a = testweapon(1), b = testweapon(1), c = testweapon(1);
    weapon[a].next = b;
    weapon[b].next = -c;
    weapon[c].next = b;  // back to b
    reset();
    EXPECT_EQ(printweaponstats(a, 0), 2);
    const std::vector<std::string> lines = built();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), CHAINREPEATS);
    const std::string text = joined(lines);
    EXPECT_NE(text.find("Extra effect if target is affected"), std::string::npos);
    EXPECT_NE(text.find("Extra effect once target is hit"), std::string::npos);
    // A weapon that leads to itself shows itself once.
    weapon[a].next = a;
    reset();
    EXPECT_EQ(printweaponstats(a, 0), 0);
    EXPECT_EQ(built().back(), CHAINREPEATS);
    // A link outside the table ends the chain.
    weapon[a].next = 5000;
    reset();
    EXPECT_EQ(printweaponstats(a, 0), 0);
    EXPECT_EQ(joined(built()).find(CHAINREPEATS), std::string::npos);
}

TEST_F(WeaponTextTest, EffectLines) {
    const i32 w = testweapon(3, 0, dt_slash);
    weapon[w].flags = wf_physical | wf_armorneg | wf_reload1 | wf_reload2;
    reset();
    printoneweaponeffect(w, 4, 0);
    EXPECT_EQ(joined(built()),
              "Damage: |#10:133 [Slash damage]|1-4|(armor negating)|(only usable once every four rounds)|"
              "Area of Effect: burst 1|Range: 3|");
    // Magic is told for the main weapon only; an extra effect of area 1 shows no area and no range.
    weapon[w].flags = 0;
    reset();
    printoneweaponeffect(w, 0, 1);
    EXPECT_EQ(joined(built()), "Damage: |#10:133 [Slash damage]|0|");
    reset();
    printoneweaponeffect(w, 0, 0);
    EXPECT_EQ(joined(built()), "Damage: |#10:133 [Slash damage]|0|(magic)|Area of Effect: burst 1|Range: 3|");
    // Armour negating is told only beside a damage or fear line.
    weapon[w].dt = dt_sleep;
    weapon[w].flags = wf_physical | wf_armorneg;
    reset();
    printoneweaponeffect(w, 0, 0);
    EXPECT_EQ(joined(built()), "Sleep|Area of Effect: burst 1|Range: 3|");
    weapon[w].dt = dt_aff;
    reset();
    printoneweaponeffect(w, static_cast<i64>(AFF_CURSE | AFF_SLEEP), 0);
    EXPECT_EQ(built()[0], "Special effect: curse, sleep");
    // A summon shows its maximum unless the type's fx 145 is 1; it shows no area.
    const i32 wolf = monname2nbr("Wolf", 0);
    ASSERT_GE(wolf, 0);
    ASSERT_EQ(getmonfx(wolf, fx_summonmax), 0);
    const monrec wolfrow = mondata[wolf];
    const i32 s = testweapon(1, 0, dt_summon);
    snprintf(weapon[s].name, sizeof weapon[s].name, "Summon Wolf");
    weapon[s].flags = wf_physical;
    reset();
    printoneweaponeffect(s, 3, 0);
    EXPECT_EQ(joined(built()),
              "Summon: 1-3 Wolves|(A maximum of about 25 Wolves can be summoned in a single battle)|Range: 1|");
    setmonfx(wolf, fx_summonmax, 1);
    reset();
    printoneweaponeffect(s, 1, 0);
    EXPECT_EQ(joined(built()), "Summon: 1 Wolf|Range: 1|");
    setmonfx(wolf, fx_summonmax, 40);
    reset();
    printoneweaponeffect(s, 2, 0);
    EXPECT_EQ(built()[1], "(A maximum of about 40 Wolves can be summoned in a single battle)");
    mondata[wolf] = wolfrow;
    monstertablechanged();
}

struct AbilityTest : UnitFixture {
    i32 type = -1, u = -1;
    void SetUp() override {
        UnitFixture::SetUp();
        type = addtype("Fixture Beast");
        u = addunit(type, 0);
    }
    std::vector<std::string> abilities() {
        reset();
        printabilities(u, -1, getres(u), getben(u));
        return icontips();
    }
    std::vector<std::string> afflictions() {
        reset();
        printaffs(u, 0);
        return icontips();
    }
};

TEST_F(AbilityTest, RowsShowTheirValues) {
    unit[u].xp = 130;
    std::vector<std::string> tips = abilities();
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "Experienced"), 3);
    unit[u].xp = 0;
    struct Case {
        std::initializer_list<monfxpair> fx;
        u64 ben;
        u64 res;
        const char* want;
    } cases[] = {
        {{{fx_airshield, 40}}, BEN_AIRSHIELD, 0, "Air Shield (75)"},
        {{{fx_airshield, 90}}, BEN_AIRSHIELD, 0, "Air Shield (90)"},
        {{{fx_airshield, 40}}, 0, 0, "Air Shield (40)"},
        {{}, BEN_FIRESHIELD, 0, "Fire Shield (3)"},
        {{{fx_bloodvengeance, 3}}, 0, 0, "Blood Vengeance (+2)"},
        {{{fx_fear, 2}}, 0, RES_FEAR, "Causes Dread"},
        {{}, 0, RES_FEAR, "Causes Fear"},
        {{{fx_fear, 5}}, 0, 0, "Causes Terror"},
        {{{fx_hates, 5}}, 0, 0, "Hates witches & cultists"},
        {{{fx_leadership, 4}}, 0, 0, "Leadership (4)"},
    };
    for (const Case& c : cases) {
        const i32 t = addtype("Fixture Case", 10, c.res, 0, c.fx);
        unit[u].mnr = static_cast<i16>(t);
        unit[u].ben = c.ben;
        tips = abilities();
        EXPECT_EQ(tips, std::vector<std::string>{c.want}) << c.want;
    }
}

TEST_F(AbilityTest, AfflictionsAndLostEyes) {
    EXPECT_STREQ(affstr(0), "nothing");
    EXPECT_STREQ(affstr(AFF_CURSE | AFF_SLEEP), "curse, sleep");
    EXPECT_STREQ(affstr(AFF_GUARD), "");
    EXPECT_STREQ(benstr(BEN_LUCK | BEN_MUNDANEINVULNERABLE2), "luck, non-magical invulnerability");
    struct Case {
        i32 eyes;
        u64 aff;
        std::vector<std::string> want;
    } cases[] = {
        {0, AFF_LOSTEYE | AFF_LOSTSECONDEYE, {"Lost an eye", "Lost the other eye as well"}},
        {0, AFF_LOSTEYE, {"Lost an eye"}},
        {-1, AFF_LOSTEYE, {"Lost his only eye"}},
        {-1, AFF_LOSTEYES, {"Lost his only eye"}},
        {4, AFF_LOSTEYES, {"Lost an eye", "Lost yet another eye"}},
        {100, AFF_LOSTEYE, {"Lost a few eyes (no effect)"}},
        {100, AFF_LOSTEYES, {"Lost some more eyes (no effect)"}},
        {0, AFF_PANIC | AFF_FEAR, {"Panicked"}},
        {0, AFF_CURSE | AFF_BLIND, {"Cursed", "Blind"}},
    };
    for (const Case& c : cases) {
        const i32 t = addtype("Fixture Eyes", 10, 0, 0, {{fx_eyes, c.eyes}});
        unit[u].mnr = static_cast<i16>(t);
        unit[u].aff = c.aff;
        reset();
        const i32 n = printaffs(u, 0);
        EXPECT_EQ(icontips(), c.want) << c.eyes << " " << c.aff;
        EXPECT_EQ(n, static_cast<i32>(c.want.size()) + (c.eyes >= 90 && c.aff == AFF_LOSTEYES ? 1 : 0));
    }
}

TEST_F(AbilityTest, SpecialRecruitmentNamesEveryOfferThatNeedsTheType) {
    // Class 0's offers through the hook: two of them require the fixture type.
    static i32 beast = -1;
    beast = type;
    const infohooks saved = infohook;
    infohook.classoffer = [](i32 cls, i32 k, i32 l) -> const char* {
        static std::string need;
        need = std::string("+") + mondata[beast].name;
        static const char* names[] = {"Spearman", "Archer", "Wolf"};
        if (cls != 0 || k > 2) return nullptr;
        if (l < 0) return names[k];
        if (l == 0) return k == 1 ? "-Fixture Beast" : need.c_str();
        return nullptr;
    };
    playerclass[0] = 0;
    char list[500];
    EXPECT_EQ(getspecreqstr(type, 0, list, sizeof list), 2);
    EXPECT_STREQ(list, "Spearman, Wolf");
    EXPECT_EQ(allowsspecrec(type, 0, 2), -1);
    EXPECT_EQ(allowsspecrec(type, 1, 0), -1);  // another class
    std::vector<std::string> tips = abilities();
    EXPECT_EQ(tips, std::vector<std::string>{"Enables Recruitment (Spearman, Wolf)"});
    infohook = saved;
}

// Every ability and movement bit of the monster table is shown by an icon with a text, unless it
// is one of the bits that only classify a type for the rules; every icon is painted.
TEST(AbilityIcons, EveryBitAMonsterHasGetsAnIconAndAText) {
    initmonsters();
    // Classifying bits: fire/cold/poison/shock/disease immunity (shown through the resistances of
    // a unit), humanoid, animal, small, sacred (shown as Blessed), demon, large body, female,
    // tag-along, size, no items, lifeless, mounted, unswallowable, banished away, rank words.
    const u64 hiddenres = RES_FIREIMMUNE | RES_COLDIMMUNE | RES_POISONIMMUNE | RES_HUMANOIDLO | RES_ANIMAL | RES_SMALL |
                          RES_SHOCKIMMUNE | RES_DISEASEIMMUNE | (1ull << 21) | RES_DEMON | RES_HUMANOID |
                          RES_LARGEBODY | RES_FEMALE | RES_NOTAGALONG | (1ull << 42) | RES_NOITEMS | RES_LIFELESS |
                          RES_MOUNTED | RES_UNSWALLOWABLE | RES_BANISHEDAWAY | RES_SIZE1 | RES_SIZE2 | (1ull << 56) |
                          (1ull << 59) | (1ull << 60) | (1ull << 61) | (1ull << 62) | (1ull << 63);
    // The wanderers' terrain wishes and battle slowness are rules the screen does not show.
    const u64 hiddenmt = MT_LOVESSWAMP | MT_LIKESSWAMP | MT_LOVESDESERT | MT_LIKESDESERT | MT_LOVESDEADWOOD |
                         MT_LIKESDEADWOOD | MT_LOVESMOUNTAINS | MT_LIKESMOUNTAINS | MT_LOVESJUNGLE | MT_LIKESJUNGLE |
                         MT_LOVESGOLD | MT_LIKESGOLD | MT_LIKESPREY | MT_LOVESFOREST | MT_LIKESFOREST |
                         MT_LOVESTEMPLES | MT_LIKESTEMPLES | MT_LOVESCOAST | MT_LOVESSOUTH | MT_LIKESSOUTH |
                         MT_RANDOMMOVER | MT_NOTERRAINCOST | MT_BATTLESLOW;
    u64 res = 0, mt = 0;
    for (i32 m = 0; m <= highestmonster; m++) {
        res |= getmonres(m);
        mt |= getmonmt(m);
    }
    reset();
    CacheTRSFile(SPR_ABILITYICONS);
    std::string unshown;
    for (int b = 0; b < 64; b++) {
        const u64 bit = 1ull << b;
        if ((res & bit) && !(hiddenres & bit)) {
            reset();
            const i32 n = printabilities(-1, -1, bit, 0) + printbens(-1, bit, 0);
            const std::vector<std::string> tips = icontips();
            if (n < 1 || tips.empty() || tips[0].empty()) unshown += " res" + std::to_string(b);
            for (i32 i = 0; i <= highestboxitem; i++) {
                if (boxitem[i].sprfile == SPR_ABILITYICONS) {
                    EXPECT_FALSE(SpriteIsBlank(SPR_ABILITYICONS, boxitem[i].sprnr)) << "icon " << boxitem[i].sprnr;
                }
            }
        }
        if ((mt & bit) && !(hiddenmt & bit)) {
            reset();
            const i32 n = printmt(bit == MT_AQUATIC ? bit | MT_AMPHIBIOUS : bit);  // aquatic refines amphibian
            const std::vector<std::string> tips = icontips();
            if (n < 1 || tips.empty() || tips[0].empty()) unshown += " mt" + std::to_string(b);
            for (i32 i = 0; i <= highestboxitem; i++) {
                if (boxitem[i].sprfile == SPR_ABILITYICONS) {
                    EXPECT_FALSE(SpriteIsBlank(SPR_ABILITYICONS, boxitem[i].sprnr)) << "icon " << boxitem[i].sprnr;
                }
            }
        }
    }
    EXPECT_EQ(unshown, "") << "bits of the monster table without an icon";
    // The damage-type icons too.
    for (i32 dt = 0; dt <= 10; dt++) EXPECT_FALSE(SpriteIsBlank(SPR_ABILITYICONS, 132 + dt)) << dt;
}

struct ItemLinesTest : UnitFixture {};

TEST_F(ItemLinesTest, BonusLinesInOrderWithTheCurseLast) {
    struct Case {
        std::initializer_list<itemfxpair> fx;
        u64 res;
        const char* want;
    } cases[] = {
        {{{fx_strbonus, -2}}, 0, "Str: - 2|"},
        {{{fx_pathboost, 62}}, 0, ""},
        {{{fx_pathboost, 0}}, 0, ""},
        {{{fx_schooldiscount, 504}}, 0, ""},
        {{{fx_schooldiscount, 505}}, 0, "Rebate 20% for Druid rituals|"},
        {{{fx_farsight, 1}, {fx_mrbonus, 3}, {fx_strbonus, 1}},
         RES_CURSED,
         "Str: + 1|MR: + 3|Farsight|Cursed Item [The use of a cursed item is very seductive and it cannot be given "
         "away freely.]|"},
        {{{fx_goldincome, 5}, {fx_tradeincome, -2}, {fx_armor, 4}}, 0, "Armor: 4|Gold: + 5 / month|Trade: -2 / month|"},
    };
    for (const Case& c : cases) {
        const i32 it = additem(c.fx, c.res);
        reset();
        printitemfx(it);
        EXPECT_EQ(joined(built()), c.want);
    }
    SoftResetGUI();
    printitemfx(-1);
    EXPECT_EQ(highestboxitem, -1);
}

// What each viewer sees of a disguised unit: its owner and an unset viewer the real values; a
// foreign player (even a team-mate) the disguise's name, hit points, strength, rank, abilities
// and attacks, but the real armour, experience and kills, and no owner's actions.
TEST_F(ItemLinesTest, ADisguisedUnitShowsEachViewerWhatItMaySee) {
    const i32 mask = addtype("Peasant", 8, 0, 0, {});
    const i32 real = addtype("Shapeshifter", 30, RES_STEALTH | RES_UNDEAD, 0, {{fx_disguise, mask - (mask + 1)}});
    mondata[mask].str = 1;
    mondata[mask].mr = 4;
    mondata[mask].mor = 6;
    mondata[mask].rank = 0;
    mondata[real].str = 9;
    mondata[real].mr = 12;
    mondata[real].mor = 15;
    mondata[real].rank = 1;
    mondata[real].armor = 7;
    ASSERT_EQ(real, mask + 1);
    const i32 u = addunit(real, 0);
    unit[u].xp = 77;
    unit[u].kills = 5;
    unit[u].hp = 25;
    cult[0].team = 1;
    cult[1].team = 1;
    cult[2].team = 2;
    ASSERT_TRUE(sameteam(0, 1));
    struct Case {
        i32 viewer;
        i32 shown;
        i32 hp, maxhp, str, mr, morale;
        i32 spells, owner;
        const char* title;
    } cases[] = {
        {0, real, 25, getmaxhp(u), getstr(u), getmr(u), getmorale(u), 1, 1, "Shapeshifter"},
        {-1, real, 25, getmaxhp(u), getstr(u), getmr(u), getmorale(u), 0, 0, "Shapeshifter"},
        {1, mask, 8, 8, 1, 4 + getmr(u) - 12, 6 + getmorale(u) - 15, 1, 0, "Peasant"},
        {2, mask, 8, 8, 1, 4 + getmr(u) - 12, 6 + getmorale(u) - 15, 0, 0, "Peasant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        unitview v;
        ASSERT_EQ(getunitview(u, c.viewer, &v), 1);
        EXPECT_EQ(v.shown, c.shown);
        EXPECT_EQ(v.disguised, c.shown != real ? 1 : 0);
        EXPECT_EQ(v.hp, c.hp);
        EXPECT_EQ(v.maxhp, c.maxhp);
        EXPECT_EQ(v.str, c.str);
        EXPECT_EQ(v.mr, c.mr);
        EXPECT_EQ(v.morale, c.morale);
        EXPECT_EQ(v.armor, getarmor(u));
        EXPECT_EQ(v.xp, 77);
        EXPECT_EQ(v.kills, 5);
        EXPECT_EQ(v.spells, c.spells);
        EXPECT_EQ(v.owner, c.owner);
        EXPECT_STREQ(v.title, c.title);
        EXPECT_EQ(v.res, c.shown == real ? getres(u) : getmonres(mask));
        EXPECT_STREQ(getrankstr(v.shown), c.shown == real ? "front" : "mid");
    }
    // In battle every viewer sees the known spells.
    fight_active = 1;
    unitview v;
    getunitview(u, 2, &v);
    EXPECT_EQ(v.spells, 1);
    fight_active = 0;
    // A commander is titled with his name, a statue with the unit it shows.
    const i32 c = addcommander(u, "Orm");
    getunitview(u, 2, &v);
    EXPECT_STREQ(v.title, "Orm the Peasant");
    getunitview(u, 0, &v);
    EXPECT_STREQ(v.title, "Orm the Shapeshifter");
    (void)c;
    const i32 statue = addunit(addtype("Statue", 10, 0, 0, {{fx_statue, 1}}), 0);
    setufx(statue, fx_statueof, u + 1);
    getunitview(statue, 0, &v);
    EXPECT_EQ(std::string(v.title), std::string("Statue of ") + fullunitname(u));
}

// The developers' box of internal values: its lines for a plain unit, and for an immortal the
// look-up of its return leaves the table generator where it was.
TEST_F(ItemLinesTest, HiddenStatsLinesReadWithoutDrawing) {
    const i32 t = addtype("Fixture Lich", 10, RES_IMMORTAL, 0, {});
    const i32 u = addunit(t, 0, 3, 4);
    unit[u].apused = 2;
    unit[u].aff = AFF_GUARD;
    unit[u].ben = BEN_TWICEBORN | BEN_TWICEBORNGHOST;  // returns at a random graveyard
    square[5][5].tnr = TERR_GRAVEYARD;
    const i32 c = addcommander(u, "Vex");
    com[c].airitual = 0;
    RANDOMIZE(99u);
    const randtabstate before = randnow();
    reset();
    printhiddenstats(u);
    const randtabstate after = randnow();
    EXPECT_TRUE(after == before) << "the box drew from the table generator";
    const std::vector<std::string> lines = built();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "unr " + std::to_string(u) + ", cnr " + std::to_string(c) + ", mnr " + std::to_string(t) +
                            ", size " + std::to_string(unitsize(u)) + ", apused 2");
    EXPECT_EQ(lines[2], "aiguard 1");
    EXPECT_EQ(lines[3].rfind("Immortal, at ", 0), 0u) << lines[3];
    EXPECT_EQ(lines.back(), "aiplan 0");
    reset();
    printhiddenstats(-1);
    EXPECT_EQ(highestboxitem, -1);
}

// The developers' list of a player's commanders: one line per commander with a body of that
// player, in commander order, each carrying its commander's id.
TEST_F(ItemLinesTest, CommanderOverviewListsOnlyThePlayersCommanders) {
    const i32 t = addtype("Fixture Lord", 30);
    const i32 a = addunit(t, 2), b = addunit(t, 3), d = addunit(t, 2);
    unit[d].hp = 7;
    const i32 ca = addcommander(a, "Ama"), cb = addcommander(b, "Bel"), cd = addcommander(d, "Dov");
    const i32 cfree = addcommander(addunit(t, 2), "Gone");
    com[cfree].unr = -1;  // a free record
    reset();
    printcommanderoverview(2);
    const std::vector<std::string> lines = built();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(fullunitname(a)) + "  HP 30");
    EXPECT_EQ(lines[1], std::string(fullunitname(d)) + "  HP 7");
    EXPECT_EQ(boxitem[0].id, COMOVERVIEW_ID + ca);
    EXPECT_EQ(boxitem[1].id, COMOVERVIEW_ID + cd);
    (void)cb;
    reset();
    printcommanderoverview(-1);
    EXPECT_EQ(highestboxitem, -1);
}

TEST(UnitInfo, RankWords) {
    initmonsters();
    const i32 t = 2499;
    const monrec saved = mondata[t];
    struct Case {
        i16 rank;
        u32 hi;
        const char* want;
    } cases[] = {{1, 0, "front"}, {1, 1u << 28, "front+"}, {1, 1u << 29, "front-"}, {0, 3u << 28, "mid+"},
                 {-1, 0, "back"}, {-1, 1u << 29, "back-"}, {2, 0, "no rank"}};
    for (const Case& c : cases) {
        mondata[t].rank = c.rank;
        mondata[t].res[0] = c.hi;
        EXPECT_STREQ(getrankstr(t), c.want);
    }
    EXPECT_STREQ(getrankstr(-1), "no rank");
    mondata[t] = saved;
}

}  // namespace

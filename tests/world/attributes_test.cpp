// Unit attributes on fixture units: the sets with their items, the ability bits that benefits and
// afflictions grant, and every derived value with its clamps and experience levels.
#include <gtest/gtest.h>

#include "world/attributes.h"
#include "world/unitfixture.h"
#include "world/unitfx.h"

namespace {

// The plain unit fixture is enough; the own name just keeps these tests together as a suite.
struct AttributesTest : UnitFixture {};

TEST_F(AttributesTest, ExperienceLevelsStartAt20_60_120_200) {
    // Each threshold is tried from both sides, for example 59 and 60, and 9999 shows that there is
    // no level above 4.
    struct {
        i32 xp, level;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {59, 1}, {60, 2}, {119, 2}, {120, 3}, {199, 3}, {200, 4}, {9999, 4}};
    for (auto c : cases) EXPECT_EQ(xplevel(c.xp), c.level) << c.xp;
}

TEST_F(AttributesTest, SetsFoldInTheEightItems) {
    i32 t = addtype("T", 10, RES_UNDEAD, MT_SLOW);
    i32 u = addunit(t, 0);
    unit[u].aff = AFF_CURSE;
    unit[u].ben = BEN_LUCK;
    // Slots 0 and 7 are the two ends of the item list, so a loop that stopped short at either end
    // would lose a bit in the sums below.
    giveitem(u, 0, additem({}, RES_SHIELD, AFF_DISEASE, BEN_AWE, MT_FLYING));
    giveitem(u, 7, additem({}, 0, AFF_NET, 0, MT_PASSWALL));
    unit[u].items[3] = 250;  // not an item number: ignored
    EXPECT_EQ(getaff(u), AFF_CURSE | AFF_DISEASE | AFF_NET);
    EXPECT_EQ(getben(u), BEN_LUCK | BEN_AWE);
    EXPECT_EQ(getmt(u), MT_SLOW | MT_FLYING | MT_PASSWALL);
    EXPECT_EQ(getres(u), RES_UNDEAD | RES_SHIELD);
    EXPECT_EQ(getaff(-1) | getben(-1) | getmt(-1) | getres(-1), 0u);
    unit[u].mnr = -1;
    // Without a type the abilities come back as an empty set, but the movement types do not: getmt
    // ends the program, and callers must make sure the unit has a type.
    EXPECT_EQ(getres(u), 0u);
    EXPECT_DEATH(getmt(u), "gmt");
}

TEST_F(AttributesTest, BenefitsAndAfflictionsGrantAbilities) {
    // The comparison below is exact, so a case also fails if a benefit or affliction grants more
    // than it should.
    struct Case {
        const char* what;
        u64 ben, aff;
        bool sacred;
        i32 piercebless;  // owner's bless value of fx_pierceres
        u64 expected;
    } cases[] = {
        {"invulnerability", BEN_INVULNERABLE, 0, false, 0, RES_INVULNERABLE},
        {"non-magical invulnerability", LO(22), 0, false, 0, RES_MUNDANEINVULNERABLE},
        {"its second bit", LO(24), 0, false, 0, RES_MUNDANEINVULNERABLE},
        {"fire resistance", BEN_FIRERES, 0, false, 0, RES_FIREIMMUNE},
        {"cold resistance", BEN_COLDRES, 0, false, 0, RES_COLDIMMUNE},
        {"shock resistance", BEN_SHOCKRES, 0, false, 0, RES_SHOCKIMMUNE},
        {"poison resistance", BEN_POISONRES, 0, false, 0, RES_POISONIMMUNE},
        {"etherealness", BEN_ETHEREAL, 0, false, 0, RES_ETHEREAL},
        {"a tree", 0, AFF_TREE, false, 0, RES_BLUNTRES | RES_PIERCERES},
        {"gold", 0, AFF_GOLD, false, 0, RES_FIREIMMUNE | RES_BLUNTRES | RES_SLASHRES | RES_PIERCERES},
        {"sacred and blessed with pierce", 0, 0, true, 1, RES_SACRED | RES_PIERCERES},
        {"blessing and blessed with pierce", BEN_BLESSING, 0, false, 1, RES_PIERCERES},
        {"a bless of 0 gives nothing", BEN_BLESSING, 0, false, 0, 0},
        {"unblessed units get no pierce", 0, 0, false, 1, 0},
    };
    i32 plain = addtype("Plain");
    i32 saint = addtype("Saint", 10, RES_SACRED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        i32 u = addunit(c.sacred ? saint : plain, 4);
        unit[u].ben = c.ben;
        unit[u].aff = c.aff;
        // The blessing belongs to the player, and the unit was added for player 4. It takes effect
        // for units that are sacred or carry BEN_BLESSING, and even then a value of 0 grants
        // nothing.
        bless(4, {{fx_pierceres, c.piercebless}});
        EXPECT_EQ(getres(u), c.expected);
    }
}

TEST_F(AttributesTest, MaximumHitPoints) {
    // The steps are applied in a fixed order with whole numbers. A type with 10 hit points at
    // level 4 has 15, the two wounds bring that down to 9, and going berserk then raises the 9 to
    // 10.
    struct Case {
        const char* what;
        i16 hp;
        i16 xp;
        u64 aff, itemaff, ben;
        i32 blesshp, extrahp;
        i32 expected;
    } cases[] = {
        {"base", 10, 0, 0, 0, 0, 0, 0, 10},
        {"level 1", 10, 20, 0, 0, 0, 0, 0, 11},
        {"level 2", 10, 60, 0, 0, 0, 0, 0, 12},
        {"level 3", 10, 199, 0, 0, 0, 0, 0, 13},
        {"level 4 gives two more", 10, 200, 0, 0, 0, 0, 0, 15},
        {"both wounds, one after the other", 10, 200, AFF_CHESTWOUND | AFF_NEVERHEALING, 0, 0, 0, 0, 9},
        {"a wound from an item", 10, 200, 0, AFF_CHESTWOUND, 0, 0, 0, 12},
        {"gone berserk", 10, 0, 0, 0, BEN_BERSERK, 0, 0, 12},
        {"wounds, then berserk", 10, 200, AFF_CHESTWOUND | AFF_NEVERHEALING, 0, BEN_BERSERK, 0, 0, 10},
        {"a blessing of hit points adds 5% of the type", 45, 0, 0, 0, 0, 1, 0, 49},
        {"extra hit points", 10, 0, 0, 0, 0, 0, 4, 14},
        {"never below 1", 10, 0, 0, 0, 0, 0, -30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        // Starting again at the first free numbers lets the cases reuse one type and one item
        // instead of filling the tables.
        nexttype = FIRSTTYPE;
        nextitem = FIRSTITEM;
        i32 u = addunit(addtype("T", c.hp, 0, 0, {{fx_blesshp, c.blesshp}, {fx_extrahp, c.extrahp}}), 0);
        unit[u].xp = c.xp;
        unit[u].aff = c.aff;
        unit[u].ben = c.ben;
        // The wound carried by an item must weigh as much as the unit's own, since both end up in
        // the same set.
        if (c.itemaff) giveitem(u, 1, additem({}, 0, c.itemaff));
        EXPECT_EQ(getmaxhp(u), c.expected);
    }
    EXPECT_EQ(getmaxhp(-1), 0);
}

TEST_F(AttributesTest, Armour) {
    // Armour has no floor: type armour 2 with a bonus of -5 gives -3. By contrast fx_armor is a
    // minimum and not an addition, so 5 lifts an armour of 2 to 5 and leaves 6 as it is.
    struct Case {
        const char* what;
        i16 typearmor;
        i32 fxarmor, bonus, ice;
        u64 aff, ben;
        bool snow;
        i32 expected;
    } cases[] = {
        {"the type's", 2, 0, 0, 0, 0, 0, false, 2},
        {"fx_armor replaces a lower type armour", 2, 5, 0, 0, 0, 0, false, 5},
        {"and not a higher one", 6, 5, 0, 0, 0, 0, false, 6},
        {"gold", 2, 0, 0, 0, AFF_GOLD, 0, false, 4},
        {"armour +2", 2, 0, 0, 0, 0, BEN_ARMOR2, false, 4},
        {"armour +1", 2, 0, 0, 0, 0, BEN_ARMOR1, false, 3},
        {"+1 does not add to +2", 2, 0, 0, 0, 0, BEN_ARMOR1 | BEN_ARMOR2, false, 4},
        {"ice prison", 2, 0, 0, 0, AFF_ICEPRISON, 0, false, 4},
        {"armour bonus, even negative", 2, 0, -5, 0, 0, 0, false, -3},
        {"ice armour on snow", 2, 0, 0, 3, 0, 0, true, 5},
        {"ice armour elsewhere", 2, 0, 0, 3, 0, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        nexttype = FIRSTTYPE;
        i32 t = addtype("T", 10, 0, 0, {{fx_armor, c.fxarmor}, {fx_armorbonus, c.bonus}, {fx_icearmor, c.ice}});
        mondata[t].armor = c.typearmor;
        i32 u = addunit(t, 0, 3, 3);
        unit[u].aff = c.aff;
        unit[u].ben = c.ben;
        // The value 6 stands for snow-covered ground in these tests, and ice armour adds its 3
        // there and nowhere else.
        square[3][3].ground = c.snow ? 6 : 0;
        EXPECT_EQ(getarmor(u), c.expected);
    }
    EXPECT_EQ(getarmor(highestunit + 1), 0);
}

TEST_F(AttributesTest, MoraleWithLevelsAfflictionsAndLeaders) {
    i32 leadertype = addtype("Leader", 10, 0, 0, {{fx_leadership, 3}});
    // The leader's unit is made once and serves all cases below, so the loop must not clear the
    // units.
    i32 body = addunit(leadertype, 1, 2, 2);
    i32 c = addcommander(body);
    struct Case {
        const char* what;
        i16 mor, xp;
        u64 aff, ben;
        bool led;
        i32 expected;
    } cases[] = {
        {"base", 5, 0, 0, 0, false, 5},
        {"level 1", 5, 20, 0, 0, false, 6},
        {"level 2 adds nothing", 5, 60, 0, 0, false, 6},
        {"level 3", 5, 120, 0, 0, false, 7},
        {"battle fright", 5, 0, AFF_BATTLEFRIGHT, 0, false, 3},
        {"feebleminded", 5, 0, AFF_FEEBLEMINDED, 0, false, 7},
        {"berserk", 5, 0, 0, BEN_BERSERK, false, 15},
        {"a leader's leadership", 5, 0, 0, 0, true, 8},
        {"mindless stays 99", 99, 200, AFF_BATTLEFRIGHT, BEN_BERSERK, true, 99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Going back to the second type and cutting the units off after the leader removes the
        // last case's soldier while the leader and his commander record stay.
        nexttype = FIRSTTYPE + 1;
        highestunit = body;
        i32 u = addunit(addtype("T"), 1, 2, 2);
        mondata[unit[u].mnr].mor = k.mor;
        unit[u].xp = k.xp;
        unit[u].aff = k.aff;
        unit[u].ben = k.ben;
        // A unit that follows the commander gets his leadership of 3 on top of its own 5, which
        // makes 8. A morale of 99 is taken as it is, with no bonus or penalty applied.
        unit[u].following = k.led ? c : -1;
        EXPECT_EQ(getmorale(u), k.expected);
    }
}

TEST_F(AttributesTest, MoraleInBattleAddsTheBestLocalLeadershipOfTheSameSlot) {
    i32 soldier = addunit(addtype("Soldier"), 1);
    i32 sergeant = addunit(addtype("Sergeant", 10, 0, 0, {{fx_localleadership, 2}}), 1);
    i32 captain = addunit(addtype("Captain", 10, 0, 0, {{fx_localleadership, 4}}), 1);
    i32 foreign = addunit(addtype("Foreign", 10, 0, 0, {{fx_localleadership, 9}}), 2);
    clearbattlefield(20, 10);
    // The battlefield is a flat array in which the cells of one column lie together, so the index
    // is x times the height plus y.
    auto place = [](i32 u, i32 x, i32 y) { bgsquare[x * BGMAXHEIGHT + y].unit = u; };
    place(soldier, 5, 5);
    place(sergeant, 6, 5);
    place(captain, 9, 5);  // three cells away: out of reach
    place(foreign, 5, 6);  // an ally of another slot does not count
    cult[1].team = cult[2].team = 3;
    // The units already stand side by side on the field, but local leadership counts only while
    // fight_active is set.
    EXPECT_EQ(getmorale(soldier), 5);  // no battle
    fight_active = 1;
    // The sergeant next to him adds 2 to the base of 5; the captain is too far away and the
    // foreign leader belongs to another slot.
    EXPECT_EQ(getmorale(soldier), 7);
    place(captain, 7, 6);  // now within two cells: the larger of the two, not the sum
    // The captain was placed on his new cell without leaving the old one, so the old cell is
    // emptied by hand.
    bgsquare[9 * BGMAXHEIGHT + 5].unit = -1;
    // The captain's 4 replaces the sergeant's 2, giving 5 + 4 = 9 and not 11.
    EXPECT_EQ(getmorale(soldier), 9);
    EXPECT_EQ(getmorale(captain), 7);  // a leader does not lead itself
}

TEST_F(AttributesTest, MagicResistanceStrengthAndResistances) {
    i32 t = addtype("T", 10, 0, 0, {{fx_mrbonus, 0}});
    mondata[t].mr = 2;
    i32 u = addunit(t, 0);
    unit[u].aff = AFF_FEEBLEMINDED;
    EXPECT_EQ(getmr(u), 1);  // 2 - 2, raised to the floor
    unit[u].aff = 0;
    unit[u].ben = BEN_MR2;
    unit[u].xp = 200;
    // The base of 2 grows by 3 through the benefit and the experience of level 4 together.
    EXPECT_EQ(getmr(u), 5);

    struct Case {
        const char* what;
        u64 typeres;
        u64 aff, ben;
        i16 xp;
        i32 expected;  // getdmgbonus
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"level 2", 0, 0, 0, 60, 1},
        {"a diseased living unit", 0, AFF_DISEASE, 0, 0, -1},
        {"a diseased undead keeps its strength", RES_UNDEAD, AFF_DISEASE, 0, 0, 0},
        {"weakened", 0, AFF_WEAKNESS, 0, 0, -2},
        {"chest wound", 0, AFF_CHESTWOUND, 0, 0, -1},
        {"stronger", 0, 0, BEN_STRENGTH2, 0, 2},
        {"berserk", 0, 0, BEN_BERSERK, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetunits();
        nexttype = FIRSTTYPE;
        i32 v = addunit(addtype("T", 10, c.typeres), 0);
        unit[v].aff = c.aff;
        unit[v].ben = c.ben;
        unit[v].xp = c.xp;
        EXPECT_EQ(getdmgbonus(v), c.expected);
        // Strength is the damage bonus on a base of 3, so one set of cases checks both values.
        EXPECT_EQ(getstr(v), 3 + c.expected);
    }

    resetunits();
    i32 tree = addunit(addtype("Oak", 10, 0, 0, {{fx_fireres, 10}, {fx_coldres, -20}}), 0);
    unit[tree].aff = AFF_TREE;
    // Being a tree costs 50 points of fire resistance: the type's 10 becomes -40, while the cold
    // resistance stays at the type's -20.
    EXPECT_EQ(getfireres(tree), -40);
    EXPECT_EQ(getcoldres(tree), -20);
    unit[tree].ben = BEN_FIRERES | BEN_SHOCKRES;  // fire immune, as the benefit grants it
    // The immunity adds 100 to what is there and does not replace it: -40 + 100 = 60. Shock starts
    // from 0 and so reaches the full 100.
    EXPECT_EQ(getfireres(tree), 60);
    EXPECT_EQ(getshockres(tree), 100);
    EXPECT_EQ(getpoisonres(tree), 0);
    i32 golden = addunit(addtype("Gold", 10, RES_POISONIMMUNE), 0);
    unit[golden].aff = AFF_GOLD;
    // Nothing in the type protects this unit from fire. The gold affliction grants the fire
    // immunity, and that in turn gives the 100, while the poison immunity comes from the type.
    EXPECT_EQ(getfireres(golden), 100);
    EXPECT_EQ(getpoisonres(golden), 100);
}

TEST_F(AttributesTest, ActionPointsAndTheSharedMovementOfAnArmy) {
    // The normal 3 points become 4 when fast and 2 when slow. Fast wins if both apply, even when
    // it comes from an item on a slow unit.
    struct {
        u64 mt, itemmt;
        i32 ap;
    } cases[] = {{0, 0, 3}, {MT_FAST, 0, 4}, {MT_SLOW, 0, 2}, {MT_FAST | MT_SLOW, 0, 4}, {MT_SLOW, MT_FAST, 4}};
    for (auto c : cases) {
        resetunits();
        nexttype = FIRSTTYPE;
        nextitem = FIRSTITEM;
        i32 u = addunit(addtype("T", 10, 0, c.mt), 0);
        if (c.itemmt) giveitem(u, 6, additem({}, 0, 0, 0, c.itemmt));
        EXPECT_EQ(getmaxap(u), c.ap);
    }
    EXPECT_EQ(getmaxap(-1), 0);

    resetunits();
    i32 flyer = addunit(addtype("Flyer", 10, 0, MT_FLYING | MT_SWAMP), 1);
    i32 c = addcommander(flyer);
    i32 walker = addunit(addtype("Walker", 10, 0, MT_SWAMP), 1);
    i32 deadflyer = addunit(addtype("Bird", 10, 0, MT_FLYING | MT_SWAMP), 1);
    unit[walker].following = unit[deadflyer].following = c;
    // An army moves by what all its living members share. The leader and the bird can fly but the
    // walker cannot, so the swamp ability alone is left.
    EXPECT_EQ(getcommt(c), MT_SWAMP);
    unit[deadflyer].hp = 0;
    unit[walker].hp = 0;  // only living followers count
    // With both followers dead the leader counts alone, and his flying is back.
    EXPECT_EQ(getcommt(c), MT_FLYING | MT_SWAMP);
    EXPECT_EQ(getcommt(c + 1), 0u);
}

TEST_F(AttributesTest, Stealth) {
    i32 leader = addunit(addtype("Ranger", 10, 0, 0, {{fx_animalstealth, 1}}), 1, 5, 5);
    i32 c = addcommander(leader);
    struct Case {
        const char* what;
        u64 res;
        i32 terrain;
        bool snow, led;
        // The result is a degree and not a yes or no: 2 for the invisible, which outranks ordinary
        // stealth, 1 for stealth that works on this square, and 0 for none.
        i32 expected;
    } cases[] = {
        {"invisible", RES_INVISIBLE | RES_STEALTH, TERR_PLAIN, false, false, 2},
        {"stealth", RES_STEALTH, TERR_PLAIN, false, false, 1},
        {"forest stealth in a forest", RES_FORESTSTEALTH, TERR_FOREST, false, false, 1},
        {"forest stealth on a plain", RES_FORESTSTEALTH, TERR_PLAIN, false, false, 0},
        {"an animal led by a ranger in a forest", RES_ANIMAL, TERR_FOREST, false, true, 1},
        {"an animal alone in a forest", RES_ANIMAL, TERR_FOREST, false, false, 0},
        {"snow stealth on snow", RES_SNOWSTEALTH, TERR_PLAIN, true, false, 1},
        {"snow stealth without snow", RES_SNOWSTEALTH, TERR_PLAIN, false, false, 0},
        {"nothing", 0, TERR_FOREST, true, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The ranger and his type are kept and the unit of the last case is dropped, because the
        // led cases need his commander record.
        highestunit = leader;
        nexttype = FIRSTTYPE + 1;
        i32 u = addunit(addtype("T", 10, k.res), 1, 5, 5);
        // An animal is hidden only when two things meet: it follows the ranger, who has
        // fx_animalstealth, and it stands in a forest.
        unit[u].following = k.led ? c : -1;
        // Terrain and snow are written for each case, so no case inherits the ground of the one
        // before.
        square[5][5].tnr = static_cast<i16>(k.terrain);
        square[5][5].ground = k.snow ? 6 : 0;
        EXPECT_EQ(isstealthy(u), k.expected);
    }
}

}  // namespace

// Unit predicates: which source each reads (the type alone, or the unit with its items), bad
// indexes and the fatal tags of corrupt records.
#include <gtest/gtest.h>

#include "world/predicates.h"
#include "world/unitfixture.h"

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
struct PredicatesTest : UnitFixture {};

using unitpred = i32 (*)(i32);

// Each row is tried on three units: one whose type has the flag, one with nothing, and one of the
// bare type that carries the flag on an item. Only the third tells a predicate that reads the type
// alone from one that reads the unit with its items.
TEST_F(PredicatesTest, TypePredicatesIgnoreItemsAndUnitPredicatesSeeThem) {
    struct Case {
        const char* name;
        unitpred pred;
        u64 typeres, typemt;  // what the type has to make the predicate 1
        u64 itemres, itemmt;  // what an item adds to the unit
        // True when the predicate reads the unit with its items, so the equipped unit is expected
        // to give 1.
        bool itemcounts;
    } cases[] = {
        {"isundead", isundead, RES_UNDEAD, 0, RES_UNDEAD, 0, false},
        {"isdemon", isdemon, RES_DEMON, 0, RES_DEMON, 0, false},
        {"isanimal", isanimal, RES_ANIMAL, 0, RES_ANIMAL, 0, false},
        {"islifeless", islifeless, RES_LIFELESS, 0, RES_LIFELESS, 0, false},
        {"isflying", isflying, 0, MT_FLYING, 0, MT_FLYING, false},
        {"isbattleslow", isbattleslow, 0, MT_BATTLESLOW, 0, MT_BATTLESLOW, false},
        {"isbattlefast", isbattlefast, 0, MT_BATTLEFAST, 0, MT_BATTLEFAST, false},
        {"isbattlefast by fast", isbattlefast, 0, MT_FAST, 0, MT_FAST, false},
        {"isstupid", isstupid, 0, MT_STUPID, 0, MT_STUPID, true},
        {"isstupid by random moving", isstupid, 0, MT_RANDOMMOVER, 0, MT_RANDOMMOVER, true},
        {"isimmobile", isimmobile, 0, MT_IMMOBILE, 0, MT_IMMOBILE, true},
        {"isstationary", isstationary, 0, MT_STATIONARY, 0, MT_STATIONARY, true},
        {"iswaterbreather", iswaterbreather, 0, MT_AMPHIBIOUS, 0, MT_AMPHIBIOUS, true},
        {"unitisamphibious", unitisamphibious, 0, MT_AMPHIBIOUS, 0, MT_AMPHIBIOUS, true},
        {"unitiswateronly", unitiswateronly, 0, MT_AQUATIC, 0, MT_AQUATIC, true},
        {"unitissacred", unitissacred, RES_SACRED, 0, RES_SACRED, 0, true},
    };
    // Made once, before the loop, and kept through all its rounds.
    i32 bare = addtype("Bare");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetunits();
        // Goes back to the slot after the bare type, so each round reuses one type slot and one
        // item slot instead of filling the tables.
        nexttype = FIRSTTYPE + 1;
        nextitem = FIRSTITEM;
        i32 has = addunit(addtype("Has", 10, c.typeres, c.typemt), 0);
        i32 plain = addunit(bare, 0);
        i32 equipped = addunit(bare, 0);
        giveitem(equipped, 2, additem({}, c.itemres, 0, 0, c.itemmt));
        EXPECT_EQ(c.pred(has), 1);
        EXPECT_EQ(c.pred(plain), 0);
        EXPECT_EQ(c.pred(equipped), c.itemcounts ? 1 : 0);
        EXPECT_EQ(c.pred(-1), 0);
    }
    resetunits();
    EXPECT_EQ(canfight(addunit(bare, 0)), 1);
    EXPECT_EQ(canfight(addunit(addtype("Peddler", 10, RES_NONCOMBATANT), 0)), 0);
    EXPECT_EQ(canfight(-1), 0);
}

// Being amphibious does not stop a unit from breathing on land, being aquatic does, even when both
// flags are set. A bad index gives 0, so the result is not simply the opposite of being aquatic.
TEST_F(PredicatesTest, LandBreathersAreAllButTheAquatic) {
    i32 walker = addunit(addtype("Walker"), 0);
    i32 frog = addunit(addtype("Frog", 10, 0, MT_AMPHIBIOUS), 0);
    i32 fish = addunit(addtype("Fish", 10, 0, MT_AMPHIBIOUS | MT_AQUATIC), 0);
    EXPECT_EQ(islandbreather(walker), 1);
    EXPECT_EQ(islandbreather(frog), 1);
    EXPECT_EQ(islandbreather(fish), 0);
    EXPECT_EQ(islandbreather(-1), 0);
}

// The undead, animal, demon, lifeless and ethereal flags each cancel RES_HUMANOID, unless
// RES_HUMANOIDLO is set as well: with RES_UNDEAD the result is 0, and adding the low bit turns it
// back to 1.
TEST_F(PredicatesTest, Humanoids) {
    struct {
        u64 res;
        i32 expected;
    } cases[] = {
        {RES_HUMANOID, 1},
        {0, 0},
        {RES_HUMANOIDLO, 0},  // the low bit alone is not enough
        {RES_HUMANOID | RES_UNDEAD, 0},
        {RES_HUMANOID | RES_UNDEAD | RES_HUMANOIDLO, 1},
        {RES_HUMANOID | RES_ANIMAL, 0},
        {RES_HUMANOID | RES_DEMON, 0},
        {RES_HUMANOID | RES_LIFELESS, 0},
        {RES_HUMANOID | RES_ETHEREAL, 0},
        {RES_HUMANOID | RES_ETHEREAL | RES_DEMON | RES_HUMANOIDLO, 1},
    };
    for (auto c : cases) {
        resetunits();
        // Each row overwrites the same type slot; the unit has to be made anew with it.
        nexttype = FIRSTTYPE;
        EXPECT_EQ(ishumanoid(addunit(addtype("T", 10, c.res), 0)), c.expected) << std::hex << c.res;
    }
}

TEST_F(PredicatesTest, CorruptTypesStopThePredicatesThatSaySo) {
    i32 u = addunit(addtype("T"), 0);
    // The unit stays valid and only its type number is broken, which sets this case apart from a
    // bad unit index, where the predicates return 0.
    unit[u].mnr = -1;
    struct {
        unitpred pred;
        const char* tag;
    } stops[] = {
        {islifeless, "isll"}, {ismindless, "isml"},   {ishumanoid, "ishu"},      {isstupid, "iss"},
        {isimmobile, "isim"}, {isstationary, "isst"}, {iswaterbreather, "iswb"}, {islandbreather, "islb"},
    };
    // EXPECT_DEATH runs the call in a child process and looks for the tag in its error output, so
    // the loop goes on with the next predicate in an unharmed parent.
    for (auto s : stops) EXPECT_DEATH(s.pred(u), s.tag);
    // These treat the broken type as a plain no. A predicate that moves from one group to the
    // other changes what its callers live through, so the two lists are kept apart.
    for (unitpred p : {isundead, isdemon, isanimal, isflying, isbattleslow, isbattlefast, unitisamphibious,
                       unitiswateronly, unitissacred, canfight})
        EXPECT_EQ(p(u), 0);
    EXPECT_EQ(ismon(u, "T"), 0);
}

// Each pair sits on both sides of a limit: an eye value of -1 still leaves sight, -2 does not.
TEST_F(PredicatesTest, SmallValueTests) {
    i32 oneeye = addunit(addtype("Cyclops", 10, 0, 0, {{fx_eyes, -1}}), 0);
    i32 blind = addunit(addtype("Eyeless", 10, 0, 0, {{fx_eyes, -2}}), 0);
    i32 mindless = addunit(addtype("Golem"), 0);
    // Written straight into the type record, and so shared by all units of that type.
    mondata[unit[mindless].mnr].mor = 99;
    EXPECT_EQ(iseyeless(oneeye), 0);
    EXPECT_EQ(iseyeless(blind), 1);
    EXPECT_EQ(ismindless(mindless), 1);
    EXPECT_EQ(ismindless(oneeye), 0);
    // Letter case is ignored, but the whole name has to match: "Cyclop" is no match for "Cyclops".
    EXPECT_EQ(ismon(oneeye, "cYCLOPS"), 1);
    EXPECT_EQ(ismon(oneeye, "Cyclop"), 0);
    EXPECT_EQ(ismon(-1, "Cyclops"), 0);
}

TEST_F(PredicatesTest, ArmyCanFightWhenALivingFighterOfThePlayerStandsThere) {
    i32 peddler = addtype("Peddler", 10, RES_NONCOMBATANT);
    i32 guard = addtype("Guard");
    addunit(peddler, 1, 2, 2);
    i32 g = addunit(guard, 2, 2, 2);
    // Player 1 has only a noncombatant here, and the guard of player 2 does not count for it.
    EXPECT_EQ(armycanfight(1, 2, 2), 0);
    EXPECT_EQ(armycanfight(2, 2, 2), 1);
    // Player -1 asks about anybody on the square, so the guard is enough until its hp drops to 0.
    EXPECT_EQ(armycanfight(-1, 2, 2), 1);
    unit[g].hp = 0;
    EXPECT_EQ(armycanfight(-1, 2, 2), 0);
    EXPECT_EQ(armycanfight(2, 3, 2), 0);
}

TEST_F(PredicatesTest, PlayersTeamsMainCommandersAndBodyguards) {
    struct {
        // Only the control values 0 and 1 make a player; the higher and the negative ones do not.
        i16 ctrl;
        i32 isplayer;
    } ctrls[] = {{0, 1}, {1, 1}, {2, 0}, {4, 0}, {5, 0}, {-1, 0}, {-3, 0}, {-4, 0}};
    for (auto c : ctrls) {
        controller[3] = c.ctrl;
        EXPECT_EQ(isaplayer(3), c.isplayer) << c.ctrl;
    }
    // Slot 20 is the last one accepted: 21 and -1 give 0.
    controller[20] = 0;
    EXPECT_EQ(isaplayer(20), 1);
    EXPECT_EQ(isaplayer(21), 0);
    EXPECT_EQ(isaplayer(-1), 0);

    cult[2].team = cult[9].team = cult[15].team = cult[17].team = 4;
    EXPECT_EQ(teamsize(4), 3);  // the special slot 17 is not counted
    EXPECT_EQ(teamsize(-1), 0);

    i32 mage = addunit(addtype("Mage", 10, 0, 0, {{511, 2}}), 1);
    i32 lord = addunit(addtype("Lord"), 2);
    // Commander numbers and unit numbers are different things here: maincom holds a commander
    // number and bodyguard takes one, while ismaincom is asked with a unit number.
    i32 cm = addcommander(mage);
    i32 cl = addcommander(lord);
    cult[5].maincom = cl;
    cult[2].maincom = cl;  // two records naming one commander: the lowest slot
    // The answer is the player slot, so "none" has to be -1, as 0 would be a slot.
    EXPECT_EQ(ismaincom(lord), 2);
    EXPECT_EQ(ismaincom(mage), -1);
    EXPECT_EQ(ismaincom(-1), -1);
    // The effect 511 at 2 on the mage's type gives 50; the lord's type lacks it and gives 0.
    EXPECT_EQ(bodyguard(cm), 50);
    EXPECT_EQ(bodyguard(cl), 0);
    unit[mage].ben |= BEN_SIMULACRUM;  // a simulacrum has no ritual power
    EXPECT_EQ(bodyguard(cm), 0);
}

}  // namespace

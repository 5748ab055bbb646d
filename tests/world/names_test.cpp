// Names of units, commanders and players, the rotating buffers, the name lists of commanders and
// the sprite a unit is drawn with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "world/namelists.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/unitfixture.h"

namespace {

struct NamesTest : UnitFixture {};

// The name follows the unit's type number, whatever its hit points. An index outside the units in
// use, or a negative type number, gives "No one".
TEST_F(NamesTest, UnitNamesAreTypeNamesAlsoForTheDead) {
    i32 t = addtype("Halberdier");
    i32 u = addunit(t, 2);
    // The slot just past the last unit is reset first and then brought into range by raising
    // highestunit, which makes empty + 1 the first index outside.
    i32 empty = highestunit + 1;
    resetunit(empty);  // type 0
    highestunit = empty;
    EXPECT_STREQ(unitname(u), "Halberdier");
    unit[u].hp = UNIT_KILLEDHP;
    EXPECT_STREQ(unitname(u), "Halberdier");
    EXPECT_STREQ(unitname(empty), mondata[0].name);
    EXPECT_STREQ(unitname(-1), "No one");
    EXPECT_STREQ(unitname(empty + 1), "No one");
    unit[u].mnr = -1;
    EXPECT_STREQ(unitname(u), "No one");
}

// comname returns a copy in one of five buffers used in turn, so a result holds only until the
// fifth call after it.
TEST_F(NamesTest, CommanderNamesAndTheirFiveBuffers) {
    i32 t = addtype("Knight");
    i32 body = addunit(t, 1);
    i32 c = addcommander(body, "Aldo");
    i32 plain = addunit(t, 1);
    EXPECT_STREQ(comname(c), "Aldo");
    EXPECT_STREQ(fullcomname(c), "Aldo the Knight");
    // A commander's body answers with the commander's full name, while a unit without one gives
    // just its type name.
    EXPECT_STREQ(fullunitname(body), "Aldo the Knight");
    EXPECT_STREQ(fullunitname(plain), "Knight");
    EXPECT_STREQ(comname(c + 1), "John Doe");
    EXPECT_STREQ(fullcomname(-1), "John Doe");

    // This call takes one buffer, rounds 0 to 3 of the loop take the other four, and round 4 comes
    // back to this one.
    const char* first = comname(c);
    std::string kept[5];
    const char* held[5];
    for (int i = 0; i < 5; i++) {
        // Renaming the commander between calls shows that the earlier results are copies: held[0]
        // must still read "Name0" after the record says "Name4".
        snprintf(com[c].name, sizeof com[c].name, "Name%d", i);
        held[i] = comname(c);
        kept[i] = held[i];
    }
    for (int i = 0; i < 4; i++) EXPECT_EQ(std::string(held[i]), kept[i]);  // five results held at once
    EXPECT_EQ(held[4], first);  // the sixth call reuses the first one's buffer
    EXPECT_STREQ(first, "Name4");

    // A name filling its whole field still reads as a text.
    memset(com[c].name, 'x', sizeof com[c].name);
    // The memset leaves no terminator in the field, so the copy must stop at the field's size and
    // its buffer needs one more byte for the terminator.
    EXPECT_EQ(strlen(comname(c)), sizeof com[c].name);
}

TEST_F(NamesTest, PlayerNames) {
    snprintf(cult[3].name, sizeof cult[3].name, "Anna");
    snprintf(cult[17].name, sizeof cult[17].name, "Special Monsters");
    playerclass[3] = 1;
    EXPECT_STREQ(playername(3), "Anna");
    // Unlike comname, this uses no rotating buffer: the pointer leads into cult, so a later change
    // of the record shows through it.
    EXPECT_EQ(playername(3), cult[3].name);  // the record itself
    EXPECT_STREQ(fullplayername(3), "Anna the Baron");
    playerclass[3] = -1;
    EXPECT_STREQ(fullplayername(3), "Anna the ???");
    // Class 1 gave player 3 "the Baron", but player 17 keeps the bare name even with that class
    // set.
    playerclass[17] = 1;
    EXPECT_STREQ(fullplayername(17), "Special Monsters");
    EXPECT_STREQ(fullplayername(21), "John the Doe");
    EXPECT_STREQ(fullplayername(-1), "John the Doe");
    // The two functions have different fallback texts for a player number out of range.
    EXPECT_STREQ(playername(21), "No Player");
}

// Random names must not advance the generator seeded here, or every later table roll would shift.
// The same peekrand value before and after twenty draws shows it.
TEST_F(NamesTest, RandomNamesComeFromTheirListAndLeaveTheTableGeneratorAlone) {
    char out[RANDOMNAMELEN];
    RANDOMIZE(123);
    i32 before = peekrand(1000);
    for (int i = 0; i < 20; i++) {
        randomname(0, out);
        bool found = false;
        for (i32 k = 0; k < namelistcount[0]; k++) found = found || strcmp(randomnamedata[0][k], out) == 0;
        EXPECT_TRUE(found) << out;
        EXPECT_STRNE(out, "end");
    }
    EXPECT_EQ(peekrand(1000), before);
    randomname(27, out);
    EXPECT_STREQ(out, "end");  // an empty list yields its closing entry
    // Filling the buffer first proves that a list number out of range writes an empty text instead
    // of leaving the old contents.
    strcpy(out, "x");
    randomname(53, out);
    EXPECT_STREQ(out, "");
    strcpy(out, "x");
    randomname(-1, out);
    EXPECT_STREQ(out, "");
}

// The rules are tried in order and the first match decides. An fx_namelist value of 142 gives list
// 42 (142 - 100) before the undead flag is looked at, while 99 falls through to the name rule for
// "Troll", list 15. RES_FEMALE turns that 15 into 16.
TEST_F(NamesTest, NameListsOfCommanderTypes) {
    struct Case {
        const char* name;
        u64 res, mt;
        i32 code, value;  // one fx pair, 0 none
        i32 list;
    } cases[] = {
        {"Anything", RES_UNDEAD, 0, fx_namelist, 142, 42},
        {"Cave Troll", 0, 0, fx_namelist, 99, 15},  // a list value of 99 or less ends that rule only
        {"Cave Troll", RES_FEMALE, 0, 0, 0, 16},
        {"Hill Giant", 0, 0, 0, 0, 15},
        {"Ao Oni", 0, 0, 0, 0, 34},
        {"Tengu Nun", RES_FEMALE, 0, 0, 0, 33},
        {"Hog Rider", 0, 0, 0, 0, 4},
        {"Lady Hogsworth", RES_FEMALE, 0, 0, 0, 32},
        {"hog herder", 0, 0, 0, 0, 0},  // case counts
        {"Pale Reader", 0, 0, 0, 0, 51},
        {"Olm Sage", RES_FEMALE, 0, 0, 0, 52},
        {"Crystal Witch", RES_FEMALE, 0, 0, 0, 35},
        {"Crystal Golem", 0, MT_AMPHIBIOUS, 0, 0, 17},  // males of the crystal names go on
        {"Rain Dancer", 0, 0, 0, 0, 23},
        {"Slaver", RES_FEMALE, 0, fx_slavehunter, 1, 24},
        {"Priest", 0, 0, 512, 2, 23},
        {"Priest", 0, 0, 512, -1, 0},
        {"Barbarian Chief", 0, 0, 0, 0, 31},
        {"Soothsayer", RES_FEMALE, 0, 0, 0, 32},
        {"Cultist", 0, 0, 523, 1, 17},
        {"Star Child", 0, 0, 524, 1, 17},
        {"Queen", RES_FEMALE | RES_DEMON, 0, 0, 0, 19},
        {"Fiend", RES_DEMON | RES_UNDEAD, 0, 0, 0, 40},
        {"Skeleton", RES_UNDEAD, MT_AMPHIBIOUS, 0, 0, 5},
        {"Newt", 0, MT_AMPHIBIOUS, 0, 0, 17},
        {"Farmer", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again at the first type slot lets each case reuse it instead of using up the
        // table.
        nexttype = FIRSTTYPE;
        i32 t = c.code ? addtype(c.name, 10, c.res, c.mt, {{c.code, c.value}}) : addtype(c.name, 10, c.res, c.mt);
        EXPECT_EQ(mon2nametype(t), c.list);
    }
    EXPECT_EQ(mon2nametype(-1), 0);
    // A negative type gets the default list 0, but one too high ends the process with this
    // message. EXPECT_DEATH runs the call in a child process, so the test itself survives.
    EXPECT_DEATH(mon2nametype(2500), "m2nt mnr 2500");
}

// setuniquename looks up the type name of the commander's unit and overwrites the commander's name
// only on an exact match.
TEST_F(NamesTest, UniqueDivineTypesBearTheirFixedNames) {
    i32 lord = addunit(addtype("Demon Lord"), 20);
    i32 c = addcommander(lord, "Randomname");
    setuniquename(c);
    EXPECT_STREQ(com[c].name, "Belphegor");
    i32 other = addunit(addtype("demon lord"), 20);  // names match exactly
    i32 d = addcommander(other, "Keep");
    setuniquename(d);
    EXPECT_STREQ(com[d].name, "Keep");
    // The type is renamed to one with a fixed name while the commander has no unit, so "Keep" can
    // only survive because the unit is missing. Restoring unr below then brings "Bathusma".
    com[d].unr = -1;
    snprintf(mondata[unit[other].mnr].name, sizeof mondata[0].name, "Queen of the Deeps");
    monstertablechanged();
    setuniquename(d);  // no unit: nothing
    EXPECT_STREQ(com[d].name, "Keep");
    com[d].unr = other;
    setuniquename(d);
    EXPECT_STREQ(com[d].name, "Bathusma");
    // Numbers without a commander must simply return; there is no result to compare.
    setuniquename(-1);
    setuniquename(d + 1);
}

// A disguise value is an offset from the unit's own type number, so the order of the addtype calls
// matters: wolf + 1 is man (sprite 22) and mole + 1 is mask (44).
TEST_F(NamesTest, SpritesOfDisguisesAndMirrorImages) {
    addtestplane("Agartha", 6, 6);
    i32 wolf = addtype("Werewolf", 10, 0, 0, {{fx_disguise, 1}});
    i32 man = addtype("Spearman");
    // The second effect names the plane where the disguise is dropped: on plane 1 the mole shows
    // its own 33 even when the disguised look is asked for.
    i32 mole = addtype("Weremole", 10, 0, 0, {{fx_disguise, 1}, {fx_undisguisedplane, 1}});
    i32 mask = addtype("Mask");
    // This offset leads to a negative type number, for which the disguised sprite is 0.
    i32 lost = addtype("Lost", 10, 0, 0, {{fx_disguise, -FIRSTTYPE - 10}});
    mondata[wolf].spr = 11;
    mondata[man].spr = 22;
    mondata[mole].spr = 33;
    mondata[mask].spr = 44;
    mondata[lost].spr = 55;
    i32 w = addunit(wolf, 1, 2, 2);
    i32 m = addunit(mole, 1, 2, 2);
    i32 under = addunit(mole, 1, 13, 2);  // on plane 1
    i32 l = addunit(lost, 1, 2, 2);
    i32 image = addunit(man, 1, 2, 2);
    // A mirror image takes its look from the unit it copies, so the spearman shows the wolf's 11
    // undisguised.
    unit[image].imageof = w;
    struct {
        i32 unr, disguised, spr;
    } cases[] = {
        {w, 0, 11}, {w, 1, 22}, {m, 1, 44},     {under, 1, 33}, {under, 0, 33},
        {l, 1, 0},  {l, 0, 55}, {image, 0, 11}, {image, 1, 22},
    };
    for (auto c : cases) EXPECT_EQ(unit2spr(c.unr, c.disguised), c.spr) << c.unr << " " << c.disguised;
    // Without a type the wolf has no sprite to lend.
    unit[w].mnr = -1;
    EXPECT_EQ(unit2spr(image, 0), 22);  // the copied unit lost its type: its own look
    EXPECT_EQ(unit2spr(w, 0), 0);
    EXPECT_EQ(unit2spr(-1, 1), 0);
}

}  // namespace

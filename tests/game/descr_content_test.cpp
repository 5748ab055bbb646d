// The description table over the whole content: every key names a row of some table (or one of
// the fixed labels and power buttons), and every row a player can read about has its text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "magic/ritual.h"
#include "world/classes.h"
#include "world/descr.h"
#include "world/item.h"
#include "world/monster.h"
#include "worldgen/society.h"

namespace {

// The buttons of the commanders' special-power screens, as their screens build the keys.
const char* const powerkeys[] = {
    "Wither Wood",
    "Scry (troll)",
    "Plant Shadow Tree (troll)",
    "Call the Old Forest (troll)",
    "Summon Dragon (troll)",
    "Brew of Mastery (troll)",
    "Raise Dead (necro)",
    "Cast Dark Knowledge (necro)",
    "Minor Summoning (necro)",
    "Major Summoning (necro)",
    "Ritual of Necromantic Mastery (necro)",
    "Transform into a Vampire (necro)",
    "Transform into a Lich (necro)",
    "Transform into a Demilich (necro)",
    "Travel the Stygian Paths (necro)",
    "Sense Mines (dwarf)",
    "Create Councilor (dwarf)",
    "Create Rune Smith (dwarf)",
    "Divine Marriage (dwarf)",
    "Ritual of Mastery (dwarf)",
    "Forge Rime Armor (dwarf)",
    "Forge Furnace Armor (dwarf)",
    "Forge Armor of Dvalin (dwarf)",
    "Summon lesser demon",
    "Summon major demon",
    "Summon demon lord",
    "Ritual of Demon Mastery",
    "Wall of Torment",
    "Minor Summoning (witch)",
    "Major Summoning (witch)",
    "Summon Old One (witch)",
    "Witchcraft Mastery (witch)",
    "Convert Settlement",
    "Ceremony of Mastery (el)",
    "Break the First Seal",
    "Break the Second Seal",
    "Break the Third Seal",
    "Break the Fourth Seal",
    "Break the Fifth Seal",
    "Break the Sixth Seal",
    "Break the Seventh Seal",
    "Increase Divine Favor",
    "Bolster Devotion",
    "Start Crusade",
    "Call the Inquisition",
};

// The ability and condition labels of the unit information display.
const char* const abilitykeys[] = {
    "Fast",
    "Battle Fast",
    "Giant Sized",
    "Flying",
    "Floating",
    "Amphibian",
    "Aquatic",
    "Swamp Move",
    "Snow Move",
    "Mountain Move",
    "Passwall",
    "Tunneling",
    "Slow",
    "Immobile",
    "Stationary",
    "Wall Climbing",
    "Experienced",
    "Invisible",
    "Stealth",
    "Forest Stealth",
    "Animal Forest Stealth",
    "Acute Senses",
    "Spirit Sight",
    "Bad Sight",
    "Clumsy",
    "Combat Caster",
    "Local Leadership",
    "Leadership",
    "Army Trainer",
    "Armor",
    "Ice Armor",
    "Melts",
    "Awe",
    "Unaging",
    "Poisoned",
    "Poison Aura",
    "Poison Spikes",
    "Disease Aura",
    "Fire Shield",
    "Frost Shield",
    "Shock Shield",
    "Fire Vulnerability",
    "Cold Vulnerability",
    "Fire Resistance",
    "Cold Resistance",
    "Poison Resistance",
    "Shock Resistance",
    "Sleep Immunity",
    "Charm Immunity",
    "Non-Magical Invulnerability",
    "Invulnerability",
    "Pierce Resistance",
    "Slash Resistance",
    "Blunt Resistance",
    "Ethereal",
    "Undead",
    "Banishable",
    "Mindless",
    "Never Heals",
    "Fast Heal",
    "Regeneration",
    "Immortal",
    "Other Planar Immortality",
    "Swamp Soul",
    "Shield",
    "Large Shield",
    "Tiny",
    "Air Shield",
    "Displaced",
    "Decaying",
    "Cursed",
    "Lucky",
    "Stronger",
    "Weakened",
    "Imprisoned In Ice",
    "Turned into Gold",
    "Entangled",
    "Earth Gripped",
    "Stunned",
    "Stuck in Net",
    "Paralyzed",
    "Asleep",
    "Afraid",
    "Panicked",
    "Berserker",
    "Corpse Eater",
    "Absorb Dead",
    "Petrification",
    "Shard explosion on death",
    "Poison explosion on death",
    "Fire explosion on death",
    "Causes Fear",
    "Causes Dread",
    "Causes Terror",
    "Stupid",
    "Extra Life",
    "Confused",
    "Horror Marked",
    "Spawn Monsters",
    "Trample",
    "Regain Sanity",
    "Blood Vengeance",
    "Non Combatant",
    "No Zone of Control",
    "Cannot Pass Rivers",
    "Seduction",
    "Cold Blooded",
    "Cursed Item",
    "Hates ",
    "Enable Recruitment",
    "Never Healing Wound",
    "Feebleminded",
    "Diseased",
    "Battle Fright",
    "Chest Wound",
    "Blind",
    "Lost his only eye",
    "Lost the other eye as well",
    "Lost an eye",
    "Temporary Insanity",
};

// The other labels of the unit information screen, which have texts of their own so that a prefix
// look-up does not land on a monster or item that merely shares their first letters.
const char* const extralabelkeys[] = {
    "Blessed",
    "Insane",
    "Armor +1",
    "Armor +2",
    "Command Missiles",
    "Gone Berserk",
    "Gold Bonus",
    "Twiceborn",
    "Stored Images",
    "Putrid explosion on death",
    "Lost yet another eye",
    "Lost a few eyes",
    "Lost some more eyes",
};

// The tables are filled once for the whole suite, not before each test, which holds as long as the
// tests only read them. A test that changes a row would pass the change on to the tests after it.
class DescrContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initmonsters();
        inititems();
        initclasses();
        initrituals();
    }
};

// The list arrives as a bare pointer, so its length must come along; callers take it with
// std::size from the array itself. Case is ignored.
bool inlist(const char* key, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (strcasecmp(key, list[i]) == 0) return true;
    return false;
}

bool ismonster(const char* name) {
    for (i32 m = 0; m <= highestmonster; m++)
        if (strcasecmp(mondata[m].name, name) == 0) return true;
    return false;
}

// What the key names, or "" when it names nothing.
std::string whatkeynames(const char* key) {
    // The order of the checks decides the answer: fixed labels come first, then the prefixed
    // forms, then plain names. A key in the class, ritual or + form that matches no row returns at
    // once and is not tried as a monster or item name.
    if (inlist(key, powerkeys, std::size(powerkeys))) return "power";
    if (inlist(key, abilitykeys, std::size(abilitykeys))) return "ability";
    if (inlist(key, extralabelkeys, std::size(extralabelkeys))) return "label";
    for (const socrec& s : socdata)
        if (strcasecmp(key, s.name) == 0) return "society";
    if (strncasecmp(key, "class ", 6) == 0) {
        for (i32 c = 0; c <= highestclass; c++)
            if (strcasecmp(key + 6, classdata[c].name) == 0) return "class";
        return "";
    }
    // Accepts "rit Name" for a ritual of any school and "rit504 Name" for one of school 504 only.
    // The space or digit is required after "rit", so that an ordinary name starting with these
    // letters goes on to the checks below.
    if (strncasecmp(key, "rit", 3) == 0 && (key[3] == ' ' || (key[3] >= '0' && key[3] <= '9'))) {
        char* rest = nullptr;
        const i64 school = key[3] == ' ' ? -1 : strtol(key + 3, &rest, 10);
        // Depends on the line before it: for a numbered key strtol has set rest to the character
        // after the digits, while for "rit Name" rest is still null and must not be read.
        const char* name = key[3] == ' ' ? key + 4 : (rest[0] == ' ' ? rest + 1 : "");
        for (i32 r = 1; r <= highestritual; r++)
            if (strcasecmp(name, ritualname(r)) == 0 && (school < 0 || ritual[r].school == school)) return "ritual";
        return "";
    }
    // "+n Name" picks one of several monsters that share a name, n being the number of rows with
    // that name directly before it. With the name on rows 7, 8 and 9, "+0" means row 7 and "+2"
    // row 9. Unlike the other forms, this one compares names with their case.
    if (key[0] == '+') {
        char* rest = nullptr;
        const i64 n = strtol(key + 1, &rest, 10);
        if (rest[0] != ' ') return "";
        for (i32 m = 0; m <= highestmonster; m++) {
            if (strcmp(mondata[m].name, rest + 1) != 0) continue;
            i32 before = 0;
            // Stops at the first different name, so a second group of the same name further down
            // the table counts from 0 again.
            for (i32 k = m - 1; k >= 0 && strcmp(mondata[k].name, mondata[m].name) == 0; k--) before++;
            if (before == n) return "monster";
        }
        return "";
    }
    // "mon12" names row 12 directly. Nothing may follow the digits, and the row must not exceed
    // highestmonster; it cannot be negative, because the first character after "mon" has to be a
    // digit.
    if (strncasecmp(key, "mon", 3) == 0 && key[3] >= '0' && key[3] <= '9') {
        char* rest = nullptr;
        const i64 m = strtol(key + 3, &rest, 10);
        return rest[0] == 0 && m <= highestmonster ? "monster" : "";
    }
    if (ismonster(key)) return "monster";
    // Items come last, so a name shared by a monster and an item is reported as the monster. A row
    // without a name is skipped before strcasecmp could read a null pointer.
    for (i32 it = 0; it <= highestitem; it++)
        if (item[it].name && strcasecmp(key, item[it].name) == 0) return "item";
    return "";
}

TEST_F(DescrContent, EveryKeyNamesARowAndEveryRunEndsInOneText) {
    // The two end rows are asserted first because the loop relies on them: it runs from 1 to
    // descrcount - 2, which keeps both descr[i - 1] and descr[i + 1] inside the table.
    ASSERT_STREQ(descr[0], "No description");
    ASSERT_STREQ(descr[descrcount - 1], ":end");
    for (i32 i = 1; i < descrcount - 1; i++) {
        // A row that does not start with a colon is a text. Its predecessor must be a key, so two
        // texts in a row fail, while several keys in a row may share the text that follows them.
        if (descr[i][0] != ':') {
            EXPECT_EQ(descr[i - 1][0], ':') << "a text without a key before it: " << descr[i];
            EXPECT_GT(strlen(descr[i]), 20u) << descr[i - 1];
            continue;
        }
        EXPECT_NE(descr[i + 1], nullptr);
        EXPECT_NE(std::string(descr[i + 1]), ":end") << "a key without a text: " << descr[i];
        EXPECT_NE(whatkeynames(descr[i] + 1), "") << "the key names nothing: " << descr[i];
        // The + 1 skips the colon, which belongs to the table and not to the key. A result of 0 is
        // the "No description" row, so a key that is found must give more.
        EXPECT_EQ(getdescr(descr[i] + 1) > 0, true) << descr[i];
    }
}

TEST_F(DescrContent, NoKeyIsWrittenTwice) {
    for (i32 i = 1; i < descrcount - 1; i++) {
        if (descr[i][0] != ':') continue;
        // Walks to the text that ends the key's run. With keys on rows 5 and 6 and their text on
        // row 7, k is 7 for both, and getdescr must return 7 for both; a smaller result means that
        // the look-up stopped at an earlier run.
        i32 k = i + 1;
        while (descr[k][0] == ':') k++;
        EXPECT_EQ(getdescr(descr[i] + 1), k) << "an earlier run has the same key: " << descr[i];
    }
}

}  // namespace

namespace {

TEST_F(DescrContent, EveryRowAPlayerCanReadAboutHasItsText) {
    // Monsters and items are checked from row 0, rituals and classes from row 1. The highest...
    // values are the last valid rows, hence <= in each loop.
    for (i32 m = 0; m <= highestmonster; m++) EXPECT_GT(getmondescr(m), 0) << "monster " << m << " " << mondata[m].name;
    for (i32 r = 1; r <= highestritual; r++) EXPECT_GT(getritdescr(r), 0) << "ritual " << r << " " << ritualname(r);
    for (i32 c = 1; c <= highestclass; c++) EXPECT_GT(getdescr2("class", classdata[c].name), 0) << classdata[c].name;
    for (i32 it = 0; it <= highestitem; it++) EXPECT_GT(getdescr(item[it].name), 0) << "item " << item[it].name;
    for (const socrec& s : socdata) EXPECT_GT(getdescr(s.name), 0) << s.name;
    for (const char* k : powerkeys) EXPECT_GT(getdescr(k), 0) << k;
    for (const char* k : abilitykeys) EXPECT_GT(getdescr(k), 0) << k;
    for (const char* k : extralabelkeys) EXPECT_GT(getdescr(k), 0) << k;
    // Exact sizes, so that a table loaded only in part cannot pass the loops above unnoticed:
    // monsters fill rows 0 to 1040, rituals rows 1 to 333. Adding or removing a row means changing
    // the number here.
    EXPECT_EQ(highestmonster + 1, 1041);
    EXPECT_EQ(highestritual, 333);
}

TEST_F(DescrContent, ASchoolKeyOutranksTheSharedName) {
    // Minor Summoning is cast by necromancers and by witches with different effects.
    i32 necro = -1, witch = -1;
    for (i32 r = 1; r <= highestritual; r++) {
        if (strcmp(ritualname(r), "Minor Summoning") != 0) continue;
        // The < 0 test keeps the first matching row of each school; later rows of the same name
        // are ignored.
        if (ritual[r].school == 501 && necro < 0) necro = r;
        if (ritual[r].school == 504 && witch < 0) witch = r;
    }
    // Asserted, not just expected: a ritual that was not found would leave -1, and the comparisons
    // below would then say nothing about the schools.
    ASSERT_GT(necro, 0);
    ASSERT_GT(witch, 0);
    EXPECT_EQ(getritdescr(witch), getdescr("rit504 Minor Summoning"));
    EXPECT_NE(getritdescr(necro), getritdescr(witch));
    // The edges of the range: row 0 has a text of its own under "rit None", while a negative row
    // gives 0, the "No description" row.
    EXPECT_EQ(getritdescr(0), getdescr("rit None"));
    EXPECT_EQ(getritdescr(-1), 0);
}

}  // namespace

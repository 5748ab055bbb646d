// The magic item table: every item in its order with its fixed rows, and the look-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "base/scratch.h"
#include "base/paths.h"
#include "magic/spell.h"
#include "ui/iteminfo.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/tcsfixture.h"
#include "world/unitbits.h"
#include "world/worldfixture.h"

namespace {

// Every shipped item in table order, separated by '|'.
const char* const shippeditems =
    "Frost Brand|Fire Brand|Demon Whip|Serpent Kryss|Staff of Power|Club of the Ogre King|"
    "Sword of the Damned|Flail of Pain|Infernal Torch|Mace of Order|Staff of the Arch Magi|"
    "Scepter of the Goblin King|Tempest|Staff of Lightning|Rod of Death|Venom Sword|"
    "Morningstar of Flames|Death|Hell's Reign|Faithful|Staff of Fire|Shaman's Staff|"
    "Staff of the Spirit World|Sword of Heroes|Axe of Sharpness|Club of Dreams|Golden Sickle|"
    "Wand of Fire|Wand of Frost|Witch Wand|Wand of Sleep|Wand of Fear|Athame of High Sacrifice|Sun Helm|"
    "Crown of Command|Crown of Intimidation|Wraith Crown|Helmet of Might|Helmet of the Triton King|"
    "Helmet of the Efreet|Horror Helmet|Crown of Overmight|Wreath of the Arch Druid|Gauntlets of Power|"
    "Gauntlets of Knighthood|Infernal Gauntlets|Thunder Gauntlets|Gauntlets of Protection|"
    "Gauntlets of Giant Strength|Boots of the Swamp|Boots of Regeneration|Boots of the North|"
    "Shoes of Speed|Shaia's Enchanted Boots|Boots of the Mountains|Shoes of Protection|Shadow Boots|"
    "Shoes of Flying|Boots of Scouting|Hydra Skin Armor|Robe of Power|Robe of the Arch Magi|Mirror Armor|"
    "Aseftik's Armor|Bloodstone Armor|Elven Cloak|Durgon's Robe of Authority|Robe of Invulnerability|"
    "Robe of Shadows|Monolith Armor|Elven Armor|Cloak of Displacement|Demon Armor|Pendant of Luck|"
    "Ring of the Dead|Spirit Ring|Dream Crystal|Gem of Fire Resistance|Amulet of Cold Resistance|"
    "Amulet of Hate|Pendant of the Gods|Ring of Invisibility|Ring of Protection|Gem of Flying|"
    "Gem of True Seeing|Amulet of Anti Magic|Bloodstone Amulet|Woundfend Amulet|Stonebone Amulet|"
    "Coral Ring|Ring of Infinite Gold|Trader's Medallion|Star Ruby|Star Sapphire|Frozen Star|Soul Stone|"
    "Gem of Concentration|Shadow Stone|Torleifur's Ring|Precious|Oblivion|Ring of Water Breathing|"
    "Serpent Amulet|Tome of High Magic|Infernal Tome|Spell Scroll Level 1|Spell Scroll Level 2|"
    "Spell Scroll Level 3|Adept's Spell Scroll|Archmage's Spell Scroll|Bottle of Demon Blood|"
    "A Chest Full of Fire|Magic Acorns|Magic Flowers|Magic Spores|Devil Spores|Pile of Bones|"
    "Horn of Valor|Magic Lamp|Pocket Lich|Warrior's Charm|Hydra Bowl|Bottle of Living Water|Seeing Stone|"
    "Sphere of Power|Whispering Skull|Mirage Crystal|Orb of Fire|Orb of Water|Orb of Air|Orb of Earth|"
    "Sacred Ark|Balances of Famine|Sword of War|Soul Scythe|";

// Adds nothing to WorldTest but a name to group the tests under. The tests work directly on the
// global item, unit and spell tables, so a test that overwrites an entry of item or spell saves it
// first and puts it back at its end.
struct ItemTest : WorldTest {};

// Splits the list of names and uses each name's place in it as the expected item number, then goes
// over the whole table for rules that every row must keep. Adding, removing or moving an item
// means changing the list and the totals together.
TEST_F(ItemTest, TheTableHoldsEveryItemInOrder) {
    std::stringstream in(shippeditems);
    std::string name;
    i32 n = 0;
    // The list ends with a '|', and getline finds nothing after it, so no empty last name is
    // counted.
    while (std::getline(in, name, '|')) {
        EXPECT_STREQ(item[n].name, name.c_str()) << n;
        // The look-up must lead back to the same row. Two rows with one name would fail here,
        // since the look-up can give only one number for both.
        EXPECT_EQ(itemname2nbr(name.c_str()), n);
        n++;
    }
    // 135 names fill rows 0 to 134, so highestitem is the last valid index and not a count. The
    // row after it is the end marker.
    EXPECT_EQ(n, 135);
    EXPECT_EQ(highestitem, 134);
    EXPECT_STREQ(item[135].name, "end");
    EXPECT_EQ(item[135].spr, ITEMSPR_END);
    int bytype[9] = {}, byrarity[4] = {};
    for (i32 i = 0; i <= highestitem; i++) {
        const itemrec& it = item[i];
        // These four are ASSERTs because type and rarity index the two counting arrays just below.
        // A value out of range has to end the test before it is used.
        ASSERT_GE(it.type, ITEM_WEAPON);
        ASSERT_LE(it.type, ITEM_MISC);
        ASSERT_GE(it.rarity, 0);
        ASSERT_LE(it.rarity, 3);
        bytype[it.type]++;
        byrarity[it.rarity]++;
        // A count and its name come as a pair: both set or both absent. The test is for nonzero,
        // not for positive, because summons may be negative, as in the -5 of the Staff of the
        // Spirit World.
        EXPECT_EQ(it.summons != 0, it.summon != nullptr) << it.name;
        EXPECT_EQ(it.spellmode != 0, it.spell != nullptr) << it.name;
        if (it.summon) {
            EXPECT_GE(monname2nbr(it.summon, 0), 0) << it.summon;
        }
        // A weapon must have a weapon number of 0 or more. The other types are not held to that,
        // but the upper bound below applies to every row.
        if (it.type == ITEM_WEAPON) {
            EXPECT_GE(it.weapon, 0) << it.name;
        }
        EXPECT_LT(it.weapon, 736) << it.name;
        for (const itemfxpair& p : it.fx)
            if (p.code) {
                // getitemfx answers 0 for an effect the item lacks, so an effect stored with the
                // value 0 could not be told from a missing one.
                EXPECT_NE(p.value, 0) << it.name;
            }
    }
    // The totals by type add up to all 135 items (35 + 0 + 10 + 14 + 6 + 10 + 60), and so do those
    // by rarity (83 + 32 + 12 + 8). An item that changes type or rarity therefore moves two of
    // these numbers.
    EXPECT_EQ(bytype[ITEM_WEAPON], 35);
    EXPECT_EQ(bytype[ITEM_MISSILE], 0);
    EXPECT_EQ(bytype[ITEM_HELMET], 10);
    EXPECT_EQ(bytype[ITEM_ARMOR], 14);
    EXPECT_EQ(bytype[ITEM_GAUNTLETS], 6);
    EXPECT_EQ(bytype[ITEM_BOOTS], 10);
    EXPECT_EQ(bytype[ITEM_MISC], 60);
    EXPECT_EQ(byrarity[RARITY_COMMON], 83);
    EXPECT_EQ(byrarity[RARITY_RARE], 32);
    EXPECT_EQ(byrarity[RARITY_UNIQUE], 12);
    EXPECT_EQ(byrarity[RARITY_NEVER], 8);
    EXPECT_STREQ(itemtypename[0], "no item type");
    EXPECT_STREQ(itemtypename[6], "boots");
    EXPECT_STREQ(itemtypename[8], "bad item type");
}

// Checks chosen rows by name. The spell, summon and curse lists each come with a count over the
// whole table, so a row that gains such a property without being listed fails as well.
TEST_F(ItemTest, TheTellingRows) {
    struct Spell {
        const char* item;
        // Mode 1 is a spell the bearer can use, mode 2 one that is cast automatically, as the
        // wording in SpellAndSummonLines shows.
        i32 mode;
        const char* spell;
    } spells[] = {
        {"Staff of the Arch Magi", 1, "Incinerate"},
        {"Scepter of the Goblin King", 1, "Flame Burst"},
        {"Tempest", 1, "Thunder Strike"},
        {"Staff of Lightning", 1, "Chain Lightning"},
        {"Rod of Death", 1, "Drain Life"},
        {"Staff of Fire", 1, "Fireball"},
        {"Shaman's Staff", 1, "Curse"},
        {"Wand of Fire", 1, "Flame Burst"},
        {"Wand of Frost", 1, "Frozen Heart"},
        {"Witch Wand", 1, "Curse of the Frog Prince"},
        {"Wand of Sleep", 1, "Sleep Cloud"},
        {"Wand of Fear", 1, "Fear"},
        {"Wreath of the Arch Druid", 2, "Befriend Animal"},
        {"Pocket Lich", 2, "Fear"},
    };
    int withspell = 0;
    for (i32 i = 0; i <= highestitem; i++) withspell += item[i].spellmode != 0;
    EXPECT_EQ(withspell, 14);
    for (const Spell& s : spells) {
        const itemrec& it = item[itemname2nbr(s.item)];
        EXPECT_EQ(it.spellmode, s.mode) << s.item;
        EXPECT_STREQ(it.spell, s.spell);
    }
    struct Summon {
        const char* item;
        // The sign tells when and the size how many: -5 is five monsters at the start of battle, 3
        // is three per round.
        i32 summons;
        const char* monster;
    } summons[] = {
        {"Staff of the Spirit World", -5, "Dispossessed Spirit"},
        {"Wraith Crown", -12, "Longdead"},
        {"Wreath of the Arch Druid", -1, "Bear"},
        {"Magic Acorns", -1, "Woodman"},
        {"Magic Flowers", -1, "Venus Trap"},
        {"Magic Spores", -1, "Blood Fungus"},
        {"Devil Spores", -1, "Devil Fungus"},
        {"Pile of Bones", -5, "Longdead"},
        {"Magic Lamp", -1, "Air Elemental"},
        {"Bottle of Living Water", -1, "Water Elemental"},
        {"Ring of the Dead", 1, "Longdead"},
        {"Infernal Tome", 1, "Imp"},
        {"Pocket Lich", 3, "Longdead"},
    };
    int withsummon = 0;
    for (i32 i = 0; i <= highestitem; i++) withsummon += item[i].summons != 0;
    EXPECT_EQ(withsummon, 13);
    for (const Summon& s : summons) {
        const itemrec& it = item[itemname2nbr(s.item)];
        EXPECT_EQ(it.summons, s.summons) << s.item;
        EXPECT_STREQ(it.summon, s.monster);
    }
    const char* cursed[] = {"Durgon's Robe of Authority", "Torleifur's Ring", "Precious",
                            "Balances of Famine",         "Sword of War",     "Soul Scythe"};
    int ncursed = 0;
    // res holds flag bits, so the masked value is compared with 0 to add exactly 1 per cursed
    // item, whatever the bit's own value is.
    for (i32 i = 0; i <= highestitem; i++) ncursed += (item[i].res & RES_CURSED) != 0;
    EXPECT_EQ(ncursed, 6);
    for (const char* c : cursed) EXPECT_TRUE(item[itemname2nbr(c)].res & RES_CURSED) << c;
    // These eight names are all of the RARITY_NEVER items, as the total of 8 in the table test
    // shows.
    for (const char* n : {"Death", "Hell's Reign", "Oblivion", "Orb of Fire", "Orb of Water", "Orb of Air",
                          "Orb of Earth", "Balances of Famine"})
        EXPECT_EQ(item[itemname2nbr(n)].rarity, RARITY_NEVER) << n;
    EXPECT_EQ(item[itemname2nbr("Staff of the Arch Magi")].rarity, RARITY_UNIQUE);
    EXPECT_EQ(item[itemname2nbr("Staff of the Arch Magi")].type, ITEM_WEAPON);
    EXPECT_EQ(item[itemname2nbr("Wreath of the Arch Druid")].rarity, RARITY_UNIQUE);
    EXPECT_EQ(item[itemname2nbr("Wreath of the Arch Druid")].type, ITEM_HELMET);
    EXPECT_EQ(item[itemname2nbr("Pocket Lich")].rarity, RARITY_RARE);
    EXPECT_EQ(item[itemname2nbr("Pocket Lich")].type, ITEM_MISC);
    for (const char* n : {"Soul Stone", "Oblivion"}) EXPECT_TRUE(item[itemname2nbr(n)].res & RES_EXTRALIFE) << n;
    // Only the presence of the effect is fixed here, not its size, so the amounts can be changed
    // without touching this test.
    EXPECT_GT(getitemfx(itemname2nbr("Ring of Infinite Gold"), fx_goldincome), 0);
    EXPECT_GT(getitemfx(itemname2nbr("Trader's Medallion"), fx_tradeincome), 0);
    EXPECT_GE(getitemfx(itemname2nbr("Seeing Stone"), fx_farsight), 1);
    struct Scroll {
        const char* item;
        std::vector<itemfxpair> fx;
    } scrolls[] = {
        {"Spell Scroll Level 1", {{23, 1}, {23, 1}}},
        {"Spell Scroll Level 2", {{23, 1}, {24, 1}}},
        {"Spell Scroll Level 3", {{23, 1}, {25, 1}}},
        {"Adept's Spell Scroll", {{23, 1}, {23, 1}, {24, 1}}},
        {"Archmage's Spell Scroll", {{23, 1}, {23, 1}, {24, 1}, {25, 1}}},
    };
    for (const Scroll& s : scrolls) {
        const itemrec& it = item[itemname2nbr(s.item)];
        // Runs one slot past the listed pairs and expects {0, 0} there, so an extra effect fails
        // too. For Spell Scroll Level 1, slots 0 and 1 must be {23, 1} and slot 2 must be empty.
        for (size_t k = 0; k <= s.fx.size(); k++) {
            itemfxpair want = k < s.fx.size() ? s.fx[k] : itemfxpair{0, 0};
            EXPECT_EQ(it.fx[k].code, want.code) << s.item << " " << k;
            EXPECT_EQ(it.fx[k].value, want.value) << s.item << " " << k;
        }
    }
}

// Covers the look-ups with good and bad input: an unknown name gives -1, while an effect that is
// absent or an item number out of range gives 0.
TEST_F(ItemTest, LookupsByNameAndFx) {
    // Upper and lower case make no difference to the look-up.
    EXPECT_EQ(itemname2nbr("frost brand"), 0);
    EXPECT_EQ(itemname2nbr("No Such Thing"), -1);
    // Row 135 does carry this name, but the end marker is not an item and must not be found.
    EXPECT_EQ(itemname2nbr("end"), -1);
    EXPECT_EQ(itemname2nbr(nullptr), -1);
    i32 scroll = itemname2nbr("Spell Scroll Level 1");
    // The scroll holds {23, 1} twice, yet the answer is 1 and not 2: the values of repeated
    // effects are not added up.
    EXPECT_EQ(getitemfx(scroll, 23), 1);
    // Code 0 marks an unused slot, so asking for it finds nothing even though the scroll has such
    // slots. The {0, 0} search below follows the same rule.
    EXPECT_EQ(getitemfx(scroll, 0), 0);
    EXPECT_EQ(getitemfx(scroll, 24), 0);
    // finditemfx needs code and value to match together. It answers yes or no, not how often: two
    // matching slots still give 1.
    EXPECT_EQ(finditemfx(scroll, 23, 1), 1);
    EXPECT_EQ(finditemfx(scroll, 23, 2), 0);
    EXPECT_EQ(finditemfx(scroll, 0, 0), 0);
    // Below the table, on the end marker, at the array size and far beyond it.
    for (i32 bad : {-1, 135, MAXITEMS, 1 << 20}) {
        EXPECT_EQ(getitemfx(bad, 23), 0);
        EXPECT_EQ(finditemfx(bad, 23, 1), 0);
    }
}

// Three units, of which one is dead and one carries nothing, show which items are counted.
TEST_F(ItemTest, ItemsCarriedByUnits) {
    // highestunit is the last index in use, so this makes units 0, 1 and 2.
    highestunit = 2;
    for (i32 u = 0; u <= 2; u++) resetunit(u);
    unit[0].hp = 5;
    // The slots are filled with gaps between them, so the count of 2 needs a look at every slot
    // and not a stop at the first empty one.
    unit[0].items[2] = 7;
    unit[0].items[5] = 9;
    unit[1].hp = 0;  // dead
    unit[1].items[0] = 11;
    EXPECT_EQ(getnofitems(0), 2);
    EXPECT_EQ(getnofitems(2), 0);
    EXPECT_EQ(getnofitems(-1), 0);
    EXPECT_EQ(iteminplay(9), 1);
    // Item 11 is carried only by the dead unit, so it is not in play. It counts again below once
    // that unit has hit points.
    EXPECT_EQ(iteminplay(11), 0);
    EXPECT_EQ(iteminplay(-1), 0);
    unit[1].hp = 1;
    EXPECT_EQ(iteminplay(11), 1);
}

// getunititemspell goes through the slots in order and returns an index into the spell table, or
// -1 if there is none. Here slot 1 names an unknown spell, which is reported and passed over, and
// slot 4 gives Fear at index 1. Slot 6 would give Fireball at index 0, so the result also shows
// that the earlier slot wins.
TEST_F(ItemTest, TheUnitsItemSpellIsTheFirstThatNamesAKnownSpell) {
    // Just the three entries overwritten below are saved, and the last line of the test copies
    // them back.
    spellrec saved[3];
    memcpy(saved, spell, sizeof saved);
    spell[0] = {"Fireball", 3, 2, 54, 5, 0};
    spell[1] = {"Fear", 9, 1, 30, 1, 0};
    // Closes the shortened table after two spells. The entries behind it keep their old contents,
    // so this marker is what keeps them out of the search.
    spell[2] = {"end", SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, SPELLPATH_END, 0};
    highestunit = 0;
    resetunit(0);
    unit[0].hp = 4;
    unit[0].items[1] = static_cast<i16>(itemname2nbr("Tempest"));      // "Thunder Strike": not in this table
    unit[0].items[3] = static_cast<i16>(itemname2nbr("Pocket Lich"));  // mode 2 does not count
    unit[0].items[4] = static_cast<i16>(itemname2nbr("Wand of Fear"));
    unit[0].items[6] = static_cast<i16>(itemname2nbr("Staff of Fire"));
    // The capture has to start before the call, since the message is written while the slots are
    // searched.
    testing::internal::CaptureStderr();
    EXPECT_EQ(getunititemspell(0), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("*** no spell called Thunder Strike"), std::string::npos);
    // A dead unit has no item spell, though it still carries the same items.
    unit[0].hp = 0;
    EXPECT_EQ(getunititemspell(0), -1);
    EXPECT_EQ(getunititemspell(-1), -1);
    memcpy(spell, saved, sizeof saved);
}

// Each function returns 1 when the item has such a line and 0 when it has none. The cases cover
// both signs of the summon count and the plural, which is used for 3 and 5 but not for 1.
TEST_F(ItemTest, SpellAndSummonLines) {
    char line[200];
    struct Case {
        const char* item;
        // A null text means that the item has no such line and that the function must return 0.
        const char* spell;
        const char* summon;
    } cases[] = {
        {"Staff of the Arch Magi", "Can be used to cast Incinerate", nullptr},
        {"Wreath of the Arch Druid", "Casts Befriend Animal automatically", "Summons 1 Bear at start of battle"},
        {"Pocket Lich", "Casts Fear automatically", "Summons 3 Longdeads per round"},
        {"Staff of the Spirit World", nullptr, "Summons 5 Dispossessed Spirits at start of battle"},
        {"Magic Flowers", nullptr, "Summons 1 Venus Trap at start of battle"},
        {"Frost Brand", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        i32 it = itemname2nbr(c.item);
        EXPECT_EQ(itemspellline(it, line, sizeof line), c.spell ? 1 : 0) << c.item;
        if (c.spell) {
            EXPECT_STREQ(line, c.spell);
        }
        EXPECT_EQ(itemsummonline(it, line, sizeof line), c.summon ? 1 : 0) << c.item;
        if (c.summon) {
            EXPECT_STREQ(line, c.summon);
        }
    }
    EXPECT_EQ(itemspellline(-1, line, sizeof line), 0);
    EXPECT_EQ(itemsummonline(-1, line, sizeof line), 0);
    // The other modes of the table's format.
    itemrec saved = item[0];
    // Row 0 is borrowed to try modes not covered by the cases above. As with summons, -1 means the
    // start of battle.
    item[0].spellmode = -1;
    item[0].spell = "Blessing";
    itemspellline(0, line, sizeof line);
    EXPECT_STREQ(line, "Casts Blessing at start of battle");
    // Mode 5 has no wording of its own, so the number itself is put before the spell's name.
    item[0].spellmode = 5;
    itemspellline(0, line, sizeof line);
    EXPECT_STREQ(line, "5 Blessing");
    // The table is global, and the other tests read row 0 as Frost Brand.
    item[0] = saved;
}

}  // namespace

#include "world/spritelabels.h"

namespace {

// Writes a small archive to a scratch directory and reads its tags back as labels. Label n is tag
// n - 1, so tags {5, 40, 41} give label 1 = 5 and label 3 = 41, while label 0 and those past the
// last tag are 0.
TEST(SpriteLabels, LabelsAreTheFirstSpritesOfTheArchiveTags) {
    ScratchDir dir;
    writetcs(dir / "item.trs", 3, std::vector<tcssprite>(3), {5, 40, 41});
    // The reader is given a bare file name and looks for it under this global path, so the path
    // must be set before the first read.
    snprintf(filepath_data, sizeof filepath_data, "%s", dir.path.c_str());
    i32 label[LABELS];
    readspritelabels("item.trs", label, "Item sprite label %d = %d\n", 1);
    EXPECT_EQ(label[0], 0);
    EXPECT_EQ(label[1], 5);
    EXPECT_EQ(label[3], 41);
    EXPECT_EQ(label[4], 0);
    EXPECT_EQ(label[99], 0);
    // Without a window the labels are the same: the rules read sizes from the sprites they name.
    switch_textonly = 1;
    readspritelabels("item.trs", label, "Item sprite label %d = %d\n", 1);
    EXPECT_EQ(label[1], 5);
    switch_textonly = 0;
    // A missing archive leaves every label 0 and says so.
    testing::internal::CaptureStderr();
    readspritelabels("nothing.trs", label, "Item sprite label %d = %d\n", 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("has no sprite tags"), std::string::npos);
    // The array still held 5 here from the read before, so the 0 shows that a failed read clears
    // old labels.
    EXPECT_EQ(label[1], 0);
    // The path is global and would otherwise go on naming the scratch directory after this test.
    filepath_data[0] = 0;
}

}  // namespace

// The shipped magic items: 135 items in the order units, saved games and map files number them, and
// the end record. Names, order, types, rarities, the cursed items, the spell and summon items and the
// other rows the game's rules name are fixed; the remaining values are the game's content, authored
// to fit them and the rules that read them.
#include "world/fx.h"
#include "world/item.h"
#include "world/unitbits.h"

namespace {

// Holds the shipped items as compile-time rows and turns them into the itemrec table that the
// look-ups read. Each row carries its own number beside the data, and static assertions check the
// numbering and the totals by type and by rarity. builditems copies each row into the record at
// the same index, drops the number and appends the end record. The result initialises item, whose
// sprite labels stay unresolved until inititems runs. Since an item is known by its position, a
// new one belongs after the last row, with the row count and the asserted totals raised to match.
struct itemsrc {
    // Position of the row, written out so that itemrowsnumbered can compare it with the real
    // index. A row may not be moved, removed or inserted in the middle, because stored item
    // numbers would then mean other items: dropping row 5 would make the old item 6 answer to 5,
    // and every later item would shift with it. builditems does not copy this field; in the
    // finished table the index alone carries the number.
    i32 nr;
    // Look-up key of the item: itemname2nbr ignores case and returns the first match, so of two
    // rows whose names differ only in case the later could not be found by name. The assertions
    // below look at numbers, types and rarities, so unique names have to be kept by hand. It may
    // not be null in a shipped row, because the search hands it straight to strcasecmp. It points
    // to a string literal, which lives as long as the program and is nobody's to free.
    const char* name;
    // Three values of one integer type side by side, so two swapped entries would still compile;
    // the totals by type and rarity further down catch many such slips. spr is a label made by
    // ISPR: ISPR(7, 59) gives 7059, which inititems turns into label[7] + 59. In these rows the
    // tag equals the type value, 1 for weapons and 3 to 7 for the others. The picture number
    // counts up within its type without a gap, so the two weapons at the end of the table, items
    // 133 and 134, carry on at 33 and 34.
    i16 spr, rarity, type;
    // Here 0 would not mean "no attack", so a row without one must say -1. Every ITEM_WEAPON row
    // has an attack, but an attack is not confined to that type: item 46 is a pair of gauntlets
    // with attack 145. Several items may share one number, as items 27 to 31 do with 386 while
    // each names a different spell.
    i32 weapon;
    // Four bit masks of one type, copied by position, so a flag put in the wrong column compiles
    // and ends up in another mask. The prefix tells the column: RES_ for res, BEN_ for ben, MT_
    // for mt. Flags of one column are joined with |, as in item 99 with RES_CURSED | RES_INVISIBLE
    // or item 53 with MT_FAST | MT_SNOWMOVE. A zero mask adds nothing, and aff is 0 in every
    // shipped row. Similar names can sit in different columns: item 50 has RES_REGENERATION in
    // res, item 121 has BEN_REGENERATION in ben.
    u64 res, aff, ben, mt;
    // Up to seven pairs. Entries left out become {0, 0}, and the look-ups stop at the first code
    // 0, so the pairs must stand without a gap. A list that filled all seven would need no end
    // mark, since those loops also end with the array; the longest shipped list has four pairs
    // (item 109). Order matters where a code repeats: getitemfx returns the first value and does
    // not add, so item 108 with {23, 1} twice answers 1. Values may be negative, as the -2 of item
    // 99.
    itemfxpair fx[ITEMFX];
    // Sign and size both count: a negative number is the group that comes once when a battle
    // starts, a positive one the group that comes each round. Item 36 with -12 brings twelve at
    // the start, item 119 with 3 brings three every round. A lost minus sign would therefore turn
    // a single arrival into one repeated each round.
    i32 summons;
    // Goes with summons: in the shipped rows it is null exactly where summons is 0, and a new row
    // has to keep the two in step, since a count without a name says nothing about what to summon.
    // The monster is given by name and not by number, and several rows may name the same one:
    // "Longdead" stands in items 36, 74, 116 and 119. The assertions do not look at this field.
    const char* summon;
    // In the shipped rows SPELLMODE_CAST stands only on weapons (items 10 to 14, 20, 21 and 27 to
    // 31) and SPELLMODE_AUTO on items 42 and 119, while SPELLMODE_BATTLESTART stands in no row. As
    // that last mode is -1, a test for "has a spell" must compare with 0 and not ask for a value
    // above 0.
    i32 spellmode;
    // Null exactly where spellmode is 0, so a row sets both or neither. One spell may serve
    // several items: "Flame Burst" belongs to items 11 and 27, "Fear" to items 31 and 119. Like
    // name and summon it points to a literal, so copying a record copies the pointer and not the
    // text.
    const char* spell;
};

// Picture k of the n-th tag of "item.trs"; the items of one type share a tag.
constexpr i16 ISPR(int n, int k) { return static_cast<i16>(n * 1000 + k); }

// The array size, the numbering check, the copy loop and the place of the end record all follow
// from this number, so a new row means raising it by one. With a row too many the initialiser list
// does not fit and fails to compile; with a row too few the last element is filled with zeros and
// its nr of 0 fails the numbering check. It must stay below MAXITEMS, because builditems writes
// the end record at this index: of the 200 slots at most 199 can be items.
inline constexpr int SHIPPEDITEMS = 135;

// clang-format off
constexpr std::array<itemsrc, SHIPPEDITEMS> itemrows = {{
//     nr name                           sprite       rarity         type            weapon abilities                   afflictions benefits          movement               fx {code, value}                                             summons summon                 spellmode       spell
    {  0, "Frost Brand",                 ISPR(1, 0),  RARITY_COMMON, ITEM_WEAPON,    172, 0,                          0, 0,                0,                     {{fx_coldres, 25}},                                            0, nullptr,               0,              nullptr},
    {  1, "Fire Brand",                  ISPR(1, 1),  RARITY_COMMON, ITEM_WEAPON,    173, 0,                          0, 0,                0,                     {{fx_fireres, 25}},                                            0, nullptr,               0,              nullptr},
    {  2, "Demon Whip",                  ISPR(1, 2),  RARITY_RARE,   ITEM_WEAPON,    166, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    {  3, "Serpent Kryss",               ISPR(1, 3),  RARITY_RARE,   ITEM_WEAPON,    181, 0,                          0, 0,                0,                     {{fx_poisonres, 50}},                                          0, nullptr,               0,              nullptr},
    {  4, "Staff of Power",              ISPR(1, 4),  RARITY_UNIQUE, ITEM_WEAPON,    201, 0,                          0, 0,                0,                     {{fx_magicboost, 1}},                                          0, nullptr,               0,              nullptr},
    {  5, "Club of the Ogre King",       ISPR(1, 5),  RARITY_RARE,   ITEM_WEAPON,    253, 0,                          0, 0,                0,                     {{fx_strbonus, 2}},                                            0, nullptr,               0,              nullptr},
    {  6, "Sword of the Damned",         ISPR(1, 6),  RARITY_RARE,   ITEM_WEAPON,    254, 0,                          0, 0,                0,                     {{fx_fear, 1}},                                                0, nullptr,               0,              nullptr},
    {  7, "Flail of Pain",               ISPR(1, 7),  RARITY_RARE,   ITEM_WEAPON,    287, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    {  8, "Infernal Torch",              ISPR(1, 8),  RARITY_COMMON, ITEM_WEAPON,    295, 0,                          0, 0,                0,                     {{fx_burn, 50}, {fx_fireres, 25}},                             0, nullptr,               0,              nullptr},
    {  9, "Mace of Order",               ISPR(1, 9),  RARITY_COMMON, ITEM_WEAPON,    298, 0,                          0, 0,                0,                     {{fx_mrbonus, 1}},                                             0, nullptr,               0,              nullptr},
    { 10, "Staff of the Arch Magi",      ISPR(1, 10), RARITY_UNIQUE, ITEM_WEAPON,    385, 0,                          0, 0,                0,                     {{fx_magicboost, 1}, {fx_mrbonus, 2}},                         0, nullptr,               SPELLMODE_CAST, "Incinerate"},
    { 11, "Scepter of the Goblin King",  ISPR(1, 11), RARITY_RARE,   ITEM_WEAPON,    342, 0,                          0, 0,                0,                     {{fx_leadership, 1}},                                          0, nullptr,               SPELLMODE_CAST, "Flame Burst"},
    { 12, "Tempest",                     ISPR(1, 12), RARITY_UNIQUE, ITEM_WEAPON,    383, 0,                          0, 0,                0,                     {{fx_shockres, 50}},                                           0, nullptr,               SPELLMODE_CAST, "Thunder Strike"},
    { 13, "Staff of Lightning",          ISPR(1, 13), RARITY_RARE,   ITEM_WEAPON,    385, 0,                          0, 0,                0,                     {{fx_shockres, 25}},                                           0, nullptr,               SPELLMODE_CAST, "Chain Lightning"},
    { 14, "Rod of Death",                ISPR(1, 14), RARITY_RARE,   ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Drain Life"},
    { 15, "Venom Sword",                 ISPR(1, 15), RARITY_COMMON, ITEM_WEAPON,    408, 0,                          0, 0,                0,                     {{fx_poisonres, 25}},                                          0, nullptr,               0,              nullptr},
    { 16, "Morningstar of Flames",       ISPR(1, 16), RARITY_COMMON, ITEM_WEAPON,    410, 0,                          0, 0,                0,                     {{fx_fireres, 25}},                                            0, nullptr,               0,              nullptr},
    { 17, "Death",                       ISPR(1, 17), RARITY_NEVER,  ITEM_WEAPON,    417, 0,                          0, 0,                0,                     {{fx_fear, 2}},                                                0, nullptr,               0,              nullptr},
    { 18, "Hell's Reign",                ISPR(1, 18), RARITY_NEVER,  ITEM_WEAPON,    418, 0,                          0, 0,                0,                     {{fx_fireres, 50}, {fx_fear, 1}, {fx_leadership, 1}},          0, nullptr,               0,              nullptr},
    { 19, "Faithful",                    ISPR(1, 19), RARITY_RARE,   ITEM_WEAPON,    474, 0,                          0, 0,                0,                     {{fx_mrbonus, 2}, {fx_moralebonus, 2}},                        0, nullptr,               0,              nullptr},
    { 20, "Staff of Fire",               ISPR(1, 20), RARITY_COMMON, ITEM_WEAPON,    385, 0,                          0, 0,                0,                     {{fx_fireres, 25}},                                            0, nullptr,               SPELLMODE_CAST, "Fireball"},
    { 21, "Shaman's Staff",              ISPR(1, 21), RARITY_COMMON, ITEM_WEAPON,      5, 0,                          0, 0,                0,                     {{fx_pathboost, 17}},                                          0, nullptr,               SPELLMODE_CAST, "Curse"},
    { 22, "Staff of the Spirit World",   ISPR(1, 22), RARITY_RARE,   ITEM_WEAPON,      5, RES_SPIRITSIGHT,            0, 0,                0,                     {},                                                           -5, "Dispossessed Spirit", 0,              nullptr},
    { 23, "Sword of Heroes",             ISPR(1, 23), RARITY_RARE,   ITEM_WEAPON,    730, 0,                          0, 0,                0,                     {{fx_moralebonus, 2}, {fx_leadership, 1}},                     0, nullptr,               0,              nullptr},
    { 24, "Axe of Sharpness",            ISPR(1, 24), RARITY_COMMON, ITEM_WEAPON,    710, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 25, "Club of Dreams",              ISPR(1, 25), RARITY_COMMON, ITEM_WEAPON,    711, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 26, "Golden Sickle",               ISPR(1, 26), RARITY_COMMON, ITEM_WEAPON,    714, 0,                          0, 0,                0,                     {{fx_pathboost, 39}},                                          0, nullptr,               0,              nullptr},
    { 27, "Wand of Fire",                ISPR(1, 27), RARITY_COMMON, ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Flame Burst"},
    { 28, "Wand of Frost",               ISPR(1, 28), RARITY_COMMON, ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Frozen Heart"},
    { 29, "Witch Wand",                  ISPR(1, 29), RARITY_COMMON, ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Curse of the Frog Prince"},
    { 30, "Wand of Sleep",               ISPR(1, 30), RARITY_COMMON, ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Sleep Cloud"},
    { 31, "Wand of Fear",                ISPR(1, 31), RARITY_COMMON, ITEM_WEAPON,    386, 0,                          0, 0,                0,                     {},                                                            0, nullptr,               SPELLMODE_CAST, "Fear"},
    { 32, "Athame of High Sacrifice",    ISPR(1, 32), RARITY_COMMON, ITEM_WEAPON,    731, 0,                          0, 0,                0,                     {{fx_pathboost, 11}},                                          0, nullptr,               0,              nullptr},
    { 33, "Sun Helm",                    ISPR(3, 0),  RARITY_COMMON, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_armorbonus, 1}, {fx_fireres, 25}},                        0, nullptr,               0,              nullptr},
    { 34, "Crown of Command",            ISPR(3, 1),  RARITY_COMMON, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_leadership, 2}, {fx_armorbonus, 1}},                      0, nullptr,               0,              nullptr},
    { 35, "Crown of Intimidation",       ISPR(3, 2),  RARITY_COMMON, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_moralebonus, 2}, {fx_armorbonus, 1}, {fx_fear, 1}},       0, nullptr,               0,              nullptr},
    { 36, "Wraith Crown",                ISPR(3, 3),  RARITY_RARE,   ITEM_HELMET,     -1, RES_FEAR,                   0, 0,                0,                     {{fx_fear, 1}},                                              -12, "Longdead",            0,              nullptr},
    { 37, "Helmet of Might",             ISPR(3, 4),  RARITY_COMMON, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_strbonus, 2}, {fx_armorbonus, 1}},                        0, nullptr,               0,              nullptr},
    { 38, "Helmet of the Triton King",   ISPR(3, 5),  RARITY_RARE,   ITEM_HELMET,     -1, 0,                          0, 0,                MT_AMPHIBIOUS,         {{fx_armorbonus, 1}},                                          0, nullptr,               0,              nullptr},
    { 39, "Helmet of the Efreet",        ISPR(3, 6),  RARITY_RARE,   ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_fireres, 50}, {fx_armorbonus, 1}},                        0, nullptr,               0,              nullptr},
    { 40, "Horror Helmet",               ISPR(3, 7),  RARITY_COMMON, ITEM_HELMET,     -1, RES_FEAR,                   0, 0,                0,                     {{fx_armorbonus, 1}, {fx_fear, 1}},                            0, nullptr,               0,              nullptr},
    { 41, "Crown of Overmight",          ISPR(3, 8),  RARITY_UNIQUE, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_strbonus, 3}, {fx_leadership, 2}, {fx_armorbonus, 1}},    0, nullptr,               0,              nullptr},
    { 42, "Wreath of the Arch Druid",    ISPR(3, 9),  RARITY_UNIQUE, ITEM_HELMET,     -1, 0,                          0, 0,                0,                     {{fx_pathboost, 39}},                                         -1, "Bear",                SPELLMODE_AUTO, "Befriend Animal"},
    { 43, "Gauntlets of Power",          ISPR(5, 0),  RARITY_COMMON, ITEM_GAUNTLETS,  -1, 0,                          0, 0,                0,                     {{fx_strbonus, 2}},                                            0, nullptr,               0,              nullptr},
    { 44, "Gauntlets of Knighthood",     ISPR(5, 1),  RARITY_COMMON, ITEM_GAUNTLETS,  -1, 0,                          0, 0,                0,                     {{fx_strbonus, 1}, {fx_moralebonus, 1}},                       0, nullptr,               0,              nullptr},
    { 45, "Infernal Gauntlets",          ISPR(5, 2),  RARITY_RARE,   ITEM_GAUNTLETS,  -1, 0,                          0, 0,                0,                     {{fx_fireres, 50}, {fx_strbonus, 1}, {fx_fireshield, 3}},      0, nullptr,               0,              nullptr},
    { 46, "Thunder Gauntlets",           ISPR(5, 3),  RARITY_COMMON, ITEM_GAUNTLETS, 145, 0,                          0, 0,                0,                     {{fx_shockres, 50}},                                           0, nullptr,               0,              nullptr},
    { 47, "Gauntlets of Protection",     ISPR(5, 4),  RARITY_COMMON, ITEM_GAUNTLETS,  -1, 0,                          0, 0,                0,                     {{fx_armorbonus, 1}},                                          0, nullptr,               0,              nullptr},
    { 48, "Gauntlets of Giant Strength", ISPR(5, 5),  RARITY_RARE,   ITEM_GAUNTLETS,  -1, 0,                          0, 0,                0,                     {{fx_strbonus, 3}},                                            0, nullptr,               0,              nullptr},
    { 49, "Boots of the Swamp",          ISPR(6, 0),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                MT_SWAMP,              {},                                                            0, nullptr,               0,              nullptr},
    { 50, "Boots of Regeneration",       ISPR(6, 1),  RARITY_COMMON, ITEM_BOOTS,      -1, RES_REGENERATION,           0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 51, "Boots of the North",          ISPR(6, 2),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                MT_SNOWMOVE,           {{fx_coldres, 25}},                                            0, nullptr,               0,              nullptr},
    { 52, "Shoes of Speed",              ISPR(6, 3),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                MT_FAST,               {},                                                            0, nullptr,               0,              nullptr},
    { 53, "Shaia's Enchanted Boots",     ISPR(6, 4),  RARITY_UNIQUE, ITEM_BOOTS,      -1, 0,                          0, 0,                MT_FAST | MT_SNOWMOVE, {},                                                            0, nullptr,               0,              nullptr},
    { 54, "Boots of the Mountains",      ISPR(6, 5),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                MT_MOUNTAIN,           {},                                                            0, nullptr,               0,              nullptr},
    { 55, "Shoes of Protection",         ISPR(6, 6),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                0,                     {{fx_armorbonus, 1}},                                          0, nullptr,               0,              nullptr},
    { 56, "Shadow Boots",                ISPR(6, 7),  RARITY_COMMON, ITEM_BOOTS,      -1, RES_STEALTH,                0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 57, "Shoes of Flying",             ISPR(6, 8),  RARITY_RARE,   ITEM_BOOTS,      -1, 0,                          0, 0,                MT_FLYING,             {},                                                            0, nullptr,               0,              nullptr},
    { 58, "Boots of Scouting",           ISPR(6, 9),  RARITY_COMMON, ITEM_BOOTS,      -1, 0,                          0, 0,                0,                     {{fx_farsight, 1}},                                            0, nullptr,               0,              nullptr},
    { 59, "Hydra Skin Armor",            ISPR(4, 0),  RARITY_RARE,   ITEM_ARMOR,      -1, RES_REGENERATION,           0, 0,                0,                     {{fx_armor, 3}},                                               0, nullptr,               0,              nullptr},
    { 60, "Robe of Power",               ISPR(4, 1),  RARITY_COMMON, ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 1}, {fx_magicboost, 1}},                           0, nullptr,               0,              nullptr},
    { 61, "Robe of the Arch Magi",       ISPR(4, 2),  RARITY_RARE,   ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 1}, {fx_magicboost, 1}, {fx_mrbonus, 3}},          0, nullptr,               0,              nullptr},
    { 62, "Mirror Armor",                ISPR(4, 3),  RARITY_RARE,   ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 4}, {fx_mrbonus, 2}},                              0, nullptr,               0,              nullptr},
    { 63, "Aseftik's Armor",             ISPR(4, 4),  RARITY_UNIQUE, ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 5}, {fx_fireres, 25}, {fx_coldres, 25}},           0, nullptr,               0,              nullptr},
    { 64, "Bloodstone Armor",            ISPR(4, 5),  RARITY_COMMON, ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 3}, {fx_extrahp, 2}},                              0, nullptr,               0,              nullptr},
    { 65, "Elven Cloak",                 ISPR(4, 6),  RARITY_COMMON, ITEM_ARMOR,      -1, RES_FORESTSTEALTH,          0, 0,                0,                     {{fx_armor, 1}},                                               0, nullptr,               0,              nullptr},
    { 66, "Durgon's Robe of Authority",  ISPR(4, 7),  RARITY_UNIQUE, ITEM_ARMOR,      -1, RES_CURSED,                 0, 0,                0,                     {{fx_armor, 1}, {fx_leadership, 2}, {fx_moralebonus, 2}},      0, nullptr,               0,              nullptr},
    { 67, "Robe of Invulnerability",     ISPR(4, 8),  RARITY_RARE,   ITEM_ARMOR,      -1, RES_INVULNERABLE,           0, 0,                0,                     {{fx_armor, 1}},                                               0, nullptr,               0,              nullptr},
    { 68, "Robe of Shadows",             ISPR(4, 9),  RARITY_COMMON, ITEM_ARMOR,      -1, RES_STEALTH,                0, 0,                0,                     {{fx_armor, 1}},                                               0, nullptr,               0,              nullptr},
    { 69, "Monolith Armor",              ISPR(4, 10), RARITY_RARE,   ITEM_ARMOR,      -1, 0,                          0, 0,                MT_SLOW,               {{fx_armor, 6}},                                               0, nullptr,               0,              nullptr},
    { 70, "Elven Armor",                 ISPR(4, 11), RARITY_COMMON, ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 3}},                                               0, nullptr,               0,              nullptr},
    { 71, "Cloak of Displacement",       ISPR(4, 12), RARITY_COMMON, ITEM_ARMOR,      -1, 0,                          0, BEN_DISPLACEMENT, 0,                     {{fx_armor, 1}},                                               0, nullptr,               0,              nullptr},
    { 72, "Demon Armor",                 ISPR(4, 13), RARITY_RARE,   ITEM_ARMOR,      -1, 0,                          0, 0,                0,                     {{fx_armor, 5}, {fx_fireres, 50}, {fx_fear, 1}},               0, nullptr,               0,              nullptr},
    { 73, "Pendant of Luck",             ISPR(7, 0),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, BEN_LUCK,         0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 74, "Ring of the Dead",            ISPR(7, 1),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                            1, "Longdead",            0,              nullptr},
    { 75, "Spirit Ring",                 ISPR(7, 2),  RARITY_COMMON, ITEM_MISC,       -1, RES_SPIRITSIGHT,            0, 0,                0,                     {{fx_mrbonus, 1}},                                             0, nullptr,               0,              nullptr},
    { 76, "Dream Crystal",               ISPR(7, 3),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 43}, {fx_insanityresistance, 2}},              0, nullptr,               0,              nullptr},
    { 77, "Gem of Fire Resistance",      ISPR(7, 4),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_fireres, 50}},                                            0, nullptr,               0,              nullptr},
    { 78, "Amulet of Cold Resistance",   ISPR(7, 5),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_coldres, 50}},                                            0, nullptr,               0,              nullptr},
    { 79, "Amulet of Hate",              ISPR(7, 6),  RARITY_COMMON, ITEM_MISC,       -1, RES_BERSERKER,              0, 0,                0,                     {{fx_strbonus, 1}},                                            0, nullptr,               0,              nullptr},
    { 80, "Pendant of the Gods",         ISPR(7, 7),  RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_mrbonus, 2}, {fx_moralebonus, 2}},                        0, nullptr,               0,              nullptr},
    { 81, "Ring of Invisibility",        ISPR(7, 8),  RARITY_RARE,   ITEM_MISC,       -1, RES_INVISIBLE,              0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 82, "Ring of Protection",          ISPR(7, 9),  RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_armorbonus, 1}},                                          0, nullptr,               0,              nullptr},
    { 83, "Gem of Flying",               ISPR(7, 10), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                MT_FLYING,             {},                                                            0, nullptr,               0,              nullptr},
    { 84, "Gem of True Seeing",          ISPR(7, 11), RARITY_COMMON, ITEM_MISC,       -1, RES_SPIRITSIGHT,            0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 85, "Amulet of Anti Magic",        ISPR(7, 12), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_mrbonus, 3}},                                             0, nullptr,               0,              nullptr},
    { 86, "Bloodstone Amulet",           ISPR(7, 13), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_extrahp, 2}},                                             0, nullptr,               0,              nullptr},
    { 87, "Woundfend Amulet",            ISPR(7, 14), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_extrahp, 3}},                                             0, nullptr,               0,              nullptr},
    { 88, "Stonebone Amulet",            ISPR(7, 15), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_armorbonus, 2}},                                          0, nullptr,               0,              nullptr},
    { 89, "Coral Ring",                  ISPR(7, 16), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_coldres, 25}},                                            0, nullptr,               0,              nullptr},
    { 90, "Ring of Infinite Gold",       ISPR(7, 17), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_goldincome, 10}},                                         0, nullptr,               0,              nullptr},
    { 91, "Trader's Medallion",          ISPR(7, 18), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_tradeincome, 5}},                                         0, nullptr,               0,              nullptr},
    { 92, "Star Ruby",                   ISPR(7, 19), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 3}, {fx_fireres, 25}},                         0, nullptr,               0,              nullptr},
    { 93, "Star Sapphire",               ISPR(7, 20), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 4}, {fx_coldres, 25}},                         0, nullptr,               0,              nullptr},
    { 94, "Frozen Star",                 ISPR(7, 21), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 27}, {fx_coldres, 25}},                        0, nullptr,               0,              nullptr},
    { 95, "Soul Stone",                  ISPR(7, 22), RARITY_RARE,   ITEM_MISC,       -1, RES_EXTRALIFE,              0, 0,                0,                     {},                                                            0, nullptr,               0,              nullptr},
    { 96, "Gem of Concentration",        ISPR(7, 23), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_mrbonus, 1}},                                             0, nullptr,               0,              nullptr},
    { 97, "Shadow Stone",                ISPR(7, 24), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 9}},                                           0, nullptr,               0,              nullptr},
    { 98, "Torleifur's Ring",            ISPR(7, 25), RARITY_UNIQUE, ITEM_MISC,       -1, RES_CURSED,                 0, 0,                0,                     {{fx_magicboost, 1}, {fx_regainsanity, -1}},                   0, nullptr,               0,              nullptr},
    { 99, "Precious",                    ISPR(7, 26), RARITY_UNIQUE, ITEM_MISC,       -1, RES_CURSED | RES_INVISIBLE, 0, 0,                0,                     {{fx_regainsanity, -2}},                                       0, nullptr,               0,              nullptr},
    {100, "Oblivion",                    ISPR(7, 27), RARITY_NEVER,  ITEM_MISC,       -1, RES_EXTRALIFE,              0, 0,                0,                     {{fx_mrbonus, 3}},                                             0, nullptr,               0,              nullptr},
    {101, "Ring of Water Breathing",     ISPR(7, 28), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                MT_AMPHIBIOUS,         {},                                                            0, nullptr,               0,              nullptr},
    {102, "Serpent Amulet",              ISPR(7, 29), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_poisonres, 50}, {fx_pathboost, 21}},                      0, nullptr,               0,              nullptr},
    {103, "Tome of High Magic",          ISPR(7, 30), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_magicboost, 1}},                                          0, nullptr,               0,              nullptr},
    {104, "Infernal Tome",               ISPR(7, 31), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 1}},                                           1, "Imp",                 0,              nullptr},
    {105, "Spell Scroll Level 1",        ISPR(7, 32), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{23, 1}, {23, 1}},                                            0, nullptr,               0,              nullptr},
    {106, "Spell Scroll Level 2",        ISPR(7, 33), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{23, 1}, {24, 1}},                                            0, nullptr,               0,              nullptr},
    {107, "Spell Scroll Level 3",        ISPR(7, 34), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{23, 1}, {25, 1}},                                            0, nullptr,               0,              nullptr},
    {108, "Adept's Spell Scroll",        ISPR(7, 35), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{23, 1}, {23, 1}, {24, 1}},                                   0, nullptr,               0,              nullptr},
    {109, "Archmage's Spell Scroll",     ISPR(7, 36), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{23, 1}, {23, 1}, {24, 1}, {25, 1}},                          0, nullptr,               0,              nullptr},
    {110, "Bottle of Demon Blood",       ISPR(7, 37), RARITY_COMMON, ITEM_MISC,       -1, RES_FIREIMMUNE,             0, 0,                0,                     {{fx_strbonus, 1}},                                            0, nullptr,               0,              nullptr},
    {111, "A Chest Full of Fire",        ISPR(7, 38), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_fireburst, 6}},                                           0, nullptr,               0,              nullptr},
    {112, "Magic Acorns",                ISPR(7, 39), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Woodman",             0,              nullptr},
    {113, "Magic Flowers",               ISPR(7, 40), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Venus Trap",          0,              nullptr},
    {114, "Magic Spores",                ISPR(7, 41), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Blood Fungus",        0,              nullptr},
    {115, "Devil Spores",                ISPR(7, 42), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Devil Fungus",        0,              nullptr},
    {116, "Pile of Bones",               ISPR(7, 43), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -5, "Longdead",            0,              nullptr},
    {117, "Horn of Valor",               ISPR(7, 44), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_moralebonus, 3}},                                         0, nullptr,               0,              nullptr},
    {118, "Magic Lamp",                  ISPR(7, 45), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Air Elemental",       0,              nullptr},
    {119, "Pocket Lich",                 ISPR(7, 46), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                            3, "Longdead",            SPELLMODE_AUTO, "Fear"},
    {120, "Warrior's Charm",             ISPR(7, 47), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_moralebonus, 1}},                                         0, nullptr,               0,              nullptr},
    {121, "Hydra Bowl",                  ISPR(7, 48), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, BEN_REGENERATION, 0,                     {{fx_poisonres, 50}},                                          0, nullptr,               0,              nullptr},
    {122, "Bottle of Living Water",      ISPR(7, 49), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {},                                                           -1, "Water Elemental",     0,              nullptr},
    {123, "Seeing Stone",                ISPR(7, 50), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_farsight, 1}},                                            0, nullptr,               0,              nullptr},
    {124, "Sphere of Power",             ISPR(7, 51), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_mrbonus, 2}},                                             0, nullptr,               0,              nullptr},
    {125, "Whispering Skull",            ISPR(7, 52), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 38}, {fx_sensedead, 1}},                       0, nullptr,               0,              nullptr},
    {126, "Mirage Crystal",              ISPR(7, 53), RARITY_RARE,   ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 43}, {fx_displaced, 1}},                       0, nullptr,               0,              nullptr},
    {127, "Orb of Fire",                 ISPR(7, 54), RARITY_NEVER,  ITEM_MISC,       -1, RES_FIREIMMUNE,             0, 0,                0,                     {{fx_pathboost, 3}, {fx_magicboost, 1}},                       0, nullptr,               0,              nullptr},
    {128, "Orb of Water",                ISPR(7, 55), RARITY_NEVER,  ITEM_MISC,       -1, RES_COLDIMMUNE,             0, 0,                0,                     {{fx_pathboost, 4}, {fx_magicboost, 1}},                       0, nullptr,               0,              nullptr},
    {129, "Orb of Air",                  ISPR(7, 56), RARITY_NEVER,  ITEM_MISC,       -1, RES_SHOCKIMMUNE,            0, 0,                MT_FLYING,             {{fx_pathboost, 5}, {fx_magicboost, 1}},                       0, nullptr,               0,              nullptr},
    {130, "Orb of Earth",                ISPR(7, 57), RARITY_NEVER,  ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_pathboost, 6}, {fx_magicboost, 1}, {fx_armorbonus, 2}},   0, nullptr,               0,              nullptr},
    {131, "Sacred Ark",                  ISPR(7, 58), RARITY_COMMON, ITEM_MISC,       -1, 0,                          0, 0,                0,                     {{fx_moralebonus, 2}, {fx_awe, 1}},                            0, nullptr,               0,              nullptr},
    {132, "Balances of Famine",          ISPR(7, 59), RARITY_NEVER,  ITEM_MISC,       -1, RES_CURSED,                 0, 0,                0,                     {{fx_pathboost, 50}, {fx_fear, 1}},                            0, nullptr,               0,              nullptr},
    {133, "Sword of War",                ISPR(1, 33), RARITY_UNIQUE, ITEM_WEAPON,    732, RES_CURSED,                 0, 0,                0,                     {{fx_strbonus, 2}, {fx_moralebonus, 3}},                       0, nullptr,               0,              nullptr},
    {134, "Soul Scythe",                 ISPR(1, 34), RARITY_UNIQUE, ITEM_WEAPON,    511, RES_CURSED,                 0, 0,                0,                     {{fx_fear, 2}},                                                0, nullptr,               0,              nullptr},
}};
// clang-format on

consteval bool itemrowsnumbered() {
    // Compares each written number with the index the row really has. If row 4 were lost, index 4
    // would hold nr 5 and the answer would be false at once; a repeated number shows in the same
    // way at its second copy. Rows missing at the end are caught too, as std::array fills them
    // with zeros and nr 0 is right only at index 0.
    for (int i = 0; i < SHIPPEDITEMS; i++)
        if (itemrows[i].nr != i) return false;
    // Reached only when all 135 numbers agree with their places, which is what lets builditems use
    // the index as the item number and leave nr behind.
    return true;
}
// Stops the build when a row is out of place; in a running game the mistake would show only as
// units or saved games holding the wrong item. The function is consteval and the rows are
// constexpr, so the check costs nothing at run time. The message gives the rule and not the
// offending row: look for the first nr that breaks the count.
static_assert(itemrowsnumbered(), "item row n must be item n");

// Counts the rows that match a type and a rarity, either of which is left open by passing a
// negative number. The open value has to be negative because 0 is a real rarity: countitems(-1,
// RARITY_COMMON) counts the common items of all types, while countitems(-1, -1) would count all
// 135 rows. With both given a row must meet both, so countitems(ITEM_GAUNTLETS, RARITY_RARE) gives
// 2, for items 45 and 48.
consteval int countitems(i16 type, i16 rarity) {
    // Starts at 0, so a type without rows, such as ITEM_MISSILE, gives 0 and is no error.
    int n = 0;
    // Each half of the condition is true by itself when its argument is negative, and otherwise
    // asks for equality. For countitems(ITEM_HELMET, -1) the second half holds for every row, so
    // the first alone decides: items 33 to 42 pass and the result is 10.
    for (const itemsrc& r : itemrows)
        if ((type < 0 || r.type == type) && (rarity < 0 || r.rarity == rarity)) n++;
    // Each row adds at most one, so the result lies between 0 and SHIPPEDITEMS. The end record is
    // not among the rows; builditems adds it later, and it has no part in these totals.
    return n;
}
// Fixes how many items of each type are shipped. The numbers add up to 35 + 10 + 14 + 6 + 10 + 60
// = 135, all the rows there are, so the assertion also proves that no row has another type, such
// as ITEM_MISSILE, which no slot takes. A new row needs its type's number raised here, or the
// build stops. Only totals are compared: two rows that traded types would still pass.
static_assert(countitems(ITEM_WEAPON, -1) == 35 && countitems(ITEM_HELMET, -1) == 10 &&
              countitems(ITEM_ARMOR, -1) == 14 && countitems(ITEM_GAUNTLETS, -1) == 6 &&
              countitems(ITEM_BOOTS, -1) == 10 && countitems(ITEM_MISC, -1) == 60);
// The same by rarity: 83 + 32 + 12 + 8 = 135, so every row has one of the four values. Turning one
// common item rare moves two numbers, to 82 and 33, and both must be changed here. A new item
// touches this assertion as well as the one by type. The eight that are never given at random are
// items 17, 18, 100, 127 to 130 and 132.
static_assert(countitems(-1, RARITY_COMMON) == 83 && countitems(-1, RARITY_RARE) == 32 &&
              countitems(-1, RARITY_UNIQUE) == 12 && countitems(-1, RARITY_NEVER) == 8);

// Makes the whole table while the program is compiled: it clears all 200 records, fills 0 to 134
// from the rows and writes the end record at 135. Being consteval, it cannot be called at run
// time, so the game cannot use it to reset a table whose labels inititems has already resolved. An
// index out of range in here is a compile error and not a stray write. It relies on the numbering
// check for the rule that row i is item i.
consteval std::array<itemrec, MAXITEMS> builditems() {
    // The empty braces set every number to 0 and every pointer to null; a constant result may not
    // hold members without a value. Records 136 to 199 stay that way to the end. They have no
    // name, and their spr of 0 does not mark an end, so a loop over the table must stop at the end
    // record before it reaches them.
    std::array<itemrec, MAXITEMS> t{};
    // Covers indexes 0 to 134 only, which leaves the slot after the last row free for the end
    // record. Source and target share the index, and that is how an item gets its number.
    for (int i = 0; i < SHIPPEDITEMS; i++) {
        // The row is only read; every change is made to the record in t.
        const itemsrc& s = itemrows[i];
        // Fills the record by position, in the member order of itemrec, which is that of itemsrc
        // without nr. A member added in the middle of itemrec has to be added at the same place
        // here, else the values after it move by one; among the four masks, or among spr, rarity
        // and type, such a shift gives no type error. The empty braces hold the place of fx, a
        // plain array that cannot be initialised from another array, and leave seven {0, 0} pairs
        // for the loop below.
        t[i] = {s.name, s.spr, s.rarity, s.type,    s.weapon, s.res,       s.aff,
                s.ben,  s.mt,  {},       s.summons, s.summon, s.spellmode, s.spell};
        // Copies all seven pairs, the unused ones included, so the code 0 that ends the list
        // arrives with it. Item 0 ends up with {fx_coldres, 25} and six empty pairs; item 2, whose
        // list is empty, starts with code 0, and getitemfx returns 0 for any code asked of it. The
        // loop has to follow the assignment above, which would otherwise clear the list again.
        for (int k = 0; k < ITEMFX; k++) t[i].fx[k] = s.fx[k];
    }
    // A name search does not return this record: itemname2nbr stops at highestitem, one before it,
    // so asking for "end" gives -1 like any unknown name.
    t[SHIPPEDITEMS].name = "end";
    // This value stops the count in inititems, which steps through the records until it meets -999
    // and so leaves highestitem at 134. Without it the count would run on through the zeroed
    // records to 199, itemvalid would accept empty numbers, and a name search without a match
    // would pass a null name to strcasecmp. No shipped row may use the value, or the table would
    // end there. Labels are resolved only up to highestitem, so the mark is still in place after
    // the start-up pass.
    t[SHIPPEDITEMS].spr = ITEMSPR_END;
    // Set by hand because the cleared record holds 0 here, which is not the value for "no attack".
    // The empty records after this one keep their 0.
    t[SHIPPEDITEMS].weapon = -1;
    // The labels are still tag and picture at this point, 1000 for item 0 and 7000 for item 73.
    // They cannot be resolved here, because readspritelabels supplies the tags' values from
    // "item.trs" only when the program runs.
    return t;
}

}  // namespace

// Defined outside the unnamed namespace because item.h declares it extern for other sources. Its
// first value is a constant, so the records are there before any start-up code runs, but
// highestitem is still -1 then: until inititems has run, itemvalid says no to every number,
// getitemfx gives 0 and itemname2nbr gives -1. The array is not const, since inititems overwrites
// spr in place; the rows above keep their labels.
std::array<itemrec, MAXITEMS> item = builditems();

// Monster types 345 to 368. Enchanters and the things they animate: statues, golems and the colossus.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_CONSTRUCTS.count> monrows_constructs = {{
//       nr name                      sprite      arm   hp str mor rank  mr attacks {kind, weapon, bonus} movement                     abilities                                                                             fx {code, value}
    {  345, "Great Enchanter",        SPR(6, 0),   0,  12,  3,  8,  -1, 11, {{3, 26, 3}, {1, 5, 0}},      0,                           RES_HUMANOID,                                                                         {}},
    {  346, "Enchanter",              SPR(6, 1),   0,  10,  3,  7,  -1,  9, {{3, 26, 2}, {1, 5, 0}},      0,                           RES_HUMANOID,                                                                         {}},
    {  347, "Enchanter's Apprentice", SPR(6, 2),   0,   8,  3,  6,  -1,  7, {{3, 26, 1}, {1, 5, 0}},      0,                           RES_HUMANOID,                                                                         {}},
    {  348, "Terracotta Soldier",     SPR(6, 3),   5,  10,  7, 99,   1,  8, {{1, 2, 0}},                  0,                           RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  349, "Gargoyle",               SPR(6, 4),   5,  15,  7, 99,   1,  8, {{1, 0, 0}},                  MT_FLYING,                   RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  350, "Animated Statue",        SPR(6, 5),   5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  351, "Guardian",               SPR(6, 6),   5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  352, "Dancing Sword",          SPR(6, 7),   5,   5,  7, 99,   1,  8, {{1, 2, 0}},                  MT_FLYING,                   RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  353, "Living Bow",             SPR(6, 8),   3,   5,  7, 99,   0,  8, {{2, 7, 0}},                  MT_FLYING,                   RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  354, "Animated Armor",         SPR(6, 9),   5,  10,  7, 99,   1,  8, {{1, 2, 0}},                  0,                           RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  355, "Necrotod",               SPR(6, 10),  1,  20,  4, 99,   1,  4, {{1, 33, 0}},                 0,                           RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE,                     {}},
    {  356, "Flesh Golem",            SPR(6, 11),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  357, "Wood Golem",             SPR(6, 12),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  358, "Stone Golem",            SPR(6, 13),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  359, "Iron Golem",             SPR(6, 14),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  360, "Oak Golem",              SPR(6, 15),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  361, "Ice Golem",              SPR(6, 16),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  362, "Clay Golem",             SPR(6, 17),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  363, "Onyx Golem",             SPR(6, 18),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  364, "Crystal Golem",          SPR(6, 19),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW | MT_AMPHIBIOUS,     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  365, "Crystal",                SPR(6, 20),  5,  35,  0, 99,  -1,  8, {},                           MT_IMMOBILE | MT_STATIONARY, RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  366, "Silver Golem",           SPR(6, 21),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  367, "Gold Golem",             SPR(6, 22),  5,  35,  7, 99,   1,  8, {{1, 0, 0}},                  MT_SLOW,                     RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  368, "Colossus",               SPR(6, 23),  8, 120,  7, 99,   1,  8, {{1, 493, 0}},                MT_GIANT | MT_SLOW,          RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_constructs, MONFAM_CONSTRUCTS));

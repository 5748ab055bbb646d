// Monster types 599 to 620. The cult of the deep, the hybrids and the things from between the stars.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_DEEP.count> monrows_deep = {{
//       nr name                    sprite       arm   hp str mor rank  mr attacks {kind, weapon, bonus} movement                     abilities                                                                             fx {code, value}
    {  599, "High Cultist",         SPR(10, 0),   0,  12,  3,  8,  -1, 11, {{3, 1, 3}, {1, 5, 0}},       0,                           RES_HUMANOID,                                                                         {}},
    {  600, "Cultist of the Deep",  SPR(10, 1),   0,  10,  3,  7,  -1,  9, {{3, 4, 2}, {1, 5, 0}},       0,                           RES_HUMANOID,                                                                         {}},
    {  601, "Hybrid Cultist",       SPR(10, 2),   0,  10,  3,  7,  -1,  9, {{3, 1, 2}, {1, 5, 0}},       0,                           RES_HUMANOID,                                                                         {}},
    {  602, "Star Child",           SPR(10, 3),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                           RES_HUMANOID,                                                                         {}},
    {  603, "Insane Fisherman",     SPR(10, 4),   0,   4,  3,  3,   1,  3, {{1, 8, 0}},                  0,                           RES_HUMANOID,                                                                         {}},
    {  604, "Hybrid Fisherman",     SPR(10, 5),   0,   4,  3,  3,   1,  3, {{1, 8, 0}},                  0,                           RES_HUMANOID,                                                                         {}},
    {  605, "Hybrid Spearman",      SPR(10, 6),   2,   8,  5,  6,   1,  4, {{1, 4, 0}},                  MT_AMPHIBIOUS,               RES_HUMANOID,                                                                         {}},
    {  606, "Hybrid Soldier",       SPR(10, 7),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_AMPHIBIOUS,               RES_HUMANOID,                                                                         {}},
    {  607, "Angler Spawn",         SPR(10, 8),   3,  30,  8,  8,   1,  5, {{1, 416, 0}},                MT_AQUATIC | MT_AMPHIBIOUS,  0,                                                                                    {}},
    {  608, "Angler of the Depths", SPR(10, 9),   4,  50,  9,  9,   1,  6, {{1, 416, 0}},                MT_AQUATIC | MT_AMPHIBIOUS,  0,                                                                                    {}},
    {  609, "Pillar of the Depths", SPR(10, 10),  5,  35,  0, 99,  -1,  8, {},                           MT_IMMOBILE | MT_STATIONARY, RES_LIFELESS | RES_POISONIMMUNE | RES_SLEEPIMMUNE | RES_CHARMIMMUNE | RES_COLDIMMUNE, {}},
    {  610, "Basalt Queen",         SPR(10, 11),  4,  19,  7,  9,   0,  7, {{1, 2, 0}},                  0,                           RES_HUMANOID,                                                                         {{fx_leadership, 3}}},
    {  611, "Basalt King",          SPR(10, 12),  4,  19,  7,  9,   0,  7, {{1, 2, 0}},                  0,                           RES_HUMANOID,                                                                         {{fx_leadership, 3}}},
    {  612, "Deep One",             SPR(10, 13),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_AMPHIBIOUS,               RES_HUMANOID,                                                                         {}},
    {  613, "Deep One Warrior",     SPR(10, 14),  2,   8,  5,  6,   1,  4, {{1, 3, 0}},                  MT_AMPHIBIOUS,               RES_HUMANOID,                                                                         {}},
    {  614, "Shambler",             SPR(10, 15),  4,  50,  9,  9,   1,  6, {{1, 44, 0}},                 0,                           RES_FEAR,                                                                             {}},
    {  615, "War Shambler",         SPR(10, 16),  4,  50,  9,  9,   1,  6, {{1, 44, 0}},                 0,                           RES_FEAR,                                                                             {}},
    {  616, "Shambler Prince",      SPR(10, 17),  5,  70, 10, 10,   1,  7, {{1, 44, 0}},                 0,                           RES_FEAR,                                                                             {}},
    {  617, "Starspawn",            SPR(10, 18),  4,  50,  9,  9,   1,  6, {{1, 427, 0}},                0,                           RES_FEAR,                                                                             {}},
    {  618, "Elder Starspawn",      SPR(10, 19),  5,  70, 10, 10,   1,  7, {{1, 427, 0}},                0,                           RES_FEAR,                                                                             {}},
    {  619, "Angler Queen",         SPR(10, 20),  5,  70, 10, 10,   1,  7, {{1, 416, 0}},                MT_AQUATIC | MT_AMPHIBIOUS,  0,                                                                                    {}},
    {  620, "Void Lord",            SPR(10, 21),  6, 150, 12, 30,   0, 14, {{1, 427, 0}, {1, 301, 0}},   0,                           RES_FEAR,                                                                             {{fx_leadership, 4}}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_deep, MONFAM_DEEP));

// Monster types 155 to 199. The Church, the host of heaven, the riders of the apocalypse and the servants of Ba'al.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_HOLY.count> monrows_holy = {{
//       nr name                       sprite      arm   hp str mor rank  mr attacks {kind, weapon, bonus} movement             abilities                                 fx {code, value}
    {  155, "Pontiff",                 SPR(3, 0),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  156, "Cardinal",                SPR(3, 1),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  157, "Arch Bishop",             SPR(3, 2),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  158, "Bishop",                  SPR(3, 3),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  159, "Grand Master",            SPR(3, 4),   4,  19,  7,  9,   0,  7, {{1, 2, 0}},                  0,                   RES_HUMANOID,                             {{fx_leadership, 3}, {fx_wanderer, 2}}},
    {  160, "High Inquisitor",         SPR(3, 5),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {{fx_wanderer, 3}}},
    {  161, "Inquisitor",              SPR(3, 6),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  162, "Saint",                   SPR(3, 7),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {{fx_wanderer, 3}}},
    {  163, "Pilgrim",                 SPR(3, 8),   0,   4,  3,  3,   1,  3, {{1, 1, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  164, "Paladin",                 SPR(3, 9),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  165, "Paladin",                 SPR(3, 10),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  166, "Paladin",                 SPR(3, 11),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  167, "Templar",                 SPR(3, 12),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  168, "Temple Guard",            SPR(3, 13),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  169, "Flagellant",              SPR(3, 14),  2,   8,  5,  6,   1,  4, {{1, 25, 0}},                 0,                   RES_HUMANOID,                             {}},
    {  170, "Crusader",                SPR(3, 15),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  171, "Angel",                   SPR(3, 16),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  172, "Harbinger",               SPR(3, 17),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  173, "Arch Angel",              SPR(3, 18),  3,  10,  6,  7,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  174, "Seraph",                  SPR(3, 19),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  175, "Ophan",                   SPR(3, 20),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  176, "Celestial Lion",          SPR(3, 21),  1,  10,  5,  5,   1,  3, {{1, 12, 0}},                 MT_FAST | MT_FLYING, RES_ANIMAL | RES_SACRED,                  {}},
    {  177, "Apocalyptic Rider",       SPR(3, 22),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  178, "Apocalyptic Rider",       SPR(3, 23),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  179, "Apocalyptic Rider",       SPR(3, 24),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  180, "Apocalyptic Rider",       SPR(3, 25),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  181, "God",                     SPR(3, 26),  6, 100, 12, 30,   0, 14, {{3, 29, 3}, {1, 507, 0}},    0,                   RES_HUMANOID | RES_SACRED,                {{fx_leadership, 4}}},
    {  182, "Anointed Priestess",      SPR(3, 27),  0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  183, "High Priestess",          SPR(3, 28),  0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  184, "Hierodule",               SPR(3, 29),  0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  185, "Ba'alite Spearman",       SPR(3, 30),  2,   8,  5,  6,   1,  4, {{1, 4, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  186, "Ba'alite Archer",         SPR(3, 31),  0,   5,  4,  4,   0,  4, {{2, 7, 0}, {1, 1, 0}},       0,                   RES_HUMANOID,                             {}},
    {  187, "Ba'alite Zealot",         SPR(3, 32),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  188, "Ba'alite Heavy Infantry", SPR(3, 33),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  189, "Gibbor",                  SPR(3, 34),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  190, "Anakite",                 SPR(3, 35),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  191, "Anakite Captain",         SPR(3, 36),  3,  15,  6,  8,   0,  6, {{1, 2, 0}},                  0,                   RES_HUMANOID,                             {{fx_leadership, 2}}},
    {  192, "Adon",                    SPR(3, 37),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  193, "Zamzummite",              SPR(3, 38),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  194, "Rephaite",                SPR(3, 39),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  195, "Melqart",                 SPR(3, 40),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  196, "Ditanu",                  SPR(3, 41),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  197, "Malik",                   SPR(3, 42),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  198, "Watcher",                 SPR(3, 43),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  199, "Nephil",                  SPR(3, 44),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_holy, MONFAM_HOLY));

// Monster types 155 to 199. The Church, the host of heaven, the riders of the apocalypse and the servants of Ba'al.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_HOLY.count> monrows_holy = {{
//       nr name                       sprite      arm   hp str mor rank  mr attacks {kind, weapon, bonus} movement             abilities                                 fx {code, value}
    {  155, "Pontiff",                 SPR(5, 0),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  156, "Cardinal",                SPR(5, 2),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  157, "Arch Bishop",             SPR(5, 4),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  158, "Bishop",                  SPR(5, 6),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  159, "Grand Master",            SPR(5, 8),   4,  19,  7,  9,   0,  7, {{1, 2, 0}},                  0,                   RES_HUMANOID,                             {{fx_leadership, 3}, {fx_wanderer, 2}}},
    {  160, "High Inquisitor",         SPR(5, 10),   0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {{fx_wanderer, 3}}},
    {  161, "Inquisitor",              SPR(5, 12),   0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  162, "Saint",                   SPR(5, 14),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {{fx_wanderer, 3}}},
    {  163, "Pilgrim",                 SPR(5, 16),   0,   4,  3,  3,   1,  3, {{1, 1, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  164, "Paladin",                 SPR(5, 18),   2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  165, "Paladin",                 SPR(5, 20),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  166, "Paladin",                 SPR(5, 22),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  167, "Templar",                 SPR(5, 24),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  168, "Temple Guard",            SPR(5, 26),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  169, "Flagellant",              SPR(5, 28),  2,   8,  5,  6,   1,  4, {{1, 25, 0}},                 0,                   RES_HUMANOID,                             {}},
    {  170, "Crusader",                SPR(5, 30),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  171, "Angel",                   SPR(6, 0),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  172, "Harbinger",               SPR(6, 2),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  173, "Arch Angel",              SPR(6, 4),  3,  10,  6,  7,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  174, "Seraph",                  SPR(6, 6),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  175, "Ophan",                   SPR(6, 8),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_FLYING,           RES_HUMANOID | RES_SACRED,                {{fx_wanderer, 5}}},
    {  176, "Celestial Lion",          SPR(6, 10),  1,  10,  5,  5,   1,  3, {{1, 12, 0}},                 MT_FAST | MT_FLYING, RES_ANIMAL | RES_SACRED,                  {}},
    {  177, "Apocalyptic Rider",       SPR(6, 12),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  178, "Apocalyptic Rider",       SPR(6, 14),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  179, "Apocalyptic Rider",       SPR(6, 16),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  180, "Apocalyptic Rider",       SPR(6, 18),  5,  90, 10, 30,   1, 12, {{1, 100, 0}},                MT_FAST,             RES_FEAR | RES_UNDEAD | RES_POISONIMMUNE, {{fx_leadership, 4}, {fx_unique, 1}, {fx_wanderer, 4}}},
    {  181, "God",                     SPR(6, 20),  6, 100, 12, 30,   0, 14, {{3, 29, 3}, {1, 507, 0}},    0,                   RES_HUMANOID | RES_SACRED,                {{fx_leadership, 4}}},
    {  182, "Anointed Priestess",      SPR(7, 0),  0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  183, "High Priestess",          SPR(7, 2),  0,  12,  3,  8,  -1, 11, {{3, 25, 3}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  184, "Hierodule",               SPR(7, 4),  0,  10,  3,  7,  -1,  9, {{3, 25, 2}, {1, 5, 0}},      0,                   RES_HUMANOID,                             {}},
    {  185, "Ba'alite Spearman",       SPR(7, 6),  2,   8,  5,  6,   1,  4, {{1, 4, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  186, "Ba'alite Archer",         SPR(7, 8),  0,   5,  4,  4,   0,  4, {{2, 7, 0}, {1, 1, 0}},       0,                   RES_HUMANOID,                             {}},
    {  187, "Ba'alite Zealot",         SPR(7, 10),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  188, "Ba'alite Heavy Infantry", SPR(7, 12),  4,  10,  5,  8,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  189, "Gibbor",                  SPR(7, 14),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  190, "Anakite",                 SPR(7, 16),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  191, "Anakite Captain",         SPR(7, 18),  3,  15,  6,  8,   0,  6, {{1, 2, 0}},                  0,                   RES_HUMANOID,                             {{fx_leadership, 2}}},
    {  192, "Adon",                    SPR(7, 20),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  193, "Zamzummite",              SPR(7, 22),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  194, "Rephaite",                SPR(7, 24),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  195, "Melqart",                 SPR(7, 26),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  196, "Ditanu",                  SPR(7, 28),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  197, "Malik",                   SPR(7, 30),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  198, "Watcher",                 SPR(7, 32),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
    {  199, "Nephil",                  SPR(7, 34),  2,   8,  5,  6,   1,  4, {{1, 8, 0}},                  0,                   RES_HUMANOID,                             {}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_holy, MONFAM_HOLY));

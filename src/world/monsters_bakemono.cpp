// Monster types 854 to 896. The Legion of Gods, the bakemono, the tengu, the oni and the spirits of the islands.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_BAKEMONO.count> monrows_bakemono = {{
//       nr name                       sprite       arm  hp str mor rank  mr attacks {kind, weapon, bonus} movement       abilities                                                                        fx {code, value}
    {  854, "Legion of Gods",          SPR(14, 0),   6, 60, 12, 30,   0, 14, {{3, 29, 3}, {1, 507, 0}},    0,             RES_HUMANOID | RES_SACRED,                                                       {{fx_leadership, 4}}},
    {  855, "Dai Bakemono",            SPR(14, 1),   4, 19,  7,  9,   0,  7, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {  856, "Bakemono General",        SPR(14, 2),   3, 15,  6,  8,   0,  6, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {  857, "Dai Bakemono Archer",     SPR(14, 3),   0,  5,  4,  4,   0,  4, {{2, 7, 0}, {1, 1, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {  858, "Bakemono Sorceror",       SPR(14, 4),   0, 10,  3,  7,  -1,  9, {{3, 24, 2}, {1, 5, 0}},      0,             RES_HUMANOID,                                                                    {}},
    {  859, "Bakemono Great Sorceror", SPR(14, 5),   0, 12,  3,  8,  -1, 11, {{3, 24, 3}, {1, 5, 0}},      0,             RES_HUMANOID,                                                                    {}},
    {  860, "Bakemono Kunshu",         SPR(14, 6),   3, 15,  6,  8,   0,  6, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {  861, "Bakemono O Kunshu",       SPR(14, 7),   3, 15,  6,  8,   0,  6, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {  862, "O Bakemono",              SPR(14, 8),   2,  8,  5,  6,   1,  4, {{1, 8, 0}},                  0,             RES_HUMANOID,                                                                    {}},
    {  863, "Bakemono Sho",            SPR(14, 9),   3, 15,  6,  8,   0,  6, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {  864, "Bakemono Spearman",       SPR(14, 10),  2,  8,  5,  6,   1,  4, {{1, 4, 0}},                  0,             RES_HUMANOID,                                                                    {}},
    {  865, "Bakemono Bowman",         SPR(14, 11),  0,  5,  4,  4,   0,  4, {{2, 7, 0}, {1, 1, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {  866, "Bakemono Soldier",        SPR(14, 12),  2,  8,  5,  6,   1,  4, {{1, 8, 0}},                  0,             RES_HUMANOID,                                                                    {}},
    {  867, "Bakemono Swordsman",      SPR(14, 13),  2,  8,  5,  6,   1,  4, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {}},
    {  868, "Bakemono Archer",         SPR(14, 14),  0,  5,  4,  4,   0,  4, {{2, 7, 0}, {1, 1, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {  869, "Bakemono Shaman",         SPR(14, 15),  0, 10,  3,  7,  -1,  9, {{3, 17, 2}, {1, 5, 0}},      0,             RES_HUMANOID,                                                                    {}},
    {  870, "Bakemono Witch Doctor",   SPR(14, 16),  0, 10,  3,  7,  -1,  9, {{3, 7, 2}, {1, 5, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {  871, "Shuten Doji",             SPR(14, 17),  3, 15,  6,  8,   0,  6, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {  872, "Uba",                     SPR(14, 18),  4, 50,  9,  9,   1,  6, {{1, 12, 0}},                 0,             RES_ANIMAL,                                                                      {}},
    {  873, "Ghost Cat",               SPR(14, 19),  2, 13,  5,  8,   1,  7, {{1, 158, 0}},                MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {  874, "Kappa",                   SPR(14, 20),  2,  8,  5,  6,   1,  4, {{1, 8, 0}},                  MT_AMPHIBIOUS, RES_HUMANOID,                                                                    {}},
    {  875, "Kappa Shaman",            SPR(14, 21),  0, 10,  3,  7,  -1,  9, {{3, 17, 2}, {1, 5, 0}},      0,             RES_HUMANOID,                                                                    {}},
    {  876, "Mezu",                    SPR(14, 22),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  877, "Gozu",                    SPR(14, 23),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  878, "Karasu Tengu",            SPR(14, 24),  2,  8,  5,  6,   1,  4, {{1, 2, 0}},                  MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {  879, "Konoha Tengu",            SPR(14, 25),  2,  8,  5,  6,   1,  4, {{1, 2, 0}},                  MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {  880, "Tengu Warrior",           SPR(14, 26),  2,  8,  5,  6,   1,  4, {{1, 2, 0}},                  MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {  881, "Dai Tengu",               SPR(14, 27),  4, 19,  7,  9,   0,  7, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {  882, "Tengu Weapon Master",     SPR(14, 28),  4, 19,  7,  9,   0,  7, {{1, 2, 0}},                  0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {  883, "Mujina",                  SPR(14, 29),  1, 10,  5,  5,   1,  3, {{1, 11, 0}},                 0,             RES_ANIMAL,                                                                      {}},
    {  884, "Shikome",                 SPR(14, 30),  2,  8,  5,  6,   1,  4, {{1, 8, 0}},                  0,             RES_HUMANOID,                                                                    {}},
    {  885, "Kitsune",                 SPR(14, 31),  4, 50,  9,  9,   1,  6, {{1, 12, 0}},                 0,             RES_ANIMAL,                                                                      {}},
    {  886, "Fox Spirit",              SPR(14, 32),  4, 50,  9,  9,   1,  6, {{1, 12, 0}},                 0,             RES_ANIMAL,                                                                      {}},
    {  887, "Nushi",                   SPR(14, 33),  4, 50,  9,  9,   1,  6, {{1, 12, 0}},                 0,             RES_ANIMAL,                                                                      {}},
    {  888, "Hannya",                  SPR(14, 34),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  889, "Ao Oni",                  SPR(14, 35),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  890, "Spectral Oni",            SPR(14, 36),  2, 13,  5,  8,   1,  7, {{1, 158, 0}},                MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {  891, "Aka Oni",                 SPR(14, 37),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  892, "Spectral Oni",            SPR(14, 38),  2, 13,  5,  8,   1,  7, {{1, 158, 0}},                MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {  893, "Kuro Oni",                SPR(14, 39),  3, 22,  7, 10,   1,  7, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  894, "Spectral Oni General",    SPR(14, 40),  2, 13,  5,  8,   1,  7, {{1, 158, 0}},                MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {  895, "Dai Oni",                 SPR(14, 41),  4, 34,  9, 11,   1,  8, {{1, 632, 0}},                0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {  896, "Spectral Oni King",       SPR(14, 42),  3, 18,  6,  9,   1,  8, {{1, 158, 0}},                MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {{fx_leadership, 3}}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_bakemono, MONFAM_BAKEMONO));

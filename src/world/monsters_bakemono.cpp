// Monster types 854 to 896. The Legion of Gods, the bakemono, the tengu, the oni and the spirits of the islands.
// Each row is one type, numbered as units, saved games and map files know it. The names, the telling
// rows, the grow chains, the disguise pairs, the unique types and the values other rules quote are
// fixed; the other values are first plausible entries that the authored content replaces row by row.
#include "world/monstertable.h"

// clang-format off
constexpr std::array<monsrc, MONFAM_BAKEMONO.count> monrows_bakemono = {{
//     nr name                       sprite        arm  hp  str  mor  rank  mr attacks {kind, weapon, bonus}  movement       abilities                                                                        fx {code, value}
    {854, "Legion of Gods",          SPR(24, 0),    6, 60,  12,  30,    0, 14, {{3, 29, 3}, {1, 507, 0}},     0,             RES_HUMANOID | RES_SACRED,                                                       {{fx_leadership, 4}}},
    {855, "Dai Bakemono",            SPR(24, 2),    4, 19,   7,   9,    0,  7, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {856, "Bakemono General",        SPR(24, 4),    3, 15,   6,   8,    0,  6, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {857, "Dai Bakemono Archer",     SPR(24, 6),    0,  5,   4,   4,    0,  4, {{2, 7, 0}, {1, 1, 0}},        0,             RES_HUMANOID,                                                                    {}},
    {858, "Bakemono Sorceror",       SPR(24, 8),    0, 10,   3,   7,   -1,  9, {{3, 24, 2}, {1, 5, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {859, "Bakemono Great Sorceror", SPR(24, 10),   0, 12,   3,   8,   -1, 11, {{3, 24, 3}, {1, 5, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {860, "Bakemono Kunshu",         SPR(24, 12),   3, 15,   6,   8,    0,  6, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {861, "Bakemono O Kunshu",       SPR(24, 14),   3, 15,   6,   8,    0,  6, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {862, "O Bakemono",              SPR(24, 16),   2,  8,   5,   6,    1,  4, {{1, 8, 0}},                   0,             RES_HUMANOID,                                                                    {}},
    {863, "Bakemono Sho",            SPR(24, 18),   3, 15,   6,   8,    0,  6, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {864, "Bakemono Spearman",       SPR(24, 20),   2,  8,   5,   6,    1,  4, {{1, 4, 0}},                   0,             RES_HUMANOID,                                                                    {}},
    {865, "Bakemono Bowman",         SPR(24, 22),   0,  5,   4,   4,    0,  4, {{2, 7, 0}, {1, 1, 0}},        0,             RES_HUMANOID,                                                                    {}},
    {866, "Bakemono Soldier",        SPR(24, 24),   2,  8,   5,   6,    1,  4, {{1, 8, 0}},                   0,             RES_HUMANOID,                                                                    {}},
    {867, "Bakemono Swordsman",      SPR(24, 26),   2,  8,   5,   6,    1,  4, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {}},
    {868, "Bakemono Archer",         SPR(24, 28),   0,  5,   4,   4,    0,  4, {{2, 7, 0}, {1, 1, 0}},        0,             RES_HUMANOID,                                                                    {}},
    {869, "Bakemono Shaman",         SPR(24, 30),   0, 10,   3,   7,   -1,  9, {{3, 17, 2}, {1, 5, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {870, "Bakemono Witch Doctor",   SPR(24, 32),   0, 10,   3,   7,   -1,  9, {{3, 7, 2}, {1, 5, 0}},        0,             RES_HUMANOID,                                                                    {}},
    {871, "Shuten Doji",             SPR(24, 34),   3, 15,   6,   8,    0,  6, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 2}}},
    {872, "Uba",                     SPR(24, 36),   4, 50,   9,   9,    1,  6, {{1, 12, 0}},                  0,             RES_ANIMAL,                                                                      {}},
    {873, "Ghost Cat",               SPR(24, 38),   2, 13,   5,   8,    1,  7, {{1, 158, 0}},                 MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {874, "Kappa",                   SPR(24, 40),   2,  8,   5,   6,    1,  4, {{1, 8, 0}},                   MT_AMPHIBIOUS, RES_HUMANOID,                                                                    {}},
    {875, "Kappa Shaman",            SPR(24, 42),   0, 10,   3,   7,   -1,  9, {{3, 17, 2}, {1, 5, 0}},       0,             RES_HUMANOID,                                                                    {}},
    {876, "Mezu",                    SPR(24, 44),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {877, "Gozu",                    SPR(24, 46),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {878, "Karasu Tengu",            SPR(24, 48),   2,  8,   5,   6,    1,  4, {{1, 2, 0}},                   MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {879, "Konoha Tengu",            SPR(24, 50),   2,  8,   5,   6,    1,  4, {{1, 2, 0}},                   MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {880, "Tengu Warrior",           SPR(24, 52),   2,  8,   5,   6,    1,  4, {{1, 2, 0}},                   MT_FLYING,     RES_HUMANOID,                                                                    {}},
    {881, "Dai Tengu",               SPR(24, 54),   4, 19,   7,   9,    0,  7, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {882, "Tengu Weapon Master",     SPR(24, 56),   4, 19,   7,   9,    0,  7, {{1, 2, 0}},                   0,             RES_HUMANOID,                                                                    {{fx_leadership, 3}}},
    {883, "Mujina",                  SPR(24, 58),   1, 10,   5,   5,    1,  3, {{1, 11, 0}},                  0,             RES_ANIMAL,                                                                      {}},
    {884, "Shikome",                 SPR(24, 60),   2,  8,   5,   6,    1,  4, {{1, 8, 0}},                   0,             RES_HUMANOID,                                                                    {}},
    {885, "Kitsune",                 SPR(24, 62),   4, 50,   9,   9,    1,  6, {{1, 12, 0}},                  0,             RES_ANIMAL,                                                                      {}},
    {886, "Fox Spirit",              SPR(24, 64),   4, 50,   9,   9,    1,  6, {{1, 12, 0}},                  0,             RES_ANIMAL,                                                                      {}},
    {887, "Nushi",                   SPR(24, 66),   4, 50,   9,   9,    1,  6, {{1, 12, 0}},                  0,             RES_ANIMAL,                                                                      {}},
    {888, "Hannya",                  SPR(24, 68),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {889, "Ao Oni",                  SPR(24, 70),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {890, "Spectral Oni",            SPR(24, 72),   2, 13,   5,   8,    1,  7, {{1, 158, 0}},                 MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {891, "Aka Oni",                 SPR(24, 74),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {892, "Spectral Oni",            SPR(24, 76),   2, 13,   5,   8,    1,  7, {{1, 158, 0}},                 MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {893, "Kuro Oni",                SPR(24, 78),   3, 22,   7,  10,    1,  7, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {894, "Spectral Oni General",    SPR(24, 80),   2, 13,   5,   8,    1,  7, {{1, 158, 0}},                 MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {}},
    {895, "Dai Oni",                 SPR(24, 82),   4, 34,   9,  11,    1,  8, {{1, 632, 0}},                 0,             RES_DEMON | RES_HUMANOID | RES_HUMANOIDLO,                                       {}},
    {896, "Spectral Oni King",       SPR(24, 84),   3, 18,   6,   9,    1,  8, {{1, 158, 0}},                 MT_FLOATING,   RES_UNDEAD | RES_POISONIMMUNE | RES_COLDIMMUNE | RES_SLEEPIMMUNE | RES_ETHEREAL, {{fx_leadership, 3}}},
}};
// clang-format on
static_assert(rowsnumbered(monrows_bakemono, MONFAM_BAKEMONO));

// The built-in player classes and the look-ups on them. The start armies and the texts of the
// classes are not part of this table yet: the new-game set-up and the recruitment screens add them.
#include "world/classes.h"

#include <array>
#include <cstdio>
#include <initializer_list>

#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"

classrec classdata[MAXCLASSES];
i32 highestclass = -1;

namespace {

struct classrow {
    const char* name;
    const char* leader;
    std::array<i32, 5> citterr;
    fxpair fx[16];  // code 0 ends
};

// clang-format off
const classrow classrows[] = {
    /*  0 */ {"nil", "", {0, -1}, {}},
    /*  1 */ {"Baron", "Baron", {30, 5, 6, 7, -1}, {{200, 25}, {201, 25}, {224, 1}, {225, 2}, {226, 4}, {223, 1}}},
    /*  2 */ {"Necromancer", "Necromancer", {24, 5, 153, -1}, {{222, 1}, {224, 1}, {225, 2}}},
    /*  3 */ {"Demonologist", "Demonologist", {23, 7, 5, 6, -1}, {{222, 1}, {224, 1}, {225, 2}}},
    /*  4 */ {"Witch", "Witch", {26, -1}, {{213, 107}, {224, 1}, {208, 1000}}},
    /*  5 */ {"High Priestess", "High Priestess", {31, 18, -1}, {{225, 6}, {224, 1}, {227, -2}, {228, 2}}},
    /*  6 */ {"Bakemono", "Bakemono Sorceror", {112, 105, -1}, {{227, 1}}},
    /*  7 */ {"Barbarian", "Barbarian Leader", {113, -1}, {{209, 1}, {224, 2}}},
    /*  8 */ {"Senator", "Senator", {154, 17, -1},
              {{200, 50}, {202, 50}, {214, 1}, {223, 4}, {224, 1}, {225, 2}, {227, -1}, {228, -1}}},
    /*  9 */ {"Pale One", "King of the Deep", {121, -1}, {}},
    /* 10 */ {"Druid", "Druid", {28, 5, 6, -1}, {{213, 4}, {224, 1}, {209, 1000}}},
    /* 11 */ {"Burgmeister", "Burgmeister", {1, 70, 5, -1}, {{213, 4}, {224, 1}, {227, -1}, {207, 20}}},
    /* 12 */ {"Warlock", "Warlock of Fire", {29, -1}, {{222, 1}, {224, 1}, {225, 2}}},
    /* 13 */ {"Priest King", "Priest King", {3, 5, -1}, {{228, 1}, {227, -2}}},
    /* 14 */ {"Troll King", "Troll King", {32, -1},
              {{213, 4}, {219, 200}, {208, 1}, {212, -50}, {215, 1}, {227, 1}, {228, -2}}},
    /* 15 */ {"Enchanter", "Enchanter", {110, 105, -1}, {{205, 100}, {207, 80}, {206, 100}, {222, 1}, {224, 1}, {225, 2}}},
    /* 16 */ {"Beholder", "Elder Beholder", {106, -1}, {{203, 1}, {204, 90}, {210, 5}, {222, 1}, {225, 2}}},
    /* 17 */ {"Archmage", "Archmage", {88, 5, 7, -1}, {{203, 1}, {204, 90}, {210, 5}, {222, 1}, {224, 1}, {225, 2}}},
    /* 18 */ {"Goblin King", "Goblin King", {32, 105, -1}, {{203, 1}, {204, 90}, {211, 4}, {227, 1}, {228, -2}}},
    /* 19 */ {"High Cultist", "High Cultist", {161, 6, -1}, {{222, 1}, {224, 1}, {225, 2}, {229, 10}}},
    /* 20 */ {"Dwarf Queen", "Young Dvala", {126, -1}, {{217, -1}, {218, 1}, {205, 50}, {227, 1}, {228, -2}}},
    /* 21 */ {"Voice of El", "Arch Bishop", {25, 5, 7, -1}, {{224, 1}, {225, 2}}},
    /* 22 */ {"Illusionist", "Illusionist", {156, -1}, {{222, 1}, {224, 1}, {225, 2}, {228, 1}, {206, 100}, {219, 200}}},
    /* 23 */ {"Markgraf", "Markgraf", {1, 70, 5, -1}, {{213, 38}, {224, 1}, {227, -1}}},
    /* 24 */ {"end", "", {-1}, {}},
};
// clang-format on

}  // namespace

void initclasses() {
    for (classrec& c : classdata) c = classrec{};
    int n = 0;
    for (const classrow& row : classrows) {
        classrec& c = classdata[n++];
        snprintf(c.name, sizeof c.name, "%s", row.name);
        snprintf(c.leader, sizeof c.leader, "%s", row.leader);
        for (int i = 0; i < 5; i++) c.citterr[i] = row.citterr[i];
        for (int k = 0; k < 16; k++) c.fx[k] = row.fx[k];
    }
    highestclass = -1;
    for (i32 i = 1; i < MAXCLASSES; i++)
        if (classdata[i].citterr[0] == -1) {
            highestclass = i - 1;
            break;
        }
}

i32 getclassfx(i32 cls, i32 code) {
    if (cls < 0 || cls > highestclass || cls >= MAXCLASSES) return 0;
    for (const fxpair& p : classdata[cls].fx) {
        if (p.code == 0) break;
        if (p.code == code) return p.value;
    }
    return 0;
}

i32 getplayerfx(i32 p, i32 code, i32 sum) {
    if (p < 0) return 0;
    bug2v(p > PLAYER_INFERNO, "gpfx: bad p %d", p);
    i32 v = getclassfx(playerclass[p], code);
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp <= 0 || unit[u].owner != p) continue;
        i32 uv = getunitfx(u, code, sum);
        if (sum)
            v += uv;
        else if (uv >= v)
            v = uv;
    }
    return v;
}

i32 isacitadel(i32 p, i32 x, i32 y) {
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return 0;
    u32 f = terrdata[square[x][y].tnr].flags;
    if (f & TF_CITADEL) return 1;
    if ((f & TF_CITADEL214) && getplayerfx(p, fx_citadel1, 1) > 0) return 1;
    if ((f & TF_CITADEL215) && getplayerfx(p, fx_citadel2, 1) > 0) return 1;
    if ((f & TF_MINE) && (f & TF_MOUNTAIN) && getplayerfx(p, fx_citadel3, 1) > 0) return 1;
    return 0;
}

// 1 at the first commander of p with a positive summed value of one of the codes (ranges lo..hi).
static i32 usesany(i32 p, std::initializer_list<std::pair<i32, i32>> ranges) {
    for (i32 c = 0; c <= lastcom(); c++) {
        if (comowner(c) != p) continue;
        for (const auto& r : ranges)
            for (i32 code = r.first; code <= r.second; code++)
                if (getcomfx(c, code, 1) > 0) return 1;
    }
    return 0;
}

i32 usesweed(i32 p) { return p < 0 ? 0 : usesany(p, {{509, 509}, {808, 808}}); }
i32 usesherbs(i32 p) { return p < 0 ? 0 : usesany(p, {{505, 505}, {513, 513}, {804, 804}}); }
i32 useshands(i32 p) { return p < 0 ? 0 : usesany(p, {{501, 501}, {539, 539}, {807, 807}}); }
i32 usesfungus(i32 p) { return p < 0 ? 0 : usesany(p, {{504, 504}, {522, 522}, {805, 805}}); }
i32 usessacr(i32 p) {
    return p < 0 ? 0 : usesany(p, {{503, 503}, {507, 508}, {512, 512}, {523, 524}, {533, 538}, {806, 806}});
}
i32 usesanygems(i32 p) { return usesany(p, {{526, 526}}); }
i32 usesgems(i32 p) { return usesany(p, {{510, 510}, {515, 515}, {518, 521}, {528, 529}, {540, 543}, {809, 809}}); }
i32 usesrelics(i32 p) { return usesany(p, {{525, 525}, {810, 810}}); }

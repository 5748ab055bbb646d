// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

void doscry(i32 player, i32 x, i32 y, i32 a, i32, f32 radius) { revealsquares(player, x, y, a, 3, radius); }
void doscatterscry(i32, i32, i32, i32, i32) {}
i32 getnativepathlevel(i32, i32) { return 0; }
void spec_priest(i32) {}
void levelupspells(i32, i32, i32) {}
void ritualsendcaster(i32, i32) {}


i32 getpathboost(i32 unr, i32 path) {
    (void)unr;
    (void)path;
    return 0;
}

i32 getrandomactivespell(i32 unr, i32 path) {
    (void)unr;
    (void)path;
    return -1;
}

i32 spellisuseful(i32 unr, i32 spell, i32 target) {
    (void)unr;
    (void)spell;
    (void)target;
    return 0;
}

#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"

void doconscription(i32) {}
void gettithes() {}
void priest_freespawn(i32) {}
void learnnewspell(i32, i32, i32) {}

void revealsquares(i32 player, i32 x, i32 y, i32, i32 level, f32 radius) {
    const i32 r = static_cast<i32>(radius) + 1;
    for (i32 sx = x - r; sx <= x + r; sx++)
        for (i32 sy = y - r; sy <= y + r; sy++) {
            if (!onmap(sx, sy)) continue;
            const f32 dx = static_cast<f32>(sx - x), dy = static_cast<f32>(sy - y);
            if (dx * dx + dy * dy > radius * radius) continue;
            for (i32 p = 0; p < MAXPLAYERS; p++)
                if (player == -1 || sameteam(player, p)) square[sx][sy].knownby[p] = static_cast<u8>(level);
        }
}

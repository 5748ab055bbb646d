// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

i32 performritualcode(caststate&, i32, i64) { return 0; }
void summoning2(i32, const char*, i32, i32, i32) {}
void farsummoning(i32, const char*, i32, i32, i32, i32) {}
void performedritual(i32) {}
void sum_slavehunt(i32) {}
void ritualchooselocation(const char*, i32* x, i32* y) { *x = *y = -1; }
i32 ritualchooseunit(const char*, i32, i32) { return -1; }
void ritualcenterview(i32, i32) {}
void ritualcentercom(i32) {}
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

i32 destroyterr(i32, i32, i32) { return 0; }
void doconscription(i32) {}
void gettithes() {}
i32 checkallench() { return 0; }
i32 comcanburnforest(i32) { return 0; }
void sum_burn(i32, i32) {}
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

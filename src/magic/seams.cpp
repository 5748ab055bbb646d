// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"

void performrepeatrituals(i32) {}
void runinfernoplayer(i32) {}
void runhadesplayer(i32) {}
void moveallindependents(i32) {}
const char* ritualname(i32) { return ""; }
void executesquarespec(i32, i32) {}
i32 reducetown(i32, i32, i32, i32) { return 0; }
i32 destroyterr(i32, i32, i32) { return 0; }
void doconscription(i32) {}
void gettithes() {}
void independentgeneration() {}
i32 checkallench() { return 0; }
i32 popstring(i32, i32, i32, const char*) { return 0; }
void changeloyalty(i32, i32, i32, i32) {}
void onerandommove(i32) {}
void independentmove(i32, i32, i32, u32) {}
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

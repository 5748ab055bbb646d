// The terrain passes of the main world.
#include <cmath>
#include <cstdlib>

#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/bridges.h"
#include "worldgen/mainplane.h"
#include "worldgen/markmap.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"
#include "worldgen/temperaturemap.h"

namespace {

// Off the map, Shallow Sea, Deep Sea or Sea: what the sea-depth passes count as open water.
bool openwater(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    return t < 0 || t == TERR_SHALLOWSEA || t == TERR_DEEPSEA || t == TERR_SEA;
}

bool allopenwater(i32 x, i32 y, i32 r) {
    for (i32 dy = -r; dy <= r; dy++)
        for (i32 dx = -r; dx <= r; dx++)
            if (!openwater(x + dx, y + dy)) return false;
    return true;
}

// Sea where every square within r is open water becomes terrain t, in place.
void deepen(i32 w, i32 h, i32 r, i32 t) {
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (allopenwater(x, y, r)) putterrain(x, y, t);
}

void makerivers(i32 w, i32 h) {
    i32 n = funnydie(w / 15);
    for (i32 r = 0; r <= n; r++) {
        // A source is a mountain square; the river runs to the nearest shallow sea or river.
        i32 x = -1, y = -1;
        bool found = false;
        for (i32 tries = 0; tries < 100002 && !found; tries++) {
            x = 1 + GFARAND(w - 2);
            y = 1 + GFARAND(h - 2);
            found = getterrain(x, y) == TERR_MOUNTAINS && !iscoast(x, y);
        }
        if (!found) return;
        closestterr(x, y, TERR_SHALLOWSEA, TERR_RIVER, -1, -1);
        if (ct_x < 0) return;
        if (std::abs(ct_x - x) + std::abs(ct_y - y) < 4) {
            Dbg_printf("river too short\n");
            continue;
        }
        makeriver(x, y, ct_x, ct_y);
    }
}

}  // namespace

void makemainterrain() {
    const i32 w = worldxsize, h = worldysize;
    settemperature(0, 0, w, h);
    i32 warm = 0, cold = 0;
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (!issea(x, y)) (square[x][y].basetemp >= 50 ? warm : cold)++;

    i32 x, y;
    i32 n = (warm + cold) / 15 + 1;
    Dbg_printf("  forests %d\n", n);
    for (i32 i = 0; i < n; i++) {
        randommaploc(0, &x, &y);
        i32 a = GFARAND(60), b = GFARAND(60), c = die(5);
        specblob2(x, y, 40 + a, 40 + b, 2 + c, TERR_FOREST, TERR_FOREST, 0, 0, 0);
    }

    n = (warm + 25) / 50;
    Dbg_printf("  deserts %d\n", n);
    for (i32 i = 0; i < n; i++) {
        randommaploc(2, &x, &y);
        i32 s = dice(8, 4);
        specblob2(x, y, 999, 999, s, TERR_DESERT, TERR_DESERT, 0, 0, 1);
    }

    // Mountain chains stretch along a direction from the system generator.
    n = (warm + cold) / 30;
    Dbg_printf("  mountains %d\n", n);
    for (i32 i = 0; i < n; i++) {
        randommaploc(0, &x, &y);
        float f = frand();
        i32 s = die(8);
        float angle = static_cast<float>(f * 6.283185307179586);
        i32 xchance = static_cast<i32>(std::cos(static_cast<double>(angle)) * 90.0 + 10.0);
        i32 ychance = static_cast<i32>(std::sin(static_cast<double>(angle)) * 90.0 + 10.0);
        specblob2(x, y, xchance, ychance, s + 2, TERR_MOUNTAINS, TERR_MOUNTAINS, 0, 0, 0);
    }

    // Forests along the mountains.
    for (y = 1; y < h - 1; y++)
        for (x = 1; x < w - 1; x++) {
            if (getterrain(x, y) != TERR_MOUNTAINS || GFARAND(100) >= 60) continue;
            i32 nx = x, ny = y;
            if (GFARAND(100) < 50)
                nx = x + GFARAND(3) - 1;
            else
                ny = y + GFARAND(3) - 1;
            if (getterrain(nx, ny) == TERR_PLAIN) putterrain(nx, ny, TERR_FOREST);
        }

    adjusttemperature(0, 0, w, h);
    makedesert();
    makerivers(w, h);
    deepen(w, h, 1, TERR_SEA);
    deepen(w, h, 2, TERR_DEEPSEA);
}

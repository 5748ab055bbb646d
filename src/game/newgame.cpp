// Building the random world of a new game: the world maker's sequence with the new game's own sites,
// then corpses and gems everywhere, and the check that every class finds the terrain it needs.
#include "game/newgame.h"

#include <cstdio>
#include <vector>

#include "base/dbg.h"
#include "base/maths.h"
#include "base/random.h"
#include "worldgen/society.h"
#include "world/classes.h"
#include "world/deadgems.h"
#include "world/nearby.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "worldgen/bridges.h"
#include "worldgen/newworld.h"
#include "worldgen/plane.h"
#include "worldgen/randloc.h"
#include "worldgen/raresquare.h"

namespace {

bool landsquare(i32* x, i32* y) { return randomlocation2(PLANE_ORVANDE, 1, 0, 1, -1, -1, x, y) && *x >= 0; }
bool landblock(i32* x, i32* y) { return randomlocation2(PLANE_ORVANDE, 1, 0, 4, -1, -1, x, y) && *x >= 0; }

// A random land square turned into site after a blob of 10 squares of terrain blobterr around it.
void blobsite(i32 blobterr, i32 site) {
    i32 x, y;
    if (!landsquare(&x, &y)) return;
    i32 xch = 40 + GFARAND(60);
    i32 ych = 40 + GFARAND(60);
    blob(x, y, xch, ych, 10, blobterr, blobterr);
    putterrain(x, y, site);
}

void cityblock(i32 first, u32 spec) {
    i32 x, y;
    if (!landblock(&x, &y)) return;
    const i32 dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    for (i32 k = 0; k < 4; k++) {
        putterrain(x + dx[k], y + dy[k], first + k);
        if (spec) addsquarespec(x + dx[k], y + dy[k], spec);
    }
}

}  // namespace

i32 specialsquare(i32 t) {
    if (!validterrain(t)) return 0;
    return (terrdata[t].flags & TF_WONDER) ? 1 : 0;
}

i32 placerandomterrain(i32 tnew, i32 pl, i32 mindist, i32 told) {
    i32 need = 8, counter = 0;
    if (worldxsize < 3 || worldysize < 3) return 0;
    // What each inner square offers while the map stands still: its count of told around it when
    // it is changeable, of terrain told and on the plane; -1 otherwise. A try looks it up in place
    // of reading the plane, the terrain and the neighbours again, and the tries of a need that no
    // square meets are skipped with their draws: many a call draws its 200,000 tries in vain.
    const i32 w = IMIN(worldxsize, MAXWORLDX), h = IMIN(worldysize, MAXWORLDY);
    std::vector<i16> around(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    i32 most = -1;
    for (i32 x = 1; x < w - 1; x++)
        for (i32 y = 1; y < h - 1; y++)
            if (getterrain(x, y) == told && (pl == -1 || coord2plane(x, y) == pl) && changeablesquare(x, y)) {
                const i32 n = nearbyterr(x, y, told);
                around[static_cast<size_t>(x) * h + y] = static_cast<i16>(n);
                most = IMAX(most, n);
            }
    // The tries' draws, taken a run at a time and counted; the generator is set to the count when
    // the loop ends (nothing else draws while it runs).
    const bool drawx = worldxsize - 2 >= 2, drawy = worldysize - 2 >= 2;
    const remainderby wide(static_cast<u32>(IMAX(worldxsize - 2, 1))), high(static_cast<u32>(IMAX(worldysize - 2, 1)));
    const randtabstate start = randnow();
    randtabstate ahead = start;
    i64 used = 0;
    constexpr i32 RUN = 1024;
    u32 run[RUN];
    i32 taken = RUN;
    auto draw = [&] {
        if (taken == RUN) {
            randdraws(ahead, run, RUN);
            taken = 0;
        }
        used++;
        return run[taken++];
    };
    auto settle = [&] {
        randtabstate end = start;
        randskip(end, used);
        randset(end);
    };
    for (i32 tries = 0; tries < 200000; tries++) {
        if (++counter > 30000) {
            if (need > 3) need--;
            counter = 0;
        }
        if (most < need) {
            // Every try up to the next change of need fails: draw them all at once.
            const i32 skip = IMIN(30001 - counter, 200000 - tries);
            used += static_cast<i64>(skip) * (drawx + drawy);
            ahead = start;
            randskip(ahead, used);
            taken = RUN;
            tries += skip - 1;
            counter += skip - 1;
            continue;
        }
        const i32 x = 1 + (drawx ? static_cast<i32>(wide.of(draw())) : 0);
        const i32 y = 1 + (drawy ? static_cast<i32>(high.of(draw())) : 0);
        if (x >= w || y >= h || around[static_cast<size_t>(x) * h + y] < need) continue;
        if (closestterr(x, y, tnew, -1, -1, -1) < mindist) continue;
        settle();
        Dbg_printf("placerandomterrain %d, min %d\n", tnew, need);
        putterrain(x, y, tnew);
        return 1;
    }
    settle();
    Dbg_printf("placerandomterrain failed\n");
    return 0;
}

void newgamesites() {
    const planerec& pl = plane[PLANE_ORVANDE];
    const i32 area = pl.w * pl.h;
    i32 x, y;

    i32 n = area / 600;
    n = n < 1 ? 1 : n > 10 ? 10 : n;
    for (i32 i = 0; i < n; i++)
        if (GFARAND(1000) < specialchance && landsquare(&x, &y)) putraresquare(x, y);

    if (GFARAND(1000) < specialchance && randloc(PLANE_ORVANDE, TERR_DEEPSEA, &x, &y) && x >= 0)
        putterrain(x, y, TERR_CORALTOWERS);

    n = (area * ancientforestchance + 7500) / 15000 + 1;
    for (i32 i = 0; i < n; i++) placerandomterrain(TERR_ANCIENTFOREST, PLANE_ORVANDE, 4, TERR_FOREST);

    n = (area + GFARAND(1000)) / 1000;
    n = n < 1 ? 1 : n > 5 ? 5 : n;
    Dbg_printf("libraries %d\n", n);
    for (i32 i = 0; i < n; i++)
        if (GFARAND(1000) < librarychance && landsquare(&x, &y)) {
            putterrain(x, y, TERR_MAGICLIBRARY);
            Dbg_printf("library %d %d\n", x, y);
        }

    if (GFARAND(100) < getsocfx(303) && landsquare(&x, &y)) {
        i32 xch = 40 + GFARAND(60);
        i32 ych = 40 + GFARAND(60);
        specblob(x, y, xch, ych, 5, TERR_FARM, TERR_HAMLET2, SPEC_BLESSED);
        putterrain(x, y, TERR_KINGSCASTLE);
    }
    if (GFARAND(100) < getsocfx(306) && landsquare(&x, &y)) {
        cleararea(x, y, 10, 1, 0);
        putterrain(x, y, TERR_CAPITAL);
    }
    if (GFARAND(100) < getsocfx(301))
        cityblock(TERR_CAPITOLIUM, SPEC_BLESSED);
    else if (GFARAND(100) < getsocfx(302))
        cityblock(TERR_HAUNTEDCAPITOLIUM, 0);
    if (GFARAND(100) < 2) blobsite(TERR_MOUNTAINS, TERR_PALACEOFTHEMOUNTAINLORD);
    if (GFARAND(100) < 1) blobsite(TERR_PLAIN, TERR_MONUMENTOFORDER);
    if (GFARAND(100) < 1) blobsite(TERR_MOUNTAINS, TERR_HOBURGMANUFACTURY);
    i32 gold = getsocfx(300);
    if (GFARAND(100) < (gold >= 10 ? gold : 10)) blobsite(TERR_MOUNTAINS, TERR_GOLDMINE);

    if (countterrspec(PLANE_ORVANDE, TF2_VOIDLINK, 0) == 0) {
        if ((randomlocation2(PLANE_ORVANDE, 1, 0, 1, TERR_DESERT, -1, &x, &y) && x >= 0) ||
            (randomlocation2(PLANE_ORVANDE, 1, 0, 1, TERR_DESERT, TERR_SAVANNA, &x, &y) && x >= 0))
            putterrain(x, y, TERR_PYRAMIDS);
    }
}

// The slot whose class needs a terrain the main world lacks; -1 when every class is served.
static i32 missingterrain(i32* need) {
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        Dbg_printf("  player %d, controller %d\n", p, controller[p]);
        if (controller[p] != CONTROLLER_HUMAN && controller[p] != CONTROLLER_COMPUTER) continue;
        *need = getplayerfx(p, fx_needterrain, 0);
        Dbg_printf("check map for player %d, %d\n", p, *need);
        if (*need > 0 && countplaneterr(PLANE_ORVANDE, *need) < 1) return p;
    }
    return -1;
}

i32 newgame(i32 w, i32 h, u32 tableseed) {
    bug2(w > 499 || h > 159, "ng: too large");
    u32 seed = tableseed;
    for (i32 made = 1;; made++) {
        Dbg_printf("newgame %dx%d\n", w, h);
        // The world maker reseeds both generators: the system generator follows the table seed, so
        // that a world remade from another seed is another world.
        makenewworld(w, h, society, seed, seed ^ 0x5bd1e995u, newgamesites);
        for (i32 y = 0; y < worldysize; y++)
            for (i32 x = 0; x < worldxsize; x++) {
                initdead(x, y);
                initgems(x, y);
            }
        i32 need = 0;
        if (missingterrain(&need) < 0) {
            Dbg_printf("  newgame done\n");
            return made;
        }
        if (made >= MAXWORLDREMAKES) {
            Dbg_printf("*** newgame: after %d worlds terrain %d is still missing; keeping the last world\n", made,
                       need);
            fprintf(stderr, "Warning: no world with terrain %d was made; the game starts without it.\n", need);
            return made;
        }
        Dbg_printf("World was not ok, remaking it. (missing %d)\n", need);
        seed = static_cast<u32>(GFARAND(0x7fffffff)) ^ (seed * 2654435761u);
    }
}

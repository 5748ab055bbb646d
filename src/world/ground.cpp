// Ground types of the squares.
#include "world/ground.h"

#include <array>

#include "world/squares.h"
#include "world/square.h"
#include "world/planes.h"
#include "world/terrain.h"

i32 bgaltered[6];

i32 getground(i32 x, i32 y) { return onmap(x, y) ? square[x][y].ground : -1; }

void putground(i32 x, i32 y, i32 ground) {
    i32 pl = coord2plane(x, y);
    if (pl < 0 || !onmap(x, y) || ground < 0 || ground > MAXGROUND) return;
    if (square[x][y].ground == ground) return;
    square[x][y].ground = static_cast<i16>(ground);
    bgaltered[pl] = 1;
}

namespace {

// Terrains with a ground of their own; every other terrain shows the open land of its climate.
struct terrainground {
    i32 terrain;
    i16 ground;
};
// clang-format off
constexpr terrainground terraingrounds[] = {
    {TERR_CAVEWALL, 11},                                                        // cave
    {TERR_MAGMARIVER, 12}, {TERR_MAGMA, 12},                                    // lava
    {TERR_ROCKGROUND, 13}, {TERR_CAVERNGROUND, 13},                             // stone
    {TERR_VOID, 16},
    {TERR_ASHFIELD, 5},                                                         // ash
    {TERR_RIVER, 9}, {TERR_BLACKRIVER, 9},
    {TERR_FROZENRIVER, 10},                                                     // frozen
    {TERR_DEEPSEA, 8},
    {TERR_SEA, 7}, {TERR_HOTSEA, 7}, {TERR_SHALLOWSEA, 7}, {TERR_SEAOFTHEDEAD, 7},  // sea
    {TERR_INFERNALWASTE, 4},                                                    // waste
    {TERR_DESERT, 3},                                                           // sand
    {TERR_SAVANNA, 2},
    {TERR_SHADELAND, 1},
    {TERR_CLOUDS, 14},
    {TERR_FLAMES, 15},
};
// clang-format on

// The ground of each terrain number with a ground of its own, -1 for the rest.
constexpr std::array<i16, MAXTERRAIN> owngrounds = [] {
    std::array<i16, MAXTERRAIN> a{};
    a.fill(-1);
    for (const terrainground& g : terraingrounds) a[static_cast<size_t>(g.terrain)] = g.ground;
    return a;
}();

i16 groundofterrain(i32 t, i32 x, i32 y) {
    if (t >= 0 && t < MAXTERRAIN && owngrounds[static_cast<size_t>(t)] >= 0) return owngrounds[static_cast<size_t>(t)];
    if (indesertpart(x, y)) return 2;
    if (inarcticpart(x, y)) return 6;
    return 0;
}

}  // namespace

void terrain2ground(i32 pl, i32 terrain) {
    if (pl < 0 || pl > highestplane || pl >= MAXPLANES) return;
    const planerec& p = plane[pl];
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++) {
            if (!onmap(x, y)) continue;
            i32 t = getterrain(x, y);
            if (terrain != -1 && t != terrain) continue;
            i16 g = groundofterrain(t, x, y);
            // The realm of the dead has no grass and no savanna.
            if ((g == 0 || g == 2) && coord2plane(x, y) == PLANE_HADES) g = 1;
            square[x][y].ground = g;
        }
}

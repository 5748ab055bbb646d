// Terrain changes during play. Seeding the square's gems afresh and deciding its owner again come
// with the rules of gems and of the worth of owning a square.
#include "world/terrainchange.h"

#include "game/squares.h"
#include "world/square.h"
#include "world/terrain.h"

void alterterrain(i32 x, i32 y, i32 t) {
    if (!onmap(x, y) || !validterrain(t)) return;
    putterrain(x, y, t);
    if (!terrisblessable(t)) square[x][y].spec &= ~SPEC_BLESSED;
    addsquarespec(x, y, SPEC_ALTERED);
}

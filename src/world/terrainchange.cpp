// Terrain changes during play: the new terrain brings its own gems, and the square goes to nobody
// when its owner gains nothing from it, or to the side whose army holds it when that side does.
#include "world/terrainchange.h"

#include "world/players.h"
#include "world/squares.h"
#include "world/army.h"
#include "world/square.h"
#include "world/deadgems.h"
#include "world/terrain.h"
#include "world/terrainquery.h"

void alterterrain(i32 x, i32 y, i32 t) {
    if (!onmap(x, y) || !validterrain(t)) return;
    putterrain(x, y, t);
    initgems(x, y);
    squarerec& s = square[x][y];
    if (s.owner >= 0 && !canownsquare(s.owner, x, y)) putsquareowner(x, y, PLAYER_INDEPENDENTS);
    i32 army = getarmyhere(x, y);
    if (army > 0 && s.defender >= 0 && s.defender < MAXPLAYERS && canownsquare(s.defender, x, y))
        putsquareowner(x, y, s.defender);
    if (!terrisblessable(t)) s.spec &= ~SPEC_BLESSED;
    addsquarespec(x, y, SPEC_ALTERED);
}

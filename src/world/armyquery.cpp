// Reading the army cache by square.
#include "world/armyquery.h"

#include "game/squares.h"
#include "world/army.h"

i32 getarmyhere(i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    return static_cast<i16>(armyhere[x][y]);
}

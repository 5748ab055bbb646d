// Army strengths as the computer player weighs them.
#include "game/ai/aistrength.h"

#include <bit>

#include "battle/strength.h"
#include "world/battlesize.h"
#include "world/knownby.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitplaces.h"

// Weighs armies and their ground for the computer player. The fort count works on its own and also
// feeds the strength sum as a percentage; the sight test stands apart.
i32 aifortvalue(i32 x, i32 y) {
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return 0;
    return std::popcount(terrdata[square[x][y].tnr].fort & (FORT_WALLS | FORT_BATTLEMENTS | FORT_TOWERS));
}

i32 aiarmystrength(i32 p, i32 x, i32 y) {
    if (!onmap(x, y)) return 0;
    i64 s = 0;
    forunitsat(x, y, [&](i32 u) {
        if (unitishere(u, x, y) && (p == -1 || sameteam(p, unit[u].owner))) s += manstrength(u);
        return false;
    });
    // With fort value 2 a sum of 300 becomes 300 * 200 / 100 = 600; the 64-bit sum keeps the
    // product from overflowing before the division.
    return static_cast<i32>(s * (100 + 50 * aifortvalue(x, y)) / 100);
}

i32 aiseesarmy(i32 player, i32 x, i32 y) {
    if (!onmap(x, y) || player < 0 || player >= 21) return 0;
    return square[x][y].knownby[player] >= KNOWN_SEEN && canseearmy(player, x, y);
}

// Fortification and library values of squares.
#include "world/fortify.h"

#include "world/pickers.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/terrain.h"

namespace {

// Derives a square's defences from its terrain record, with units' fx_fortifymine and square
// enchantments laid over it. getfort does the merging, and getfortvalue merely counts three of its
// bits, so a change to getfort reaches both. issiegeable asks the same sources separately, and
// getlibvalue reads terrain flags alone.
inline constexpr i32 ENCH_IRONGATE = 5;
inline constexpr i32 ENCH_ENCHANTEDGATE = 6;
inline constexpr i32 ENCH_MOUNTAINLAIR = 7;

const terrrec* terrainat(i32 x, i32 y) {
    const i32 t = getterrain(x, y);
    return validterrain(t) ? &terrdata[static_cast<size_t>(t)] : nullptr;
}

bool ench(i32 kind, i32 x, i32 y) { return hook_countsquareench(-1, kind, x, y) >= 1; }

}  // namespace

i32 issiegeable(i32 x, i32 y) {
    const terrrec* t = terrainat(x, y);
    if (!t) return 0;
    if (t->flags & TF_SIEGEABLE) return 1;
    if (getsquarefx(-1, x, y, fx_fortifymine, 1) > 0) return 1;
    return ench(ENCH_MOUNTAINLAIR, x, y) ? 1 : 0;
}

u32 getfort(i32 x, i32 y) {
    const terrrec* t = terrainat(x, y);
    if (!t) return 0;
    u32 f = t->fort;
    if ((t->flags & TF_MINE) && getsquarefx(-1, x, y, fx_fortifymine, 1) > 0) f |= FORT_WALLS;
    if (ench(ENCH_MOUNTAINLAIR, x, y)) f |= FORT_WALLS;
    // The enchanted gate is tested first and returns at once, so with both gate enchantments
    // present no iron gate bit remains.
    if (ench(ENCH_ENCHANTEDGATE, x, y)) return (f | FORT_ENCHANTEDGATE) & ~(FORT_IRONGATE | FORT_WOODENGATE);
    if (ench(ENCH_IRONGATE, x, y)) f = (f | FORT_IRONGATE) & ~FORT_WOODENGATE;
    return f;
}

i32 getfortvalue(i32 x, i32 y) {
    const u32 f = getfort(x, y);
    // Gate bits add nothing: walls, towers and an iron gate give 2.
    return ((f & FORT_WALLS) ? 1 : 0) + ((f & FORT_BATTLEMENTS) ? 1 : 0) + ((f & FORT_TOWERS) ? 1 : 0);
}

i32 getlibvalue(i32 x, i32 y) {
    const terrrec* t = terrainat(x, y);
    if (!t) return 0;
    return ((t->flags2 & TF2_LIBRARY1) ? 1 : 0) + ((t->flags2 & TF2_LIBRARY2) ? 2 : 0);
}

// The most important unit of a square or of a commander's army, and the square cache of it.
#include "mapview/shownunit.h"

#include <vector>

#include "world/knownby.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/unit.h"
#include "world/unithooks.h"
#include "world/unitplaces.h"

namespace {

// The squares whose shown unit mostimportantunit wrote since the last clearmiucache (x << 8 | y),
// and the state of the last clear of every square: squares written otherwise (a reset, a restore)
// or a world of another size need every square cleared again.
constexpr size_t MAXMIULIST = 4096;
std::vector<u32> miuset;
bool miulistvalid = false;
u32 miurewritten = 0;
i32 miuwidth = -1, miuheight = -1;

// Own units before all others, units that follow nobody before followers, commanders before
// plain units, higher ritual schools before lower ones.
i32 importance(i32 p, i32 u) {
    const unitrec& r = unit[u];
    i32 s = 100;
    const i32 c = unit2com(u);
    if (c >= 0) {
        s = 1100;
        i32 level = 0;
        if (unit_getritpow(c, &level) > 0) s += 1000 * level;
    }
    if (r.following == -1) s += 10000;
    if (p >= 0 && r.owner == p) s += 100000;
    return s;
}

bool seen(i32 p, i32 u, i32 x, i32 y, i32 x2, i32 y2) {
    if (p < 0) return true;
    return canseeunitat(p, u, x, y) || (x2 >= 0 && canseeunitat(p, u, x2, y2));
}

}  // namespace

i32 mostimportantunit(i32 p, i32 x, i32 y, i32 x2, i32 y2, i32* cnr) {
    i32 dummy = -1;
    i32& c = cnr ? *cnr : dummy;
    c = -1;
    if (!onmap(x, y)) return -1;
    if (y2 < 0 || y2 >= worldysize || x2 >= worldxsize) x2 = -1;
    if (p >= 0 && getknownby(p, x, y) < 2 && (x2 < 0 || getknownby(p, x2, y2) < 2)) return -1;
    squarerec& sq = square[x][y];
    if (x2 < 0 && sq.miu[0] != -2) {
        c = sq.miu[1];
        return sq.miu[0];
    }
    // The square's units come from the unit index while a unitplacescope lives (a way-finding
    // flood asks here for many squares), in ascending unit number as a scan would give them.
    i32 best = -1, bestscore = -1;
    forunitsat(x, y, [&](i32 u) {
        if (unit[u].hp <= 0 || !canfight(u)) return false;
        const i32 uc = unit2com(u);
        if (c < 0 && uc >= 0 && com[uc].group != -2) c = uc;
        const i32 s = importance(p, u);
        if (s > bestscore && seen(p, u, x, y, x2, y2)) {
            best = u;
            bestscore = s;
        }
        return false;
    });
    if (best < 0) best = forunitsat(x, y, [&](i32 u) { return unit[u].hp > 0 && seen(p, u, x, y, x2, y2); });
    if (best >= 0 && c < 0) {
        const i32 cu = forunitsat(x, y, [](i32 u) { return unit[u].hp > 0 && unit2com(u) >= 0; });
        if (cu >= 0) c = unit2com(cu);
    }
    if (x2 < 0) {
        sq.miu[0] = best;
        sq.miu[1] = c;
        miuset.push_back(static_cast<u32>(x) << 8 | static_cast<u32>(y));
    }
    return best;
}

i32 mostimportantcomunit(i32 p, i32 cnr, i32 x, i32 y) {
    if (cnr < 0 || cnr >= MAXCOMMANDERS) return -1;
    const i32 own = com[cnr].unr;
    i32 best = -1, bestscore = -1;
    const i32 last = lastunit();
    for (i32 u = 0; u <= last; u++) {
        const unitrec& r = unit[u];
        if ((u != own && r.following != cnr) || r.hp <= 0) continue;
        const i32 s = importance(p, u);
        if (s <= bestscore) continue;
        if (p >= 0 && !canseeunitat(p, u, r.x, r.y) && !canseeunitat(p, u, x, y)) continue;
        best = u;
        bestscore = s;
    }
    return best;
}

void clearmiucache() {
    // Only the squares written since the last clear can hold a shown unit, unless whole squares
    // were rewritten or the world changed its size since the last clear of every square.
    if (!miulistvalid || miurewritten != squaresrewritten || miuwidth != worldxsize || miuheight != worldysize ||
        miuset.size() > MAXMIULIST) {
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
            for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) square[x][y].miu[0] = square[x][y].miu[1] = -2;
        miulistvalid = true;
        miurewritten = squaresrewritten;
        miuwidth = worldxsize;
        miuheight = worldysize;
    } else {
        for (u32 xy : miuset) {
            squarerec& sq = square[xy >> 8][xy & 255];
            sq.miu[0] = sq.miu[1] = -2;
        }
    }
    miuset.clear();
}

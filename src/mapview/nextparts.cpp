// The least the map frame needs of the decorations, effects and tokens (see nextparts.h).
#include "mapview/nextparts.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "base/dbg.h"
#include "base/random.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/view.h"
#include "mapview/mapcache.h"
#include "mapview/mapdraw.h"
#include "mapview/mapspr.h"
#include "mapview/squarestuff.h"
#include "world/names.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"

// Scatters mountain and hill pieces over map squares and draws a unit's token. initsprinkles has
// to run before the first decoration, because the point sets it fills supply the positions.
// sprinkletrees picks sprites and counts by terrain; the scatter routines thin the count, then
// hash the square's coordinates to choose a stretch of fixrandom and a point set, which keeps a
// square's look steady between frames. Decorations go into the map sprite queue for later drawing,
// while the token is drawn at once.
f32 sprinklecoord[SPRINKLESETS][SPRINKLEPOINTS][2];

namespace {

bool sprinklesdone = false;
constexpr u32 SPRINKLESEED = 0x73707269u;
constexpr i32 TERRAINSPR = 32, MISCSPR = 27, MONSTERSPR = 33;

// The count after the reductions by drawn size and by quality; divisor the quality-9 divisor.
i32 reducedcount(i32 count, f32 size, i32 divisor) {
    // The size and quality cuts multiply: 20 pieces at size 2.5 become 10, and quality 9 with
    // divisor 4 leaves 2.
    if (size < 1.0f) return 0;
    if (size < 2.0f)
        count = static_cast<i32>(static_cast<f32>(count) * 0.2f);
    else if (size < 3.0f)
        count = static_cast<i32>(static_cast<f32>(count) * 0.5f);
    // A count that the size has cut to nothing must leave here, since the max below would raise it
    // to 1 again.
    if (count < 1) return 0;
    const i32 q = switch_quality;
    if (q <= 9)
        count = std::max(1, count / divisor);
    else if (q == 10)
        count = std::max(1, count / 2);
    else if (q == 11 && count > 15)
        count = count * 3 / 4;
    return count;
}

// Appends decoration i of square corner (sx, sy): sprite nr of set, width x height GUI pixels,
// standing at point k of point set ps, grey by shade and the table value t.
void queuedecoration(i32 set, i32 nr, f32 sx, f32 sy, i32 ps, i32 k, f32 width, f32 height, f32 wind, i32 i,
                     f32 shade, f32 t) {
    mapsprrec e;
    e.set = static_cast<i16>(set);
    e.nr = static_cast<i16>(nr);
    // The point marks the sprite's centre line, hence the half width; the bottom edge sits a fifth
    // of a square below the point.
    e.x = sx + viewzoom * sprinklecoord[ps][k][0] - width / 2;
    e.y = sy + viewzoom * sprinklecoord[ps][k][1] - 0.2f * viewzoom;
    e.w = width;
    e.h = height;
    // The mask keeps the index within the 16 winds, and successive pieces take different ones. A
    // wind of 0 leaves the piece upright.
    e.shear = height * mapwind[i & 15] * wind * 0.04f;
    // A shade of 0.25 gives greys from 0.75 to 1 as t runs from 0 to 1.
    e.r = e.g = e.b = (1 - shade) + shade * t;
    e.alpha = 1.0f;
    pushmapspr(e);
}

}  // namespace

void initsprinkles() {
    if (sprinklesdone) return;
    Dbg_printf("init sprinkles\n");
    // From a system-generator state of their own: the same points in every run, and the shared
    // sequence, which a game started later draws from too, left as it was.
    sysrandstate own = sysrand;
    realrandomizeseed(SPRINKLESEED);
    // After the swap own holds the freshly seeded state and sysrand has its earlier one back.
    std::swap(own, sysrand);
    for (auto& set : sprinklecoord) {
        for (i32 i = 0; i < SPRINKLEPOINTS; i++) {
            set[i][0] = frandof(own);
            // Draws y again until it lies at least 0.005 from the earlier points of the set, so no
            // two share a depth; x is kept.
            for (;;) {
                const f32 py = frandof(own);
                bool apart = true;
                for (i32 j = 0; j < i && apart; j++) apart = std::fabs(py - set[j][1]) >= 0.005f;
                if (apart) {
                    set[i][1] = py;
                    break;
                }
            }
        }
        // Bubble sort, largest y first. Both coordinates move together, so each point stays whole.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (i32 k = 0; k + 1 < SPRINKLEPOINTS; k++)
                if (set[k][1] < set[k + 1][1]) {
                    std::swap(set[k][0], set[k + 1][0]);
                    std::swap(set[k][1], set[k + 1][1]);
                    swapped = true;
                }
        }
    }
    sprinklesdone = true;
}

void sprinklemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade) {
    count = reducedcount(count, size, 4);
    if (count < 1) return;
    const i32 h = 29 * x + 328 * first + y;
    // b0 starts the run of random numbers, s picks one of the 64 sets and o shifts the start
    // within one step. With count 5 the step is 25, so o is 0 to 24 and the points are o, o + 25,
    // o + 51, o + 76 and o + 102.
    const i32 b0 = h % 4000, s = h & 63, step = std::max(1, 128 / count), o = h % step;
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    i32 last = -1, sw = 1, sh = 1;
    for (i32 i = 0; i < count; i++) {
        // Each piece uses four table values. From the highest b0, 3999, 250 pieces still fit
        // within the 5000.
        bug2(b0 + 4 * (i + 1) > FIXRANDOMS - 1, "sms");
        const f32* t = &fixrandom[b0 + 4 * i];
        const i32 nr = static_cast<i32>(static_cast<f32>(range) * t[0] + static_cast<f32>(first));
        // A run of equal sprites reuses the size already fetched in sw and sh.
        if (nr != last) {
            FetchSprite(set, nr, 4);
            SpriteDim(set, nr, &sw, &sh);
            last = nr;
        }
        const f32 bw = size * static_cast<f32>(sw) / static_cast<f32>(std::max(sh, 1));
        // Width and height vary separately, each between 0.75 and 1.25 of the nominal size, so
        // proportions differ too.
        const f32 width = bw * (0.5f * t[1] + 0.75f), height = size * (0.5f * t[2] + 0.75f);
        const i32 k = std::clamp(o + (128 * i) / count, 0, SPRINKLEPOINTS - 1);
        queuedecoration(set, nr, sx, sy, s, k, width, height, wind, i, shade, t[3]);
    }
}

void sprinklemapsprdouble(i32 x, i32 y, i32 set, i32 count, f32 p, i32 first1, i32 range1, i32 first2, i32 range2,
                          f32 size, f32 wind, f32 shade) {
    count = reducedcount(count, size, 5);
    if (count < 1) return;
    // range1 enters the hash as well, so calls that differ just in that range can get different
    // patterns.
    const i32 h = 29 * x + 327 * first1 + y + 44 * range1;
    const i32 b0 = h % 4000, s = h & 63, step = std::max(1, 128 / count), o = h % step;
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    for (i32 i = 0; i < count; i++) {
        // Five values per piece here, the extra one choosing the range, so 200 pieces fit from the
        // highest b0.
        bug2(b0 + 5 * (i + 1) > FIXRANDOMS - 1, "sms");
        const f32* t = &fixrandom[b0 + 5 * i];
        const bool one = t[0] < p;
        const i32 first = one ? first1 : first2, range = one ? range1 : range2;
        // The min holds the top of the range: 403 with range 5 and a table value of 1 would give
        // 408 and is cut to 407.
        const i32 nr = std::min(static_cast<i32>(static_cast<f32>(range) * t[1] + static_cast<f32>(first)),
                                first + range - 1);
        i32 sw = 1, sh = 1;
        FetchSprite(set, nr, 4);
        SpriteDim(set, nr, &sw, &sh);
        const f32 bw = size * static_cast<f32>(sw) / static_cast<f32>(std::max(sh, 1));
        const f32 width = bw * (0.5f * t[2] + 0.75f), height = size * (0.5f * t[3] + 0.75f);
        const i32 k = std::clamp(o + (128 * i) / count, 0, SPRINKLEPOINTS - 1);
        queuedecoration(set, nr, sx, sy, s, k, width, height, wind, i, shade, t[4]);
    }
}

void sprinkletrees(i32 x, i32 y) {
    const f32 z = viewzoom;
    switch (square[x][y].tnr) {
        case TERR_MOUNTAINS:
            sprinklemapsprdouble(x, y, TERRAINSPR, 10, 0.1f, 401, 2, 403, 5, 0.75f * z, 0, 0.25f);
            break;
        case TERR_IMPASSABLEMOUNTAINS:
            // Two calls with different first sprites hash differently, and each count is reduced
            // by itself: at quality 9 and full size, 2 becomes 1 and 20 becomes 5.
            sprinklemapspr(x, y, TERRAINSPR, 401, 2, 2, 0.9f * z, 0, 0.25f);
            sprinklemapspr(x, y, TERRAINSPR, 403, 5, 20, 0.9f * z, 0, 0.25f);
            break;
        case TERR_HILLS:
        case TERR_HILLS2:
            sprinklemapsprdouble(x, y, TERRAINSPR, 10, 0.2f, 398, 1, 399, 2, 0.75f * z, 0, 0.25f);
            break;
        default:
            break;
    }
}

void addsmoke(f32 sx, f32 sy, f32 xs, f32 ys, i32 terrain) { (void)sx, (void)sy, (void)xs, (void)ys, (void)terrain; }

void addenchgfx(f32 sx, f32 sy, f32 xs, f32 ys, i32 kind) { (void)sx, (void)sy, (void)xs, (void)ys, (void)kind; }

void drawunittoken(i32 unr, i32 chit, f32 sx, f32 sy) {
    const f32 z = viewzoom, d = 0.1f * z, s = z - 2 * d;
    const i32 o = unr < 0 ? 16 : unit[unr].owner;
    if (chit) {
        // An owner outside the player range has no entry to read in cult, so the chit turns white.
        if (o >= 0 && o < MAXPLAYERS)
            glColor4f(cult[o].color[0], cult[o].color[1], cult[o].color[2], 0.8f);
        else
            glColor4f(1, 1, 1, 0.85f);
        DrawSprite(MISCSPR, 16, 14, sx + d, sy + d, s, s);
    }
    if (unr < 0) return;
    const i32 spr = unit2spr(unr, 1);
    bug2(spr > MAXMONSPRITES - 1, "dut: bad s");
    if (spr < 0) return;
    FetchSprite(MONSTERSPR, spr, 4);
    i32 w = 1, h = 1;
    SpriteDim(MONSTERSPR, spr, &w, &h);
    // A negative width marks a sprite not yet measured; the real size is looked up once and kept.
    if (cachedrealmonsize[spr][0] < 0) {
        i32 rw = 0, rh = 0;
        RealSpriteDim(MONSTERSPR, spr, &rw, &rh);
        cachedrealmonsize[spr][0] = static_cast<i16>(rw);
        cachedrealmonsize[spr][1] = static_cast<i16>(rh);
    }
    // The floor of 64 keeps small creatures small: with s 80, a 32-pixel one is scaled by 1.25
    // instead of 2.5.
    const f32 m = static_cast<f32>(std::max<i32>({cachedrealmonsize[spr][0], cachedrealmonsize[spr][1], 64}));
    const f32 q = s / m;
    DrawBCSprite(MONSTERSPR, spr, 4, sx + d + s / 2, sy + d + 0.05f * q * static_cast<f32>(h),
                 0.9f * q * static_cast<f32>(w), 0.9f * q * static_cast<f32>(h));
}

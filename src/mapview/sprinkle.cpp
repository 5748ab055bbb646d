// The decoration sprinkles: point sets, the reductions and the eight placements.
#include "mapview/sprinkle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/dbg.h"
#include "base/random.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "mapview/mapspr.h"

// Scatters decoration sprites over one map square and queues them, taking each choice from fixed
// numbers indexed by a hash of the square and the sprite range. An entry first thins its count,
// then reads a few table values per decoration for sprite, size, place and grey, and hands the
// result to queue. The single, double and quad placements take their positions from sprinklecoord,
// so initsprinkles has to run before them. The centre, square and circle placements work positions
// out from the table values alone.
f32 sprinklecoord[SPRINKLESETS][SPRINKLEPOINTS][2];

namespace {

bool sprinklesdone = false;
constexpr u32 SPRINKLESEED = 0x73707269u;

// The fixed numbers a decoration reads from index b on; reading past the table is a caller's
// fault (too many decorations for the start index) and stops the program before the read.
const f32* tablevalues(i32 b, i32 n, const char* what) {
    bug2(b + n > FIXRANDOMS, what);
    return &fixrandom[b];
}

f32 tof(i32 v) { return static_cast<f32>(v); }

// The nominal width of sprite nr of set at height size.
f32 nominalwidth(i32 set, i32 nr, f32 size) {
    i32 sw = 1, sh = 1;
    FetchSprite(set, nr, 4);
    SpriteDim(set, nr, &sw, &sh);
    return size * tof(sw) / tof(std::max(sh, 1));
}

// Appends decoration i with its lower-left corner at (x, y); a full queue drops it.
void queue(i32 set, i32 nr, f32 x, f32 y, f32 w, f32 h, f32 wind, i32 i, f32 grey, f32 alpha) {
    mapsprrec e{};
    e.set = static_cast<i16>(set);
    e.nr = static_cast<i16>(nr);
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    // The mask cycles i through the wind table and works as a remainder only while MAPWINDS is a
    // power of two. Shear grows with height, so taller sprites lean further; wind 0 keeps them
    // upright.
    e.shear = h * mapwind[i & (MAPWINDS - 1)] * wind * 0.04f;
    e.r = e.g = e.b = grey;
    e.alpha = alpha;
    pushmapspr(e);
}

// The point-set placement of decoration i of count: the point's lower-left position for a
// decoration width wide.
struct pointsets {
    i32 b0, set, o, count;
    f32 sx, sy;
    // n must be at least 1, which the callers ensure by leaving when sprinklecount returns 0. For
    // h 1937 and n 10, b0 is 1937, set is 17, the step is 12 and o is 1937 % 12 = 5.
    pointsets(i32 x, i32 y, i32 h, i32 n) : b0(h % 4000), set(h & 63), o(0), count(n), sx(0), sy(0) {
        const i32 step = std::max(1, SPRINKLEPOINTS / n);
        o = h % step;
        map2screencoords(x, y, &sx, &sy);
    }
    void at(i32 i, f32 width, f32* x, f32* y) const {
        // Spreads the decorations evenly over the set: with count 10 and o 5, decoration 3 takes
        // point 5 + 384 / 10 = 43. Since the points are sorted, decorations are queued from the
        // top of the square downwards.
        const i32 k = std::clamp(o + (SPRINKLEPOINTS * i) / count, 0, SPRINKLEPOINTS - 1);
        *x = sx + viewzoom * sprinklecoord[set][k][0] - width / 2;
        *y = sy + viewzoom * sprinklecoord[set][k][1] - 0.2f * viewzoom;
    }
};

// sprinklemapspr and sprinklemapspr4: four values a decoration, the size fetched when the
// sprite changes.
void sprinklesingle(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 alpha,
                    i32 h) {
    count = sprinklecount(count, size, 4);
    if (count < 1) return;
    const pointsets ps(x, y, h, count);
    i32 last = -1;
    f32 bw = 0;
    for (i32 i = 0; i < count; i++) {
        const f32* t = tablevalues(ps.b0 + 4 * i, 4, "sms");
        const i32 nr = static_cast<i32>(tof(range) * t[0] + tof(first));
        if (nr != last) {
            bw = nominalwidth(set, nr, size);
            last = nr;
        }
        // A table value of 0 gives 0.75 of the nominal size, 0.5 the nominal size and 1 gives
        // 1.25. Width and height use separate values, so the proportions vary too.
        const f32 width = bw * (0.5f * t[1] + 0.75f), height = size * (0.5f * t[2] + 0.75f);
        f32 px, py;
        ps.at(i, width, &px, &py);
        queue(set, nr, px, py, width, height, wind, i, (1 - shade) + shade * t[3], alpha);
    }
}

// sprinklemapspr2 and sprinklemapspr3: around the centre from a running index; band limits
// ymin .. ymax (the whole range for sprinklemapspr2).
void sprinklecentre(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 spread,
                    f32 wvar, f32 hvar, f32 hole, f32 yoff, bool band, f32 ymin, f32 ymax, i32 h) {
    count = sprinklecount(count, size, 5);
    if (count < 1) return;
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    const f32 z = viewzoom;
    i32 b = h % 4000;
    for (i32 i = 0; i < count; i++) {
        const f32* t = tablevalues(b, 6, "sms");
        const i32 nr = static_cast<i32>(tof(range) * t[0] + tof(first));
        const f32 width = nominalwidth(set, nr, size) * ((t[1] - 0.5f) * wvar + 1);
        const f32 height = size * ((t[2] - 0.5f) * hvar + 1);
        const f32 dx = t[3] - 0.5f, dy = t[4] - 0.5f;
        const f32 fy = dy * spread + 0.5f;
        // The hole is tested on offsets not yet scaled by spread: hole 0.2 at spread 0.5 clears
        // 0.1 of a square. A rejected decoration isn't replaced, so fewer than count may appear.
        if ((hole > 0 && dx * dx + dy * dy < hole * hole) || (band && (fy < ymin || fy > ymax))) {
            // The grey value t[5] was not used, so it becomes the next decoration's t[0]. This is
            // why b runs on instead of being computed from i; another step here would change the
            // look of the decorations that follow.
            b += 5;
            continue;
        }
        queue(set, nr, sx + z * (dx * spread + 0.5f) - width / 2, sy + z * fy + z * yoff, width, height, wind, i,
              (1 - shade) + shade * t[5], 1.0f);
        b += 6;
    }
}

}  // namespace

void initsprinkles() {
    if (sprinklesdone) return;
    Dbg_printf("init sprinkles\n");
    // From a system-generator state of their own: the same points in every run, and the shared
    // sequence, which a game started later draws from too, left as it was.
    sysrandstate own = sysrand;
    // This call reseeds the shared sysrand, hence the copy taken before it. The swap then moves
    // the seeded state into own and puts the old one back.
    realrandomizeseed(SPRINKLESEED);
    std::swap(own, sysrand);
    for (auto& set : sprinklecoord) {
        for (i32 i = 0; i < SPRINKLEPOINTS; i++) {
            set[i][0] = frandof(own);
            for (;;) {
                const f32 py = frandof(own);
                bool apart = true;
                // Draws again until y is at least 0.005 from the set's earlier points, so the sort
                // below meets no ties. 128 points at that spacing already need about 0.64 of the
                // unit range, so more points or a wider gap mean many more retries.
                for (i32 j = 0; j < i && apart; j++) apart = std::fabs(py - set[j][1]) >= 0.005f;
                if (apart) {
                    set[i][1] = py;
                    break;
                }
            }
        }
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

// Thinning by size may bring the count to 0, but thinning by quality then leaves at least one.
// With count 40 and divisor 4, size 1.5 gives 8 and quality 9 or less makes that 2; size 3 at
// quality 11 gives 30.
i32 sprinklecount(i32 count, f32 size, i32 divisor) {
    if (size < 1.0f) return 0;
    if (size < 2.0f)
        count = static_cast<i32>(tof(count) * 0.2f);
    else if (size < 3.0f)
        count = static_cast<i32>(tof(count) * 0.5f);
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

void sprinklemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade) {
    sprinklesingle(x, y, set, first, range, count, size, wind, shade, 1.0f, 29 * x + 328 * first + y);
}

void sprinklemapspr4(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 alpha) {
    sprinklesingle(x, y, set, first, range, count, size, wind, shade, alpha, 29 * x + 327 * first + y + 44 * range);
}

void sprinklemapsprdouble(i32 x, i32 y, i32 set, i32 count, f32 p, i32 first1, i32 range1, i32 first2, i32 range2,
                          f32 size, f32 wind, f32 shade) {
    // With p2 at 1 the second range takes whatever the first leaves. The last two entries repeat
    // it, so each outcome other than kind 0 gives the same sprites.
    const sprinklekind kinds[4] = {
        {first1, range1, size}, {first2, range2, size}, {first2, range2, size}, {first2, range2, size}};
    sprinklemapsprquad(x, y, set, count, p, 1.0f, 0.0f, kinds, wind, shade);
}

void sprinklemapsprquad(i32 x, i32 y, i32 set, i32 count, f32 p1, f32 p2, f32 p3, const sprinklekind (&kinds)[4],
                        f32 wind, f32 shade) {
    count = sprinklecount(count, kinds[0].size, 5);
    if (count < 1) return;
    const pointsets ps(x, y, 29 * x + 327 * kinds[0].first + y + 44 * kinds[0].range, count);
    for (i32 i = 0; i < count; i++) {
        const f32* t = tablevalues(ps.b0 + 5 * i, 5, "sms");
        // The chances are added up: with p1 0.5, p2 0.3 and p3 0.1, a value of 0.85 is past 0.5
        // and 0.8 but under 0.9 and picks kinds[2].
        const i32 k = t[0] < p1 ? 0 : t[0] < p1 + p2 ? 1 : t[0] < p1 + p2 + p3 ? 2 : 3;
        const sprinklekind& kd = kinds[k];
        const i32 nr = std::min(static_cast<i32>(tof(kd.range) * t[1] + tof(kd.first)), kd.first + kd.range - 1);
        const f32 width = nominalwidth(set, nr, kd.size) * (0.5f * t[2] + 0.75f);
        const f32 height = kd.size * (0.5f * t[3] + 0.75f);
        f32 px, py;
        ps.at(i, width, &px, &py);
        queue(set, nr, px, py, width, height, wind, i, (1 - shade) + shade * t[4], 1.0f);
    }
}

void sprinklemapspr2(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 spread,
                     f32 wvar, f32 hvar, f32 hole, f32 yoff) {
    sprinklecentre(x, y, set, first, range, count, size, wind, shade, spread, wvar, hvar, hole, yoff, false, 0, 0,
                   29 * x + 300 * first + y);
}

void sprinklemapspr3(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 spread,
                     f32 wvar, f32 hvar, f32 hole, f32 yoff, f32 ymin, f32 ymax) {
    sprinklecentre(x, y, set, first, range, count, size, wind, shade, spread, wvar, hvar, hole, yoff, true, ymin, ymax,
                   29 * x + 125 * y + 5 * first);
}

void sprinklemapsprsquare(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 x0,
                          f32 x1, f32 y0, f32 y1) {
    // With an empty range the upper limit on nr below would fall under first, so nothing is drawn.
    if (range <= 0) return;
    count = sprinklecount(count, size, 4);
    if (count < 1) return;
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    const f32 z = viewzoom;
    const i32 b0 = (29 * x + 327 * first + y + 44 * range) % 4000;
    for (i32 i = 0; i < count; i++) {
        const f32* t = tablevalues(b0 + 6 * i, 6, "sms");
        const i32 nr = std::min(static_cast<i32>(tof(range) * t[0] + tof(first)), first + range - 1);
        const f32 width = nominalwidth(set, nr, size) * (0.5f * t[1] + 0.75f);
        const f32 height = size * (0.5f * t[2] + 0.75f);
        // The table value slides between the two edges: x0 0.2, x1 0.6 and a value of 0.5 put the
        // sprite's middle at 0.4 of the square.
        queue(set, nr, sx + z * x0 + (x1 - x0) * z * t[3] - width / 2, sy + z * y0 + (y1 - y0) * z * t[4] - 0.2f * z,
              width, height, wind, i, (1 - shade) + shade * t[5], 1.0f);
    }
}

void circlemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 radius) {
    // Repeats the size thinning of sprinklecount, which would also apply the quality setting. A
    // count that drops to 0 just leaves the loop empty.
    if (size < 1.0f) return;
    if (size < 2.0f)
        count = static_cast<i32>(tof(count) * 0.2f);
    else if (size < 3.0f)
        count = static_cast<i32>(tof(count) * 0.5f);
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    const f32 z = viewzoom;
    const i32 b0 = (29 * x + 327 * first + y + 44 * range) % 4000;
    for (i32 i = 0; i < count; i++) {
        const f32* t = tablevalues(b0 + 5 * i, 5, "cms");
        const i32 nr = static_cast<i32>(tof(range) * t[0] + tof(first));
        const f32 width = nominalwidth(set, nr, size) * (0.5f * t[1] + 0.75f);
        const f32 height = size * (0.5f * t[2] + 0.75f);
        // About one full turn in radians. The vertical radius is 0.75 of the horizontal one, so
        // radius 0.4 reaches 0.4 of a square sideways and 0.3 up or down.
        const f32 angle = 6.283f * t[3];
        queue(set, nr, sx + radius * z * std::cos(angle) + 0.5f * z,
              sy + 0.75f * radius * z * std::sin(angle) + 0.5f * z, width, height, wind, i, (1 - shade) + shade * t[4],
              1.0f);
    }
}

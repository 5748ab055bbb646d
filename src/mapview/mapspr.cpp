// The map sprite queue and its depth buckets.
#include "mapview/mapspr.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/drawbatch.h"
#include "base/dbg.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/view.h"
#include "mapview/mapatlas.h"
#include "mapview/mapcomp.h"
#include "mapview/mapdraw.h"

mapsprrec mapspr[MAXMAPSPR];
i32 highestmapspr = -1;
f32 mapwind[MAPWINDS];
f32 fixrandom[FIXRANDOMS];
i32 msbucketoverflows = 0;

namespace {

// The buckets' entries side by side, bucket after bucket from the lowest key, bucket k's
// msbucketk[k] entries from msbucketat[k] on: the queue index, and beside it the sprite's depth
// and number, copied while the buckets are filled, so that the sort and the grouping read these
// rows instead of the scattered queue records. A bucket's whole row of MSBUCKETSIZE may be read:
// there are that many spare entries at the end.
i32 msbucket[MAXMAPSPR + MSBUCKETSIZE];
f32 msbuckety[MAXMAPSPR + MSBUCKETSIZE];
i16 msbucketnr[MAXMAPSPR + MSBUCKETSIZE];
i16 msbucketk[MSBUCKETS];
i32 msbucketat[MSBUCKETS];
// Per queue entry its bucket, depth and number, between the two passes of the fill.
u16 msqkey[MAXMAPSPR];
f32 msqy[MAXMAPSPR];
i16 msqnr[MAXMAPSPR];
i32 lowbucket = MSBUCKETS - 1, highbucket = 0;
f32 oldviewzoom = -1.0f;

// comp: the frame is composed (compactive, asked once per drawing of the queue).
void drawentry(const mapsprrec& e, bool comp) {
    if (comp) {
        compsprite(e.set, e.nr, 14, e.x, e.y, e.w, e.h, e.shear, e.r, e.g, e.b, e.alpha);
        return;
    }
    DrawColor(e.r, e.g, e.b, e.alpha);
    drawmapsprite(e.set, e.nr, 14, 5, e.x, e.y, e.w, e.h, e.shear);  // as DrawSkewedSprite in mode 14
}

#if defined(__SSE2__)
i32 lanesum(__m128i v) {
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4e));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0xb1));
    return _mm_cvtsi128_si32(v);
}

// Each entry's place in the stable order of the depths v[0 .. n), larger first, counted without
// branches: the entries deeper than it plus the equal ones before it. v is padded to whole groups
// of four. Whether some entries are equal.
bool places(const f32* v, i32 n, u8* place) {
    const i32 groups = (n + 3) / 4;
    i32 ties = 0;
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3), four = _mm_set1_epi32(4);
    for (i32 i = 0; i < n; i++) {
        const __m128 vi = _mm_set1_ps(v[i]);
        const __m128i ii = _mm_set1_epi32(i);
        __m128i deeper = _mm_setzero_si128(), before = _mm_setzero_si128(), at = lane;
        for (i32 g = 0; g < groups; g++, at = _mm_add_epi32(at, four)) {
            const __m128 vj = _mm_load_ps(v + 4 * g);
            deeper = _mm_sub_epi32(deeper, _mm_castps_si128(_mm_cmpgt_ps(vj, vi)));
            before = _mm_sub_epi32(before, _mm_and_si128(_mm_castps_si128(_mm_cmpeq_ps(vj, vi)), _mm_cmplt_epi32(at, ii)));
        }
        const i32 e = lanesum(before);
        ties |= e;
        place[i] = static_cast<u8>(lanesum(deeper) + e);
    }
    return ties != 0;
}

// One gap of the sort's passes: swapping entries gap apart until no pass swaps sorts each chain
// of entries gap apart stably, so each entry goes to its stable place within its chain.
void chainpass(f32* v, u8* from, i32 n, i32 gap) {
    f32 nv[MSBUCKETSIZE];
    u8 nfrom[MSBUCKETSIZE];
    for (i32 p = 0; p < n; p++) {
        const f32 vp = v[p];
        i32 r = 0;
        for (i32 q = p % gap; q < n; q += gap) r += (v[q] > vp) | ((v[q] == vp) & (q < p));
        nv[p % gap + gap * r] = vp;
        nfrom[p % gap + gap * r] = from[p];
    }
    for (i32 p = 0; p < n; p++) v[p] = nv[p], from[p] = nfrom[p];
}

// The bucket of n entries (3 or more) in the order of its sort passes, by counted places: the
// last pass (gap 1) is a stable sort, and the passes before it matter only for equal depths, so
// they are made only when some are equal. False, the bucket left as it was, when a depth is not
// a number. b, y and nr are the bucket's whole rows.
bool rankbucket(i32* b, f32* y, i16* nr, i32 n) {
    alignas(16) f32 v[MSBUCKETSIZE];
    const i32 groups = (n + 3) / 4;
    for (i32 i = 0; i < n; i++) {
        if (!(y[i] == y[i])) return false;
        v[i] = y[i];
    }
    // Never deeper than an entry, and equal ones only after every entry.
    for (i32 i = n; i < 4 * groups; i++) v[i] = -INFINITY;
    u8 place[MSBUCKETSIZE], from[MSBUCKETSIZE];
    for (i32 i = 0; i < n; i++) from[i] = static_cast<u8>(i);
    if (places(v, n, place) && n >= 6) {
        for (i32 gap = n;;) {
            const i32 third = gap / 3;
            if (third <= 1) break;
            gap = third;
            chainpass(v, from, n, gap);
        }
        places(v, n, place);
    }
    // Whole rows of a bucket copied: a fixed size copies without a loop's set-up.
    i32 ob[MSBUCKETSIZE];
    i16 onr[MSBUCKETSIZE];
    std::memcpy(ob, b, sizeof ob);
    std::memcpy(onr, nr, sizeof onr);
    for (i32 i = 0; i < n; i++) {
        b[place[i]] = ob[from[i]];
        y[place[i]] = v[i];
        nr[place[i]] = onr[from[i]];
    }
    return true;
}
#endif

// Shell sort of one bucket by y, larger first: gaps of a third, the last gap 1; at each gap,
// passes that swap entries gap apart whose y is in the wrong order, until a pass swaps nothing.
// Such passes sort each chain of entries gap apart and never move an entry past one of equal y,
// so each gap is done here as a stable insertion sort of every chain: the same order, without
// the repeated passes. The depths and sprite numbers beside the entries move with them.
void sortbucket(i32 k) {
    i32* b = &msbucket[msbucketat[k]];
    f32* y = &msbuckety[msbucketat[k]];
    i16* nr = &msbucketnr[msbucketat[k]];
    const i32 n = msbucketk[k];
    if (n < 2) return;
    if (n == 2) {
        if (y[0] < y[1]) {
            std::swap(b[0], b[1]);
            std::swap(y[0], y[1]);
            std::swap(nr[0], nr[1]);
        }
        return;
    }
#if defined(__SSE2__)
    if (rankbucket(b, y, nr, n)) return;
#endif
    i32 gap = n;
    for (;;) {
        const i32 third = gap / 3;
        gap = third < 1 ? 1 : third;
        for (i32 i = gap; i < n; i++) {
            const f32 v = y[i];
            if (!(y[i - gap] < v)) continue;
            const i32 e = b[i];
            const i16 m = nr[i];
            i32 j = i;
            for (; j >= gap && y[j - gap] < v; j -= gap) {
                y[j] = y[j - gap];
                b[j] = b[j - gap];
                nr[j] = nr[j - gap];
            }
            y[j] = v;
            b[j] = e;
            nr[j] = m;
        }
        if (third <= 1) break;
    }
}

}  // namespace

i32 groupbucket(const i16* nr, i32 n, i32 current, i32* order) {
    // A rank per sprite number in order of first appearance, 0 for the current one, found through
    // a table stamped anew for every bucket; then the entries stably by rank.
    static u32 seen[65536];
    static u8 rankof[65536];
    static u32 stamp = 0;
    if (++stamp == 0) {
        std::fill(std::begin(seen), std::end(seen), 0u);
        stamp = 1;
    }
    u8 rank[MSBUCKETSIZE];
    i32 count[MSBUCKETSIZE + 1] = {};
    i32 ranks = 0;
    // With no current number the first entry's group comes first anyway.
    if (current >= 0) {
        const u16 c = static_cast<u16>(current);
        seen[c] = stamp;
        rankof[c] = 0;
        ranks = 1;
    }
    for (i32 j = 0; j < n; j++) {
        const u16 v = static_cast<u16>(nr[j]);
        if (seen[v] != stamp) {
            seen[v] = stamp;
            rankof[v] = static_cast<u8>(ranks++);
        }
        rank[j] = rankof[v];
        count[rank[j] + 1]++;
    }
    for (i32 r = 1; r <= ranks; r++) count[r] += count[r - 1];
    for (i32 j = 0; j < n; j++) order[count[rank[j]]++] = j;
    return n > 0 ? nr[order[n - 1]] : current;
}

bool pushmapspr(const mapsprrec& e) {
    if (highestmapspr + 1 >= MAXMAPSPR) return false;
    mapspr[++highestmapspr] = e;
    return true;
}

void onemapspr(i32 x, i32 y, i32 set, i32 nr, f32 size, f32 dx, f32 dy, f32 wind, f32 alpha) {
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    FetchSprite(set, nr, 4);
    i32 sw = 1, sh = 1;
    SpriteDim(set, nr, &sw, &sh);
    const f32 width = sh > 0 ? size * static_cast<f32>(sw) / static_cast<f32>(sh) : size;
    mapsprrec e;
    e.set = static_cast<i16>(set);
    e.nr = static_cast<i16>(nr);
    e.x = sx + viewzoom * (dx + 0.5f) - width / 2;
    e.y = sy + viewzoom * dy;
    e.w = width;
    e.h = size;
    e.shear = size * mapwind[x & 15] * wind * 0.04f;
    e.r = e.g = e.b = 1.0f;
    e.alpha = alpha;
    pushmapspr(e);
}

void bucketsortallmapspr_part1() {
    highbucket = 0;
    lowbucket = MSBUCKETS - 1;
    std::fill(std::begin(msbucketk), std::end(msbucketk), static_cast<i16>(0));
    // Without the fraction of the view's own offset a vertical scroll moves every key by the same
    // whole number, so sprites keep their bucket-mates while the view scrolls.
    const f32 f = viewy * viewzoom * 4;
    const f32 frac = f - std::trunc(f);
    msbucketoverflows = 0;
    // Counted first, then each entry put in its bucket's place: the first MSBUCKETSIZE of a
    // bucket in queue order.
    for (i32 i = 0; i <= highestmapspr; i++) {
        const f32 y = mapspr[i].y;
        const f32 kf = y * 4 + 1024 - frac;
        const i32 key = kf < 0 ? 0 : kf > MSBUCKETS - 1 ? MSBUCKETS - 1 : static_cast<i32>(kf);
        msqkey[i] = static_cast<u16>(key);
        msqy[i] = y;
        msqnr[i] = mapspr[i].nr;
        if (msbucketk[key] < MSBUCKETSIZE)
            msbucketk[key]++;
        else
            msbucketoverflows++;
        lowbucket = std::min(lowbucket, key);
        highbucket = std::max(highbucket, key);
    }
    static i32 end[MSBUCKETS];  // one past each bucket's last entry put so far
    for (i32 k = lowbucket, at = 0; k <= highbucket; k++) {
        msbucketat[k] = end[k] = at;
        at += msbucketk[k];
    }
    for (i32 i = 0; i <= highestmapspr; i++) {
        const i32 key = msqkey[i];
        if (end[key] - msbucketat[key] < msbucketk[key]) {
            const i32 j = end[key]++;
            msbucket[j] = i;
            msbuckety[j] = msqy[i];
            msbucketnr[j] = msqnr[i];
        }
    }
    if (msbucketoverflows >= 1) Dbg_printf("Bucket overflow %d (%d-%d)\n", msbucketoverflows, lowbucket, highbucket);
}

void bucketsortallmapspr_part2() {
    for (i32 k = highbucket; k >= lowbucket; k--) sortbucket(k);
}

void drawallmapspr_buckets() {
    bucketsortallmapspr_part1();
    bucketsortallmapspr_part2();
    const bool comp = compactive();
    for (i32 k = highbucket; k >= lowbucket; k--)
        for (i32 j = 0; j < msbucketk[k]; j++) drawentry(mapspr[msbucket[msbucketat[k] + j]], comp);
    DrawColor(1, 1, 1, 1);
}

void drawallmapspr_buckets_fast() {
    bucketsortallmapspr_part1();
    if (switch_quality > 11 || (switch_quality == 11 && viewzoom != oldviewzoom)) bucketsortallmapspr_part2();
    oldviewzoom = viewzoom;
    // Within a bucket the entries that share a sprite go together, each run in bucket order; the
    // current sprite carries over into the next bucket.
    i32 current = -1;
    const bool comp = compactive();
    i32 order[MSBUCKETSIZE];
    for (i32 k = highbucket; k >= lowbucket; k--) {
        const i32 n = msbucketk[k];
        if (n == 0) continue;
        // The records of the bucket after next are asked for while this one is drawn (they lie
        // scattered over the queue).
        if (k - 2 >= lowbucket)
            for (i32 j = 0; j < msbucketk[k - 2]; j++) __builtin_prefetch(&mapspr[msbucket[msbucketat[k - 2] + j]]);
        const i32 at = msbucketat[k];
        current = groupbucket(&msbucketnr[at], n, current, order);
        for (i32 j = 0; j < n; j++) drawentry(mapspr[msbucket[at + order[j]]], comp);
    }
    DrawColor(1, 1, 1, 1);
}

i32 mapsprbucketcount(i32 k) { return k >= 0 && k < MSBUCKETS ? msbucketk[k] : 0; }
const i32* mapsprbucket(i32 k) {
    return k >= 0 && k < MSBUCKETS ? &msbucket[msbucketk[k] > 0 ? msbucketat[k] : 0] : nullptr;
}
i32 mapsprlowbucket() { return lowbucket; }
i32 mapsprhighbucket() { return highbucket; }

// The upright sprites of one map frame (trees, houses, rocks, mountains): queued while the squares
// are walked and drawn together afterwards, far ones first, sorted into depth buckets a quarter
// of a GUI pixel high. Also the frame's wind table and the fixed random numbers that keep every
// square's decorations the same from frame to frame. Main thread only.
#pragma once

#include "base/short.h"

inline constexpr i32 MAXMAPSPR = 100000;    // queue entries in one frame
inline constexpr i32 MSBUCKETS = 16384;     // depth buckets, a quarter GUI pixel each
inline constexpr i32 MSBUCKETSIZE = 64;     // entries a bucket holds; the rest are not drawn
inline constexpr i32 FIXRANDOMS = 5000;     // fixed random numbers
inline constexpr i32 MAPWINDS = 16;         // wind strengths

// One queued upright sprite.
struct mapsprrec {
    i16 set;        // sprite file
    i16 nr;         // sprite within the file
    f32 x, y;       // left edge and bottom edge, GUI pixels; y is also the depth key
    f32 w, h;       // size, GUI pixels
    f32 shear;      // shift of the top edge against the bottom, GUI pixels (wind)
    f32 r, g, b;    // colour multipliers
    f32 alpha;      // opacity
};

extern mapsprrec mapspr[MAXMAPSPR];
extern i32 highestmapspr;         // last entry in use, -1 empty; the map frame empties it each frame
extern f32 mapwind[MAPWINDS];     // 0..1, recomputed at the start of every map frame
extern f32 fixrandom[FIXRANDOMS]; // 0..1, drawn once (initfixrandom) and never changed
extern i32 msbucketoverflows;     // entries the last bucket fill left out

// Queues one upright sprite standing on square (x, y): size its height in GUI pixels, dx shifts
// its centre line and dy lifts its bottom edge (both in squares), wind scales its sway. Dropped
// when the queue is full.
void onemapspr(i32 x, i32 y, i32 set, i32 nr, f32 size, f32 dx, f32 dy, f32 wind, f32 alpha);
// Appends a filled entry; false (and nothing queued) when the queue is full.
bool pushmapspr(const mapsprrec& e);

void bucketsortallmapspr_part1();  // the queue into depth buckets
void bucketsortallmapspr_part2();  // each bucket by y, larger first
// The queue drawn far first: every bucket sorted (quality above 12), or grouped by sprite number
// within a bucket, sorted as the quality allows.
void drawallmapspr_buckets();
void drawallmapspr_buckets_fast();

// The drawing order of one bucket's n entries (sprite numbers nr) in the grouped drawer: first
// those whose number is current (-1 none: the first entry's), then the rest grouped by number,
// the groups in order of their first entry, each in bucket order. order gets the entries'
// positions; the number drawn last is returned (current when n is 0).
i32 groupbucket(const i16* nr, i32 n, i32 current, i32* order);

// The depth buckets as the last fill left them, for checks: bucket key k's count and entries.
i32 mapsprbucketcount(i32 k);
const i32* mapsprbucket(i32 k);
i32 mapsprlowbucket();
i32 mapsprhighbucket();

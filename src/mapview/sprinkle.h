// Decoration sprinkles: many small upright sprites scattered over one square of the map and
// queued as map sprites. Which sprite, where, how large and how dark all come from fixed tables
// indexed by the square, so a square looks the same in every frame and every time it is seen;
// only the sway follows the wind. Fewer decorations are drawn on small squares and at low quality.
#pragma once

#include "base/short.h"

inline constexpr i32 SPRINKLESETS = 64, SPRINKLEPOINTS = 128;
extern f32 sprinklecoord[SPRINKLESETS][SPRINKLEPOINTS][2];  // point sets, sorted by y, largest first

void initsprinkles();  // the point sets, on the first call

// The decorations a call asks for after the reductions by drawn size and by quality; divisor is
// the divisor at the lowest quality (4 or 5).
i32 sprinklecount(i32 count, f32 size, i32 divisor);

// count sprites first .. first + range - 1 of set scattered over square (x, y) from point sets,
// size GUI pixels high; wind the sway, shade how dark they may get (0 none).
void sprinklemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade);
// As sprinklemapspr, with opacity alpha.
void sprinklemapspr4(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 alpha);
// Two sprite ranges, the first with chance p.
void sprinklemapsprdouble(i32 x, i32 y, i32 set, i32 count, f32 p, i32 first1, i32 range1, i32 first2, i32 range2,
                          f32 size, f32 wind, f32 shade);
// Four kinds of decoration, each with its own range and size; kind 1 with chance p1, 2 with p2,
// 3 with p3, 4 with the rest.
struct sprinklekind {
    i32 first, range;
    f32 size;
};
void sprinklemapsprquad(i32 x, i32 y, i32 set, i32 count, f32 p1, f32 p2, f32 p3, const sprinklekind (&kinds)[4],
                        f32 wind, f32 shade);
// Around the square's centre: offsets up to spread / 2 of a square, width and height varied by
// wvar and hvar, none within hole of the centre, yoff squares higher.
void sprinklemapspr2(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 spread,
                     f32 wvar, f32 hvar, f32 hole, f32 yoff);
// As sprinklemapspr2, kept within the band ymin .. ymax of the square.
void sprinklemapspr3(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 spread,
                     f32 wvar, f32 hvar, f32 hole, f32 yoff, f32 ymin, f32 ymax);
// Uniformly inside the part x0 .. x1, y0 .. y1 of the square (fractions of a square).
void sprinklemapsprsquare(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 x0,
                          f32 x1, f32 y0, f32 y1);
// On an ellipse of radius (squares) around the centre; never thinned by quality.
void circlemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade, f32 radius);

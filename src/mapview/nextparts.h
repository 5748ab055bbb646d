// What the map frame calls of the map view's other parts: the decorations of a square, the
// smoke and enchantment effects, the army token and the top layer of tokens and marks. Each does
// the least the frame needs of it: the decorations stand the mountain and hill pieces on their
// squares, the token is the unit's picture on a chit in its owner's colour, the top layer draws
// the contents of the squares in view, and the effects emit nothing.
#pragma once

#include "base/short.h"

inline constexpr i32 SPRINKLESETS = 64, SPRINKLEPOINTS = 128;
extern f32 sprinklecoord[SPRINKLESETS][SPRINKLEPOINTS][2];  // point sets, sorted by y, largest first

void initsprinkles();  // the point sets, on the first call
// Decorations of square (x, y), queued as map sprites.
void sprinkletrees(i32 x, i32 y);
// count sprites first .. first + range - 1 of set scattered over the square from point sets,
// size GUI pixels high (none under 1 pixel, fewer when small or at low quality).
void sprinklemapspr(i32 x, i32 y, i32 set, i32 first, i32 range, i32 count, f32 size, f32 wind, f32 shade);
// As sprinklemapspr with two sprite ranges, the first with chance p.
void sprinklemapsprdouble(i32 x, i32 y, i32 set, i32 count, f32 p, i32 first1, i32 range1, i32 first2, i32 range2,
                          f32 size, f32 wind, f32 shade);

void addsmoke(f32 sx, f32 sy, f32 xs, f32 ys, i32 terrain);     // smoke of a smoking terrain
void addenchgfx(f32 sx, f32 sy, f32 xs, f32 ys, i32 kind);      // glow of an enchantment kind
// The token of unit unr (-1: the chit alone) on the square whose lower-left corner is (sx, sy).
void drawunittoken(i32 unr, i32 chit, f32 sx, f32 sy);

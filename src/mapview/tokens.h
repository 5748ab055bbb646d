// Army tokens and the top layer of the map: the marks of the planned move and the contents of the
// squares in view over the map frame, and the token of a move being shown gliding from its old
// square to its new one.
#pragma once

#include "base/short.h"

// Top layer for player p: with flag 1 the visible squares' contents and marks and the gliding
// token; the glide advances by dt ms with any flag. Nothing at all for a negative p.
void drawmapchits(i32 p, i32 dt, i32 flag);
// The token of unit unr (-1: the chit alone) on the square whose lower-left corner is (sx, sy);
// chit 1 draws the coloured chit under the picture.
void drawunittoken(i32 unr, i32 chit, f32 sx, f32 sy);
// Where the gliding token is drawn now: the lower-left GUI corner of the point the move has
// reached. Meaningful while view_destx >= 0.
void glidecorner(f32* sx, f32* sy);
// The top layer's draws: into the composed layer while one is composed (mapcomp.h), else as
// DrawColor and DrawSprite. A sprite takes the colour set last where its mode modulates (8, 14
// and 15); in the others it is drawn as it is.
void chitcolour(f32 r, f32 g, f32 b, f32 a);
void chitsprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h);

// Sprite drawing: the fetch that makes a sprite's texture for an alpha mode on first use, and the
// draws of one textured quad in the sprite coordinate space (origin bottom left), plain, centred,
// mirrored, skewed, rotated, in part, or upright in the 3-D view. Main thread only.
//
// Alpha mode: reduced by 10 when 10 or more, it picks how the texture is made (0 opaque, 1 white
// transparent, 2 alpha from brightness, 3 alpha from darkness, 4 the sprite's own alpha, 5 grey,
// 6 double brightness, 7 warm glow, 8 black from darkness, others as 4) and names the cached
// texture; unreduced, it picks the GL state mode of the draw (0 opaque, 14, 8 and 15 tinted by the
// current colour, 24 additive, others blended).
#pragma once

#include "base/short.h"

extern i32 sprites_xres, sprites_yres;  // the sprite coordinate space; the frame loop keeps it equal to the GUI space

i32 FetchSpriteAdvanced(i32 file, i32 nr, i32 mode, i32 wrap);  // the texture slot 0 .. 3
i32 FetchSprite(i32 file, i32 nr, i32 mode);
// The rectangle (x, y) .. (x + w, y + h) with texture coordinates (0, 0) .. (u, v); u = -1 mirrors.
void DrawSpriteAdvanced(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 u, f32 v);
void DrawSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h);
void DrawBCSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h);  // centred on x, bottom at y
// Bottom edge (x, y) .. (x + w, y), top edge shifted right by skew.
void DrawSkewedSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 skew);
// The part fx0..fx1, fy0..fy1 of the w x h rectangle (0: the fetched size) centred on (x, y),
// turned clockwise by angle degrees, with texture coordinates tx0..tx1, ty0..ty1.
void DrawCSpritePart(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle, f32 fx0, f32 fx1, f32 fy0,
                     f32 fy1, f32 tx0, f32 tx1, f32 ty0, f32 ty1);
void DrawCSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle);
// As DrawCSprite, but turned on the CPU, so that while draws are queued it joins the queue instead
// of sending it first; queued or not it gives the same pixels, which may differ from
// DrawCSprite's by rounding.
void DrawCSpriteQueued(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 angle);
// As DrawCSpritePart, anchored at (x, y) and not turned.
void DrawSpritePart(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 fx0, f32 fx1, f32 fy0, f32 fy1, f32 tx0,
                    f32 tx1, f32 ty0, f32 ty1);
// An upright quad in the current 3-D view, in GL state mode 20, without the sprite space scaling.
void Draw3dSprite(i32 file, i32 nr, i32 mode, f32 x, f32 y, f32 z, f32 w, f32 h);

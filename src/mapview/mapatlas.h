// Shared textures of the map's sprites: the pictures the map frame draws by the thousand (the
// decorations, buildings and mountain pieces of the sprite queue, the terrain sprites and the fog
// edges) copied, with every mipmap level, into a few large textures, one page per texture size and
// filtering. Draws from one page share a GL state, so the software renderer gets a few long vertex
// arrays instead of a state change and a draw call per sprite. A sprite sits in a cell three times
// its size with its edge texels repeated around it, which samples as the sprite's own clamped
// texture does at every mipmap level. Main thread only, like all GL calls.
#pragma once

#include "base/short.h"

extern i32 mapatlas_on;  // 1 (default): the map draws from the pages; 0: from each sprite's own texture

// Where sprite nr of file set, fetched in alpha mode (FetchSprite's mode, 10 and up reduced), sits
// in its page: the page's texture and the texture coordinates of the sprite's corners (s0, t0) ..
// (s1, t1). Copies the sprite on first use. False (draw from the sprite's own texture) when the
// pages are off, or the sprite's texture is not one a page can hold (not a power of two, 4 .. 128
// texels a side, clamped at its edges, with a full mipmap chain).
bool mapatlasslot(i32 set, i32 nr, i32 mode, i32* tex, f32* s0, f32* t0, f32* s1, f32* t1);

// The quad (x, y) .. (x + w, y + h) in GUI pixels, its top edge shifted right by skew, drawn from
// sprite nr of set in alpha mode `mode` and GL state mode glmode, from its page when it has one,
// else from its own texture as DrawSkewedSprite (glmode is then that function's own choice).
void drawmapsprite(i32 set, i32 nr, i32 mode, i32 glmode, f32 x, f32 y, f32 w, f32 h, f32 skew);

// Gives back the pages' textures (before the GL context goes); they fill again on use.
void flushmapatlas();

i32 mapatlaspages();  // pages made, for checks and benchmarks

// Shared textures of the ground tiles: a square's tile (edge 16, 32 or 64 pixels, mipmapped and
// clamped at its edges) sits in a cell of a large page with its edge texels repeated two deep, its
// first two mipmap levels copied from the tile's own texture. A tile drawn where the renderer blends
// only those two levels (no smaller than half its edge on screen) samples from the page as from its
// own texture, and the tiles in view go to GL as one long vertex array instead of a state change
// and a draw call each. Main thread only, like all GL calls.
#pragma once

#include "base/short.h"

extern i32 groundpages_on;  // 1 (default): tiles that can go into a page do; 0: each its own texture

// Whether a tile of edge texels a side drawn over onscreen window pixels samples the same from a
// page (the renderer's level of detail stays below 1, where the page holds both levels it blends).
bool groundpagefits(i32 edge, f32 onscreen);

// The tile of edge x edge RGBA pixels (first row at t = 0; changed as RGBA2Texture2 changes them):
// into a page cell when paged is true, else its own texture. The tile's id, never 0.
u32 makegroundtile(u8* pixels, i32 edge, bool paged);
bool groundtilepaged(u32 id);  // the id names a page cell
// The texture and the texture coordinates of the tile's corners (s0, t0) .. (s1, t1).
void groundtileview(u32 id, i32* tex, f32* s0, f32* t0, f32* s1, f32* t1);
// Gives the cell (and an emptied page) or the texture back.
void releasegroundtile(u32 id);

i32 groundpagecount();  // pages held, for checks and benchmarks
i64 groundpagebytes();  // their texels' bytes, both levels

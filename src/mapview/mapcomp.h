// The map frame composed on the CPU. On a software renderer the ground tiles, sprites and
// rectangles of one map frame cost GL far more per pixel and per primitive than a plain blend of
// bytes: there they are blended into one buffer of window pixels instead, from copies scaled once
// to their size on screen, and the buffer goes to GL as one texture drawn with one quad. The
// buffer holds premultiplied colour and coverage, so that the quad blended over what the window
// already shows gives the pixels of drawing each piece there in turn. Main thread only.
#pragma once

#include "base/short.h"

// -1 (default): composed where GL_RENDERER names a software renderer (llvmpipe, softpipe,
// "Software Rasterizer"); 0: always drawn by GL; 1: always composed (tests, comparisons).
extern i32 mapcompose;
// -1 (default): copies blended eight pixels at a time where the CPU can (the same bytes as
// four at a time); 0: never (tests, comparisons).
extern i32 mapcompwide;
// 1 (default): the frame's ground is filled from the one kept while it is drawn alike
// (compgroundbegin); 0: always drawn (tests, comparisons).
extern i32 mapcompkeep;

// Whether the map frame is composed now, by mapcompose and the renderer of the window.
bool mapcomposing();
// True between compbegin and compend: the sprite queue's draws go into the buffer then.
bool compactive();

// Starts a frame: the buffer sized to the window and emptied (transparent everywhere).
void compbegin();
// The frame's ground (tiles and terrain sprites) is drawn between these two, first in the frame:
// when its draws are exactly those of the last frame's ground, the buffer is filled from the one
// kept then instead of drawing them again (the same bytes). compgroundbegin does nothing but
// right after compbegin; any other draw, or compend, ends the ground first.
void compgroundbegin();
void compgroundend();
// The ground tile of square (col, row) of plane pl at (sx, sy), size GUI pixels a side, as
// drawbgpart draws it. Needs the plane's picture state (maybeupdatebg).
void compground(i32 pl, i32 col, i32 row, f32 sx, f32 sy, f32 size);
// Sprite nr of set in alpha mode `mode`, as drawmapsprite draws it (GUI pixels, top edge shifted
// by skew), its texels multiplied by (r, g, b, a) as a modulating GL state does.
void compsprite(i32 set, i32 nr, i32 mode, f32 x, f32 y, f32 w, f32 h, f32 skew, f32 r, f32 g, f32 b, f32 a);
// An untextured rectangle of colour (r, g, b) and opacity a, GUI pixels.
void comprect(f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a);
// Sends the buffer to GL and draws it over the window (outside any queued batch).
void compend();
// Composing again into the frame compend copied to the window, for what is drawn over the map
// (its tokens): true, and compactive, when that frame is the last thing the window shows, as far
// as can be known here: copied in this frame, no particles since or the particles taken into the
// frame (the frame loop draws only those between the map and its tokens), the whole window the
// target; else false. Once per
// frame; compputagain then puts the frame into the window again.
bool compresume();
void compputagain();
// Puts the frame compend left owed to the window (mainevent_tokensfollow) when the tokens pass
// did not: nothing when none is owed.
void comppayput();
// Else a layer of its own over what the window shows: the buffer emptied and composed into, then
// the parts its draws reached blended over the window (premultiplied, as compend blends).
void compbeginover();
void compendover();

// Forgets the scaled copy of square (x, y)'s tile (its ground picture changed or went).
void compforgetsquare(i32 x, i32 y);
// Gives back the frame's texture and every scaled copy (before the GL context goes).
void flushmapcomp();

// Bytes held by the scaled copies and the buffer, for benchmarks.
i64 mapcompbytes();
// Grounds filled from the kept one so far (compgroundbegin), for checks and benchmarks.
i64 mapcompgroundreused();
// Whether the last composed frame covered the window and was copied there as it is (not blended),
// for checks and benchmarks.
bool mapcompcopied();

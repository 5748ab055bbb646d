// The nebula backdrop: up to five translucent full-screen layers of tiled moss, leaves, death and
// cloud pictures, each tinted with its own colour, that fade toward the colours of the player whose
// turn it is. Every random number comes from the screen's generator.
#pragma once

#include <vector>

#include "base/short.h"

inline constexpr int MAXNEBULAS = 8;

extern i32 highestneb;                                   // -1 before CreateNebulas, then 4
extern f32 nebxoffs[MAXNEBULAS], nebyoffs[MAXNEBULAS];   // texture offsets 0 .. 1
extern f32 nebscale[MAXNEBULAS];                         // how strongly the drift moves the texture
extern f32 nebwidth[MAXNEBULAS], nebheight[MAXNEBULAS];  // texture span across the screen's height
extern f32 nebcol[MAXNEBULAS][4];                        // current colour
extern f32 newcol[MAXNEBULAS][4];                        // target colour
extern i32 fadeneb;                                      // 1 while a fade runs
extern i32 nebtex1, nebtex2, nebtex3, nebtex4;           // moss, cloud, leaves, death; 0 not loaded

void CreateNebulas();               // the five layers with random geometry and colours
void RandomNebulaColors(i32 mode);  // new random targets; 0 the plain backdrop, 1 the darker one
// New targets for player slot p (above 20 counts as 20; -2 random dark, other negatives random)
// and a fade, unless p is the same as at the last call.
void FadeNebula(i32 p);
void UpdateNebula(i32 ms);      // advances a running fade; a full change takes 2 s
void DrawNebula(f32 a, f32 b);  // the layers over the whole window, shifted by the drift (a, b)
// The widths of a layer's picture the window's width spans (its aspect, held to 1 .. 3); the
// height spans one picture height.
f32 NebulaAspect();
// Whether some layer shows: a colour with alpha and its picture loaded.
bool NebulaShowsALayer();
// The layers added up at half size as DrawNebula does on a software renderer, but in memory (from
// copies of the pictures, filtered and blended as GL does) instead of the window: out becomes the
// picture DrawNebula(a, b) gives over a black window, xres x yres pixels in the window's bytes
// (blue, green, red, alpha; top row first), within a level. Returns 1 then, 0 when no layer shows
// (nothing is drawn), -1 where the layers are drawn straight (nothing is drawn: call DrawNebula).
// NebulaAddDrawn then adds the same sum to the window.
i32 NebulaToMemory(f32 a, f32 b, std::vector<u32>& out);
void NebulaAddDrawn();
i32 PrefetchNebula(i32 all);  // asks for the textures; 1 when moss, cloud, leaves (and death) are ready
void FlushNebula();           // deletes the textures; they load again when next needed
// How the layers are drawn: -1 at half the window's size on a software renderer (llvmpipe,
// softpipe) and straight on any other, 0 always straight, 1 always at half size (tests).
void NebulaAtHalfSize(i32 mode);

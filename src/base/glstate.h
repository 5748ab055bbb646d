// GL state cache: every draw names a texture and one of a few GL state modes, and only what
// differs from the mode and texture in force is changed. Main thread only, like all GL calls.
#pragma once

#include "base/short.h"

extern i32 gs_tex;   // texture bound to GL_TEXTURE_2D; 0 when 2-D texturing is off, -2 on but unknown
extern i32 gs_mode;  // GL state mode in force; -1 after a reset
// Counts texture creations, uploads and deletions (ForgetGlStateTex): a kept picture that drew
// from textures is stale once it moves.
extern u32 gs_texgen;

// Materials of the lit modes: ambient, diffuse and specular (red, green, blue, alpha) and shininess.
extern const f32 ambient_def[4], diffuse_def[4], specular_def[4], shininess_def[1];
extern const f32 ambient_met[4], diffuse_met[4], specular_met[4], shininess_met[1];

// The modes SetGlState knows (texture environment "rep" replace, "mod" modulate):
//   0 cull, rep          1 cull, blend, alpha test, rep     2 cull, blend, rep
//   3 cull, mod          4 cull, blend, alpha test, mod     5 cull, blend, mod
//   6 rep, no depth writes                                  7 alpha test, rep
//   20 blend, alpha test, mod   21 blend, mod   22 blend, mod, no depth writes (all 2-D drawing)
//   23 as 22 with alpha reference 0.1           24 as 22, additive blending
//   50, 51 cull, lighting with the default or the metal material
void ResetGlState();                     // the program's default GL state; forgets the cache
void SetGlState(i32 texture, i32 mode);  // texture 0 turns texturing off, -1 keeps; mode -1 keeps
// SetGlState straight to GL, also while draws are being queued (base/drawbatch.h): the queue
// sends its batches with it.
void SetGlStateNow(i32 texture, i32 mode);
i32 GetGlStateTex();
// For code that bound, filled or deleted a texture behind the cache (texture creation, uploads,
// deletion): the next SetGlState with a texture binds it again, and gs_texgen moves on.
void ForgetGlStateTex();
// Only the binding: for code that bound a texture to fill texels no draw has used yet (a new text
// in free room of the text atlas); gs_texgen stays.
void ForgetGlStateBinding();
void EnableTex(i32 texture, i32 mode);  // same as SetGlState
void DisableTex();                      // does nothing

// Temporary textures: image files turned into GL textures on first use and found again by file
// name; whole images drawn with them, and the box items and GUI areas that show an image file.
#pragma once

#include "base/short.h"

inline constexpr int MAXTEMPTEX = 500;

extern i32 temptex[MAXTEMPTEX];       // GL texture name; 0 none
extern i32 temptexwidth[MAXTEMPTEX];  // size of the image file as loaded
extern i32 temptexheight[MAXTEMPTEX];
extern char* temptexfilename[MAXTEMPTEX];  // own guarded block; null marks a free entry
extern i32 highesttemptex;

// The entry of the file, made on first use; -1 when the file is missing or the table full.
// mipmaps and repeat count only when the texture is made.
i32 maketemptex(const char* file, i32 mipmaps, i32 repeat);
void FreeGUITex(const char* file);
i32 filename2temptex(const char* file);  // -1 none; makes nothing

// Draws the part sw x sh from pixel (sx, sy) of an image into (x, y, w, h), tinted.
void DrawImageAdv(const char* file, i32 sx, i32 sy, i32 sw, i32 sh, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b,
                  f32 a);
void DrawImage(const char* file, f32 x, f32 y, f32 w, f32 h);
void DrawTGARect(const char* file, i32 mipmaps, i32 repeat, f32 x, f32 y, f32 w, f32 h, f32 s, f32 t, f32 ds, f32 dt);
i32 AddGUIFramedTex2(const char* file, f32 x, f32 y, f32 w, f32 h, f32 bx, f32 by, f32 bw, f32 bh, f32 calpha0,
                     f32 calpha1, f32 balpha0, f32 balpha1);
i32 AddBoxTGACol(i32 id, f32 widthfactor, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(7, 8);
// widthfactor -1 takes the image's aspect.
i32 AddBoxTGA(i32 id, f32 widthfactor, i32 mipmaps, const char* fmt, ...) DVH4_PRINTF(4, 5);
i32 AddGUITGA(i32 id, f32 x, f32 y, f32 w, f32 h, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(10, 11);

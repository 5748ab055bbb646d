// OpenGL textures from RGBA images, image files and sprites of TCS archives: the program's
// filtering, wrapping, mipmap and texture-format settings, the colouring of transparent pixels so
// that filtering shows no dark fringes, shrinking to the largest texture size, and the per-pixel
// rules of the sprite alpha modes. Main thread only (the GL context).
#pragma once

#include "base/short.h"

// Texture settings, read whenever a texture is made.
extern i32 usemipmaps;         // 1: build mipmaps (images larger than 3 x 3 only)
extern i32 useminfilter;       // 1: linear minification, else nearest
extern i32 usemagfilter;       // 1: linear magnification, else nearest
extern i32 usemipfilter;       // 1: linear between mipmap levels
extern i32 usetexcompression;  // > 0: 16-bit internal formats (GL_RGBA4, GL_RGB5)

extern i32 createtexture_width, createtexture_height;  // source size of the last texture, before shrinking
extern i32 cst_red, cst_green, cst_blue;               // tint of texture colour mode 2 (0 .. 256)

// A texture from a w x h RGBA image (first row the bottom of the texture); returns its name. With
// hasalpha the image is changed first by AlphaColor. The caller keeps the pixels.
i32 RGBA2Texture2(i32 w, i32 h, u8* pixels, i32 hasalpha, i32 wrap, i32 mipmaps, i32 minlinear, i32 maglinear,
                  i32 mipfilter, i32 compression);
i32 RGBA2Texture(i32 w, i32 h, u8* pixels, i32 hasalpha, i32 wrap);  // with the texture settings
// A texture from a 24-bit image with a colour key: 1 black, 2 grey 128, 3 dark to transparent,
// 4 grey 64 and its neighbourhood, other values opaque.
i32 RGB2Texture(i32 w, i32 h, const u8* rgb, i32 keymode, i32 wrap);
// Gives every fully transparent pixel the mean colour of its visible neighbours (or the last colour
// given); alpha stays 0.
void AlphaColor(i32 w, i32 h, u8* pixels);
void MaxSizeRGBA(u8* pixels, i32* w, i32* h, i32 max);  // halves in place while an edge exceeds max
// A texture from an image file with the loader's alpha mode (5 also makes it grey), a brightness
// in percent and at most max pixels an edge; 0 when the file cannot be decoded.
i32 CreateMaxTexture(const char* file, i32 alphamode, i32 brightness, i32 wrap, i32 max);
i32 CreateTexture(const char* file, i32 alphamode, i32 brightness, i32 wrap);
// The texture of sprite nr of a loaded archive. texmode: 0 opaque, 1 white transparent, 2 alpha
// from brightness, 3 alpha from darkness, 4 the sprite's own alpha, 5 as 4 in grey (others as 4);
// colourmode: 1 inverted, 2 tinted by cst_*, 3 a random warm glow (system generator), else none.
i32 CreateMirkTexture(const void* trs, i32 nr, i32 texmode, i32 colourmode, i32 brightness, i32 wrap);
// Textures of the first n sprites of the archive file at path; returns its sprite count.
i32 CreateMirkTextures(const char* path, i32* textures, i32 n, i32 texmode, i32 colourmode, i32 brightness);

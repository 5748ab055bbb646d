// TCS sprite archives: a big-endian header, a directory of sprites, unpacked and packed blocks of
// RGB565 pixels, and (version 3) a table of named tags. Every operation works on an archive loaded
// whole into memory; `trs` is that buffer and `nr` the 0-based sprite number.
//
// Pixels: 0 is transparent, 0xF81F (magenta) a shadow pixel that decodes to black at alpha 128.
// Decoded sprites are RGBA images whose first row is the sprite's top row.
#pragma once

#include <cstdint>

inline constexpr std::int32_t TCS_MAXSPRITES = 9999;  // sprite count that the checking readers accept
inline constexpr std::uint16_t TCS_SHADOW = 0xF81F;
inline constexpr std::int32_t TCS_RASTER = 800;    // row length, in pixels, of the packed skips
inline constexpr std::int32_t TCS_DOUBLESIZE = 1;  // sprite flag: stored at twice the size it is shown

// Checks that every offset, packed run and tag record of an archive of len bytes lies inside it.
// 1 when sound; 0 with the reason on standard error. The sprite store runs it once per load, since
// the single-sprite operations below trust the offsets they read.
int CheckMirkFile(const void* trs, std::int32_t len);

std::int32_t SprFileSize(const void* trs);               // sprite count; fatal for a null buffer or bad magic
std::int32_t SprSpec(const void* trs, std::int32_t nr);  // flags word; 0 in version 1
std::int32_t SprWidth(const void* trs, std::int32_t nr);
std::int32_t SprHeight(const void* trs, std::int32_t nr);
// 1 and the entry's fields, or 0 for a null buffer or a number outside the archive. Offsets are
// set to 0 first; flags are left untouched in version 1.
std::int32_t SprMetadata(const void* trs, std::int32_t nr, std::int32_t* w, std::int32_t* h, std::int32_t* flags,
                         std::uint32_t* unpacked, std::uint32_t* packed);

// Decodes the sprite top-left aligned into dst (dstw x dsth RGBA pixels), clipped.
void DrawMirkRGBA(const void* trs, std::int32_t nr, std::uint8_t* dst, std::int32_t dstw, std::int32_t dsth);
// Decodes the sprite, applies the alpha effect of alphamode (not 0 or 4), doubles it when
// multisample > 1 and it is narrower than w, and copies it into the rectangle (dx, dy, w, h) of dst
// with CopyRGBAMultisample.
void DrawMirkRGBA2(const void* trs, std::int32_t nr, std::uint8_t* dst, std::int32_t dstw, std::int32_t dsth,
                   std::int32_t dx, std::int32_t dy, std::int32_t w, std::int32_t h, std::int32_t alphamode,
                   std::int32_t multisample);
void DrawMirkRGBABlockUnpacked(const void* block, std::uint8_t* dst, std::int32_t dstw, std::int32_t dsth,
                               std::int32_t w, std::int32_t h);
void DrawMirkRGBABlockPacked(const void* block, std::uint8_t* dst, std::int32_t dstw, std::int32_t dsth);

// Single pixels (versions 2 and 3; coordinates clamped into the sprite; row 0 the top row).
std::int32_t GetMirkPix(const void* trs, std::int32_t nr, std::int32_t x, std::int32_t y);
void PutMirkPix(void* trs, std::int32_t nr, std::int32_t x, std::int32_t y, std::int32_t c);
// Visible pixels in columns x0..x1 and rows y0..y1 (inclusive, clamped).
std::int32_t GetMirkPixels(const void* trs, std::int32_t nr, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                           std::int32_t y1);
std::int32_t IsMirkBlank(const void* trs, std::int32_t nr);

// Tags (version 3): the sprite number of a tag by exact name, or of the n-th record (from 1).
std::int32_t MirkTag(const void* trs, const char* name);
std::int32_t MirkTagByNbr(const void* trs, std::int32_t n);

// Writes a w x h RGBA image into the sprite's unpacked block; returns 1.
std::int32_t RGBA2Mirk(const std::uint8_t* rgba, std::int32_t w, std::int32_t h, void* trs, std::int32_t nr);
// Writes the sprite as a 32-bit TGA of at least w x h (centred; -1, -1 for its own size) over the
// colour (r, g, b); the TGA writer's result, -1 when memory runs out.
std::int32_t Mirk2TGA(const void* trs, std::int32_t nr, const char* file, std::int32_t ignored, std::int32_t w,
                      std::int32_t h, std::int32_t r, std::int32_t g, std::int32_t b);
// Exports a sprite at its own size over black: a TGA file, or a PNG (a path ending in ".png", any
// case) made by the external `convert` from a TGA in a private mkstemp file inside tempdir (the
// run's temporary directory; a PNG fails without it). 1 on success, 0 on failure (logged).
std::int32_t MirkExportFile(const void* trs, std::int32_t nr, const char* path, const char* tempdir);

std::int32_t rgb2c16(std::int32_t r, std::int32_t g, std::int32_t b);

// Image files: TGA reading and writing, the 16-bit "tru?" format, the load-time alpha effects and
// the any-format loader that tells SGI from TGA.
//
// RGBA image: w x h pixels of R, G, B, A bytes, first row the bottom of the picture, one guarded
// heap block owned by the caller (myfree). 16-bit image: w x h RGB565 (or RGB555) pixels in host
// order, first row the top; 0 is the transparent colour of the sprite code.
#pragma once

#include <cstdint>

// Largest edge accepted from any image file; sizes from files are outside input.
inline constexpr std::int32_t IMAGE_MAXEDGE = 16384;

// TGA kinds returned by tgainfo: the image type, plus 3200 for 32-bit pixels.
inline constexpr int TGA_RAW24 = 2;
inline constexpr int TGA_RLE24 = 10;
inline constexpr int TGA_RAW32 = 3202;
inline constexpr int TGA_RLE32 = 3210;

// Header of a whole TGA file in memory: the kind, or -1 for a refused file (debug line says why).
// w and h are set as soon as they are read; pixels (start of the pixel data) and bottomup (1 when
// rows run from the bottom up) may be null. An uncompressed file must hold all its pixels.
int tgainfo(const void* data, std::int32_t len, std::int32_t* w, std::int32_t* h, const std::uint8_t** pixels,
            std::int32_t* bottomup);
// Decodes into dst (room for w x h 16-bit pixels, sized from tgainfo): top row first. -1 refused.
int tga2raw16(const void* data, std::int32_t len, std::uint16_t* dst, std::int32_t* w, std::int32_t* h,
              std::int32_t dither, std::int32_t rgb15);
// Decodes into dst (room for w x h RGBA pixels, sized from tgainfo): bottom row first, with the
// alpha effects of alphamode. -1 refused (also for run-length data that ends too early).
int tga2rgba32(const void* data, std::int32_t len, std::uint8_t* dst, std::int32_t alphamode, std::int32_t* w,
               std::int32_t* h);

// File loaders. The file is read whole; a missing or empty file stops the program, except in
// anyfile2rgba32 and getimagefilepix, which log it and fail.
int tgafileinfo(const char* path, std::int32_t* w, std::int32_t* h);
int anyfileinfo(const char* path, std::int32_t* w, std::int32_t* h);  // TGA kind, else the sgiinfo result
std::uint16_t* tgafile2raw16(const char* path, std::int32_t* w, std::int32_t* h, std::int32_t dither,
                             std::int32_t rgb15);
std::uint8_t* tgafile2rgba32(const char* path, std::int32_t* w, std::int32_t* h, std::int32_t alphamode);
// SGI or TGA into a new RGBA image; null (and a log line) for a missing, unreadable, unsupported
// or damaged file. Safe on the loader threads.
std::uint8_t* anyfile2rgba32(const char* path, std::int32_t* w, std::int32_t* h, std::int32_t alphamode);
// Pixel (x, y) of an image file, y from the bottom; 1, or 0 with all four 0. Keeps the last image
// (main thread only).
int getimagefilepix(const char* path, std::int32_t x, std::int32_t y, std::int32_t* r, std::int32_t* g, std::int32_t* b,
                    std::int32_t* a);

// Writers: 1 on success, -1 when the file cannot be created. The TGA writers store the buffer's
// first row as the top row of the picture (descriptor bit 5).
int raw16_2_trpfile(const std::uint16_t* img, std::int32_t w, std::int32_t h, std::int32_t from555,
                    const char* path);  // -2 when short of bytes
int raw16_2_tgafile(const std::uint16_t* img, std::int32_t w, std::int32_t h, const char* path);
int rgb24_2_tgafile(const std::uint8_t* img, std::int32_t w, std::int32_t h, const char* path);
int rgba32_2_tgafile(const std::uint8_t* img, std::int32_t w, std::int32_t h, const char* path);

// Load-time alpha effect of an alpha mode on an RGBA image (modes 0 and 6: none).
void alphaeffects(std::uint8_t* img, std::int32_t w, std::int32_t h, std::int32_t mode);
void greyscale32(std::uint8_t* img, std::int32_t w, std::int32_t h);
// One 16-bit pixel; mode 1 ordered dither, 2 random (the screen's generator), else none.
std::uint16_t dither16(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t g, std::int32_t b,
                       std::int32_t mode, std::int32_t rgb15);
void ymirror16(std::uint16_t* img, std::int32_t w, std::int32_t h);
void ymirror24(std::uint8_t* img, std::int32_t w, std::int32_t h);
void ymirror32(std::uint8_t* img, std::int32_t w, std::int32_t h);

// SGI image files: reading 3- and 4-channel 8-bit files, verbatim or run-length, into RGBA images,
// and writing RGBA images as 4-channel files. SGI rows run from the bottom up, as RGBA images do.
#pragma once

#include <cstdint>

// Channels (3 or 4); -1 not an SGI file; -2 an SGI file that is not read (unknown kind, too big,
// or too short for the pixels it claims). w and h are set to 0 first.
int sgiinfo(const void* data, std::int32_t len, std::int32_t* w, std::int32_t* h, std::int32_t* compression);
// Fills dst (room for w x h RGBA pixels, sized from sgiinfo); channels, or a negative result.
// Run-length rows that point or run outside the file or the row are refused with -2.
int sgi2rgba32(const void* data, std::int32_t len, std::uint8_t* dst, std::int32_t alphamode, std::int32_t* w,
               std::int32_t* h);
// New RGBA image, or null. The file is read whole; a missing or empty file stops the program.
std::uint8_t* sgifile2rgba32(const char* path, std::int32_t* w, std::int32_t* h, std::int32_t alphamode);
// compression 0 verbatim, 1 run-length (any other value stops the program). 1, or -1 when the
// file cannot be created.
int rgba32_2_sgifile(const std::uint8_t* img, std::int32_t w, std::int32_t h, const char* path,
                     std::int32_t compression);

// Tags and blank sprites of a sprite archive read from its file, for the start-up passes of the
// content tables (sprite labels, blank terrain sprites) that need no textures.
#pragma once

#include <cstdint>

// Fills tags[0..] with the sprite numbers of the archive's tag records in file order (tag n is
// tags[n - 1]), at most max of them, and returns how many were read. -1 when the file cannot be
// read, is not a sound TCS archive or has a format version below 3 (no tag table).
std::int32_t TRSFileTags(const char* path, std::int32_t* tags, std::int32_t max);

// For the sprites first .. first + count - 1 of the archive file, writes 1 to blank[i] when sprite
// first + i has no visible pixel (transparent and shadow pixels do not count; a sprite without data
// or past the last one is blank), else 0. Returns 0, or -1 when the file is not a readable TCS
// archive of version 2 or later (blank is then left alone).
std::int32_t TRSFileBlankSprites(const char* path, std::int32_t first, std::int32_t count, std::uint8_t* blank);

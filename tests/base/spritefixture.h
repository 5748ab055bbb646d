// A small data directory of sprite archives for the sprite store and drawing tests.
//
// guistuff.trs (file 0): 0 a 32 x 32 sprite in four quadrants, top left red, top right green,
// bottom left blue, bottom right white; 1 a 40 x 40 sprite whose only visible pixel is at column 5,
// row 10; 2 a 64 x 48 green sprite stored at double size; 3 a blank sprite; 4 a 32 x 8 sprite of
// four bands of 8 columns: transparent, shadow, white, grey 128.
// item.trs (file 2): one 8 x 8 red sprite. mapstuff.trs (file 1) is damaged; the rest are absent.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/sprites.h"
#include "base/tcs.h"
#include "scratch.h"
#include "tcswrite.h"

inline constexpr std::uint16_t C_RED = 0xF800, C_GREEN = 0x07E0, C_BLUE = 0x001F, C_WHITE = 0xFFFF, C_GREY = 0x8410;
inline constexpr int SPR_QUAD = 0, SPR_DOT = 1, SPR_DOUBLE = 2, SPR_BLANK = 3, SPR_BANDS = 4;

inline tcssprite solidsprite(int w, int h, std::uint16_t c, std::uint16_t flags = 0) {
    tcssprite s;
    s.w = w;
    s.h = h;
    s.flags = flags;
    s.px.assign(static_cast<size_t>(w) * h, c);
    return s;
}

// Empties the store of what earlier tests of the same process left: textures, archives, replacements.
inline void resetsprites() {
    FlushSprites();
    SpritesFreeMemory();
    ClearReplacements();
}

inline void writesprites(const ScratchDir& dir) {
    tcsarchive gui;
    tcssprite quad = solidsprite(32, 32, 0);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            quad.px[y * 32 + x] = y < 16 ? (x < 16 ? C_RED : C_GREEN) : (x < 16 ? C_BLUE : C_WHITE);
    tcssprite dot = solidsprite(40, 40, 0);
    dot.px[10 * 40 + 5] = C_RED;
    tcssprite bands = solidsprite(32, 8, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 32; x++) {
            const std::uint16_t c[4] = {0, TCS_SHADOW, C_WHITE, C_GREY};
            bands.px[y * 32 + x] = c[x / 8];
        }
    bands.unpacked = true;  // both block kinds in play
    bands.packed = false;
    gui.sprites = {quad, dot, solidsprite(64, 48, C_GREEN, TCS_DOUBLESIZE), solidsprite(8, 8, 0), bands};
    ASSERT_EQ(tcs_write(gui, (dir / "guistuff.trs").c_str()), 1);
    tcsarchive item;
    item.sprites = {solidsprite(8, 8, C_RED)};
    ASSERT_EQ(tcs_write(item, (dir / "item.trs").c_str()), 1);
    std::ofstream(dir / "mapstuff.trs", std::ios::binary) << "TCS\0\0\x05\0\x03 damaged";
}

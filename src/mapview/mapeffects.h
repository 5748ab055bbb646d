// Fire, smoke and enchantment effects on the map: the particles that squares in view give off on
// every burn tick. Smoking terrains smoke from marker pixels painted into their sprites (found once
// per terrain and kept in its record); a few terrains and three enchantments have effects of their
// own. Every random number comes from the screen's generator.
#pragma once

#include "base/short.h"

// The two marker colours of the terrain pictures, as the sprite layer returns pixels (RGB565).
inline constexpr i32 SMOKEMARKER = 0xF01F;  // grey smoke rises here
inline constexpr i32 FIREMARKER = 0xE81F;   // a glow and dark smoke
inline constexpr i32 SMOKEPOINTS = 12;      // marker pixels a terrain keeps

// The effects of a square whose lower-left GUI corner is (sx, sy); xs, ys the window's scale.
void addsmoke(f32 sx, f32 sy, f32 xs, f32 ys, i32 t);       // of terrain t
void addenchgfx(f32 sx, f32 sy, f32 xs, f32 ys, i32 kind);  // of enchantment kind 4, 12 or 13
void calcscc(i32 t);  // finds terrain t's marker pixels once; they stay until the table is reset

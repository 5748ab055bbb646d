// Terrain hazards: fire, magma, the Second Sun, Miasma, running water and the madness of the Void
// harm the armies on a square; units drown where they cannot breathe; haters kill what they hate.
#pragma once

#include <vector>

#include "base/short.h"

inline constexpr i32 WEAPON_TERRAINFIRE = 202;
inline constexpr i32 WEAPON_TERRAINPOISON = 715;

// The square's hazards strike the player's living units there: all of them for cnr -1, else the
// commander's unit and its followers. Their fx_heatsquare warms the square first. Nothing for a
// player, x or y below 0.
void terraindamage(i32 player, i32 cnr, i32 x, i32 y);
// The same for a commander's army whose members are known: army lists in unit order every unit
// that may be cnr's unit or one of its followers on the square, and no other unit is asked.
void terraindamagearmy(i32 player, i32 cnr, i32 x, i32 y, const std::vector<i32>& army);
// terraindamage of every square where the player may have an army and no battle is due.
void damagefromfires(i32 player);
// Units on sea that do not breathe water, and on land (not the Void) that do not breathe air, take
// 999 damage; each player hit is told per square.
void drowncheck();
// The month's hatreds: with 15 percent a hater kills a unit of the kind it hates on its square (of
// any owner, never the hater itself).
void runhatreds();

// Portals: squares whose portal numbers share an absolute value form one group; a positive number is
// an entrance, a negative one an exit only.
#pragma once

#include "base/short.h"

// Portal numbers of the world's fixed groups.
inline constexpr i32 PORTAL_HOME = 2;      // a player's home portal
inline constexpr i32 PORTAL_VOID = 4;      // sites joined to the Void
inline constexpr i32 PORTAL_PAIRS = 1000;  // first pair number (pits, tunnels, gateways, rituals): newportalnumber

// A random square (table generator) of group nr other than (exx, exy), among the first 100 in column
// order; 1 when found, else 0 with (-1, -1).
i32 findportal(i32 nr, i32* x, i32* y, i32 exx, i32 exy);
// Entrances with portal nr (any when 0), owned by owner (any when -1), on the plane (any when -1).
i32 countportals2(i32 owner, i32 pl, i32 nr);
i32 countportals(i32 pl);
// The entrance on the commander's plane cheapest to walk to; 1 when found, else 0 with (-1, -1).
i32 closestportal(i32 cnr, i32* x, i32* y);
// Entrances on the plane (whole world for pl < 0) that the player knows; every entrance for player < 0.
i32 portalsknown(i32 player, i32 pl);
// 1 when portalsknown(player, pl) would be above 0, found without counting them all.
i32 anyportalknown(i32 player, i32 pl);
// Makes known the other ends of every entrance the player sees now; returns how many became known.
i32 senseportals(i32 player);
// Makes every square of group nr known to the player; returns how many became known.
i32 senseportalnbr(i32 player, i32 nr);
// 1 when the square's terrain is a gateway.
i32 candestroyportal(i32 x, i32 y);
// Wrecks the square's gateway and portal number, and with both != 0 those of its whole group.
i32 destroyportal(i32 player, i32 x, i32 y, i32 both);
// destroyportal(player, x, y, 0) on every square whose portal number is exactly nr.
i32 destroyportals(i32 player, i32 nr);

// The Elemental Planes (plane 4): 64 x 64 squares of Void holding the realms of fire (upper left),
// air (upper right), earth (lower left) and water (lower right) around the Nexus, each realm joined
// to a Gateway beside the Nexus and to its sites on the main world and in Agartha.
#pragma once

#include "base/short.h"

// Portal groups of the realms: a realm's centre and its Gateway beside the Nexus.
inline constexpr i32 PORTAL_FIRE = 5;
inline constexpr i32 PORTAL_WATER = 6;
inline constexpr i32 PORTAL_AIR = 7;
inline constexpr i32 PORTAL_EARTH = 8;
// Portal groups of the gates from the other planes into the realms.
inline constexpr i32 PORTAL_FIREGATE = 9;
inline constexpr i32 PORTAL_WATERGATE = 10;
inline constexpr i32 PORTAL_AIRGATE = 11;
inline constexpr i32 PORTAL_EARTHGATE = 12;

// Adds plane 4 and shapes the four realms, the Nexus and its Gateways. Returns 4; any other plane
// number is fatal ("wrong elemental plane").
i32 addelementalplane();
// Places the realm citadels and forests, and a Gateway in the matching realm for every Volcano,
// Coral Towers, Cloud Castle and Granite Citadel of the main world and Agartha. Returns 4.
i32 elementalplanespecterr();

// Hades, the realm of the dead (plane 3): a shadow copy of the main world; and the Void (plane 5):
// a small empty plane holding copies of the main world's wonders, linked to them by portal group 4.
#pragma once

#include "base/short.h"

// Adds plane 3 of the main world's size and fills it with the shadows of the main world's terrain.
// Returns 3; any other plane number is fatal ("wrong hades plane").
i32 adddeathrealm();
// Mirrors the main world's settlements, mines and sites into Hades and adds a Sheol Temple and a
// Citadel of the Dead on free land. Returns 3.
i32 deathrealmspecterr();
// Adds plane 5, 25 x 25 squares of Void. Returns 5; any other plane number is fatal ("wrong void
// plane").
i32 addvoidplane();
// Copies every wonder of the main world onto a free Void square and joins the copy to it (+4 in
// the Void, -4 at the wonder); the Nexus gets a Gateway in the Void the same way. Returns 5.
i32 voidplanespecterr();

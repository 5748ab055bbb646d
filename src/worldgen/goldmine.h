// A horde of monsters takes a gold mine of the main world.
#pragma once

#include "base/short.h"

// Places one of eight hordes on (x, y) for owner (the horrors always for the Horrors), holds it
// there and posts the horde's world news; nothing at all (no draw, no news) off the map.
i32 attackgoldmine(i32 owner, i32 x, i32 y);

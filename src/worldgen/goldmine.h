// A horde of monsters takes a gold mine of the main world.
#pragma once

#include "base/short.h"

// Places one of eight hordes on (x, y) for owner (the horrors always for the Horrors), holds it
// there when the square is on the map, and posts the horde's world news.
i32 attackgoldmine(i32 owner, i32 x, i32 y);

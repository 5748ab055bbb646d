// Breaking free of earth grip, nets and vines around a unit's strike; the unit conditions
// themselves (afflictions, benefits, cures, experience) are the world's (world/conditions.h).
#pragma once

#include "base/short.h"
#include "world/conditions.h"

void doprestrikeeffects(i32 unr);  // three draws unless held fast; nothing for unr < 0
void dopoststrikeeffects(i32 unr);
// Nothing happens to a unit after it moves on the battlefield; kept as the hook the round loop's
// order names. Always 0.
inline i32 doaftermoveeffects() { return 0; }

// Way-finding of a commander's army.
#pragma once

#include "base/short.h"

// Cost of the way from (x1, y1) to (x2, y2) for the army of cnr with the enemy tolerance str, and
// the first step in (dx, dy); negative when there is none: -1 bad coordinates, -2 target blocked,
// -3 stalled, -4 no way, -5 no portal.
i32 waytogo(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy);

// The human player's turn on the map screen: the command loop, its commands, and the moves along
// a laid path.
#pragma once

#include "base/short.h"

// Lays the path of commander cnr to (x, y) into humanwayx/humanwayy: 1, or -1 (empty) without a unit.
i32 setuphumanway(i32 cnr, i32 x, i32 y);
// Walks cnr's command group along the laid path, a pause per step: -1 without a unit or when he is
// insane, 0 when it stopped in front of a seen enemy, else 1.
i32 humanmultimove(i32 cnr, i32 x, i32 y);
// Marks the first path point (x, y) as walked.
void removehumanwaypoint(i32 x, i32 y);
// Runs frames until ms milliseconds have passed (at least one); the id of the last.
i32 humanpause(i32 p, i32 ms);

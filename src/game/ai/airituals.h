// The computer player's rituals: each commander keeps one planned ritual, chooses a new one when it
// has none, casts it when the time and place are right, and casts its always-rituals whenever their
// chance comes up.
#pragma once

#include "base/short.h"
#include "world/players.h"

// Rituals cast by each slot's computer commanders since the counters were last cleared (the plans
// and the always-rituals together); kept for the game's statistics and the debug log.
extern i32 airitualscast[MAXPLAYERS];

// The ritual part of one round of commander cnr (table generator).
void airituals(i32 cnr);
// 1 when now is a bad time or place for cnr to cast r (table generator for wild places).
i32 aibadritualtime(i32 cnr, i32 r);
// 1 for cnr < 0, or when r caps the army strength (rfx_aimaxstr) and the commander's is above it.
i32 aibadritual(i32 cnr, i32 r);
// 0 with (tx, ty) = (x, y) when (x, y) meets treq; else the smallest Chebyshev distance to a
// square inside the world's outer ring meeting it that p knows (any square for p < 0), the first
// in row order at that distance in (tx, ty); 9999 and (-1, -1) when none.
i32 closesttreq(i32 treq, i32 x, i32 y, i32 p, i32* tx, i32* ty);
// The commander of p with a living unit whose summed value of code is largest and positive (the
// first of equals); -1 none.
i32 mainritualist(i32 p, i32 code);
// 1 and a target square of the main world for r (random draws of the table generator); 0 and
// (-1, -1) when none was found.
i32 airandrittargloc(i32 cnr, i32 r, i32* x, i32* y);

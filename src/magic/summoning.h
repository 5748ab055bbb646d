// Summoning units onto the map by magic, with the caster's control roll, far summoning for a given
// owner, and the teleports and square swaps that move armies without walking.
#pragma once

#include "base/short.h"

inline constexpr i32 CONTROL_ALWAYS = 900;       // control values from here on always succeed
inline constexpr i32 CONTROL_RAISED = 997;       // raised dead (the scene's wording and sound)
inline constexpr i32 CONTROL_CONSTRUCTED = 998;  // constructed units
inline constexpr i32 CONTROL_DEFAULT = 999;
inline constexpr i32 FARSUMMON_MAX = 100;  // units one far summoning makes at most

// Summons count units (count >= 1, at most 1,000) or one commander (count -1) of the named type at
// the caster unit's square. One control roll (GFARAND(100) below control) decides whether the
// caster's owner gets them; otherwise failowner keeps them hostile on the square, a battle there
// is due, fought indoors, and the caster's army there loses its action points. The last unit
// made (the commander's unit for -1), or -1 when refused. The scene shown when output is on never
// changes the table generator.
i32 summoning2(i32 unit, const char* name, i32 control, i32 count, i32 failowner);
inline i32 summoning(i32 unit, const char* name, i32 control, i32 count) {
    return summoning2(unit, name, control, count, 16);
}
// Makes count units (clamped to 1..FARSUMMON_MAX) or one commander (-1) of the named type on
// (x, y) for player, without a control roll; the first unit made, or -1.
i32 farsummoning(i32 unit, const char* name, i32 count, i32 player, i32 x, i32 y);

// Moves a unit (fromx < 0; with its followers on its square when withfollowers) or every living
// unit of (fromx, fromy) to (tox, toy); 1 done, 0 refused.
i32 doteleport(i32 unit, i32 withfollowers, i32 fromx, i32 fromy, i32 tox, i32 toy);
inline i32 teleportsquare(i32 fromx, i32 fromy, i32 tox, i32 toy) { return doteleport(-1, 0, fromx, fromy, tox, toy); }
inline i32 teleportunit(i32 unr, i32 x, i32 y) { return doteleport(unr, 0, -1, -1, x, y); }
i32 teleportcom(i32 cnr, i32 x, i32 y);
// Exchanges the living units of two squares; 1 done, 0 when a square is off the map.
i32 locationswap(i32 ax, i32 ay, i32 bx, i32 by);

// The spell books of units: the battle spells a unit knows (unitrec spells, 40, -1 ends) and the
// ones it has memorised for battle (actspells, 30, -1 ends). Every random choice draws one GFARAND
// over the candidates (none for fewer than two).
#pragma once

#include "base/short.h"

inline constexpr int MAXKNOWNSPELLS = 40;
inline constexpr int MAXACTIVESPELLS = 30;

// Adds the spell to the known (memorised) spells unless there; its index, -1 for bad arguments or
// a full list.
i32 addknownspell(i32 unr, i32 spl);
i32 addactivespell(i32 unr, i32 spl);
i32 addactivespell2(i32 unr, const char* name);
// Removes a memorised spell, closing the gap; the index it had, -1 if absent; fatal "ras" above 999.
i32 removeactivespell(i32 unr, i32 spl);
// Index of the spell among the known ones, -1 if absent.
i32 hasknownspell(i32 unr, i32 spl);
i32 hasknownspell2(i32 unr, const char* name);
// The spell itself when memorised, else -1.
i32 hasactivespell(i32 unr, i32 spl);
// Known spells of the path and level, memorised spells of the path (-1: any).
i32 nofknownspells(i32 unr, i32 path, i32 level);
i32 nofactivespells(i32 unr, i32 path);
// A random known (memorised) spell of the path (-1 any); -1 if none.
i32 getrandomknownspell(i32 unr, i32 path);
i32 getrandomactivespell(i32 unr, i32 path);

// The start spells of a new caster: two spells (one of Fortune Magic) per level of each of its
// paths, more with fx 34-36; memorised by the caller's enforceactivespells.
void learnstartspells(i32 unr);
// One random spell of the path and level the unit does not know yet, memorised at once; it, or -1.
i32 learnnewspell(i32 unr, i32 path, i32 level);
// One or two random spells of the path and level, then the memorised spells brought in line.
void levelupspells(i32 unr, i32 path, i32 level);
// Per path, path level + 1 memorised spells, the highest levels first, none above the path level
// and none that the unit does not know.
void enforceactivespells(i32 unr);
// Forgets every memorised spell and memorises afresh.
void updateactivespells(i32 unr);

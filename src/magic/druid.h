// The druids' animal summonings: a table chosen by tier and by the caster's terrain, one row drawn.
#pragma once

#include "base/short.h"

// Summons one drawn row for the commander's unit, always controlled; the last summoning's result,
// below 0 without owner, unit or terrain, or when the tier or the terrain's table gives nothing.
i32 druidsummoning(i32 cnr, i32 tier);

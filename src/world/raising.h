// Raising corpses as undead for a necromancer's rituals: the dead of the caster's square rise and
// join the caster through the rituals' summoning, and the caster's mind pays for it.
#pragma once

#include "base/short.h"

// Raises the human (kind 1) and small (kind 0) corpses of the commander's square as Longdead and
// Soulless, Little Longdead and Little Soulless (no Soulless on Pyramids or a Sphinx); the number
// raised, 0 when no such corpse lies there, -1 for a commander without unit, owner or square.
// Draws from the table generator; the caster gains insanity.
i32 raisedead(i32 cnr);
// Raises at least half (rounded up) of the animal (kind 3) and beast (kind 4) corpses of the
// commander's square as Longdead Animals and Longdead Beasts; the number raised, 0 when none lies
// there, -1 as raisedead.
i32 raiseanimals(i32 cnr);

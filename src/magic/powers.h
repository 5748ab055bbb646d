// Commander powers shared with the rituals: the closing steps after a power or a ritual, the slave
// hunt and burning a forest.
#pragma once

#include "base/short.h"

// After a power: a network client would send the owner's resources; nothing without a network.
void performedspec(i32 cnr);
// After a ritual or a priest ceremony: while the world is tainted, 50% that the caster is marked
// by the horrors (affliction bit 14); then performedspec.
void performedritual(i32 cnr);
// A slave hunt on the commander's square (congregation above 6): 3 action points and
// funnydie(power) "Slave" units, always controlled.
void sum_slavehunt(i32 cnr);
// The burn value of the commander's army: its highest fx_burn, else 1 when a living unit of the
// army knows a burning spell, else 0.
i32 comcanburnforest(i32 cnr);
// Sets the commander's forest square on fire for 1 action point (player is not read).
void sum_burn(i32 player, i32 cnr);

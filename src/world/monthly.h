// The monthly unit effects: at the start of each player's turn every living unit of that player
// changes shape, gains experience, has its fits of madness, melts, sickens and heals, breeds and
// grows, eats corpses, collects tithes, ruins settlements, gathers sinners and acts on its hatreds.
#pragma once

#include "base/short.h"

// The effects, in order, for every living unit of player (none for player < 0); a unit that dies
// in a step skips the rest. Draws from the table generator as each step says.
void monthlyuniteffects(i32 player);
// A living unit takes its true form back from a temporary one, then its land form off the sea or
// its water form at sea; hit points are capped at each new form's maximum. A shape offset outside
// -100..100 is a data error ("bad landshape", "bad watershape").
void shapeshiftunit(i32 unr);
// Adds n to the insanity of the commander whose body is unr, within 0..100; a gain is reduced by
// fx_insanityresistance first, -9998 halves it. The change added (-9998 for the halving); 0 with
// nothing changed for unr < 0, a unit that is no commander's body, or a mindless one.
i32 gaininsanity(i32 unr, i32 n);

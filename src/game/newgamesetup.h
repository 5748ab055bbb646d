// The new-game set-up: the map, the participants (their screens are in game/screen/participants.h),
// the world and the start of every player.
#pragma once

#include "base/short.h"

// Prepares a new game; server 1 when the network server starts it. 1 when the game is ready to
// play; 0 when cancelled or when the map cannot be read. In autorun mode no dialog opens.
i32 chooseyourgame(i32 server);
// 1 when slot p takes part in the game being set up (a human or a computer player).
bool participant(i32 p);
// The second half of the set-up, once the participants are chosen: random classes, the world,
// every player's start, the populating of the planes and the mods. Returns 1.
i32 startnewgame(i32 server, i32 unique);

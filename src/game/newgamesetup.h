// The new-game set-up: the map, the participants ("Setup Participants"), the world and the start of
// every player.
#pragma once

#include "base/short.h"

// Prepares a new game; server 1 when the network server starts it. 1 when the game is ready to
// play; 0 when cancelled or when the map cannot be read. In autorun mode no dialog opens.
i32 chooseyourgame(i32 server);
// The second half of the set-up, once the participants are chosen: random classes, the world,
// every player's start, the populating of the planes and the mods. Returns 1.
i32 startnewgame(i32 server, i32 unique);
// The class chooser: a class number, or -1 for "Random".
i32 chooseclass();
// The difficulty chooser: an AI level 1..10, or -1 for "Cancel".
i32 chooseailevel();
// The "Setup Participants" screen until "Ok" (1) or "Cancel" (0); unique is its toggle.
i32 setupparticipants(i32* unique);
// Builds one pass of the "Setup Participants" box (shown by setupparticipants); the number of
// listed rows.
i32 buildparticipantsbox(i32* unique);
// Acts on a choice of the "Setup Participants" screen (ids 2 and 100..699).
void participantschoice(i32 id, i32 rows);

// The screens of the new-game set-up; the set-up itself is in game/newgamesetup.h.
#pragma once

#include "base/short.h"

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

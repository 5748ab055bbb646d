// The army that stands on one map square: its sentence for the square popup and the recruitment
// screen, the army view (the units laid out on the battlefield a battle there would deploy), and
// the picking of one of the player's units on a square.
#pragma once

#include "base/short.h"

// One English sentence summing up the army on (x, y) as viewer sees it (-1: every unit counts as
// foreign). The returned text is a shared buffer that the next call overwrites.
const char* getarmystr(i32 viewer, i32 x, i32 y);
// The army view of (x, y) as viewer sees it (-1: every unit). step 0 runs until closed; step 1
// runs one frame per call (0 while open). -1 when closed or x < 0.
i32 viewarmy(i32 viewer, i32 x, i32 y, i32 step);
// Picks one of the active player's units on (x, y): the unit left-clicked, -1 when cancelled or
// (x, y) lies outside the world. fortmode goes to the battlefield set-up (1 indoors).
i32 chooseunit(const char* title, i32 x, i32 y, i32 cancelable, i32 fortmode);

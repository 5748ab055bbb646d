// The saved-game screens: one chooser listing the saved games of the save directory, used to load
// a game, to save the running one (under a listed name or a new one) and to delete saved games.
#pragma once

#include "base/short.h"

// Shows the chooser titled title. 1 with the chosen file name in name (at most n - 1 characters);
// 2 when "<empty slot>" was chosen (offered when allowempty is set); 0 on Cancel. name is emptied
// for 0 and 2. "<del>", or Delete, Backspace or d over a game's name, deletes that game after a
// question. Text-only: 0 at once.
i32 choosesavedgame(const char* title, char* name, i32 n, i32 allowempty);
// The load screen: -1 when nothing was chosen; else load's result (1 loaded; 0 refused, which a
// box has told the player, the game in progress untouched).
i32 loadscreen();
// The save screen: saves the running game under a listed name or a new one; reports a failure.
void savescreen();
// 1 when name (already made a safe file name) may name a saved game: not empty, not hidden, no
// '/' or '\\', not the name of a settings file, not the save's own temporary name (".new").
// Otherwise 0 with "'%s' cannot be the name of a saved game." in why (when given).
i32 savedgamenameok(const char* name, char* why, i32 n);

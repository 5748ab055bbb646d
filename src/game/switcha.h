// The command-line switches: one switch at a time sets the global it stands for.
#pragma once

#include "base/short.h"

// Applies one switch ("--name", "--name=value" or "-x"). --help, --version and an unknown or
// refused switch end the program through the clean-up; --missingdescr is remembered and run once
// the content tables are ready.
void switcha(const char* arg);

// Prints the help text on the standard output.
void printhelp();

// The game log file of --gamelog=NAME: 0 when NAME may be used (a fresh name or a previous game
// log, which is deleted), otherwise a message for the user (a reserved name, or a file that is no
// game log, which is kept).
const char* claimgamelog(const char* name);

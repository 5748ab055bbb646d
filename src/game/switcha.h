// The command-line switches: one switch at a time sets the global it stands for. The switches are
// one table of rows (name, global, value, help line) that the parser and --help both read.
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

// The --loadgame= value as the user typed it (empty when none was given), for the failure message.
const char* loadgamename();

// The table's rows, for the test that checks them: the number of rows, and a row's long name
// ("--port=") or, with shortform set, its one-letter form ("-v"); null when the row has none.
i32 countswitchrows();
const char* switchrowname(i32 row, i32 shortform);

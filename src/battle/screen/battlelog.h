// The battle log: the last 500 lines of the current battle, drawn in a panel on the left of the
// battle screen and readable in full as a box.
#pragma once

#include "base/short.h"

inline constexpr int BT_LINES = 500;  // lines kept
inline constexpr int BT_LEN = 100;    // bytes per line, terminator included

extern char bt_str[BT_LINES][BT_LEN];  // the lines, oldest first
extern i16 bt_level[BT_LINES];         // detail level: 0 events, 1 actions, 2 details, 10 spell casting
extern i32 highestbt;                  // index of the newest line, -1 when empty
extern i32 bt_offset;                  // lines the panel is scrolled back from the newest

// Appends a line (printf format, cut to 99 characters); a full log drops its oldest line.
void battletext(i32 level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void clearbattletext();
void drawbattletext();  // the panel, when fight_drawbattletext is set
void viewbattlelog();   // the whole log as a modal box
void battlekeyhelp();   // the list of battle keys as a modal box
// 1 when log lines are worth formatting: the battle is shown, or the debug log shows them.
i32 battlelogging();

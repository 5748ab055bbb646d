// The windowed game server's boxes: the port it listens on, and its status while it serves.
#pragma once

#include "base/short.h"

// The port typed into "Setup Server": 7272 for an empty answer; -1 on Cancel or after "Bad port
// number".
i32 askserverport();
// "New Game" (1) or "Load Game" (2) for the server; 0 on Cancel.
i32 askservergame();
// One frame of the status box in mode; "Quit" ends the program normally.
void serverstatusbox(i32 mode, i32 waitfor);

// The network client's screens: the network menu, the address and port, connecting and pinging,
// the shared set-up of a new game, entering a game under way, and the loop that waits for the
// player's turns, plays them and sends their results.
#pragma once

#include "base/short.h"

// The "Network" menu of the main menu: start a server or connect to one.
void networkscreen();
// The whole client side of a network game; returns when it has ended (1) or could not start (0).
i32 startclient();
// 1 connected, -1 cancelled.
i32 connecttoserver();
// 1 when the server answered with this version and sent its game status; -1 cancelled. A server
// of another version ends the program with status 1 after saying so.
i32 pingserver();
// Waits until packet number arrives (1, its fields left to read). text is shown in a box ("" none,
// "silent": no frames, 10 ms sleeps). After serverwait_ms without it the player may wait on or
// leave (0).
i32 waitforpacket(i32 number, const char* text);
// 1 when the game starts, -1 when the player quits or the game has ended.
i32 netchooseplayer();
// 1 when the player entered the game under way, -1 when he quits.
i32 netentergame();
// The turn loop; -1 when the game is over for this client or the player leaves.
i32 waitforturns();

// The game server: the set-up of a network game, the wait for each human player's turn result,
// and the requests of the clients, each accepted only from the connection that holds its slot.
#pragma once

#include "base/short.h"

inline constexpr const char* NETVERSION = "4.00";
inline constexpr i32 DEFAULTPORT = 7272;
inline constexpr i32 KEEPALIVE_MS = 10000;

// Server modes.
inline constexpr i32 SMODE_SETUP = 1;
inline constexpr i32 SMODE_LOADED = 2;
inline constexpr i32 SMODE_PLAYING = 3;
inline constexpr i32 SMODE_NAMES = 4;
inline constexpr i32 SMODE_OVER = 5;

// What the server needs of the game driver, registered at start-up (connectlayers); an unset hook
// refuses (0) or does nothing.
struct netgamehooks {
    void (*initvars)() = nullptr;
    i32 (*chooseyourgame)(i32 server) = nullptr;  // 1 when a new game is set up
    i32 (*start)(i32 server) = nullptr;           // runs the game
    i32 (*chooseclass)() = nullptr;               // the class chooser: a class, -1 random
    i32 (*chooseailevel)() = nullptr;             // the difficulty chooser: 1..10, -1 cancelled
};
extern netgamehooks nethook;

extern i32 netunique;      // random players get no class another player has (set-up setting)
extern i32 servermode;     // the mode of the running serverscreen, 0 outside it
extern i32 serverwaitfor;  // its awaited player, -1 none
extern i32 gamestatus;     // a client's view of the server's mode, from its first game status

// Runs the dedicated server until the program ends; a failure to start stops it through bug with
// its reason (a non-zero exit), so it never returns.
i32 startserver();
void serverscreen(i32 mode, i32 waitfor);
// One pass of the server loop; 1 when the loop is to return. Tests drive it directly.
i32 serverpass();
// Handles the current incoming packet as a request from connection con (serverpass, tests).
void serverhandle(i32 con);
i32 simulpossible();
void changecontrollers(i32 from, i32 to);
// 1 when connection con may act for slot p: the slot is a player slot held by con, or (in the
// set-up modes) held by no connection.
i32 slotbelongsto(i32 p, i32 con);

// The full unit record that carries a unit (and the commander whose body it is) between server
// and clients, and the client's senders that tell the server of each change the rules make. The
// senders send nothing unless the program is a network client.
#pragma once

#include "base/short.h"

inline constexpr i32 FULLUNIT_END = 9940;       // end marker of a record whose values all fit
inline constexpr i32 FULLUNIT_ENDWIDE = 9941;   // end marker followed by the wide values
inline constexpr i32 TERRAINANSWER_MS = 60000;  // longest wait for the server's terrain answer

// Appends unit u's record to the packet being built. A record whose afflictions or benefits use
// bits 32..63, or whose unit-effect values do not fit 16 bits, ends with FULLUNIT_ENDWIDE and
// then the high halves of aff and ben and the four effect values as ints, so nothing is cut.
void net_putfullunit(i32 u);
// Reads a record from the current packet into unit slot u (and its commander). The record is
// checked whole before anything is stored: 0 (nothing changed, logged) for a unit or commander
// number out of range, a bad end marker, a packet cut short, or a commander that another one's
// body already is; 1 when stored.
i32 net_getfullunit(i32 u);

// Client senders (packets 27, 31, 33, 39, 41, 43, 45, 47, 51, 55, 57, 59).
void sendmovetoserver(i32 p, i32 x, i32 y);
void sendscryingstoserver(i32 p);
void sendunitstoserver(i32 p, i32 n, const i32* units);
void sendunittoserver(i32 p, i32 u);
void killunitonserver(i32 p, i32 u);
void sendrichestoserver(i32 p);
void startsomethingonserver(i32 p, i32 what, i32 value);
void sendblessingstoserver(i32 p);
void deleteservershopitem(i32 p, i32 k);
i32 altergroundonserver(i32 p, i32 x, i32 y, i32 ground);
// Server: units back to p and its human team-mates (42), each connection once.
void sendupdatedunits(i32 p, const i32* units, i32 n);
// Server only: the living units of owner (-1 any) on (x, y), which the server's own rules placed
// there, to every human slot's connection (42), each connection once.
void serversendunitsinsquare(i32 x, i32 y, i32 owner);

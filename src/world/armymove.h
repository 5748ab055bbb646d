// Moving armies: one step of a commander and its followers with every check, the same step for a
// command group (the human player's orders), and gathering units into an army.
#pragma once

#include "base/short.h"

// Results of move and groupmove, in the order the checks run.
inline constexpr i32 MOVE_OK = 0;
inline constexpr i32 MOVE_NOCOMMANDER = -1;  // no such commander (or group)
inline constexpr i32 MOVE_SAMESQUARE = -2;
inline constexpr i32 MOVE_NOPLANE = -8;      // start or target on no plane
inline constexpr i32 MOVE_NOTADJACENT = -9;  // neither adjacent nor a usable portal; a group member may not move
inline constexpr i32 MOVE_NOPOINTS = -3;     // a unit of the army has no action point left
inline constexpr i32 MOVE_INSANEFIT = -4;
inline constexpr i32 MOVE_MAYNOTMOVE = -5;   // maymove refuses
inline constexpr i32 MOVE_MAYNOTENTER = -6;  // mayentersquare refuses
inline constexpr i32 MOVE_STATIONARY = -7;

// The checks of move, in its order, drawing nothing: MOVE_OK when cnr may step onto (x, y).
i32 movecheck(i32 cnr, i32 x, i32 y);
// The sentence a player is shown for a move result; nullptr for MOVE_OK.
const char* moverefusal(i32 result);
// One step of commander cnr and its followers onto (x, y): an adjacent square of the grid or the
// other end of a portal the owner knows; movecheck first. Pays the step, lets the square change the units, recounts
// both squares, takes the square or marks the battle, burns forests for burning armies and updates
// the owner's sight. The Void of another plane throws the army into the Void plane (table
// generator: x then y). MOVE_OK or the first failing check.
i32 move(i32 cnr, i32 x, i32 y);
// move for every commander of the group, none when a member of a group of two or more may not
// move; cancels the members' standing rituals and tells the server. The last member's result.
i32 groupmove(i32 group, i32 x, i32 y);
// The transfer order's check: nullptr when unit unr, alive and of cnr's owner, stands on the
// commander's square and is not his own body; else the sentence shown.
const char* joincheck(i32 cnr, i32 unr);
// The transfer order into an army: unr follows cnr when joincheck allows it; 1 when it does.
i32 joinarmy(i32 cnr, i32 unr);
// The transfer order out of an army: unr follows nobody and stays on its square.
void leavearmy(i32 unr);
// The guard order: unr stays on its square as a defender (on 1) or may be taken along (on 0).
void setguard(i32 unr, i32 on);
// The sentry order: every commander of player p in the group stands sentry (group -2), passed
// over when the commanders are cycled. Nothing for group < 0.
void setsentry(i32 p, i32 group);
// Unit unr follows cnr, with the mobile followers of the commander whose body unr is (of cnr's
// player); 1 plus the number brought along, 0 for a negative argument.
i32 pickupunit(i32 cnr, i32 unr);
// Living units following cnr, from comunitcache when known; 0 for cnr < 0.
i32 countcomunits(i32 cnr);

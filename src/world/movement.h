// Whether a commander may act and move, whether its army may enter a square and what the step
// costs, and the action points of units and armies with the two commands that leave the plane
// through the wall or by a tunnel.
#pragma once

#include "base/short.h"

inline constexpr i32 MPCOST_NOENTRY = 99;  // the army may not enter

// Action points the army of cnr pays to enter (x, y); 99 when it may not; 1 for an invalid
// commander. On Hades, a visitor's rebate is drawn from the table generator: only the move
// itself asks this.
i32 MPCOST(i32 cnr, i32 x, i32 y);
// The same cost for previews and way-finding, which must not move the dice: the Hades rebate is
// taken at its likeliest value (2).
i32 mpcostquery(i32 cnr, i32 x, i32 y);
// 1 if the army of cnr may enter (x, y).
i32 mayentersquare(i32 cnr, i32 x, i32 y);
// While one lives, the entry rules and step costs above list each commander's living members (its
// unit and followers) with their movement sets once, from one pass over the unit array, instead of
// scanning the array at every question: for passes that ask about many squares and change no army
// (a way-finding flood). No unit may join, leave, die or change items inside a scope (the checking
// builds compare every list with the array). Scopes nest; the outermost forgets the lists.
struct armyscope {
    armyscope();
    ~armyscope();
    armyscope(const armyscope&) = delete;
    armyscope& operator=(const armyscope&) = delete;
};
// 1 if commander cnr may act this turn (move or use a power).
i32 mayspec(i32 cnr);
// 1 if mayspec and every unit of the army has an action point left.
i32 maymove(i32 cnr);
// 0 if a living unit on (x, y) is not stationary, else 1 (also for an empty square).
i32 stationaryarmy(i32 x, i32 y);

// Allowance minus apused (may be negative); 0 for unr < 0.
i32 getunitapleft(i32 unr);
// getunitapleft of the commander's unit; 0 without a unit; fatal "gapl" for cnr >= 5,000.
i32 getapleft(i32 cnr);
// The least getunitapleft of the commander's unit and living followers; fatal "gaplwu" >= 5,000.
i32 getapleftwithunits(i32 cnr);
// apused += n, never below 0 nor past the 16-bit range; nothing outside 0..highestunit.
void useunitap(i32 unr, i32 n);
// The commander's unit, and with withfollowers every unit following cnr (alive or not), pays ap
// (negative gives back).
void usecomap(i32 cnr, i32 withfollowers, i32 ap);
// As usecomap, each unit paying its own allowance times months.
void usecomapmonths(i32 cnr, i32 withfollowers, i32 months);
// Every unit record on (x, y) of player (-1 any) with points left spends them all.
void useallap(i32 player, i32 x, i32 y);
// Plane reached from the commander's plane going up (1) or down (-1).
i32 tunneltargetplane(i32 cnr, i32 dir);
// Moves the army through the wall one plane up (1) or down (-1), paying 3 points; 1 done, 0 for an
// invalid commander or without the plane-shifting service.
i32 passwallcom(i32 cnr, i32 dir);
// Digs a tunnel one plane up (1) or down (-1) and moves the army through it, paying four months of
// points; both ends carry one new portal number. 1 done; 0, with nothing changed, for an invalid
// commander, one off the map, a target that is no other plane in use, without the plane-shifting
// service, or when no portal number is free; 0 as well when the army did not arrive (its start square then loses the
// number again).
i32 tunnelcom(i32 cnr, i32 dir);

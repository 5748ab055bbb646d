// The computer players' plan of each commander, kept beside the commander records, and the five
// plan functions that score targets for it: rally, friendly move, conquest, exploration and far
// exploration. Each returns its score (0 none) with the target in (x, y), (-1, -1) for none.
#pragma once

#include "base/short.h"

inline constexpr int MAXPLANCOMMANDERS = 5000;

// Plan codes.
inline constexpr i16 AIPLAN_REST = 0;
inline constexpr i16 AIPLAN_GO = 1;       // rally, friendly move or conquest
inline constexpr i16 AIPLAN_EXPLORE = 2;  // kept from round to round and month to month

extern i16 c_destx[MAXPLANCOMMANDERS];  // destination square; -1 none
extern i16 c_desty[MAXPLANCOMMANDERS];
extern i16 c_plan[MAXPLANCOMMANDERS];
extern i16 c_nbrofplans[MAXPLANCOMMANDERS];
extern i16 c_oldx[MAXPLANCOMMANDERS];
extern i16 c_oldy[MAXPLANCOMMANDERS];
extern i16 c_olddestx[MAXPLANCOMMANDERS];
extern i16 c_olddesty[MAXPLANCOMMANDERS];

// Class effects the plans read.
inline constexpr i32 fx_aiiron = 205;
inline constexpr i32 fx_aifungus = 212;
inline constexpr i32 fx_minepct = 216;
inline constexpr i32 fx_squareincome = 217;

// What the player of the commander now moving uses (set by moveallcomputercommanders).
extern i32 aiuse_s, aiuse_f, aiuse_h, aiuse_d, aiuse_w, aiuse_g, aiuse_i;

i32 aiplan_rally(i32 cnr, i32 str, i32* x, i32* y);
i32 aiplan_friendly(i32 cnr, i32 str, i32* x, i32* y);
i32 aiplan_conquer(i32 cnr, i32 str, i32* x, i32* y);
i32 aiplan_explore(i32 cnr, i32 str, i32* x, i32* y);
i32 aiplan_farexplore(i32 cnr, i32 str, i32* x, i32* y);
// Worth of the square for the commander's planned ritual: 0, 5 (cannot pay now) or 200 x level.
i32 aisquarescore(i32 cnr, i32 x, i32 y);

// Commanders of p other than cnr whose target is (x, y).
i32 countaiplans(i32 p, i32 x, i32 y, i32 cnr);
// 0: the plans answer their first tests for every square in one pass in the grid's order and
// weigh the squares passing them row by row, and countaiplans answers from the count of an
// aiplanscope (the fast form); 1: the plans walk the rows testing each square and countaiplans
// passes over the commanders. Both weigh the same squares in the same order and give the same
// plans and draws; the second is kept to check the first.
extern i32 aiplan_plainwalk;
// While one lives, countaiplans answers from a count of the commanders' targets made at its first
// question for a player and a commander, in place of a pass over every commander per square, and
// the plans read what the player knows and owns of each square and where armies stand from one
// pass over the grid made at their first question. No commander other than the one asked for may
// change its target or its owner inside it (the plans of a commander change its own target only),
// and no square its owner, its knowledge or its army. Scopes nest; the outermost one's end drops
// the count and the answers.
struct aiplanscope {
    aiplanscope();
    ~aiplanscope();
    aiplanscope(const aiplanscope&) = delete;
    aiplanscope& operator=(const aiplanscope&) = delete;
};
// Strength p remembers on the square (present strength for p < 0; the present one is stored when
// nothing is remembered).
i32 rememberedarmystrength(i32 p, i32 x, i32 y);
// 1 when an enemy army remembered within 3 squares is too strong for an army of strength str.
i32 threatenedloc(i32 p, i32 x, i32 y, i32 str);
// Refreshes p's memory: squares in sight now are remembered afresh, the others forgotten with
// chance 5 in 100 each.
void updateoldstr(i32 p);
// The strength and number of the unled units on (x, y) that cnr would pick up.
i32 rallystrength(i32 cnr, i32 x, i32 y, i32* men);

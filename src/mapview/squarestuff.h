// What the map shows on one square over its ground: the owner frame, markers for enchantments,
// portals, cut gold, scrying and map flags, the army token, and the human player's planned move.
#pragma once

#include "base/short.h"

inline constexpr i32 HUMANWAYMAX = 100;
// The human player's planned move, laid and walked by the human turn, drawn here.
extern i32 movesquarex, movesquarey;  // target square, -1 none
extern i32 humanwayx[HUMANWAYMAX], humanwayy[HUMANWAYMAX];  // the path; -1, -1 marks a point walked
extern i32 humanwaylen;                                     // points in use, 0 none

// Overlays and army token of square (x, y), which player p sees now, lower-left corner (sx, sy).
void drawsquarestuff(i32 p, i32 x, i32 y, f32 sx, f32 sy);
// The move target and path marks on square (x, y).
void drawgeneralsquarestuff(i32 p, i32 x, i32 y, f32 sx, f32 sy);
// Sprite nr of the misc sprite file over the square.
void drawmisc(f32 sx, f32 sy, i32 nr);

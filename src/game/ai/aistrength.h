// What a computer player weighs of an army on a square: its strength as another player perceives
// it and whether the player sees any of it.
#pragma once

#include "base/short.h"

// Strength of the living units of p's team (every unit for p = -1) on (x, y): the sum of their
// battle strengths, raised by half for each fortification of the square (walls, battlements,
// towers). 0 off the map. Stand-in for the battle rules' perceived strength, which also weighs
// what the watcher may be fooled by; until that exists the true strength of each unit is taken.
i32 aiarmystrength(i32 p, i32 x, i32 y);
// 1 when player sees a unit on (x, y): the square is in sight now (or scried) and a unit there is
// not hidden from the player. Stand-in for the map view's choice of the unit shown there.
i32 aiseesarmy(i32 player, i32 x, i32 y);
// The fortification count 0..3 of the square's terrain (walls, battlements, towers).
i32 aifortvalue(i32 x, i32 y);

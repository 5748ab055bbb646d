// The battlefield grid as far as the world rules ask about it: cells with their anchored unit and
// flags, the globals of the battle in progress, where a unit stands and the local leadership that
// raises morale in battle. The set-up of the grid and the fight itself come with the battle rules.
#pragma once

#include "base/short.h"
#include "gui/battleview.h"  // bgwidth, bgheight: the columns and rows in use

inline constexpr int BGMAXWIDTH = 512;  // columns of the grid
inline constexpr int BGMAXHEIGHT = 20;  // rows of the grid

// Cell flags.
inline constexpr u32 BG_BLOCKED = 0x1;     // wall, rock edge or boulder
inline constexpr u32 BG_BATTLEMENT = 0x2;  // cover and extra range for missiles and spells
inline constexpr u32 BG_POISON = 0x4;
inline constexpr u32 BG_FLAMES = 0x10;
inline constexpr u32 BG_MIRRORWALL = 0x20;
inline constexpr u32 BG_TORMENTWALL = 0x40;
inline constexpr u32 BG_TORMENTPOST = 0x80;
inline constexpr u32 BG_ROCK = 0x100;  // no unit may stand here

struct bgsquarerec {
    i32 unit;    // unit whose top-left cell this is, -1 none
    u32 flags;   // BG_ bits
    i16 ground;  // ground picture under the cell, -1 none
    i16 slidex;  // drawing offsets of a unit that just moved, thousandths of a cell
    i16 slidey;
};

extern bgsquarerec bgsquare[BGMAXWIDTH * BGMAXHEIGHT];  // cell (x, y) at x * BGMAXHEIGHT + y

extern i32 fight_active;           // at least 1 while a battle is fought
extern i32 fight_siege;            // non-zero in a siege battle
extern i32 fight_battlementrange;  // range added to missiles and spells from a battlement
extern i32 fight_winner;           // slot that won the last battle, -1 none

// Empties every cell (no unit, no flags, no ground) and sizes the grid to w x h.
void clearbattlefield(i32 w, i32 h);
// The unit anchored on the cell; -1 none or outside the grid.
i32 getbatunit(i32 x, i32 y);
// 1 and the unit's anchor cell when it stands on the grid, else 0 and (-1, -1); pointers may be null.
i32 getbatpos(i32 unr, i32* x, i32* y);
// The best local leadership (fx_localleadership, summed) of owner's own units within range 2 of the
// unit anchored on (x, y), the unit itself excluded; 0 when none or no unit is anchored there.
i32 leadershipnearby(i32 x, i32 y, i32 owner);

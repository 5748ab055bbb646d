// The battlefield grid as far as the world rules ask about it: cells with their anchored unit and
// flags, the globals of the battle in progress, where a unit stands and the local leadership that
// raises morale in battle. The set-up of the grid and the fight itself come with the battle rules.
#pragma once

#include "base/short.h"
#include "world/fortify.h"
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
extern i32 fight_winner;           // slot that won the last battle, -1 none, -2 nobody left

// Set by the battle driver for the battle in progress.
extern i32 fight_attacker, fight_defender;  // player slots of the two sides
extern i32 fight_xpos, fight_ypos;          // the contested world square
extern i32 fight_seed;                      // 0..99,999: all a replay needs to fight the battle again
extern i32 fight_spoils;                    // gold gathered from the slain
extern i32 battleloot[100];                 // items of the slain, paid out after the battle
extern i32 highestbattleloot;               // last used index of battleloot, -1 empty
// Set by calculatefort.
extern i32 fight_starvation;       // last round before starvation damage, 75..200
extern i32 fight_indoors;          // 1 indoors
extern i32 fight_ambush;           // 1 ambush
extern i32 fight_mine;             // 1 siege of a mountain fortress
extern i32 fight_boulders;         // boulder ridges 0..2
extern i32 fight_wallx;            // column of the outer wall, -1 none
extern i32 fight_battlementcover;  // cover on battlement cells
extern i32 fight_disguise;         // 1: disguised units are drawn as their disguise
extern i32 battleskipped;          // the viewer skipped the rest of a replay
extern i16 summonedmons[2500];     // summons made this battle by monster type, -1 blocked
extern i32 warturn;                // current round, from -15

// Every cell empty; the grid keeps its size (calculatefort sizes it).
void clearbattlefield();
// Builds the grid for world square (x, y): size, siege, ambush, indoors, walls, gates and ridges.
// mode 1 forces an indoor fight. Draws one value from the table generator and re-seeds it with that
// value at the end, so the layout depends only on the square.
void calculatefort(i32 x, i32 y, i32 mode);
void maketempman(i32 unr);  // marks a unit that exists for this battle only
i32 istempman(i32 unr);     // 0 for unr < 0
// Stops the program when a unit number on the grid is out of range or stands on two cells.
void fightbugcheck();

// Occupancy. Squeeze modes of unitfitshere: 0 alone on a free anchor cell; 1 over own smaller
// units; 2 over own units of equal size and others' smaller ones; 3 over smaller units of any side;
// 4 other units ignored; 5 as 2 without the panic test.
i32 unitinsquare(i32 x, i32 y);  // the unit covering the cell, -1 none
i32 bgsquareisfree(i32 x, i32 y, i32 unr);
i32 unitfitshere(i32 unr, i32 x, i32 y, i32 mode);
// What unitfitshere(unr, x, y, 4) asks of the unit (its size, and whether it may enter a wall cell,
// asked the first time a wall is met), found once for a search that asks it of many cells.
struct unitfloor {
    i32 unr, w, h;
    i8 wallok;  // -1 not asked yet
};
unitfloor unitfloorof(i32 unr);
// unitfitshere(f.unr, x, y, 4): the unit's cells lie on the field, none rock, a wall only if it may.
i32 floorfits(unitfloor& f, i32 x, i32 y);
i32 removefrombg(i32 unr);  // clears the unit's anchor cell; 1 if it was on the grid
i32 unitsoncolumn(i32 x);
i32 uppermostenemy(i32 player, i32 x);  // highest covered row of column x not on player's team, -1
i32 lowestenemy(i32 player, i32 x);     // lowest such row, -1
i32 getnearbyfx(i32 x, i32 y, i32 r, i32 code);
i32 safelocation(i32 unr, i32 x, i32 y);
i32 findfreepos(i32 unr, i32 x, i32 maxdist);  // a row of column x, -1 none
i32 findfreepos2(i32 unr, i32 x0, i32 y0, u32 flags, i32* x, i32* y);
// Stores the unit's anchor on the cell (no checks) and keeps the position cache.
void setbatunit(i32 unr, i32 x, i32 y);

// Distances: squared distance between closest cells; absdist the larger axis gap of that pair.
i32 targetrange2(i32 unr, i32 x, i32 y, i32* absdist);
i32 targetrange(i32 att, i32 t, i32* absdist);
i32 getcover(i32 t, i32 kind);

// Empties every cell (no unit, no flags, no ground) and sizes the grid to w x h.
void clearbattlefield(i32 w, i32 h);
// The unit anchored on the cell; -1 none or outside the grid.
i32 getbatunit(i32 x, i32 y);
// 1 and the unit's anchor cell when it stands on the grid, else 0 and (-1, -1); pointers may be null.
i32 getbatpos(i32 unr, i32* x, i32* y);
// The best local leadership (fx_localleadership, summed) of owner's own units within range 2 of the
// unit anchored on (x, y), the unit itself excluded; 0 when none or no unit is anchored there.
i32 leadershipnearby(i32 x, i32 y, i32 owner);
// Tells the occupancy queries that a unit on the grid changed its form (and so perhaps its size) or
// its side.
void bgchanged();
// Changes with every change of the grid, of a grid unit's form or of its side: answers computed
// from the grid stay good while it is the same.
u32 gridversion();
// unitwidth and unitheight of a unit anchored on the grid, from the cover cache during a battle.
i32 gridwidth(i32 unr);
i32 gridheight(i32 unr);
// During a battle: the units anchored on the grid (in no particular order) with their anchor cells, their
// number; -1 outside a battle.
i32 gridunitlist(const i32** units, const i32** xs, const i32** ys);
// The same units in grid order (rows outer, columns inner), sorted once per state of the grid; -1
// outside a battle. ys may be null.
i32 gridunitsinorder(const i32** units, const i32** xs, const i32** ys);
// The widths and heights of the units in that list, by unit number.
void gridsizes(const u8** w, const u8** h);
// The owners, widths and heights of the entries of that list, entry by entry; -1 outside a battle.
i32 gridlistextra(const i16** owners, const u8** w, const u8** h);
// The summed fx_poisonaura of a unit on the grid during a battle, as read when it was put there;
// -1 when not known.
i32 gridaura(i32 unr);
// How many units on the grid may frighten (fx_fear not 0 or the fear ability) during a battle; -1
// outside one.
i32 gridfear();
// How many units on the grid had no monster type (a negative one) when they were put there during a
// battle; -1 outside one. A change of form tells the grid (bgchanged), so this stays true.
i32 gridbadtypes();
// For a unit on the grid during a battle: 1 when its fx_chargedmirror is above 0, plus 2 when its
// fx_mirrorillusions is, as read when it was put there; -1 when not known.
i32 gridmirrors(i32 unr);

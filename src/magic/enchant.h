// Enchantments: lasting effects that rituals lay on squares, held in one table; a square holding
// one carries SPEC_ENCHANTED so that look-ups by square answer at once.
#pragma once

#include "base/short.h"
#include "world/enchkinds.h"

inline constexpr int MAXENCH = 100;


struct enchrec {
    i32 kind;   // 1..13; 0 free slot
    i32 unit;   // the unit that laid it
    i32 owner;  // that unit's owner when it was laid
    i32 rnr;    // the ritual that laid it
    i32 x;      // square; -2 global; -1 after removal
    i32 y;
    i32 power;
    i32 extra;
};

extern enchrec ench[MAXENCH];
extern i32 highestench;  // highest slot in use, -1 none
// The last slot to look at: highestench within the array.
i32 lastench();

// Lays an enchantment in the first free slot; its slot, or -1 (kind below 1, a square off the map
// other than the global (-2, -2), or the table full).
i32 newench(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr);
// 1 when newench would find a slot.
i32 enchroom();
// Live enchantments of the kind and owner (-1 any) on the square (x -999 any square, -2 global).
i32 countsquareench(i32 owner, i32 kind, i32 x, i32 y);
// Nearest square of the kind on the plane of (x, y) within the box of half-width r; 1 if found.
i32 getclosestench(i32 kind, i32 x, i32 y, i32 r, i32* ex, i32* ey);
// Rebuilds SPEC_ENCHANTED of every square from the table.
void updatesquareenchcache();
// countsquareench of the global enchantments (x = y = -2).
inline i32 countglobalench(i32 owner, i32 kind) { return countsquareench(owner, kind, -2, -2); }
// After player took (x, y): removes the enchantments there of owners outside player's team.
void checkenchconq(i32 player, i32 x, i32 y);
// The month's cleanup: removes every square enchantment whose square is owned (by a slot other
// than the independents', which stands for nobody) outside its owner's team; the number removed.
// Global enchantments are never removed.
i32 checkallench();
// What global enchantments add to a player's effect code: nothing.
i32 getglobalenchfx(i32 code, i32 sum);
// Turns the square's terrain into its ruined form (Plain for anything without one); 1 changed.
i32 destroyterr(i32 player, i32 x, i32 y);

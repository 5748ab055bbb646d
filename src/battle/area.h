// Areas of effect: the cells a strike of an area code covers, kept in eight lists by level so that a
// nested strike never overwrites the list being walked; the direction of lines and cracks; and the
// score of an area strike for target choice. Draws only from the table generator.
#pragma once

#include "base/short.h"

inline constexpr int AOELEVELS = 8;
inline constexpr int AOEMAX = 10240;  // entries of one list

struct aoecell {
    i32 x, y;
};
extern aoecell calcaoe_sq[AOELEVELS][AOEMAX];
extern i32 highestaoe[AOELEVELS];  // index of each list's last entry, -1 empty

// Fills list `level` with the cells a strike of area code aoe by unr aimed at (x, y) covers; their
// number. 0 for unr < 0 or a cell off the field; a level outside 0..7 is fatal.
i32 calcaoe(i32 unr, i32 x, i32 y, i32 aoe, i32 level);
i32 addaoe(i32 x, i32 y, i32 level);  // its index; -1 off the field or the list full
i32 getaoe(i32 x, i32 y, i32 level);  // 1 when the cell is listed
i32 adddir(i32 dir, i32* x, i32* y);  // one step in direction dir (mod 8); the direction 0..7
f32 dir2ang(i32 dir);                 // (2 - dir) x pi/4
// Score of a line of len cells from (x, y) (not scored) in direction dir for owner.
i32 getbeamscore(i32 owner, i32 x, i32 y, i32 len, i32 dir);
i32 getgoodbeamdir(i32 owner, i32 x, i32 y, i32 len);  // 1 + one draw per tie
// How good a strike of area code aoe by unr aimed at (x, y) would be; positive is good.
i32 aoescore(i32 unr, i32 x, i32 y, i32 aoe);

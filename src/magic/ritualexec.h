// Ritual execution: the cast state, the choice of the summon string and the walk of the effect
// list with its branch and targeting codes.
#pragma once

#include "base/short.h"

// The state of one cast (never kept after the call).
struct caststate {
    i32 cnr, u, p;      // caster: commander, its unit, the unit's owner
    i32 cx, cy;         // the caster's square
    i32 rnr;            // the ritual
    i32 lvl;            // the caster's largest level in the ritual's school
    i32 interactive;    // 1 when the caller passed x = -999 (a human picks targets)
    i32 tx, ty;         // target square
    i32 tplane;         // target plane
    i32 tunit;          // target unit, -1 none
    i32 selectfx;       // effect chosen by rfx_selectfx, 0 none
    i32 setplayer;      // owner of units summoned at the target
    i32 failplayer;     // owner of summons whose control fails
    i32 scale;          // summon scale in percent
    i32 countbonus;     // units added to every counted summon part
    i32 control;        // control chance of the summons (999 default)
    i32 portalnr;       // shared portal number of the cast, 0 before it is drawn
    i32 flagtreq;       // terrain requirement of rfx_flagifterr
    i32 pct;            // sacrifice level
    i32 result;         // 1, or 2 after rfx_closescreen
    i32 sendcom;        // the commander to send to the server after the cast, -1 none
    char summon[1000];  // chosen summon string, its terrain prefix removed
    i32 summonindex, summoncount;
};

// Casts rnr for commander cnr at (x, y) (x = -999: the player picks). pct is the sacrifice level;
// pay non-zero checks the payment before the walk and takes it after. 1 done, 2 done and the
// screen should close, 0 the payment failed, -1 bad arguments or caster, -2 no good target
// square, -3 no good target unit, -4 rfx_setufx without rfx_selectfx, -5 no mirror.
i32 executeritual(i32 cnr, i32 rnr, i32 x, i32 y, i32 pct, i32 pay);
// Picks the summon string of the cast into s.summon (table generator; see the summon-string rules).
void choosesummonstring(caststate& s);
// Performs one code of summoning, of the caster and units or of the world (v its entry's value):
// 1 performed, 0 not such a code, below 0 the cast aborts with that result.
i32 performritualcode(caststate& s, i32 code, i64 v);

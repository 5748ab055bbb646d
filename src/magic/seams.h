// Magic services the game driver and the rituals call that later work builds; each does the
// least its service asks and fakes no result.
#pragma once

#include "base/short.h"

struct caststate;


// The ritual codes of summoning, of the caster and units and of the world (performed in list
// order by executeritual). 1 performed, 0 not performed (a parameter), below 0 the cast aborts.
// None is performed yet: every code answers 0.
i32 performritualcode(caststate& s, i32 code, i64 value);
// Summoning at the caster with a control value, and at a square for an owner; count -1 makes one
// commander. Nothing is created yet.
void summoning2(i32 unit, const char* name, i32 control, i32 count, i32 failowner);
void farsummoning(i32 unit, const char* name, i32 count, i32 owner, i32 x, i32 y);
// Interactive targeting of a human's cast: a cancelled pick gives (-1, -1) / -1, as now always.
void ritualchooselocation(const char* prompt, i32* x, i32* y);
i32 ritualchooseunit(const char* prompt, i32 x, i32 y);
void ritualcenterview(i32 x, i32 y);
void ritualcentercom(i32 cnr);
// A network server learns the changed caster; nothing without a network game.
void ritualsendcaster(i32 p, i32 unr);
// The ritual of mastery a library gives a unit (ritual schools); nothing yet.
void performmastery(i32 unr);



// Services of the turn rules that later work builds; each does nothing (or answers 0) until then.
i32 destroyterr(i32 player, i32 x, i32 y);                  // 0: no terrain is destroyed yet
i32 checkallench();                                         // 0: no enchantment is removed yet

// The human player's ritual screens: the special-powers entry, the list of known rituals with
// their costs, the sacrifice level and the repeat flag, a ritual's information box, and the row
// and portrait builders the other power screens share.
#pragma once

#include "base/short.h"

// GUI ids of the ritual screen.
inline constexpr i32 RITSCREEN_EXIT = 1;
inline constexpr i32 RITSCREEN_SLIDER = 2;       // the sacrifice slider and the repeat toggle
inline constexpr i32 RITSCREEN_CASTABLE = 1000;  // + ritual number: a row that can be cast here
inline constexpr i32 RITSCREEN_REFUSED = 3000;   // + ritual number: a row that cannot
inline constexpr i32 RITSCREEN_PORTRAIT = 9;

// The commander's special powers: the priests' screen for priests of El, else the ritual screen.
void specscreen(i32 cnr);
// Runs until the player leaves or a cast closes it.
void ritualscreen(i32 cnr);
// The information box of one ritual.
void ritualinfoscreen(i32 rnr);
// One row: the text (dimmed when disabled), up to two costs, the action points when not 1, and a
// required monster's picture, in icon columns of 40 GUI pixels ending at x.
void AddBoxRitual2(i32 id, f32 x, i32 tabs, const char* text, i32 kind1, i32 amount1, i32 kind2, i32 amount2,
                   const char* tip, i32 ap, i32 enabled, i32 mnr, const char* mnrname);
inline void AddBoxRitual(i32 id, f32 x, const char* text, i32 kind1, i32 amount1, i32 kind2, i32 amount2,
                         const char* tip, i32 ap) {
    AddBoxRitual2(id, x, 2, text, kind1, amount1, kind2, amount2, tip, ap, id > 0, -1, "");
}
// The commander's name line and picture (a click reports RITSCREEN_PORTRAIT).
void AddPortrait(i32 cnr);
// The line a caster who senses the dead reads about the corpses of its square; "" for others.
void sensedeadline(i32 cnr, char* buf, i32 n);

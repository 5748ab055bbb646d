// Turn statistics and the score graphs: once a month every player slot's citadels, commanders,
// army strength and size, strongest unit type and income are recorded, and the score-graph screen
// draws one coloured line per player over the months played. The records are saved with the game.
#pragma once

#include "base/short.h"

inline constexpr i32 MAXSTATTURNS = 1000;  // turns 0..999 are recorded
inline constexpr i32 STATSLOTS = 21;
inline constexpr i32 STATINCOMES = 13;

// The statistics of one game turn, each field an array over the player slots.
struct turnstatrec {
    i16 controller[STATSLOTS];           // the slot's controller code when recorded
    i16 citadels[STATSLOTS];             // citadels owned
    i16 commanders[STATSLOTS];           // commanders that have a unit
    i32 strength[STATSLOTS];             // summed strength of the living units
    i32 army[STATSLOTS];                 // living units
    i32 strongest[STATSLOTS];            // monster type of the strongest living unit, -1 none
    i32 income[STATINCOMES][STATSLOTS];  // monthly income of resource kinds 0..12
};

extern turnstatrec turnstat[MAXSTATTURNS];  // indexed by gameturn; written by updatestatistics
extern char graphplayeractive[STATSLOTS];   // 1 a slot's line is shown in the score graphs

// What the statistics take from the game layers above the map view; registered at start-up
// (src/game/layers.cpp). Unset: 0.
struct stathooks {
    i32 (*countcitadels)(i32 p);
    i32 (*playerstrength)(i32 p);
};
extern stathooks stathook;

// 1 when slot p takes part in the score graphs and the saved statistics: its controller is human,
// computer, beaten, out or a network client's mark.
i32 statslot(i32 p);
// Records turn gameturn (nothing past turn 999); called at the start of a game and at each month's
// end after gameturn advanced.
void updatestatistics();
i32 strongestunit(i32 p);  // monster type of p's strongest living unit (first strictly best), -1
// The score-graph screen. flag 0: modal, returns -1 when left. flag non-zero: one frame for a
// caller with its own loop; -1 when "Ok" was chosen, else 0.
i32 viewgraphs(i32 flag);
// The graph area's drawing callback (GUI pixels, y up); kind 10 strength, 12 citadels, 100 + k
// the income of kind k.
void drawgraphcb(f32 x, f32 y, f32 w, f32 h, i32 kind);
// The recorded value of the kind for slot p in turn t (0 for an unknown kind).
i32 graphvalue(i32 t, i32 p, i32 kind);

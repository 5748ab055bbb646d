// The scenes the frame benchmarks and the frame tests share: the GUI screen of about 50,000 areas
// and the 100-figure battle with its running steps. Each file keeps its own window, clock and
// checks; these only build what is drawn.
#pragma once

#include "base/short.h"

namespace scenes {

// The benchmarks' 800 x 600 GL window, opened once, with the data directory's font and sprites
// and the terrain, monster and item tables loaded; false without a display or a window.
bool benchwindow();

// 495 lines of 100 small items in one box that shows them all: rectangles, text items and a
// button in every line, 49,508 areas with the box's own. Without text (withtext false) every item
// is a rectangle: one GL state for the whole screen. The caller resets the GUI first.
void guiscreen(bool withtext = true);

// The battle of 100 figures on a 30 x 20 field: 50 a side in five columns, Spearmen and Archers
// in turn, facing each other, in the players' colours; the log cleared and given loglines lines,
// the view over an 800 x 600 screen at the scale that fits the field.
void battle(i32 loglines);

// Three arrows in flight from the left front to the right one (flywep 0 .. 2).
void battlearrows();
// The arrows gone.
void endbattlearrows();
// What battle, battlearrows and runningbattle made, gone: the arrows, the floating texts, the log
// and the field.
void endbattle();

// One frame's changes of a running battle (frame k, a round of 16 frames): 16 figures on both
// fronts slide a step towards their cells or strike, the arrows fly on, a damage number rises from
// a figure every fourth frame, and the log grows every eighth. The floating texts are not moved.
void runningbattle(i32 k);

// Draws a glow and a smoke particle of the normal layer until the background loader has both
// particle textures (at most about 5 s), leaving no particle; whether it has them.
bool particletextures();

// A new random world of w x h squares and four computer players of level 3, made as the new-game
// set-up makes it (text-only while it is made) from the seed; player 0 sees what its start gives
// it, and the map shows player 0's view with no picture or shown unit left from before.
void newworld(i32 w, i32 h, u32 seed);

}  // namespace scenes

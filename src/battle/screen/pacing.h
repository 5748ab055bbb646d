// The battle screen's geometry and pacing: the mapping between battlefield cells and GUI pixels,
// the zoom, the layout of the view and the log panel, the step pause `Pause` that pumps frames of
// a shown battle, the battle keys and the five speed buttons.
#pragma once

#include "base/short.h"
#include "gui/battleview.h"

extern f32 fight_screenx, fight_screeny;                    // lower left corner of the battle view (GUI pixels)
extern f32 fight_screenw, fight_screenh;                    // size of the battle view
extern f32 fight_logx, fight_logy, fight_logw, fight_logh;  // the battle log panel
extern i32 fight_drawground;                                // 1 draws the ground picture, 0 a dark plain background
extern i32 fight_drawgrid;                                  // 1 draws the cell grid
extern i32 fight_drawtokens;      // 0 no owner token, 1 token, 2 token, health bar, poison and item marks
extern i32 fight_drawbattletext;  // 1 draws the battle log panel
extern i32 guixpos_pause, guixpos_play, guixpos_ff, guixpos_fff, guixpos_skip, guiypos_pause;  // speed buttons
extern i32 battlepaused;   // 1 while the player holds the battle
extern i32 pausereleased;  // 1 once no mouse button has been seen down since the last press
extern i32 fight_replay;   // 1 while a replay file is fought

// The unit information screen a right click on a figure opens; set by the game, unset: nothing.
extern void (*battle_showstats)(i32 unr, i32 p);

// Cell (x, y) to the screen position of its lower left corner.
void armypos2screencoord(i32 x, i32 y, f32* sx, f32* sy);
// The cell under a screen point, (-1, -1) when none; a point on a boundary belongs to the cell to
// its right or above.
void screencoord2armypos(f32 sx, f32 sy, i32* x, i32* y);
// The unit's anchor cell on the screen; a unit not on the field gets cell (-1, -1).
void unit2screencoord(i32 unr, f32* sx, f32* sy);
i32 screencoord2unit(f32 sx, f32 sy);  // the unit covering the cell under the point, -1 none
// fit 0 holds the player's zoom between the whole-cell fit and twice that; else fits the height
// and centres a narrow field (moved 100 pixels right).
void setfightscale(i32 fit);
void placebattleframes(i32 showlog);  // the view over the whole GUI screen, the log panel with showlog
// Spends us microseconds drawing frames of the shown battle (the time owed below one frame is kept
// for the next call); returns at once without drawing when nothing is shown or the game runs
// unattended. Never changes the game state or the table generator.
void Pause(i32 us);
void pressspeedcontrol(i32 button, f32 mx, f32 my);  // the speed buttons, one action per press
void PauseRelease();                                 // a button still held from the screen before is no click
i32 fightspeedup();                                  // 1 normal and slow, 2 fast, 4 fastest
// Acts on a battle key's shortcut id (1 .. 12, as Pause binds them); for tests and the pump.
void battlekey(i32 id);
// Forgets the pump's clock, owed time and wheel count (a new battle screen, or a test).
void resetpause();

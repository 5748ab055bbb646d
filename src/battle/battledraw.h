// The battle screen as the frame loop and the battle camera call it: the battlefield frames, the
// fighters, missiles, the battle log and information, and the floating battle texts.
#pragma once

#include "base/short.h"

// The battle frame of frame mode 2, in order: the frames and ground, the back particles, the grid
// and figures, the missiles, the log panel and the speed buttons; what did not change since the
// last frame is put back from a kept picture.
void drawbattlescreen(i32 dt);
// The window kept across battle frames, for a frame loop whose driver keeps the back buffer
// across the swap (gui_keepwindow). After its last draw over the battle frame, with the draws
// since drawbattlescreen queued (BatchBegin), the frame loop calls battleframedone; then, instead
// of clearing the window for the next frame, battlekeepwindow: true when the next
// drawbattlescreen may begin with the window as this frame left it (no clear, nothing drawn
// before it), drawing again only where its picture changes. False: clear the window as always.
void battleframedone();
// While the draws after the battle frame are bounded: closes the rectangle of those since the
// last call, so that apart draws count apart (the floating texts call it around each text).
void battleoverdraw();
bool battlekeepwindow();
extern i32 fight_windowleft;                         // frames that began with the window left as it was (for tests)
void drawbattleframes(i32 showlog);                  // the frame and the battleground; the log panel when showlog is 1
void drawallmen(i32 player, i32 commander, i32 dt);  // the fighters; dt in milliseconds
void drawallflywepspr();                             // flying missiles
void drawbattletext();                               // the battle-log panel
void drawbattleinfo();                               // speed and pause controls, battle information
void updateallftexts(f32 dt);                        // moves and ages the floating texts; dt in seconds
void drawallftexts();
void translateallftext(f32 dx, f32 dy);  // shifts every floating text by (dx, dy) GUI pixels

// The battle screen as the frame loop calls it. Until the battle screen is built there is no
// battlefield to draw and no floating text to move: every function here does nothing.
#include "battle/battledraw.h"

void drawbattleframes(i32 showlog) { (void)showlog; }

void drawallmen(i32 player, i32 commander, i32 dt) {
    (void)player;
    (void)commander;
    (void)dt;
}

void drawallflywepspr() {}
void drawbattletext() {}
void drawbattleinfo() {}
void updateallftexts(f32 dt) { (void)dt; }
void drawallftexts() {}

void translateallftext(f32 dx, f32 dy) {
    (void)dx;
    (void)dy;
}

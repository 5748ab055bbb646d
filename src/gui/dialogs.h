// The standard dialogs: a status notice shown for a while, message boxes, a yes/cancel question,
// number and text inputs, a choice between two options and a colour palette. Each builds its box,
// runs the frame loop over whatever the screen behind it shows, and returns the answer.
#pragma once

#include "base/short.h"

// A status box without buttons for at least ms milliseconds (at least one frame); a negative ms
// shows at most one box per frame time; an empty fmt shows the previous text again. Text-only:
// the text is logged (ms >= 0).
void bulletin2(i32 ms, const char* fmt, ...) DVH4_PRINTF(2, 3);
void boxmsgtext(const char* title, const char* fmt, ...) DVH4_PRINTF(2, 3);  // wrapped text and "Ok"
void boxmsg(const char* fmt, ...) DVH4_PRINTF(1, 2);                         // text and "Ok"; text-only: printed
i32 confirmchoice(const char* fmt, ...) DVH4_PRINTF(1, 2);                   // 1 "Yes", 0 "Cancel"
// The number typed; -1 on "Cancel", -2 when the field was left empty.
i32 boxvalue(const char* title, const char* fmt, ...) DVH4_PRINTF(2, 3);
// Edits buf (at most maxlen bytes, cut to 42, terminator included): 1 "Ok", 0 "Cancel" (buf emptied).
i32 inputbox(const char* title, char* buf, i32 maxlen, i32 cancel);
i32 inputboxspr(i32 sprfile, i32 spr, char* buf, i32 maxlen, i32 cancel, const char* fmt, ...) DVH4_PRINTF(6, 7);
i32 choicebox2(const char* title, const char* text1, const char* text2, i32 cancel);  // 1, 2; 0 "Cancel"
i32 choosecolor(f32* r, f32* g, f32* b);  // 1 with the colour written, 0 on "Cancel"

// One pass of the palette box: the 144 swatches (ids 100 to 243) and "Cancel" (2), centred.
void colorpalettebox();
// The colour of swatch i (0 .. 143: row i / 12, column i mod 12) of the palette.
void palettecolor(i32 i, f32* r, f32* g, f32* b);

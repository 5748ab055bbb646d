// Keyboard shortcuts and the typing of text into input fields: binding keys to button ids,
// firing them, and the editing of the field that has the focus (UTF-8 text, cursor at its end).
#pragma once

#include "base/short.h"

inline constexpr i32 SHORTCUT_CTRL = 100000;  // added to the key of a Ctrl shortcut
inline constexpr i32 SHORTCUT_ALT = 200000;   // added to the key of an Alt shortcut

extern i32 gui_keypress;   // first key code read this frame, -1 none
extern i32 gui_oldkey[4];  // second to fifth key codes read this frame, -1 none

extern i32 activeinput;  // the input field area (type 11 or 33) that receives typing; -1 none
extern i32 inputpos;     // byte position of the cursor in that field's text, always at its end

// Each returns the slot used, -1 when none is left. AddShortcut refuses ids below 1 and binds the
// back key too when key is the escape key; the other three take any id.
i32 AddShortcut(i32 id, i32 key);
i32 AddCtrlShortcut(i32 id, i32 key);
i32 AddAltShortcut(i32 id, i32 key);
i32 AddReleaseShortcut(i32 id, i32 key);

// The id of the first shortcut that key code k fires, taking the held Ctrl and Alt keys into
// account; 0 none.
i32 GUIShortcutKey(i32 k);
// The id of the first release shortcut whose key is up; 0 none.
i32 GUIReleaseShortcut();

// Writes the UTF-8 bytes that typing code inserts, zero-terminated, into dest (at least 3 bytes):
// returns 1 for a character of two bytes, 0 for one byte or for a key that inserts nothing (dest
// is then empty: control codes and the keys of SDL's key symbols 256 to 349 that are no character).
i32 keycode2utf8(i32 code, char* dest);
i32 Numpad2Number(i32 code);       // key pad digits and comma to '0' .. '9' and '.'
i32 utf8charstart(const char* p);  // 1 when *p begins a UTF-8 character
void storekeypress(i32 code);      // records a key code read this frame

// Gives the input field area the focus; its text stays and the cursor goes to its end.
void GUIFocusInput(i32 area);
// Handles key code k for the field that has the focus (Return, Tab, deleting, typing); returns
// the id that ends the input pass (the field's enter id or the Return shortcut), else 0.
i32 GUIInputKey(i32 k);

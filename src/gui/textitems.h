// Text box items: lines of text split to the box width (plain, clickable, coloured, dimmed, larger
// or smaller, cut to a length, on a coloured background), two- and three-row cells, raised text,
// check boxes, radio buttons, labelled input fields and the three-tab header. Text arguments are
// printf formats with their arguments; each adder returns the index of the (last) item it added,
// -1 when none could be added.
#pragma once

#include "gui/gui.h"

// font: 0 the GUI font, 1 the decorative font, 2 the text font. One text item per line of text no
// wider than maxw GUI pixels (text is taken as it is, not as a format).
i32 AddBoxItemStatic2(i32 id, f32 maxw, i32 font, const char* text);
i32 AddBoxItemStatic(i32 id, f32 maxw, const char* text);

i32 AddBoxItem(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);
i32 AddBoxItemFancy(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);
i32 AddBoxItemFix(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);    // tidied by fixstring
i32 AddBoxItemHuge(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);   // 1.25 times the item size
i32 AddBoxItemLarge(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);  // 1.125 times
i32 AddBoxItemSmall(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);  // 0.8 times
// The last line gets the colour; a component of -1 takes the GUI text colour's.
i32 AddBoxItemCol(i32 id, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(6, 7);
i32 AddBoxItemDark(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);  // the text colour at half alpha
i32 AddBoxItemDyn(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);   // dimmed when id is 0
// Cut to the first line that fits len GUI pixels.
i32 AddBoxItemLen(i32 id, f32 len, const char* fmt, ...) DVH4_PRINTF(3, 4);
i32 AddBoxItemColLen(i32 id, f32 r, f32 g, f32 b, f32 a, f32 len, const char* fmt, ...) DVH4_PRINTF(7, 8);
// Raised text: the last line drawn scale times as high, lifted by lift of its height.
i32 AddBoxSuperItem(i32 id, f32 r, f32 g, f32 b, f32 a, f32 scale, f32 lift, const char* fmt, ...) DVH4_PRINTF(8, 9);
i32 AddBoxItemBG(i32 id, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(6, 7);

// Cells of rows separated by a newline; the layout splits them. id2 and id3 are the later rows' ids.
i32 AddBoxRows(i32 id, i32 id2, const char* fmt, ...) DVH4_PRINTF(3, 4);
i32 AddBoxRowsCol(i32 id, i32 id2, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(7, 8);
i32 AddBoxRows3(i32 id, i32 id2, i32 id3, const char* fmt, ...) DVH4_PRINTF(4, 5);

// A check box bound to the caller's int: a click flips it and reports id.
i32 AddBoxToggle(i32 id, i32* flag, const char* fmt, ...) DVH4_PRINTF(3, 4);
// A component of -1 keeps the GUI text colour's.
i32 AddBoxToggleCol(i32 id, i32* flag, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) DVH4_PRINTF(7, 8);
// A radio button; a shaded one cannot be clicked. The screen acts on the id a click reports.
i32 AddBoxRadioShade(i32 id, i32 chosen, i32 shaded, const char* fmt, ...) DVH4_PRINTF(4, 5);
i32 AddBoxRadio(i32 id, i32 chosen, const char* fmt, ...) DVH4_PRINTF(3, 4);
// A labelled field editing buffer (maxlen bytes, terminator included); Return reports enterid
// when it is not 0. labelw -1 measures the label.
i32 AddBoxInput(char* buffer, i32 maxlen, i32 enterid, f32 labelw, const char* fmt, ...) DVH4_PRINTF(5, 6);

// A three-tab header in an enclosure; the tabs report id, id + 1 and id + 2, and the tab active
// (0 to 2, -1 none) is drawn on a plate. Returns the enclosure's start item.
i32 AddBoxModeTab3(i32 id, f32 width, i32 active, const char* text1, const char* text2, const char* text3);

i32 FindChar(const char* s, char c);  // index of the first c in s, -1 none

// Tooltip texts attached to the box item or GUI area added last.
#include <cstdarg>
#include <cstdio>

#include "gui/gui.h"
#include "gui/format.h"

namespace {

// Takes the next popup slot for a formatted text (cut to 599 characters); -1 when the table is full.
i32 newpopup(const char* text) {
    if (highestpopup >= MAXPOPUPS - 1) return -1;
    i32 p = ++highestpopup;
    strcut(popup[p].text, sizeof popup[p].text, text);
    return p;
}

// The item that a tooltip added now belongs to: the last one that is neither a tab nor a back
// marker, so that a tooltip after AddBoxTab or BackPart goes to the item before them.
i32 popupitem() {
    i32 i = highestboxitem;
    while (i > 0 && (boxitem[i].type == BOX_TAB || boxitem[i].type == BOX_BACK)) i--;
    return i;
}

i32 boxpopup(f32 w, f32 h, const char* fmt, va_list ap) {
    char buf[2000];
    guivformat(buf, sizeof buf, fmt, ap);
    if (highestpopup >= MAXPOPUPS - 1 || highestboxitem < 0) return -1;
    i32 p = newpopup(buf);
    BoxItemsChanged();
    boxitemrec& b = boxitem[popupitem()];
    b.popup = p;
    if (w != -1) b.w = w;
    if (h != -1) b.h = h;
    return p;
}

}  // namespace

i32 AddBoxPopup(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    i32 p = boxpopup(-1, -1, fmt, ap);
    va_end(ap);
    return p;
}

i32 AddBoxPopupSize(f32 w, f32 h, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    i32 p = boxpopup(w, h, fmt, ap);
    va_end(ap);
    return p;
}

i32 AddGUIPopup(const char* fmt, ...) {
    char buf[2000];
    GUIFORMAT(buf, sizeof buf, fmt);
    if (highestpopup >= MAXPOPUPS - 1 || highestguiarea < 0) return -1;
    i32 p = newpopup(buf);
    guiarearec& g = guiarea[highestguiarea];
    g.popup = p;
    if (g.id == 0) g.id = GUIID_HOVER;
    return p;
}

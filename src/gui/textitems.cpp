// Text box items and the labelled controls.
#include "gui/textitems.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/font.h"
#include "base/platform.h"
#include "base/textutil.h"
#include "gui/draw.h"
#include "gui/format.h"

namespace {

// Text lines and labelled controls are written into boxitem slots, to be laid out at the current
// boxsize. The variadic functions format into a local buffer and hand it down: plain text goes to
// AddBoxItemStatic2, which adds one item per split line, while rows and toggles go to rowsitem and
// toggleitem. Each item's width is measured before UpdateBoxWidth is called. The globals boxsize,
// boxnewline and the column counters steer the layout, so functions that change boxsize for one
// item put it back. An item that could not be added is reported as -1.
const char* fontfileof(i32 font) {
    if (font == 1) return guifontfile1;
    if (font == 2) return guifontfile2;
    return guifontfile;
}

// The labelled controls take the next slot themselves and set only their own fields.
i32 nextslot() {
    // highestboxitem is the last index in use, so the last slot that can be given out is
    // MAXBOXITEMS - 1. The slot is not cleared: callers must set whatever an earlier item may have
    // left in it.
    if (highestboxitem >= MAXBOXITEMS - 1) return -1;
    BoxItemsChanged();
    return ++highestboxitem;
}

void setcolour(boxitemrec& it, const f32* c) { it.r = c[0], it.g = c[1], it.b = c[2], it.a = c[3]; }

// Colours item i; a component of -1 takes the GUI text colour's.
i32 colouritem(i32 i, f32 r, f32 g, f32 b, f32 a) {
    // A failed add passes straight through, so an adder's result can be given here unchecked.
    if (i < 0) return i;
    boxitemrec& it = boxitem[i];
    it.r = r == -1 ? guitextcol[0] : r;
    it.g = g == -1 ? guitextcol[1] : g;
    it.b = b == -1 ? guitextcol[2] : b;
    it.a = a == -1 ? guitextcol[3] : a;
    return i;
}

// Width at the item size in the GUI font.
f32 labelwidth(const char* text) { return StrLength2(text, boxsize, guifontfile); }

i32 scaled(i32 id, f32 scale, const char* text) {
    // Splitting and measuring read the global boxsize, so it is changed around the call: 16 at a
    // scale of 1.25 lays the text out at 20.
    f32 saved = boxsize;
    boxsize = saved * scale;
    i32 r = AddBoxItemStatic2(id, maxboxwidth, 0, text);
    boxsize = saved;
    return r;
}

// The wider of the first row and the rest after its newline, at the item size in the GUI font.
f32 widerrow(const char* text) {
    // Only the first newline divides the text; whatever follows it is measured as one piece.
    const char* nl = strchr(text, '\n');
    if (!nl) return labelwidth(text);
    char first[250];
    size_t n = static_cast<size_t>(nl - text);
    // A first row longer than 249 bytes is measured by its first 249, leaving room for the closing
    // zero.
    if (n > sizeof first - 1) n = sizeof first - 1;
    memcpy(first, text, n);
    first[n] = 0;
    f32 a = labelwidth(first), b = labelwidth(nl + 1);
    return a > b ? a : b;
}

i32 rowsitem(i32 id, i32 id2, i16 type, const f32* col, const char* text) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.id = id;
    it.id2 = id2;
    it.type = type;
    it.h = boxsize;
    setcolour(it, col);
    strcut(it.text, sizeof it.text, text);
    // Measured from the stored text, after any cut. A widest row of 200 gives an item 100 wide, or
    // about 67 for BOX_ROWS3.
    it.w = (type == BOX_ROWS ? 0.5f : 0.333f) * widerrow(it.text);
    UpdateBoxWidth();
    return i;
}

i32 toggleitem(i32 id, i32* flag, const f32* col, const char* label) {
    i32 i = nextslot();
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.type = BOX_TOGGLE;
    it.id = id;
    // The item keeps the pointer, not the flag's value, so the flag must outlive the item.
    it.var = flag;
    strcut(it.text, sizeof it.text, label);
    it.w = labelwidth(it.text) + 20;
    it.h = boxsize;
    setcolour(it, col);
    // This slot came from nextslot rather than AddBox, so these fields are set by hand.
    it.popup = -1;
    it.viseffect = 0;
    it.newline = static_cast<i16>(boxnewline);
    UpdateBoxWidth();
    return i;
}

}  // namespace

// A 3,000-byte buffer named buf holding the formatted text.
#define FORMAT(buf, fmt) \
    char buf[3000];      \
    GUIFORMAT(buf, sizeof buf, fmt)

i32 AddBoxItemStatic2(i32 id, f32 maxw, i32 font, const char* text) {
    if (!text) text = "";
    // With several columns each call fills one cell. The first cell clears boxnewline and later
    // ones tab to their column: with gui_tab at 200, the second and third start at 200 and 400.
    if (gui_columns > 1) {
        if (gui_columnoffs == 0) {
            boxnewline = 0;
        } else {
            AddBoxTab(static_cast<f32>(gui_columnoffs * gui_tab));
        }
    }
    // SplitText is given window pixels while items are in GUI units: on a window twice the GUI's
    // width, a maxw of 300 is split at 600.
    f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    i32 n = SplitText(fontfileof(font), sy * boxsize * fontscale, gui_printmode, text, sx * maxw, TEXT_FOREIGN);
    i32 last = -1;
    for (i32 k = 0; k < n; k++) {
        i32 i = AddBox();
        if (i < 0) continue;
        boxitemrec& it = boxitem[i];
        strcut(it.text, sizeof it.text, split_text[k]);
        it.id = id;
        it.w = labelwidth(it.text);
        // A text item carries its font number in sprnr.
        it.sprnr = static_cast<i16>(font);
        it.type = BOX_TEXT;
        setcolour(it, guitextcol);
        UpdateBoxWidth();
        last = i;
    }
    if (gui_columns > 1) {
        // The column advances once per call, however many lines the text made; after the last
        // column a new row begins and the count returns to 0.
        if (gui_columnoffs + 1 < gui_columns) {
            gui_columnoffs++;
        } else {
            SetBoxNewline(1);
            gui_columnoffs = 0;
        }
    }
    // The index of the last line added, or -1 if none was. Callers that recolour or retype the
    // result therefore change that line alone.
    return last;
}

i32 AddBoxItemStatic(i32 id, f32 maxw, const char* text) { return AddBoxItemStatic2(id, maxw, 0, text); }

i32 AddBoxItem(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return AddBoxItemStatic2(id, maxboxwidth, 0, buf);
}

i32 AddBoxItemFancy(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return AddBoxItemStatic2(id, maxboxwidth, 1, buf);
}

i32 AddBoxItemFix(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    fixstring(buf, 0);
    return AddBoxItemStatic2(id, maxboxwidth, 0, buf);
}

i32 AddBoxItemHuge(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return scaled(id, 1.25f, buf);
}

i32 AddBoxItemLarge(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return scaled(id, 1.125f, buf);
}

i32 AddBoxItemSmall(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return scaled(id, 0.8f, buf);
}

i32 AddBoxItemCol(i32 id, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return colouritem(AddBoxItemStatic2(id, maxboxwidth, 0, buf), r, g, b, a);
}

i32 AddBoxItemDark(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    // The text is already formatted, so it goes through "%s"; passed as the format, a percent sign
    // in it would be read again.
    return AddBoxItemCol(id, -1, -1, -1, 0.5f, "%s", buf);
}

i32 AddBoxItemDyn(i32 id, const char* fmt, ...) {
    FORMAT(buf, fmt);
    // An id of 0 gives half alpha, any other id full alpha.
    return AddBoxItemCol(id, -1, -1, -1, id == 0 ? 0.5f : 1.0f, "%s", buf);
}

i32 AddBoxItemLen(i32 id, f32 len, const char* fmt, ...) {
    char buf[1000];
    GUIFORMAT(buf, sizeof buf, fmt);
    // The limit is given in multiples of the text size: a len of 200 at boxsize 20 becomes 10.
    return AddBoxItemStatic2(id, maxboxwidth, 0, CutText(buf, len / boxsize));
}

i32 AddBoxItemColLen(i32 id, f32 r, f32 g, f32 b, f32 a, f32 len, const char* fmt, ...) {
    char buf[1000];
    GUIFORMAT(buf, sizeof buf, fmt);
    return colouritem(AddBoxItemStatic2(id, maxboxwidth, 0, CutText(buf, len / boxsize)), r, g, b, a);
}

i32 AddBoxSuperItem(i32 id, f32 r, f32 g, f32 b, f32 a, f32 scale, f32 lift, const char* fmt, ...) {
    FORMAT(buf, fmt);
    i32 i = colouritem(AddBoxItemStatic2(id, maxboxwidth, 0, buf), r, g, b, a);
    if (i >= 0) {
        // Made as ordinary text first, then turned into BOX_SUPERTEXT, with scale and lift carried
        // in value and value2.
        boxitem[i].type = BOX_SUPERTEXT;
        boxitem[i].value = scale;
        boxitem[i].value2 = lift;
    }
    return i;
}

i32 AddBoxItemBG(i32 id, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    FORMAT(buf, fmt);
    AddBoxTab(0);
    // The colour is the rectangle's; the text added after it keeps the GUI text colour. The
    // rectangle is maxboxwidth wide, the width the text is split at.
    AddBoxRect(0, maxboxwidth, r, g, b, a);
    BackPart(1.0f);
    return AddBoxItem(id, "%s", buf);
}

i32 AddBoxRows(i32 id, i32 id2, const char* fmt, ...) {
    char buf[999];
    GUIFORMAT(buf, sizeof buf, fmt);
    return rowsitem(id, id2, BOX_ROWS, guitextcol, buf);
}

i32 AddBoxRowsCol(i32 id, i32 id2, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    char buf[999];
    GUIFORMAT(buf, sizeof buf, fmt);
    const f32 col[4] = {r, g, b, a};
    return rowsitem(id, id2, BOX_ROWS, col, buf);
}

i32 AddBoxRows3(i32 id, i32 id2, i32 id3, const char* fmt, ...) {
    char buf[1000];
    GUIFORMAT(buf, sizeof buf, fmt);
    i32 i = rowsitem(id, id2, BOX_ROWS3, guitextcol, buf);
    if (i >= 0) boxitem[i].id3 = id3;
    return i;
}

i32 AddBoxToggle(i32 id, i32* flag, const char* fmt, ...) {
    char buf[999];
    GUIFORMAT(buf, sizeof buf, fmt);
    return toggleitem(id, flag, guitextcol, buf);
}

i32 AddBoxToggleCol(i32 id, i32* flag, f32 r, f32 g, f32 b, f32 a, const char* fmt, ...) {
    char buf[999];
    GUIFORMAT(buf, sizeof buf, fmt);
    // A component of -1 is replaced here because toggleitem stores the colour just as it gets it.
    f32 col[4] = {guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3]};
    const f32 want[4] = {r, g, b, a};
    for (int k = 0; k < 4; k++) {
        if (want[k] != -1) col[k] = want[k];
    }
    return toggleitem(id, flag, col, buf);
}

i32 AddBoxRadioShade(i32 id, i32 chosen, i32 shaded, const char* fmt, ...) {
    char buf[999];
    GUIFORMAT(buf, sizeof buf, fmt);
    i32 i = nextslot();
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.type = BOX_RADIO;
    // A shaded button gets id 0 in place of its own, besides the halved alpha below.
    it.id = shaded ? 0 : id;
    strcut(it.text, sizeof it.text, buf);
    it.w = labelwidth(it.text) + 20;
    it.h = boxsize;
    // radiow keeps the widest button so far, cut to a whole number: 90.7 is stored as 90.
    if (it.w > static_cast<f32>(radiow)) radiow = static_cast<i32>(it.w);
    it.value = chosen ? 1.0f : 0.0f;
    it.var = nullptr;
    it.popup = -1;
    it.viseffect = 0;
    it.newline = static_cast<i16>(boxnewline);
    setcolour(it, guitextcol);
    // Must follow setcolour, which would overwrite the halved alpha.
    if (shaded) it.a *= 0.5f;
    UpdateBoxWidth();
    return i;
}

i32 AddBoxRadio(i32 id, i32 chosen, const char* fmt, ...) {
    FORMAT(buf, fmt);
    return AddBoxRadioShade(id, chosen, 0, "%s", buf);
}

i32 AddBoxInput(char* buffer, i32 maxlen, i32 enterid, f32 labelw, const char* fmt, ...) {
    char buf[1000];
    GUIFORMAT(buf, sizeof buf, fmt);
    i32 i = nextslot();
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.type = BOX_INPUT;
    it.id = GUIID_INPUT;
    strcut(it.text, sizeof it.text, buf);
    f32 lw = labelwidth(it.text);
    it.h = boxsize;
    // Allows 0.7 of the text size per character: boxsize 20, maxlen 10 and a label 50 wide give
    // 140 + 50 + 20 = 210.
    it.w = boxsize * static_cast<f32>(maxlen) * 0.7f + lw + 20;
    it.value = static_cast<f32>(enterid);
    // A labelw of -1 takes the label's measured width; the item's full width above uses the
    // measured one either way.
    it.value2 = labelw == -1 ? lw : labelw;
    it.max = maxlen;
    // The item points at the caller's buffer, which must stay valid as long as the item does.
    it.var = buffer;
    it.popup = -1;
    it.viseffect = 0;
    it.newline = static_cast<i16>(boxnewline);
    setcolour(it, guitextcol);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxModeTab3(i32 id, f32 width, i32 active, const char* text1, const char* text2, const char* text3) {
    StartBoxEnclosure(1);
    AddBoxSpace(5);
    boxnewline = 0;
    f32 third = width / 3;
    // A negative active leaves out the highlight. Otherwise it is added before the labels, at its
    // third: width 300 and active 1 put it at 100.
    if (active >= 0) {
        AddBoxTab(width * static_cast<f32>(active) / 3);
        // The width factor is relative to boxsize: a third of 100 at boxsize 20 gives 5.
        AddBoxTGA(0, boxsize > 0 ? third / boxsize : 1, 0, "%s/guiborder4.tga", guipath);
    }
    const char* texts[3] = {text1, text2, text3};
    for (i32 k = 0; k < 3; k++) {
        const char* t = texts[k] ? texts[k] : "";
        f32 tk = labelwidth(t);
        // Centres the label in its third: with thirds of 100, a label 40 wide in the middle one
        // starts at 100 + 30 = 130. The labels get the ids id, id + 1 and id + 2.
        AddBoxTab(static_cast<f32>(k) * third + (third - tk) / 2);
        AddBoxItemStatic2(id + k, third, 0, t);
    }
    boxnewline = 1;
    SetBoxNewline(1);
    return EndBoxEnclosure();
}

i32 FindChar(const char* s, char c) {
    if (!s) return -1;
    // Stops at the closing zero before comparing it, so looking for a zero character gives -1.
    for (i32 i = 0; s[i]; i++) {
        if (s[i] == c) return i;
    }
    return -1;
}

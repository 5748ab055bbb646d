// Box items that are not text, and the running width and height of the box being built.
#include <cstdio>
#include <cstring>

#include "base/spritedraw.h"
#include "base/sprites.h"
#include "gui/gui.h"
#include "gui/layout.h"

// Queues the non-text items of the box being built and keeps its running size. An adder takes a
// slot, fills in type, size and contents, then calls UpdateBoxWidth, which reads the newest item,
// so width and height must be set before that call. The sprite adders fetch their sprite on the
// way. BoxHeight turns a range of queued items into a height, holding in storedh what the open
// line has already contributed, and HighestScrollbarPos derives the scroll range from that height.
f32 storedh = 0;

namespace {

f32 clamp01(f32 v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Takes a slot with the defaults and the current item size; -1 when the table is full.
i32 newitem(i16 type, i32 id) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitem[i].type = type;
    boxitem[i].id = id;
    // The height defaults to boxsize; an adder that needs another, such as AddBoxInputBox,
    // overwrites it before UpdateBoxWidth runs.
    boxitem[i].h = boxsize;
    return i;
}

void setcolour(boxitemrec& b, f32 r, f32 g, f32 bl, f32 a) {
    b.r = r;
    b.g = g;
    b.b = bl;
    b.a = a;
}

// Tinted sprites are fetched and drawn modulated by their colour.
i32 tintmode(i32 mode) { return mode == 4 ? 14 : mode; }

// The colour of a tinted sprite; a green of exactly 1 is kept as 0.99 unless the tint is white.
void tint(i32 i, f32 r, f32 g, f32 b, f32 a) {
    // Alpha counts as part of white: (1, 1, 1, 1) keeps its green of 1, while (1, 1, 1, 0.5) is
    // stored with 0.99.
    bool white = r == 1.0f && g == 1.0f && b == 1.0f && a == 1.0f;
    setcolour(boxitem[i], r, g == 1.0f && !white ? 0.99f : g, b, a);
}

// Width over height of the sprite, so 64 by 32 gives 2. The fetch comes before the size is read,
// and a height of 0 is replaced by 1 to avoid dividing by zero.
f32 spriteaspect(i32 sprfile, i32 sprnr, i32 mode) {
    FetchSprite(sprfile, sprnr, mode);
    f32 sh = static_cast<f32>(SpriteHeight(sprfile, sprnr));
    return static_cast<f32>(SpriteWidth(sprfile, sprnr)) / (sh > 0 ? sh : 1);
}

// The item counts as a square of boxsize in the line, whatever the sprite measures. The size goes
// into value, and sizedsprite in the conversion later scales by it: at size 40, a sprite 60 pixels
// wide is drawn 1.5 times boxsize wide.
i32 spritesized(i16 type, i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size) {
    i32 i = newitem(type, id);
    if (i < 0) return -1;
    FetchSprite(sprfile, sprnr, mode);
    boxitemrec& b = boxitem[i];
    b.sprfile = static_cast<i16>(sprfile);
    b.sprnr = static_cast<i16>(sprnr);
    b.alphamode = static_cast<i16>(mode);
    b.w = b.h = boxsize;
    b.value = static_cast<f32>(size);
    b.text[0] = 0;
    UpdateBoxWidth();
    return i;
}

i32 sizedcol(i16 type, i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size, f32 r, f32 g, f32 b, f32 a) {
    // The mode is mapped before the call because spritesized both fetches the sprite with it and
    // stores it in the item.
    i32 i = spritesized(type, id, sprfile, sprnr, tintmode(mode), size);
    if (i >= 0) tint(i, r, g, b, a);
    return i;
}

i32 sizedvis(i16 type, i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size, i32 effect) {
    i32 i = spritesized(type, id, sprfile, sprnr, mode, size);
    if (i >= 0) boxitem[i].viseffect = static_cast<i16>(effect);
    return i;
}

// Spaces and lines take the next slot themselves and set only their own fields.
i32 spaceitem(i16 type, f32 h, f32 w) {
    // This path does not go through AddBox, so it checks the table limit itself and has to call
    // BoxItemsChanged before it takes the slot. It sets no colour; AddBoxLine, which needs one,
    // adds it afterwards.
    if (highestboxitem >= MAXBOXITEMS - 1) return -1;
    BoxItemsChanged();
    boxitemrec& b = boxitem[++highestboxitem];
    b.id = 0;
    b.type = type;
    b.h = h;
    b.w = w;
    b.var = nullptr;
    b.viseffect = 0;
    b.newline = static_cast<i16>(boxnewline);
    b.text[0] = 0;
    b.popup = -1;
    return highestboxitem;
}

// Ends the open line: boxwidth keeps the widest line so far, and the next line starts from zero.
void closeline() {
    if (boxlinewidth > boxwidth) boxwidth = boxlinewidth;
    boxlinewidth = 0;
}

}  // namespace

i32 AddBoxIntSlider2(i32 id, f32 w, i32 min, i32 max, i32 subtype, i32* value, f32 r, f32 g, f32 b, f32 a, i32 look,
                     i32 scale) {
    // An id of 0 selects the general GUIID_SLIDER, which AddBoxIntSlider and AddBoxFloatSlider
    // rely on.
    i32 i = newitem(BOX_INTSLIDER, id == 0 ? GUIID_SLIDER : id);
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.w = w;
    setcolour(it, r, g, b, a);
    it.subtype = static_cast<i16>(subtype);
    it.min = min;
    it.max = max;
    // Only the pointer is kept, and the conversion reads through it later, so the variable must
    // outlive the box.
    it.var = value;
    it.sprnr = static_cast<i16>(look);
    // Factor from the slider's own range to the scale: max 50 with scale 200 gives 4. A max below
    // 1 is divided as 1.
    it.value2 = static_cast<f32>(scale) / static_cast<f32>(max < 1 ? 1 : max);
    UpdateBoxWidth();
    return i;
}

// Passing max as the scale makes the factor 1 for any max of at least 1.
i32 AddBoxIntSlider(f32 w, i32 min, i32 max, i32 subtype, i32* value, f32 r, f32 g, f32 b, f32 a, i32 look) {
    return AddBoxIntSlider2(0, w, min, max, subtype, value, r, g, b, a, look, max);
}

i32 AddBoxFloatSlider(f32 w, i32 min, i32 max, i32 n, f32* value, f32 r, f32 g, f32 b, f32 a, i32 look) {
    (void)n;
    // The item is first built as an int slider on this placeholder, then var and type are switched
    // together below. They must match, because the conversion picks an i32 or f32 read by the
    // type.
    static i32 placeholder;
    i32 i = AddBoxIntSlider2(0, w, min, max, 1, &placeholder, r, g, b, a, look, max);
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.min = min;
    it.max = max;
    it.var = value;
    it.type = BOX_FLOATSLIDER;
    it.subtype = 1;
    return i;
}

i32 AddBoxTex(i32 id, f32 aspect, i32 texture, i32 mode) {
    i32 i = newitem(BOX_TEX, id);
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    // The aspect is width over height, so 2 makes the item twice as wide as boxsize.
    b.w = boxsize * aspect;
    b.texture = texture;
    b.alphamode = static_cast<i16>(mode);
    b.text[0] = 0;
    UpdateBoxWidth();
    return i;
}

i32 AddBoxTexCol(i32 id, f32 aspect, i32 texture, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    i32 i = newitem(BOX_TEX, id);
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.w = boxsize * aspect;
    it.texture = texture;
    it.alphamode = static_cast<i16>(mode);
    it.text[0] = 0;
    setcolour(it, r, g, b, a);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxRect(i32 id, f32 w, f32 r, f32 g, f32 b, f32 a) {
    i32 i = newitem(BOX_RECT, id);
    if (i < 0) return -1;
    boxitem[i].w = w;
    setcolour(boxitem[i], r, g, b, a);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxRectLowPrio(i32 id, f32 w, f32 r, f32 g, f32 b, f32 a) {
    i32 i = newitem(BOX_RECT, id);
    if (i < 0) return -1;
    boxitem[i].w = w;
    setcolour(boxitem[i], r, g, b, a);
    boxitem[i].value2 = -500;  // the layout turns it into the area's priority
    UpdateBoxWidth();
    return i;
}

i32 AddBoxSquare(i32 id, f32 r, f32 g, f32 b, f32 a) { return AddBoxRect(id, boxsize, r, g, b, a); }

i32 AddBoxRectCallback(i32 id, f32 w, i32 n, guicallback callback) {
    i32 i = newitem(BOX_CALLBACK, id);
    if (i < 0) return -1;
    boxitem[i].w = w;
    boxitem[i].callback = callback;
    // The number travels in a float field, which holds whole numbers exactly up to 16777216.
    boxitem[i].value = static_cast<f32>(n);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxSquareCallback(i32 id, i32 n, guicallback callback) { return AddBoxRectCallback(id, boxsize, n, callback); }

// Shared by the three plain bars. The fraction is stored as given, so limiting it is up to the
// caller.
static i32 baritem(i16 type, i32 id, f32 w, f32 value, f32 r, f32 g, f32 b, f32 a) {
    i32 i = newitem(type, id);
    if (i < 0) return -1;
    boxitem[i].w = w;
    setcolour(boxitem[i], r, g, b, a);
    boxitem[i].value = value;
    UpdateBoxWidth();
    return i;
}

i32 AddBoxProgressbar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a) {
    // Limited to 0 to 1 before it is stored, so 1.3 becomes a full bar.
    return baritem(BOX_PROGRESS, id, w, clamp01(fraction), r, g, b, a);
}

i32 AddBoxBar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a) {
    return baritem(BOX_BAR, id, w, clamp01(fraction), r, g, b, a);
}

i32 AddBoxHBar(i32 id, f32 w, f32 fraction, f32 r, f32 g, f32 b, f32 a) {
    // Unlike the two bars above, this one passes its fraction on without limiting it.
    return baritem(BOX_HBAR, id, w, fraction, r, g, b, a);
}

// Builds the item for a sprite with a text and one or two bars. The values are shares from 0 to 1:
// the conversion draws value and 1 - value as two adjoining rectangles and does not limit them.
static i32 spritebar(i16 type, i32 id, f32 w, i32 sprfile, i32 sprnr, i32 mode, const char* text, f32 alpha, f32 value,
                     f32 value2) {
    i32 i = newitem(type, id);
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.w = w;
    b.sprfile = static_cast<i16>(sprfile);
    b.sprnr = static_cast<i16>(sprnr);
    b.alphamode = static_cast<i16>(mode);
    // The text is copied and cut to the item's buffer, and a null text becomes empty. Just the
    // alpha is set below; the other colour parts stay as AddBox left them.
    strcut(b.text, sizeof b.text, text ? text : "");
    b.a = alpha;
    b.value = value;
    b.value2 = value2;
    UpdateBoxWidth();
    return i;
}

i32 AddBoxSpriteTextBar(i32 id, f32 w, i32 sprfile, i32 sprnr, i32 mode, const char* text, f32 alpha, f32 value) {
    return spritebar(BOX_SPRITEBAR, id, w, sprfile, sprnr, mode, text, alpha, value, 0);
}

i32 AddBoxSpriteTextBars(i32 id, f32 w, i32 sprfile, i32 sprnr, i32 mode, const char* text, f32 alpha, f32 value,
                         f32 value2) {
    return spritebar(BOX_SPRITEBARS, id, w, sprfile, sprnr, mode, text, alpha, value, value2);
}

i32 AddBoxSprite(i32 id, i32 sprfile, i32 sprnr, i32 mode) {
    i32 i = newitem(BOX_SPRITE, id);
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.sprfile = static_cast<i16>(sprfile);
    b.sprnr = static_cast<i16>(sprnr);
    b.alphamode = static_cast<i16>(mode);
    // Height stays boxsize and the width follows the sprite's proportions, so a sprite of 64 by 32
    // takes twice boxsize.
    b.w = boxsize * spriteaspect(sprfile, sprnr, mode);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxSpriteCol(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    i32 i = AddBoxSprite(id, sprfile, sprnr, tintmode(mode));
    if (i >= 0) tint(i, r, g, b, a);
    return i;
}

i32 AddBoxSpriteColShrink(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a, f32 shrink) {
    // Mapped first, since both the stored mode and the fetch inside spriteaspect use it.
    mode = tintmode(mode);
    i32 i = newitem(BOX_SPRITESHRINK, id);
    if (i < 0) return -1;
    boxitemrec& it = boxitem[i];
    it.sprfile = static_cast<i16>(sprfile);
    it.sprnr = static_cast<i16>(sprnr);
    it.alphamode = static_cast<i16>(mode);
    it.value = shrink;
    // Only the width is shrunk here. The height stays boxsize so the line keeps its full height,
    // and the conversion shrinks and centres the sprite vertically.
    it.w = boxsize * spriteaspect(sprfile, sprnr, mode) * shrink;
    tint(i, r, g, b, a);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxSpriteShrink(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 shrink) {
    // A white tint keeps its green of 1, but mode 4 still becomes 14 on this path.
    return AddBoxSpriteColShrink(id, sprfile, sprnr, mode, 1, 1, 1, 1, shrink);
}

i32 AddBoxSpriteSize(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size) {
    return spritesized(BOX_SPRITESIZE, id, sprfile, sprnr, mode, size);
}

i32 AddBoxSpriteSizeCent(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 size) {
    return spritesized(BOX_SPRITESIZECENT, id, sprfile, sprnr, mode, size);
}

i32 AddBoxSprite100(i32 id, i32 sprfile, i32 sprnr, i32 mode) {
    return AddBoxSpriteSize(id, sprfile, sprnr, mode, 100);
}
i32 AddBoxSprite80(i32 id, i32 sprfile, i32 sprnr, i32 mode) { return AddBoxSpriteSize(id, sprfile, sprnr, mode, 80); }
i32 AddBoxSprite80Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    return sizedcol(BOX_SPRITESIZE, id, sprfile, sprnr, mode, 80, r, g, b, a);
}
i32 AddBoxSprite60(i32 id, i32 sprfile, i32 sprnr, i32 mode) { return AddBoxSpriteSize(id, sprfile, sprnr, mode, 60); }
i32 AddBoxSprite50(i32 id, i32 sprfile, i32 sprnr, i32 mode) { return AddBoxSpriteSize(id, sprfile, sprnr, mode, 50); }
i32 AddBoxSprite50Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    return sizedcol(BOX_SPRITESIZE, id, sprfile, sprnr, mode, 50, r, g, b, a);
}
i32 AddBoxSprite40(i32 id, i32 sprfile, i32 sprnr, i32 mode) { return AddBoxSpriteSize(id, sprfile, sprnr, mode, 40); }
i32 AddBoxSprite40Col(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    return sizedcol(BOX_SPRITESIZE, id, sprfile, sprnr, mode, 40, r, g, b, a);
}
i32 AddBoxSprite40Vis(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 effect) {
    return sizedvis(BOX_SPRITESIZE, id, sprfile, sprnr, mode, 40, effect);
}
i32 AddBoxSprite30(i32 id, i32 sprfile, i32 sprnr, i32 mode) { return AddBoxSpriteSize(id, sprfile, sprnr, mode, 30); }
i32 AddBoxSprite50Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode) {
    return AddBoxSpriteSizeCent(id, sprfile, sprnr, mode, 50);
}
i32 AddBoxSprite40Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode) {
    return AddBoxSpriteSizeCent(id, sprfile, sprnr, mode, 40);
}
i32 AddBoxSprite40CentCol(i32 id, i32 sprfile, i32 sprnr, i32 mode, f32 r, f32 g, f32 b, f32 a) {
    return sizedcol(BOX_SPRITESIZECENT, id, sprfile, sprnr, mode, 40, r, g, b, a);
}
i32 AddBoxSprite40CentVis(i32 id, i32 sprfile, i32 sprnr, i32 mode, i32 effect) {
    return sizedvis(BOX_SPRITESIZECENT, id, sprfile, sprnr, mode, 40, effect);
}
i32 AddBoxSprite30Cent(i32 id, i32 sprfile, i32 sprnr, i32 mode) {
    return AddBoxSpriteSizeCent(id, sprfile, sprnr, mode, 30);
}

i32 AddBoxSpace(f32 h) {
    // The width of 1 is nominal; what matters is the height, which BoxHeight counts as 1.1 h.
    i32 i = spaceitem(BOX_VSPACE, h, 1);
    if (i >= 0) UpdateBoxWidth();
    return i;
}

i32 AddBoxHSpace(f32 w) {
    i32 i = spaceitem(BOX_HSPACE, boxsize, w);
    if (i >= 0) UpdateBoxWidth();
    return i;
}

i32 AddBoxLine() {
    // Counts as just one boxsize of width so that it does not widen the box; the conversion
    // stretches it over the whole frame.
    i32 i = spaceitem(BOX_LINE, boxsize / 2, boxsize);
    if (i < 0) return -1;
    setcolour(boxitem[i], guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3] / 2);
    UpdateBoxWidth();
    return i;
}

i32 AddBoxInputBox(i32 enterid, char* buffer, i32 maxlen) {
    i32 i = newitem(BOX_INPUTBOX, 0);
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    // The caller's buffer is referenced, not copied, and read again at conversion, so it has to
    // stay valid while the box is in use.
    b.var = buffer;
    b.h = 12 * boxsize;
    // Estimates 0.7 boxsize per character, capped at maxboxwidth: 30 characters at boxsize 20 ask
    // for 420.
    f32 w = static_cast<f32>(maxlen) * boxsize * 0.7f;
    b.w = w < maxboxwidth ? w : maxboxwidth;
    b.value = static_cast<f32>(enterid);
    // Height of one text line, which the conversion uses to step the lines down inside the
    // twelve-line box.
    b.value2 = boxsize;
    b.max = maxlen;
    setcolour(b, guitextcol[0], guitextcol[1], guitextcol[2], guitextcol[3]);
    UpdateBoxWidth();
    return i;
}

// Must run once per item, right after it is filled in: it looks only at the newest item, and a
// second call would count that item twice.
void UpdateBoxWidth() {
    if (highestboxitem < 0) return;
    const boxitemrec& b = boxitem[highestboxitem];
    // An item with newline set counts as a line of its own.
    if (b.newline) closeline();
    // A tenth of the height is added as a gap, so an item 100 wide and 20 high takes 102.
    boxlinewidth += b.w + 0.1f * b.h;
    if (b.newline) closeline();
}

// Height of the items first to last, with each line counted at 1.1 times an item height. A
// negative first starts at 0, a last beyond the table stops at the newest item, and an empty range
// gives 0. Verbose only adds logging.
f32 BoxHeight(i32 first, i32 last, i32 verbose) {
    if (last < first) return 0;
    i32 start = first < 0 ? 0 : first;
    storedh = 0;
    f32 total = 0;
    for (i32 i = start; i <= last && i <= highestboxitem; i++) {
        const boxitemrec& b = boxitem[i];
        f32 d = 0;
        // Types from 100 up take no height and leave the open line as it is.
        if (b.type >= 100) {
            d = 0;
        } else if (b.newline) {
            // A line is as high as the item that ends it.
            d = 1.1f * b.h - storedh;
            // The subtraction above swaps the provisional height for the final one. An inline item
            // of height 20 adds 22; if an item of height 30 then ends the line, it adds 33 - 22 =
            // 11, for 33 in total. A lower last item gives a negative step.
            storedh = 0;
        } else if (storedh == 0 && b.type != BOX_LEFTALIGN && b.type != BOX_CENTRE && b.type != BOX_BACK) {
            // The first inline item opens the line and counts for it provisionally; further inline
            // items add nothing. Alignment and back items are left out so that they cannot open a
            // line.
            storedh = 1.1f * b.h;
            d = storedh;
        }
        if (verbose) Dbg_printf("  boxitem %d, type %d, h %.1f\n", i, b.type, d);
        total += d;
    }
    if (verbose) Dbg_printf("Boxheight %d - %d = %.1f\n", start, last, total);
    return total;
}

f32 HighestScrollbarPos() {
    // What the scrollbar of window 0 measures: its own items against the box height it was made
    // with, in whole units; while it is still being built, the items queued so far.
    f32 content = 0, limit = maxboxheight;
    // A contenth of 0 means no stored height, so it is measured from the window's items.
    if (highestwindow >= 0) {
        const windowrec& w = window[0];
        content = w.contenth != 0 ? w.contenth : BoxHeight(w.first, w.last, 0);
        limit = windowsettings[0].maxboxheight;
    } else {
        content = BoxHeight(0, highestboxitem, 0);
    }
    f32 range = content - limit;
    // The cast drops the fraction, so content 250.7 in a limit of 200 gives 50. Content that fits
    // gives 0, never a negative position.
    return range > 0 ? static_cast<f32>(static_cast<i32>(range)) : 0;
}

// How each box item type becomes its GUI area or areas once the layout has placed it.
#include <cmath>
#include <cstring>

#include "base/font.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "gui/layout.h"
#include "gui/input.h"

namespace {

// Turns a placed box item into what the GUI draws. ConvertBoxArea receives an area that already
// has its position and size, and picks the treatment by item type: some types adjust that area in
// place, others add further areas for text rows, bars or frames. Since y grows upwards, rows are
// laid out from the top by subtracting heights. The frame record is shared by the conversions, and
// a part item changes its width, so the order of items matters.
f32 round_even(f32 v) { return std::nearbyint(v); }

// A further text row of a row item, below the first: same x and w, the item's font, colour and
// popup, and the given id.
void addrow(const guiarearec& first, const boxitemrec& it, f32 y, i32 id, i16 priority, const char* text, size_t len) {
    // When no area is free the row is simply left out.
    i32 a = NewGUIArea();
    if (a < 0) return;
    guiarearec& g = guiarea[a];
    g.type = GUI_TEXT;
    g.x = first.x;
    g.w = first.w;
    g.y = round_even(y);
    g.h = first.h;
    g.priority = priority;
    g.id = id;
    g.texture = it.texture;
    g.var = it.var;
    g.sprfile = it.sprfile;
    g.sprnr = it.sprnr;
    g.popup = it.popup;
    g.max = it.max;
    g.r = it.r, g.g = it.g, g.b = it.b, g.a = it.a;
    // One character is kept free for the closing zero, which is written by hand because a middle
    // row ends at a newline, not at a zero.
    if (len > GUIAREATEXT - 1) len = GUIAREATEXT - 1;
    char* t = GUIAreaOwnText(a);
    memcpy(t, text, len);
    t[len] = 0;
}

// The first row of a row item's text, up to its first newline at p, as the area's own text.
void firstrow(i32 area, const boxitemrec& it, size_t p) {
    // The item's text holds all the rows, so the area gets its own copy that stops before the
    // newline.
    if (p > GUIAREATEXT - 1) p = GUIAREATEXT - 1;
    char* t = GUIAreaOwnText(area);
    memcpy(t, it.text, p);
    t[p] = 0;
}

void tworows(i32 area, const boxitemrec& it) {
    guiarearec& g = guiarea[area];
    g.type = GUI_TEXT;
    g.h = it.h / 2;
    g.priority = 500;
    // Moves the first row to the upper half: an item at y 100 with height 40 gets rows at 120 and
    // 100. Text without a newline stays in the upper half alone.
    g.y = round_even(g.y + g.h);
    const char* nl = strchr(it.text, '\n');
    if (!nl) return;
    firstrow(area, it, static_cast<size_t>(nl - it.text));
    const char* rest = nl + 1;
    addrow(g, it, g.y - g.h, it.id2, 500, rest, strlen(rest));
}

void threerows(i32 area, const boxitemrec& it) {
    guiarearec& g = guiarea[area];
    g.type = GUI_TEXT;
    g.h = it.h / 3;
    // An item at y 100 with height 60 gets rows at 140, 120 and 100, each 20 high.
    g.y = round_even(g.y + 2 * g.h);
    const char* nl = strchr(it.text, '\n');
    if (!nl) return;
    firstrow(area, it, static_cast<size_t>(nl - it.text));
    const char* second = nl + 1;
    const char* nl2 = strchr(second, '\n');
    // Without a second newline, the remaining text is the second row and no third one is added.
    size_t len2 = nl2 ? static_cast<size_t>(nl2 - second) : strlen(second);
    addrow(g, it, g.y - g.h, it.id2, 0, second, len2);
    if (nl2) addrow(g, it, g.y - 2 * g.h, it.id3, 0, nl2 + 1, strlen(nl2 + 1));
}

void slider(guiarearec& g, const boxitemrec& it) {
    g.min = it.min;
    g.max = it.max;
    g.var = it.var;
    g.subtype = it.subtype;
    // The track begins 10 GUI pixels after the label.
    g.trackx = g.x + StrLength2(it.text, it.h, guifontfile) + 10;
    f32 cur = 0;
    if (it.var) {
        // The item type decides how the pointer is read, so var must point to an i32 for an int
        // slider and to an f32 for a float slider. A null var counts as 0.
        cur = it.type == BOX_INTSLIDER ? static_cast<f32>(*static_cast<const i32*>(it.var))
                                       : *static_cast<const f32*>(it.var);
    }
    // A slider without a range stands at its left end.
    g.value = it.max != it.min ? (cur - static_cast<f32>(it.min)) / static_cast<f32>(it.max - it.min) : 0;
    g.text = "|";
}

// The text in the caller's buffer as lines of at most the box width, twelve at most, from the
// box's top down.
void inputbox(i32 area, const boxitemrec& it) {
    guiarearec& g = guiarea[area];
    // The text is split at its size on the screen, so font size and box width are scaled from GUI
    // to screen pixels: with xres 1600 and gui_xres 800, a width of 300 becomes 600.
    f32 sx = static_cast<f32>(xres) / static_cast<f32>(gui_xres);
    f32 sy = static_cast<f32>(yres) / static_cast<f32>(gui_yres);
    const char* text = static_cast<const char*>(it.var);
    i32 n = text ? SplitText(guifontfile, sy * boxsize * fontscale, gui_printmode, text, maxboxwidth * sx, TEXT_FOREIGN)
                 : 0;
    if (n > 12) n = 12;
    f32 top = g.y + it.h;
    f32 x = g.x, w = g.w;
    for (i32 k = 0; k < n; k++) {
        i32 a = NewGUIArea();
        if (a < 0) break;
        guiarearec& l = guiarea[a];
        l.type = GUI_TEXT;
        l.x = x;
        l.w = w;
        l.h = it.value2;
        // The first line ends at the box's top. As the box is twelve lines high, the twelfth lands
        // exactly on its bottom edge.
        l.y = round_even(top - static_cast<f32>(k + 1) * it.value2);
        l.r = it.r, l.g = it.g, l.b = it.b, l.a = it.a;
        strcut(GUIAreaOwnText(a), GUIAREATEXT, split_text[k]);
    }
    // Takes the focus only when activeinput is -1, so an input that already has it is not
    // interrupted.
    if (activeinput == -1) GUIFocusInput(area);
}

void sizedsprite(guiarearec& g, const boxitemrec& it, bool centred) {
    g.type = GUI_SPRITE;
    // Sprite pixels per item width; at least 1, so the divisions below cannot be by zero.
    f32 s = it.value > 1 ? it.value : 1;
    f32 sw = static_cast<f32>(SpriteWidth(it.sprfile, it.sprnr));
    f32 sh = static_cast<f32>(SpriteHeight(it.sprfile, it.sprnr));
    g.w = it.w * sw / s;
    g.h = it.h * sh / s;
    if (centred) {
        // Centred in a cell of 40 sprite pixels scaled to the item.
        g.x += it.w * (40 - sw) / (2 * s);
        g.y += it.h * (40 - sh) / (2 * s);
    } else {
        // Centres the sprite horizontally on the item and leaves its bottom edge alone. With item
        // width 20 and size 40, a sprite 60 wide is drawn 30 wide and moved left by 5.
        g.x += it.w * (s - sw) / (2 * s);
    }
}

// A sprite with one or two value bars: the text and the bars right of it, the sprite centred on
// x + 15.
void spritebars(i32 area, const boxitemrec& it) {
    f32 x = guiarea[area].x, y = guiarea[area].y, w = guiarea[area].w, h = guiarea[area].h;
    AddGUIColText(it.id, x + 30, y + h / 2, h / 2, it.r, it.g, it.b, it.a, "%s", it.text);
    // Leaves 30 pixels at the left for the sprite and 5 at the right.
    f32 len = w - 35;
    // One bar is centred on a quarter of the height; two bars sit above and below that line with a
    // gap of 2.
    f32 by = it.type == BOX_SPRITEBARS ? y + h / 4 + 1 : y + h / 4 - 2;
    AddGUIRect(0, x + 30, by, len * it.value, 4, 0, 1, 0, 0.75f);
    // The rest of the bar starts where the filled share ends: with len 100 and value 0.25, green
    // covers 25 and red the other 75.
    AddGUIRect(0, x + 30 + len * it.value, by, len * (1 - it.value), 4, 1, 0, 0, 0.75f);
    if (it.type == BOX_SPRITEBARS) {
        f32 by2 = y + h / 4 - 5;
        AddGUIRect(0, x + 30, by2, len * it.value2, 4, 0, 0, 1, 0.75f);
        AddGUIRect(0, x + 30 + len * it.value2, by2, len * (1 - it.value2), 4, 0, 0, 0, 0.75f);
    }
    FetchSprite(it.sprfile, it.sprnr, it.alphamode);
    guiarearec& g = guiarea[area];
    g.type = GUI_SPRITE;
    g.basealpha = g.a;
    f32 sw = static_cast<f32>(SpriteWidth(it.sprfile, it.sprnr));
    f32 sh = static_cast<f32>(SpriteHeight(it.sprfile, it.sprnr));
    // A sprite 70 pixels high fills the item's height; others scale in proportion.
    g.w = h * sw / 70;
    g.h = h * sh / 70;
    g.x = x + 15 - g.w / 2;
}

void enclosure(const guiarearec& g, const boxitemrec& it, const boxframe& f) {
    // With the fade effect on, red and blue drop by 0.5 while green stays, which turns the frame
    // greenish.
    f32 fade = gui_fadeeffect_enabled ? 0.5f : 0;
    f32 gx = static_cast<f32>(gui_xres);
    if (it.subtype == 0) {
        AddGUIFramedTexClip(g.texture, g.x, g.y + 0.1f * it.h + 1, f.width, g.h - 10, 0.05f, 0.05f, 4, 4, 1 - fade, 1,
                            1 - fade, 1, 0, f.bottom, gx, f.height);
    } else {
        // Inset by 4 on each side, hence the width less 8, so this look stays inside the
        // full-width one.
        AddGUIFramedTexClip(g.texture, g.x + 4, g.y + 0.1f * it.h + 3.5f, f.width - 8, g.h - 8, 0.05f, 0.05f, 4, 4,
                            0.9f - fade, 0.9f, 0.9f - fade, 0.9f, 0, f.bottom, gx, f.height);
    }
}

void clipmarker(guiarearec& g, const boxitemrec& it, const boxframe& f) {
    // The item's width serves as a marker here: -999 clips to the frame's height across the full
    // GUI width, -998 opens the whole GUI again.
    if (it.w == -999) {
        g.x = 0, g.y = f.bottom, g.w = static_cast<f32>(gui_xres), g.h = f.height;
    } else if (it.w == -998) {
        g.x = 0, g.y = 0, g.w = static_cast<f32>(gui_xres), g.h = static_cast<f32>(gui_yres);
    } else {
        bug("bad clip box");
    }
}

}  // namespace

void ConvertBoxArea(i32 area, const boxitemrec& it, boxframe& f) {
    guiarearec& g = guiarea[area];
    if (ConvertedAsMade(it.type)) return;  // none of the cases below
    switch (it.type) {
        case BOX_ROWS:
            tworows(area, it);
            break;
        case BOX_ROWS3:
            threerows(area, it);
            break;
        case BOX_SUPERTEXT:
            g.type = GUI_TEXT;
            // The shift uses the full height, so it must come before the scaling: height 20 with
            // value2 0.5 and value 0.6 moves up by 10 and becomes 12 high.
            g.y += g.h * it.value2;
            g.h *= it.value;
            break;
        case BOX_INTSLIDER:
        case BOX_FLOATSLIDER:
            slider(g, it);
            break;
        case BOX_RADIO:
            if (!f.leftalign) g.x = f.left + f.width / 2 - static_cast<f32>(radiow) / 2;
            break;
        case BOX_INPUT:
            // The width left in the frame after the part held in value2.
            g.value3 = f.width - g.value2;
            break;
        case BOX_INPUTBOX:
            inputbox(area, it);
            break;
        case BOX_LINE:
            g.x = f.left;
            g.w = f.width;
            break;
        case BOX_RECT:
            ConvertBoxRect(g, it);
            break;
        case BOX_SPRITESIZE:
            sizedsprite(g, it, false);
            break;
        case BOX_SPRITESHRINK: {
            g.type = GUI_SPRITE;
            // Only the height is scaled, because the adder has already shrunk the width; half the
            // difference is added to y to keep the sprite centred.
            f32 nh = g.h * it.value;
            g.y += (it.h - nh) / 2;
            g.h = nh;
            break;
        }
        case BOX_SPRITESIZECENT:
            sizedsprite(g, it, true);
            break;
        case BOX_SPRITEBAR:
        case BOX_SPRITEBARS:
            spritebars(area, it);
            break;
        case BOX_ENCLOSURE:
            enclosure(g, it, f);
            break;
        case BOX_PART:
            // Computed from fullwidth, so successive parts do not compound: shares 0.25 to 0.75 of
            // 400 give 200. The new width holds for items converted later with the same frame.
            f.width = f.fullwidth * (it.value2 - it.value);
            break;
        case BOX_CLIP:
            clipmarker(g, it, f);
            break;
        default:
            break;
    }
}

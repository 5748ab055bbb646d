// The GUI toolkit's chief header: the box item, GUI area, window, tooltip and shortcut records with
// their fixed tables, the box-wide settings and colours a box is built with, the slot allocators and
// the marker items. Including it gives the whole toolkit below the layout engine.
#pragma once

#include <cstddef>
#include <cstring>

#include "base/short.h"

inline constexpr int MAXBOXITEMS = 50000;
inline constexpr int MAXGUIAREAS = 50000;
inline constexpr int MAXWINDOWS = 5;
inline constexpr int MAXPOPUPS = 5000;
inline constexpr int MAXSHORTCUTS = 100;

// Draws the content of a callback rectangle: (x, y, w, h) in the GUI space and the caller's number n.
using guicallback = void (*)(f32 x, f32 y, f32 w, f32 h, i32 n);

// Box item types (the layout switches on them). Below 100 they take part in the line flow; 100 and
// above are markers, and so are 8, 9, 12, 14 and 19.
enum : i16 {
    BOX_PLAIN = 0,
    BOX_TEXT = 1,
    BOX_TOGGLE = 3,
    BOX_LINE = 5,
    BOX_RADIO = 6,
    BOX_SPRITE = 7,
    BOX_LEFTALIGN = 8,
    BOX_CENTRE = 9,
    BOX_VSPACE = 10,
    BOX_INPUT = 11,
    BOX_TAB = 12,
    BOX_BACK = 14,
    BOX_RECT = 15,
    BOX_TEX = 16,
    BOX_ROWS = 17,
    BOX_ROWS3 = 18,
    BOX_FORWARD = 19,
    BOX_SPRITESIZE = 20,
    BOX_SPRITESHRINK = 23,
    BOX_BAR = 26,
    BOX_HBAR = 30,
    BOX_INTSLIDER = 31,
    BOX_FLOATSLIDER = 32,
    BOX_INPUTBOX = 33,
    BOX_CALLBACK = 34,
    BOX_PROGRESS = 37,
    BOX_SPRITEBAR = 40,
    BOX_SPRITEBARS = 42,
    BOX_SPRITESIZECENT = 43,
    BOX_HSPACE = 46,
    BOX_SUPERTEXT = 48,
    BOX_BG = 100,
    BOX_ENCLOSURE = 101,
    BOX_PART = 102,
    BOX_CLIP = 103,
    BOX_PRINTMODE = 104,
};

// GUI area types that the adders below the layout make (the layout converts more, and the drawing
// pass switches on them).
enum : i16 {
    GUI_TEXT = 1,
    GUI_SCROLLBAR = 4,
    GUI_SPRITE = 7,
    GUI_RECT = 15,
    GUI_TEX = 16,
    GUI_TEXPART = 24,
    GUI_BUTTAREA = 25,
    GUI_FLASHSPRITE = 28,
    GUI_LINE = 29,
    GUI_CALLBACK = 34,
    GUI_ROTARROW = 38,
    GUI_ROTSPRITE = 41,
    GUI_CLIP = 103,
};

// Ids with a fixed meaning in GUI areas.
inline constexpr i32 GUIID_SLIDER = -1;  // a slider given no id, and the scrollbar
inline constexpr i32 GUIID_INPUT = -2;   // an input field
inline constexpr i32 GUIID_HOVER = -9;   // shows a tooltip only; a click reports nothing

// One queued box item. Aligned to cache lines: the layout reads the fields of every item, which
// take two lines, and the text only of the few types that split or measure it.
struct alignas(64) boxitemrec {
    i32 id;                // 0 static, > 0 button id, -1 slider without id, -2 input field
    i32 id2;               // two- and three-row text: id of the second line
    i32 id3;               // three-row text: id of the third line
    f32 h;                 // height in GUI pixels; the text size of text
    f32 w;                 // width in GUI pixels; the position of a tab marker
    f32 r, g, b, a;        // colour, 0 to 1
    f32 value;             // by type: back fraction, radio state, enter id, raised height, part start
    f32 value2;            // by type: label width, raise, part end, priority, line height, slider scale
    i32 texture;           // GL texture name of texture items
    i32 min;               // slider minimum
    i32 max;               // slider maximum; text size of an input field
    i32 popup;             // index in popup[], -1 none
    void* var;             // the caller's variable the item shows and changes
    guicallback callback;  // draws the content of a callback rectangle
    i16 type;              // BOX_...
    i16 subtype;           // slider variant; nesting level of an enclosure start
    i16 sprfile;           // sprite file, -1 none
    i16 sprnr;             // sprite number; the font of text (0 GUI, 1 decorative, 2 text)
    i16 alphamode;         // alpha mode of sprite items
    i16 newline;           // non-zero: the line ends after this item
    i16 viseffect;         // visual effect code, 0 none
    char text[250];
};

// The longest text an area shows: 249 bytes and the terminator.
inline constexpr size_t GUIAREATEXT = 250;

// One GUI area: a rectangle of the screen that is drawn, clicked or both. The fields the hit test
// and the animations read every frame fill the first cache line, the rest the second: the layout
// writes the two lines of each area and nothing else, the text staying where it is (see text).
struct alignas(64) guiarearec {
    i32 id;                     // 0 nothing, > 0 button, -1 slider or scrollbar, -2 input, -9 hover only
    i16 priority;               // favours the area in hit tests: 500 rows of two-row text, -500 low
    i16 type;                   // GUI_... or the box item type it was made from
    f32 x, y, w, h;             // left, bottom, width, height in the GUI space; h 0 marks a free slot
    f32 r, g, b, a;             // colour, 0 to 1
    f32 value, value2, value3;  // by type: texture coordinates, slider position, line end...
    f32 basealpha;              // the alpha rectangles rise back to and textured areas fade from
    f32 targetalpha;            // the alpha fading textured areas rise to
    i32 layer;                  // drawing layer, 0 normally
    f32 value4;                 // by type, as value
    f32 trackx;                 // sliders: where the track starts
    i16 subtype;                // slider variant
    i16 sprfile;                // -1 none
    i16 sprnr;                  // sprite number; the font of text
    i16 alphamode;              // alpha mode of sprite areas
    i16 viseffect;              // visual effect code
    i32 texture;                // GL texture name
    i32 min, max;               // slider and scrollbar range; text size of an input field
    i32 popup;                  // index in popup[], -1 none
    void* var;                  // the caller's variable; the scroll value of window 0 for the scrollbar
    guicallback callback;       // draws a callback area
    // The text shown, never null: the area's own (guiareatext of its slot, see GUIAreaOwnText), the
    // text of the box item it was laid out from, or a constant. Box items outlive their areas:
    // ResetGUI resets both, and after RemoveBoxItems the box is laid out again before it is drawn.
    const char* text;
};
static_assert(offsetof(guiarearec, layer) + sizeof(i32) <= 64, "the hit and animation fields fill one line");
static_assert(sizeof(guiarearec) == 128, "an area takes two cache lines");

// One laid-out box.
struct windowrec {
    char title[64];
    i32 first, last;  // range of box items laid out into it; -1 before layout
    f32 titlecol[4];  // title colour, taken from boxtitlecol when the window is made
    f32 askx, asky;   // position given to CreateBox: -1 centred, -2 at the mouse, < -2 from the far edge
    f32 x, y, w, h;   // placed rectangle: left, bottom, width, visible height
    f32 contenth;     // height of all its items; 0 until measured
    f32 knoby;        // scrollbar knob position; -999 until a scrollbar is made
    f32 tracklen;     // length of the scrollbar track
    f32 tracktop;     // top of the content and of the scrollbar track
    i32 scroll;       // GUI pixels the content is scrolled by
};

// One tooltip text; newlines start new lines.
struct popuprec {
    char text[600];
};

// One keyboard shortcut.
struct shortcutrec {
    i32 id;   // the button id it reports; 0 marks a free slot
    i32 key;  // key code k; k + 100,000 with Ctrl; k + 200,000 with Alt; -k fires on release
};

extern boxitemrec boxitem[MAXBOXITEMS];
extern i32 highestboxitem;  // -1 when empty
extern guiarearec guiarea[MAXGUIAREAS];
extern i32 highestguiarea;
// Each slot's own text, written only by the makers of areas that show a text of their own.
extern char guiareatext[MAXGUIAREAS][GUIAREATEXT];

// Makes area a show its own text and returns the GUIAREATEXT bytes to write it into.
inline char* GUIAreaOwnText(i32 a) {
    guiarea[a].text = guiareatext[a];
    return guiareatext[a];
}
extern windowrec window[MAXWINDOWS];
extern i32 highestwindow;
extern popuprec popup[MAXPOPUPS];
extern i32 highestpopup;
extern shortcutrec shortcut[MAXSHORTCUTS];
extern i32 highestshortcut;

// The GUI space: the virtual screen of all GUI drawing, 600 high; the frame loop sets it every frame.
extern i32 gui_xres, gui_yres;

// Box-wide settings of the box being built; ResetBox and every CreateBox restore them.
extern char boxtitle[100];
extern f32 boxtitlecol[4];
extern f32 boxsize;     // h and w of new items, and the text size
extern i32 boxnewline;  // newline flag given to new items
extern f32 box_red, box_green, box_blue, box_alpha;
extern f32 boxwidth;      // widest closed line so far, raised by the width setters
extern f32 boxlinewidth;  // width of the open line so far
extern f32 minboxwidth, maxboxwidth, maxboxheight;
extern i32 setshades;    // 1: the window gets its shade and border
extern i32 boxbreak;     // last item of the fixed head, -1 none
extern i32 boxexitbutt;  // id of the box's exit button, 0 none
extern i32 highestboxcallback;

// Static GUI settings, never reset.
extern f32 default_boxsize;    // 15
extern f32 default_popupsize;  // 14
extern f32 guititlesize;       // 15
extern f32 guititleyoffs;      // 10
extern f32 fontscale;          // 0.75: text is rendered at this fraction of its size

// GUI colours, red, green, blue, alpha.
extern f32 guitextcol[4];
extern f32 savedtextcol[4];
extern f32 savedtextcoldark[4];
extern f32 savedtextcollight[4];
extern f32 savedtitlecol[4];
extern f32 guicol[4];

// Slot allocation.
i32 AddBox();      // next box item with the defaults; -1 when full
i32 NewGUIArea();  // a cleared area slot (see below); -1 when the table is full
void ResetGUIAreas();
i32 NewWindow(const char* title);
i32 NewShortcut();  // a free shortcut slot, not initialised; -1 none
void ResetBox();

// Setters; a colour component below 0 leaves that component unchanged.
void SetGUITextColor(f32 r, f32 g, f32 b, f32 a);
void SetGUITextColorDark(f32 r, f32 g, f32 b, f32 a);
void SetGUITextColorLight(f32 r, f32 g, f32 b, f32 a);
void SetGUITitleTextColor(f32 r, f32 g, f32 b, f32 a);
void SetGUIColor(f32 r, f32 g, f32 b, f32 a);
void SetBrightness(f32 f);
f32 SetBoxSize(f32 f);  // f times the default size; returns the new size
void SetPixBoxSize(f32 px);
void SetMaxBoxWidth(f32 w);
void SetMaxBoxHeight(f32 h);
void SetMinBoxWidth(f32 w);
void SetBoxWidth(f32 w);
void SetBoxNewline(i32 on);  // on: also closes the open line
f32 BoxItemHSpace(i32 i);    // w + 0.1 h of item i; 0 for i < 0

// Marker items: they steer the layout and draw nothing. Each returns its index, -1 when full.
i32 AddBoxTab(f32 x);
i32 BackPart(f32 f);
i32 BackBox();
i32 ForwardBox();
i32 UseBoxPart(f32 from, f32 to);
void AddBoxBreak();
i32 AddBoxMode(i32 m);

// Tooltip texts for the box item or GUI area added last; each returns the popup index or -1.
i32 AddBoxPopup(const char* fmt, ...) DVH4_PRINTF(1, 2);
i32 AddBoxPopupSize(f32 w, f32 h, const char* fmt, ...) DVH4_PRINTF(3, 4);
i32 AddGUIPopup(const char* fmt, ...) DVH4_PRINTF(1, 2);

// Box items change only through the adders and setters, and each change counts here: a layout
// may keep the areas of a window whose items have not changed since (see gui/layout.h).
extern u32 boxitemgen;
inline void BoxItemsChanged() { boxitemgen++; }

// The areas a kept layout may reuse lie from keptareaslo to keptareashi (lo > hi when none).
// Handing out one of them again, or changing one after the layout, forgets the layout that made
// it: code that changes an area after its layout calls GUIAreaChanged.
extern i32 keptareaslo, keptareashi;
void forgetkeptareas(i32 a);
inline void GUIAreaChanged(i32 a) {
    if (a >= keptareaslo && a <= keptareashi) forgetkeptareas(a);
}

// Every area of every frame is made through NewGUIArea, and the layout drops an area just made
// through OptimizeHighestGuiarea: both are small enough to be inlined where the areas are made.
i32 NewGUIAreaFull();  // the fatal checks of a bad counter, else the warning of a full table; -1

// The slot NewGUIArea hands out, counted as used but not cleared: for a maker that writes every
// field itself, h first of all (h 0 marks a free slot).
inline i32 TakeGUIAreaSlot() {
    if (highestguiarea < -1 || highestguiarea >= MAXGUIAREAS) return NewGUIAreaFull();
    // Only the last eleven slots are looked at: areas freed lower down are reused only once the
    // counter has come down to them.
    i32 found = highestguiarea + 1;
    if (highestguiarea >= 10) {
        // All eleven at once, without a branch per slot: the lowest free one wins.
        const guiarearec* last = &guiarea[highestguiarea - 10];
        u32 free = 0;
        for (u32 k = 0; k < 11; k++) free |= static_cast<u32>(last[k].h == 0.0f) << k;
        if (free) found = highestguiarea - 10 + __builtin_ctz(free);
    } else {
        for (i32 i = 0; i <= highestguiarea; i++) {
            if (guiarea[i].h == 0.0f) {
                found = i;
                break;
            }
        }
    }
    if (found > MAXGUIAREAS - 1) return NewGUIAreaFull();
    if (found > highestguiarea) highestguiarea = found;
    GUIAreaChanged(found);
    return found;
}

inline i32 NewGUIArea() {
    const i32 found = TakeGUIAreaSlot();
    if (found < 0) return found;
    guiarearec& g = guiarea[found];
    g.id = 0;
    g.priority = 0;
    g.h = 1.0f;  // the slot counts as used until the caller sets the real size
    g.r = g.g = g.b = g.a = 1;
    g.value = g.value2 = g.value3 = g.value4 = 0;
    g.basealpha = g.targetalpha = 0;
    g.min = -1;
    g.popup = -1;
    g.layer = 0;
    g.var = nullptr;
    g.sprfile = -1;
    g.sprnr = -1;
    g.alphamode = 4;
    g.viseffect = 0;
    g.text = "";
    return found;
}

// Drops the area made last when it is drawn wholly above or below the GUI space, or is a tab.
inline void OptimizeHighestGuiarea() {
    if (highestguiarea < 0) return;
    const guiarearec& g = guiarea[highestguiarea];
    bool drawn = g.type == GUI_TEXT || g.type == GUI_SPRITE || g.type == GUI_RECT;
    if ((drawn && (g.y + g.h < 0 || g.y > static_cast<f32>(gui_yres))) || g.type == BOX_TAB) highestguiarea--;
}

#include "gui/areaadders.h"
#include "gui/boxitems.h"
#include "gui/hittest.h"
#include "gui/keyinput.h"
#include "gui/look.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/temptex.h"

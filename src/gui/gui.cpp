// The GUI tables and their slot allocators, the box-wide settings and colours, and the marker
// items that steer the layout.
#include "gui/gui.h"

#include <cstring>

// Boxes are built by appending items to one table: AddBox copies the current size, colour and
// newline setting into the next slot, so a setting must be changed before the items it is meant
// for. Marker items go into the same table in sequence with the content they steer, while boxwidth
// and boxlinewidth track the widest line and the open one. ResetBox puts the settings back for the
// next box. Tables are bounded by a highest index, -1 when empty, and a full table yields -1
// instead of a slot.
boxitemrec boxitem[MAXBOXITEMS];
i32 highestboxitem = -1;
guiarearec guiarea[MAXGUIAREAS];
char guiareatext[MAXGUIAREAS][GUIAREATEXT];
i32 highestguiarea = -1;
u32 boxitemgen = 0;
// Starts as an empty range, low end above high end.
i32 keptareaslo = MAXGUIAREAS, keptareashi = -1;
windowrec window[MAXWINDOWS];
i32 highestwindow = -1;
popuprec popup[MAXPOPUPS];
i32 highestpopup = -1;
shortcutrec shortcut[MAXSHORTCUTS];
i32 highestshortcut = -1;

i32 gui_xres = 800, gui_yres = 600;

char boxtitle[100];
f32 boxtitlecol[4] = {0, 0, 0, 0.8f};
f32 boxsize = 15;
i32 boxnewline = 1;
f32 box_red = 1, box_green = 1, box_blue = 1, box_alpha = 1;
f32 boxwidth = 0;
f32 boxlinewidth = 0;
f32 minboxwidth = 100, maxboxwidth = 700, maxboxheight = 525;
i32 setshades = 1;
i32 boxbreak = -1;
i32 boxexitbutt = 0;
i32 highestboxcallback = -1;

f32 default_boxsize = 15;
f32 default_popupsize = 14;
f32 guititlesize = 15;
f32 guititleyoffs = 10;
f32 fontscale = 0.75f;

f32 guitextcol[4] = {1, 1, 1, 1};
f32 savedtextcol[4] = {1, 1, 1, 1};
f32 savedtextcoldark[4] = {0, 0, 0, 1};
f32 savedtextcollight[4] = {1, 1, 1, 1};
f32 savedtitlecol[4] = {0, 0, 0, 0.8f};
f32 guicol[4] = {1, 1, 1, 0.8f};

i32 AddBox() {
    if (highestboxitem >= MAXBOXITEMS - 1) return -1;
    i32 i = ++highestboxitem;
    BoxItemsChanged();
    boxitemrec& b = boxitem[i];
    b.id = 0;
    b.h = b.w = boxsize;
    b.r = box_red;
    b.g = box_green;
    b.b = box_blue;
    b.a = box_alpha;
    b.value = b.value2 = 0;
    b.popup = -1;
    b.var = nullptr;
    b.type = BOX_PLAIN;
    b.sprfile = -1;
    b.sprnr = 0;
    b.alphamode = 4;
    b.newline = static_cast<i16>(boxnewline);
    b.viseffect = 0;
    b.text[0] = 0;
    return i;
}

// Takes no slot: checks that the high mark lies in -1 to MAXGUIAREAS - 1, logs the shortage and
// returns -1.
i32 NewGUIAreaFull() {
    bug2(highestguiarea >= MAXGUIAREAS, "NGA: bad high");
    bug2(highestguiarea < -1, "NGA: feeel");
    Dbg_printf("Warning: out of guiareas\n");
    return -1;
}

// Only the high mark drops; the old records stay in guiarea until their slots are filled again.
void ResetGUIAreas() { highestguiarea = -1; }

i32 NewWindow(const char* title) {
    if (highestwindow + 1 > MAXWINDOWS - 1) return -1;
    i32 i = ++highestwindow;
    windowrec& w = window[i];
    strcut(w.title, sizeof w.title, title ? title : "");
    w.first = w.last = -1;
    // The window keeps its own copy, so a later ResetBox or title colour change does not recolour
    // it.
    memcpy(w.titlecol, boxtitlecol, sizeof w.titlecol);
    w.askx = w.asky = -1;
    w.x = w.y = w.w = w.h = 0;
    w.contenth = 0;
    w.knoby = -999;
    w.tracklen = w.tracktop = 0;
    w.scroll = 0;
    return i;
}

// Reuses the first slot whose id is 0 before growing the table: with ids 5, 0, 7 it returns 1 and
// the high mark stays 2. The slot is not cleared or reserved, so the caller must store a nonzero
// id before the next call, which would otherwise return the same slot.
i32 NewShortcut() {
    i32 i = 0;
    while (i <= highestshortcut && shortcut[i].id != 0) i++;
    if (i > MAXSHORTCUTS - 1) return -1;
    if (i > highestshortcut) highestshortcut = i;
    return i;
}

// Items already in boxitem stay. The maximum size follows the current resolution, so gui_xres and
// gui_yres must be set first: 800 by 600 gives 700 by 525.
void ResetBox() {
    boxtitle[0] = 0;
    memcpy(boxtitlecol, savedtitlecol, sizeof boxtitlecol);
    boxsize = default_boxsize;
    boxnewline = 1;
    box_red = box_green = box_blue = box_alpha = 1;
    boxwidth = 0;
    boxlinewidth = 0;
    minboxwidth = 100;
    maxboxwidth = static_cast<f32>(gui_xres - 100);
    maxboxheight = static_cast<f32>(gui_yres - 75);
    setshades = 1;
    boxbreak = -1;
    boxexitbutt = 0;
    highestboxcallback = -1;
}

// A negative component leaves that channel as it was, so a caller can change alpha alone by
// passing -1 for the rest.
static void setcol(f32* c, f32 r, f32 g, f32 b, f32 a) {
    if (r >= 0) c[0] = r;
    if (g >= 0) c[1] = g;
    if (b >= 0) c[2] = b;
    if (a >= 0) c[3] = a;
}

void SetGUITextColor(f32 r, f32 g, f32 b, f32 a) {
    setcol(guitextcol, r, g, b, a);
    setcol(savedtextcol, r, g, b, a);
}
void SetGUITextColorDark(f32 r, f32 g, f32 b, f32 a) { setcol(savedtextcoldark, r, g, b, a); }
void SetGUITextColorLight(f32 r, f32 g, f32 b, f32 a) { setcol(savedtextcollight, r, g, b, a); }
// Reaches boxtitlecol only at the next ResetBox.
void SetGUITitleTextColor(f32 r, f32 g, f32 b, f32 a) { setcol(savedtitlecol, r, g, b, a); }
void SetGUIColor(f32 r, f32 g, f32 b, f32 a) { setcol(guicol, r, g, b, a); }

void SetBrightness(f32 f) { box_red = box_green = box_blue = f; }

f32 SetBoxSize(f32 f) {
    boxsize = f * default_boxsize;
    return boxsize;
}
void SetPixBoxSize(f32 px) { boxsize = px; }
void SetMaxBoxWidth(f32 w) { maxboxwidth = w; }
void SetMaxBoxHeight(f32 h) { maxboxheight = h; }

// Capped at the screen width, then the maximum and the current width are raised to it, keeping
// minimum <= maximum.
void SetMinBoxWidth(f32 w) {
    f32 xr = static_cast<f32>(gui_xres);
    minboxwidth = w < xr ? w : xr;
    if (maxboxwidth < minboxwidth) maxboxwidth = minboxwidth;
    if (boxwidth < minboxwidth) boxwidth = minboxwidth;
}

void SetBoxWidth(f32 w) {
    f32 xr = static_cast<f32>(gui_xres);
    f32 m = w < xr ? w : xr;
    minboxwidth = maxboxwidth = m;
    // The width only grows here: a box already wider than m keeps its width.
    if (boxwidth < m) boxwidth = m;
}

// Turning it off affects only items added later; turning it on also ends the line that is open
// now.
void SetBoxNewline(i32 on) {
    boxnewline = on;
    if (!on || highestboxitem < 0) return;
    BoxItemsChanged();
    // Markers of type 100 and above cannot end a line: the last flow item before them does.
    for (i32 i = highestboxitem; i >= 0; i--) {
        if (boxitem[i].type < 100) {
            boxitem[i].newline = 1;
            break;
        }
    }
    // Folds the finished line into the box width: lines of 120 and then 90 leave boxwidth at 120.
    if (boxlinewidth > boxwidth) boxwidth = boxlinewidth;
    boxlinewidth = 0;
}

f32 BoxItemHSpace(i32 i) {
    if (i < 0 || i >= MAXBOXITEMS) return 0;
    return boxitem[i].w + 0.1f * boxitem[i].h;
}

i32 AddBoxTab(f32 x) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.type = BOX_TAB;
    b.id = 0;
    b.h = boxsize;
    b.w = x;
    b.newline = 0;
    // Set, not added: the tab is an absolute position in the line, whatever came before it.
    boxlinewidth = x;
    return i;
}

i32 BackPart(f32 f) {
    if (f == 0) return -1;
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.type = BOX_BACK;
    b.value = f;
    b.h = boxsize;
    b.w = 0;
    b.newline = 0;
    if (i > 0) {
        // The item before must not end its line, or the marker would step back from the start of
        // the next one.
        boxitem[i - 1].newline = 0;
        boxlinewidth -= boxitem[i - 1].w;
    }
    return i;
}

i32 BackBox() { return BackPart(1.0f); }

i32 ForwardBox() {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.type = BOX_FORWARD;
    b.h = boxsize;
    b.w = 0;
    b.newline = 0;
    if (i > 0 && boxitem[i - 1].newline == 0) boxlinewidth -= boxitem[i - 1].w;
    return i;
}

i32 UseBoxPart(f32 from, f32 to) {
    i32 i = AddBox();
    if (i < 0) return -1;
    boxitemrec& b = boxitem[i];
    b.type = BOX_PART;
    b.value = from;
    b.value2 = to;
    b.h = 0;
    b.w = 0;
    b.newline = 1;
    return i;
}

// Stores the index of the last item so far; with no items that is -1, the same as no break.
void AddBoxBreak() { boxbreak = highestboxitem; }

// Unlike AddBox, leaves colour, values, sprite and alphamode as the slot last held them, so
// nothing may rely on those in such a marker.
i32 AddBoxMode(i32 m) {
    if (highestboxitem >= MAXBOXITEMS - 1) return -1;
    i32 i = ++highestboxitem;
    BoxItemsChanged();
    boxitemrec& b = boxitem[i];
    b.type = static_cast<i16>(m);
    b.id = 0;
    b.h = boxsize;
    b.w = 0;
    b.popup = -1;
    b.var = nullptr;
    b.viseffect = 0;
    b.newline = 0;
    b.text[0] = 0;
    return i;
}

// The GUI's look: text at GUI scale, the GUI sounds, the border texture cache and the GUI image
// names, border sizes and the saved scrollbars.
#include <cstdio>
#include <cstring>

#include "base/font.h"
#include "base/platform.h"
#include "base/sound.h"
#include "base/texture.h"
#include "gui/gui.h"

// Holds the GUI's look as plain globals, with small functions that change or use them. Text sizes
// and widths are converted from GUI pixels to screen pixels for the font layer, and measured
// widths are converted back. Choosing a border texture finds or adds a cache slot by file name,
// and the image is loaded the first time the slot needs it; guiactivetexture, guitexidx and guitex
// describe the same choice and have to change together. Scroll positions are copied out of window
// 0, while restoring one only notes which slot to use.
char guifontfile[GUIPATH_SIZE] = "guifont.ttf";
char guifontfile1[GUIPATH_SIZE] = "guifont_fancy.ttf";
char guifontfile2[GUIPATH_SIZE] = "guifont_texty.ttf";
i32 gui_printmode = 0;

i32 sfx_highlight = -1, sfx_click = -1, sfx_toggle = -1;
i32 vol_highlight = 100, vol_click = 150, vol_toggle = 150;

char guiborder[MAXGUIBORDERS][GUIPATH_SIZE];
i32 guibordertex[MAXGUIBORDERS];
// The last slot in use; at -1 the search loop does not run and the first name gets slot 0.
i32 highestguibordertype = -1;
char guiactivetexture[GUIPATH_SIZE];
i32 guitex = 0;
i32 guitexidx = -1;
char oldactivetexture[GUIPATH_SIZE];

char guistandardtexture[GUIPATH_SIZE] = "guiborder.tga";
char guipopuptexture[GUIPATH_SIZE] = "guiborder.tga";
char guititletexture[GUIPATH_SIZE] = "guititle.tga";
char guiborder2texture[GUIPATH_SIZE] = "guiborder2.tga";
char guiborder3texture[GUIPATH_SIZE] = "guiborder3.tga";
char guibartexture[GUIPATH_SIZE] = "guibar.tga";
char guisbartexture[GUIPATH_SIZE] = "guisbar.tga";
char guibardarktexture[GUIPATH_SIZE] = "guibar_dark.tga";
char guihbartexture[GUIPATH_SIZE] = "guihbar.tga";
i32 guibartex = 0, guibardarktex = 0, guisbartex = 0, guihbartex = 0;

f32 border_x0 = 0.1f, border_y0 = 0.1f, border_x1 = 0.9f, border_y1 = 0.9f;
f32 popborder_x0 = 0.1f, popborder_y0 = 0.1f, popborder_x1 = 0.9f, popborder_y1 = 0.9f;

f32 gui_ahcol[3][4] = {{0.7f, 0.3f, 0.2f, 0.4f}, {0, 0, 0, 0}, {0.7f, 0.3f, 0.2f, 0.1f}};

i32 saved_scrollbarvalue[5];
// -999 is the value of a slot with no saved position, and ResetSavedScrollbar puts it back.
f32 saved_scrollbary[5] = {-999, -999, -999, -999, -999};
i32 usesavedscrollbar = -1;
i32 grabbedscrollbar = -1;
i32 gui_ssb = -1;
i32 scrollbargui = -1;
i32 gui_scrollbar_enabled = 1;
i32 gui_scrollbarinuse = 0;

namespace {

// Screen pixels per GUI pixel across and up.
f32 guisx() { return static_cast<f32>(xres) / static_cast<f32>(gui_xres); }
// The casts keep fractions: 900 window rows over 600 GUI rows give 1.5, not 1.
f32 guisy() { return static_cast<f32>(yres) / static_cast<f32>(gui_yres); }

// The limit passed is GUIPATH_SIZE, so dst must be an array of that size. A null file becomes the
// empty name.
void setname(char* dst, const char* file) { strcut(dst, GUIPATH_SIZE, file ? file : ""); }

}  // namespace

// In a 1600 x 1200 window over an 800 x 600 GUI, with fontscale 1, size 15 is measured at 30, and
// a result of 240 screen pixels is returned as 120.
f32 StrLength2(const char* text, f32 size, const char* fontfile) {
    // The font layer measures in screen pixels: the size is scaled up and the width back down.
    // GUI texts carry names and texts from saves, maps, mods and peers, so one the font refuses
    // measures 0 instead of stopping the program, as the drawing pass treats it.
    return TextWidth(fontfile, size * guisy() * fontscale, gui_printmode, text, TEXT_FOREIGN) / guisx();
}

f32 StrLength(const char* text) { return StrLength2(text, boxsize, guifontfile); }
f32 GUITextLength(f32 size, const char* text) { return StrLength2(text, size, guifontfile); }

// Scales size and width as StrLength2 does, so that split lines agree with measured ones.
i32 GUISplitText2(const char* text, f32 width, f32 size) {
    return SplitText(guifontfile, size * guisy() * fontscale, gui_printmode, text, width * guisx(), TEXT_FOREIGN);
}

// With boxsize 15, an x of 20 splits at 300 GUI pixels.
i32 GUISplitText(const char* text, f32 x) { return GUISplitText2(text, x * boxsize, boxsize); }

void GUISoundEffects(i32 highlight, i32 click, i32 toggle) {
    sfx_highlight = highlight;
    sfx_click = click;
    sfx_toggle = toggle;
}

void GUIVol(i32 highlight, i32 click, i32 toggle) {
    vol_highlight = highlight;
    vol_click = click;
    vol_toggle = toggle;
}

// A negative sample means no sound and is returned without calling the sound layer.
i32 GUIPlaySound(i32 sample, i32 volume) {
    if (sample < 0) return sample;
    return sound_play(sample, volume, 128, 0);
}

// A null or empty name deselects the border but leaves the cached textures in their slots.
void SetActiveGUIBorderTexture(const char* file) {
    if (!file || !file[0]) {
        guiactivetexture[0] = 0;
        guitex = 0;
        guitexidx = -1;
        return;
    }
    // The name already active returns before any load, even while guitex is 0.
    if (strcmp(file, guiactivetexture) == 0) return;
    for (i32 i = 0; i <= highestguibordertype; i++) {
        if (strcmp(guiborder[i], file) == 0) {
            guitexidx = i;
            guitex = guibordertex[i];
            setname(guiactivetexture, file);
            // Loads only if the slot's texture is still 0; otherwise it returns at once.
            LoadActiveBorderTex();
            return;
        }
    }
    // Slots 0 to 63 are never given back here, so a 65th different name has no place.
    if (highestguibordertype >= MAXGUIBORDERS - 1) bug("out of gui textures");
    i32 i = highestguibordertype + 1;
    guibordertex[i] = 0;
    setname(guiborder[i], file);
    setname(guiactivetexture, file);
    highestguibordertype = guitexidx = i;
    // Zero lets LoadActiveBorderTex load. The name and guitexidx are set before the call because
    // it reads the file from one and stores the texture under the other.
    guitex = 0;
    Dbg_printf("Try SetActiveGUIBorderTexture new tex, idx %d, tex %d\n", i, 0);
    LoadActiveBorderTex();
    Dbg_printf("SetActiveGUIBorderTexture new tex, idx %d, tex %d\n", guitexidx, guitex);
}

void LoadActiveBorderTex() {
    if (guitex != 0 || !guiactivetexture[0]) return;
    Dbg_printf("LoadActiveBorderTex guitex %d, guitexidx %d\n", 0, guitexidx);
    // Both switches are global, so they are turned off for this one texture and then put back for
    // later loads.
    i32 oldmip = usemipmaps, oldcomp = usetexcompression;
    usemipmaps = 0;
    usetexcompression = 0;
    guitex = CreateTexture(guiactivetexture, 6, 100, 0);
    usemipmaps = oldmip;
    usetexcompression = oldcomp;
    if (guitexidx >= 0) {
        // guitex was 0 on entry, so the slot must be empty too; a filled one means the two
        // disagree, and its texture number would be overwritten.
        bug2(guibordertex[guitexidx] > 0, "already have gui tex here");
        guibordertex[guitexidx] = guitex;
    }
}

// There is one saved name, so pushes do not nest: a second push replaces the first.
void PushGUIBorderTexture() { setname(oldactivetexture, guiactivetexture); }
// Goes through the normal selection, so an empty saved name deselects the border. The saved name
// stays and can be popped again.
void PopGUIBorderTexture() {
    char name[GUIPATH_SIZE];
    setname(name, oldactivetexture);
    SetActiveGUIBorderTexture(name);
}

void SetGUIStandardTexture(const char* file) { setname(guistandardtexture, file); }
void SetGUIPopupTexture(const char* file) { setname(guipopuptexture, file); }
void SetGUIBorder2Texture(const char* file) { setname(guiborder2texture, file); }
void SetGUIBorder3Texture(const char* file) { setname(guiborder3texture, file); }
void SetGUIBarTexture(const char* file) { setname(guibartexture, file); }
void SetGUISBarTexture(const char* file) { setname(guisbartexture, file); }
void SetGUIBarDarkTexture(const char* file) { setname(guibardarktexture, file); }
void SetGUIHBarTexture(const char* file) { setname(guihbartexture, file); }
void SetGUITitleTexture(const char* file, f32 yoffs) {
    setname(guititletexture, file);
    guititleyoffs = yoffs;
}

void SetGUIBorder(i32 x0, i32 y0, i32 x1, i32 y1) {
    border_x0 = static_cast<f32>(x0) / 512;
    border_y0 = static_cast<f32>(y0) / 512;
    border_x1 = static_cast<f32>(x1) / 512;
    border_y1 = static_cast<f32>(y1) / 512;
}

// The corners 17 and 495 become about 0.033 and 0.967.
void SetPopupBorder(i32 x0, i32 y0, i32 x1, i32 y1) {
    popborder_x0 = static_cast<f32>(x0) / 512;
    popborder_y0 = static_cast<f32>(y0) / 512;
    popborder_x1 = static_cast<f32>(x1) / 512;
    popborder_y1 = static_cast<f32>(y1) / 512;
}

void SetDefaultBoxSize(f32 f) { default_boxsize = f; }
void SetDefaultPopupSize(f32 f) { default_popupsize = f; }

// Out-of-range slots go to the nearest end: -3 becomes 0 and 7 becomes 4.
static i32 scrollslot(i32 slot) { return slot < 0 ? 0 : slot > 4 ? 4 : slot; }

// Reads window 0 as it stands, so call it before that window is cleared or rebuilt.
void SaveScrollbar(i32 slot) {
    slot = scrollslot(slot);
    saved_scrollbarvalue[slot] = window[0].scroll;
    saved_scrollbary[slot] = window[0].knoby;
}

// Moves nothing itself. Unlike scrollslot it lets -1 through, which cancels a pending restore.
void RestoreScrollbar(i32 slot) { usesavedscrollbar = slot < -1 ? -1 : slot > 4 ? 4 : slot; }

void ResetSavedScrollbar(i32 slot) {
    slot = scrollslot(slot);
    saved_scrollbarvalue[slot] = 0;
    saved_scrollbary[slot] = -999;
    // Cancels a pending restore of any slot, not just the one being reset.
    usesavedscrollbar = -1;
}

// Clears the saved copy as well, so a later RestoreScrollbargrab cannot bring back an old drag.
void ResetScrollbargrab() { gui_ssb = grabbedscrollbar = -1; }
void SaveScrollbargrab() { gui_ssb = grabbedscrollbar; }
void RestoreScrollbargrab() { grabbedscrollbar = gui_ssb; }

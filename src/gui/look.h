// The GUI's look: text measured and split at GUI scale, the GUI sounds, the cache of box border
// textures with the active one, the file names of the other GUI images, border sizes, and the
// saved scrollbar positions that let a rebuilt box keep its scroll position.
#pragma once

#include "base/short.h"

inline constexpr int GUIPATH_SIZE = 2500;
inline constexpr int MAXGUIBORDERS = 64;

extern char guifontfile[GUIPATH_SIZE];   // the GUI font
extern char guifontfile1[GUIPATH_SIZE];  // the decorative font: titles, text areas of font 1
extern char guifontfile2[GUIPATH_SIZE];  // the text font: text areas of font 2
extern i32 gui_printmode;                // style handed to the font layer: 1 bold, 2 italic

// Sample rows of the sounds played when the pointer moves onto an area, a button is clicked and a
// toggle is clicked (-1 none), and their volumes (1 to 255).
extern i32 sfx_highlight, sfx_click, sfx_toggle;
extern i32 vol_highlight, vol_click, vol_toggle;

// The border texture cache: each image is loaded once and keeps its slot for the run.
extern char guiborder[MAXGUIBORDERS][GUIPATH_SIZE];
extern i32 guibordertex[MAXGUIBORDERS];  // GL texture of each slot; 0 not loaded
extern i32 highestguibordertype;
extern char guiactivetexture[GUIPATH_SIZE];  // file of the active border texture; empty none
extern i32 guitex;                           // GL texture of the active border; 0 not loaded
extern i32 guitexidx;                        // cache slot of the active border; -1 none
extern char oldactivetexture[GUIPATH_SIZE];  // one saved active name (push and pop)

extern char guistandardtexture[GUIPATH_SIZE];                 // border of boxes
extern char guipopuptexture[GUIPATH_SIZE];                    // border of tooltips
extern char guititletexture[GUIPATH_SIZE];                    // plate behind box titles
extern char guiborder2texture[GUIPATH_SIZE];                  // border of enclosures, first look
extern char guiborder3texture[GUIPATH_SIZE];                  // border of enclosures, second look
extern char guibartexture[GUIPATH_SIZE];                      // frame of bars and sliders, scrollbar knob
extern char guisbartexture[GUIPATH_SIZE];                     // scrollbar track
extern char guibardarktexture[GUIPATH_SIZE];                  // frame of dark bars
extern char guihbartexture[GUIPATH_SIZE];                     // filling of bars
extern i32 guibartex, guibardarktex, guisbartex, guihbartex;  // made on first draw; 0 none

// Inner rectangle of the box and popup border textures, as fractions of their size.
extern f32 border_x0, border_y0, border_x1, border_y1;
extern f32 popborder_x0, popborder_y0, popborder_x1, popborder_y1;

// Colours of the highlight rows behind box lines (mods may change them; resetmods restores them).
extern f32 gui_ahcol[3][4];

// Saved scrollbars: five slots of scroll value and knob y.
extern i32 saved_scrollbarvalue[5];
extern f32 saved_scrollbary[5];
extern i32 usesavedscrollbar;      // slot the next box with a scrollbar takes its position from; -1 none
extern i32 grabbedscrollbar;       // scrollbar area being dragged; -1 none
extern i32 gui_ssb;                // one saved copy of grabbedscrollbar
extern i32 scrollbargui;           // scrollbar area of window 0; -1 none
extern i32 gui_scrollbar_enabled;  // 0 keeps tall boxes from getting a scrollbar
extern i32 gui_scrollbarinuse;     // 1 while window 0 has a scrollbar

// Text at GUI scale; sizes and widths in GUI pixels.
f32 StrLength2(const char* text, f32 size, const char* fontfile);
f32 StrLength(const char* text);  // at boxsize in the GUI font
f32 GUITextLength(f32 size, const char* text);
i32 GUISplitText2(const char* text, f32 width, f32 size);  // lines land in split_text
// Splits at the item size boxsize; x is the width in item sizes (the width divided by boxsize).
i32 GUISplitText(const char* text, f32 x);

void GUISoundEffects(i32 highlight, i32 click, i32 toggle);
void GUIVol(i32 highlight, i32 click, i32 toggle);
i32 GUIPlaySound(i32 sample, i32 volume);

void SetActiveGUIBorderTexture(const char* file);
void LoadActiveBorderTex();
void PushGUIBorderTexture();
void PopGUIBorderTexture();
void SetGUIStandardTexture(const char* file);
void SetGUIPopupTexture(const char* file);
void SetGUIBorder2Texture(const char* file);
void SetGUIBorder3Texture(const char* file);
void SetGUIBarTexture(const char* file);
void SetGUISBarTexture(const char* file);
void SetGUIBarDarkTexture(const char* file);
void SetGUIHBarTexture(const char* file);
void SetGUITitleTexture(const char* file, f32 yoffs);
void SetGUIBorder(i32 x0, i32 y0, i32 x1, i32 y1);  // texel positions in a 512-texel texture
void SetPopupBorder(i32 x0, i32 y0, i32 x1, i32 y1);
void SetDefaultBoxSize(f32 f);
void SetDefaultPopupSize(f32 f);

void SaveScrollbar(i32 slot);
void RestoreScrollbar(i32 slot);
void ResetSavedScrollbar(i32 slot);
void ResetScrollbargrab();
void SaveScrollbargrab();
void RestoreScrollbargrab();

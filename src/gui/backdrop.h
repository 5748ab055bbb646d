// Effects the frame loop draws behind and over every screen: drifting background lines, the intro
// overlay of logos, version text and mod icons, the fog with falling snow or ash, the back-fade
// that darkens the screen behind a dialog, the "Tip of the turn" box, the two GUI border styles and
// a double-click test. Positions are in the GUI space (y up); frame times in milliseconds.
#pragma once

#include "base/short.h"

inline constexpr int MAXBGLINES = 10000;

struct bglinerec {
    f32 x, y;      // left and bottom edges
    f32 parallax;  // share of the backdrop offsets that moves the line
    f32 width, height;
    f32 r, g, b;
    f32 alpha;   // 0 or below frees the slot
    f32 speedx;  // GUI pixels per second
    f32 growth;  // width growth per second
    i32 state;   // 1 fading in, 2 fading out slowly, 3 fading out, 4 steady
};

extern bglinerec bgline[MAXBGLINES];
extern i32 highestbgline;     // -1 when empty
extern i32 bglinetex;         // texture of "vbar.tga"; 0 not loaded
extern f32 bgxoffs, bgyoffs;  // backdrop offsets that follow the map camera's scrolling

// The intro overlay.
extern i32 intro_mode;   // 0 logo rising, 1 second logo appearing, 2 version fading, 3 second logo fading, 999 off
extern f32 intro_logoy;  // bottom edge of the main logo; -99999 until placed
extern f32 intro_logoalpha, intro_grnalpha, intro_veralpha, me_modalpha;

// The fog of the 3-D pass in frame modes 8 and 9.
struct fogrec {
    i32 on;     // set by every MainEvent call: on exactly in frame modes 8 and 9
    i32 mode;   // GL fog mode
    f32 start;  // GL fog start
    f32 end;    // GL fog end before the wobble; the snow's visible band
    f32 density;
    f32 colour[4];     // also the clear colour while the fog is on
    f32 wobble;        // amplitude of a sine added to the fog end
    i32 wobbleperiod;  // milliseconds, a power of two
};
extern fogrec worldfog;

// The back-fade: 0 off, 1 darkening, 2 fully dark; two saved states, entry 0 the newest.
extern i32 backfadeon;
extern f32 backfadealpha;
extern i32 oldbackfade[2];
extern f32 oldbackfadealpha[2];

// The tip box.
extern char tipstr[2000];
extern i32 tipactive;  // 1 while the tip should stay
extern f32 tipalpha;   // 0 not shown

i32 newbgline(i32 kind);      // kind 2, any other value acts as 1; the slot or -1 when the table is full
void updatebglines(i32 dt);   // spawns kind-1 lines and steps every line
void updatebglines2(i32 dt);  // spawns kind-2 lines and steps every line
void fadeallbglines();
void drawbglines();

void startbackfade();
void resetbackfade();
void pushbackfade();
void popbackfade();

void StopIntro();  // ends the intro overlay for the rest of the run
// Gives back the line texture (after the GL context was lost) and forgets which optional pictures
// were missing, so that both are looked for again on next use.
void FlushBackdrop();
void ActivateTip();
void DeactivateTip();
void UpdateTip(i32 dt);
i32 DoubleClick();
void thickborder();
void thinborder();

// Steps of the frame loop.
void DrawIntroOverlay(i32 dt);         // mod icons, logos, version text, then the next intro step
void SetupFog(u32 frameclock);         // loads the fog record into GL and enables fog
void BrightenFog(i32 mode, i32 dt);    // the fog colour after a swap (modes 8 and 9)
void UpdateWeather(i32 mode, i32 dt);  // moves the flakes and spawns the next waves
void UpdateBackfade(i32 dt);           // advances the back-fade alpha

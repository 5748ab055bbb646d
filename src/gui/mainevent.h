// The frame loop every screen runs: one frame reads the events, works out the GUI space and the
// mouse in it, lets the GUI react, draws the frame mode's backdrop, the GUI, the popups and the
// overlays, swaps, sleeps to the minimum frame time and moves the cameras and the effects. Where
// the driver keeps the back buffer across the swap (gui_keepwindow), a plain GUI frame or a battle
// frame begins with the window as the last frame left it and draws again only where it changed. Also
// the long presses, "Please Wait" and the GL and GUI start-up.
#pragma once

#include "base/short.h"

// Frame modes: what a frame draws behind the GUI.
enum : i32 {
    MODE_KEEP = 0,
    MODE_MAP = 1,       // the world map (the menu backdrop while no player is active)
    MODE_BATTLE = 2,    // a battle being fought
    MODE_ARMYPICK = 3,  // choosing units of a commander's army on the battlefield
    MODE_PLAIN = 4,     // plain GUI on black; the initial default
    MODE_INTRO = 5,     // background lines and the intro overlay
    MODE_ARMYVIEW = 6,  // viewing an army on the battlefield
    MODE_NEBULA = 7,    // a still nebula
    MODE_SNOW = 8,      // fog and falling snow
    MODE_ASH = 9,       // fog and falling ash
    MODE_MENU = 10,     // the drifting nebula and the intro overlay
};

extern f32 mousesx, mousesy;      // mouse in GUI pixels, y up
extern i32 mousesz;               // the platform's wheel counter
extern i32 mousekey;              // buttons: 1 left, 2 right, 4 middle
extern i32 me_worldx, me_worldy;  // square under the mouse in frame mode 1; -1 otherwise
extern i32 framecount;            // frames swapped since start
extern i32 mainevent_dt;          // length of the last frame of the last call, ms (at most 1000)
extern u32 mainevent_time;        // Timer() when the last call returned
extern i32 defaultmaineventmode;  // the mode of MainEvent(.., 0) after SetMainEventMode (4 at start)
extern i32 oldmaineventmode;      // mode of the last call; -1 at start and after SetMainEventMode
// Frames that began with the window as the last frame left it, without a clear (the driver keeps
// the back buffer across the swap, gui_keepwindow): for tests and benchmarks.
extern i32 mainevent_leftframes;
// 1 (default): the still nebula of the map and nebula modes is kept as a picture of the window
// once it stood still for a frame and put back while nothing it depends on changes (the same
// pixels, a fraction of the drawing), and the drifting nebula of the menus is put back while no
// layer has moved a window pixel or changed its tint by a colour level since it was drawn; 0
// draws it in every frame (for comparisons).
extern i32 mainevent_keepnebula;
// Frames whose nebula was put back from the kept picture: for tests and benchmarks.
extern i32 mainevent_nebulaputback;
// 1 (default): the kept nebula is not copied into the window at once but owed to it until the mode's
// picture is drawn, which may lay it under its own pixels in memory or hide it altogether (see
// below), and so is the map mode's moving nebula, not drawn until asked for; 0 puts the kept one
// back and draws the moving one before the mode's picture (for comparisons).
extern i32 mainevent_owenebula;
// Frames of the map mode whose moving nebula was added up in memory for the map: for tests and
// benchmarks.
extern i32 mainevent_nebulainmemory;
// The nebula owed to the window in this frame: xres x yres pixels in the window's bytes (blue,
// green, red, alpha; top row first), null when none is owed. A moving nebula is drawn when first
// asked for: into memory, or where it cannot be made there, into the window (then null). While one
// is owed the window holds only the clear: whoever draws into it must first pay
// (mainevent_paynebula) or take it.
const u32* mainevent_owednebula();
// Puts an owed nebula into the window now; nothing when none is owed.
void mainevent_paynebula();
// The owed nebula is dropped: the caller put a picture over the whole window that shows it where
// it shows through, or hides it everywhere.
void mainevent_tooknebula();
// The window's black colour clear is owed, not made: in the map mode over a bare backdrop (but for
// its still nebula) the frame loop owes it on to the mode's picture under the rules of an owed
// nebula: mainevent_paynebula makes it first, mainevent_tooknebula drops it. A picture put over
// the whole window as it is then shows as over the clear. Set by benchmarks that draw the map as
// the frame loop does; whether it is owed now.
void mainevent_oweclear();
bool mainevent_clearowed();
// Frames at rest (whose least length was the rest frame time below): for tests and benchmarks.
extern i32 mainevent_restedframes;
// Set by the frame loop while it draws the map mode's picture when the map's tokens pass
// (guihooks.drawmapchits) follows with nothing drawn between: a map frame composed in memory may
// then be owed to the window and put there once, with the tokens in it. Right after that pass the
// loop calls mainevent_payput (set by the map view), which puts a frame still owed.
extern i32 mainevent_tokensfollow;
extern void (*mainevent_payput)();

// The frame time in ms of a screen whose only motion is its backdrop, once no input has come for
// a second and a half (nor has the map view moved); 0 (the default) keeps the minimum frame time.
// The main menu and the map screen set it around their MainEvent calls: slow motion reads as well
// at a few frames a second and costs far less. The rest is slept in slices that watch the events:
// the first mouse move, press or key ends it and brings the full frame rate back.
extern i32 mainevent_restframetime;
inline constexpr i32 MAINEVENT_RESTAFTER = 1500;

// wait 0 runs one frame, else frames until the GUI reports an id, the window size changes, the
// textures were lost or a quit is requested. Returns the id (minus the id for a right click) or 0;
// 0 at once in text-only mode.
i32 MainEvent(i32 wait, i32 mode);
void SetMainEventMode(i32 mode);
i32 longrightpress();           // 1 when the right button is held 500 ms, 0 when released first
i32 longleftpress(i32* moved);  // the same for the left button; adds the mouse travel into *moved
void PleaseWait();
i32 InitGLStuff();  // GL and GUI start-up, once after the window opened; returns 1

// What the GUI asks of the layers above it: the pictures the frame loop draws of the map and the
// battle, the floating battle texts, the planes the map camera moves over, the players' colours
// and the enabled mods' icons. The game's start-up sets them (connectlayers); a hook left null
// draws and moves nothing and answers "none".
#pragma once

#include "base/short.h"

inline constexpr i32 GUI_MAXMODS = 256;  // length of the mod list (the mods' MAXMODS)

struct guihookrec {
    i32 (*activeplayer)();                   // player whose turn the screens show, -1 none
    const f32* (*playercolour)(i32 player);  // r, g, b (0..1) of a player slot; null for no slot
    // -1 once i is past the last mod; 0 when mod i is not enabled; 1 when it is, with the path of
    // its icon in icon (size bytes), or "" when it has none.
    i32 (*modicon)(i32 i, char* icon, i32 size);

    // The frame loop: the mode's own picture (map, battle, army views) over the backdrop, the
    // map's tokens over the particles (flag 0 only advances their animation), the square under a
    // GUI pixel (-1, -1 off the map), and the textures the map view gives back with the context.
    void (*drawmode)(i32 mode, i32 dt);
    void (*drawmapchits)(i32 dt, i32 flag);
    void (*mapsquareat)(i32 sx, i32 sy, i32* x, i32* y);
    void (*flushviews)();
    // Whether the layers above draw anything behind the GUI in this frame of mode m (the mode's
    // picture, the map's tokens, floating texts); null: they may, in every mode.
    i32 (*drawsbehind)(i32 mode);
    // The battle frame's window kept across frames (frame mode 2), with the draws after it queued:
    // keepmodewindow, at the start of a frame instead of the clear the last swap owed, answers 1 when
    // the battle frame may begin with the window as the last frame left it (0: clear it as always);
    // modeoverdraw closes the rectangle of the draws over the battle frame since its last call, so
    // that apart draws count apart; modeframedone follows the last draw before the swap.
    i32 (*keepmodewindow)();
    void (*modeoverdraw)();
    void (*modeframedone)();

    // The floating battle texts: drawn every frame, moved by seconds, shifted in GUI pixels.
    void (*drawftexts)();
    void (*moveftexts)(f32 seconds);
    void (*translateftexts)(f32 dx, f32 dy);

    // The map camera's planes: the highest plane made, a plane's rectangle in squares, whether
    // the active player knows a plane, and the rebuild of a plane's changed ground on a switch.
    i32 (*highestplane)();
    void (*planerect)(i32 p, i32* x, i32* y, i32* w, i32* h);
    i32 (*planeknown)(i32 p);
    void (*validateground)(i32 p);
};

extern guihookrec guihooks;

// The active player through its hook, -1 without one.
inline i32 gui_activeplayer() { return guihooks.activeplayer ? guihooks.activeplayer() : -1; }

// Platform layer: the SDL window with its OpenGL context, video modes, the hot keys between window
// and full screen, and the polled keyboard and mouse state. Main thread only.
#pragma once

#include "base/short.h"

struct SDL_version;

// Video state.
extern i32 xres, yres;                        // drawable size in pixels (set by every mode change)
extern i32 opengl_fullscreen;                 // 1 full screen, 0 window, -1 minimised from full screen
extern i32 opengl_fullxres, opengl_fullyres;  // size used when switching to full screen
extern i32 opengl_winxres, opengl_winyres;    // size used when switching to a window
extern i32 ogl_defaultxres, ogl_defaultyres;  // probed default mode (last accepted table entry)
extern i32 ogl_maxxres, ogl_maxyres;          // largest accepted width and height, each on its own
extern i32 opengl_bpp;                        // colour depth asked of SDL
extern i32 sdl_depthbuf;                      // depth-buffer bits asked of SDL; <= 0 asks nothing
extern i32 sdl_doublebuf;                     // non-zero asks for a double buffer
extern i32 opengl_maxtexsize;                 // largest texture edge; 4096 until opengl_init measures it
extern i32 ogl_sdlinited;                     // 1 once SDL's video part is initialised
extern const SDL_version* sdlv;               // SDL's linked version record
extern i32 ogl_flushed;                       // 1 while the program's GL objects are released
extern i32 opengl_screweduptextures;          // raised by every reload; the frame loop clears it
extern i32 opengl_visible;                    // 1 while the application is active (initially 1)

// Renderer capability flags: extensions are not used, so the supported_ flags stay 0.
extern i32 supported_ARB_vertex_buffer_object, supported_ARB_multitexture, supported_EXT_texture_env_combine;
extern i32 supported_SGIS_generate_mipmap, supported_ARB_texture_compression, supported_ARB_point_sprite;
extern i32 good_point_sprite, good_clamp_to_edge;  // 1 unless a renderer quirk clears them

// Window icon, recorded by opengl_seticon for the next opengl_init.
extern char iconfilename[2500];
extern i32 transpicon;    // 1 when the icon has a transparent colour
extern i32 transpcol[3];  // red, green, blue of that colour

// Input state, filled by opengl_checkevents.
inline constexpr int KEYFLAGS = 350;
inline constexpr int KEYBUF_SIZE = 50;
extern u8 key[KEYFLAGS];                    // by SDL key symbol 1..349: 1 while the key is down
extern i16 keybuf[KEYBUF_SIZE];             // key-code FIFO, oldest first
extern i32 highestkeybuf;                   // index of the newest entry; -1 when empty
extern i32 X_musx, X_musy;                  // mouse position in window pixels, origin top left
extern i32 X_musk;                          // buttons held: 1 left, 2 right, 4 middle
extern i32 X_musz;                          // running wheel count: +1 per step up, -1 per step down
extern i32 mousepressed;                    // buttons pressed since they were last read
extern i32 mousepressed_x, mousepressed_y;  // position of the last press; -1 once read
extern u32 click1_time, click2_time;        // Timer() of the last and the previous press
extern i32 click_presses;                   // presses seen this run, held at 2 (no double click before two)
extern i32 opengl_quitdisabled;             // set by screens that must not be left abruptly
extern i32 opengl_quitrequested;            // a quit asked while quitting was disabled

// The probed video modes, ordered by width then height, ended by (-999, -999).
inline constexpr int COMMONSCREENRES_COUNT = 45;
extern const i32 commonscreenres[COMMONSCREENRES_COUNT + 1][2];

// Named key codes (SDL 1.2 key symbols), filled by opengl_init.
extern i16 ogl_up, ogl_down, ogl_right, ogl_left, ogl_ins, ogl_home, ogl_end, ogl_pgup, ogl_pgdwn;
extern i16 ogl_pad0, ogl_pad1, ogl_pad2, ogl_pad3, ogl_pad4, ogl_pad5, ogl_pad6, ogl_pad7, ogl_pad8, ogl_pad9;
extern i16 ogl_padcomma;
extern i16 ogl_f1, ogl_f2, ogl_f3, ogl_f4, ogl_f5, ogl_f6, ogl_f7, ogl_f8, ogl_f9, ogl_f10, ogl_f11, ogl_f12;
extern i16 ogl_ret, ogl_esc, ogl_bspace, ogl_tab, ogl_del, ogl_prscr;
extern i16 ogl_lshift, ogl_rshift, ogl_lctrl, ogl_rctrl, ogl_lalt, ogl_ralt, ogl_menu, ogl_back;

// Records the icon file (a BMP) for the next opengl_init; transparent = 1 also makes white its
// transparent colour, any other value leaves that setting as it was.
void opengl_seticon(const char* file, i32 transparent);
// Opens the window (fs = 0) or full screen; w or h negative asks for the default size. 1 ok, 0 failed.
i32 opengl_init(const char* caption, i32 w, i32 h, i32 bpp, i32 zbuf, i32 dblbuf, i32 fs);
// 1 when a full-screen OpenGL mode of w x h at bpp bits (32 for bpp <= 0) is available; 1 for (-2, -2).
i32 opengl_checkres(i32 w, i32 h, i32 bpp);
void opengl_defaultfullscreenres(i32 w, i32 h);  // either -2: the probed default
void opengl_defaultwindowres(i32 w, i32 h);      // either -2: the probed default
// Switches the video mode; w = -1 takes the stored pair of the target mode, -2 the default. Returns 1,
// or 0 when the display refuses the mode: that is reported and the previous mode set again.
i32 opengl_changeres(i32 w, i32 h, i32 bpp, i32 zbuf, i32 dblbuf, i32 fs);
i32 opengl_getfullscreen();  // 1 in full screen or minimised from it
void opengl_checkevents();   // drains SDL's event queue into the input state; once per frame
void opengl_swap();
i32 opengl_mousex();  // the unread press position, else the current one
i32 opengl_mousey();  // as opengl_mousex, y growing upwards (yres minus the window y)
i32 opengl_mousez();
i32 opengl_mousek();       // the unread pressed bits (then cleared), else the held bits
i32 opengl_doubleclick();  // 1 when the last two presses lie at most 250 ms apart
i32 opengl_getkey();       // the oldest key code, removed from the FIFO; -1 when empty
i32 opengl_keypressed();   // 1 if the FIFO holds an entry
void opengl_clearkeybuf();
i32 scan2mykeycode(i32 sym, i32 unicode);  // the symbol where the digit and wide-character rules pick it, else 0
// The key code a press stores (0: none): the character, or the symbol for keys without one and
// whenever Ctrl, Alt, Meta or Mode is held.
i32 keycodeforpress(i32 sym, i32 unicode, i32 mod);
i32 opengl_setgamma(f32 g);
i32 opengl_hidemouse(i32 hide);
i32 opengl_warpmouse(i32 x, i32 y);
void opengl_starttextinput();
void opengl_stoptextinput();
void opengl_deinit();       // SDL_Quit if SDL was initialised
void InitExtensions();      // capability flags and renderer quirks; needs the GL context
void resize(i32 w, i32 h);  // GL viewport (0, 0, w, h)
void ogl_flushall();        // gives back the program's GL objects before the context goes
void ogl_reloadall();       // sets GL up again after a new context exists
// The GUI registers what ogl_flushall and ogl_reloadall call (FlushOpenGL, ReloadOpenGL) when it
// starts; until then they only keep the flushed state.
void setglhooks(void (*flush)(), void (*reload)());

// Platform layer over SDL 1.2: window and full screen, mode probing, the loss of the GL context on
// every mode change, and the event pump that fills the polled input state.
#include "base/platform.h"

#include <SDL/SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

// Opens the SDL window with its GL context, switches it between window, full screen and iconified,
// and turns SDL's events into globals that the rest of the program polls. opengl_init comes first,
// since it starts video, sets the first mode and switches on the Unicode values the key
// translation reads. After that, opengl_checkevents drains the event queue, and the mouse and key
// getters hand out what it stored. A mode change runs in the order ogl_flushall, setmode, resize,
// ogl_reloadall, so that GL objects are dropped while their context still exists and rebuilt in
// the new one. Iconifying leaves out the reload, which waits until the window comes back.
i32 xres = 0, yres = 0;
// 0 is a window, 1 full screen, -1 iconified out of full screen. In state -1 SDL holds a window
// mode, and showing the window again brings full screen back.
i32 opengl_fullscreen = 0;
i32 opengl_fullxres = 0, opengl_fullyres = 0;
i32 opengl_winxres = 0, opengl_winyres = 0;
i32 ogl_defaultxres = 640, ogl_defaultyres = 400;
i32 ogl_maxxres = 640, ogl_maxyres = 400;
i32 opengl_bpp = 0;
i32 sdl_depthbuf = 0;
i32 sdl_doublebuf = 0;
i32 opengl_maxtexsize = 4096;
i32 ogl_sdlinited = 0;
const SDL_version* sdlv = nullptr;
// 1 from a flush until the next reload. It keeps a second flush in between from running the hook
// on objects already dropped.
i32 ogl_flushed = 0;
i32 opengl_screweduptextures = 0;
i32 opengl_visible = 1;

i32 supported_ARB_vertex_buffer_object = 0, supported_ARB_multitexture = 0, supported_EXT_texture_env_combine = 0;
i32 supported_SGIS_generate_mipmap = 0, supported_ARB_texture_compression = 0, supported_ARB_point_sprite = 0;
i32 good_point_sprite = 1, good_clamp_to_edge = 1;

char iconfilename[2500] = "";
i32 transpicon = 0;
i32 transpcol[3] = {0, 0, 0};

u8 key[KEYFLAGS];
i16 keybuf[KEYBUF_SIZE];
// Index of the newest code in keybuf, not a count: -1 means empty and KEYBUF_SIZE - 1 means full.
i32 highestkeybuf = -1;
i32 X_musx = 0, X_musy = 0;
// Buttons held now, as bits: 1 left, 2 right, 4 middle.
i32 X_musk = 0;
i32 X_musz = 0;
// Collects button bits from presses until opengl_mousek reads them, so a click that starts and
// ends within one event pump is still seen.
i32 mousepressed = 0;
// Position of the latest press not yet read; -1 marks it as read. The two coordinates are consumed
// separately by opengl_mousex and opengl_mousey.
i32 mousepressed_x = -1, mousepressed_y = -1;
u32 click1_time = 0, click2_time = 0;
i32 click_presses = 0;
i32 opengl_quitdisabled = 0;
i32 opengl_quitrequested = 0;

// The extra row holds the -999 that ends the probe loop. The first row is the fallback taken
// without asking SDL, and the order matters because the last accepted row becomes the default.
const i32 commonscreenres[COMMONSCREENRES_COUNT + 1][2] = {
    {640, 400},   {640, 480},   {800, 600},   {852, 480},   {960, 540},   {1024, 576},  {1024, 600},  {1024, 768},
    {1152, 864},  {1280, 720},  {1280, 768},  {1280, 800},  {1280, 854},  {1280, 960},  {1280, 1024}, {1360, 768},
    {1366, 768},  {1400, 1050}, {1440, 900},  {1600, 900},  {1600, 1200}, {1600, 1280}, {1680, 945},  {1680, 1050},
    {1792, 1344}, {1920, 1080}, {1920, 1200}, {1920, 1440}, {2048, 1152}, {2048, 1536}, {2304, 1728}, {2400, 1800},
    {2560, 1080}, {2560, 1440}, {2560, 1600}, {2560, 2048}, {2880, 1800}, {3200, 2048}, {3200, 2400}, {3840, 2160},
    {3840, 2400}, {4096, 2160}, {4096, 2560}, {5120, 2880}, {5760, 3240}, {-999, -999}};

i16 ogl_up, ogl_down, ogl_right, ogl_left, ogl_ins, ogl_home, ogl_end, ogl_pgup, ogl_pgdwn;
i16 ogl_pad0, ogl_pad1, ogl_pad2, ogl_pad3, ogl_pad4, ogl_pad5, ogl_pad6, ogl_pad7, ogl_pad8, ogl_pad9;
i16 ogl_padcomma;
i16 ogl_f1, ogl_f2, ogl_f3, ogl_f4, ogl_f5, ogl_f6, ogl_f7, ogl_f8, ogl_f9, ogl_f10, ogl_f11, ogl_f12;
i16 ogl_ret, ogl_esc, ogl_bspace, ogl_tab, ogl_del, ogl_prscr;
i16 ogl_lshift, ogl_rshift, ogl_lctrl, ogl_rctrl, ogl_lalt, ogl_ralt, ogl_menu, ogl_back;

namespace {

constexpr Uint32 WINDOWFLAGS = SDL_OPENGL | SDL_RESIZABLE;
constexpr Uint32 FULLFLAGS = SDL_OPENGL | SDL_FULLSCREEN;
// Modifiers that make a press report its key instead of its character. Shift is absent because the
// Unicode value already reflects it: Shift with a gives A.
constexpr int HELDMODS = KMOD_CTRL | KMOD_ALT | KMOD_META | KMOD_MODE;  // 0x4FC0

void clearkeyflags() { memset(key, 0, sizeof key); }

// Can be called repeatedly: opengl_init and opengl_checkres both go through it, so either may come
// first. A failure leaves ogl_sdlinited at 0, and the next call tries again.
int opengl_sdlinit() {
    if (ogl_sdlinited) return 1;
    sdlv = SDL_Linked_Version();
    Dbg_printf("SDL Version: %u.%u.%u\n", sdlv->major, sdlv->minor, sdlv->patch);
    // Sound may have started SDL's audio part already; only the video part is ours.
    int r = SDL_WasInit(SDL_INIT_EVERYTHING) ? SDL_InitSubSystem(SDL_INIT_VIDEO) : SDL_Init(SDL_INIT_VIDEO);
    if (r < 0) {
        printf("Could not init SDL: %s\n", SDL_GetError());
        return 0;
    }
    ogl_sdlinited = 1;
    return 1;
}

#if defined(__SANITIZE_ADDRESS__)
// SDL_Quit unloads the GL driver and its libraries; kept mapped, their frames stay nameable in
// the leak report at exit, where the display libraries' own caches are suppressed.
void pinlibraries() {
    // RTLD_NOLOAD finds just the libraries already mapped, and RTLD_NODELETE keeps them mapped
    // after later closes. The callback returns 0 because any other value would end the walk;
    // entries with an empty name are skipped.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void pinlibraries() {}
#endif

// Must run before SDL_SetVideoMode, which reads these attributes when it creates the context. A
// colour depth not listed here, or a depth buffer size of 0 or less, leaves SDL's own setting in
// place.
void setallglattrs() {
    switch (opengl_bpp) {
        case 15:
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
            break;
        case 16:
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
            break;
        case 24:
        case 32:
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            break;
        default:
            break;
    }
    if (sdl_depthbuf > 0) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, sdl_depthbuf);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, sdl_doublebuf ? 1 : 0);
}

// The default becomes the last accepted row, while the largest width and height are tracked
// separately. If 1280x1024 and then 1366x768 were the last rows accepted, the default would be
// 1366x768 and the maxima 1366 and at least 1024.
void probemodes() {
    ogl_defaultxres = ogl_maxxres = commonscreenres[0][0];
    ogl_defaultyres = ogl_maxyres = commonscreenres[0][1];
    for (int i = 1; commonscreenres[i][0] != -999; i++) {
        int w = commonscreenres[i][0], h = commonscreenres[i][1];
        if (!SDL_VideoModeOK(w, h, 32, FULLFLAGS)) continue;
        if (w > ogl_maxxres) ogl_maxxres = w;
        if (h > ogl_maxyres) ogl_maxyres = h;
        ogl_defaultxres = w;
        ogl_defaultyres = h;
    }
}

// Sets the video mode at the stored colour depth; on success xres and yres take the size SDL gave.
SDL_Surface* setmode(i32 w, i32 h, Uint32 flags) {
    SDL_Surface* s = SDL_SetVideoMode(w, h, opengl_bpp, flags);
    // On failure xres and yres keep what the caller put there, so a caller that goes on has to
    // restore them itself.
    if (s) {
        xres = s->w;
        yres = s->h;
    }
    return s;
}

[[noreturn]] void modefailed() {
    char msg[500];
    snprintf(msg, sizeof msg, "SDL_SetVideoMode failed: %s\n", SDL_GetError());
    bug(msg);
}

// Returns to the window size that was stored on entering full screen or by
// opengl_defaultwindowres. A refusal is fatal here, since there is no further mode to fall back
// to.
void towindow() {
    Dbg_printf("ctrl-tab windowify -> %d*%d\n", opengl_winxres, opengl_winyres);
    ogl_flushall();
    xres = opengl_winxres;
    yres = opengl_winyres;
    if (!setmode(xres, yres, WINDOWFLAGS)) modefailed();
    opengl_fullscreen = 0;
    resize(xres, yres);
    ogl_reloadall();
}

void tofullscreen(int mods) {
    Dbg_printf("ctrl-tab win->fullscreen (%d*%d, 0x%x)\n", opengl_fullxres, opengl_fullyres, mods);
    ogl_flushall();
    // Saved before xres and yres are overwritten: both the later return to a window and the
    // failure path below read this size.
    opengl_winxres = xres;
    opengl_winyres = yres;
    xres = opengl_fullxres;
    yres = opengl_fullyres;
    if (setmode(xres, yres, FULLFLAGS)) {
        opengl_fullscreen = 1;
        resize(xres, yres);
        ogl_reloadall();
        return;
    }
    // Stay in the window: get its mode back so that drawing goes on.
    xres = opengl_winxres;
    yres = opengl_winyres;
    Dbg_printf0("SDL_SetVideoMode failed: %s\n", SDL_GetError());
    if (!setmode(xres, yres, WINDOWFLAGS)) modefailed();
    resize(xres, yres);
    ogl_reloadall();
}

// Leaves the iconified state by key. Textures were already flushed when the window was iconified,
// so ogl_flushall skips its hook here and ogl_reloadall does the pending rebuild.
void backtofullscreen() {
    Dbg_printf("alt-tab mini->fullscreen\n");
    ogl_flushall();
    opengl_winxres = xres;
    opengl_winyres = yres;
    xres = opengl_fullxres;
    yres = opengl_fullyres;
    if (!setmode(xres, yres, FULLFLAGS)) modefailed();
    opengl_fullscreen = 1;
    resize(xres, yres);
    ogl_reloadall();
}

// With opengl_quitdisabled set, a quit just raises a flag for the program to poll; otherwise it
// goes straight to bug. Both the window's close event and the meta-q key arrive here.
void requestquit() {
    if (!opengl_quitdisabled) bug("");
    opengl_quitrequested = 1;
}

// HK_CONSUMED swallows the press without a mode change, so it reaches neither the key flags nor
// the key buffer.
enum HotKey { HK_NONE, HK_CONSUMED, HK_TOWINDOW, HK_TOFULL, HK_BACKTOFULL, HK_QUIT };

// What a press does as a hot key in the current screen state; HK_NONE passes it on as a key code.
HotKey hotkeyfor(int sym, int mod) {
    const int fs = opengl_fullscreen;
    if (sym == SDLK_TAB) {
        // Alt is tested before Ctrl, so Ctrl-Alt-Tab is decided in this branch. In a window, it is
        // swallowed if the left Alt is down and switches to full screen with the right Alt alone.
        if (mod & KMOD_ALT) {
            if (fs == 1) {
                Dbg_printf("alt-tab minimize\n");
                return HK_CONSUMED;
            }
            if (fs == -1) return HK_BACKTOFULL;
            if (mod & KMOD_CTRL) return (mod & KMOD_LALT) ? HK_CONSUMED : HK_TOFULL;
            return HK_NONE;
        }
        if (mod & KMOD_CTRL) return fs == 1 ? HK_TOWINDOW : fs == 0 ? HK_TOFULL : HK_NONE;
        // Left meta with Tab only leaves full screen; in a window the press goes on as an ordinary
        // key.
        if (mod & KMOD_LMETA) return fs == 1 ? HK_TOWINDOW : HK_NONE;
        return HK_NONE;
    }
    // KMOD_MODE is included so that AltGr with Return toggles the screen as Alt does.
    if (sym == SDLK_RETURN && (mod & (KMOD_ALT | KMOD_MODE)))
        return fs == 1 ? HK_TOWINDOW : fs == 0 ? HK_TOFULL : HK_NONE;
    if (sym == SDLK_m && (mod & KMOD_META)) return fs == 1 ? HK_TOWINDOW : fs == 0 ? HK_CONSUMED : HK_NONE;
    if (sym == SDLK_q && (mod & KMOD_META)) return HK_QUIT;
    return HK_NONE;
}

// These keys set their flag in key but yield no code, so holding Shift does not put entries into
// keybuf.
bool ismodifierkey(int sym) {
    switch (sym) {
        case SDLK_CAPSLOCK:
        case SDLK_RSHIFT:
        case SDLK_LSHIFT:
        case SDLK_RCTRL:
        case SDLK_LCTRL:
        case SDLK_RALT:
        case SDLK_LALT:
        case SDLK_RMETA:
        case SDLK_LMETA:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

// Hot keys return before any input state is touched. For other keys the flag and the buffered code
// are separate results: one tells whether the key is down, the other keeps the order of typing.
void keydown(const SDL_keysym& ks) {
    const int sym = ks.sym, mod = ks.mod;
    switch (hotkeyfor(sym, mod)) {
        case HK_NONE:
            break;
        case HK_CONSUMED:
            return;
        case HK_TOWINDOW:
            towindow();
            return;
        case HK_TOFULL:
            tofullscreen(mod);
            return;
        case HK_BACKTOFULL:
            backtofullscreen();
            return;
        case HK_QUIT:
            requestquit();
            return;
    }
    // The symbol indexes key, so values outside 1..KEYFLAGS - 1 are dropped here, before both the
    // buffer and the flag.
    if (sym < 1 || sym >= KEYFLAGS) return;
    i32 code = keycodeforpress(sym, ks.unicode, mod);
    // When the buffer is full the new code is lost and the older ones stay, but the key still
    // counts as held. With key repeat enabled, a held key arrives here again and adds further
    // codes.
    if (code != 0 && highestkeybuf < KEYBUF_SIZE - 1) keybuf[++highestkeybuf] = static_cast<i16>(code);
    key[sym] = 1;
}

void activeevent(const SDL_ActiveEvent& e) {
    // Only SDL_APPACTIVE, the iconify and restore state, can change the mode. Mouse and keyboard
    // focus events skip this block and just clear the key flags.
    if (e.state & SDL_APPACTIVE) {
        opengl_visible = e.gain;
        if (e.gain && opengl_fullscreen == -1) {
            Dbg_printf("maximize, mini -> fullscreen\n");
            ogl_flushall();
            xres = opengl_fullxres;
            yres = opengl_fullyres;
            if (!setmode(xres, yres, FULLFLAGS)) printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
            opengl_fullscreen = 1;
            resize(xres, yres);
            ogl_reloadall();
        } else if (!e.gain && opengl_fullscreen == 1) {
            Dbg_printf("minimize, fullscreen -> mini\n");
            ogl_flushall();
            xres = opengl_winxres;
            yres = opengl_winyres;
            // The desktop gets its window mode back before the window is iconified. No reload
            // follows: ogl_flushed stays 1 until a later mode change rebuilds the GL objects.
            if (!setmode(xres, yres, WINDOWFLAGS)) modefailed();
            SDL_WM_IconifyWindow();
            opengl_fullscreen = -1;
            resize(xres, yres);
        }
    }
    // Keys released while another window has the focus send no release event here, and their flags
    // would otherwise stay set.
    clearkeyflags();
}

// Bit of X_musk for an SDL button; 0 for the wheel.
int buttonbit(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

// Picks out presses whose Unicode value is of no use and returns the key symbol for them, else 0.
// Ctrl turns some digits into control characters: Ctrl-3 arrives as 27, the code of Escape, and is
// returned as '3' (51). Values above 1000 also give way to a non-zero symbol.
i32 scan2mykeycode(i32 sym, i32 unicode) {
    const i32 u = unicode & 0xFFFF;
    if (sym >= '0' && sym <= '8' && (u == 0 || (u >= 27 && u <= 31) || u == 127)) return sym;
    if (u > 1000 && sym != 0) return sym;
    return 0;
}

// Tries the exceptions of scan2mykeycode, then the character, then the key symbol. Plain a has
// Unicode 97 and returns 97; Ctrl-A has Unicode 1, but the held Ctrl rejects it, so the symbol 97
// is returned. Up has no character and returns SDLK_UP, and Shift alone returns 0, meaning no
// code.
i32 keycodeforpress(i32 sym, i32 unicode, i32 mod) {
    const i32 u = unicode & 0xFFFF;
    if (i32 s = scan2mykeycode(sym, u)) return s;
    if ((u & 0x7F) != 0 && !(mod & HELDMODS)) return u;
    return ismodifierkey(sym) ? 0 : sym;
}

// Only stores the name and colour; opengl_init loads the file, so this has to be called before it.
// A value of transparent other than 1 leaves the earlier transparency setting as it was.
void opengl_seticon(const char* file, i32 transparent) {
    snprintf(iconfilename, sizeof iconfilename, "%s", file ? file : "");
    if (transparent == 1) {
        transpicon = 1;
        transpcol[0] = transpcol[1] = transpcol[2] = 255;
    }
}

// Returns 1 on success and 0 on failure. A bpp of -1 takes the display's depth, and a negative w
// or h selects the default size for both. The order of the steps matters: environment, SDL, icon,
// attributes, mode, then whatever needs a GL context.
i32 opengl_init(const char* caption, i32 w, i32 h, i32 bpp, i32 zbuf, i32 dblbuf, i32 fs) {
    Dbg_printf("opengl_init %d*%d fs %d\n", w, h, fs);
    // Set before SDL's video part starts, because SDL reads the variable during that start. A
    // failure is only logged.
    if (setenv("SDL_VIDEO_ALLOW_SCREENSAVER", "1", 1) != 0) Dbg_printf("Failed to allow screensaver\n");
    if (!opengl_sdlinit()) return 0;
    clearkeyflags();

    // SDL wants the icon before the first SDL_SetVideoMode. A missing or unreadable icon is
    // reported and start-up goes on.
    if (iconfilename[0]) {
        if (!fileexist2(iconfilename)) {
            printf("Cannot find icon: %s\n", iconfilename);
        } else if (SDL_Surface* icon = SDL_LoadBMP(iconfilename)) {
            if (transpicon)
                SDL_SetColorKey(icon, SDL_SRCCOLORKEY,
                                SDL_MapRGB(icon->format, static_cast<Uint8>(transpcol[0]),
                                           static_cast<Uint8>(transpcol[1]), static_cast<Uint8>(transpcol[2])));
            SDL_WM_SetIcon(icon, nullptr);
            SDL_FreeSurface(icon);
        } else {
            printf("LoadBMP on icon failed\n");
        }
    }

    SDL_EnableKeyRepeat(500, 30);
    const SDL_VideoInfo* vi = SDL_GetVideoInfo();
    if (!vi) {
        printf("SDL_GetVideoInfo failed: %s\n", SDL_GetError());
        return 0;
    }
    // Before the first mode is set, this pixel format describes the display itself, which is why
    // the depth is taken now.
    if (bpp == -1) bpp = vi->vfmt->BitsPerPixel;

    // 1 works as a switch for a 16-bit depth buffer; larger values are the number of bits
    // themselves.
    sdl_depthbuf = zbuf == 1 ? 16 : zbuf;
    opengl_bpp = bpp;
    sdl_doublebuf = dblbuf;
    setallglattrs();
    probemodes();

    Uint32 flags = fs ? FULLFLAGS : WINDOWFLAGS;
    // From SDL 1.2.10 on a size of 0 x 0 takes the desktop size.
    if (sdlv->patch >= 10 && fs) ogl_defaultxres = ogl_defaultyres = 0;
    if (w < 0 || h < 0) {
        w = ogl_defaultxres;
        h = ogl_defaultyres;
    }
    opengl_fullscreen = fs;
    Dbg_printf("SetVideoMode  res %d %d, maxres %d %d, fullscreen %d, bpp %d, zbuf %d\n", w, h, ogl_maxxres,
               ogl_maxyres, fs, opengl_bpp, sdl_depthbuf);
    SDL_Surface* s = SDL_SetVideoMode(w, h, opengl_bpp, flags);
    if (!s) {
        printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        return 0;
    }
    if (fs) {
        s = SDL_SetVideoMode(w, h, opengl_bpp, flags);
        if (!s) {
            printf("SDL_SetVideoMode #2 failed: %s\n", SDL_GetError());
            return 0;
        }
    }
    // Runs after the mode is set, when the GL driver is loaded and can be found among the mapped
    // libraries.
    pinlibraries();
    xres = opengl_winxres = s->w;
    yres = opengl_winyres = s->h;
    // Started in a window, the program has no full-screen size yet, so the probed maxima serve as
    // the target of the first switch.
    opengl_fullxres = fs ? s->w : ogl_maxxres;
    opengl_fullyres = fs ? s->h : ogl_maxyres;
    // Replaces the 0 x 0 request by the size SDL chose, so later requests for the default size get
    // real numbers.
    if (ogl_defaultxres <= 0) {
        ogl_defaultxres = s->w;
        ogl_defaultyres = s->h;
    }
    Dbg_printf("SetVideoMode  current reolution: %d*%d\n", s->w, s->h);

    SDL_WM_SetCaption(caption, caption);
    // Without this SDL leaves the unicode field of key events at 0, and keycodeforpress could
    // return only key symbols.
    SDL_EnableUNICODE(1);
    ogl_up = SDLK_UP;
    ogl_down = SDLK_DOWN;
    ogl_right = SDLK_RIGHT;
    ogl_left = SDLK_LEFT;
    ogl_ins = SDLK_INSERT;
    ogl_home = SDLK_HOME;
    ogl_end = SDLK_END;
    ogl_pgup = SDLK_PAGEUP;
    ogl_pgdwn = SDLK_PAGEDOWN;
    i16* pads[] = {&ogl_pad0, &ogl_pad1, &ogl_pad2, &ogl_pad3, &ogl_pad4,
                   &ogl_pad5, &ogl_pad6, &ogl_pad7, &ogl_pad8, &ogl_pad9};
    // Relies on SDL numbering the keypad digits consecutively: i = 7 gives SDLK_KP0 + 7, which is
    // SDLK_KP7. The function keys below use the same property.
    for (int i = 0; i < 10; i++) *pads[i] = static_cast<i16>(SDLK_KP0 + i);
    ogl_padcomma = SDLK_KP_PERIOD;
    i16* fkeys[] = {&ogl_f1, &ogl_f2, &ogl_f3, &ogl_f4,  &ogl_f5,  &ogl_f6,
                    &ogl_f7, &ogl_f8, &ogl_f9, &ogl_f10, &ogl_f11, &ogl_f12};
    for (int i = 0; i < 12; i++) *fkeys[i] = static_cast<i16>(SDLK_F1 + i);
    ogl_ret = SDLK_RETURN;
    ogl_esc = SDLK_ESCAPE;
    ogl_bspace = SDLK_BACKSPACE;
    ogl_tab = SDLK_TAB;
    ogl_del = SDLK_DELETE;
    ogl_prscr = SDLK_PRINT;
    ogl_lshift = SDLK_LSHIFT;
    ogl_rshift = SDLK_RSHIFT;
    ogl_lctrl = SDLK_LCTRL;
    ogl_rctrl = SDLK_RCTRL;
    ogl_lalt = SDLK_LALT;
    ogl_ralt = SDLK_MODE;
    ogl_menu = 0;
    ogl_back = 0;

    GLint mt = 0;
    // Needs the context created by the mode set above. mt starts at 0, so a query that writes
    // nothing falls under the limit of 64 and ends up as 1024.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mt);
    opengl_maxtexsize = mt;
    if (opengl_maxtexsize < 64) {
        Dbg_printf("Failed to figure out maximum texture size (%d)\n", opengl_maxtexsize);
        opengl_maxtexsize = 1024;
    }
    Dbg_printf("max texture size: %d\n", opengl_maxtexsize);
    return 1;
}

// Asks about full screen only. The pair -2, -2 stands for the default size and is accepted without
// asking; a bpp of 0 or less is tested as 32.
i32 opengl_checkres(i32 w, i32 h, i32 bpp) {
    if (!opengl_sdlinit()) return 0;
    if (w == -2 && h == -2) return 1;
    return SDL_VideoModeOK(w, h, bpp <= 0 ? 32 : bpp, FULLFLAGS) ? 1 : 0;
}

// Only records the size for the next switch to full screen; no mode is set. A -2 in either
// argument replaces both by the default.
void opengl_defaultfullscreenres(i32 w, i32 h) {
    if (w == -2 || h == -2) {
        w = ogl_defaultxres;
        h = ogl_defaultyres;
    }
    opengl_fullxres = w;
    opengl_fullyres = h;
}

void opengl_defaultwindowres(i32 w, i32 h) {
    if (w == -2 || h == -2) {
        w = ogl_defaultxres;
        h = ogl_defaultyres;
    }
    opengl_winxres = w;
    opengl_winyres = h;
}

// Size -2 means the default and w = -1 the stored size of the wanted screen kind; bpp -1 keeps the
// depth. Returns 1 when the mode was set and 0 when the earlier one had to be restored.
i32 opengl_changeres(i32 w, i32 h, i32 bpp, i32 zbuf, i32 dblbuf, i32 fs) {
    (void)zbuf;
    (void)dblbuf;
    Dbg_printf("changeres %d*%d, fs %d, usefs %d\n", w, h, opengl_fullscreen, fs);
    ogl_flushall();
    // xres and yres are a window size only in state 0; saving them in full screen would make the
    // next window as large as the screen.
    if (opengl_fullscreen == 0) {
        opengl_winxres = xres;
        opengl_winyres = yres;
    }
    if (w == -2 || h == -2) {
        w = ogl_defaultxres;
        h = ogl_defaultyres;
    }
    if (bpp != -1) opengl_bpp = bpp;
    if (w == -1) {
        w = fs ? opengl_fullxres : opengl_winxres;
        h = fs ? opengl_fullyres : opengl_winyres;
    }
    const i32 oldw = xres, oldh = yres;
    xres = w;
    yres = h;
    Dbg_printf("do change to: %d*%d\n", xres, yres);
    if (!setmode(xres, yres, fs ? FULLFLAGS : WINDOWFLAGS)) {
        // A mode the display refuses is reported and the one before it set again; only losing
        // that one too is fatal.
        fprintf(stderr, "The display mode %dx%d could not be set: %s\n", xres, yres, SDL_GetError());
        xres = oldw;
        yres = oldh;
        // opengl_fullscreen still describes the earlier mode here, because it is updated only
        // after success.
        if (!setmode(xres, yres, opengl_fullscreen ? FULLFLAGS : WINDOWFLAGS))
            bugv("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        resize(xres, yres);
        ogl_reloadall();
        X_musk = 0;
        mousepressed = 0;
        return 0;
    }
    resize(xres, yres);
    ogl_reloadall();
    opengl_fullscreen = fs;
    SLEEP(200);
    // A button released during the switch may send no event, so held and latched buttons are both
    // forgotten.
    X_musk = 0;
    mousepressed = 0;
    return 1;
}

// The iconified state -1 also reports 1, since the program returns to full screen from it.
i32 opengl_getfullscreen() { return opengl_fullscreen != 0 ? 1 : 0; }

// Drains the whole queue on each call. Keys, buttons and activation are handled as they come,
// while a window resize is only noted and carried out once after the loop.
void opengl_checkevents() {
    int resizew = 0, resizeh = 0;
    bool resized = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_ACTIVEEVENT:
                activeevent(e.active);
                break;
            case SDL_KEYDOWN:
                keydown(e.key.keysym);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym >= 1 && e.key.keysym.sym < KEYFLAGS) key[e.key.keysym.sym] = 0;
                break;
            case SDL_MOUSEMOTION:
                X_musx = e.motion.x;
                X_musy = e.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
                X_musk |= buttonbit(e.button.button);
                if (e.button.button == SDL_BUTTON_WHEELUP) X_musz++;
                if (e.button.button == SDL_BUTTON_WHEELDOWN) X_musz--;
                // Takes all buttons held at this moment, not just the new one: pressing right
                // while left is down latches 1 | 2 = 3.
                mousepressed |= X_musk;
                mousepressed_x = e.button.x;
                mousepressed_y = e.button.y;
                click2_time = click1_time;
                click1_time = Timer();
                // Stops at 2, as the double-click test only asks whether two presses have
                // happened.
                if (click_presses < 2) click_presses++;
                break;
            case SDL_MOUSEBUTTONUP:
                // Only the released button: a drag with another button held goes on.
                X_musk &= ~buttonbit(e.button.button);
                break;
            case SDL_QUIT:
                requestquit();
                break;
            case SDL_VIDEORESIZE:
                // Later events overwrite earlier ones, so dragging a window edge costs one mode
                // change and one texture reload per call, at the last size.
                resizew = e.resize.w;
                resizeh = e.resize.h;
                resized = true;
                break;
            default:
                break;
        }
    }
    // Ignored in full screen, where the mode fixes the size.
    if (resized && resizew > 0 && opengl_fullscreen != 1) {
        Dbg_printf2("window resize event -> %d*%d\n", resizew, resizeh);
        ogl_flushall();
        xres = resizew;
        yres = resizeh;
        if (!setmode(xres, yres, WINDOWFLAGS)) printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        resize(xres, yres);
        ogl_reloadall();
        opengl_fullscreen = 0;
    }
}

void opengl_swap() { SDL_GL_SwapBuffers(); }

// The position of an unread press comes first and is given once; after that the live position
// follows. A click is thus placed where it happened even if the mouse has moved on.
i32 opengl_mousex() {
    if (mousepressed_x != -1) {
        i32 x = mousepressed_x;
        mousepressed_x = -1;
        return x;
    }
    return X_musx;
}

i32 opengl_mousey() {
    if (mousepressed_y != -1) {
        i32 y = mousepressed_y;
        mousepressed_y = -1;
        // SDL counts y from the top, callers get it from the bottom: with yres 400, a press at 30
        // returns 370.
        return yres - y;
    }
    return yres - X_musy;
}

i32 opengl_mousez() { return X_musz; }

// Returns the latched presses once, then the live state. After a left click shorter than one pump,
// the first call returns 1 and the next 0.
i32 opengl_mousek() {
    if (mousepressed) {
        i32 k = mousepressed;
        mousepressed = 0;
        return k;
    }
    return X_musk;
}

i32 opengl_doubleclick() {
    // Both times are 0 until two presses were seen, which would read as a double click.
    if (click_presses < 2) return 0;
    // The unsigned difference stays right when the timer wraps: from 0xFFFFFFCE to 50 is 100.
    // Reading does not consume the result, so it stays 1 until another press changes the times.
    return static_cast<u32>(click1_time - click2_time) <= 250 ? 1 : 0;
}

i32 opengl_getkey() {
    if (highestkeybuf < 0) return -1;
    i32 code = keybuf[0];
    // highestkeybuf equals the number of codes left after the first. With three codes it is 2, two
    // entries move down, and it then becomes 1.
    memmove(keybuf, keybuf + 1, sizeof(keybuf[0]) * static_cast<size_t>(highestkeybuf));
    highestkeybuf--;
    return code;
}

i32 opengl_keypressed() { return highestkeybuf >= 0 ? 1 : 0; }

void opengl_clearkeybuf() { highestkeybuf = -1; }

i32 opengl_setgamma(f32 g) {
    if (SDL_SetGamma(g, g, g) < 0) {
        Dbg_printf("SDL_SetGamma failed: %s\n", SDL_GetError());
        return 0;
    }
    return 1;
}

i32 opengl_hidemouse(i32 hide) {
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    return 1;
}

// y counts from the top here, unlike the result of opengl_mousey, so a value from there must be
// subtracted from yres first.
i32 opengl_warpmouse(i32 x, i32 y) {
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    return 1;
}

// SDL 1.2 has no separate text input mode: characters arrive with the key presses, so there is
// nothing to switch.
void opengl_starttextinput() {}
void opengl_stoptextinput() {}

// SDL_Quit ends every SDL subsystem, audio included, not only video. Clearing the flag lets
// opengl_sdlinit start video again.
void opengl_deinit() {
    if (!ogl_sdlinited) return;
    SDL_Quit();
    ogl_sdlinited = 0;
}

// Needs a current GL context, as glGetString returns null without one. Every extension flag is set
// to 0 whatever the driver offers; the renderer name then only adjusts the two good_ flags.
void InitExtensions() {
    Dbg_printf("Init OpenGL extensions (Extensions are disabled)\n");
    supported_ARB_vertex_buffer_object = 0;
    supported_ARB_multitexture = 0;
    supported_EXT_texture_env_combine = 0;
    supported_SGIS_generate_mipmap = 0;
    supported_ARB_texture_compression = 0;
    supported_ARB_point_sprite = 0;
    Dbg_printf("supported_ARB_vertex_buffer_object = %d\n", supported_ARB_vertex_buffer_object);
    Dbg_printf("supported_ARB_multitexture = %d\n", supported_ARB_multitexture);
    Dbg_printf("supported_EXT_texture_env_combine = %d\n", supported_EXT_texture_env_combine);
    Dbg_printf("supported_SGIS_generate_mipmap = %d\n", supported_SGIS_generate_mipmap);
    Dbg_printf("supported_ARB_texture_compression = %d\n", supported_ARB_texture_compression);
    Dbg_printf("supported_ARB_point_sprite = %d\n", supported_ARB_point_sprite);
    good_point_sprite = 1;
    good_clamp_to_edge = 1;
    auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (renderer) Dbg_printf("Renderer (%s)\n", renderer);
    if (vendor) Dbg_printf("Vendor (%s)\n", vendor);
    if (version) Dbg_printf("Version (%s)\n", version);
    // The comparisons below read the string, so a null renderer has to stop here.
    if (!renderer) bug("Anonymous Renderer");
    if (!strcmp(renderer, "Mesa DRI Rage128 20010405 AGP 1x")) {
        Dbg_printf("  Incorrect CLAMP_TO_EDGE\n");
        good_clamp_to_edge = 0;
    }
    if (!strcmp(renderer, "ATI RADEON X800 XL")) {
        Dbg_printf("  Incorrect POINT_SPRITE\n");
        good_point_sprite = 0;
    }
    // Compares the first 27 characters, the length of this text, so names with a longer ending
    // match too; the two tests above need the whole name.
    if (!strncmp(renderer, "Mesa DRI Intel(R) Ivybridge", 27)) {
        Dbg_printf("  Incorrect texture compression, disabling\n");
        supported_ARB_texture_compression = 0;
    }
}

void resize(i32 w, i32 h) {
    Dbg_printf2("resize %d*%d\n", w, h);
    glViewport(0, 0, w, h);
}

namespace {
void (*glflushhook)() = nullptr;
void (*glreloadhook)() = nullptr;
}  // namespace

// The owner of the GL objects registers its drop and rebuild functions here. Either may be null:
// the mode change then goes ahead without that step.
void setglhooks(void (*flush)(), void (*reload)()) {
    glflushhook = flush;
    glreloadhook = reload;
}

// The flag is set even without a hook, so the matching ogl_reloadall still treats the objects as
// dropped.
void ogl_flushall() {
    Dbg_printf2("ogl_flushall flushed%d\n", ogl_flushed);
    if (!ogl_flushed && glflushhook) glflushhook();
    ogl_flushed = 1;
}

void ogl_reloadall() {
    Dbg_printf2("ogl_reloadall flushed%d\n", ogl_flushed);
    // The hook runs only after a flush; without one the objects are still there and a rebuild
    // would duplicate them. opengl_screweduptextures is raised in both cases.
    if (ogl_flushed && glreloadhook) glreloadhook();
    opengl_screweduptextures = 1;
    ogl_flushed = 0;
}

#if defined(__SANITIZE_ADDRESS__)
// The display and sound libraries (X11, Mesa, LLVM, fontconfig, PulseAudio, ALSA) keep caches for the
// life of the process; sanitizer builds report only the program's own leaks. Thread storage is
// not scanned (use_tls=0): with the GL driver loaded at run time that scan read a bogus range and
// crashed the leak check at exit now and then ("Tracer caught signal 11"); what only thread
// storage then points to is the dynamic loader's record of the loaded libraries.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:use_tls=0"; }
// Each leak: entry hides leaks whose call stack contains a matching function or library name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:dl_open_worker\n"
           "leak:libX11.so\nleak:libxcb.so\nleak:libGLX_mesa.so\nleak:libGLX.so\nleak:libGL.so\n"
           "leak:libglapi.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libdrm.so\n"
           "leak:libSDL-1.2.so\nleak:libfontconfig.so\nleak:libfreetype.so\nleak:libSDL_ttf\n"
           "leak:libpulse.so\nleak:libasound.so\n";
}
#endif

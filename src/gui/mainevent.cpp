// The frame loop, the long presses, "Please Wait" and the GL and GUI start-up.
#include "gui/mainevent.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/camera.h"
#include "base/drawbatch.h"
#include "base/font.h"
#include "base/framecopy.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "base/texture.h"
#include "base/paths.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/battleview.h"
#include "gui/draw.h"
#include "gui/globjects.h"
#include "gui/gui.h"
#include "gui/guielements.h"
#include "gui/hooks.h"
#include "gui/input.h"
#include "gui/instantmsg.h"
#include "gui/keyinput.h"
#include "gui/layercache.h"
#include "gui/layout.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/snow.h"
#include "gui/view.h"
#include "gui/visfx.h"

f32 mousesx = 0, mousesy = 0;
i32 mousesz = 0;
i32 mousekey = 0;
i32 me_worldx = -1, me_worldy = -1;
i32 framecount = 0;
i32 mainevent_dt = 0;
u32 mainevent_time = 0;
i32 defaultmaineventmode = MODE_PLAIN;
i32 oldmaineventmode = -1;
i32 mainevent_leftframes = 0;
i32 mainevent_restedframes = 0;

namespace {

u32 frameclock = 0;  // Timer() at the end of the last frame; 0 until the first call
u32 frametime = 0;   // length of the last frame, ms, at most 1000
i32 seenxres = -1, seenyres = -1;
i32 nebplayer = -1;  // the player whose colours the nebula shows
f32 driftx = 0, drifty = 0;

// What the frames of one call draw behind the GUI.
struct backdrop {
    bool lines = false;    // background lines of the intro
    i32 nebula = 0;        // 0 none, 1 still, 2 drifting
    bool overlay = false;  // the intro overlay
};

i32 resolvemode(i32 mode) {
    if (mode == MODE_KEEP) return oldmaineventmode != -1 ? oldmaineventmode : defaultmaineventmode;
    if (mode == MODE_MAP && gui_activeplayer() < 0) return MODE_MENU;
    return mode;
}

void changemode(i32 m) {
    Dbg_printf2("mode %d, oldmode %d\n", m, oldmaineventmode);
    ResetParticles2D();
    ResetSnow();
    camera = camerarec{};
    camera.y = 10;
    if (m == MODE_SNOW || m == MODE_ASH) {
        worldfog.colour[0] = worldfog.colour[1] = worldfog.colour[2] = 0;
        worldfog.colour[3] = 1;
    }
    if (m == MODE_INTRO || m == MODE_MAP || m == MODE_NEBULA)
        fadeallbglines();
    else
        highestbgline = -1;
}

backdrop choosebackdrop(i32 m, bool changed) {
    backdrop b;
    if (m == MODE_INTRO) {
        b.lines = true;
        b.overlay = true;
        bgxoffs = bgyoffs = 0;
    } else if (m == MODE_MENU) {
        b.nebula = 2;
        b.overlay = true;
        bgxoffs = bgyoffs = 0;
    } else if (m == MODE_MAP || m == MODE_NEBULA) {
        b.nebula = 1;
        if (changed) {
            const i32 n = switch_quality <= 9 ? 208 : switch_quality == 10 ? 416 : switch_quality == 11 ? 833 : 2500;
            for (i32 i = 0; i < n; i++) newbgline(2);
        }
    }
    if (b.overlay && intro_logoy == -99999) intro_logoy = static_cast<f32>(-gui_xres / 4);
    return b;
}

// How the last swap left the window for the next frame: cleared as always, or left as it was (the
// driver keeps the back buffer across the swap) holding the GUI's kept picture, or the battle frame.
enum : i32 { LEFT_NONE = 0, LEFT_GUI = 1, LEFT_BATTLE = 2 };
i32 leftwindow = LEFT_NONE;
// Where the window may be left (gui_keepwindow), the clear that follows a swap is made at the
// start of the next frame instead, unless that frame draws over the window as the last one left it;
// then nothing can come between the clear and the frame's drawing. Black.
GLbitfield owedclear = 0;
bool clearedblack = false;  // the clear after the last swap was made at once, to black
// The black colour clear not made yet in this frame: owed on to the map mode's picture over a
// bare backdrop, under the rules of an owed nebula (mainevent_owednebula): paid with it, or taken
// by a picture over the whole window.
bool colourowed = false;

// Makes the colour clear owed, if it is (the scissor test and the colour mask as a clear at the
// start of the frame has them: off and all).
void payclear() {
    if (!colourowed) return;
    colourowed = false;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}
// The backdrop generation of a window cleared to black with nothing drawn on it: a value of its
// own, apart from the small numbers a test's frame loop counts its backdrops with.
constexpr u32 BLACKCLEAR = 0x8000b1acu;

// Nothing of the frame loop's own behind the mode's picture: no fog or flakes, background lines,
// nebula or intro overlay.
bool barebackdrop(const backdrop& b) {
    return !worldfog.on && highestsnow < 0 && !b.lines && b.nebula == 0 && !b.overlay;
}

// Nothing but the clear behind the GUI in this frame: a bare backdrop, and no mode picture,
// particles, map tokens, floating texts or back-fade.
bool plainframe(i32 m, const backdrop& b) {
    if (!barebackdrop(b) || highestparticle2d >= 0 || backfadeon > 0) return false;
    const bool above = guihooks.drawmode || guihooks.drawmapchits || guihooks.drawftexts;
    return !above || (guihooks.drawsbehind && !guihooks.drawsbehind(m));
}

// A battle frame that may begin with the window as the last one left it: nothing is drawn before it.
bool battleframe(i32 m, const backdrop& b) {
    return m == MODE_BATTLE && barebackdrop(b) && guihooks.keepmodewindow && guihooks.modeoverdraw &&
           guihooks.modeframedone;
}

// The rectangle of the queued draws since the last call (BatchBoundsReset), for the next DrawGUI.
void markoverdrawn() {
    f32 x0, y0, x1, y1;
    if (!BatchBounds(&x0, &y0, &x1, &y1)) return;
    BatchBoundsReset();
    GUIOverdrawn(std::max(0, static_cast<i32>(std::floor(x0))), std::max(0, static_cast<i32>(std::floor(y0))),
                 std::min(xres, static_cast<i32>(std::ceil(x1))), std::min(yres, static_cast<i32>(std::ceil(y1))));
}

// The still nebula of the map screen kept as a picture of the window: five translucent layers over
// the whole window cost the software renderer more than the rest of the map screen, while a copy of
// the pixels costs a fraction of that. The picture is the black clear with the nebula drawn over
// it, kept under everything its drawing depends on (the layers' textures, colours, offsets and
// sizes, the drift, the window's size) once the nebula stood still for a frame, and put back
// instead of drawing it while that stays the same: pixel for pixel what drawing it would give.
// The GL state the drawing left is set again after a put-back. The copy is held upside down, which
// Mesa's software renderers put back as plain rows.
layercache nebulapicture{FRAMECOPY_NEBULA, 0, 0, false, {}, true};
std::vector<u8> nebulakeys[2];  // of this frame and of the frame before
struct {
    bool set = false;  // the drawing changed the state (it drew a layer)
    i32 tex = 0, mode = -1;
    f32 colour[4] = {1, 1, 1, 1};
} nebulaleft;  // the GL state the kept picture's drawing left
std::vector<u32> nebulabytes;  // the kept picture in the window's bytes, top row first
// A moving nebula (the view scrolls, the colours fade) cannot be kept. In the map mode it is owed
// all the same, not yet drawn: a map that covers the window hides it and it is never drawn; one with
// holes asks for it, and on a software renderer, which adds the layers up at half size anyway, that
// sum is made in memory for the map to lay under its holes instead of being blended over it.
std::vector<u32> movingbytes;
f32 movinga = 0, movingb = 0;  // the shift it is drawn with
enum : i32 { OWED_NONE = 0, OWED_KEPT = 1, OWED_MOVING = 2, OWED_MOVINGMADE = 3 };
i32 nebulaowed = OWED_NONE;  // what is due in the window (mainevent_owednebula)

// The kept picture read back into memory for a mode picture that lays it under its own pixels.
void readnebulabytes() {
    std::vector<u8> rgba;
    FrameReadRect(0, 0, xres, yres, rgba);
    nebulabytes.assign(static_cast<size_t>(xres) * static_cast<size_t>(yres), 0);
    if (rgba.size() != nebulabytes.size() * 4) {
        nebulabytes.clear();
        return;
    }
    for (i32 y = 0; y < yres; y++) {
        const u8* s = &rgba[static_cast<size_t>(yres - 1 - y) * static_cast<size_t>(xres) * 4];
        u32* d = &nebulabytes[static_cast<size_t>(y) * static_cast<size_t>(xres)];
        for (i32 x = 0; x < xres; x++, s += 4)
            d[x] = static_cast<u32>(s[2]) | static_cast<u32>(s[1]) << 8 | static_cast<u32>(s[0]) << 16 |
                   static_cast<u32>(s[3]) << 24;
    }
}

template <typename T>
void putbytes(std::vector<u8>& k, const T& v) {
    const u8* p = reinterpret_cast<const u8*>(&v);
    k.insert(k.end(), p, p + sizeof v);
}

void makenebulakey(std::vector<u8>& k, f32 a, f32 b) {
    k.clear();
    for (i32 v : {xres, yres, highestneb, nebtex1, nebtex2, nebtex3, nebtex4}) putbytes(k, v);
    putbytes(k, a);
    putbytes(k, b);
    putbytes(k, nebxoffs);
    putbytes(k, nebyoffs);
    putbytes(k, nebscale);
    putbytes(k, nebwidth);
    putbytes(k, nebheight);
    putbytes(k, nebcol);
}

// True when the nebula may be kept or put back: over a window that holds the black clear only,
// with every picture loaded (or missing: none is being waited for) and some layer to show. Else the
// kept picture is dropped and the caller draws the nebula.
bool nebulakeepable(bool black) {
    if (mainevent_keepnebula && black && NebulaShowsALayer() && !BatchQueuing() && layercacheusable() && PrefetchNebula(1) == 1)
        return true;
    layerforget(&nebulapicture);
    return false;
}

// A frame's nebula put back: counted, and the GL state its drawing left set again.
void nebulaputback() {
    mainevent_nebulaputback++;
    if (nebulaleft.set) {
        SetGlState(nebulaleft.tex, nebulaleft.mode);
        glColor4f(nebulaleft.colour[0], nebulaleft.colour[1], nebulaleft.colour[2], nebulaleft.colour[3]);
    }
}

// The nebula drawn, noting the GL state its drawing left for later put-backs.
void drawnebulanoted(f32 a, f32 b) {
    const i32 tex = gs_tex, mode = gs_mode;
    f32 colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    DrawNebula(a, b);
    nebulaleft.tex = gs_tex;
    nebulaleft.mode = gs_mode;
    glGetFloatv(GL_CURRENT_COLOR, nebulaleft.colour);
    nebulaleft.set = tex != gs_tex || mode != gs_mode || memcmp(colour, nebulaleft.colour, sizeof colour) != 0;
}

// The nebula over a window that holds the black clear only; kept or put back as above where it can.
void drawstillnebula(f32 a, f32 b, bool black, bool map) {
    if (!nebulakeepable(black)) {
        payclear();
        DrawNebula(a, b);
        return;
    }
    nebulakeys[0].swap(nebulakeys[1]);
    makenebulakey(nebulakeys[0], a, b);
    const bool owe = mainevent_owenebula && nebulapicture.valid && nebulapicture.key == nebulakeys[0] &&
                     nebulapicture.w == xres && nebulapicture.h == yres &&
                     nebulabytes.size() == static_cast<size_t>(xres) * static_cast<size_t>(yres);
    if (!owe) payclear();
    if (owe || layerrestore(&nebulapicture, nebulakeys[0])) {
        nebulaowed = owe ? OWED_KEPT : OWED_NONE;
        nebulaputback();
        return;
    }
    if (mainevent_owenebula && map && nebulakeys[0] != nebulakeys[1]) {
        nebulaowed = OWED_MOVING;
        movinga = a, movingb = b;
        return;
    }
    payclear();
    drawnebulanoted(a, b);
    // Kept only once it stood still: a moving nebula would be copied in every frame for nothing.
    if (nebulakeys[0] == nebulakeys[1] && layerkeep(&nebulapicture, nebulakeys[0])) readnebulabytes();
}

// The drifting nebula of the menus moves a fraction of a pixel per frame and its colours fade by a
// fraction of a level: its kept picture is put back while no layer has moved a visible step since
// it was drawn (a window pixel across or up, a level of any channel of its tint), and drawn and
// kept again once one has. Its key holds what it is drawn from but the drift and the colours, and
// which layers show; the drift and the tints it was drawn with are kept beside it.
struct {
    f32 a = 0, b = 0;              // the drift the picture was drawn with
    f32 tint[MAXNEBULAS][3] = {};  // each layer's colour times its alpha then
} driftdrawn;

// True when a layer has moved or changed a visible step from the kept drifting picture.
bool driftstep(f32 a, f32 b) {
    const f32 W = static_cast<f32>(xres), H = static_cast<f32>(yres), aspect = NebulaAspect();
    for (i32 i = 0; i <= highestneb; i++) {
        if (nebcol[i][3] <= 0) continue;
        // DrawNebula spreads aspect x width of the texture over the window's width, height over its height.
        const f32 du = nebscale[i] * std::fabs(a - driftdrawn.a) * 0.00004f;
        const f32 dv = nebscale[i] * std::fabs(b - driftdrawn.b) * 0.00004f;
        if (du * W >= aspect * std::fabs(nebwidth[i]) || dv * H >= std::fabs(nebheight[i])) return true;
        for (i32 c = 0; c < 3; c++)
            if (std::fabs(nebcol[i][c] * nebcol[i][3] - driftdrawn.tint[i][c]) * 255.0f >= 1.0f) return true;
    }
    return false;
}

void makedriftkey(std::vector<u8>& k) {
    k.clear();
    // -1 first: never a still nebula's key, which starts with the window's width.
    for (i32 v : {-1, xres, yres, highestneb, nebtex1, nebtex2, nebtex3, nebtex4}) putbytes(k, v);
    putbytes(k, nebxoffs);
    putbytes(k, nebyoffs);
    putbytes(k, nebscale);
    putbytes(k, nebwidth);
    putbytes(k, nebheight);
    for (i32 i = 0; i <= highestneb; i++) putbytes(k, static_cast<i32>(nebcol[i][3] > 0));
}

// The drifting nebula over a window that holds the black clear only; put back as above where it can.
void drawdriftingnebula(f32 a, f32 b, bool black) {
    if (!nebulakeepable(black)) {
        DrawNebula(a, b);
        return;
    }
    makedriftkey(nebulakeys[0]);
    if (!driftstep(a, b) && layerrestore(&nebulapicture, nebulakeys[0])) {
        nebulaputback();
        return;
    }
    drawnebulanoted(a, b);
    if (!layerkeep(&nebulapicture, nebulakeys[0])) return;
    driftdrawn.a = a;
    driftdrawn.b = b;
    for (i32 i = 0; i <= highestneb; i++)
        for (i32 c = 0; c < 3; c++) driftdrawn.tint[i][c] = nebcol[i][c] * nebcol[i][3];
}

void modeoverdraw(bool battle) {
    if (battle) guihooks.modeoverdraw();
}

void drawframe(i32 m, const backdrop& b) {
    const i32 dt = static_cast<i32>(frametime);
    // The window as the last swap left it, or the clear it owes. A frame that leaves the window
    // (with a driver that keeps the back buffer) draws everything after the GUI or the battle frame
    // queued, so that it knows where it drew over them.
    const bool keepable = GUIWindowKeepable();
    const bool plain = plainframe(m, b);
    const bool battle = keepable && battleframe(m, b);
    bool reuse = false;
    bool cleared = clearedblack;  // the window holds the black clear (unless reused)
    if (leftwindow == LEFT_GUI)
        reuse = plain && GUIKeepWindow(BLACKCLEAR);
    else if (leftwindow == LEFT_BATTLE)
        reuse = battle && guihooks.keepmodewindow() != 0;
    if (reuse) {
        mainevent_leftframes++;
    } else {
        // A window cleared here holds nothing but the clear: the GUI is told so.
        gui_backdropgen = 0;
        if (owedclear) {
            glClearColor(0, 0, 0, 0);
            // The map over nothing but its still nebula owes the colour clear on: a map frame put
            // over the whole window makes it needless.
            const bool oweon = mainevent_owenebula && m == MODE_MAP && b.nebula == 1 && !worldfog.on &&
                               highestsnow < 0 && !b.lines && !b.overlay;
            if (oweon) {
                colourowed = true;
                if (owedclear & ~GL_COLOR_BUFFER_BIT) glClear(owedclear & ~GL_COLOR_BUFFER_BIT);
            } else {
                glClear(owedclear);
            }
            if (plain) gui_backdropgen = BLACKCLEAR;
            cleared = true;
        }
    }
    owedclear = 0;
    clearedblack = false;
    leftwindow = LEFT_NONE;

    glViewport(0, 0, xres, yres);
    ResetGlState();
    Perspective();
    if (worldfog.on) SetupFog(frameclock);
    if (m == MODE_ASH) {
        DrawSomeSnow(27, 63, 2, 0);
        DrawSomeSnow(27, 64, 2, 1);
    } else {
        DrawAllSnow();
    }

    ResetGlState();
    glDisable(GL_FOG);
    Flat();
    if (b.lines) {
        updatebglines(dt);
        drawbglines();
    }
    if (b.nebula) {
        UpdateNebula(IMIN(dt, 50));
        // Still in the map and nebula modes; over the black clear with nothing drawn before it.
        const bool black = !reuse && cleared && !worldfog.on && highestsnow < 0 && m != MODE_ASH && !b.lines;
        if (b.nebula == 1)
            drawstillnebula(driftx - bgxoffs, drifty - bgyoffs, black, m == MODE_MAP);
        else
            drawdriftingnebula(driftx - bgxoffs, drifty - bgyoffs, black);
        if (const i32 p = gui_activeplayer(); p != nebplayer) {
            nebplayer = p;
            FadeNebula(p);
        }
        if (b.nebula == 2) {
            driftx += 0.1f * static_cast<f32>(dt);
            drifty += 0.014f * static_cast<f32>(dt);
        }
    }
    if (b.overlay) DrawIntroOverlay(dt);
    // The mode's own picture over the backdrop: the map, or the battlefield with its figures. The
    // battle frame bounds what is drawn over it from its end to modeframedone.
    if (battle) BatchBegin();
    particlesfollow = m == MODE_MAP;  // a composed map frame may take the particles (gui/particles.h)
    const i32 chits = (m == MODE_MAP && !key[ogl_tab]) ? 1 : 0;
    mainevent_tokensfollow = chits && !battle && guihooks.drawmapchits;
    if (guihooks.drawmode) guihooks.drawmode(m, dt);
    mainevent_paynebula();
    DrawAllParticles2D(1, 1, 0);
    particlesfollow = 0;
    modeoverdraw(battle);
    if (guihooks.drawmapchits) guihooks.drawmapchits(dt, chits);
    mainevent_tokensfollow = 0;
    if (mainevent_payput) mainevent_payput();

    SetGlState(0, 5);
    UpdateBackfade(dt);
    if (guihooks.drawftexts) guihooks.drawftexts();
    if (backfadeon > 0)
        DrawColRect(0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 0, 0, 0, backfadealpha);
    modeoverdraw(battle);
    DrawGUI(-1, -1);
    modeoverdraw(battle);
    // Over a plain backdrop the GUI's picture may stay in the window: what is drawn after it marks
    // its rectangles, and a draw made straight to GL, which cannot be bounded, forbids it.
    const bool marking = keepable && plain && GUIPictureInWindow();
    const u32 suspensions = batch_suspensions;
    if (marking) {
        BatchBegin();
        BatchBoundsReset();
    }
    DrawGUIVisfx(dt);
    UpdateTip(dt);
    if (marking) markoverdrawn();
    modeoverdraw(battle);
    drawactivepopup();
    if (marking) markoverdrawn();
    modeoverdraw(battle);
    drawinstantmsg();
    if (marking) {
        markoverdrawn();
        BatchEnd();
    }
    if (battle) {
        guihooks.modeframedone();
        BatchEnd();
    }
    glFlush();
    opengl_swap();
    framecount++;
    SetGlState(0, 0);

    // The next frame's background: cleared now as always, or owed where the window may be left.
    // A fog frame is neither plain nor a battle frame: it never leaves the window.
    if (marking && batch_suspensions == suspensions)
        leftwindow = LEFT_GUI;
    else if (battle)
        leftwindow = LEFT_BATTLE;
    const GLbitfield clear = m == MODE_PLAIN ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    if (worldfog.on) {
        glClearColor(worldfog.colour[0], worldfog.colour[1], worldfog.colour[2], 1);
        BrightenFog(m, dt);
        glClear(clear);
    } else {
        glClearColor(0, 0, 0, 0);
        if (keepable) {
            owedclear = clear;
        } else {
            glClear(clear);
            clearedblack = true;
        }
    }
    OpenGLErrorCheck();
}

}  // namespace

i32 mainevent_restframetime = 0;
i32 mainevent_keepnebula = 1;
i32 mainevent_nebulaputback = 0;
i32 mainevent_owenebula = 1;
i32 mainevent_nebulainmemory = 0;
i32 mainevent_tokensfollow = 0;
void (*mainevent_payput)() = nullptr;

const u32* mainevent_owednebula() {
    if (nebulaowed == OWED_MOVING) {
        const i32 made = NebulaToMemory(movinga, movingb, movingbytes);
        if (made == 1) {
            nebulaowed = OWED_MOVINGMADE;
            mainevent_nebulainmemory++;
        } else {
            mainevent_paynebula();  // nothing shows, or the layers are drawn straight
        }
    }
    return nebulaowed == OWED_KEPT ? nebulabytes.data() : nebulaowed == OWED_MOVINGMADE ? movingbytes.data() : nullptr;
}

void mainevent_paynebula() {
    payclear();
    const i32 owed = nebulaowed;
    nebulaowed = OWED_NONE;
    if (owed == OWED_MOVING) DrawNebula(movinga, movingb);
    if (owed == OWED_MOVINGMADE) NebulaAddDrawn();
    if (owed != OWED_KEPT) return;
    if (!layerrestore(&nebulapicture, nebulakeys[0])) {
        // The copy went (a new context): the nebula is drawn as without a kept picture.
        layerforget(&nebulapicture);
        nebulabytes.clear();
        DrawNebula(driftx - bgxoffs, drifty - bgyoffs);
    }
}

void mainevent_tooknebula() {
    nebulaowed = OWED_NONE;
    colourowed = false;
}

void mainevent_oweclear() { colourowed = true; }

bool mainevent_clearowed() { return colourowed; }

namespace {

u32 lastinput = 0;  // Timer() of the last input or view motion; 0 before the first frame

// The least length of this frame: the minimum frame time, or the rest frame time when a screen
// asked for one and no input has come for a while (a mouse move, a button or a key) nor has the
// map view moved (a held arrow key, a drag, the wheel's zoom running down).
i32 frametimenow(f32 mx, f32 my) {
    static f32 lastx = -1, lasty = -1;
    const u32 now = Timer();
    if (mx != lastx || my != lasty || mousekey != 0 || gui_keypress > 0 || lastinput == 0) lastinput = now;
    lastx = mx;
    lasty = my;
    if (mainevent_restframetime <= 0 || static_cast<i32>(now - lastinput) < MAINEVENT_RESTAFTER)
        return global_minframetime;
    return IMAX(global_minframetime, mainevent_restframetime);
}

// Sleeps ms for a frame at rest, in slices that read the events, and wakes at the first press,
// key, mouse move, resize, quit request or change of visibility, so that input after a long rest
// is answered at once. The events stay in the input state for the next frame; no unread press is
// taken here, since the frame read the mouse already and a new press wakes the sleep before the
// mouse is read again. Keys already waiting when the sleep began (a screen that reads none) do
// not end it.
// A slice: short enough that input is answered within about two frames of sixty a second, long
// enough that reading the events costs little (each read is a round trip to the display).
constexpr i32 RESTSLICE = 30;

void restsleep(i32 ms) {
    const u32 start = Timer(), clicks = click1_time;
    const i32 x0 = opengl_mousex(), y0 = opengl_mousey(), w = xres, h = yres, visible = opengl_visible;
    const bool keys = opengl_keypressed() != 0;
    for (i32 slices = ms / RESTSLICE + 1; slices > 0; slices--) {  // bounded where the clock stands still
        const i32 left = ms - static_cast<i32>(Timer() - start);
        if (left <= 0) return;
        SLEEP(IMIN(left, RESTSLICE));
        opengl_checkevents();
        if (click1_time != clicks || (!keys && opengl_keypressed()) || opengl_quitrequested || xres != w || yres != h ||
            opengl_visible != visible)
            return;
        if (opengl_mousex() != x0 || opengl_mousey() != y0) return;
    }
}

}  // namespace

i32 MainEvent(i32 wait, i32 mode) {
    if (switch_textonly) {
        // Nothing is drawn; a screen that waits for input polls again, so let it not spin.
        if (wait) SLEEP(IMAX(global_minframetime, 1));
        return 0;
    }
    opengl_quitrequested = 0;
    const i32 m = resolvemode(mode);
    worldfog.on = (m == MODE_SNOW || m == MODE_ASH) ? 1 : 0;
    const bool changed = m != oldmaineventmode;
    if (changed) changemode(m);
    const backdrop b = choosebackdrop(m, changed);
    oldmaineventmode = m;
    if (frameclock == 0) frameclock = Timer();

    i32 r = 0;
    for (;;) {
        opengl_checkevents();
        const bool reschanged = xres != seenxres || yres != seenyres;
        seenxres = xres;
        seenyres = yres;
        if (yres > 0 && static_cast<i64>(xres) * 600 > static_cast<i64>(yres) * 800) {
            gui_yres = 600;
            gui_xres = xres * 600 / yres;
        } else {
            gui_xres = 800;
            gui_yres = 600;
        }
        sprites_xres = gui_xres;
        sprites_yres = 600;
        mousesx = static_cast<f32>(opengl_mousex()) * static_cast<f32>(gui_xres) / static_cast<f32>(xres);
        mousesy = static_cast<f32>(opengl_mousey()) * static_cast<f32>(gui_yres) / static_cast<f32>(yres);
        mousesz = opengl_mousez();
        mousekey = opengl_mousek();
        me_worldx = me_worldy = -1;
        if (m == MODE_MAP && guihooks.mapsquareat)
            guihooks.mapsquareat(static_cast<i32>(mousesx), static_cast<i32>(mousesy), &me_worldx, &me_worldy);

        r = UpdateGUI(static_cast<f32>(frametime) * 0.001f, mousesx, mousesy, mousesz, mousekey, 1);
        if (reschanged || opengl_screweduptextures || !opengl_visible) {
            // The window's pixels are not known to be what the last frame left.
            leftwindow = LEFT_NONE;
        }
        if (opengl_visible) drawframe(m, b);

        u32 d = Timer() - frameclock;
        const i32 least = frametimenow(mousesx, mousesy);
        if (least > global_minframetime) __atomic_add_fetch(&mainevent_restedframes, 1, __ATOMIC_RELAXED);
        if (static_cast<i64>(d) < least) {
            if (least > global_minframetime) {
                restsleep(least - static_cast<i32>(d));
            } else
                SLEEP(least - static_cast<i32>(d));
            d = Timer() - frameclock;
        }
        frameclock += d;
        frametime = d < 1000 ? d : 1000;
        const f32 s = static_cast<f32>(frametime) * 0.001f;

        const f32 vx = viewx, vy = viewy, vz = viewzoom;
        const i32 vp = viewplane;
        DvhCamera(m == MODE_MAP ? s : 0);
        if (viewx != vx || viewy != vy || viewzoom != vz || viewplane != vp) lastinput = Timer();
        FightCamera((m == MODE_BATTLE || m == MODE_ARMYPICK || m == MODE_ARMYVIEW) ? s : 0);
        if (!mainevent_freezeparticles) {
            MoveAllParticles2D(s);
            if (guihooks.moveftexts) guihooks.moveftexts(s);
        }
        if (m == MODE_SNOW || m == MODE_ASH) UpdateWeather(m, static_cast<i32>(frametime));

        if (r != 0) break;
        if (wait) {
            highestguiarea = -1;
            RecreateBoxes();
        }
        if (reschanged || opengl_screweduptextures || opengl_quitrequested || !wait) break;
    }
    mainevent_dt = static_cast<i32>(frametime);
    opengl_screweduptextures = 0;
    mainevent_time = Timer();
    return r;
}

void SetMainEventMode(i32 mode) {
    defaultmaineventmode = mode;
    oldmaineventmode = -1;
}

i32 longrightpress() {
    i32 t = 500;
    do {
        MainEvent(0, 0);
        if (!(mousekey & 2)) return 0;
        t -= mainevent_dt;
    } while (t > 0);
    return 1;
}

i32 longleftpress(i32* moved) {
    if (moved) *moved = 0;
    i32 x0 = opengl_mousex(), y0 = opengl_mousey();
    i32 t = 500;
    for (;;) {
        MainEvent(0, 0);
        if (!(mousekey & 1)) return 0;
        t -= mainevent_dt;
        if (t < 1) return 1;
        const i32 x = opengl_mousex(), y = opengl_mousey();
        if (moved) *moved += IABS(x - x0) + IABS(y - y0);
        x0 = x;
        y0 = y;
    }
}

void PleaseWait() {
    ResetGUI();
    AddGUIColText(0, 40, static_cast<f32>(gui_yres - 50), 16, 1, 1, 1, 0.5f, "Please Wait");
    MainEvent(0, MODE_PLAIN);
}

i32 InitGLStuff() {
    Dbg_printf("-- InitGLStuff --\n");
    setglhooks(FlushOpenGL, ReloadOpenGL);
    SetupGL();
    Dbg_printf2("Clear screen\n");
    JustClear();
    FrameProbeKeptAcrossSwap();
    Dbg_printf2("Init extensions\n");
    InitExtensions();
    usemipfilter = 1;
    Dbg_printf("filepath_data = %s\n", filepath_data);
    usetexcompression = 0;
    InitGUI(filepath_data);
    SetDefaultBoxSize(15 * global_zoomfactor);
    SetDefaultPopupSize(std::fmin(14 * global_halfzoomfactor, 16.0f));
    if (!guielements[1][0]) setguielements();
    SetGUIPopupTexture(guielements[1]);
    SetPopupBorder(17, 17, 495, 495);
    SetGUIColor(1, 1, 1, static_cast<f32>(global_opacity) * 0.01f);
    SetGUITextColor(0.83f, 0.83f, 0.83f, 1);
    SetGUITextColorLight(0.83f, 0.83f, 0.83f, 1);
    SetGUITextColorDark(0, 0, 0, 1);
    SetGUITitleTextColor(0, 0, 0, 0.8f);
    thickborder();
    InitPrint();
    PleaseWait();
    usetexcompression = 0;
    InitParticles2D(filepath_data);
    return 1;
}

// GL view set-up, the map camera and the battle camera.
#include "gui/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "base/glstate.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/texture.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/battleview.h"
#include "gui/gui.h"
#include "gui/hooks.h"
#include "gui/mainevent.h"
#include "gui/particles.h"

// Sets the GL matrices and turns mouse, wheel and key input into movement of the map and battle
// views. Both cameras use the same helpers for dragging, key scrolling and plane keys, but each
// keeps its own camerastate. A drag is measured from the mouse position stored by the previous
// call, and the resulting movement is limited to the plane or the battle background. The particles
// are shifted by the same amount so that they stay over the scene. Plane changes go through
// SetViewplane, which swaps the stored view centres.
f32 viewx = 0, viewy = 0;
f32 viewzoom = 48;
i32 viewplane = 0;

namespace {

// The drag and key state one camera keeps between frames.
struct camerastate {
    bool anchored = false;  // the anchor holds a mouse position
    f32 anchorx = 0, anchory = 0;
    // The start value means no wheel position has been read yet; DvhCamera then adopts the current
    // one, so the first frame does not zoom by the whole counter.
    i32 wheelseen = -999999;
    i32 scrolling = 0;
    // Starts at 0, so a plane key already held when the camera starts must be let go before it
    // counts.
    i32 planereleased = 0;
    i32 winx = -1, winy = -1;
    f32 zoomspeed = 0;
};

camerastate mapcam, fightcam;

f32 planememx[VIEWPLANES], planememy[VIEWPLANES];
bool planememory = false;  // filled on the first SetViewplane

bool held(i32 sym) { return sym > 0 && sym < KEYFLAGS && key[sym] != 0; }

void anchor(camerastate& c) {
    c.anchorx = mousesx;
    c.anchory = mousesy;
    c.anchored = true;
}

// A change of window size empties the particles, whose positions are in window pixels.
void watchwindow(camerastate& c) {
    // winx and winy start at -1, so the first call also empties the particles.
    if (xres == c.winx && yres == c.winy) return;
    ResetParticles2D();
    c.winx = xres;
    c.winy = yres;
}

// The drag buttons: the middle button, and the left one in pad mode.
bool draggable() { return (mousekey & 4) || (switch_padmode && (mousekey & 1)); }

// Arrow keys, and the screen edges in full screen, add step to the scroll.
void keyscroll(f32 step, f32& dx, f32& dy) {
    // Edge scrolling pauses while the middle button alone is held, so a drag that reaches the edge
    // is not pushed further.
    const bool edge = opengl_getfullscreen() && switch_edgescroll && mousekey != 4;
    const f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
    if (held(ogl_left) || (edge && mousesx < 2)) dx -= step;
    if (held(ogl_right) || (edge && mousesx >= xr - 2)) dx += step;
    if (held(ogl_up) || (edge && mousesy >= yr - 2)) dy -= step;
    if (held(ogl_down) || (edge && mousesy < 2)) dy += step;
}

// The plane keys: one switch per press. down is -1 or +1 for the direction asked, 0 none; the
// caller does the switch.
i32 planekey(camerastate& c) {
    const bool down = held(KEY_PLANEDOWN), up = held(KEY_PLANEUP);
    if (!down && !up) {
        c.planereleased = 1;
        return 0;
    }
    if (!c.planereleased) return 0;
    c.planereleased = 0;
    // Left shift turns the down key into a step up. With both keys held and no shift, down wins.
    return (down && !held(ogl_lshift)) ? -1 : 1;
}

// Plane p's rectangle in squares through the hook; an empty one without it.
void planerect(i32 p, i32& x, i32& y, i32& w, i32& h) {
    x = y = w = h = 0;
    if (guihooks.planerect) guihooks.planerect(p, &x, &y, &w, &h);
}

}  // namespace

void SetupGL() {
    ResetGlState();
    sprites_texcompression = 0;
    usetexcompression = 0;
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}

void Perspective() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<f64>(static_cast<f32>(xres) / static_cast<f32>(IMAX(yres, 1))), 1.0,
                   1732.0508075688772);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glLoadIdentity();
}

void Flat() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Leaves GL_PROJECTION as the current matrix mode, unlike Perspective, so drawing code that
    // changes the modelview matrix must select it first.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
}

void JustClear() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    opengl_swap();
}

void OpenGLErrorCheck() {
    if (dbglevel < 1) return;
    const GLenum e = glGetError();
    if (e != GL_NO_ERROR) Dbg_printf("**** OpenGL Error: %s\n", reinterpret_cast<const char*>(gluErrorString(e)));
}

void SetViewplane(i32 p) {
    // Without the highestplane hook the limit is 0, so only plane 0 can be chosen.
    p = ICLAMP(IMIN(p, guihooks.highestplane ? guihooks.highestplane() : 0), 0, VIEWPLANES - 1);
    // Planes not yet visited start at their middle: x = 100 and w = 45 give 122, as the halving is
    // done in integers.
    if (!planememory) {
        for (i32 i = 0; i < VIEWPLANES; i++) {
            i32 x, y, w, h;
            planerect(i, x, y, w, h);
            planememx[i] = static_cast<f32>(x + w / 2);
            planememy[i] = static_cast<f32>(y + h / 2);
        }
        planememory = true;
    }
    if (p == viewplane) return;
    // The outgoing centre must be saved before viewx and viewy are overwritten below. The range
    // test protects the arrays, since viewplane can be set from outside.
    if (viewplane >= 0 && viewplane < VIEWPLANES) {
        planememx[viewplane] = viewx;
        planememy[viewplane] = viewy;
    }
    viewplane = p;
    viewx = planememx[p];
    viewy = planememy[p];
    ResetParticles2D();
    if (guihooks.validateground) guihooks.validateground(p);
    i32 x, y, w, h;
    planerect(p, x, y, w, h);
    Dbg_printf("view plane %d (%.1f,%.1f) %d,%d %dx%d\n", p, static_cast<f64>(viewx), static_cast<f64>(viewy), x, y, w,
               h);
}

void DvhCamera(f32 dt) {
    camerastate& c = mapcam;
    if (!c.anchored) anchor(c);
    if (dt == 0) {
        anchor(c);
        c.wheelseen = mousesz;
        c.scrolling = 0;
        return;
    }
    if (c.wheelseen == -999999) c.wheelseen = mousesz;

    // The wheel adds zoom speed; a scrollbar in use takes the wheel for itself.
    f32 e = 0;
    if (mousesz != c.wheelseen) {
        const i32 n = mousesz - c.wheelseen;
        // Updated even when a scrollbar takes the wheel, so those turns are not applied to the
        // zoom later. Otherwise one step at zoom 48 adds a speed of 24, and five or more steps add
        // 120.
        c.wheelseen = mousesz;
        if (gui_scrollbarinuse) {
        } else if (switch_dumpmouse) {
            e = 250.0f * static_cast<f32>(n);
            Dbg_printf("dz %d\n", n);
        } else {
            c.zoomspeed += viewzoom * static_cast<f32>(ICLAMP(n, -5, 5)) * 0.5f;
        }
    }
    if (held(ogl_pgup)) c.zoomspeed = 50;
    if (held(ogl_pgdwn)) c.zoomspeed = -50;
    if (switch_benchmark) c.zoomspeed = -10;
    if (c.zoomspeed != 0 || e != 0) {
        const f32 old = viewzoom;
        const f32 z = old + dt * c.zoomspeed + e * dt;
        const f32 lo = switch_padmode ? PADMINZOOM : MINZOOM, hi = switch_padmode ? PADMAXZOOM : MAXZOOM;
        viewzoom = z < lo ? lo : z > hi ? hi : z;
        // Uses the zoom after limiting, so nothing is scaled at a limit; going from 48 to 60
        // passes 0.25.
        ZoomAllParticles2D((viewzoom - old) / old, static_cast<f32>(xres / 2), static_cast<f32>(yres / 2));
    }
    watchwindow(c);
    // The speed drops by a tenth for each started 0.02 seconds, which keeps the slowdown similar
    // at different frame rates: dt = 0.05 runs three times and leaves about 73 percent.
    for (f32 t = dt; t > 0; t -= 0.02f) c.zoomspeed *= 0.9f;
    if (FABS(c.zoomspeed) < 0.002f) c.zoomspeed = 0;

    // Grab and pull: the map follows the mouse.
    f32 dx = 0, dy = 0;
    if (draggable()) {
        // The first frame of a press only sets scrolling; movement starts on the next one,
        // measured from the anchor stored at the end of this one.
        if (c.scrolling) {
            dx = (c.anchorx - mousesx) / viewzoom;
            dy = (mousesy - c.anchory) / viewzoom;
        } else if ((mousekey & 4) || !gui_scrollbarinuse) {
            c.scrolling = 1;
        }
    } else {
        c.scrolling = 0;
    }
    // Dividing by viewzoom keeps the speed at 250 GUI pixels a second: 5 squares a second at zoom
    // 50.
    keyscroll(250.0f * dt / viewzoom, dx, dy);

    const i32 v = viewplane;
    if (const i32 dir = planekey(c)) {
        // Skips unknown planes and stops at the first known one. The planeknown hook is also asked
        // about indices outside the planes, such as -1 when going down from 0.
        for (i32 k = 1; k <= VIEWPLANES; k++)
            if (guihooks.planeknown && guihooks.planeknown(v + dir * k) > 0) {
                SetViewplane(v + dir * k);
                break;
            }
    }

    // The centre stays on the plane shown (every plane starts at row 0).
    i32 px, py, pw, ph;
    planerect(ICLAMP(viewplane, 0, VIEWPLANES - 1), px, py, pw, ph);
    const f32 left = static_cast<f32>(px), right = static_cast<f32>(px + pw), bottom = static_cast<f32>(ph);
    // Shortens the step to end at the border. The 0 keeps a centre already outside from being
    // thrown back: left 10 and viewx 8 give 0, not +2.
    if (dx < 0 && viewx + dx < left) dx = std::fmin(left - viewx, 0.0f);
    if (dx > 0 && viewx + dx > right) dx = std::fmax(right - viewx, 0.0f);
    if (dy < 0 && viewy + dy < 0) dy = std::fmin(-viewy, 0.0f);
    if (dy > 0 && viewy + dy > bottom) dy = std::fmax(bottom - viewy, 0.0f);
    if (dx != 0 || dy != 0) {
        viewx += dx;
        viewy += dy;
        TranslateAllParticles2D(-dx * viewzoom * static_cast<f32>(xres) / static_cast<f32>(gui_xres),
                                dy * viewzoom * static_cast<f32>(yres) / static_cast<f32>(gui_yres));
        bgxoffs -= dx * viewzoom;
        bgyoffs += dy * viewzoom;
    }
    anchor(c);
}

void FightCamera(f32 dt) {
    camerastate& c = fightcam;
    if (!c.anchored) anchor(c);
    if (dt == 0) {
        anchor(c);
        c.scrolling = 0;
        return;
    }
    // Kept so that the particles and texts receive the movement left after limiting, not the one
    // asked for.
    const f32 x0 = fight_xoffs, y0 = fight_yoffs;
    watchwindow(c);
    const f32 s = fightscale / 32;

    f32 dx = 0, dy = 0;
    if (draggable()) {
        if (c.scrolling) {
            dx = -s * (mousesx - c.anchorx);
            dy = s * (mousesy - c.anchory);
        } else if (!gui_scrollbarinuse) {
            c.scrolling = 1;
        }
    } else {
        c.scrolling = 0;
    }
    if (s != 0) keyscroll(250.0f * dt / s, dx, dy);
    if (const i32 dir = planekey(c)) SetViewplane(viewplane + dir);

    if (dx != 0 || dy != 0) {
        fight_xoffs -= dx;
        fight_yoffs += dy;
    }
    const f32 wide = static_cast<f32>(bgwidth) * fightscale;
    fight_xoffs = fight_xoffs < -wide ? -wide : fight_xoffs > wide ? wide : fight_xoffs;
    // The order matters when the background is lower than the screen: height 600 against 500 gives
    // 100 here, and the next line brings it back to 0.
    fight_yoffs = std::fmax(fight_yoffs, static_cast<f32>(gui_yres) - static_cast<f32>(bgheight) * fightscale);
    fight_yoffs = std::fmin(fight_yoffs, 0.0f);

    TranslateAllParticles2D((fight_xoffs - x0) * static_cast<f32>(xres) / static_cast<f32>(gui_xres),
                            (fight_yoffs - y0) * static_cast<f32>(yres) / static_cast<f32>(gui_yres));
    if (guihooks.translateftexts) guihooks.translateftexts(fight_xoffs - x0, fight_yoffs - y0);
    anchor(c);
}

void ResetCameras() {
    mapcam = camerastate{};
    fightcam = camerastate{};
    // Makes the next SetViewplane refill the stored centres from the plane rectangles. The current
    // view position, zoom and plane are left as they are.
    planememory = false;
}

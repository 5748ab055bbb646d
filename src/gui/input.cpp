// The GUI input pass, run once per frame by the frame loop before anything is drawn.
#include "gui/input.h"

#include <vector>

#include "base/maths.h"
#include "base/platform.h"
#include "gui/battleview.h"

i32 gui_guiarea = -1;
u32 fadestarttime_popup = 0;
i32 oldpopuparea = -1;
i32 gui_touchscroll = 0;

namespace {

f32 oldmx = 0, oldmy = 0;  // mouse position of the last hit test
i32 oldmz = 0;             // wheel count seen by the last call
i32 popuparea = -1;        // area the active popup was last chosen for
i32 oldactivearea = -1;    // area seen by the last popup choice (hover sound)
f32 scrollmy = -1;         // mouse y of the last middle-button drag step; < 0 none
f32 swipemy = -1;          // mouse y of the last touch-scroll step; -1 none

f32 clamp01(f32 f) { return f < 0 ? 0 : f > 1 ? 1 : f; }

i32& scrollvalue() {
    void* var = guiarea[scrollbargui].var;
    bug2(var == nullptr, "bad sbar value pntr");
    return *static_cast<i32*>(var);
}

// Stores v, held to the scrollbar's range, as window 0's scroll value and moves the knob to it.
void scrollto(i32 v) {
    guiarearec& g = guiarea[scrollbargui];
    if (v > g.max) v = g.max;
    if (v < g.min) v = g.min;
    scrollvalue() = v;
    activearea = -1;  // the next call tests again, even if the mouse stands still
    windowrec& w = window[0];
    // A range of one value leaves the knob at the top instead of dividing by nothing.
    w.knoby = g.max != g.min ? w.tracktop - static_cast<f32>(v - g.min) * w.tracklen / static_cast<f32>(g.max - g.min)
                             : w.tracktop;
}

// The areas the animations may change this frame (found by the hit test's pass); valid while
// animating is true.
std::vector<i32> animating;
bool animatingknown = false;

// Whether area g has an animation step to take: animate() below changes only these.
bool animates(const guiarearec& g) {
    switch (g.type) {
        case GUI_FLASHSPRITE:
        case GUI_ROTARROW:
            return true;
        case GUI_TEXPART:
            return !(g.a >= g.targetalpha);
        case GUI_RECT:
            return g.a < g.basealpha;
        default:
            return false;
    }
}

void hittest(f32 mx, f32 my) {
    animatingknown = false;
    if (mx == oldmx && my == oldmy && activearea != -1) return;
    mouseoverbutt = -1;
    gui_mouseoverbutt_guiarea = -1;
    // One pass answers both hit questions and notes the areas to animate, which nothing changes
    // before animate() runs.
    animating.clear();
    i32 any;
    FindButts(mx, my, &activearea, &any, [](i32 i) {
        if (animates(guiarea[i])) animating.push_back(i);
    });
    animatingknown = true;
    if (activearea >= 0) {
        gui_mouseoverbutt_guiarea = activearea;
        mouseoverbutt = guiarea[activearea].id;
    } else if (any >= 0) {
        gui_mouseoverbutt_guiarea = any;
        mouseoverbutt = guiarea[any].id;
    }
    oldmx = mx;
    oldmy = my;
}

void choosepopup() {
    if (!gui_popups_enabled) return;
    if (activearea == popuparea && !popupchange && !(activepopup < 0 && backpopup >= 0)) return;
    popuparea = activearea;
    popupchange = 0;
    if (activearea != oldpopuparea) {
        fadestarttime_popup = Timer();
        oldpopuparea = activearea;
    }
    activepopup = -1;
    bug2(activearea >= MAXGUIAREAS, "gui: bad puar");
    if (activearea >= 0 && guiarea[activearea].popup >= 0) {
        activepopup = guiarea[activearea].popup;
    } else if (backpopup >= 0) {
        activepopup = backpopup;
    }
    if (activearea != oldactivearea && activearea >= 0 && sfx_highlight >= 0)
        GUIPlaySound(sfx_highlight, vol_highlight);
    oldactivearea = activearea;
}

void animatearea(guiarearec& g, f32 dt, u32 now) {
    switch (g.type) {
        case GUI_FLASHSPRITE:
            g.value2 -= dt;
            if (g.value > 0) {
                while (g.value2 < 0) g.value2 += g.value;
            }
            break;
        case GUI_TEXPART: {
            if (g.a >= g.targetalpha) break;
            u32 clock = g.layer == 1 ? fadestarttime_popup : fadestarttime;
            if (clock == 0) {
                if (g.layer == 1) {
                    g.a = g.targetalpha;
                } else {
                    g.a += 0.35f * dt;
                }
            } else {
                f32 k = static_cast<f32>(now - clock) * 0.00075f;
                if (k > 1) k = 1;
                g.a = g.basealpha * (1 - k) + k * g.targetalpha;
            }
            if (g.a > g.targetalpha) g.a = g.targetalpha;
            break;
        }
        case GUI_RECT:
            if (g.a < g.basealpha) {
                g.a += 0.35f * dt;
                if (g.a > g.basealpha) g.a = g.basealpha;
            }
            break;
        case GUI_ROTARROW:
            if (g.h < g.value2) {
                g.h += dt * g.w * 10;
                if (g.h > g.value2) g.h = g.value2;
            }
            if (g.a < g.value3) {
                g.a += dt;
                if (g.a > g.value3) g.a = g.value3;
            }
            break;
        default:
            break;
    }
}

void animate(f32 dt, u32 now) {
    if (animatingknown) {
        for (i32 i : animating) {
            GUIAreaChanged(i);
            animatearea(guiarea[i], dt, now);
        }
        return;
    }
    for (i32 i = 0; i <= highestguiarea; i++) {
        if (!animates(guiarea[i])) continue;
        GUIAreaChanged(i);
        animatearea(guiarea[i], dt, now);
    }
}

// Page and arrow keys move window 0's scrollbar while the battle log has switched them on.
void keyscroll(i32 k) {
    if (scrollbargui < 0 || !(gui_pagescrollenabled == 1 || gui_arrowscrollenabled == 1)) return;
    if (k != ogl_pgup && k != ogl_pgdwn && k != ogl_up && k != ogl_down) return;
    i32 v = scrollvalue();
    i32 step = static_cast<i32>(default_boxsize);
    bool moved = true;
    if (k == ogl_pgup && gui_pagescrollenabled == 1) {
        v -= 400;
    } else if (k == ogl_pgdwn && gui_pagescrollenabled == 1) {
        v += 400;
    } else if (k == ogl_up && gui_arrowscrollenabled == 1) {
        v -= step;
    } else if (k == ogl_down && gui_arrowscrollenabled == 1) {
        v += step;
    } else {
        moved = false;
    }
    if (moved) scrollto(v);
}

// Every key typed since the last frame; the id that ends the call, else 0.
i32 readkeys() {
    gui_keypress = -1;
    for (i32& k : gui_oldkey) k = -1;
    for (;;) {
        i32 k = opengl_getkey();
        storekeypress(k);
        if (k == -1) return 0;
        i32 r = activeinput < 0 ? GUIShortcutKey(k) : GUIInputKey(k);
        if (r != 0) return r;
        keyscroll(k);
    }
}

void clicksound() { GUIPlaySound(sfx_click, vol_click); }
void togglesound() { GUIPlaySound(sfx_toggle, vol_toggle); }

// A press of the left button alone on area a. Sets *r and returns true when the call ends.
bool leftpress(i32 a, f32 mx, i32* r) {
    guiarearec& g = guiarea[a];
    switch (g.type) {
        case BOX_INTSLIDER: {
            bug2(g.var == nullptr, "bad int slider pointer");
            f32 f = clamp01((mx - g.x - 5) / (g.w - 10));
            GUIAreaChanged(a);
            g.value = f;
            *static_cast<i32*>(g.var) = static_cast<i32>(f * static_cast<f32>(g.max - g.min) + static_cast<f32>(g.min));
            if (g.id > 0) return *r = g.id, true;
            return false;
        }
        case BOX_FLOATSLIDER: {
            bug2(g.var == nullptr, "bad float slider pointer");
            f32 f = clamp01((mx - g.x) / g.w);
            GUIAreaChanged(a);
            g.value = f;
            *static_cast<f32*>(g.var) = f * static_cast<f32>(g.max - g.min) + static_cast<f32>(g.min);
            if (g.id > 0) return *r = g.id, true;
            return false;
        }
        case GUI_SCROLLBAR:
            bug2(g.var == nullptr, "bad scrollbar pointer");
            grabbedscrollbar = a;
            return false;
        case BOX_TOGGLE: {
            bug2(g.var == nullptr, "bad toggle pointer");
            togglesound();
            i32& flag = *static_cast<i32*>(g.var);
            flag = flag == 0 ? 1 : 0;
            return *r = g.id, true;
        }
        case BOX_RADIO:
            togglesound();
            for (i32 i = 0; i <= highestguiarea; i++) {
                if (guiarea[i].type != BOX_RADIO) continue;
                GUIAreaChanged(i);
                guiarea[i].value = 0;
            }
            g.value = 1;
            return *r = g.id, true;
        case BOX_INPUT:
            bug2(g.var == nullptr, "bad input pointer");
            GUIFocusInput(a);
            return false;
        default:
            break;
    }
    if (g.id == -3 || g.id == -4) {
        clicksound();
        if (scrollbargui >= 0) scrollto(scrollvalue() + (g.id == -3 ? -40 : 40));
        return false;
    }
    clicksound();
    *r = g.id == GUIID_HOVER ? 0 : g.id;
    return true;
}

bool rightpress(i32 a, i32* r) {
    const guiarearec& g = guiarea[a];
    switch (g.type) {
        case BOX_INTSLIDER:
        case BOX_FLOATSLIDER:
        case GUI_SCROLLBAR:
        case BOX_TOGGLE:
        case BOX_RADIO:
        case BOX_INPUT:
            return false;
        default:
            break;
    }
    if (g.id == 0 || g.id == -3 || g.id == -4) return false;
    clicksound();
    *r = g.id == GUIID_HOVER ? 0 : -g.id;
    return true;
}

void dragscrollbar(f32 my) {
    if (grabbedscrollbar < 0 || grabbedscrollbar > highestguiarea || !guiarea[grabbedscrollbar].var) return;
    bug2(scrollbargui < 0, "bad scrollbargui");
    guiarearec& g = guiarea[grabbedscrollbar];
    windowrec& w = window[0];
    f32 f = w.tracklen > 0 ? clamp01((w.tracktop - my) / w.tracklen) : 0;
    w.knoby = w.tracktop - w.tracklen * f;
    i32 v = static_cast<i32>(static_cast<f32>(g.min) + f * static_cast<f32>(g.max - g.min) + 0.5f);
    if (v > g.max) v = g.max;
    if (v < g.min) v = g.min;
    *static_cast<i32*>(g.var) = v;
    activearea = -1;
}

}  // namespace

i32 UpdateGUI(f32 dt, f32 mx, f32 my, i32 wheel, i32 buttons, i32 rightclicks) {
    u32 now = Timer();
    gui_guiarea = -1;
    hittest(mx, my);
    if (buttons == 0) {
        guirelease = 0;
        grabbedscrollbar = -1;
    }
    choosepopup();
    animate(dt, now);

    if (i32 r = readkeys()) return r;
    if (i32 r = GUIReleaseShortcut()) return r;

    i32 r = 0;
    if (buttons == 1 && guirelease == 0 && activearea >= 0) {
        gui_guiarea = activearea;
        guirelease = 1;
        if (leftpress(activearea, mx, &r)) return r;
    } else if (buttons == 2 && guirelease == 0 && activearea >= 0 && rightclicks != 0) {
        gui_guiarea = activearea;
        guirelease = 1;
        if (rightpress(activearea, &r)) return r;
    }

    dragscrollbar(my);
    if (scrollbargui < 0) {
        scrollmy = -1;
        oldmz = wheel;
        return 0;
    }
    if (!(buttons & 4)) {
        scrollmy = -1;
    } else if (scrollmy < 0) {
        scrollmy = my;
    } else if (my != scrollmy) {
        scrollto(static_cast<i32>(static_cast<f32>(scrollvalue()) + 2 * (scrollmy - my)));
        scrollmy = my;
    }
    if (gui_touchscroll != 0) {
        if (!(buttons & 1)) {
            swipemy = -1;
        } else {
            if (swipemy == -1) swipemy = my;
            if (my != swipemy) {
                scrollto(static_cast<i32>(static_cast<f32>(scrollvalue()) + (my - swipemy)));
                swipemy = my;
            }
        }
    }
    if (wheel != oldmz) scrollto(scrollvalue() - 40 * (wheel - oldmz));
    oldmz = wheel;
    return 0;
}

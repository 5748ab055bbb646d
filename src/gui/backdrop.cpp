// Background lines, the intro overlay, fog and weather, the back-fade, the tip box and the border
// styles. Every random number here comes from the screen's generator.
#include "gui/backdrop.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "base/drawbatch.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/texture.h"
#include "base/paths.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/guielements.h"
#include "gui/hooks.h"
#include "gui/snow.h"
#include "gui/tips.h"

// Keeps and steps the decoration behind and over the GUI, with dt in milliseconds throughout.
// Background lines live in a fixed pool: newbgline fills a slot, one of two updaters ages the
// lines and drawbglines paints them. The intro overlay draws itself and then advances its own
// small state machine, until StopIntro ends it. Fog is changed in worldfog and reaches GL through
// SetupFog, while weather spawns flakes on a timer. The back-fade and the tip box are an alpha
// with a state beside it. FlushBackdrop forgets the line texture and the notes on missing
// pictures, so they are looked for again.
bglinerec bgline[MAXBGLINES];
// Highest slot that may hold a live line, -1 when the pool is empty. A slot is free when its alpha
// is 0 or less.
i32 highestbgline = -1;
i32 bglinetex = 0;
f32 bgxoffs = 0, bgyoffs = 0;

i32 intro_mode = 0;
f32 intro_logoy = -99999;
f32 intro_logoalpha = 0, intro_grnalpha = 0, intro_veralpha = 0.5f, me_modalpha = 1.0f;

fogrec worldfog = {0, GL_LINEAR, 2.0f, 50.0f, 1.0f, {0.1f, 0.1f, 0.1f, 1.0f}, 0.0f, 1024};

// 0 is off, 1 is darkening and 2 is held at full strength.
i32 backfadeon = 0;
f32 backfadealpha = 0;
// Two saved levels for pushbackfade and popbackfade, the newest at index 0.
i32 oldbackfade[2] = {0, 0};
f32 oldbackfadealpha[2] = {0, 0};

char tipstr[2000];
i32 tipactive = 0;
f32 tipalpha = 0;

namespace {

i32 spawntimer1 = 0, spawntimer2 = 0, snowtimer = 0;
bool bglinemissing = false;  // "vbar.tga" was looked for and is missing
bool logomissing[2] = {false, false};
bool iconmissing[GUI_MAXMODS];

// Line stepping shared by both updaters: move, grow, then the state's own fade.
template <typename F>
void steplines(i32 dt, F fade) {
    const f32 s = static_cast<f32>(dt) / 1000.0f;
    for (i32 i = 0; i <= highestbgline; i++) {
        bglinerec& l = bgline[i];
        // Dead slots in the middle stay where they are until newbgline reuses them; only those at
        // the top end are cut off after the loop.
        if (l.alpha <= 0) continue;
        l.x += s * l.speedx;
        l.width += s * l.growth;
        fade(l, s);
    }
    while (highestbgline >= 0 && bgline[highestbgline].alpha <= 0) highestbgline--;
}

// Draws an optional image of the overlay unless it was found missing, which is logged once.
void drawoptionalimage(const char* file, bool& missing, i32 sw, i32 sh, f32 x, f32 y, f32 w, f32 h, f32 a) {
    if (missing) return;
    // The disk is asked only when the picture is not loaded as a texture yet, which spares a file
    // check on each frame.
    if (filename2temptex(file) < 0 && !fileexist("%s", file)) {
        Dbg_printf0("Picture %s is missing; the intro is shown without it.\n", file);
        missing = true;
        return;
    }
    DrawImageAdv(file, 0, 0, sw, sh, x, y, w, h, 1, 1, 1, a);
}

void borderstyle(const char* standard, f32 titleoffs, i32 b0, i32 b1) {
    SetGUIStandardTexture(standard);
    SetGUITitleTexture(guielements[2], titleoffs);
    // Each inset is used for both directions, so b0 and b1 are the near and far cut of the border
    // texture.
    SetGUIBorder(b0, b0, b1, b1);
    SetGUIPopupTexture(guielements[1]);
}

}  // namespace

i32 newbgline(i32 kind) {
    i32 i = 0;
    while (i < MAXBGLINES && i <= highestbgline && bgline[i].alpha > 0) i++;
    // The search ends on a dead slot or on the one just past the highest; here there is neither,
    // and the line is not made.
    if (i >= MAXBGLINES) return -1;
    bglinerec& l = bgline[i];
    f32 p = 1;
    if (kind == 2) {
        // Gives 0.25 to 1, and the square root favours small values: a random 0.25 yields 0.625.
        // The same p scales the size and the parallax, so small lines also move less and look
        // farther away.
        p = 1 - 0.75f * sqrtf(vfxfrand());
        l.x = static_cast<f32>(vfxrealrand(IMAX(gui_xres, 800) + 2000) - 1000);
        l.y = static_cast<f32>(vfxrealrand(IMAX(gui_yres, 600) + 2000) - 1000);
    } else if (vfxrealrand(100) > 3) {
        // A narrow beam that only fades out; it never moves with the backdrop offsets.
        l.x = static_cast<f32>(vfxrealrand(gui_xres + 20) - 20);
        l.y = static_cast<f32>(vfxrealrand(100) - 50);
        l.parallax = 0;
        l.growth = 5.0f;
        l.width = 0.25f;
        l.height = static_cast<f32>(vfxrealrand(100) + gui_yres - 50);
        l.r = 0.5f;
        l.g = 0.3f;
        l.b = 0.25f * vfxfrand();
        l.speedx = 2 * vfxfrand();
        // State 3 skips the fade-in. From 0.35 the beam lasts 7 seconds under updatebglines, which
        // takes off 0.05 a second.
        l.state = 3;
        l.alpha = 0.35f;
        if (i > highestbgline) highestbgline = i;
        return i;
    } else {
        l.x = static_cast<f32>(vfxrealrand(IMAX(gui_xres, 800) + 400) - 200);
        l.y = static_cast<f32>(vfxrealrand(IMAX(gui_yres, 600) + 200) - 100);
    }
    l.parallax = p;
    l.width = static_cast<f32>(vfxrealrand(75) + 50) * p;
    l.height = static_cast<f32>(vfxrealrand(100) + 250) * p;
    l.growth = 0.01f;
    l.speedx = vfxfrand() - 0.5f;
    // Kind 2 takes the active player's colour with a little noise. Without the hook, or when it
    // returns null, the random colours below are used.
    const f32* c = kind == 2 && guihooks.playercolour ? guihooks.playercolour(gui_activeplayer()) : nullptr;
    if (c) {
        l.r = 0.8f * c[0] + 0.1f * vfxfrand();
        l.g = 0.6f * c[1] + 0.1f * vfxfrand();
        l.b = 0.8f * c[2] + 0.1f * vfxfrand();
    } else {
        l.r = 0.4f + 0.2f * vfxfrand();
        l.g = 0.2f + 0.2f * vfxfrand();
        l.b = 0.5f * vfxfrand();
    }
    // Must be above 0, since 0 marks a free slot: steplines would skip the line and it would never
    // fade in.
    l.alpha = 0.01f;
    l.state = 1;
    if (i > highestbgline) highestbgline = i;
    return i;
}

void updatebglines(i32 dt) {
    spawntimer1 -= dt;
    if (spawntimer1 < 1) {
        // The remainder is carried over but never below 0. A timer of -20 restarts at 180, while
        // one of -1000 after a long frame becomes 0, so a stall does not build up a queue of
        // spawns.
        spawntimer1 = IMAX(spawntimer1 + 200, 0);
        newbgline(1);
    }
    steplines(dt, [](bglinerec& l, f32 s) {
        // Rises to 0.4 in about 4 seconds, then sinks over some 27 seconds. The last branch also
        // takes state 4 left by updatebglines2, so those lines fade out when this updater runs
        // instead.
        if (l.state == 0 || l.state == 1) {
            l.alpha += 0.1f * s;
            if (l.alpha >= 0.4f) {
                l.alpha = 0.4f;
                l.state = 2;
            }
        } else if (l.state == 2) {
            l.alpha -= 0.015f * s;
        } else {
            l.alpha -= 0.05f * s;
        }
    });
}

void updatebglines2(i32 dt) {
    spawntimer2 -= dt;
    if (spawntimer2 <= 0) {
        spawntimer2 = IMAX(spawntimer2 + 10000, 0);
        // Every 10 seconds one line is retired as another is added. The random pick may hit a slot
        // that is not holding, and then no line is retired this time.
        if (highestbgline >= 0) {
            bglinerec& l = bgline[vfxrealrand(highestbgline + 1)];
            if (l.state == 4) l.state = 3;
        }
        newbgline(2);
    }
    steplines(dt, [](bglinerec& l, f32 s) {
        // State 4 holds the line at 0.1 with no time limit; it still moves and grows, as steplines
        // does that before calling this.
        if (l.state == 4) return;
        if (l.state == 0 || l.state == 1) {
            l.alpha += 0.05f * s;
            if (l.alpha >= 0.1f) {
                l.alpha = 0.1f;
                l.state = 4;
            }
        } else if (l.state == 2) {
            l.alpha -= 0.015f * s;
        } else {
            l.alpha -= 0.1f * s;
        }
    });
}

void fadeallbglines() {
    // Both updaters lower the alpha in state 3, so this works with either. They go on spawning new
    // lines while they are called.
    for (i32 i = 0; i <= highestbgline; i++) bgline[i].state = 3;
}

void drawbglines() {
    // The texture is loaded at the first draw. A missing file and a failed load both set
    // bglinemissing, so neither is tried or logged again on each frame.
    if (bglinetex == 0) {
        if (bglinemissing) return;
        char file[FILEPATH_SIZE + 16];
        datafile(file, "vbar.tga");
        bglinetex = fileexist("%s", file) ? CreateTexture(file, 6, 100, 0) : 0;
        if (bglinetex == 0) {
            Dbg_printf0("Picture %s is missing; the background lines are not drawn.\n", file);
            bglinemissing = true;
            return;
        }
    }
    SetGlState(bglinetex, 22);
    const f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
    for (i32 i = 0; i <= highestbgline; i++) {
        const bglinerec& l = bgline[i];
        // The offsets are added only for drawing and the stored position stays as it is; a
        // parallax of 0 pins the line to the screen.
        const f32 X = l.x + l.parallax * bgxoffs, Y = l.y + l.parallax * bgyoffs;
        if (X + l.width < 0 || X >= xr || Y + l.height < 0 || Y >= yr) continue;
        glColor4f(l.r, l.g, l.b, l.alpha);
        DrawTexRectangle(X, Y, l.width, l.height, 0, 0, 1, 1);
    }
}

void startbackfade() {
    backfadeon = 1;
    backfadealpha = 0;
}

void resetbackfade() {
    backfadeon = 0;
    backfadealpha = 0;
}

void pushbackfade() {
    // The older level must move up first, or the new save would overwrite it. A third push without
    // a pop loses the oldest state.
    oldbackfade[1] = oldbackfade[0];
    oldbackfadealpha[1] = oldbackfadealpha[0];
    oldbackfade[0] = backfadeon;
    oldbackfadealpha[0] = backfadealpha;
}

void popbackfade() {
    backfadeon = oldbackfade[0];
    backfadealpha = oldbackfadealpha[0];
    // Level 1 is copied down and not cleared, so one pop more than there were pushes returns the
    // same state again.
    oldbackfade[0] = oldbackfade[1];
    oldbackfadealpha[0] = oldbackfadealpha[1];
}

void UpdateBackfade(i32 dt) {
    // State 2 returns here too, so the value stays at 0.5, which is reached after 1000
    // milliseconds.
    if (backfadeon != 1) return;
    backfadealpha += 0.0005f * static_cast<f32>(dt);
    if (backfadealpha >= 0.5f) {
        backfadealpha = 0.5f;
        backfadeon = 2;
    }
}

void DrawIntroOverlay(i32 dt) {
    const f32 fdt = static_cast<f32>(dt);
    const f32 xr = static_cast<f32>(gui_xres), yr = static_cast<f32>(gui_yres);
    if (me_modalpha > 0) {
        i32 k = 0;
        char icon[FILEPATH_SIZE + 520];
        for (i32 i = 0; i < GUI_MAXMODS && guihooks.modicon; i++) {
            // Cleared for each mod, so a hook that writes no name does not show the previous icon
            // again.
            icon[0] = 0;
            const i32 r = guihooks.modicon(i, icon, sizeof icon);
            // A negative result ends the list and 0 skips the mod. Rows are counted in k and not
            // in i, so skipped mods leave no gap; a mod without an icon name still takes up a row.
            if (r < 0) break;
            if (r == 0) continue;
            if (icon[0])
                drawoptionalimage(icon, iconmissing[i], 99999, 99999, xr - 210, yr - 60.0f * static_cast<f32>(k + 1),
                                  200, 50, me_modalpha);
            k++;
        }
        me_modalpha -= 0.00003f * fdt;
    }
    char file[FILEPATH_SIZE + 16];
    if (intro_logoalpha > 0) {
        datafile(file, "logo.tga");
        // Half the screen width as height keeps the 2 to 1 shape of the 1024 by 512 picture.
        drawoptionalimage(file, logomissing[0], 1024, 512, 0, intro_logoy, xr, static_cast<f32>(gui_xres / 2),
                          intro_logoalpha);
    }
    if (intro_grnalpha > 0) {
        datafile(file, "grn_logo.tga");
        drawoptionalimage(file, logomissing[1], 512, 256, xr - 280, yr - 250, 400, 200, intro_grnalpha);
    }
    if (intro_veralpha > 0) {
        char text[64];
        snprintf(text, sizeof text, "version %s", dvh4_version);
        DrawColText(50, 0, 16, text, 224.0f / 255, 210.0f / 255, 105.0f / 255, intro_veralpha);
    }
    switch (intro_mode) {
        case 0:
            intro_logoy += 0.025f * fdt;
            intro_logoalpha = std::fmin(intro_logoalpha + 0.00005f * fdt, 0.75f);
            // The logo is gui_xres / 2 high, so this is where its top edge meets the top of the
            // screen: y = 256 at 1024 by 768.
            if (intro_logoy >= static_cast<f32>(gui_yres - gui_xres / 2)) intro_mode = 1;
            break;
        case 1:
            intro_grnalpha += 0.00005f * fdt;
            intro_logoy += 0.025f * fdt;
            intro_logoalpha -= 0.0001f * fdt;
            // Starting from 0, the second logo needs 8 seconds to reach 0.4.
            if (intro_grnalpha >= 0.4f) intro_mode = 2;
            break;
        case 2:
            intro_grnalpha = std::fmin(intro_grnalpha + 0.00005f * fdt, 0.8f);
            intro_veralpha -= 0.00005f * fdt;
            intro_logoy += 0.025f * fdt;
            intro_logoalpha -= 0.0001f * fdt;
            // The version text, starting at 0.5, is gone after 10 seconds, by which time the
            // second logo has reached its limit of 0.8.
            if (intro_veralpha <= 0) intro_mode = 3;
            break;
        case 3:
            intro_veralpha = 0;
            // From 0.8 this takes 32 seconds. No further state follows: once the alpha is below 0
            // the picture is no longer drawn.
            intro_grnalpha -= 0.000025f * fdt;
            break;
        default:
            break;
    }
}

void StopIntro() {
    me_modalpha = 0;
    // A value without a case in DrawIntroOverlay, so no alpha is raised again after being cleared
    // here.
    intro_mode = 999;
    intro_logoalpha = intro_veralpha = intro_grnalpha = 0;
    char file[FILEPATH_SIZE + 16];
    datafile(file, "logo.tga");
    // The name has to be built as it was for drawing, because the texture is found by its file
    // name.
    FreeGUITex(file);
    datafile(file, "grn_logo.tga");
    FreeGUITex(file);
}

void FlushBackdrop() {
    if (bglinetex != 0) {
        GLuint name = static_cast<GLuint>(bglinetex);
        BatchFlush();  // queued draws may use it
        glDeleteTextures(1, &name);
        // GL may hand out the deleted name again, and a remembered binding would then pass for the
        // new texture.
        ForgetGlStateTex();
    }
    bglinetex = 0;
    bglinemissing = false;
    logomissing[0] = logomissing[1] = false;
    for (bool& m : iconmissing) m = false;
}

void SetupFog(u32 frameclock) {
    const f32 period = static_cast<f32>(worldfog.wobbleperiod);
    // The mask works as a remainder only if wobbleperiod is a power of two. With 1024, a clock of
    // 1280 gives phase 256, a quarter turn, where the fog end is at its farthest, end + wobble.
    // Masking before the conversion to float also keeps the phase exact as the clock grows.
    const u32 phase = frameclock & static_cast<u32>(worldfog.wobbleperiod - 1);
    const f32 end = worldfog.end + worldfog.wobble * sinf(6.2831853f * static_cast<f32>(phase) / period);
    glFogfv(GL_FOG_COLOR, worldfog.colour);
    // GL uses the density in the exponential modes and start and end in the linear one; setting
    // them all lets mode change freely.
    glFogf(GL_FOG_DENSITY, worldfog.density);
    glFogf(GL_FOG_START, worldfog.start);
    glFogf(GL_FOG_END, end);
    glFogi(GL_FOG_MODE, worldfog.mode);
    glEnable(GL_FOG);
}

void BrightenFog(i32 mode, i32 dt) {
    // A component gains 1 in 300 seconds, so going from 0.1 to 0.4 takes 90 seconds. Mode 9 stops
    // red and green at 0.3 and clears blue at once.
    const f32 step = static_cast<f32>(dt) / 300000.0f;
    f32* c = worldfog.colour;
    if (mode == 8) {
        for (i32 k = 0; k < 3; k++) c[k] = std::fmin(c[k] + step, 0.4f);
    } else if (mode == 9) {
        c[0] = std::fmin(c[0] + step, 0.3f);
        c[1] = std::fmin(c[1] + step, 0.3f);
        c[2] = 0;
    }
}

void UpdateWeather(i32 mode, i32 dt) {
    // Runs in each mode and before the timer test, so flakes already in the air keep moving after
    // the weather has changed.
    MoveAllSnow(static_cast<f32>(dt) * 0.001f);
    snowtimer -= dt;
    if (snowtimer > 0) return;
    // Divides the flake counts at lower quality. With 12, the waves of 25 and 50 shrink to 2 and
    // 4, and those of 15 and 20 to 1; a divisor above 15 would empty some waves through integer
    // division.
    const i32 q = switch_quality <= 9 ? 12 : switch_quality == 10 ? 5 : switch_quality == 11 ? 2 : 1;
    struct wave {
        i32 spr;
        f32 life;
        i32 n;
        f32 x0, y0, z0, wx, wy, wz;
    };
    const wave snowwaves[] = {
        {62, 20, 1, -5, 4.5f, -2.5f, 10, 1, -4.5f},
        {62, 30, 25 / q, -12, 6.5f, -7, 24, 1, -5},
        {62, 60, 50 / q, -24, 10, -12, 48, 1, -15},
    };
    const wave ashwaves[] = {
        {64, 20, 1, -5, 4.5f, -2.5f, 10, 1, -4.5f}, {63, 20, 1, -5, 4.5f, -2.5f, 10, 1, -4.5f},
        {64, 30, 15 / q, -12, 6.5f, -7, 24, 1, -5}, {63, 30, 15 / q, -12, 6.5f, -7, 24, 1, -5},
        {64, 60, 20 / q, -24, 10, -12, 48, 1, -15}, {63, 60, 20 / q, -24, 10, -12, 48, 1, -15},
    };
    auto spawn = [](const wave& w) {
        // The type is set again for each wave, so it has to come right before the flakes made with
        // it.
        SetSnowType(27, w.spr, 0.01f, -0.5f, 0, w.life);
        CreateSnow(w.n, w.x0, w.y0, w.z0, w.wx, w.wy, w.wz);
    };
    if (mode == 8)
        for (const wave& w : snowwaves) spawn(w);
    else if (mode == 9)
        for (const wave& w : ashwaves) spawn(w);
    // Not clamped, unlike the line timers: after a long frame the missed spawns are made up, one
    // on each call.
    snowtimer += 200;
}

void ActivateTip() {
    // While a tip is active the text is left alone. One that is already fading out is replaced and
    // shown at full strength.
    if (tipactive >= 1) return;
    char text[2000];
    randomtip(text, sizeof text);
    // The prefix has 18 characters, so 18 + 1981 and the closing zero fill the 2000 bytes exactly.
    snprintf(tipstr, sizeof tipstr, "Tip of the turn:  %.1981s", text);  // cut to the box
    tipactive = 1;
    tipalpha = 1.0f;
}

// Only starts the fade; UpdateTip keeps drawing the old text for 2 more seconds.
void DeactivateTip() { tipactive = 0; }

void UpdateTip(i32 dt) {
    if (tipalpha <= 0) return;
    DrawTextBox(-9999, 75, 600, 14, 0.75f * tipalpha, tipalpha, tipstr);
    if (tipactive == 0) tipalpha -= 0.0005f * static_cast<f32>(dt);
}

i32 DoubleClick() { return opengl_doubleclick() ? 1 : 0; }

// Both styles share the title and popup textures and differ in the standard texture, the title
// offset and the insets.
void thickborder() { borderstyle(guielements[0], 9.0f, 15, 497); }
void thinborder() { borderstyle(guielements[1], 5.0f, 17, 495); }

// The battle screen's geometry and the step pause that pumps its frames.
#include "battle/screen/pacing.h"

#include <algorithm>
#include <cmath>

#include "base/drawbatch.h"
#include "base/maths.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/screen/battlelog.h"
#include "battle/screen/battlescreen.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "world/state.h"
#include "worldgen/worldswitches.h"

f32 fight_screenx = 180, fight_screeny = 50;
f32 fight_screenw = 600, fight_screenh = 500;
f32 fight_logx = 5, fight_logy = 5, fight_logw = 200, fight_logh = 400;
i32 fight_drawground = 1;
i32 fight_drawgrid = 1;
i32 fight_drawtokens = 2;
i32 fight_drawbattletext = 1;
// drawbattleinfo writes these left edges each time it draws the buttons, and pressspeedcontrol
// tests clicks against them, so both follow the same layout.
i32 guixpos_pause = 0, guixpos_play = 0, guixpos_ff = 0, guixpos_fff = 0, guixpos_skip = 0, guiypos_pause = 0;
i32 battlepaused = 0;
i32 pausereleased = 0;
i32 fight_replay = 0;
// May stay null: Pause tests it before each call, and a click on a unit then shows nothing.
void (*battle_showstats)(i32 unr, i32 p) = nullptr;

namespace {
u32 lastframe = 0;      // Timer() of the last drawn frame
i32 owed = 0;           // microseconds asked for but not yet spent
i32 lastwheel = -9999;  // the wheel count last seen, -9999 none yet
i32 speedlatch = 1;     // set while no mouse button is down
}  // namespace

// With lastframe at 0 the next Pause normally sees a huge gap since the last frame and draws at
// once, whatever length it was asked for.
void resetpause() {
    lastframe = 0;
    owed = 0;
    lastwheel = -9999;
    speedlatch = 1;
}

void armypos2screencoord(i32 x, i32 y, f32* sx, f32* sy) {
    *sx = static_cast<f32>(x) * fightscale + fight_screenx + fight_xoffs;
    *sy = static_cast<f32>(y) * fightscale + fight_screeny + fight_yoffs;
}

void screencoord2armypos(f32 sx, f32 sy, i32* x, i32* y) {
    *x = *y = -1;
    // setfightscale(0) can leave the scale at 0 when the view has fewer pixels than the field has
    // rows, and the divisions below need it positive.
    if (fightscale <= 0) return;
    // The cells are equal squares from the grid's corner: the first match of the row-by-row scan
    // is the cell the point falls in, a boundary point counting to the right and above.
    const f32 ox = fight_screenx + fight_xoffs, oy = fight_screeny + fight_yoffs;
    // The division may round to a neighbouring cell, so the cell before and the one after are
    // tried too. With a scale of 40 and sy 85 above the corner, floor gives 2, rows 1 to 3 are
    // candidates, and row 2 (80 up to 120) matches.
    for (i32 cy = static_cast<i32>(std::floor((sy - oy) / fightscale)) - 1, n = 0; n < 3; cy++, n++) {
        if (cy < 0 || cy >= bgheight) continue;
        const f32 y0 = static_cast<f32>(cy) * fightscale + oy;
        if (!(y0 <= sy && sy < y0 + fightscale)) continue;
        for (i32 cx = static_cast<i32>(std::floor((sx - ox) / fightscale)) - 1, k = 0; k < 3; cx++, k++) {
            if (cx < 0 || cx >= bgwidth) continue;
            const f32 x0 = static_cast<f32>(cx) * fightscale + ox;
            if (x0 <= sx && sx < x0 + fightscale) {
                *x = cx;
                *y = cy;
                return;
            }
        }
        // The row matched but no column did: the point lies beside the grid, and both results stay
        // -1.
        return;
    }
}

void unit2screencoord(i32 unr, f32* sx, f32* sy) {
    i32 x = -1, y = -1;
    getbatpos(unr, &x, &y);
    armypos2screencoord(x, y, sx, sy);
}

i32 screencoord2unit(f32 sx, f32 sy) {
    i32 x, y;
    screencoord2armypos(sx, sy, &x, &y);
    // Both coordinates are set together or not at all, so testing x alone is enough.
    if (x < 0) return -1;
    return unitinsquare(x, y);
}

void setfightscale(i32 fit) {
    const f32 s = fight_screenh / static_cast<f32>(std::max(bgheight, 1));
    const f32 si = std::trunc(s);
    // Without fit the current zoom is only kept between one and two times the whole-pixel scale
    // that fits the height, and the offsets stay. Height 1000 over 24 rows gives 41.67, so the
    // range is 41 to 82.
    if (fit == 0) {
        fightscale = std::min(std::max(fightscale, si), 2 * si);
        return;
    }
    // Fitting fills the height exactly and centres the columns, shifted 100 to the right. For a
    // 1920 by 1000 view and a field of 30 by 20, s is 50, 38 whole columns fit, and the x offset
    // is 8 * 50 / 2 + 100 = 300.
    fightscale = s;
    fight_yoffs = 0;
    fight_xoffs = (std::trunc(fight_screenw / s) - static_cast<f32>(bgwidth)) * s * 0.5f + 100;
}

void placebattleframes(i32 showlog) {
    fight_screenx = fight_screeny = 0;
    fight_screenw = static_cast<f32>(gui_xres);
    fight_screenh = static_cast<f32>(gui_yres);
    if (showlog) {
        fight_logx = 15;
        fight_logy = 15;
        fight_logw = 200;
        fight_logh = static_cast<f32>(gui_yres) - 30;
    } else {
        fight_logx = 0;
        fight_logw = 0;
    }
}

// Speed relative to a delay of 400000: 100000 gives 4, while 800000 divides to 0 and is raised to
// 1. A delay of 0 counts as 1, which avoids dividing by zero.
i32 fightspeedup() { return std::max(1, 400000 / std::max(delay, 1)); }

void PauseRelease() { pausereleased = 0; }

// Clearing output_bool is what ends the waiting: Pause leaves its loop after the current frame,
// and later calls return before drawing.
static void skipbattle() {
    delay = 0;
    if (fight_replay == 1) battleskipped = 1;
    battlepaused = 0;
    mainevent_freezeparticles = 0;
    output_bool = 0;
}

void battlekey(i32 id) {
    switch (id) {
        case 1:
            // Halving stops at 2, because a delay of 0 is the state drawbattleinfo shows as
            // skipped.
            delay = std::max(delay / 2, 2);
            break;
        case 2:
            delay = 400000;
            break;
        case 3:
            battlepaused = 1 - battlepaused;
            mainevent_freezeparticles = battlepaused ? 1 : 0;
            break;
        case 4:
            // A toggle between normal and double speed; from another delay, such as 100000, it
            // goes back to 400000 first.
            delay = delay == 400000 ? 200000 : 400000;
            break;
        case 5:
            bt_offset++;
            break;
        case 6:
            bt_offset = std::max(bt_offset - 1, 0);
            break;
        case 7:
            battlekeyhelp();
            break;
        case 8:
            delay = delay == 800000 ? 400000 : 800000;
            break;
        case 9:
            skipbattle();
            break;
        case 10:
            fight_drawgrid = 1 - fight_drawgrid;
            break;
        case 11:
            fight_drawground = 1 - fight_drawground;
            break;
        case 12:
            fight_drawbattletext = 1 - fight_drawbattletext;
            break;
        default:
            break;
    }
}

// Called every frame with the button state. The latch lets one press act once however long it is
// held, and a press begun elsewhere does nothing when dragged onto the buttons.
void pressspeedcontrol(i32 button, f32 mx, f32 my) {
    if (button == 0) speedlatch = 1;
    if (!speedlatch || button == 0) return;
    if (my >= static_cast<f32>(guiypos_pause) && mx >= static_cast<f32>(guixpos_pause)) {
        if (mx < static_cast<f32>(guixpos_play))
            battlepaused = 1 - battlepaused;
        else if (mx < static_cast<f32>(guixpos_ff))
            delay = 400000;
        else if (mx < static_cast<f32>(guixpos_fff))
            delay = 200000;
        else if (mx < static_cast<f32>(guixpos_skip))
            delay = 100000;
        else
            skipbattle();
        mainevent_freezeparticles = battlepaused ? 1 : 0;
    }
    speedlatch = 0;
}

// The ids are the cases of battlekey, and Pause passes on only 1 to 12, so a new id needs a change
// in all three places. Pause calls this after each ResetGUI.
static void addbattleshortcuts() {
    static const struct {
        i32 id, key;
    } keys[] = {{1, 's'}, {2, 'n'}, {3, ' '}, {3, 'p'},  {4, 'f'},  {5, '-'}, {6, '+'},
                {7, '?'}, {8, 'z'}, {9, 'q'}, {10, 'g'}, {11, 't'}, {12, 'l'}};
    for (const auto& k : keys) AddShortcut(k.id, k.key);
    AddShortcut(3, ogl_menu);
    AddShortcut(9, ogl_back);
}

void Pause(i32 us) {
    u32 now = Timer();
    const i32 e = static_cast<i32>(now - lastframe);
    bool forced = false;
    // A gap this long, or a negative one, forces one frame even if the time owed is too short, so
    // a run of tiny pauses cannot leave the screen stale.
    if (e < 0 || e >= std::max(2 * global_minframetime, 10)) {
        lastframe = now;
        forced = true;
    }
    const i32 frame = std::max(global_minframetime, 1);
    const i64 t = static_cast<i64>(us) + owed;
    i64 ms = t / 1000;
    // Pauses shorter than a frame are saved up. With a frame of 16 ms, four calls of 5000 owe
    // 5000, 10000 and 15000, then the fourth reaches 20 ms and waits it out in one go.
    if (ms < frame) {
        owed = static_cast<i32>(std::clamp<i64>(t, 0, 1 << 30));
        if (!forced) return;
        ms = 0;
    } else {
        // One call waits for a second at most, unless the battle is paused; the part below a
        // millisecond is dropped.
        ms = std::min<i64>(ms, 1000);
        owed = 0;
    }
    if (output_bool == 0 || switch_autorun || switch_textonly) return;
    u32 prev = now;
    // While paused the loop keeps drawing and reading input even after ms has run out, since a key
    // or button handled inside it is what ends the pause.
    while (ms >= 1 || battlepaused >= 1 || forced) {
        const u32 now2 = Timer();
        const i32 d = std::clamp(static_cast<i32>(now2 - prev), 0, 1000);
        lastframe = now2;
        ms -= d;
        ResetGUI();
        addbattleshortcuts();
        const i32 r = MainEvent(0, 2);
        handlestandardevents();
        if (mousekey == 0) pausereleased = 1;
        const i32 u = screencoord2unit(mousesx, mousesy);
        pressspeedcontrol(mousekey, mousesx, mousesy);
        // The first count seen is only the starting point, so wheel turns made before the battle
        // do not scroll the log.
        if (lastwheel == -9999) {
            lastwheel = mousesz;
        } else if (mousesz != lastwheel) {
            bt_offset = std::max(bt_offset + (mousesz - lastwheel), 0);
            lastwheel = mousesz;
        }
        animateallclouds(mainevent_dt);
        if (r >= 1 && r <= 12) {
            battlekey(r);
        } else if (mousekey == 2 && u >= 0) {
            if (battle_showstats) battle_showstats(u, -1);
        } else if (mousekey == 1 && pausereleased == 1) {
            if (switch_padmode) {
                if (u >= 0 && battle_showstats) battle_showstats(u, -1);
            } else if (mousesx < 300 * global_halfzoomfactor + 5 && mousesy < 118 * global_halfzoomfactor + 40) {
                viewbattlelog();
            }
        }
        // A held button counts as one click: pausereleased returns to 1 only in a frame with no
        // button down.
        if (mousekey != 0) pausereleased = 0;
        prev = now2;
        forced = false;
        if (output_bool == 0) break;  // skipped: the rest of the battle is not drawn
    }
}

// The speed buttons in the top right corner, bright where their state holds.
void drawbattleinfo() {
    const f32 size = switch_padmode ? 21.0f : 16.0f, step = switch_padmode ? 20.0f : 15.0f;
    const f32 y = std::trunc(static_cast<f32>(gui_yres) - 25);
    guiypos_pause = static_cast<i32>(y);
    f32 x = static_cast<f32>(gui_xres) - 7.75f * step;
    const struct {
        i32 sprite;
        bool bright;
        i32* pos;
    } buttons[5] = {{44, battlepaused != 0, &guixpos_pause},
                    {45, delay >= 400000, &guixpos_play},
                    {46, delay >= 200000 && delay <= 399999, &guixpos_ff},
                    {47, delay >= 1 && delay <= 199999, &guixpos_fff},
                    {48, delay == 0, &guixpos_skip}};
    // The stored edge is the drawn x cut to whole pixels. At width 1000 and step 15, x starts at
    // 883.75 and grows by 22.5, giving 883, 906, 928, 951 and 973.
    for (const auto& b : buttons) {
        bs_color(1, 1, 1, b.bright ? 1.0f : 0.5f);
        bs_sprite(27, b.sprite, 14, x, y, size, size);
        *b.pos = static_cast<i32>(std::trunc(x));
        x += 1.5f * step;
    }
    bs_color(1, 1, 1, 1);
}

// Turn statistics and the score-graph screen.
#include "mapview/statistics.h"

#include <algorithm>
#include <cstring>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/areaadders.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/gui.h"
#include "gui/hooks.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "world/army.h"
#include "world/income.h"
#include "world/names.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unithooks.h"

// Keeps one record per turn and draws the records as line graphs. updatestatistics fills the
// record at gameturn, graphvalue reads one number back by kind, and drawgraphcb turns those
// numbers into lines inside the box that viewgraphs lays out. The chosen kind and the shown slots
// are kept outside the functions, so they last from frame to frame when a caller runs the screen
// in its own loop.
turnstatrec turnstat[MAXSTATTURNS];
char graphplayeractive[STATSLOTS];
stathooks stathook;

namespace {
i32 graphkind = 10;
i32 graphsfirst = 1;
constexpr i32 SPRITES_MISC = 27;
}  // namespace

i32 statslot(i32 p) {
    if (p < 0 || p >= STATSLOTS || p >= MAXPLAYERS) return 0;
    const i32 c = controller[p];
    return c == CONTROLLER_HUMAN || c == CONTROLLER_COMPUTER || c == CONTROLLER_BEATEN || c == CONTROLLER_OUT ||
           c == CONTROLLER_CLIENT;
}

// best starts at 0, so a unit whose strength is 0 or less is not chosen, even when it is the only
// one.
i32 strongestunit(i32 p) {
    i32 best = 0, type = -1;
    for (i32 u = 0; u <= highestunit; u++) {
        if (unit[u].hp <= 0 || unit[u].owner != p) continue;
        const i32 s = unit_manstrength(u);
        if (s > best) {
            best = s;
            type = unit[u].mnr;
        }
    }
    return type;
}

void updatestatistics() {
    if (gameturn < 0 || gameturn >= MAXSTATTURNS) return;
    turnstatrec& r = turnstat[gameturn];
    for (i32 p = 0; p < STATSLOTS && p < MAXPLAYERS; p++) {
        const i32 c = controller[p];
        r.controller[p] = static_cast<i16>(c);
        // For these controllers nothing is counted and zeros are stored. The controller code
        // itself is still recorded, because drawgraphcb ends a player's line by it.
        const bool none = c == CONTROLLER_EMPTY || c == CONTROLLER_OUT || c == CONTROLLER_BEATEN ||
                          c == CONTROLLER_SPECIAL || c == CONTROLLER_NOTURN;
        r.citadels[p] = static_cast<i16>(none || !stathook.countcitadels ? 0 : stathook.countcitadels(p));
        r.strongest[p] = none ? 0 : strongestunit(p);
        r.strength[p] = none || !stathook.playerstrength ? 0 : stathook.playerstrength(p);
        r.army[p] = none ? 0 : countarmy(p, -1, -1, -1, 0);
        r.commanders[p] = static_cast<i16>(none ? 0 : nbrofcommanders(p));
        for (i32 k = 0; k < STATINCOMES; k++) r.income[k][p] = none ? 0 : worldmodifiedincome(p, k);
    }
}

i32 graphvalue(i32 t, i32 p, i32 kind) {
    if (t < 0 || t >= MAXSTATTURNS || p < 0 || p >= STATSLOTS) return 0;
    const turnstatrec& r = turnstat[t];
    if (kind == 10) return r.strength[p];
    if (kind == 12) return r.citadels[p];
    if (kind >= 100 && kind < 100 + STATINCOMES) return r.income[kind - 100][p];
    return 0;
}

void drawgraphcb(f32 x, f32 y, f32 w, f32 h, i32 kind) {
    AddGUIRect(0, x, y, w, h + 15, 0.5f, 0.0f, 0.1f, 0.25f);
    i32 band = 0;
    // Every second strip of 25 pixels is darkened. The last is cut to fit: with h 80 the area is
    // 95 high and the strip from 75 gets 20. A rest of 5 or less gets none.
    for (i32 o = 0; o + 5 < h + 15; o += 25, band++)
        if (band % 2 == 1) AddGUIRect(0, x, y + o, w, std::min(25.0f, h + 15 - o), 0, 0, 0, 0.5f);
    const i32 last = std::min(gameturn, MAXSTATTURNS - 1);
    // Starting at 12 keeps the division below from being by zero and tiny values from filling the
    // height. Hidden players count too, so switching a line off doesn't change the scale.
    i32 m = 12;
    for (i32 t = 0; t <= last; t++)
        for (i32 p = 0; p < STATSLOTS; p++)
            if (statslot(p)) m = std::max(m, graphvalue(t, p, kind));
    // The turns share the width, at most 50 pixels each: at w 900, turn 9 gives 50 and turn 99
    // gives 9.
    const f32 s = std::min(50.0f, w / static_cast<f32>(std::max(1, gameturn + 1)));
    for (i32 p = 0; p < STATSLOTS && p < MAXPLAYERS; p++) {
        if (!graphplayeractive[p] || !statslot(p)) continue;
        const f32* col = cult[p].color;
        f32 c = static_cast<f32>(static_cast<i32>(x));
        f32 prev = 0;
        for (i32 t = 0; t <= last; t++) {
            // The line ends for good at the first turn recorded with a code up to
            // CONTROLLER_BEATEN, even if later turns hold values.
            if (turnstat[t].controller[p] <= CONTROLLER_BEATEN) break;
            f32 py = y + h * static_cast<f32>(graphvalue(t, p, kind)) / static_cast<f32>(m);
            if (p == activeplayer) py += 1;
            // A segment needs the point of the turn before, so turn 0 only sets prev.
            if (t >= 1) AddGUILine(0, c - s, prev, c, py, col[0], col[1], col[2], 0.9f, 1, 3);
            prev = py;
            c = static_cast<f32>(static_cast<i32>(c + s));
        }
    }
}

i32 viewgraphs(i32 flag) {
    // The modal screen starts afresh on each call. With a non-zero flag the reset happens only if
    // no call came before, or the choices would be lost every frame.
    if (flag == 0 || graphsfirst) {
        graphkind = 10;
        memset(graphplayeractive, 1, sizeof graphplayeractive);
        graphsfirst = 0;
        if (flag == 0) startbackfade();
    }
    for (;;) {
        ResetGUI();
        SetMinBoxWidth(static_cast<f32>(gui_xres - 100));
        SetMaxBoxWidth(static_cast<f32>(gui_xres - 100));
        SetBoxNewline(0);
        AddBoxMode(8);
        AddBoxHSpace(4);
        AddBoxSprite(10, SPRITES_MISC, 17, 4);
        AddBoxPopup("Show army strength");
        AddBoxSprite(12, SPRITES_MISC, 49, 4);
        AddBoxPopup("Show number of citadels owned");
        for (i32 k = 0; k < STATINCOMES; k++) {
            AddBoxSprite(100 + k, SPRITES_MISC, 69 + k, 4);
            AddBoxPopup("Show %s", incomename(k));
        }
        AddBoxHSpace(15);
        for (i32 p = 0; p < STATSLOTS && p < MAXPLAYERS; p++) {
            if (!statslot(p)) continue;
            const f32* col = cult[p].color;
            AddBoxSpriteCol(200 + p, SPRITES_MISC, 16, 4, col[0], col[1], col[2], graphplayeractive[p] ? 1.0f : 0.2f);
            AddBoxPopup("%s", fullplayername(p));
        }
        AddBoxMode(9);
        SetBoxNewline(1);
        SetBoxSize(20.0f / global_zoomfactor);
        AddBoxRectCallback(0, static_cast<f32>(gui_xres - 100), graphkind, drawgraphcb);
        SetBoxSize(1.0f);
        AddBoxSpace(10);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        AddShortcut(1, ogl_ret);
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_f5);
        const i32 id = MainEvent(flag == 0 ? 1 : 0, 0);
        handlestandardevents();
        if (id == 1) {
            if (flag == 0) resetbackfade();
            return -1;
        }
        // Kind ids go straight into graphkind, such as 104 for income[4]. Slot ids are 200 + p,
        // and the xor flips that slot between 1 and 0.
        if (id >= 10 && id <= 199) graphkind = id;
        if (id >= 200 && id < 200 + STATSLOTS) graphplayeractive[id - 200] ^= 1;
        if (flag != 0) return 0;
    }
}

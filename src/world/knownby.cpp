// Knowledge of squares. Levels are only raised to 2 by vision; fading lowers 2 and 3 to 1.
#include "world/knownby.h"

#include <algorithm>

#include "world/army.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"
#include "world/planes.h"

static i32 lastx() { return std::min(worldxsize, MAXWORLDX); }
static i32 lasty() { return std::min(worldysize, MAXWORLDY); }

static void see(i32 x, i32 y, i32 player) { square[x][y].knownby[player] = KNOWN_SEEN; }

void setknownby1(i32 x, i32 y, i32 player) {
    if (player >= MAXPLAYERS || player < 0 || !onmap(x, y)) return;
    see(x, y, player);
}

void setknownbyR(i32 x, i32 y, i32 player, i32 r) {
    if (player < 0 || player >= MAXPLAYERS) return;
    i32 pl = coord2plane(x, y);
    if (pl < 0) return;
    const planerec& P = plane[pl];
    i32 x1 = std::max(x - r, P.x), x2 = std::min(x + r, P.x + P.w - 1);
    i32 y1 = std::max(y - r, P.y), y2 = std::min(y + r, P.y + P.h - 1);
    for (i32 i = x1; i <= x2; i++)
        for (i32 j = y1; j <= y2; j++)
            if (onmap(i, j)) see(i, j, player);
}

void setknownby2(i32 x, i32 y, i32 player) {
    if (player >= MAXPLAYERS) return;
    setknownbyR(x, y, player, 1);
}

void fadeknownby(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return;
    for (i32 x = 0; x < lastx(); x++)
        for (i32 y = 0; y < lasty(); y++) {
            u8& k = square[x][y].knownby[player];
            if (k >= KNOWN_SEEN) k = KNOWN_BEFORE;
        }
}

void spreadknownby(i32 player) {
    if (player < 0 || player >= MAXPLAYERS) return;
    for (i32 q = 0; q < NOFWARLORDS; q++) {
        if (q == player || (controller[q] != CONTROLLER_HUMAN && controller[q] != CONTROLLER_COMPUTER)) continue;
        if (!sameteam(q, player)) continue;
        for (i32 x = 0; x < lastx(); x++)
            for (i32 y = 0; y < lasty(); y++) {
                u8* k = square[x][y].knownby;
                if (k[q] > k[player]) k[player] = k[q];
            }
    }
}

// The vision of one square as a source for slot p of player's team.
static void seefrom(i32 player, i32 p, i32 x, i32 y) {
    const squarerec& s = square[x][y];
    if (!validterrain(s.tnr)) return;
    u32 flags = terrdata[s.tnr].flags;
    bool owned = sameteam(s.owner, p);
    if (owned) {
        if (flags & TF_CLOSED)
            see(x, y, p);
        else
            setknownby2(x, y, p);
    }
    u16 here = armyhere[x][y];
    if (here == 0) return;
    if (here != ARMYHERE_BATTLE && !sameteam(s.defender, p)) return;
    if (getteamunithere(p, x, y) < 0) return;
    setknownby2(x, y, p);
    if ((owned && (flags & TF_WATCHSITE)) || getalliedarmyfx(player, x, y, fx_farsight, 0, 0) >= 1)
        setknownbyR(x, y, p, 2);
}

// Vision from the sources in columns x1..x2 and rows y1..y2, for player's team (every slot for -1).
static void updatebox(i32 player, i32 x1, i32 y1, i32 x2, i32 y2) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, lastx() - 1);
    y2 = std::min(y2, lasty() - 1);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (player != -1 && !sameteam(p, player)) continue;
        for (i32 x = x1; x <= x2; x++)
            for (i32 y = y1; y <= y2; y++) seefrom(player, p, x, y);
    }
    hook_updateplanesknownby(player);
}

void updateknownby(i32 player) {
    if (player < -1 || player >= MAXPLAYERS) return;
    // Every square holding the team's units asks for them, and vision moves nobody: one index
    // for the whole map instead of a scan of the units per square.
    unitplacescope places;
    updatebox(player, 0, 0, lastx() - 1, lasty() - 1);
}

void updateknownbynear(i32 player, i32 x, i32 y, i32 r) {
    if (player < -1 || player >= MAXPLAYERS || !onmap(x, y)) return;
    updatebox(player, x - r, y - r, x + r, y + r);
}

void setknownby(i32 player) {
    spreadknownby(player);
    fadeknownby(player);
    updateknownby(player);
}

void revealmap(i32 player, i32 pl) {
    if (player < 0 || player >= MAXPLAYERS) return;
    i32 x1 = 0, y1 = 0, x2 = lastx() - 1, y2 = lasty() - 1;
    if (pl < -1) {
        x2 = -1;
    } else if (pl >= 0) {
        if (pl > highestplane || pl >= MAXPLANES) {
            x2 = -1;
        } else {
            x1 = plane[pl].x;
            y1 = plane[pl].y;
            x2 = std::min(plane[pl].x + plane[pl].w, lastx()) - 1;
            y2 = std::min(plane[pl].y + plane[pl].h, lasty()) - 1;
        }
    }
    for (i32 x = x1; x <= x2; x++)
        for (i32 y = y1; y <= y2; y++) {
            square[x][y].knownby[player] = KNOWN_SEEN;
            square[x][y].hasowned[player] = 255;
        }
    hook_updateplanesknownby(player);
}

// A scout of player (any owner for -1) on the 3 x 3 block around (x, y) with one of the abilities.
static bool scoutnear(i32 player, i32 x, i32 y, u64 abilities) {
    for (i32 i = x - 1; i <= x + 1; i++)
        for (i32 j = y - 1; j <= y + 1; j++) {
            if (!onmap(i, j)) continue;
            // hasspecialunithere asks for a unit with a bit of the mask.
            if (hasspecialunithere(player, i, j, hiword(abilities), loword(abilities), 0, 0, 0, 0)) return true;
        }
    return false;
}

i32 canseeunitat(i32 player, i32 unr, i32 x, i32 y) {
    if (unr < 0 || unr > lastunit() || x < 0 || y < 0) return 0;
    if (unit[unr].owner == player) return 1;
    i32 s = isstealthy(unr);
    if (s == 0) return 1;
    if (player >= MAXPLAYERS) return 0;
    if (player >= 0) {
        i32 k = getknownby(player, x, y);
        if (k == KNOWN_SCRIED) return 1;
        if (k < KNOWN_SEEN) return 0;
    }
    if (s == 1) return scoutnear(player, x, y, RES_ACUTESENSES | RES_SPIRITSIGHT) ? 1 : 0;
    return scoutnear(player, x, y, RES_SPIRITSIGHT) ? 1 : 0;
}

i32 canseeunit(i32 player, i32 unr) {
    if (unr < 0 || unr > lastunit()) return 0;
    i32 x = unit[unr].x, y = unit[unr].y;
    if (x < 0 || y < 0) return 0;
    return canseeunitat(player, unr, x, y);
}

i32 canseearmy(i32 player, i32 x, i32 y) {
    if (x < 0 || y < 0) return 0;
    return forunitsat(x, y, [player](i32 u) { return unit[u].hp > 0 && canseeunit(player, u); }) >= 0 ? 1 : 0;
}

// Only highlightsquares lays a highlight (the map view only fades one), so the reset passes over
// the grid only after one was laid, whole squares were rewritten or the world changed its size
// since its last pass.
static bool highlightlaid = true;
static u32 highlightrewritten = 0;
static i32 highlightw = -1, highlighth = -1;

void highlightsquares(i32 x, i32 y, i32 r, f32 alpha) {
    highlightlaid = true;
    for (i32 i = x - r; i <= x + r; i++)
        for (i32 j = y - r; j <= y + r; j++)
            if (onmap(i, j)) square[i][j].highlight = alpha;
}

void resethighlightedsquares() {
    if (!highlightlaid && highlightrewritten == squaresrewritten && highlightw == lastx() && highlighth == lasty())
        return;
    for (i32 x = 0; x < lastx(); x++)
        for (i32 y = 0; y < lasty(); y++) square[x][y].highlight = 0;
    highlightlaid = false;
    highlightrewritten = squaresrewritten;
    highlightw = lastx();
    highlighth = lasty();
}

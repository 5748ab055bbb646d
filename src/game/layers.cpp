// The hooks of the lower layers, set to the subsystems that answer them.
#include "game/layers.h"

#include "battle/battledraw.h"
#include "battle/screen/pacing.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "gui/hooks.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "gui/view.h"
#include "mapview/mapdraw.h"
#include "persist/mods.h"
#include "world/players.h"
#include "world/state.h"
#include "world/worldrec.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "ui/seams.h"
#include "worldgen/planeknown.h"

static_assert(VIEWPLANES == MAXPLANES, "the map camera shows every plane");
static_assert(GUI_MAXMODS == MAXMODS, "the intro shows every mod's icon");

namespace {

i32 theactiveplayer() { return activeplayer; }

const f32* playercolour(i32 p) { return p >= 0 && p < MAXPLAYERS ? cult[p].color : nullptr; }

i32 modicon(i32 i, char* icon, i32 size) {
    if (i < 0 || i > highestmod || i >= MAXMODS) return -1;
    if (!moddata[i].enabled) return 0;
    if (!modiconfile(i, icon, size) && size > 0) icon[0] = 0;
    return 1;
}

// The frame mode's own picture: the map as the viewing player knows it, or the battlefield with
// the back particles under the fighters.
void drawmode(i32 m, i32 dt) {
    switch (m) {
        case MODE_MAP:
            drawmap(mapviewplayer, dt);
            break;
        case MODE_BATTLE:
            drawbattlescreen(dt);
            break;
        case MODE_ARMYPICK:
            drawbattleframes(0);
            DrawAllParticles2D(1, 1, 1);
            drawallmen(activeplayer, activecommander, dt);
            break;
        case MODE_ARMYVIEW:
            drawbattleframes(0);
            DrawAllParticles2D(1, 1, 1);
            drawallmen(activeplayer, -1, dt);
            break;
        default:
            break;
    }
}

void drawchits(i32 dt, i32 flag) { drawmapchits(mapviewplayer, dt, flag); }

void flushviews() { FlushBackground(-1); }

i32 thehighestplane() { return highestplane; }

void planerect(i32 p, i32* x, i32* y, i32* w, i32* h) {
    if (p < 0 || p >= MAXPLANES) return;
    *x = plane[p].x;
    *y = plane[p].y;
    *w = plane[p].w;
    *h = plane[p].h;
}

i32 planeknown(i32 p) { return planeknownby(activeplayer, p); }

}  // namespace

void connectlayers() {
    guihooks.activeplayer = theactiveplayer;
    guihooks.playercolour = playercolour;
    guihooks.modicon = modicon;
    guihooks.drawmode = drawmode;
    guihooks.drawmapchits = drawchits;
    guihooks.mapsquareat = screen2mapcoords;
    guihooks.flushviews = flushviews;
    guihooks.drawftexts = drawallftexts;
    guihooks.moveftexts = updateallftexts;
    guihooks.translateftexts = translateallftext;
    guihooks.highestplane = thehighestplane;
    guihooks.planerect = planerect;
    guihooks.planeknown = planeknown;
    guihooks.validateground = validateground;

    battle_showstats = showstats;
    initworldhook = clearmapmarks;
    registerworldhooks();
    registerunithooks();
}

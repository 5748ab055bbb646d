// The hooks of the lower layers, set to the subsystems that answer them.
#include "game/layers.h"

#include "battle/battledraw.h"
#include "battle/screen/battlescreen.h"
#include "battle/screen/pacing.h"
#include "game/infohooks.h"
#include "game/unithooks.h"
#include "game/savedstate.h"
#include "game/specialloc.h"
#include "gui/dialogs.h"
#include "game/worldhooks.h"
#include "gui/hooks.h"
#include "gui/mainevent.h"
#include "gui/particles.h"
#include "gui/view.h"
#include "mapview/mapatlas.h"
#include "mapview/mapcomp.h"
#include "mapview/mapdraw.h"
#include "net/client.h"
#include "net/server.h"
#include "game/screen/participants.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "persist/mapevents.h"
#include "persist/mods.h"
#include "persist/screen/savescreens.h"
#include "game/screen/mainmenu.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/unit.h"
#include "world/state.h"
#include "world/worldrec.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "game/ai/waytogo.h"
#include "magic/castcheck.h"
#include "magic/powers.h"
#include "magic/screen/powerscreens.h"
#include "magic/screen/ritualscreen.h"
#include "magic/spell.h"
#include "magic/priests.h"
#include "ui/cycling.h"
#include "ui/filemenu.h"
#include "ui/plural.h"
#include "ui/armyview.h"
#include "ui/messages.h"
#include "ui/uibattle.h"
#include "mapview/statistics.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/replay.h"
#include "battle/strength.h"
#include "game/ai/aiturn.h"
#include "persist/unitfile.h"
#include "world/conditions.h"
#include "world/unithooks.h"
#include "world/rulehooks.h"
#include "magic/ritual.h"
#include "ui/seams.h"
#include "worldgen/planeknown.h"

static_assert(VIEWPLANES == MAXPLANES, "the map camera shows every plane");
static_assert(GUI_MAXMODS == MAXMODS, "the intro shows every mod's icon");

namespace {

// The map screen's commands that open a power's screen or use it at once.
void mapcommand(i32 id, i32 cnr) {
    switch (id) {
        case 5: specscreen(cnr); break;
        case 38: burnforestscreen(cnr); break;
        case 75: sum_burn(1, cnr); break;
        case 40: slavehuntscreen(cnr); break;
        case 41: libraryscreen(com2unit(cnr)); break;
        case 43: eatvillage(cnr); break;
        case 44: spec_scry(cnr); break;
        case 81: globalenchscreen(activeplayer); break;
        case 74: viewmods(); break;
        case 16: usesquare(activesquarex, activesquarey, cnr); break;
        default: break;
    }
}

// One step of a human's path: the target's occupants never block, unexplored squares do, and
// any seen army of another team stronger than nothing blocks.
i32 humanstep(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32* dx, i32* dy) {
    aiway_dontmind_x = x2;
    aiway_dontmind_y = y2;
    aiway_dontexplore = 1;
    const i32 r = waytogo(cnr, x1, y1, x2, y2, 0, dx, dy);
    aiway_dontmind_x = aiway_dontmind_y = -1;
    aiway_dontexplore = 0;
    return r;
}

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

// Behind the GUI the game draws the picture of the map, battle and army modes, the map's tokens in
// the map mode (in other modes only their animation moves) and the floating battle texts while one
// shows. A drawer put in place of the game's own may draw in any mode.
i32 drawsbehind(i32 m) {
    if (guihooks.drawmode && guihooks.drawmode != drawmode) return 1;
    if (guihooks.drawmapchits && guihooks.drawmapchits != drawchits) return 1;
    if (guihooks.drawftexts && guihooks.drawftexts != drawallftexts) return 1;
    if (guihooks.drawmode && (m == MODE_MAP || m == MODE_BATTLE || m == MODE_ARMYPICK || m == MODE_ARMYVIEW)) return 1;
    if (guihooks.drawmapchits && m == MODE_MAP) return 1;
    if (guihooks.drawftexts)
        for (i32 i = 0; i <= highestftext; i++)
            if (ftext[i].text[0]) return 1;
    return 0;
}

i32 keepbattlewindow() { return battlekeepwindow() ? 1 : 0; }

void flushviews() {
    FlushBackground(-1);
    flushmapatlas();
    flushmapcomp();
}

i32 thehighestplane() { return highestplane; }

void planerect(i32 p, i32* x, i32* y, i32* w, i32* h) {
    if (p < 0 || p >= MAXPLANES) return;
    *x = plane[p].x;
    *y = plane[p].y;
    *w = plane[p].w;
    *h = plane[p].h;
}

i32 planeknown(i32 p) { return planeknownby(activeplayer, p); }

// The army, transfer and pick screens' battlefield of (x, y).
void setupfield(i32 x, i32 y, i32 defender, i32 attacker, i32 fortmode, i32 viewer, i32 scale) {
    fight_xpos = x;
    fight_ypos = y;
    fight_defender = defender;
    fight_attacker = attacker;
    calculatefort(x, y, fortmode);
    calculateranks(viewer, x, y);
    if (scale) setfightscale(1);
}
void fieldsides(i32* defender, i32* attacker) {
    *defender = fight_defender;
    *attacker = fight_attacker;
}
void fieldrect(f32* x, f32* y, f32* w, f32* h) {
    *x = fight_screenx;
    *y = fight_screeny;
    *w = fight_screenw;
    *h = fight_screenh;
}
// A replay shown from the message list, the world's units kept aside in the unit file.
i32 showreplay(const char* path) {
    if (!saveunits()) return 0;
    const i32 ok = loadandshowfight(path);
    resetunits();
    loadunits();
    return ok;
}
i32 squareenchs(i32 x, i32 y, const char** names, i32 max) {
    i32 n = 0;
    for (i32 i = 0; i <= lastench() && n < max; i++)
        if (ench[i].kind != 0 && ench[i].x == x && ench[i].y == y)
            names[n++] = ench[i].rnr < 0 ? "" : ritualname(ench[i].rnr);
    return n;
}

}  // namespace

void connectlayers() {
    guihooks.activeplayer = theactiveplayer;
    guihooks.playercolour = playercolour;
    guihooks.modicon = modicon;
    guihooks.drawmode = drawmode;
    guihooks.drawmapchits = drawchits;
    guihooks.mapsquareat = screen2mapcoords;
    guihooks.flushviews = flushviews;
    guihooks.drawsbehind = drawsbehind;
    guihooks.keepmodewindow = keepbattlewindow;
    guihooks.modeoverdraw = battleoverdraw;
    guihooks.modeframedone = battleframedone;
    guihooks.drawftexts = drawallftexts;
    guihooks.moveftexts = updateallftexts;
    guihooks.translateftexts = translateallftext;
    guihooks.highestplane = thehighestplane;
    guihooks.planerect = planerect;
    guihooks.planeknown = planeknown;
    guihooks.validateground = validateground;

    battle_showstats = showstats;
    statetable = savedstate.data();
    statetablerows = static_cast<i32>(savedstate.size());
    uipower.slavehunt = sum_slavehunt;
    uipower.costpriest = cost_priest;
    uipower.priest = sum_priest;
    uicommand.command = mapcommand;
    speciallocui.box = [](const char* text) { boxmsg("%s", text); };
    speciallocui.centre = centerview;
    recruitplural = plural;
    uicommand.canburnforest = comcanburnforest;
    uicommand.magicpath = getmagicpath;
    uicommand.humanstep = humanstep;
    uicommand.startcache = startwaycache;
    filemenuhook.preferences = preferences;
    filemenuhook.savescreen = savescreen;
    initworldhook = clearmapmarks;
    registerworldhooks();
    registerunithooks();
    registerinfohooks();
    nethook.initvars = initvars;
    nethook.chooseyourgame = chooseyourgame;
    nethook.start = start;
    ritualcasthook = runritualevents;
    // The player messages take every message the rules post, and each battle report its replay.
    worldhook.newmessage = postmessage;
    battle_attachreplay = attachreplay;
    unithook.chooseunit = chooseunit;
    stathook.countcitadels = countcitadels;
    stathook.playerstrength = playerstrength;
    uibattle.setupfield = setupfield;
    uibattle.fieldsides = fieldsides;
    uibattle.fieldrect = fieldrect;
    uibattle.unitat = screencoord2unit;
    uibattle.removetempmen = removetempmen;
    uibattle.animateclouds = animateallclouds;
    uibattle.countafflictions = countafflictions;
    uibattle.replayheader = replayheader;
    uibattle.showreplay = showreplay;
    uibattle.squareenchs = squareenchs;
    nethook.chooseclass = chooseclass;
    nethook.chooseailevel = chooseailevel;
    uicommand.checknetworkevents = checknetworkevents;
}

// The reset of the whole game state before a new or loaded game.
#include "game/initvars.h"

#include <cstdio>
#include <cstring>

#include "gui/backdrop.h"
#include "magic/independents.h"
#include "magic/ritual.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/wander.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/planeknown.h"

static const char* const specialnames[5] = {"Independents", "Special Monsters", "Horrors", "Hades", "Inferno"};

void initvars() {
    initworld();
    resetterrain();
    initrituals();

    activeplayer = activecommander = activegroup = -1;
    activesquarex = activesquarey = activeterr = -1;

    for (int i = 0; i < MAXWM; i++) {
        wmtype[i] = -1;
        wmspeed[i] = 0;
    }
    for (auto& column : itemhere)
        for (auto& cell : column)
            for (i16& it : cell) it = -1;
    memset(armyhere, 0, sizeof armyhere);

    for (int p = 0; p < MAXPLAYERS; p++) controller[p] = citadelx[p] = citadely[p] = -1;
    for (citadelloss& l : lastcitadelloss) l = citadelloss{};
    for (commanderloss& l : lastcommanderloss) l = commanderloss{};

    memset(&world, 0, sizeof world);
    memset(cult, 0, sizeof cult);
    // Every commander field as at the program's start: a record's old group, plan or rituals would
    // otherwise steer the next game's draws.
    for (comrec& c : com) c = comrec{};
    resetunits();
    highestplane = -1;  // no plane until a world is made or loaded
    infernoactive = 0;  // the next world's Inferno breeds once it is reached

    laddat_global = 0;
    gameturn = -1;
    season = 0;
    seasondelay = 3;
    event_deathrealm = event_taint = event_eviltimes = event_bumperharvest = event_draught = 0;
    highestmessage = -1;

    for (int p = 0; p < MAXPLAYERS; p++) {
        cultrec& c = cult[p];
        controller[p] = CONTROLLER_EMPTY;
        c.team = -1;
        c.ailevel = 2;
        c.bless[0] = {40, 1};
        c.bless[1].code = 0;
        c.connbr = -1;
        for (i32& v : c.inccache) v = -1;
        for (int k = 0; k < 3; k++) c.color[k] = playercolor[p][k];
    }
    for (int p = PLAYER_INDEPENDENTS; p <= PLAYER_INFERNO; p++) {
        controller[p] = CONTROLLER_SPECIAL;
        snprintf(cult[p].name, sizeof cult[p].name, "%s", specialnames[p - PLAYER_INDEPENDENTS]);
    }

    initworld();
    updateplanesknownby(-1);
    // The last game's tip of the turn goes; the next tip is drawn (from the system generator,
    // which also seeds the battles) when the new game first shows one.
    DeactivateTip();
    view_byplayer = -1;
    mapviewplayer = -1;
    worldplayerloc = 0;
}

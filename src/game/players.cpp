// The player slots and the reset of the whole game state.
#include "game/players.h"

#include <cstdio>
#include <cstring>

#include "game/squares.h"
#include "game/state.h"
#include "game/worldrec.h"
#include "magic/ritual.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/item.h"
#include "world/unit.h"
#include "world/wander.h"
#include "world/worldevents.h"
#include "worldgen/planeknown.h"

// Holds the tables indexed by player slot and puts the whole game state back to a blank start.
// initvars first clears the world, units, items, armies and events, then gives each slot its
// defaults, and last turns the slots from PLAYER_INDEPENDENTS to PLAYER_INFERNO into special
// players. countcontrollers reads the same controller table to tell how many slots are of one
// kind.
cultrec cult[MAXPLAYERS];
i16 controller[MAXPLAYERS];
i16 playerclass[MAXPLAYERS];
i16 citadelx[MAXPLAYERS];
i16 citadely[MAXPLAYERS];

// Brings channel values of 0 to 255 into the range 0 to 1, so 46 becomes about 0.18; the last five
// rows are written as fractions already.
#define C(r, g, b) \
    { (r) / 255.0f, (g) / 255.0f, (b) / 255.0f }
const f32 playercolor[MAXPLAYERS][3] = {
    C(46, 191, 38),     C(191, 58, 38),     C(38, 86, 192),     C(191, 188, 38), C(38, 163, 192),    C(191, 38, 183),
    C(191, 135, 38),    C(104, 38, 192),    C(35, 245, 135),    C(245, 68, 47),  C(60, 42, 245),     C(245, 224, 39),
    C(46, 176, 245),    C(170, 245, 47),    C(245, 55, 147),    C(245, 175, 63), {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f},
    {0.2f, 0.0f, 0.2f}, {0.0f, 0.2f, 0.2f}, {0.2f, 0.0f, 0.0f},
};
#undef C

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

    memset(&world, 0, sizeof world);
    // The slot loops below must come after this clearing, or their colours, names and defaults
    // would be wiped.
    memset(cult, 0, sizeof cult);
    resetunits();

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
    // Has to follow the loop above, which marks each slot empty. The name index counts from
    // PLAYER_INDEPENDENTS, so that slot takes entry 0.
    for (int p = PLAYER_INDEPENDENTS; p <= PLAYER_INFERNO; p++) {
        controller[p] = CONTROLLER_SPECIAL;
        snprintf(cult[p].name, sizeof cult[p].name, "%s", specialnames[p - PLAYER_INDEPENDENTS]);
    }

    // The memset of world wipes anything the first call stored there, so the call is repeated.
    initworld();
    updateplanesknownby(-1);
    view_byplayer = -1;
    mapviewplayer = -1;
    worldplayerloc = 0;
}

i32 countcontrollers(i32 c) {
    i32 n = 0;
    for (int p = 0; p < MAXPLAYERS; p++)
        if (controller[p] == c) n++;
    return n;
}

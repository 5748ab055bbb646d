// The new-game set-up: default participants, the "Setup Participants" screen with its class and
// difficulty choosers, and the building and start of the new world.
#include "game/newgamesetup.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "base/platform.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/screen/participants.h"
#include "game/startpos.h"
#include "game/turn.h"
#include "game/turnrules.h"
#include "gui/dialogs.h"
#include "net/seams.h"
#include "persist/mods.h"
#include "persist/seams.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/worldrec.h"
#include "worldgen/horrors.h"
#include "worldgen/populate.h"
#include "ui/worldsettings.h"
#include "worldgen/worldswitches.h"

// An open seat is not a participant, so startnewgame gives it no class, name or starting position.
bool participant(i32 p) { return controller[p] == CONTROLLER_HUMAN || controller[p] == CONTROLLER_COMPUTER; }

namespace {

constexpr i32 SPRFILE_MONSTERS = 33;

// A typed name made safe to show and to store: control characters become blanks, and leading and
// trailing blanks are dropped.
void sanitizename(char* name) {
    // The cast keeps bytes above 127, such as accented letters, from counting as negative and so
    // being blanked as control characters.
    for (char* c = name; *c; c++)
        if (static_cast<unsigned char>(*c) < 32 || *c == 127) *c = ' ';
    char* b = name;
    while (*b == ' ') b++;
    // Source and target overlap, which memmove allows; the extra byte carries the terminator
    // along.
    memmove(name, b, strlen(b) + 1);
    // A name of blanks alone ends up empty, which startnewgame treats as no name given.
    for (size_t n = strlen(name); n > 0 && name[n - 1] == ' '; n--) name[n - 1] = 0;
}

}  // namespace

// Returns 0 when the world settings or the participants screen is declined or the map fails to
// load, and otherwise the result of startnewgame. The state is reset first, so everything chosen
// afterwards survives into the new game.
i32 chooseyourgame(i32 server) {
    Dbg_printf("chooseyourgame %d\n", server);
    initvars();
    usebattlereports = static_cast<i16>(server ? 1 : switch_battlereports);
    bugcheck("cyg", dbglevel);
    initworld();
    runworldgenswitches();
    if (!switch_loadmap[0]) {
        if (!customizedworld()) return 0;
    } else if (!loadmap(switch_loadmap, 0)) {
        return 0;
    }
    Dbg_printf("choose participants\n");
    i32 unique = 0;
    if (switch_autorun) {
        for (i32 k = 0; k < 16; k++) {
            controller[k] = CONTROLLER_COMPUTER;
            cult[k].ailevel = 2;
            i32 c;
            do {
                // Draws a class from 1 to highestclass and repeats while the class carries
                // fx_randomskip. Slots are drawn independently, so two may get the same class.
                c = 1 + GFARAND(highestclass);
                Dbg_printf("autorun class selection %d %d (hc %d)\n", k, c, highestclass);
            } while (getclassfx(c, fx_randomskip) > 0);
            playerclass[k] = static_cast<i16>(c);
        }
    } else if (server) {
        controller[0] = controller[1] = CONTROLLER_OPEN;
        controller[2] = controller[3] = CONTROLLER_COMPUTER;
        for (i32 k = 0; k < 4; k++) playerclass[k] = -1;
        serverscreen(1, -1);
        unique = 0;  // the server's "unique" choice, once its set-up screen exists
    } else {
        controller[0] = CONTROLLER_HUMAN;
        controller[1] = controller[2] = CONTROLLER_COMPUTER;
        // A class of -1 means undecided; startnewgame replaces any class below 1 with a random
        // one.
        for (i32 k = 0; k < 3; k++) playerclass[k] = -1;
    }
    // Pairs neighbouring slots: 0 and 1 become team 1, 2 and 3 team 2, up to 6 and 7 as team 4.
    if (switch_2pteams)
        for (i32 k = 0; k < 8; k++) cult[k].team = static_cast<i16>(1 + k / 2);
    setupfixedplayers();
    if (!switch_autorun && !server && !setupparticipants(&unique)) {
        // Forgets the map on cancelling, so that the next call offers the world settings instead
        // of loading the same map again.
        switch_loadmap[0] = 0;
        return 0;
    }
    return startnewgame(server, unique);
}

i32 startnewgame(i32 server, i32 unique) {
    bulletin2(10, "Creating World");
    Dbg_printf("randomize classes\n");
    // Classes must be settled before newgame, which remakes the world while a participant's class
    // lacks the terrain it needs.
    for (i32 k = 0; k < MAXPLAYERS; k++)
        if (participant(k) && playerclass[k] < 1) playerclass[k] = static_cast<i16>(getrandomclass(k, unique));
    // A loaded map is kept as it is; otherwise the world is built at the size already set, from a
    // freshly drawn seed.
    if (!switch_loadmap[0]) newgame(worldxsize, worldysize, static_cast<u32>(GFARAND(0x7fffffff)));
    Dbg_printf("initplayers\n");
    fixteams();
    bugcheck("ip", dbglevel);
    if (worldplayerloc == 1) setupteamlocations();
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (!participant(p)) continue;
        const i32 cls = playerclass[p];
        // Only a human at this machine is asked for a name, and only if none was entered before.
        // On a server this step is skipped.
        if (controller[p] == CONTROLLER_HUMAN && !server) {
            bug2(cls < 1 || cls > highestclass, "ip: bad class");
            i32 m = monname2nbr(classdata[cls].leader, 0);
            bug2(m < 0, "ip: bad ldr");
            if (!cult[p].name[0]) {
                inputboxspr(SPRFILE_MONSTERS, mondata[m].spr, cult[p].name, 25, 0, "Enter name for %s",
                            classdata[cls].name);
                sanitizename(cult[p].name);
            }
        }
        // Tested again because the input box may have left the name empty; computer players
        // without a name get theirs here too.
        if (!cult[p].name[0]) {
            bug2(cls < 0, "ip: bad class2");
            setrandomplayername(p);
        }
        i32 start = 10;
        if (controller[p] == CONTROLLER_COMPUTER) {
            // Starts at 10 and rises with the computer's level: level 5 gives 16, while level 1
            // would give 8 and is raised to 10.
            start = 2 * cult[p].ailevel + 6;
            if (start < 10) start = 10;
        }
        initplayer(p, cls, start);
    }
    world.singlehuman = singlecontroller(CONTROLLER_HUMAN);
    Dbg_printf("  initplayers done\n");
    bugcheck("exit ip", dbglevel);
    // The populators of the main world, Agartha, the Inferno, Hades and the Elemental Planes run
    // as one sequence, then the Void's.
    bulletin2(0, "Populating World");
    populateworld();
    bulletin2(0, "Populating Void");
    populatevoid();
    runenabledmods(3);
    activeplayer = 0;
    // Comes after the populators and the mods' run, so that the armies they placed are counted.
    recalcarmyhere();
    bugcheck("exit cyg", 9);
    // Turned on only at the end, when classes, teams and starting positions no longer change
    // during set-up.
    playerfxcaching = 1;
    playerfxchanged();
    return 1;
}

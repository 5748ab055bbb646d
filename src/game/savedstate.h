// The saved-state table: every global the running game is made of, with its size and how it is
// kept. The saved game writes and reads the STATE_FILE rows in its own sections and the STATE_EXTRA
// rows in its closing section, by name; a load that fails puts every row back as it was; the tests'
// digests and their guard of the game switches walk it. A global of the game added later goes here
// (tests/game/savedstate_test.cpp finds the state a row is missing for).
#pragma once

#include <array>

#include "base/random.h"
#include "base/switches.h"
#include "game/ai/airecruit.h"
#include "gui/backdrop.h"
#include "game/ai/airituals.h"
#include "game/ai/plans.h"
#include "magic/enchant.h"
#include "magic/independents.h"
#include "mapview/statistics.h"
#include "ui/messages.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/followers.h"
#include "world/ground.h"
#include "world/item.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/wander.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/inferno.h"
#include "worldgen/planeknown.h"
#include "worldgen/worldswitches.h"

// A whole global: its name, address, the size of its elements and its size.
#define STATEARRAY(g, elem, kind) staterow{#g, static_cast<void*>(&(g)), sizeof(elem), sizeof(g), kind}

inline const std::array savedstate = {
    // The saved game's own sections, in the order the file holds them.
    STATEARRAY(worldxsize, i32, STATE_FILE),
    STATEARRAY(worldysize, i32, STATE_FILE),
    STATEARRAY(highestunit, i32, STATE_FILE),
    STATEARRAY(highestcommander, i32, STATE_FILE),
    STATEARRAY(season, i16, STATE_FILE),
    STATEARRAY(seasondelay, i16, STATE_FILE),
    STATEARRAY(gameturn, i32, STATE_FILE),
    STATEARRAY(activeplayer, i32, STATE_FILE),
    STATEARRAY(usebattlereports, i16, STATE_FILE),
    STATEARRAY(crusadetargetp, i32, STATE_FILE),
    STATEARRAY(world, u8, STATE_FILE),  // the events and the world fields; the map's own below
    STATEARRAY(itemhere, i16, STATE_FILE),
    STATEARRAY(square, u8, STATE_FILE),  // the name and the map view's fields are not stored
    STATEARRAY(unit, u8, STATE_FILE),    // the battle working fields are not stored
    STATEARRAY(com, u8, STATE_FILE),     // the flag done is not stored
    STATEARRAY(c_destx, i16, STATE_FILE),  // the computer player's plan, stored with each commander
    STATEARRAY(c_desty, i16, STATE_FILE),
    STATEARRAY(c_plan, i16, STATE_FILE),
    STATEARRAY(c_nbrofplans, i16, STATE_FILE),
    STATEARRAY(c_oldx, i16, STATE_FILE),
    STATEARRAY(c_oldy, i16, STATE_FILE),
    STATEARRAY(c_olddestx, i16, STATE_FILE),
    STATEARRAY(c_olddesty, i16, STATE_FILE),
    STATEARRAY(citadelx, i16, STATE_FILE),
    STATEARRAY(citadely, i16, STATE_FILE),
    STATEARRAY(controller, i16, STATE_FILE),
    STATEARRAY(playerclass, i16, STATE_FILE),
    STATEARRAY(cult, u8, STATE_FILE),  // connbr, zoom and the income cache are not stored
    STATEARRAY(event_deathrealm, i32, STATE_FILE),
    STATEARRAY(event_bumperharvest, i32, STATE_FILE),
    STATEARRAY(event_taint, i32, STATE_FILE),
    STATEARRAY(event_draught, i32, STATE_FILE),
    STATEARRAY(event_eviltimes, i32, STATE_FILE),
    STATEARRAY(event_fungusyear, i32, STATE_FILE),
    STATEARRAY(wmtype, i16, STATE_FILE),
    STATEARRAY(wmspeed, i16, STATE_FILE),
    // The message records, with their attachments, replace the game's only once a load succeeded.
    STATEARRAY(highestmessage, i32, STATE_FILE),
    STATEARRAY(turnstat, u8, STATE_FILE),
    STATEARRAY(highestplane, i32, STATE_FILE),
    STATEARRAY(plane, u8, STATE_FILE),
    STATEARRAY(highestench, i32, STATE_FILE),
    STATEARRAY(ench, i32, STATE_FILE),
    // The closing section: what the sections above leave out and a game needs to go on as it would
    // have without stopping.
    STATEARRAY(randtabpos, i32, STATE_EXTRA),  // the table generator
    STATEARRAY(randshift, i32, STATE_EXTRA),
    STATEARRAY(randxor, u32, STATE_EXTRA),
    STATEARRAY(sysrand, i32, STATE_EXTRA),  // the system generator (names, seeds of battles)
    STATEARRAY(checkturn, i32, STATE_EXTRA),
    STATEARRAY(gamewinner, i32, STATE_EXTRA),
    STATEARRAY(unitsmade, u64, STATE_EXTRA),
    STATEARRAY(infernoactive, i32, STATE_EXTRA),
    STATEARRAY(abaddon_homex, i32, STATE_EXTRA),
    STATEARRAY(abaddon_homey, i32, STATE_EXTRA),
    STATEARRAY(worldplayerloc, i32, STATE_EXTRA),
    STATEARRAY(world.descr, u8, STATE_EXTRA),  // the map's description and the participants it fixes
    STATEARRAY(world.fixedplayers, u16, STATE_EXTRA),
    STATEARRAY(world.minplayers, u16, STATE_EXTRA),
    STATEARRAY(world.maxplayers, u16, STATE_EXTRA),
    STATEARRAY(world.fixclass, i16, STATE_EXTRA),
    STATEARRAY(world.fixteam, i16, STATE_EXTRA),
    STATEARRAY(world.fixcontroller, i16, STATE_EXTRA),
    STATEARRAY(world.fixailevel, i16, STATE_EXTRA),
    STATEARRAY(world.fixstart, i16, STATE_EXTRA),
    STATEARRAY(world.tparam, i32, STATE_EXTRA),  // whole, where the world section keeps 16 bits
    STATEARRAY(world.eparam, i32, STATE_EXTRA),
    STATEARRAY(world.scoregraphs, i32, STATE_EXTRA),
    STATEARRAY(world.singlehuman, i32, STATE_EXTRA),
    STATEARRAY(tipactive, i32, STATE_EXTRA),  // the tip of the turn in force (drawn from the system generator)
    STATEARRAY(tipstr, u8, STATE_EXTRA),
    STATEARRAY(airitualscast, i32, STATE_EXTRA),
    STATEARRAY(aisaveres, i16, STATE_EXTRA),
    STATEARRAY(aiunitsbought, i32, STATE_EXTRA),
    // Worked out from the rows above; rebuilt after a load.
    STATEARRAY(armyhere, u16, STATE_CACHE),
    STATEARRAY(comunitcache, i32, STATE_CACHE),
    STATEARRAY(bgaltered, i32, STATE_CACHE),
    STATEARRAY(pkbdata, u8, STATE_CACHE),
    STATEARRAY(squaresrewritten, u32, STATE_CACHE),
    STATEARRAY(moved_bool, u16, STATE_CACHE),
    STATEARRAY(recloc_x, i32, STATE_CACHE),
    STATEARRAY(recloc_y, i32, STATE_CACHE),
    STATEARRAY(highestrecloc, i32, STATE_CACHE),
    // The switches that decide how a new game is made and played.
    STATEARRAY(switch_textonly, i32, STATE_SWITCH),
    STATEARRAY(switch_server, i32, STATE_SWITCH),
    STATEARRAY(switch_client, i32, STATE_SWITCH),
    STATEARRAY(switch_autorun, i32, STATE_SWITCH),
    STATEARRAY(switch_nochecks, i32, STATE_SWITCH),
    STATEARRAY(switch_2pteams, i32, STATE_SWITCH),
    STATEARRAY(switch_battlereports, i32, STATE_SWITCH),
    STATEARRAY(switch_clusterstart, i32, STATE_SWITCH),
    STATEARRAY(switch_commoncause, i32, STATE_SWITCH),
    STATEARRAY(switch_turnintoai, i32, STATE_SWITCH),
    STATEARRAY(switch_mapw, i32, STATE_SWITCH),
    STATEARRAY(switch_maph, i32, STATE_SWITCH),
    STATEARRAY(switch_society, i32, STATE_SWITCH),
    STATEARRAY(switch_northpart, i32, STATE_SWITCH),
    STATEARRAY(switch_southpart, i32, STATE_SWITCH),
    STATEARRAY(switch_autosave, i32, STATE_SWITCH),
};

#undef STATEARRAY

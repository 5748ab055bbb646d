// The scripted map events: triggers, effects and position codes. The draws from the table generator
// stand exactly where the rules make them (a chance roll only when its event is tested), so a map's
// script plays the same in every run of the same game.
#include "persist/mapevents.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/damage.h"
#include "magic/spellbook.h"
#include "persist/mapfile.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/equip.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrainquery.h"
#include "world/unit.h"
#include "world/worldrec.h"

// Plays a map's script: a pass walks the event list in order, tests a trigger and applies its
// effect at once, before the next trigger is tested. Data passes through globals. A trigger leaves
// its player and square in triggerplayer, triggerx and triggery, a resolved position stays in
// ev_lastx and ev_lasty, and effects that make units leave them in me_latestcom and me_latestunit
// for later effects. List order therefore matters, also because a chain asks whether the entry
// just before it fired. Draws sit inside tests and position codes, so moving one shifts the
// results that follow.
i32 triggerplayer = 16, triggerx = -1, triggery = -1;
i32 ev_lastx = -1, ev_lasty = -1;

namespace {

// The scans below walk unit[0] to unit[lastunit()], where entries without hit points or an owner
// can stand between live ones; this test skips them.
bool liveunit(const unitrec& r) { return r.hp > 0 && r.owner >= 0; }
bool realslot(i32 p) { return p >= 0 && p < MAXPLAYERS; }

// An effect's owner parameter: -1 stands for the trigger player.
i32 effectowner(i32 o) { return o == -1 ? triggerplayer : o; }

void settrigger(i32 p, i32 x, i32 y) {
    triggerplayer = p;
    triggerx = x;
    triggery = y;
}

// The square of an event parameter pair, resolved for this one use.
void resolved(i32 px, i32 py, i32* x, i32* y) {
    *x = px;
    *y = py;
    // Works on copies, so the event keeps its code: a recurring event with (-2, -2) draws a new
    // square at each resolve.
    fixeventpos(x, y);
}

// Triggers 5 and 10: the owner of the square is player (-1 owned at all; below -1 never).
bool ownedby(i32 x, i32 y, i32 player) {
    const i32 o = getsquareowner(x, y);
    // Slot 16 stands for nobody, so a square it holds does not count as owned.
    if (player == -1) return o >= 0 && o < MAXPLAYERS && o != 16;
    return player >= 0 && o == player;
}

// Whether event e's trigger holds this pass (a month's pass when gameturn >= 0, else the start
// pass). Sets the trigger player and square of the triggers that name them; for the class-terrain
// trigger it applies the effect itself, once a matching square, and says whether any was applied.
// spend is set for the events that are spent after this test.
bool testtrigger(i32 e, bool* spend) {
    const i32* t = world.tparam[e];
    // The start pass runs with gameturn -1, so month is false there and the triggers that look at
    // units or squares do not hold.
    const bool month = gameturn >= 0;
    *spend = false;
    switch (world.trigger[e]) {
        case TRIG_START:
            // The event is spent before the draw counts: a parameter of 30 holds on a draw below
            // 30, and a higher draw still uses the event up.
            if (gameturn != -1) return false;
            *spend = true;
            return GFARAND(100) < t[0];
        case TRIG_RECURRING:
            // The zero test comes first because it guards the modulo. A period of 5 holds at
            // gameturn 0, 5, 10 and so on, since 0 % 5 is 0.
            return month && t[0] != 0 && gameturn % t[0] == 0;
        case TRIG_TURN:
            if (t[0] != gameturn) return false;
            *spend = true;
            return true;
        case TRIG_ITEMLOC: {
            if (!month) return false;
            i32 x, y;
            // Resolved before the item number is checked, so even an event that cannot hold makes
            // its draws and moves the last position.
            resolved(t[0], t[1], &x, &y);
            if (t[3] < 0 || !onmap(x, y)) return false;
            for (i32 u = 0; u <= lastunit(); u++) {
                const unitrec& r = unit[u];
                // The trigger player becomes the carrier's owner, so with t[2] at -1 the effect
                // can still act for whoever brought the item.
                if (!liveunit(r) || r.x != x || r.y != y || (t[2] != -1 && r.owner != t[2])) continue;
                if (!unithasitem(u, t[3])) continue;
                settrigger(r.owner, x, y);
                *spend = true;
                return true;
            }
            return false;
        }
        case TRIG_OWNSLOC:
        case TRIG_OWNSLOCTERR: {
            if (!month) return false;
            i32 x, y;
            resolved(t[0], t[1], &x, &y);
            // The terrain form keeps its terrain in t[2], which pushes the player to t[3].
            const i32 player = world.trigger[e] == TRIG_OWNSLOC ? t[2] : t[3];
            if (!ownedby(x, y, player)) return false;
            if (world.trigger[e] == TRIG_OWNSLOCTERR && getterrain(x, y) != t[2]) return false;
            settrigger(getsquareowner(x, y), x, y);
            *spend = true;
            return true;
        }
        case TRIG_OWNSTERR: {
            if (!month) return false;
            const i32 n = countterrain(t[2], t[3], -1);
            // Both ends count: with 3 and 5, the trigger holds for 3, 4 or 5 squares. The trigger
            // player and square are then read from what countterrain left behind, so no other
            // count may come between.
            if (n < t[0] || n > t[1]) return false;
            settrigger(countterrain_aplayer, countterrain_x, countterrain_y);
            *spend = true;
            return true;
        }
        case TRIG_HASMON: {
            // Checked before mondata is indexed; a type the map could not name is stored below
            // zero and simply does not hold.
            if (!month || t[3] < 0 || t[3] > highestmonster) return false;
            const i32 n = countplayermonsters(t[2], mondata[t[3]].name);
            if (n < t[0] || n > t[1]) return false;
            settrigger(countmonsters_aplayer, countmonsters_x, countmonsters_y);
            *spend = true;
            return true;
        }
        case TRIG_ONFLAG: {
            if (!month) return false;
            const u32 flags = static_cast<u32>(t[1]);
            for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
                for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
                    // Each bit of t[1] must be set: flags 5 needs bits 1 and 4 together, and 0
                    // matches any square. The army is counted only for squares that pass, and the
                    // first match in column order wins.
                    if ((square[x][y].spec & flags) != flags || countarmy(t[0], x, y, -1, 0) <= 0) continue;
                    settrigger(square[x][y].defender, x, y);
                    *spend = true;
                    return true;
                }
            return false;
        }
        case TRIG_COMLOC: {
            if (!month) return false;
            i32 x, y;
            resolved(t[0], t[1], &x, &y);
            for (i32 c = 0; c <= lastcom(); c++) {
                const i32 u = com[c].unr;
                if (!unitinuse(u) || !liveunit(unit[u]) || !unitisnearby(u, x, y, t[3])) continue;
                if (t[2] != -1 && unit[u].owner != t[2]) continue;
                // An empty name accepts any commander; otherwise the match is exact, including
                // case.
                if (world.ename[e][0] && strcmp(com[c].name, world.ename[e]) != 0) continue;
                // The trigger square is the event's own square, not the one the commander stands
                // on, which may be some way off.
                settrigger(unit[u].owner, x, y);
                *spend = true;
                return true;
            }
            return false;
        }
        case TRIG_CHANCE:
            // Spent only on success, so a failed draw leaves the event for the next pass.
            // TRIG_ONECHANCE below differs in just this: it is spent whatever the draw says.
            if (GFARAND(100) >= t[0]) return false;
            *spend = true;
            return true;
        case TRIG_ONECHANCE:
            *spend = true;
            return GFARAND(100) < t[0];
        case TRIG_CLASSTERR: {
            if (!month || (t[3] != -1 && t[3] != gameturn)) return false;
            bool any = false;
            for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++)
                for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
                    if (square[x][y].tnr != t[1]) continue;
                    const i32 o = getsquareowner(x, y);
                    if (o < 0 || o >= MAXPLAYERS || playerclass[o] != t[0]) continue;
                    // Drawn last, so only squares of the right terrain and class use up a draw;
                    // testing it earlier would shift the random sequence.
                    if (GFARAND(100) >= t[2]) continue;
                    settrigger(o, x, y);
                    // The effect runs in the middle of the scan, so a change it makes to terrain
                    // or ownership is seen by the squares still to come.
                    executeevent(e);
                    any = true;
                }
            return any;
        }
        default:  // chains are tested before, rituals only after a cast
            return false;
    }
}

}  // namespace

i32 eventresourcekind(i32 effect) {
    // Effect codes and resource kinds number some resources differently: effect 11 gives kind 1,
    // but effect 12 gives kind 4 and effect 14 gives kind 2. A change to either numbering has to
    // be made in this table too.
    static constexpr i32 kinds[] = {0, 1, 4, 3, 2, 5, 6, 7, 8, 9, 10};
    if (effect < EFF_GOLD || effect > EFF_LASTRESOURCE) return -1;
    return kinds[effect - EFF_GOLD];
}

void fixeventpos(i32* x, i32* y) {
    // Held to the array size as well as the map size, so a drawn square can index the square
    // array.
    const i32 W = worldxsize < MAXWORLDX ? worldxsize : MAXWORLDX;
    const i32 H = worldysize < MAXWORLDY ? worldysize : MAXWORLDY;
    if (*x == -1 && *y == -1) {
        *x = ev_lastx;
        *y = ev_lasty;
    } else if (*x == -2 && *y == -2) {
        *x = GFARAND(W);
        *y = GFARAND(H);
    } else if (*x == -3 && *y == -3) {
        *x = *y = -1;
        // The try limit ends the search on a map without land; x and y were set to -1 beforehand
        // and keep that value then.
        for (i32 i = 0; i < 50000; i++) {
            const i32 tx = GFARAND(W), ty = GFARAND(H);
            if (!sea(tx, ty)) {
                *x = tx;
                *y = ty;
                break;
            }
        }
    } else if (*x == -4 && *y >= -1 && *y < MAXPLAYERS) {
        // (-4, 3) gives the citadel of slot 3 and (-4, -1) that of the trigger player; when that
        // is no real slot, the result is (-1, -1).
        const i32 p = *y == -1 ? triggerplayer : *y;
        if (p < 0 || p >= MAXPLAYERS) {
            *x = *y = -1;
        } else {
            *x = citadelx[p];
            *y = citadely[p];
        }
    } else if (*x == -5 && *y == -5) {
        *x = triggerx;
        *y = triggery;
    }
    // Plain coordinates are remembered too. A commander made at (-2, -2) and units made next at
    // (-1, -1) thus share one random square.
    ev_lastx = *x;
    ev_lasty = *y;
}

void removeevent(i32 e) {
    // The entry is overwritten and not taken out, so the events after it keep their index and the
    // scan still reaches TRIGGER_END.
    if (e >= 0 && e < MAXEVENTS) world.trigger[e] = TRIGGER_SPENT;
}

void executeevent(i32 e) {
    if (e < 0 || e >= MAXEVENTS) return;
    Dbg_printf("executing event nr %d, p%d x%d y%d\n", e, triggerplayer, triggerx, triggery);
    const i32* p = world.eparam[e];
    const char* text = world.etext[e];
    const i32 effect = world.effect[e];
    i32 x = -1, y = -1;
    switch (effect) {
        case EFF_KILLSQUARE:
            // A position code can resolve to (-1, -1), for instance when there is no trigger
            // square, so the effects that touch units or armies test onmap first.
            resolved(p[0], p[1], &x, &y);
            if (onmap(x, y)) killsquare(x, y);
            break;
        case EFF_NEWCOM: {
            const i32 m = monname2nbr(text, 1);
            const i32 o = effectowner(p[2]);
            // The position is resolved even if the name or owner turns out unusable, which keeps
            // the draws and the last position the same either way.
            resolved(p[0], p[1], &x, &y);
            Dbg_printf("  event_newcom %s (m%d o%d tp%d x%d y%d)\n", text, m, o, triggerplayer, x, y);
            if (m >= 0 && onmap(x, y) && realslot(o)) {
                me_latestcom = newcommander(x, y, o, m);
                me_latestunit = com2unit(me_latestcom);
                calcarmyhere(x, y);
            }
            break;
        }
        case EFF_RENAMECOM:
            if (cominuse(me_latestcom)) snprintf(com[me_latestcom].name, sizeof com[me_latestcom].name, "%s", text);
            break;
        case EFF_EQUIP:
            if (unitinuse(me_latestunit)) {
                i32 it = itemname2nbr(text);
                Dbg_printf("  event_equip %s %d\n", text, it);
                // A name that matches no item asks for a random one, here and in EFF_FOUNDITEM.
                if (it < 0) it = randomitem(-1, 0);
                if (it >= 0) giveitem2(me_latestunit, it, 1);
            }
            break;
        case EFF_NEWUNITS: {
            // Caps one event at 1000 units; zero or a negative count makes none.
            const i32 count = p[3] < 1000 ? p[3] : 1000;
            const i32 o = effectowner(p[2]);
            resolved(p[0], p[1], &x, &y);
            for (i32 i = 0; i < count; i++) {
                // The name is looked up again for each unit, while owner and square were settled
                // once before the loop, so the whole group lands together.
                const i32 m = monname2nbr(text, 1);
                Dbg_printf("  event_newunits %s (m%d o%d tp%d x%d y%d)\n", text, m, o, triggerplayer, x, y);
                if (m >= 0 && onmap(x, y) && realslot(o)) {
                    me_latestunit = newunit(x, y, o, -1, m);
                    // Cleared so that a later rename does not reach back to a commander made by an
                    // earlier event.
                    me_latestcom = -1;
                }
            }
            if (onmap(x, y)) calcarmyhere(x, y);
            break;
        }
        case EFF_KILLPLAYERUNITS:
            for (i32 u = 0; u <= lastunit(); u++)
                if (liveunit(unit[u]) && unit[u].owner == p[0]) hit(u, 9999);
            break;
        case EFF_MESSAGE: {
            // -2: every slot, each posted on its own (the message list keeps those of human slots).
            const i32 to = p[0] == -1 ? triggerplayer : p[0];
            // One loop serves both cases: slot 3 runs from 3 to 3, while -2 runs over the slots
            // from 0.
            for (i32 q = to == -2 ? 0 : to; q <= (to == -2 ? MAXPLAYERS - 1 : to); q++)
                hook_newmessage(-1, q, -1, -1, 0, -1, "Event", text);
            Dbg_printf("  event_msg: %s\n", text);
            break;
        }
        case EFF_TERRAIN:
            resolved(p[0], p[1], &x, &y);
            putterrain(x, y, p[2]);
            break;
        case EFF_FOUNDITEM: {
            i32 it = itemname2nbr(text);
            if (it < 0) it = randomitem(-1, 0);
            resolved(p[0], p[1], &x, &y);
            if (it >= 0 && onmap(x, y)) founditem(x, y, it, 1);
            break;
        }
        case EFF_TAKESQUARE: {
            const i32 o = effectowner(p[2]);
            resolved(p[0], p[1], &x, &y);
            if (!onmap(x, y)) break;
            // Brings armyhere up to date before the next line reads it: the square changes hands
            // only when no army stands there, and goes to 16 if the new owner cannot hold it.
            calcarmyhere(x, y);
            if (armyhere[x][y] == 0 && realslot(o)) putsquareowner(x, y, canownsquare(o, x, y) ? o : 16);
            break;
        }
        case EFF_UNITOWNER: {
            const i32 n = effectowner(p[3]);
            resolved(p[0], p[1], &x, &y);
            if (!onmap(x, y) || !realslot(n)) break;
            for (i32 u = 0; u <= lastunit(); u++) {
                unitrec& r = unit[u];
                if (liveunit(r) && r.x == x && r.y == y && (p[2] == -1 || r.owner == p[2]))
                    r.owner = static_cast<i16>(n);
            }
            // The owner was written straight into the unit records, so the army count and the
            // cache behind the hook have to be refreshed by hand.
            calcarmyhere(x, y);
            hook_clearmiucache();
            break;
        }
        case EFF_NEWSPELLS:
            if (unitinuse(me_latestunit)) {
                unitrec& r = unit[me_latestunit];
                // Both lists are emptied before the start spells are learned, so nothing of the
                // old spells remains.
                for (i16& s : r.spells) s = -1;
                for (i16& s : r.actspells) s = -1;
                learnstartspells(me_latestunit);
                enforceactivespells(me_latestunit);
            }
            break;
        default: {
            const i32 kind = eventresourcekind(effect);
            if (kind < 0) break;  // an unknown effect does nothing
            const i32 who = p[0] == -1 ? triggerplayer : p[0];
            if (realslot(who)) addresources(who, kind, p[1]);
            break;
        }
    }
}

void runallevents() {
    // Reset once for the pass, not for each event: an event whose trigger names nobody, such as
    // TRIG_TURN, acts with the player and square of the last one that did.
    settrigger(16, -1, -1);
    bool prevfired = false;
    for (i32 e = 0; e < MAXEVENTS && world.trigger[e] != TRIGGER_END; e++) {
        bool fired = false;
        if (world.trigger[e] == TRIG_CHAIN) {
            // The draw is made only after the event before it fired. A chain that fails its draw
            // counts as not fired, so the chains behind it stop too.
            if (prevfired && GFARAND(100) < world.tparam[e][0]) {
                executeevent(e);
                fired = true;
            }
        } else if (world.trigger[e] == TRIG_CLASSTERR) {
            bool spend;
            // The effects were already applied inside testtrigger, once a square, so executeevent
            // must not be called again here.
            fired = testtrigger(e, &spend);
        } else {
            bool spend;
            if (testtrigger(e, &spend)) {
                executeevent(e);
                fired = true;
            }
            // Stands outside the test because some triggers are spent even when they fail. It
            // comes after executeevent, so the effect still runs on an untouched entry.
            if (spend) removeevent(e);
        }
        prevfired = fired;
    }
    // Waits until the list is done, so the effects of a whole pass are in place before dead
    // players are removed.
    removedeadplayers();
}

void runritualevents(i32 unr, i32 rnr) {
    settrigger(16, -1, -1);
    bool prevfired = false;
    for (i32 e = 0; e < MAXEVENTS && world.trigger[e] != TRIGGER_END; e++) {
        bool fired = false;
        if (world.trigger[e] == TRIG_CHAIN) {
            // Events of other kinds leave prevfired false, so a chain hanging on a monthly event
            // cannot fire from a cast.
            fired = prevfired && GFARAND(100) < world.tparam[e][0];
        } else if (world.trigger[e] == TRIG_RITUAL && world.tparam[e][0] == rnr) {
            fired = GFARAND(100) < world.tparam[e][1];
            // The caster's owner and square become the trigger, so -1 as owner and (-5, -5) as
            // position point at the caster.
            if (fired) settrigger(unitowner(unr), getxpos(unr), getypos(unr));
        }
        if (fired) executeevent(e);
        prevfired = fired;
    }
}

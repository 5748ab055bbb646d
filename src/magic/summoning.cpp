// Summoning and teleport: units put onto the map by magic and armies moved without walking.
#include "magic/summoning.h"

#include <cstdint>

#include "base/dbg.h"
#include "base/random.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "world/orders.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/fires.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/movement.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unithooks.h"

// Puts units on the map by magic and moves armies between squares without walking. Both summoning
// routes create units: one makes them at the caster's square and rolls for control, the other
// makes them for a given player on a given square. The teleport and the swap only rewrite unit
// coordinates. The army marks in armyhere are kept apart from the units, so each route runs
// calcarmyhere after its changes and settles attackers and battles from the fresh mark. Scenes are
// shown only with output on, and a skipped one is remembered in a flag shared by the routes.
inline constexpr i32 MAXSUMMONED = 1000;

// The summoning scene on the caster's battlefield. Laying out the field and deploying draw from
// the table generator, so its state is kept and put back: showing a summoning never changes the
// game's dice.
// A scene the viewer skipped sets sceneskipped.
static i32 sceneskipped = 0;
// A nonzero return from the hook raises sceneskipped; summoning2 reads and clears that flag at its
// end.
static void summonscene(i32 x, i32 y, i32 indoors, i32 viewer, const char* line, i32 us) {
    if (!output_bool || !worldhook.summonscene) return;
    const std::int32_t pos = randtabpos, shift = randshift;
    const std::uint32_t xr = randxor;
    if (worldhook.summonscene(x, y, indoors, viewer, line, us)) sceneskipped = 1;
    randtabpos = pos;
    randshift = shift;
    randxor = xr;
}

// Callers pass the owner of the uncontrolled units as defender and the caster's owner as attacker.
static void setsides(i32 x, i32 y, i32 defender, i32 attacker) {
    square[x][y].defender = static_cast<i16>(defender);
    square[x][y].attacker = static_cast<i16>(attacker);
}

// Reports the listed units as changed. The list must hold valid unit numbers only, so callers drop
// failed creations first.
static void sendunits(i32 owner, i32 n, const i32* list) {
    (void)owner;
    for (i32 i = 0; i < n; i++) notechangedunit(list[i]);
}

// The units are made before the roll and belong to failowner until it falls. One roll then gives
// the whole group to the caster's owner or leaves it hostile on the square.
i32 summoning2(i32 u, const char* name, i32 control, i32 count, i32 failowner) {
    Dbg_printf("summoning2: %d*%s %d%%\n", count, name ? name : "", control);
    // A count of 0 or below -1 is refused here, before anything has changed; -1 is the request for
    // a commander.
    if (u < 0 || u >= MAXUNITS || count == 0 || count < -1 || !name) return -1;
    i32 mnr = name2mnr(name);
    if (mnr < 0) return -1;
    i32 owner = unitowner(u);
    if (owner < 0) return -1;
    i32 x, y;
    getpos(u, &x, &y);
    if (!onmap(x, y)) return -1;
    // An owner out of range becomes 16, the same value the plain summoning wrapper passes.
    if (failowner < 0 || failowner >= MAXPLAYERS) failowner = 16;
    i32 copy = -1;
    if (getmonfx(mnr, fx_unique) > 0) {
        copy = moninplay(mnr);
        // A living unique unit blocks the summoning when it stands on the caster's plane or
        // already belongs to the caster's owner. Otherwise it is fetched from where it is. A copy
        // with hp 0 or less skips these tests and is brought back further down.
        if (copy >= 0 && unit[copy].hp > 0) {
            if (unit[copy].x >= 0 && coord2plane(unit[copy].x, unit[copy].y) == coord2plane(x, y)) {
                Dbg_printf("Summoning failed, unique monster on same plane\n");
                return -1;
            }
            if (unit[copy].owner == owner) {
                Dbg_printf("Summoning failed, already owns it\n");
                return -1;
            }
            i32 c = unit2com(copy);
            // The unique unit is about to change place and owner, so its old followers are
            // released first.
            if (c >= 0) removeallfollowers(c);
        }
    }
    if (output_bool) {
        pushbackfade();
        resetbackfade();
        // Set early for the scene; both outcomes of the control roll write the sides again.
        setsides(x, y, failowner, owner);
        summonscene(x, y, 1, owner, nullptr, delay);
        soundfx(control == CONTROL_RAISED ? sfx_digrydoo : sfx_orchhit);
    }
    // Keeps its contents between calls, but only the first nmade entries are read and each call
    // fills those anew.
    static i32 made[MAXSUMMONED];
    i32 nmade = 0, result = -1;
    if (count >= 1) {
        // A count of 1,500 makes 1,000 units; the surplus is dropped. A failed creation is stored
        // as -1 and filtered out before the roll.
        for (i32 i = 0; i < count && i < MAXSUMMONED; i++) {
            // The name is looked up again for each unit, so one group can mix several types that
            // share a name.
            i32 t = monname2nbr(name, 1);
            i32 n = t >= 0 ? newunit(x, y, owner, -1, t) : -1;
            if (n >= 0) unit[n].owner = static_cast<i16>(failowner);
            made[nmade++] = n;
            if (n >= 0) result = n;
        }
    } else if (copy < 0) {
        i32 c = newcommander(x, y, owner, mnr);
        result = c >= 0 ? com2unit(c) : -1;
        if (result >= 0) unit[result].owner = static_cast<i16>(failowner);
        made[nmade++] = result;
    } else {
        Dbg_printf("Summoning unique: unr%d %s, cnr%d (%s)\n", copy, monname(mnr), unit2com(copy),
                   unit2com(copy) >= 0 ? com[unit2com(copy)].name : "");
        // A unique unit without a commander record gets one from a new commander: the body made
        // with it is killed and the record is pointed at the existing unit. The kill must come
        // first, because com[c].unr is the handle to that body until it is overwritten.
        if (unit2com(copy) < 0) {
            i32 c = newcommander(x, y, owner, mnr);
            if (c >= 0) {
                killunit(com[c].unr);
                com[c].unr = copy;
            }
        }
        // Remembered before the move, since the square left behind has to be recounted afterwards.
        const i32 ox = unit[copy].x, oy = unit[copy].y;
        unit[copy].owner = static_cast<i16>(failowner);
        setfollowing(copy, -1);
        unit[copy].x = x;
        unit[copy].y = y;
        // Full hit points also revive a copy that was dead.
        unit[copy].hp = static_cast<i16>(getmaxhp(copy));
        // The square it left holds one unit less: its army count must say so.
        if (onmap(ox, oy) && (ox != x || oy != y)) {
            calcarmyhere(ox, oy);
            hook_clearmiucache();
        }
        result = copy;
        made[nmade++] = copy;
    }
    if (result < 0 && count == -1) {
        // The back fade pushed above has to be popped on this early way out too.
        if (output_bool) popbackfade();
        return -1;
    }
    // Stores the caster's number plus one, so unit 0 is kept as 1 and not as 0. A reader has to
    // subtract it again.
    if (getmonfx(mnr, fx_statue) > 0)
        for (i32 i = 0; i < nmade; i++)
            if (made[i] >= 0) setufx(made[i], fx_statueof, u + 1);
    if (output_bool) {
        char line[120];
        const char* verb = control == CONTROL_RAISED        ? "raised"
                           : control == CONTROL_CONSTRUCTED ? "constructed"
                                                            : "summoned";
        snprintf(line, sizeof line, "%s %s", monname(mnr), verb);
        setsides(x, y, failowner, owner);
        summonscene(x, y, 1, owner, line, delay * 4);
    }
    i32 list[MAXSUMMONED], nlist = 0;
    for (i32 i = 0; i < nmade; i++)
        if (made[i] >= 0) list[nlist++] = made[i];
    // GFARAND(100) gives 0 to 99, so a control of 30 succeeds on 0 to 29, 100 or more succeeds
    // every time and 0 never does. The number is drawn in all cases, which keeps the dice sequence
    // the same whatever the control.
    if (control > GFARAND(100)) {
        // A caster that is no commander gives -1 here, the value used above to detach the unique
        // unit.
        i32 leader = unit2com(u);
        for (i32 i = 0; i < nlist; i++) {
            i32 n = list[i];
            unit[n].owner = static_cast<i16>(owner);
            // Commanders, stationary units and stupid ones change owner but do not join the
            // caster's followers.
            if (unit2com(n) < 0 && !isstationary(n) && !isstupid(n)) setfollowing(n, leader);
        }
        square[x][y].attacker = -1;
        square[x][y].defender = static_cast<i16>(owner);
        calcarmyhere(x, y);
        sendunits(owner, nlist, list);
        if (output_bool) {
            // From CONTROL_ALWAYS up there was no doubt about the outcome, so no message about
            // control is shown.
            if (control < CONTROL_ALWAYS) {
                soundfx(sfx_orchhit);
                summonscene(x, y, 1, owner, "Controlling succeeded", delay * 2 + 20);
            } else {
                summonscene(x, y, 1, owner, nullptr, delay * 2 + 20);
            }
        }
    } else {
        if (output_bool) soundfx(sfx_swosh);
        calcarmyhere(x, y);
        setsides(x, y, failowner, owner);
        // Written after calcarmyhere, which sets this mark itself; the battle is forced here and
        // not left to the count.
        armyhere[x][y] = ARMYHERE_BATTLE;
        useallap(owner, x, y);
        sendunits(owner, nlist, list);
        square[x][y].spec |= SPEC_INDOORS;
        if (output_bool) {
            if (control < CONTROL_ALWAYS) soundfx(sfx_donk);
            summonscene(x, y, 1, owner, control < CONTROL_ALWAYS ? "Controlling failed" : nullptr, delay * 2 + 20);
        }
    }
    // Output goes back on before the test below, so the back fade pushed at the start is popped
    // even if a skipped scene had turned output off.
    if (sceneskipped) {
        sceneskipped = 0;
        output_bool = 1;
        delay = 400000;
    }
    if (output_bool) popbackfade();
    return result;
}

// The units belong to player from the start. The caster's owner serves only as the viewer of the
// scenes.
i32 farsummoning(i32 u, const char* name, i32 count, i32 player, i32 x, i32 y) {
    if (u < 0 || u >= MAXUNITS || count == 0 || count < -1 || !name) return -1;
    i32 mnr = name2mnr(name);
    if (mnr < 0 || unitowner(u) < 0 || x < 0 || y < 0 || !onmap(x, y)) return -1;
    // A bad player is refused here, unlike a bad failowner in summoning2, which is replaced.
    if (player < 0 || player >= MAXPLAYERS) return -1;
    // Scaled strings can ask for more than one summoning makes: the count is clamped, never fatal.
    if (count > FARSUMMON_MAX) {
        Dbg_printf("farsummoning: %d %s clamped to %d\n", count, name, FARSUMMON_MAX);
        count = FARSUMMON_MAX;
    }
    i32 owner = unitowner(u);
    if (output_bool) {
        pushbackfade();
        resetbackfade();
        summonscene(x, y, 0, owner, nullptr, delay);
        soundfx(sfx_orchhit);
    }
    i32 result = -1;
    if (count == -1) {
        i32 c = newcommander(x, y, player, mnr);
        result = c >= 0 ? com2unit(c) : -1;
    } else {
        for (i32 i = 0; i < count; i++) {
            i32 n = newunit(x, y, player, -1, mnr);
            // Takes the first creation that succeeds: a failed one leaves -1, and the next unit
            // gets its chance.
            if (result < 0) result = n;
        }
    }
    calcarmyhere(x, y);
    // An attacker already named for the battle stays; only an empty place is filled.
    if (armyhere[x][y] == ARMYHERE_BATTLE && square[x][y].attacker < 0)
        square[x][y].attacker = static_cast<i16>(player);
    if (output_bool) {
        char line[120];
        snprintf(line, sizeof line, "%s summoned", monname(mnr));
        summonscene(x, y, 0, owner, line, delay * 4);
        if (output_bool) {
            summonscene(x, y, 0, owner, nullptr, delay * 2 + 20);
            popbackfade();
        }
    }
    return result;
}

// Changes the coordinates alone, so the caller must recount both the square left and the square
// entered.
static void moveto(i32 n, i32 x, i32 y) {
    unit[n].x = x;
    unit[n].y = y;
}

// The sign of fromx picks the mode: negative moves unit u, otherwise a whole square is moved. In
// the square mode with u at -1 there is no owner, so no attacker is named and no action points are
// taken.
i32 doteleport(i32 u, i32 withfollowers, i32 fromx, i32 fromy, i32 tox, i32 toy) {
    Dbg_printf("teleport %s(%d,%d) to %d,%d\n", u >= 0 ? fullunitname(u) : "square", fromx, fromy, tox, toy);
    if (u < 0 && fromx < 0) {
        Dbg_printf("  teleport fail 1\n");
        return 0;
    }
    if (coord2plane(tox, toy) < 0 || !onmap(tox, toy)) {
        Dbg_printf("  teleport fail 2\n");
        return 0;
    }
    if (u >= MAXUNITS) return 0;
    i32 cnr = u >= 0 ? unit2com(u) : -1;
    i32 owner = u >= 0 ? unitowner(u) : -1;
    i32 moved = 0;
    i32 sx, sy;
    if (fromx < 0) {
        // Read before the move, because the followers are matched against this square and it is
        // recounted later.
        getpos(u, &sx, &sy);
        // Only followers on the commander's own square travel along; those elsewhere keep their
        // place.
        if (withfollowers && cnr >= 0)
            for (i32 n = 0; n <= lastunit(); n++)
                if (n != u && unit[n].hp > 0 && unit[n].following == cnr && unit[n].x == sx && unit[n].y == sy) {
                    moveto(n, tox, toy);
                    moved++;
                }
        moveto(u, tox, toy);
        moved++;
    } else {
        sx = fromx;
        sy = fromy;
        if (!onmap(sx, sy)) return 0;
        // Units with a negative owner are left where they are.
        for (i32 n = 0; n <= lastunit(); n++)
            if (unit[n].hp > 0 && unit[n].owner >= 0 && unit[n].x == sx && unit[n].y == sy) {
                moveto(n, tox, toy);
                moved++;
            }
    }
    if (cnr >= 0) removebadfollowers(cnr);
    // Must be read before the recount. If a battle was already due there, its attacker stays;
    // otherwise any old value counts as none and the arriving owner becomes attacker.
    i32 oldattacker = armyhere[tox][toy] == ARMYHERE_BATTLE ? square[tox][toy].attacker : -1;
    if (onmap(sx, sy)) calcarmyhere(sx, sy);
    calcarmyhere(tox, toy);
    if (armyhere[tox][toy] == ARMYHERE_BATTLE && owner >= 0) {
        useallap(owner, tox, toy);
        if (oldattacker < 0) square[tox][toy].attacker = static_cast<i16>(owner);
    }
    if (cnr >= 0 && getcomarmyfx(cnr, fx_burn, 0, 1) > 99 && season != 2) burnsquare(tox, toy);
    maybeconqsquare(tox, toy);
    // Knowledge is only ever raised by sight: the two squares the move touched are the only sources
    // that changed, each seeing at most two squares around. A whole-map pass per unit moved made a
    // month of many spirits crossing from the realm of the dead take minutes on a large world.
    if (onmap(sx, sy)) updateknownbynear(owner, sx, sy, 0);
    updateknownbynear(owner, tox, toy, 0);
    hook_clearmiucache();
    Dbg_printf("  %d units teleported\n", moved);
    return 1;
}

// The two -1 values select the single unit mode. A negative unit number would then name neither
// unit nor square, which doteleport refuses.
i32 teleportcom(i32 cnr, i32 x, i32 y) { return doteleport(com2unit(cnr), 1, -1, -1, x, y); }

// Works in three passes: the first square's units are parked off the map, the second square's
// units move over, then the parked ones are set down.
i32 locationswap(i32 ax, i32 ay, i32 bx, i32 by) {
    Dbg_printf("locaationswap %s and %s\n", locationstr(ax, ay), locationstr(bx, by));
    if (!onmap(ax, ay) || !onmap(bx, by)) return 0;
    // Has room for every unit, since a unit is lifted at most once in a call.
    static i32 lifted[MAXUNITS];
    i32 n = 0;
    for (i32 i = 0; i <= lastunit(); i++)
        if (unit[i].hp > 0 && unit[i].x == ax && unit[i].y == ay) {
            // Without the parking at (-1, -1), units sent straight to the second square would be
            // picked up by the next pass and carried back.
            moveto(i, -1, -1);
            lifted[n++] = i;
        }
    for (i32 i = 0; i <= lastunit(); i++)
        if (unit[i].hp > 0 && unit[i].x == bx && unit[i].y == by) moveto(i, ax, ay);
    for (i32 k = 0; k < n; k++) moveto(lifted[k], bx, by);
    calcarmyhere(ax, ay);
    calcarmyhere(bx, by);
    maybeconqsquare(ax, ay);
    maybeconqsquare(bx, by);
    // The swap has no acting player, hence -1 as owner.
    if (armyhere[bx][by] == ARMYHERE_BATTLE) useallap(-1, bx, by);
    if (armyhere[ax][ay] == ARMYHERE_BATTLE) useallap(-1, ax, ay);
    updateknownby(-1);
    hook_clearmiucache();
    return 1;
}

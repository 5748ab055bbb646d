// Wandering commanders: merchants, crusaders, inquisitors, riders, the holy host, the demons and
// spirits of the Inferno and Hades, and the God Vessels.
#include <cstdio>
#include <cstdlib>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/ai/aiturn.h"
#include "game/ai/plans.h"
#include "game/ai/waytogo.h"
#include "game/turnrules.h"
#include "gui/dialogs.h"
#include "magic/powers.h"
#include "mapview/viewmove.h"
#include "world/cleanup.h"
#include "world/classes.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/armymove.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/temperature.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/wander.h"
#include "world/creation.h"
#include "worldgen/plane.h"
#include "worldgen/portal.h"
#include "worldgen/randloc.h"

namespace {

// Moves a player's wandering commanders, each by the rule that its unit effects name. For each
// one, moveallwanderingmonsters calls wander, which keeps the target stored in c_destx and c_desty
// or asks the rule's search function for a new one, then walks up to four steps towards it with
// waytogo and move. The searches draw random squares, and several accept only near ones at first
// and widen the radius with each try, so close targets are favoured without a scan of the map. A
// stored target of -1 means none, and a failed or dangerous step resets it so that the next turn
// chooses afresh.
enum wanderrule : i32 {
    WANDER_RANDOM = 1,
    WANDER_CRUSADE,
    WANDER_INQUISITION,
    WANDER_RIDERS,
    WANDER_HOLYHOST,
    WANDER_INFERNO,
    WANDER_HADES,
    WANDER_VISITING,
};

inline constexpr i32 CLASS_VOICEOFEL = 21;

// The general effect wins; the Inferno and Hades effects are read only if it gives nothing and
// only while that slot owns the unit, so such a unit stops wandering by them under another owner.
// A result below 1 means the commander is no wanderer.
i32 wanderrule(i32 c) {
    const i32 u = com2unit(c);
    i32 r = getunitfx(u, fx_wanderer, 0);
    if (r < 1 && unit[u].owner == PLAYER_INFERNO) r = getunitfx(u, fx_infernowanderer, 0);
    if (r < 1 && unit[u].owner == PLAYER_HADES) r = getunitfx(u, fx_hadeswanderer, 0);
    return r;
}

// Distance counts a diagonal step as one: from (2, 3) to (7, 5) it is 5.
i32 dist(i32 x, i32 y, i32 tx, i32 ty) {
    const i32 dx = std::abs(tx - x), dy = std::abs(ty - y);
    return dx > dy ? dx : dy;
}

bool ownedbyplayer(i32 o) { return o >= 0 && o < NOFWARLORDS; }

// The squares of each rule; true with (tx, ty) when one was taken.
struct search {
    i32 c, player, x, y;
    i32 tx = -1, ty = -1;
};

// Takes the first square drawn from the whole world that the commander may enter, with no limit on
// distance or owner.
bool randomwander(search& s) {
    for (i32 n = 0; n < 50000; n++) {
        s.tx = GFARAND(worldxsize);
        s.ty = GFARAND(worldysize);
        if (mayentersquare(s.c, s.tx, s.ty)) return true;
    }
    return false;
}

// The crusade; false also when it is over (the crusaders are gone then).
bool crusade(search& s, bool& gone) {
    const i32 tp = crusadetargetp;
    // With the target player out of the game, the commander and his men are removed, so gone tells
    // wander to stop before it touches them again.
    if (tp < 0 || tp >= MAXPLAYERS || controller[tp] < 0) {
        char t[256];
        std::snprintf(t, sizeof t, "The crusade against %s has come to an end. All crusaders have left Orvande.",
                      playername(tp));
        killcomwithmen(s.c);
        hook_newmessage(-1, -2, -1, -1, 0, 0, "Crusade Finished", t);
        gone = true;
        return false;
    }
    for (i32 tries = 1; tries <= 100000; tries++) {
        i32 tx, ty;
        if (!randloc(PLANE_ORVANDE, -1, &tx, &ty)) continue;
        if (!mayentersquare(s.c, tx, ty) || getsquareowner(tx, ty) != tp) continue;
        const bool citadel = isacitadel(tp, tx, ty);
        // Ordinary squares of the target pass only 5 times in 100, which makes citadels the likely
        // goal.
        if (!citadel && GFARAND(100) < 95) continue;
        const i32 d = dist(s.x, s.y, tx, ty);
        // Poor squares more than 3 away are refused until try 10000, after which any square of the
        // target that got this far may serve.
        if (!citadel && terr_money(tp, tx, ty) < 200 && d > 3 && tries <= 9999) continue;
        // The radius grows by one every ten tries: 1 at first, 2 from try 10 and 11 from try 100.
        const bool ok = d <= tries / 10 + 1;
        Dbg_printf("  Crusade target: %s vs %d (%d %d) ok %d (tries %d)\n", fullcomname(s.c), tp, tx, ty, ok ? 1 : 0,
                   tries);
        if (ok) {
            s.tx = tx;
            s.ty = ty;
            return true;
        }
    }
    return false;
}

bool inquisition(search& s, i32& strength) {
    // The limit goes back to wander, which hands it to waytogo as well. A commander of strength 50
    // gets 100 and so picks hostile squares holding less than 100.
    strength = 2 * comstrength2(s.c, 0);
    for (i32 tries = 1; tries <= 10000; tries++) {
        i32 tx, ty;
        if (!randloc(PLANE_ORVANDE, -34, &tx, &ty)) continue;
        if (!mayentersquare(s.c, tx, ty) || (tx == s.x && ty == s.y)) continue;
        const i32 o = getsquareowner(tx, ty);
        // Squares held by no warlord pass 25 times in 100 and those of the wanderer's own team 10
        // times in 100, so enemy warlords' squares are the usual choice. Blessed squares are
        // refused whoever owns them.
        if (!ownedbyplayer(o) && GFARAND(100) < 75) continue;
        const bool ours = sameteam(o, s.player);
        if (ours && GFARAND(100) < 90) continue;
        if (getsquarespec(tx, ty) & SPEC_BLESSED) continue;
        // Friendly squares skip the strength test, since there is no army to beat. The radius
        // widens slowly, reaching 2 at try 30 and 11 at try 300.
        if (dist(s.x, s.y, tx, ty) <= tries / 30 + 1 && (ours || strength > armystrength(tx, ty))) {
            s.tx = tx;
            s.ty = ty;
            return true;
        }
    }
    return false;
}

// Riders look only for squares of warlords, leave the Voice of El class alone and ignore the
// strength of the defenders.
bool ridertarget(search& s) {
    for (i32 tries = 1; tries <= 10000; tries++) {
        i32 tx, ty;
        if (!randloc(PLANE_ORVANDE, -33, &tx, &ty)) continue;
        if (!mayentersquare(s.c, tx, ty) || (tx == s.x && ty == s.y)) continue;
        const i32 o = getsquareowner(tx, ty);
        if (!ownedbyplayer(o) || playerclass[o] == CLASS_VOICEOFEL) continue;
        if (dist(s.x, s.y, tx, ty) <= tries / 10 + 1) {
            s.tx = tx;
            s.ty = ty;
            return true;
        }
    }
    return false;
}

bool holyhost(search& s, i32& strength) {
    strength = 3 * comstrength2(s.c, 0);
    for (i32 tries = 1; tries <= 10000; tries++) {
        i32 tx, ty;
        if (!randloc(PLANE_ORVANDE, -33, &tx, &ty)) continue;
        if (!mayentersquare(s.c, tx, ty) || (tx == s.x && ty == s.y)) continue;
        const bool ours = sameteam(getsquareowner(tx, ty), s.player);
        // A friendly square is worth a visit only if free holy troops stand there; other squares,
        // owned or not, must instead be weaker than three times the commander's strength.
        if (ours && freeholytroops(s.player, tx, ty) < 1) continue;
        if (dist(s.x, s.y, tx, ty) <= tries / 15 + 1 && (ours || strength > armystrength(tx, ty))) {
            s.tx = tx;
            s.ty = ty;
            return true;
        }
    }
    return false;
}

// The caller's format must take a string and then two numbers, in that order.
bool settlement(search& s, const char* fmt, i32 g, i32 G) {
    if (!randloc(PLANE_ORVANDE, -14, &s.tx, &s.ty)) return false;
    Dbg_printf(fmt, locationstr(s.tx, s.ty), g, G);
    return true;
}

// Offsets run from -r to r on each axis: with r = 2, GFARAND(5) gives 0..4 and so -2..2. The
// result may be off the map or the present square, so wander still has to check it.
void nearby(search& s, i32 r) {
    s.tx = s.x + GFARAND(2 * r + 1) - r;
    s.ty = s.y + GFARAND(2 * r + 1) - r;
}

bool infernal(search& s, i32 P) {
    const i32 g = countfollowers(s.c, "Sinner");
    const i32 G = getcomfx(s.c, fx_sinnergatherer, 1);
    const i32 k = countportals(PLANE_INFERNO);
    // Hungry means less than half full, in whole numbers: with G = 10 the commander hunts up to 4
    // sinners and turns back at 5. With G = 1 the half is 0, so he is never hungry.
    const bool hungry = G < 1 || G / 2 > g;
    bool found;
    if (P == PLANE_ORVANDE && k == 0) {
        if (hungry)
            found = settlement(s, "infernal wanderer trying to attack %s (sinners %d, max %d)\n", g, G);
        else {
            found = randloc(PLANE_ORVANDE, 200, &s.tx, &s.ty) != 0;
            if (found)
                Dbg_printf("infernal wanderer trying to restore %s (sinners %d, max %d)\n", locationstr(s.tx, s.ty), g,
                           G);
        }
    } else if ((P == PLANE_ORVANDE || (g == 0 && P == PLANE_INFERNO)) && hungry) {
        // On Orvande a portal is certain here, as the case without one was taken above. From the
        // Inferno an empty gatherer heads for Orvande only if a portal exists, and otherwise for a
        // hostile place on his own plane.
        if (P == PLANE_ORVANDE || k > 0)
            found = settlement(s, "infernal wanderer trying to attack %s (sinners %d, max %d)\n", g, G);
        else
            found = randhostileloc(PLAYER_INFERNO, PLANE_INFERNO, -23, &s.tx, &s.ty, 200) != 0;
    } else {
        found = randloc(PLANE_INFERNO, -23, &s.tx, &s.ty) != 0;
        if (found)
            Dbg_printf("infernal wanderer trying to dump sinners at %s (sinners %d, max %d)\n", locationstr(s.tx, s.ty),
                       g, G);
    }
    // A search that fails becomes a step nearby, so this rule always reports a target.
    if (!found || s.tx < 0) nearby(s, 2);
    return true;
}

bool hades(search& s, i32 P) {
    const i32 k = countportals(PLANE_HADES);
    bool found = false;
    // With a portal open, spirits on any plane aim for Orvande; without one, those in Hades turn
    // on hostile places there.
    if (P == PLANE_ORVANDE || k > 0) {
        found = randloc(PLANE_ORVANDE, -14, &s.tx, &s.ty) != 0;
        if (found) Dbg_printf("hades wanderer trying to attack %s\n", locationstr(s.tx, s.ty));
    } else if (P == PLANE_HADES) {
        found = randhostileloc(PLAYER_HADES, PLANE_HADES, -23, &s.tx, &s.ty, 200) != 0;
    }
    // A spirit stranded on another plane while Hades has no portal steps about at random.
    if (!found || s.tx < 0) nearby(s, 1);
    return true;
}

bool visiting(search& s) {
    if (randloc(PLANE_ORVANDE, -14, &s.tx, &s.ty) && s.tx >= 0) {
        Dbg_printf("wanderer wants to visit %s\n", locationstr(s.tx, s.ty));
        return true;
    }
    Dbg_printf("wanderer rand move\n");
    nearby(s, 2);
    return true;
}

void cleartarget(i32 c) { c_destx[c] = c_desty[c] = -1; }

// Does nothing for commanders without a rule or off the map, so the caller need not sort them out.
void wander(i32 c, i32 player) {
    const i32 u = com2unit(c);
    const i32 r = wanderrule(c);
    if (r < 1) return;
    const i32 x = unit[u].x, y = unit[u].y;
    if (x < 0) return;
    bulletin2(-1, "%s", "");
    const i32 P = coord2plane(x, y);
    // A target reached earlier is cleared before the check below, so that a new one is chosen in
    // this same call.
    if (c_destx[c] == x && c_desty[c] == y) cleartarget(c);
    // These are globals, so they are reset for each wanderer; otherwise a crusader's avoided class
    // would carry over to the next commander.
    avoidclass = -1;
    avoidplayer = -1;
    // This is the strength limit given to waytogo: random wanderers get the lowest, the others a
    // practically unlimited one unless their search sets its own.
    i32 s = r == WANDER_RANDOM ? 1 : 999999;
    if (r == WANDER_CRUSADE || r == WANDER_INQUISITION || r == WANDER_HOLYHOST) avoidclass = CLASS_VOICEOFEL;
    Dbg_printf("wanderer: %s (%d %d) avoidclass %d\n", fullcomname(c), x, y, avoidclass);
    if (isburnable(x, y)) {
        const i32 draw = GFARAND(100);
        // A burn chance of 30 succeeds on draws 0 to 29. The draw is made on any burnable square,
        // even if the commander has no chance to burn it.
        if (getcomfx(c, fx_burnforestchance, 1) > draw && comcanburnforest(c) > 0) sum_burn(1, c);
    }
    if (c_destx[c] < 0) {
        search sr{c, player, x, y};
        bool found = false, gone = false;
        switch (r) {
            case WANDER_RANDOM:
                found = randomwander(sr);
                break;
            case WANDER_CRUSADE:
                found = crusade(sr, gone);
                break;
            case WANDER_INQUISITION:
                found = inquisition(sr, s);
                break;
            case WANDER_RIDERS:
                found = ridertarget(sr);
                break;
            case WANDER_HOLYHOST:
                found = holyhost(sr, s);
                break;
            case WANDER_INFERNO:
                found = infernal(sr, P);
                break;
            case WANDER_HADES:
                found = hades(sr, P);
                break;
            case WANDER_VISITING:
                found = visiting(sr);
                break;
            default:
                break;
        }
        if (gone || !found) return;
        c_destx[c] = static_cast<i16>(sr.tx);
        c_desty[c] = static_cast<i16>(sr.ty);
        Dbg_printf("wanderer: %s got new target %s\n", fullcomname(c), locationstr(sr.tx, sr.ty));
        // Not all searches test entry: settlements, the Inferno and Hades targets and nearby
        // squares come unchecked, so an impossible one is discarded here and the turn ends.
        if (!mayentersquare(c, sr.tx, sr.ty)) cleartarget(c);
        if (c_destx[c] < 0) return;
    }
    for (i32 step = 0; step < 4; step++) {
        const i32 cx = unit[u].x, cy = unit[u].y;
        const i32 tx = c_destx[c], ty = c_desty[c];
        if (cx == tx && cy == ty) {
            cleartarget(c);
            return;
        }
        // Running out of movement leaves the target stored, so the walk goes on next turn.
        if (!mayspec(c) || getapleftwithunits(c) < 1) return;
        i32 dx = 0, dy = 0;
        // waytogo yields only the next step in dx and dy, and a negative cost means no way. It is
        // asked again for each step because the position has changed.
        const i32 cost = waytogo(c, cx, cy, tx, ty, s, &dx, &dy);
        Dbg_printf("wanderer:  move from %d,%d to %d,%d (dist %d) + %d,%d (str %d)\n", cx, cy, tx, ty, cost, dx, dy, s);
        if (cost < 0) {
            Dbg_printf("wanderer aborting impossible move (%d)\n", cost);
            cleartarget(c);
            return;
        }
        if (dangerousmove(c, dx, dy)) {
            Dbg_printf("wanderer aborting dangerous move\n");
            cleartarget(c);
            return;
        }
        // The step must be recorded before move, while the unit still stands on its old square,
        // and shown after it with the result.
        if (switch_aidelay > 0) startviewmove(u, cx + dx, cy + dy, switch_aidelay);
        const i32 result = move(c, cx + dx, cy + dy);
        if (switch_aidelay > 0) endviewmove(result, 1);
        if (result < 0) {
            Dbg_printf("wanderer is trying to cheat: %d\n", result);
            cleartarget(c);
            return;
        }
    }
}

}  // namespace

// Counts living commanders of any owner whose rule is active now; one is enough.
i32 wanderarmyhere(i32 x, i32 y) {
    for (i32 c = 0; c <= lastcom(); c++) {
        const i32 u = com2unit(c);
        if (unitinuse(u) && unit[u].hp > 0 && unit[u].x == x && unit[u].y == y && wanderrule(c) > 0) return 1;
    }
    return 0;
}

void moveallwanderingmonsters(i32 player) {
    Dbg_printf("moveallwanderingmonsters p%d\n", player);
    // The wanderers' way-finding asks the temperature of the same squares again and again.
    temperaturecachescope temperatures;
    // The second bound protects the target tables, which have MAXPLANCOMMANDERS entries. lastcom
    // is read anew on each pass, as moves can remove commanders.
    for (i32 c = 0; c <= lastcom() && c < MAXPLANCOMMANDERS; c++) {
        const i32 u = com2unit(c);
        if (!unitinuse(u) || unit[u].owner != player || !mayspec(c)) continue;
        wander(c, player);
    }
    // Clears what the last wanderer set, so that later users of this global do not inherit it.
    avoidclass = -1;
}

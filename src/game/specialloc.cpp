// The special locations' powers.
#include "game/specialloc.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "magic/scry.h"
#include "world/attributes.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/orders.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrainnumbers.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "worldgen/populate.h"

// Carries out a commander's use of the special location he stands at. usesquare checks the
// commander, his unit, its owner and the terrain, then counts the use, charges it through usecomap
// and applies the power. Notices go through tellowner or tellmachine, which choose between a box
// on this machine and a posted message. The callbacks in speciallocui may be unset, so each call
// tests its pointer first.
speciallocuihooks speciallocui;
// Uses per kind of location, added up over all players; refused attempts are not counted.
i32 speciallocuses[LOC_KINDS];

namespace {

constexpr i32 TREQ_OUTDOORS = -21;  // terrain requirement of the Crystal Globe's sights
constexpr f32 GLOBE_RADIUS = 2.5f;

// Checks the range before reading controller, so any number may be passed. Players of kind
// CONTROLLER_CLIENT count as human too.
bool humanslot(i32 p) {
    return p >= 0 && p < MAXPLAYERS && (controller[p] == CONTROLLER_HUMAN || controller[p] == CONTROLLER_CLIENT);
}

void post(i32 to, i32 x, i32 y, i32 cnr, const char* text) {
    hook_newmessage(-1, to, x, y, 1, cnr, "Special Location", text);
}

// A notice for the owner, who reads it only when he is a human player.
void tellowner(i32 p, i32 x, i32 y, i32 cnr, const char* text) {
    if (!humanslot(p)) return;
    // The box opens on this machine, so a CONTROLLER_CLIENT owner gets the posted message instead.
    if (controller[p] == CONTROLLER_HUMAN && someoneatmachine() && speciallocui.box) {
        speciallocui.box(text);
        return;
    }
    post(p, x, y, cnr, text);
}

// A notice for whoever sits at the machine, whoever the owner is: a box, or with nobody there a
// message to the owner and to every human player.
void tellmachine(i32 p, i32 x, i32 y, i32 cnr, const char* text) {
    if (someoneatmachine() && speciallocui.box) {
        speciallocui.box(text);
        return;
    }
    post(p, x, y, cnr, text);
    // The owner has had his message above and is skipped here, so nobody gets it twice.
    for (i32 k = 0; k < MAXPLAYERS; k++)
        if (k != p && humanslot(k)) post(k, x, y, cnr, text);
}

// A stone circle switched on or off; the month's end lengthens its season while it is on.
void togglecircle(i32 p, i32 x, i32 y, i32 cnr, const char* longer, const char* shorter) {
    usecomap(cnr, 0, 1);
    squarerec& s = square[x][y];
    // Flips the switch, so a second use undoes the first. The text below is chosen from the new
    // state.
    s.spec ^= SPEC_USED;
    s.spec |= SPEC_ALTERED;
    notealteredsquare(x, y);
    tellowner(p, x, y, cnr, (s.spec & SPEC_USED) ? longer : shorter);
}

}  // namespace

i32 someoneatmachine() { return !switch_server && !switch_textonly && !hook_autorun() ? 1 : 0; }

void usesquare(i32 x, i32 y, i32 cnr) {
    if (x < 0 || y < 0 || !onmap(x, y) || cnr < 0 || cnr >= MAXCOMMANDERS) return;
    const i32 u = com[cnr].unr;
    if (u < 0 || u >= MAXUNITS) return;
    const i32 p = unit[u].owner;
    if (p < 0 || p >= MAXPLAYERS) return;
    const i32 t = square[x][y].tnr;
    // Other terrain is left silently and before mayspec, so the refusal notice appears only at a
    // location that has a power.
    if (t != TERR_STONEHENGE && t != TERR_SHIPSTONES && t != TERR_TEMPLEPYRAMID && t != TERR_COLOSSUS &&
        t != TERR_CRYSTALGLOBE && t != TERR_SEALEDCHAMBER)
        return;
    Dbg_printf("%s use square: %s\n", com[cnr].name, locationstr(x, y));
    if (!mayspec(cnr)) {
        tellowner(p, x, y, cnr, "Not possible right now");
        return;
    }
    // Lives until the function returns, so everything the switch does falls within it; a refused
    // use never opens one.
    orderscope order(p);
    switch (t) {
        case TERR_STONEHENGE:
            speciallocuses[LOC_STONEHENGE]++;
            togglecircle(p, x, y, cnr, "The summers will now be longer.", "The summers will now be short again.");
            break;
        case TERR_SHIPSTONES:
            speciallocuses[LOC_SHIPSTONES]++;
            togglecircle(p, x, y, cnr, "The autumns will now be longer.", "The autumns will now be short again.");
            break;
        case TERR_TEMPLEPYRAMID:
            speciallocuses[LOC_TEMPLEPYRAMID]++;
            togglecircle(p, x, y, cnr, "The winters will now be longer.", "The winters will now be short again.");
            break;
        case TERR_COLOSSUS: {
            speciallocuses[LOC_COLOSSUS]++;
            usecomap(cnr, 0, getmaxap(u));
            const i32 giant = populate(x, y, "Colossus", 1, p);
            // populate can fail with a negative number, which must not reach setfollowing.
            if (giant >= 0) {
                setfollowing(giant, cnr);
                notechangedunit(giant);
            }
            // The new terrain is not among those tested above, so a colossus wakes only once.
            alterterrainif(x, y, -1, -1, TERR_COLOSSALBASE);
            tellowner(p, x, y, cnr, "The enormous statue comes to life and will fight for your cause.");
            break;
        }
        case TERR_CRYSTALGLOBE: {
            i32 gx = -1, gy = -1;
            // The roll passes for 0 to 74, so randloc gets 0 three times out of four and -1
            // otherwise.
            const i32 pl = GFARAND(100) < 75 ? 0 : -1;
            // Without a place to show, the use is neither counted nor charged, and the commander
            // can try again.
            if (!randloc(pl, TREQ_OUTDOORS, &gx, &gy)) break;
            Dbg_printf("crystal globe: %s\n", locationstr(gx, gy));
            speciallocuses[LOC_CRYSTALGLOBE]++;
            usecomap(cnr, 0, getmaxap(u));
            doscry(p, gx, gy, 0, 1, GLOBE_RADIUS);
            if (humanslot(p) && speciallocui.centre) speciallocui.centre(gx, gy);
            break;
        }
        case TERR_SEALEDCHAMBER:
            speciallocuses[LOC_SEALEDCHAMBER]++;
            usecomap(cnr, 0, 1);
            alterterrainif(x, y, -1, -1, TERR_UNSEALEDCHAMBER);
            // Clears the bit after the terrain has changed, so the opened chamber does not start
            // out marked as used.
            square[x][y].spec &= ~SPEC_USED;
            square[x][y].spec |= SPEC_ALTERED;
            // Unlike the other powers, this one is made known whoever the owner is, even when a
            // computer player broke the seal.
            tellmachine(p, x, y, cnr, "The seal has been broken, beware.");
            break;
        default:
            break;
    }
}

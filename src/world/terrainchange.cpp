// Terrain changes during play: the new terrain brings its own gems, and the square goes to nobody
// when its owner gains nothing from it, or to the side whose army holds it when that side does.
#include "world/terrainchange.h"

#include <cmath>

#include "base/dbg.h"
#include "base/random.h"
#include "world/ground.h"
#include "world/army.h"
#include "world/deadgems.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/terrainquery.h"
#include "world/planes.h"
#include "world/terrainquery.h"
#include "world/terrreq.h"

// Changes terrain during play and settles what follows from it. alterterrain is the full change:
// it writes the terrain first, then renews the gems and checks owner and blessing against the new
// state. The monthly temperature pass and the withering of woods go through it, while
// alterterrains and healforest skip those follow-up steps.
void alterterrain(i32 x, i32 y, i32 t) {
    if (!onmap(x, y) || !validterrain(t)) return;
    putterrain(x, y, t);
    initgems(x, y);
    squarerec& s = square[x][y];
    if (s.owner >= 0 && !canownsquare(s.owner, x, y)) putsquareowner(x, y, PLAYER_INDEPENDENTS);
    i32 army = getarmyhere(x, y);
    // This comes after the owner's check and overrides it: a defender with an army here who can
    // own the square gets it, even if the old owner could have kept it.
    if (army > 0 && s.defender >= 0 && s.defender < MAXPLAYERS && canownsquare(s.defender, x, y))
        putsquareowner(x, y, s.defender);
    // The blessing cannot outlast the gold and congregation it needs.
    if (!terrisblessable(t)) s.spec &= ~SPEC_BLESSED;
    addsquarespec(x, y, SPEC_ALTERED);
}

// The frozen row of a lake or river, and back; -1 for other terrains.
static i32 frozenform(i32 t) {
    // Terrain that is already frozen also gives -1, so a lasting frost does not count it as a
    // change again.
    switch (t) {
        case TERR_LAKE:
            return TERR_FROZENLAKE;
        case TERR_LAKE2:
            return TERR_FROZENLAKE2;
        case TERR_RIVER:
            return TERR_FROZENRIVER;
        default:
            return -1;
    }
}
static i32 thawedform(i32 t) {
    switch (t) {
        case TERR_FROZENLAKE:
            return TERR_LAKE;
        case TERR_FROZENLAKE2:
            return TERR_LAKE2;
        case TERR_FROZENRIVER:
            return TERR_RIVER;
        default:
            return -1;
    }
}

// Terrains the great heat never turns to desert.
static bool sparedbyheat(i32 t) {
    if (t == TERR_DESERT) return true;
    if (!validterrain(t)) return false;
    const terrrec& r = terrdata[t];
    return (r.flags & (TF_CITADEL | TF_MOUNTAIN)) || (r.flags2 & TF2_NODESERT);
}

// Takes two passes over the grid in use: the first freezes, thaws or parches each square by its
// temperature, the second lets the temperature modifiers fade. Returns the number of changes.
i32 tempchangeterrain() {
    temperaturecachescope sources;  // every square asks its sources; few terrains change
    i32 changes = 0;
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            i32 temp = gettemperature(x, y);
            i32 t = getterrain(x, y);
            i32 nt = -1, ng = -1;
            if (temp < 1) {
                nt = frozenform(t);
            } else {
                nt = thawedform(t);
                if (!issea(x, y) && !sealook(x, y)) {
                    bool tryb = temp >= 66;
                    if (temp > 100) {
                        // The chance rises with each degree above 100: at 130 a roll below 30
                        // passes.
                        if (GFARAND(100) < temp - 100) {
                            // Once the great heat strikes, the milder roll below is skipped, even
                            // when the terrain is spared.
                            tryb = false;
                            if (!sparedbyheat(t)) {
                                nt = TERR_DESERT;
                                ng = 3;
                            }
                        }
                    }
                    // At 75 a roll below 10 turns plain to savanna; from 76 on, plain becomes
                    // desert instead. Forest only ever becomes savanna here.
                    if (tryb && GFARAND(100) < temp - 65) {
                        if (t == TERR_PLAIN)
                            nt = temp >= 76 ? TERR_DESERT : TERR_SAVANNA;
                        else if (t == TERR_FOREST)
                            nt = TERR_SAVANNA;
                        // The ground dries whatever the terrain is, so it can change where the
                        // terrain does not.
                        if (getground(x, y) == 0) ng = temp >= 76 ? 3 : 2;
                    }
                }
            }
            if (nt >= 0) {
                alterterrain(x, y, nt);
                changes++;
                Dbg_printf("tempchange: %s changed to %s\n", locationstr(x, y), terrdata[nt].name);
            }
            // Counted apart from the terrain, so a square that gets both adds 2 to changes.
            if (ng >= 0) {
                putground(x, y, ng);
                changes++;
            }
        }
    }
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
            i32 m = square[x][y].tempmod;
            m = m < -100 ? -100 : m > 100 ? 100 : m;
            // About a third is lost each time: 150 is first cut to 100 and becomes 66, then 43.
            // Integer division drops the fraction toward zero, so 1 and -1 become 0 and no
            // modifier lingers.
            square[x][y].tempmod = static_cast<i16>(m * 66 / 100);
        }
    }
    Dbg_printf("tempchange: %d\n", changes);
    return changes;
}

// Sends out n random walkers from (x, y), one after another. Each passes over squares that already
// have terrain t or meet treq and stops at the first other one, so the patch grows outward from
// the start. A walker that leaves the map or the plane is lost, so the result can be below n.
i32 alterterrains(i32 x, i32 y, i32 t, i32 n, i32 treq) {
    Dbg_printf("alterterrains %d,%d  %d*%d (%d)\n", x, y, n, t, treq);
    i32 p = coord2plane(x, y);
    if (p < 0) return 0;
    i32 changed = 0;
    for (i32 walk = 0; walk < n; walk++) {
        i32 wx = x, wy = y;
        for (i32 step = 0;; step++) {
            Dbg_printf("  %d,%d\n", wx, wy);
            if (!onmap(wx, wy) || getterrain(wx, wy) < 0 || coord2plane(wx, wy) != p) break;
            bool passes = getterrain(wx, wy) == t || (treq != 0 && terrreqok(treq, wx, wy));
            if (!passes) {
                if (validterrain(t)) square[wx][wy].tnr = static_cast<i16>(t);
                // Must follow the write: it reads the square's terrain again for the source map of
                // an open temperaturecachescope.
                terrainchangedat(wx, wy);
                Dbg_printf("    ok\n");
                changed++;
                break;
            }
            // The walker may be shut in by squares it only passes through: give up rather than
            // walk forever.
            if (step >= ALTERWALK_MAXSTEPS) {
                Dbg_printf("alterterrains: no square to change within %d steps of %d,%d\n", ALTERWALK_MAXSTEPS, x, y);
                break;
            }
            // A step moves along one axis only and may be 0, which leaves the walker in place but
            // still uses up a step.
            if (GFARAND(100) < 50)
                wx += GFARAND(3) - 1;
            else
                wy += GFARAND(3) - 1;
        }
    }
    terrain2ground(p, t);
    return changed;
}

void witherwood(i32 x, i32 y) {
    switch (getterrain(x, y)) {
        case TERR_FOREST:
        case TERR_BRIGANDLAIR:
        case TERR_TROLLFOREST:
        case TERR_ANCIENTTROLLFOREST:
            alterterrain(x, y, TERR_DEADFOREST);
            break;
        case TERR_ANCIENTFOREST:
            alterterrain(x, y, TERR_SHADOWWOOD);
            break;
        case TERR_JUNGLE:
            alterterrain(x, y, TERR_DESTROYEDJUNGLE);
            break;
        default:
            break;
    }
}

void witherwoodlarge(i32 x, i32 y, f32 radius) {
    // Rounds the radius up to get the box, and the exact radius then trims the corners: 2.5 gives
    // r 3 and r2 6.25, so offset (2, 1) at 5 withers and (3, 0) at 9 does not.
    i32 r = static_cast<i32>(radius + 0.99f);
    f32 r2 = radius * radius;
    for (i32 j = y - r; j <= y + r; j++) {
        for (i32 i = x - r; i <= x + r; i++) {
            f32 d = static_cast<f32>((i - x) * (i - x) + (j - y) * (j - y));
            if (d <= r2) witherwood(i, j);
        }
    }
}

// Undoes witherwood only in part: lairs and troll forests that became dead forest come back as
// plain forest, and a destroyed jungle stays destroyed.
void healforest(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    if (t == TERR_DEADFOREST)
        putterrain(x, y, TERR_FOREST);
    else if (t == TERR_SHADOWWOOD)
        putterrain(x, y, TERR_ANCIENTFOREST);
}

// The square itself is counted too, so the result runs from 0 to 9; squares off the map add
// nothing, which leaves at most 4 in a corner.
i32 knownnbors(i32 p, i32 x, i32 y) {
    if (p < 0 || p >= MAXPLAYERS) return 0;
    i32 n = 0;
    for (i32 i = x - 1; i <= x + 1; i++)
        for (i32 j = y - 1; j <= y + 1; j++)
            if (onmap(i, j) && square[i][j].knownby[p] > 0) n++;
    return n;
}

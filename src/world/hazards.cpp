// Terrain hazards, drowning and strife.
#include "world/hazards.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "base/sampletable.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/bugcheck.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/monthly.h"
#include "world/names.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"
#include "world/planes.h"
#include "world/terrainquery.h"

// Enchantment kind of the Second Sun (rituals).
static constexpr i32 ench_secondsun = 4;

static bool runningwater(i32 t) {
    switch (t) {
        case TERR_BRIDGE:
        case TERR_BRIDGE2:
        case TERR_RIVER:
        case TERR_FROZENRIVER:
        case TERR_TOWERBRIDGE:
        case TERR_TOWERBRIDGE2:
            return true;
        default:
            return false;
    }
}

static const char* typename_(i32 unr) {
    i32 m = unit[unr].mnr;
    return m >= 0 && m < MAXMONSTERS ? mondata[m].name : "unit";
}

// Returns whether a hazard struck any unit through a hook (so units may have been moved, killed or
// made); heat and the void's madness change none, nor does running water that harms nobody.
// army, when given, holds in unit order every unit that may be the commander's unit or one of its
// followers on the square (a step knows them): only those are asked instead of the square's units.
static bool terraindamage_(i32 player, i32 cnr, i32 x, i32 y, const std::vector<i32>* army = nullptr) {
    if (player < 0 || x < 0 || y < 0 || !onmap(x, y)) return false;
    squarerec& s = square[x][y];
    i32 t = s.tnr;
    i32 f = s.burn >= 100 ? 5 : 0;
    if (t == TERR_MAGMARIVER || t == TERR_MAGMA) f = 20;
    if (t == TERR_FLAMES) f = 40;
    if (hook_countsquareench(-1, ench_secondsun, x, y) > 0) f = 40;
    i32 m = t == TERR_VOID ? 4 : 0;
    bool w = runningwater(t);
    i32 p = (s.spec & SPEC_HARMFUL) ? 5 : 0;

    static std::vector<i32> marked;
    marked.clear();
    i32 heat = 0;
    i32 body = cnr >= 0 ? com2unit(cnr) : -1;
    auto mark = [&](i32 u) {
        if (unit[u].owner != player || !unitishere(u, x, y)) return false;
        if (cnr != -1 && u != body && unit[u].following != cnr) return false;
        marked.push_back(u);
        heat += getunitfx(u, fx_heatsquare, 1);
        return false;
    };
    if (army) {
        for (i32 u : *army)
            if (u >= 0 && u <= lastunit()) mark(u);
    } else {
        forunitsat(x, y, mark);
    }
    s.tempmod = static_cast<i16>(s.tempmod + heat);
    if (f == 0 && p == 0 && m == 0 && !w) return false;
    bool struck = false;
    for (i32 u : marked) {
        if (f > 0) {
            hook_weaponhit(-1, u, WEAPON_TERRAINFIRE, f);
            struck = true;
        }
        if (p > 0) {
            hook_weaponhit(-1, u, WEAPON_TERRAINPOISON, p);
            struck = true;
        }
        if (w) {
            i32 v = getunitfx(u, fx_runningwater, 1);
            if (v > 0) {
                hook_hit(u, funnydie(v));
                struck = true;
            }
        }
        if (m > 0) gaininsanity(u, die(4));
    }
    if (struck && output_bool) hook_soundfx(sfx_fire);
    return struck;
}

void terraindamage(i32 player, i32 cnr, i32 x, i32 y) { terraindamage_(player, cnr, x, y); }

void terraindamagearmy(i32 player, i32 cnr, i32 x, i32 y, const std::vector<i32>& army) {
    terraindamage_(player, cnr, x, y, &army);
}

void damagefromfires(i32 player) {
    if (player < 0) return;
    bugcheck("dff", dbglevel);
    // Only squares holding a live unit of the player take damage and heat. Their units come from
    // the unit index, built again after every hazard that struck: its hooks may move, kill or make
    // units, while heat and the void's madness change none.
    const i32 w = std::min<i32>(worldxsize, MAXWORLDX), h = std::min<i32>(worldysize, MAXWORLDY);
    auto mine = [player](i32 x, i32 y) {
        return forunitsat(x, y, [player](i32 u) { return unit[u].owner == player && unit[u].hp > 0; }) >= 0;
    };
    unitplacescope places;
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (getarmyhere(x, y) > 0 && mine(x, y) && terraindamage_(player, -1, x, y)) unitplacesrebuild();
    dontfollowdeadones();
    bugcheck("exit dff", dbglevel);
}

void drowncheck() {
    i32 count[MAXPLAYERS];
    // Each square's live units as a list threaded through next[], in unit order: no other unit can
    // drown there. Listed again after every drowning, whose hooks may move, kill or make units.
    static std::vector<i32> head;
    static std::vector<i32> next;
    const std::size_t wide = static_cast<std::size_t>(std::max<i32>(std::min<i32>(worldxsize, MAXWORLDX), 0));
    const std::size_t high = static_cast<std::size_t>(std::max<i32>(std::min<i32>(worldysize, MAXWORLDY), 0));
    auto listlive = [&] {
        head.assign(wide * high, -1);
        next.assign(static_cast<std::size_t>(std::max(lastunit() + 1, 0)), -1);
        for (i32 u = lastunit(); u >= 0; u--) {
            const unitrec& r = unit[u];
            if (r.hp <= 0 || r.x < 0 || r.y < 0 || static_cast<std::size_t>(r.x) >= wide ||
                static_cast<std::size_t>(r.y) >= high)
                continue;
            i32& first = head[static_cast<std::size_t>(r.y) * wide + static_cast<std::size_t>(r.x)];
            next[static_cast<std::size_t>(u)] = first;
            first = u;
        }
    };
    listlive();
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++) {
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            i32 t = square[x][y].tnr;
            const i32 first = head[static_cast<std::size_t>(y) * wide + static_cast<std::size_t>(x)];
            if (t < 0 || armyhere[x][y] == 0 || first < 0) continue;
            bool atsea = issea(x, y);
            if (!atsea && t == TERR_VOID) continue;
            for (i32& c : count) c = 0;
            bool any = false;
            auto drown = [&](i32 u) {
                const unitrec& r = unit[u];
                if (r.hp <= 0 || r.x != x || r.y != y) return;
                if (atsea ? iswaterbreather(u) : islandbreather(u)) return;
                if (r.owner >= 0 && r.owner < MAXPLAYERS) count[r.owner]++;
                Dbg_printf(atsea ? "%s (%d) has drowned\n" : "%s (%d) has land drowned\n", unitname(u), u);
                hook_hit(u, 999);
                any = true;
            };
            // The list holds until the first drowning; the units after it are scanned afresh.
            i32 from = -1;
            for (i32 u = first; u >= 0; u = next[static_cast<std::size_t>(u)]) {
                drown(u);
                if (any) {
                    from = u + 1;
                    break;
                }
            }
            if (from >= 0)
                for (i32 v = from; v <= lastunit(); v++) drown(v);
            if (!any) continue;
            dontfollowdeadones();
            calcarmyhere(x, y);
            for (i32 pl = 0; pl < MAXPLAYERS; pl++) {
                if (count[pl] <= 0) continue;
                char text[200];
                snprintf(text, sizeof text, "%d units drowned in a %s", count[pl], terrdata[t].name);
                hook_newmessage(-1, pl, x, y, 4, 0, "Unforeseen Casualties", text);
            }
            listlive();
        }
    }
}

void runhatreds() {
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp <= 0 || unit2plane(u) < 0) continue;
        i32 v = getunitfx(u, fx_hates, 0);
        if (v <= 0 || GFARAND(100) >= 15) continue;
        i32 x = unit[u].x, y = unit[u].y;
        i32 w = getunitwithfx(-1, x, y, fx_kind, v, v);
        // A hater of its own kind may draw itself: it never kills itself.
        if (w < 0 || w == u) continue;
        char text[200];
        snprintf(text, sizeof text, "A %s got killed by an angry %s", typename_(w), typename_(u));
        hook_newmessage(-1, unit[w].owner, unit[w].x, unit[w].y, 4, 0, "Strife", text);
        hook_hit(w, 999);
    }
}

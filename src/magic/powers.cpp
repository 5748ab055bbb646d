// Eating settlements, burning forests, libraries, slave hunts and the closing steps of every power.
#include "magic/powers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "magic/learning.h"
#include "magic/summoning.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "base/platform.h"
#include "base/sampletable.h"
#include "world/fires.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/worldevents.h"
#include "worldgen/society.h"

namespace {

bool onmapterrain(i32 u) {
    return u >= 0 && onmap(unit[u].x, unit[u].y) && validterrain(getterrain(unit[u].x, unit[u].y));
}

void say(const char* text) {
    if (output_bool) boxmsg("%s", text);
}

bool edible(const char* name) {
    for (const char* e : {"Farm", "Hamlet", "Village", "Coastal Hamlet"})
        if (std::strcmp(name, e) == 0) return true;
    return false;
}

// The unit's own commander, else the one it follows.
i32 commanderof(i32 u) {
    const i32 c = unit2com(u);
    return c >= 0 ? c : unitinuse(u) ? unit[u].following : -1;
}

}  // namespace

i32 powerboxchoice() {
    AddBoxSpace(4);
    AddBoxItem(1, "Exit");
    CreateBox(-1, -1);
    AddShortcut(1, ogl_esc);
    AddShortcut(1, ogl_ret);
    AddShortcut(1, 'p');
    const i32 id = MainEvent(1, 0);
    handlestandardevents();
    return id;
}

i32 eatvillage(i32 cnr) {
    i32 u = comliveunit(cnr);
    i32 power = u >= 0 ? getunitfx(u, fx_eatvillage, 0) : 0;
    if (power <= 0 || !onmapterrain(u)) return -1;
    if (!mayspec(cnr)) {
        say("Not possible right now");
        return -1;
    }
    const i32 x = unit[u].x, y = unit[u].y;
    const terrrec& t = terrdata[getterrain(x, y)];
    if (!edible(t.name)) {
        say(t.sacr < 1 ? "Not enough people here" : t.sacr < 3 ? "Wrong terrain" : "Too many people here");
        return -2;
    }
    char text[120];
    std::snprintf(text, sizeof text, "%s has been eaten on", t.name);
    reducetown(unit[u].owner, x, y, 1);
    usecomap(cnr, 0, std::max(1, 4 - power));
    com[cnr].insanity = 0;
    say(text);
    return 1;
}

i32 comcanburnforest(i32 cnr) {
    i32 u = comliveunit(cnr);
    if (u < 0) return 0;
    i32 v = getcomarmyfx(cnr, fx_burn, 0, 1);
    if (v > 0) return v;
    for (i32 k = 0; k <= lastunit(); k++)
        if (unit[k].hp > 0 && (k == u || unit[k].following == cnr) && (getunitspellspec(k) & SPELLSPEC_BURN)) return 1;
    return 0;
}

void sum_burn(i32 player, i32 cnr) {
    (void)player;
    if (comcanburnforest(cnr) < 1 || !mayspec(cnr)) return;
    i32 u = comliveunit(cnr);
    const i32 x = unit[u].x, y = unit[u].y;
    if (!isburnable(x, y)) {
        Dbg_printf("not burnable\n");
    } else if (issnowy(x, y)) {
        Dbg_printf("no burning in snow\n");
    } else if (square[x][y].burn >= 100) {
        Dbg_printf("already burning\n");
    } else {
        burnsquare(x, y);
        usecomap(cnr, 0, 1);
        hook_sendalteredsquaretoserver(unit[u].owner, x, y);
    }
}

void burnforestscreen(i32 cnr) {
    for (;;) {
        i32 u = comliveunit(cnr);
        if (u < 0 || !onmap(unit[u].x, unit[u].y)) return;
        const i32 x = unit[u].x, y = unit[u].y;
        i32 v = comcanburnforest(cnr);
        ResetGUI();
        SetBoxTitle("Burn");
        if (v > 99) {
            AddBoxItem(0, "All forests and jungles are put on fire automatically");
        } else if (v <= 0) {
            AddBoxItem(0, "This commander is not able to burn forests");
        } else if (!(getterrspec(x, y) & 0x2)) {
            AddBoxItemDark(0, "Burn forest");
            AddBoxPopup("Only possible in a forest or jungle");
        } else if (issnowy(x, y)) {
            AddBoxItemDark(0, "Burn forest");
            AddBoxPopup("Not possible in this snowy weather");
        } else {
            AddBoxItem(11, "Burn forest");
            AddBoxPopup("(B) Put forest in the current square on fire.");
            AddShortcut(11, 'B');
            AddShortcut(11, 'b');
        }
        i32 id = powerboxchoice();
        if (id == 1) return;
        if (id == 11) {
            sum_burn(1, cnr);
            return;
        }
    }
}

i32 librarystudycost(i32 level) { return level <= 1 ? 50 : level == 2 ? 125 : 500; }

i32 libmasterycost(i32 unr) {
    i32 m = unr >= 0 ? getunitfx(unr, fx_librarymastery, 0) : 0;
    return m <= 1 ? 75 : m == 2 ? 150 : 600;
}

void uselibrary(i32 unr, i32 path, i32 level) {
    if (!unitinuse(unr) || unit[unr].owner < 0 || !onmap(unit[unr].x, unit[unr].y)) return;
    const i32 x = unit[unr].x, y = unit[unr].y;
    const i32 lib = getlibvalue(x, y);
    const i32 cnr = commanderof(unr);
    if (lib < 1 || (square[x][y].spec & SPEC_NOLIBRARY) || !mayspec(cnr)) return;
    if (path == -1) path = getmagicpath(unr);
    if (path < 1) return;
    const i32 p = getpathlevel(unr, path);
    if (level == -1) level = die(std::min(lib, p));
    Dbg_printf("%s uselib known %d/%d (path %d, level %d)\n", unitname(unr), nofknownspells(unr, path, level),
               nofpathspells(path, level), path, level);
    if (nofpathspells(path, level) > nofknownspells(unr, path, level)) {
        learnnewspell(unr, path, level);
        usecomap(cnr, 0, std::max(1, level - p + 3));
    }
    performedspec(cnr);
}

void libraryscreen(i32 unr) {
    for (;;) {
        if (!unitinuse(unr) || unit[unr].owner < 0 || !onmap(unit[unr].x, unit[unr].y)) return;
        const i32 x = unit[unr].x, y = unit[unr].y;
        const i32 lib = getlibvalue(x, y);
        if (lib < 1) return;
        const i32 m = getunitfx(unr, fx_librarymastery, 0);
        const i32 owner = unit[unr].owner;
        ResetGUI();
        SetBoxTitle("Library");
        if (square[x][y].spec & SPEC_NOLIBRARY) {
            AddBoxItem(0, "The library here has been destroyed and cannot be used for further magic research");
        } else {
            if (m > 0) {
                if (lib >= m) {
                    AddBoxItem(3, "Perform ritual of mastery (%d gold)", libmasterycost(unr));
                } else {
                    AddBoxItemDark(0, "Perform ritual of mastery (%d gold)", libmasterycost(unr));
                    AddBoxPopup("A library of at least level %d is required for this", m);
                }
            }
            for (i32 path = 1; path <= MAXPATH; path++) {
                const i32 p = getpathlevel(unr, path);
                if (p <= 0) continue;
                for (i32 l = 1; l <= std::min(p, 3); l++) {
                    const bool left = nofpathspells(path, l) > nofknownspells(unr, path, l);
                    if (l == 1) {
                        if (left) AddBoxItem(1000 + path, "Study %s spells of level 1 (50 gold)", pathname[path]);
                        continue;
                    }
                    const i32 cost = librarystudycost(l);
                    if (lib < l) {
                        AddBoxItemDark(0, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                        AddBoxPopup("A library of at least level %d is required for this", l);
                    } else if (left) {
                        AddBoxItem(l * 1000 + path, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                    } else {
                        AddBoxItemDark(0, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                        AddBoxPopup("No more spells available to learn");
                    }
                }
            }
        }
        const i32 id = powerboxchoice();
        const i32 cnr = commanderof(unr);
        if (id == 1) return;
        if (id == 3) {
            const i32 cost = libmasterycost(unr);
            if (!hasresources(owner, 0, cost)) continue;
            addresources(owner, 0, -cost);
            performmastery(unr);
            usecomap(cnr, 0, 3);
            hook_soundfx(sfx_orchhit);
            continue;
        }
        if (id >= 1000) {
            if (!mayspec(cnr)) {
                boxmsg("Not possible right now");
                return;
            }
            const i32 level = id / 1000, path = id % 1000, cost = librarystudycost(level);
            if (!hasresources(owner, 0, cost)) {
                boxmsg("Not enough gold");
                return;
            }
            addresources(owner, 0, -cost);
            uselibrary(unr, path, level);
            hook_soundfx(sfx_orchhit);
            return;
        }
    }
}

void sum_slavehunt(i32 cnr) {
    const i32 u = comliveunit(cnr);
    if (u < 0 || unit[u].owner < 0 || !mayspec(cnr) || !onmap(unit[u].x, unit[u].y)) return;
    const i32 power = getunitfx(u, fx_slavehunter, 0);
    if (power < 1) return;
    const i32 t = getterrain(unit[u].x, unit[u].y);
    if (validterrain(t) && terrdata[t].congregation > 6) {
        usecomap(cnr, 0, 3);
        summoning2(u, "Slave", 999, funnydie(power), 16);
        performedspec(cnr);
    } else {
        Dbg_printf("slavehunt: Too small congr\n");
    }
}

void slavehuntscreen(i32 cnr) {
    i32 repeat = 0;
    for (;;) {
        const i32 u = comliveunit(cnr);
        if (u < 0 || !onmap(unit[u].x, unit[u].y)) return;
        if (getcomarmyfx(cnr, fx_slavehunter, 0, 1) < 1) {
            boxmsg("You cannot hunt for slaves");
            return;
        }
        const i32 t = getterrain(unit[u].x, unit[u].y);
        ResetGUI();
        SetBoxTitle("Slave Hunt");
        if (validterrain(t) && terrdata[t].congregation > 6) {
            AddBoxItem(11, "Hunt for Slaves (3 AP)");
            AddBoxPopup("(H) Catch slaves to use as slave soldiers in the army");
            AddShortcut(11, 'H');
            AddShortcut(11, 'h');
        } else {
            AddBoxItemDark(0, "Hunt for Slaves (3 AP)");
            AddBoxPopup("Only possible in a village or more populated area");
        }
        AddBoxSpace(2);
        AddBoxToggle(2, &repeat, "repeat slave hunt every month");
        AddBoxPopup(
            "When hunting slaves with this option checked, the hunt will be repeate automatically every month "
            "until the commander is selected again.");
        const i32 id = powerboxchoice();
        if (id == 1) return;
        if (id == 11) {
            sum_slavehunt(cnr);
            if (repeat) {
                com[cnr].repritual = -1;
                com[cnr].replevel = 0;
            }
            return;
        }
    }
}

void performedspec(i32 cnr) { (void)cnr; }

void performedritual(i32 cnr) {
    if (event_taint > 0) {
        Dbg_printf("performed tainted ritual\n");
        i32 u = comliveunit(cnr);
        if (GFARAND(100) < 50 && u >= 0) unit[u].aff |= AFF_HORRORMARKED;
    }
    performedspec(cnr);
}

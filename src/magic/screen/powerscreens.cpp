// The screens of the commander powers: the closing row they share, burning forests, the library,
// slave hunts, scrying, the priests of El and the list of global enchantments.
#include "magic/screen/powerscreens.h"

#include <algorithm>

#include "base/platform.h"
#include "base/sampletable.h"
#include "base/textutil.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "magic/castcheck.h"
#include "magic/enchant.h"
#include "magic/learning.h"
#include "magic/powers.h"
#include "magic/priests.h"
#include "magic/ritual.h"
#include "magic/scry.h"
#include "magic/spell.h"
#include "magic/spellbook.h"
#include "ui/seams.h"
#include "world/fires.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/rulehooks.h"
#include "world/screen/activedescr.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/worldrec.h"

namespace {

// A commander without action points or unable to act now is refused with a bulletin; true then.
bool cannotactnow(i32 cnr) {
    // Action points are tested first, so a commander with none left gets that message even if
    // mayspec would refuse as well.
    const char* why = getapleft(cnr) <= 0 ? "No action points left"
                      : !mayspec(cnr)     ? "Not possible at the moment"
                                          : nullptr;
    if (why) bulletin2(1000, why);
    return why != nullptr;
}

}  // namespace

// The caller must have reset the GUI, set the title and added its own rows before this call,
// because the box is created here. Row 1 is taken by "Exit", so callers number their choices
// differently and treat 1 as leaving.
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

// Each pass looks the unit up again, builds the box for its present square and waits. The loop
// ends on Exit, after a burn, or when the commander has no live unit on the map.
void burnforestscreen(i32 cnr) {
    for (;;) {
        i32 u = comliveunit(cnr);
        if (u < 0 || !onmap(unit[u].x, unit[u].y)) return;
        const i32 x = unit[u].x, y = unit[u].y;
        // The value sorts commanders into three groups: 0 or less cannot burn, 1 to 99 may burn by
        // hand, and 100 or more burn automatically and so get no choice.
        i32 v = comcanburnforest(cnr);
        ResetGUI();
        SetBoxTitle("Burn");
        if (v > 99) {
            // Rows numbered 0 have no branch after the choice, so they only inform and the box is
            // built again.
            AddBoxItem(0, "All forests and jungles are put on fire automatically");
        } else if (v <= 0) {
            AddBoxItem(0, "This commander is not able to burn forests");
        } else if (!(getterrspec(x, y) & 0x2)) {
            // The terrain is tested before the weather, so a snowy square without forest shows
            // this reason and not the snow.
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

// A study row carries its choice in its number, level * 1000 + path, and row 3 is the mastery
// ritual. Studying closes the screen, while mastery keeps it open so that the rows are rebuilt
// from the new state.
void libraryscreen(i32 unr) {
    for (;;) {
        if (!unitinuse(unr) || unit[unr].owner < 0 || !onmap(unit[unr].x, unit[unr].y)) return;
        const i32 x = unit[unr].x, y = unit[unr].y;
        const i32 lib = getlibvalue(x, y);
        if (lib < 1) return;
        // The value is also the library level the ritual needs: at 2 the row is lit in a library
        // of level 2 or more. At 0 the row is left out.
        const i32 m = getunitfx(unr, fx_librarymastery, 0);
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
                // Study stops at level 3 whatever the path level: path level 2 lists levels 1 and
                // 2, path level 5 lists 1 to 3.
                for (i32 l = 1; l <= std::min(p, 3); l++) {
                    // Only counts are compared: with 6 spells at this level and 4 known, something
                    // is left to learn.
                    const bool left = nofpathspells(path, l) > nofknownspells(unr, path, l);
                    // Level 1 needs no library test, since a value below 1 has already closed the
                    // screen. When nothing is left to learn the row is dropped instead of dimmed.
                    if (l == 1) {
                        if (left) AddBoxItem(1000 + path, "Study %s spells of level 1 (50 gold)", pathname[path]);
                        continue;
                    }
                    const i32 cost = librarystudycost(l);
                    // The library level is tested first, so a library that is too small gives that
                    // reason even when no spells are left.
                    if (lib < l) {
                        AddBoxItemDark(0, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                        AddBoxPopup("A library of at least level %d is required for this", l);
                    } else if (left) {
                        // Level 2 of path 5 becomes row 2005, which the division and remainder by
                        // 1000 below turn back into 2 and 5. This needs path numbers below 1000.
                        AddBoxItem(l * 1000 + path, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                    } else {
                        AddBoxItemDark(0, "Study %s spells of level %d (%d gold)", pathname[path], l, cost);
                        AddBoxPopup("No more spells available to learn");
                    }
                }
            }
        }
        const i32 id = powerboxchoice();
        if (id == 1) return;
        if (id == 3) {
            if (librarymastery(unr)) hook_soundfx(sfx_orchhit);
            continue;
        }
        if (id >= 1000) {
            const i32 level = id / 1000, path = id % 1000;
            // The rows were lit without looking at the unit's gold, so the check comes at the
            // click. A null result lets the study go ahead; otherwise the text is the reason, and
            // the screen closes after showing it.
            if (const char* why = librarycheck(unr, level)) {
                boxmsg("%s", why);
                return;
            }
            librarystudy(unr, path, level);
            hook_soundfx(sfx_orchhit);
            return;
        }
    }
}

void slavehuntscreen(i32 cnr) {
    // Kept outside the loop so that the toggle's setting survives each rebuild of the box.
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
        // validterrain must come first, as it guards the index into terrdata. A congregation of 7
        // is the lowest that allows a hunt.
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
            // The -1 stands where castfromscreen passes a ritual number, so the repeat is stored
            // as a hunt and not as a ritual. It is set only after a hunt was ordered here; ticking
            // the box and leaving stores nothing.
            if (repeat) setrepeatritual(cnr, -1, 0);
            return;
        }
    }
}

// Refusals and a cancelled choice of square go back to a fresh box. Only Exit, a scrying or a
// commander no longer fit for the screen ends the loop.
void spec_scry(i32 cnr) {
    for (;;) {
        // Both records are checked before any field of the unit is read, because the unit number
        // comes straight from the commander's record.
        if (!cominuse(cnr) || !unitinuse(com[cnr].unr)) return;
        const i32 u = com[cnr].unr;
        const i32 owner = unit[u].owner;
        if (owner < 0 || !validterrain(getterrain(unit[u].x, unit[u].y))) return;
        const i32 power = getunitfx(u, fx_scry, 0), cost = getunitfx(u, fx_scrycost, 0);
        const i32 plane = coord2plane(unit[u].x, unit[u].y);
        ResetGUI();
        SetBoxTitle("Scrying");
        AddBoxItem(0, "Gold: %d", getresources(owner, 0));
        AddBoxItem(0, "Scryings");
        if (power > 0) AddBoxItem(11, "Scry (%d gold, 1 AP)", cost);
        const i32 id = powerboxchoice();
        if (id == 1) return;
        // Numbers of 0 and below belong to no action and only rebuild the box.
        if (id <= 1) continue;
        if (cannotactnow(cnr)) continue;
        // Gold equal to the cost is enough: a cost of 10 passes with exactly 10 gold.
        if (cost > getresources(owner, 0)) {
            bulletin2(1000, "Not enough money");
            continue;
        }
        // The -1 start values mark that no square was chosen. A square on another plane than the
        // unit's is dropped in the same way, before sum_scry is reached.
        i32 x = -1, y = -1;
        chooselocation("Scry where?", &x, &y);
        if (x < 0 || coord2plane(x, y) != plane) continue;
        sum_scry(cnr, x, y);
        return;
    }
}

// Ceremony rows are numbered from 11, and the number less 10 is what sum_priest gets. The screen
// stays open after a ceremony, so the next pass shows the new gold, relics, prices and limits.
void spec_priest(i32 cnr) {
    for (;;) {
        const i32 u = comliveunit(cnr);
        if (u < 0 || !validterrain(getterrain(unit[u].x, unit[u].y))) return;
        // The ranks build on each other: 1 or less gets only the conversion, above 1 adds seals,
        // favor and devotion, and above 2 adds the crusade and the inquisition.
        const i32 rank = cost_priest(cnr);
        const i32 owner = unit[u].owner, x = unit[u].x, y = unit[u].y;
        ResetGUI();
        SetBoxTitle("Priest of El");
        AddBoxItem(0, "Gold: %d  Relics: %d", getresources(owner, RES_GOLD), getresources(owner, RES_RELICS));
        AddBoxItem(0, "Ceremonies");
        const i32 n = congregationcost(x, y);
        // An already blessed square is caught before the terrain test, so it always gives the
        // reason about worship.
        if (square[x][y].spec & SPEC_BLESSED) {
            AddBoxItemDark(0, "Convert Settlement (%d gold)", n * cost1);
            AddBoxPopup("This settlement is already worshipping the righteous El");
        } else if (terrisblessable(getterrain(x, y))) {
            AddBoxItem(11, "Convert Settlement (%d gold)", n * cost1);
            AddBoxPopup("(o) Converts people here to the faith of El.");
            AddShortcut(11, 'o');
            AddShortcut(11, 'O');
        } else {
            AddBoxItemDark(0, "Convert Settlement (%d gold)", n * cost1);
            AddBoxPopup("Only possible in settlements like farms and villages");
        }
        if (rank > 1) {
            // world.seals counts the broken seals. At 6 the seventh can still be broken, at 7 none
            // is left.
            if (world.seals >= 7) {
                AddBoxItemDark(0, "Break Seal");
                AddBoxPopup("All seals are already broken");
            } else {
                // The first seal costs cost2 and each broken one adds cost2i: with 2 broken, the
                // third costs 2 * cost2i + cost2.
                AddBoxItem(12, "Break the %s seal (%d relics)", ordinalnbr(world.seals + 1),
                           world.seals * cost2i + cost2);
            }
            if (cult[owner].favor >= 4) {
                AddBoxItemDark(0, "Increase Divine Favor");
                AddBoxPopup("Divine favor is already at maximum level");
            } else {
                // The price rises with the favor already held: cost10 at favor 0, up to 4 * cost10
                // at favor 3, the last step before the maximum.
                AddBoxItem(20, "Increase Divine Favor (%d relics)", cost10 * (1 + cult[owner].favor));
            }
            // The price starts at cost3 and grows by cost3i for each earlier count in blesscount;
            // no upper limit is applied here.
            AddBoxItem(13, "Bolster Devotion (%d relics)", cult[owner].blesscount * cost3i + cost3);
        }
        if (rank > 2) {
            if (inworld("Grand Master") > 0) {
                AddBoxItemDark(0, "Start Crusade (%d gold)", cost4);
                AddBoxPopup("There can only be one crusade active at a time");
            } else {
                AddBoxItem(14, "Start Crusade (%d gold)", cost4);
            }
            if (inworld("High Inquisitor") > 0) {
                AddBoxItemDark(0, "Call the Inquisition (%d gold)", cost5);
                AddBoxPopup("There can only be one inquisiton active at a time");
            } else {
                AddBoxItem(15, "Call the Inquisition (%d gold)", cost5);
            }
        }
        // The unit's type decides here, not the rank. The three steps share one row text but have
        // their own numbers 17, 18 and 19, so the choice tells sum_priest which step is meant.
        if (unitis(u, "Bishop")) {
            AddBoxItem(17, "Ceremony of Mastery (%d gold)", cost7);
        } else if (unitis(u, "Arch Bishop")) {
            // With 2 Cardinals in the world a third is still allowed; with 3 the row is dimmed.
            if (inworld("Cardinal") > 2) {
                AddBoxItemDark(0, "Ceremony of Mastery (%d gold)", cost8);
                AddBoxPopup("There can only be three Cardinals in Orvande");
            } else {
                AddBoxItem(18, "Ceremony of Mastery (%d gold)", cost8);
            }
        } else if (unitis(u, "Cardinal")) {
            if (inworld("Pontiff") > 0) {
                AddBoxItemDark(0, "Ceremony of Mastery (%d gold)", cost9);
                AddBoxPopup("There can only be one Pontiff in Orvande");
            } else {
                AddBoxItem(19, "Ceremony of Mastery (%d gold)", cost9);
            }
        }
        const i32 id = powerboxchoice();
        if (id == 1) return;
        if (id <= -11) showactivedescr("(el)");  // a right click on a ceremony
        // This also drops the negative number of a right click handled just above, so a right
        // click never performs the ceremony.
        if (id < 11) continue;
        if (cannotactnow(cnr)) continue;
        if (id == 14) {
            // The target is the first player not on the owner's team; a choice screen belongs to the
            // player screens.
            i32 target = -1;
            // Players with a negative controller are skipped, and the loop stops once a target is
            // set. If nobody qualifies, target stays -1 and no crusade is started.
            for (i32 p = 0; p < 16 && target < 0; p++)
                if (controller[p] >= 0 && !sameteam(owner, p)) target = p;
            if (target >= 0) sum_priest(ceremony_crusade, cnr, target);
        } else {
            // Row 11 becomes ceremony 1 and row 20 becomes ceremony 10, so a new row must keep
            // this offset. The -1 says that there is no target player.
            sum_priest(id - 10, cnr, -1);
        }
    }
}
// The loop has a single way out, the break on row 1, so the background fade pushed here is always
// popped at the end. The listed rows have no action; choosing one only rebuilds the list.
void globalenchscreen(i32) {
    pushbackfade();
    startbackfade();
    for (;;) {
        ResetGUI();
        SetBoxTitle("Global Enchantments");
        SetMinBoxWidth(300);
        AddBoxMode(BOX_LEFTALIGN);
        for (i32 i = 0; i <= lastench(); i++) {
            const enchrec& e = ench[i];
            // An x of -2 is what marks an enchantment for this list; records of kind 0 are passed
            // over.
            if (e.kind == 0 || e.x != -2) continue;
            // A negative ritual number has no name to look up, so the slot and the raw number are
            // shown instead.
            if (e.rnr < 0)
                AddBoxItem(1000 + i, "global ench %d %d", i, e.rnr);
            else
                AddBoxItem(1000 + i, "%s", ritualname(e.rnr));
        }
        AddBoxMode(BOX_CENTRE);
        AddBoxSpace(4);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_f4);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) break;
    }
    popbackfade();
}

// The ritual screens.
#include "magic/screen/ritualscreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/dialogs.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/look.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "magic/castcheck.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "magic/ritualexec.h"
#include "magic/priests.h"
#include "magic/screen/powerscreens.h"
#include "ui/income.h"
#include "ui/seams.h"
#include "world/deadgems.h"
#include "world/descr.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrreq.h"
#include "world/unit.h"
#include "world/unitfx.h"

// The first sprite argument of AddBoxSprite names a set and the second the sprite within it. The
// cost icons, 69 plus the kind, and the action point icon 31 come from this set.
inline constexpr i32 SPR_ICONS = 27;
inline constexpr i32 SPR_MONSTERS = 33;

// The background fade is pushed and popped here, around both screens, so that they can return from
// any point without undoing it. A commander without a unit goes to ritualscreen, which returns at
// once.
void specscreen(i32 cnr) {
    pushbackfade();
    startbackfade();
    i32 u = com2unit(cnr);
    if (u >= 0 && getunitfx(u, fx_priestsofel, 1) > 0)
        spec_priest(cnr);
    else
        ritualscreen(cnr);
    popbackfade();
}

// Builds one row: the name on the left, then an icon and a number for each cost on the right. The
// parts share id, so a click on the name, an icon or a number gives the same choice.
void AddBoxRitual2(i32 id, f32 x, i32 tabs, const char* text, i32 kind1, i32 amount1, i32 kind2, i32 amount2,
                   const char* tip, i32 ap, i32 enabled, i32 mnr, const char* mnrname) {
    // The kind is added to 69 to find its icon, hence the upper bound. A negative kind means no
    // such cost and is not reported.
    if (kind1 > 50) bugv("ABR, bad inctype1 %d", kind1);
    if (kind2 > 50) bugv("ABR, bad inctype2 %d", kind2);
    // The columns start far enough left of x to fit the widest row: at zoom 1, x 315 and 2 tabs
    // give 235, so the icons stand at 235 and 275. The inner cast drops the fraction.
    const f32 x0 = static_cast<f32>(static_cast<i32>(x - static_cast<f32>(tabs) * 40 * global_zoomfactor));
    // Newlines stay off until the end of the row to keep its parts on one line; the last statement
    // must turn them on again for the next row.
    SetBoxNewline(0);
    if (enabled)
        AddBoxItem(id, "%s", text);
    else
        AddBoxItemCol(id, -1, -1, -1, 0.5f, "%s", text);
    if (tip && tip[0]) AddBoxPopup("%s", tip);
    i32 n = 0;
    // A column is counted only when something is put in it, so a ritual without a second cost
    // shows its action points in the second place with no gap.
    auto column = [&]() { AddBoxTab(x0 + static_cast<f32>(n++) * 40); };
    if (kind1 >= 0 && amount1 != 0) {
        column();
        AddBoxSprite(id, SPR_ICONS, 69 + kind1, 4);
        AddBoxItem(id, "%d", amount1);
    }
    if (kind2 >= 0 && amount2 != 0) {
        column();
        AddBoxSprite(id, SPR_ICONS, 69 + kind2, 4);
        AddBoxItem(id, "%d", amount2);
    }
    // One action point is the normal price and is not shown.
    if (ap != 1) {
        column();
        AddBoxSprite(id, SPR_ICONS, 31, 4);
        AddBoxPopup("Costs %d Action Points", ap);
        AddBoxItem(id, "%d", ap);
        AddBoxPopup("Costs %d Action Points", ap);
    }
    if (mnr >= 0) {
        column();
        // A number beyond the monster table gets sprite 0, so mondata is not read out of range.
        AddBoxSprite(id, SPR_MONSTERS, mnr < MAXMONSTERS ? mondata[mnr].spr : 0, 4);
        AddBoxPopup("Requires %s", mnrname ? mnrname : "");
    }
    SetBoxNewline(1);
}

// Only the sprite carries RITSCREEN_PORTRAIT, which ritualscreen answers with the unit's
// statistics. The size and clipping are changed for the sprite alone and must be restored for the
// rows that follow.
void AddPortrait(i32 cnr) {
    i32 u = com2unit(cnr);
    if (u < 0) return;
    AddBoxMode(BOX_CENTRE);
    AddBoxItemCol(0, -1, -1, -1, 0.75f, "%s the %s", comname(cnr), monname(unit[u].mnr));
    SetBoxSize(2);
    AddBoxNoClip();
    AddBoxSprite(RITSCREEN_PORTRAIT, SPR_MONSTERS, unit2spr(u, 0), 4);
    SetBoxSize(1);
    AddBoxRestoreClip();
}

// Leaves an empty text when the unit cannot sense the dead, which the caller takes as no line to
// show. buf must have room for at least one character.
void sensedeadline(i32 cnr, char* buf, i32 n) {
    buf[0] = 0;
    i32 u = com2unit(cnr);
    if (u < 0 || getunitfx(u, fx_sensedead, 1) <= 0) return;
    i32 x, y;
    getpos(u, &x, &y);
    i32 total = getdead(x, y, -1);
    // Kinds 3 and 4 are counted as animals, while -1 above asks for the total over the kinds.
    i32 animals = getdead(x, y, 3) + getdead(x, y, 4);
    const char* clause = "";
    // The shares are tested from the largest down. With 40 dead, 38 animals are 95 percent and
    // give "almost all", 37 give "most", 20 only "some", and 8 or fewer add no sentence. With no
    // dead the first test holds too, but the text for 2 or fewer leaves the clause out.
    if (animals * 100 >= total * 95)
        clause = "Almost all of the dead seem to be animals.";
    else if (animals > total / 2)
        clause = "Most of the dead seem to be animals.";
    else if (animals > total / 5)
        clause = "Some of the dead seem to be animals.";
    const char* name = comname(cnr);
    const auto len = static_cast<size_t>(n);
    if (total <= 2)
        snprintf(buf, len, "%s cannot feel the presence of the dead here.", name);
    else if (total <= 7)
        snprintf(buf, len, "%s feels a slight presence of the dead here. %s", name, clause);
    else if (total <= 20)
        snprintf(buf, len, "%s feels the presence of the dead here. %s", name, clause);
    else if (total <= 70)
        snprintf(buf, len, "%s feels a strong presence of the dead here. %s", name, clause);
    else
        snprintf(buf, len, "%s is overwhelmed by the presence of the dead here. %s", name, clause);
}

// The icon columns a ritual's row needs.
static i32 ritualcolumns(i32 rnr) {
    // The count has to agree with what AddBoxRitual2 draws, or the icons run past the row's edge.
    // The cost list ends at the first negative kind.
    i32 n = 0;
    for (const ritcost& c : ritual[rnr].cost) {
        if (c.kind < 0) break;
        n++;
    }
    // Matches the row's own test: it is given this value plus 1 and draws the column when the sum
    // is not 1.
    if (ritfx32(rnr, rfx_apcost) != 0) n++;
    if (ritfx32(rnr, rfx_pickmirror) != 0) n++;
    return n;
}

// The row's tip and whether it can be cast here.
static const char* rowstate(i32 cnr, i32 rnr, i32 x, i32 y, char* buf, i32 n, bool* enabled) {
    const ritualrec& r = ritual[rnr];
    const auto len = static_cast<size_t>(n);
    *enabled = false;
    // The tests go from the ritual in general to this square, and the first that fails supplies
    // the tip. enabled turns true only after all have passed.
    if (cancastritual(cnr, rnr) <= 0) return "Not possible to cast this ritual now (right click for ritual info)";
    // Names are compared, not numbers, so a terrain with another number but the same name also
    // meets the requirement.
    if (r.treq >= 0 && validterrain(r.treq) && strcmp(terrdata[r.treq].name, getterrname(x, y)) != 0) {
        snprintf(buf, len, "Only possible in a %s (right click for ritual info)", terrdata[r.treq].name);
        return buf;
    }
    // Below -1 the requirement is a group of terrains, its number negated; -1 itself asks for
    // nothing and skips both tests.
    if (r.treq < -1 && !terrreqok(r.treq, x, y)) {
        snprintf(buf, len, "Only possible in %s (right click for ritual info)",
                 -r.treq < NEGTERRREQS ? negterrreqstr[-r.treq] : "");
        return buf;
    }
    if (cancastritualhere(cnr, rnr, -999, -999) <= 0)
        return "Not possible to cast this ritual here (right click for ritual info)";
    *enabled = true;
    return "Can be cast here (right click for ritual info)";
}

// The mirror a row requires: its monster type and text; -1 none.
static i32 rowmirror(i32 rnr, char* buf, i32 n) {
    // The text in buf follows "Requires " in the popup, so it brings its own article. Without a
    // mirror requirement it stays empty and the -1 keeps the icon out of the row.
    const i32 v = ritfx32(rnr, rfx_pickmirror);
    buf[0] = 0;
    if (v == -1) {
        snprintf(buf, static_cast<size_t>(n), "any type of empty mirror");
        return name2mnr("Mirror");
    }
    if (v > 0) {
        // The lowest monster number with this mirror value stands for the whole type, giving both
        // the icon and the name.
        for (i32 m = 0; m <= highestmonster && m < MAXMONSTERS; m++)
            if (getmonfx(m, fx_mirror) == v) {
                snprintf(buf, static_cast<size_t>(n), "a %s", monname(m));
                return m;
            }
    }
    return -1;
}

// Casts rnr from the screen; 1 rebuild, 2 leave.
static i32 castfromscreen(i32 cnr, i32 rnr, i32 level, i32 repeat) {
    Dbg_printf("cast ritual %d\n", rnr);
    // Done before the refusals below, so even an attempt that fails for lack of action points ends
    // an earlier repeat.
    clearrepeatritual(cnr);
    if (getapleft(cnr) <= 0) {
        soundfx(sfx_gameclick);
        bulletin2(1000, "No action points left");
        return 1;
    }
    if (!mayspec(cnr)) {
        soundfx(sfx_gameclick);
        bulletin2(1000, "Not possible at the moment");
        return 1;
    }
    if (canpayritual(cnr, rnr, level, 1) < 1) return 1;
    // The row was offered because the commander may cast it (rowstate asked castritualcheck's
    // questions when the box was built); asking again would draw again.
    const i32 how = CAST_CHECKED | (ritfx32(rnr, rfx_masterycost) > 0 ? 0 : CAST_PAYAFTER);
    // A ritual with rfx_masterycost goes without CAST_PAYAFTER; the others carry it. The -999 pair
    // leaves the choice of the target to the player.
    const i32 res = castritual(cnr, rnr, -999, -999, level, how);
    if (repeat) setrepeatritual(cnr, rnr, level);
    // Both 0 and the negative abort results count as failure, and the screen stays open.
    if (res <= 0) {
        bulletin2(1000, "Ritual failed");
        return 1;
    }
    return res == 2 ? 2 : 1;
}

// Each pass reads the commander's state again, builds the whole box, waits for one choice and acts
// on its number. Changes of the slider, gold or action points therefore show on the next pass.
void ritualscreen(i32 cnr) {
    FadeNow();
    Dbg_printf("ritualscreen %s\n", fullcomname(cnr));
    ResetSavedScrollbar(1);
    // Both live outside the loop, or each rebuild would reset the player's settings.
    i32 level = 100, repeat = 0;
    for (;;) {
        i32 u = com2unit(cnr);
        if (u < 0) return;
        i32 x, y;
        getpos(u, &x, &y);
        if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return;
        i32 v = 0, columns = 0;
        // A first walk over the known rituals finds the widest row and the largest sacrifice
        // range, as both are needed before the first row is added. A number below 1 ends the list.
        for (i16 r : com[cnr].rituals) {
            if (r < 1) break;
            if (r >= MAXRITUALS) continue;
            v = std::max(v, ritfx32(r, rfx_sacrifice));
            columns = std::max(columns, ritualcolumns(r));
        }
        const f32 width = static_cast<f32>(static_cast<i32>(global_zoomfactor * 315));
        ResetGUI();
        SetMinBoxWidth(width);
        SetMaxBoxWidth(width);
        SetBoxTitle("%s", monname(unit[u].mnr));
        AddPortrait(cnr);
        printincome(unitowner(u), width);
        char line[300];
        sensedeadline(cnr, line, sizeof line);
        if (line[0]) AddBoxItemStatic(0, width, line);
        AddBoxMode(BOX_CENTRE);
        if (v > 0) {
            StartBoxEnclosure(1);
            AddBoxItem(0, "Sacrifice Level");
            // The range is 100 less v to 100 plus v, cut at 0 below and at 150 above: v 30 gives
            // 70 to 130, v 80 gives 20 to 150.
            AddBoxIntSlider2(RITSCREEN_SLIDER, width - 50, std::max(0, 100 - v), 100 + std::min(v, 50), 0, &level, 0.9f,
                             0.6f, 0.2f, 1, 1, 100 + std::min(v, 50));
            EndBoxEnclosure();
        }
        StartBoxEnclosure(1);
        AddBoxItem(0, "Rituals");
        EndBoxEnclosure();
        AddBoxMode(BOX_LEFTALIGN);
        i32 lastlevel = -999;
        for (i32 rnr = 1; rnr < MAXRITUALS; rnr++) {
            // Walks the ritual table, not the commander's list, so the rows come in table order.
            if (!knowsrit(cnr, rnr) || !canseeritual(cnr, rnr)) continue;
            const ritualrec& r = ritual[rnr];
            // A heading appears whenever the level differs from the row before; the start value
            // -999 makes the first ritual print one.
            if (r.level != lastlevel) {
                AddBoxItemCol(0, 1.0f, 0.9f, 0.5f, 1, "Level %d", r.level);
                lastlevel = r.level;
            }
            char tipbuf[200], mirror[100];
            bool enabled;
            const char* tip = rowstate(cnr, rnr, x, y, tipbuf, sizeof tipbuf, &enabled);
            i32 mnr = rowmirror(rnr, mirror, sizeof mirror);
            // The number's base records whether the row can be cast, and the choice below relies
            // on it: a left click on a refused row matches no branch. The prices are computed for
            // the current sacrifice level.
            AddBoxRitual2((enabled ? RITSCREEN_CASTABLE : RITSCREEN_REFUSED) + rnr, width, columns, r.name,
                          r.cost[0].kind, scaledritualcost(cnr, rnr, level, 0), r.cost[1].kind,
                          scaledritualcost(cnr, rnr, level, 1), tip, ritfx32(rnr, rfx_apcost) + 1, enabled, mnr,
                          mirror);
        }
        AddBoxMode(BOX_CENTRE);
        AddBoxToggle(RITSCREEN_SLIDER, &repeat, "Repeat ritual");
        AddBoxPopup(
            "Set this to have the performed ritual repeated automatically at the end of every turn if the price "
            "allows it.");
        AddBoxSpace(4);
        AddBoxItem(RITSCREEN_EXIT, "Exit");
        AddShortcut(RITSCREEN_EXIT, ogl_esc);
        AddShortcut(RITSCREEN_EXIT, 13);
        AddShortcut(RITSCREEN_EXIT, 112);
        RestoreScrollbar(1);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        SaveScrollbar(1);
        handlestandardevents();
        if (id == RITSCREEN_EXIT) {
            // A commander left with a repeat is deselected, together with its group, as the screen
            // closes.
            if (com[cnr].repritual != 0) activecommander = activegroup = -1;
            return;
        }
        if (id == RITSCREEN_PORTRAIT || id == -RITSCREEN_PORTRAIT) {
            showstats(u, unitowner(u));
        } else if (id <= -RITSCREEN_CASTABLE) {
            // Right clicks arrive negated. A result above 1999 is taken for a refused row and
            // decoded again with that base, so rituals that cannot be cast still open their
            // description.
            i32 rnr = -id - RITSCREEN_CASTABLE;
            if (rnr > 1999) rnr = -id - RITSCREEN_REFUSED;
            ritualinfoscreen(rnr);
        } else if (id >= RITSCREEN_CASTABLE && id < RITSCREEN_REFUSED) {
            // A result of 1 falls through to the next pass, so several rituals can be cast in one
            // visit.
            if (castfromscreen(cnr, id - RITSCREEN_CASTABLE, level, repeat) == 2) {
                if (com[cnr].repritual != 0) activecommander = activegroup = -1;
                return;
            }
        }
    }
}

// The line naming a discount's place: a terrain for a positive value, a group for a negative one.
static void discountline(const char* fmt, i32 v) {
    // fmt must hold exactly one %s, and its percent signs must be doubled. A value of 0 adds no
    // row.
    if (v > 0 && validterrain(v))
        AddBoxItem(0, fmt, terrdata[v].name);
    else if (v < 0 && -v < NEGTERRREQS)
        AddBoxItem(0, fmt, negterrreqstr[-v]);
}

void ritualinfoscreen(i32 rnr) {
    if (rnr < 0 || rnr >= MAXRITUALS) return;
    FadeNow();
    const ritualrec& r = ritual[rnr];
    for (;;) {
        ResetGUI();
        SetMinBoxWidth(500);
        SetMaxBoxWidth(500);
        SetBoxTitle("%s", ritualname(rnr));
        AddBoxMode(BOX_LEFTALIGN);
        // The ritual's own description is preferred, then one found by its name; when neither
        // exists, entry 0 is shown.
        i32 d = getritdescr(rnr);
        if (d < 1) d = getdescr(ritualname(rnr));
        AddBoxItemStatic(0, 480, descr[d > 0 ? d : 0]);
        AddBoxSpace(6);
        // Same coding as in rowstate: -1 is anywhere, 0 and up a terrain, and lower values a
        // group, so -3 reads negterrreqstr[3].
        if (r.treq == -1)
            AddBoxItem(0, "Can be cast anywhere");
        else if (r.treq >= 0 && validterrain(r.treq))
            AddBoxItem(0, "Can only be cast in a %s", terrdata[r.treq].name);
        else if (r.treq < -1 && -r.treq < NEGTERRREQS)
            AddBoxItem(0, "Can only be cast in %s", negterrreqstr[-r.treq]);
        if (rnr != 0) {
            discountline("Costs 20%% less if cast in %s", ritfx32(rnr, rfx_terrdiscount));
            discountline("Costs 50%% less if cast in %s", ritfx32(rnr, rfx_terrhalfprice));
            static const char* const mirrors[] = {"Requires a mirror", "Requires a large mirror",
                                                  "Requires a silver mirror", "Requires a golden mirror"};
            const i32 m = ritfx32(rnr, rfx_pickmirror);
            if (m == -1) AddBoxItem(0, "Requires any type of empty mirror");
            // The mirror types count from 1 and the table from 0: type 3 shows "Requires a silver
            // mirror".
            if (m >= 1 && m <= 4) AddBoxItem(0, "%s", mirrors[m - 1]);
        }
        AddBoxSpace(6);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(RITSCREEN_EXIT, "Exit");
        AddShortcut(RITSCREEN_EXIT, ogl_esc);
        AddShortcut(RITSCREEN_EXIT, 13);
        AddShortcut(RITSCREEN_EXIT, 112);
        CreateBox(-1, -1);
        i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == RITSCREEN_EXIT) return;
    }
}

// The player and unit overviews.
#include "ui/overviews.h"

#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "gui/backdrop.h"
#include "gui/boxitems.h"
#include "gui/draw.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/menus.h"
#include "ui/plural.h"
#include "ui/seams.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/classes.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/worldrec.h"

// Builds two modal lists, one of the players and one of a single player's units, and counts units
// by type for the second. scoutreportcount fills src_total and src_unr afresh for one filter and
// typerows turns them into rows, so each count has to be drawn before the next one overwrites it.
// The unit list repeats that pair for commanders' followers, for squares the player defends and
// for wandering units. Its row ids carry a unit index, which leads a click back to a place on the
// map or to the unit's stats.
i32 src_total[SRC_TYPES];
// The unit counted last for each type, -1 for none; it stands for the whole row when the row is
// clicked.
i32 src_unr[SRC_TYPES];

namespace {

constexpr i32 SPR_MISC = 27, SPR_MONSTERS = 33;
// Added to a unit index to form a row's id. Unit indices must stay below 200000, or type ids would
// run into the commander ids.
constexpr i32 ID_TYPE = 100000, ID_COMMANDER = 300000;

// The type's disguise offset (fx_disguise), scanning its effects to the first 0 code.
i32 disguiseof(i32 mnr) {
    // An unknown type gets offset 0, which leaves it unchanged when the offset is added.
    if (mnr < 0 || mnr >= MAXMONSTERS) return 0;
    for (i32 i = 0; i < MONFX && i < 256; i++) {
        const i32 code = mondata[mnr].fx[i].code;
        if (code == 0) break;
        if (code == fx_disguise) return mondata[mnr].fx[i].value;
    }
    return 0;
}

// One row per counted type, alternating highlights 1 and 2.
void typerows() {
    i32 row = 0;
    for (i32 t = 0; t <= highestmonster && t < SRC_TYPES; t++) {
        if (src_total[t] == 0) continue;
        const i32 id = ID_TYPE + src_unr[t];
        SetBoxNewline(0);
        AddBoxAHRow(1 + row % 2, 300);
        AddBoxSprite(id, SPR_MONSTERS, mondata[t].spr, 4);  // line-high: a taller one takes the next line's clicks
        AddBoxTab(30);
        AddBoxItem(id, "%d", src_total[t]);
        AddBoxTab(50);
        char name[80];
        AddBoxItem(id, "%s", plural(src_total[t], mondata[t].name, name));
        SetBoxNewline(1);
        row++;
    }
}

bool anycounted() {
    for (i32 t = 0; t < SRC_TYPES; t++)
        if (src_total[t]) return true;
    return false;
}

}  // namespace

// A -1 in player, x, y or stupidmode lifts that filter, but following is always compared, and
// there -1 selects units that follow no one. A stupidmode other than -1, 0 or 1 counts nothing.
// Each call walks the whole unit table.
void scoutreportcount(i32 player, i32 following, i32 x, i32 y, i32 stupidmode) {
    for (i32 t = 0; t < SRC_TYPES; t++) src_total[t] = 0, src_unr[t] = -1;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0) continue;
        if (player != -1 && r.owner != player) continue;
        if (r.following != following) continue;
        if (x != -1 && r.x != x) continue;
        if (y != -1 && r.y != y) continue;
        // Commanders who follow no one would pass the test above too; they are left out, and
        // unitoverview gives them rows of their own.
        if (following == -1 && unit2com(u) >= 0) continue;
        if (stupidmode != -1) {
            if (stupidmode != 0 && stupidmode != 1) continue;
            if ((isstupid(u) ? 1 : 0) != stupidmode) continue;
        }
        i32 t = r.mnr;
        // Disguises matter only in a count over all players. With a player given, just his own
        // units are left at this point, and they count under their true type. A type 40 with
        // offset 3 is counted as 43.
        if (r.owner != player) t += disguiseof(t);
        // Tested after the offset is added, since that can push the type out of the table.
        if (t < 0 || t >= SRC_TYPES) bug("gas");
        src_unr[t] = u;
        src_total[t]++;
    }
    // Types that share a name are joined under the lowest number, so they make one row: 3 of type
    // 40 and 2 of a like-named type 57 become 5 and 0. The row keeps the lower type's unit in
    // src_unr.
    for (i32 t = 0; t < SRC_TYPES; t++) {
        if (src_total[t] <= 0 || t >= MAXMONSTERS) continue;
        for (i32 o = t + 1; o < SRC_TYPES && o < MAXMONSTERS; o++)
            if (src_total[o] > 0 && std::strcmp(mondata[o].name, mondata[t].name) == 0) {
                src_total[t] += src_total[o];
                src_total[o] = 0;
            }
    }
}

void playeroverview(i32 player) {
    startbackfade();
    for (;;) {
        ResetGUI();
        SetBoxTitle("Player Overview");
        SetMinBoxWidth(350);
        AddBoxMode(BOX_LEFTALIGN);
        i32 row = 0;
        for (i32 p = 0; p <= 20 && p < MAXPLAYERS; p++) {
            const i32 k = controller[p];
            if (k != CONTROLLER_HUMAN && k != CONTROLLER_COMPUTER && k != CONTROLLER_CLIENT && k != CONTROLLER_BEATEN &&
                k != CONTROLLER_OUT)
                continue;
            SetBoxNewline(0);
            // row counts listed players only, so the shading alternates even where slots are
            // skipped.
            AddBoxAHRow(row % 2, 350);
            AddBoxSpriteCol(0, SPR_MISC, 16, 4, cult[p].color[0], cult[p].color[1], cult[p].color[2], 0.75f);
            AddBoxTab(30);
            if (k < 0)
                AddBoxItemCol(0, -1, -1, -1, 0.5f, "%s", cult[p].name);
            else
                AddBoxItem(0, "%s", cult[p].name);
            const i32 cls = playerclass[p];
            // Other players' classes are shown only in a world with score graphs; the player's own
            // does not depend on that.
            if ((p == player || world.scoregraphs) && cls >= 0 && cls < MAXCLASSES) {
                AddBoxTab(175);
                AddBoxItem(100 + cls, "%s", classdata[cls].name);
            }
            if (k == CONTROLLER_COMPUTER) {
                AddBoxTab(275);
                AddBoxItem(0, "AI controlled");
            } else if (k < 0) {
                AddBoxTab(275);
                AddBoxItemCol(0, -1, -1, -1, 0.5f, "Eliminated");
            }
            SetBoxNewline(1);
            row++;
        }
        AddBoxSpace(4);
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_f2);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1 || opengl_quitrequested) break;
        // Either sign leads to the class: 104 and -104 both show class 4. The offset of 100 keeps
        // class 1 apart from the Ok id.
        if (id >= 100 || id <= -100) showclassdescr((id < 0 ? -id : id) - 100);
    }
    resetbackfade();
}

void unitoverview(i32 player) {
    startbackfade();
    for (;;) {
        ResetGUI();
        SetBoxTitle("Unit Overview");
        SetMinBoxWidth(300);
        AddBoxMode(BOX_LEFTALIGN);
        for (i32 c = 0; c <= lastcom(); c++) {
            const i32 u = com[c].unr;
            // A commander who follows another gets no heading here; he is counted by type among
            // that commander's followers.
            if (u < 0 || u >= MAXUNITS || unit[u].owner != player || unit[u].following != -1 || unit[u].hp <= 0)
                continue;
            const i32 id = ID_COMMANDER + u;
            SetBoxNewline(0);
            AddBoxAHRow(0, 300);
            AddBoxSprite(id, SPR_MONSTERS, unit2spr(u, 0), 4);
            AddBoxTab(30);
            if (com[c].group == -2)
                AddBoxItemDark(id, "%s", fullcomname(c));
            else if (getaff(u) & AFF_INSANEFIT)
                AddBoxItemCol(id, 1, 0.5f, 0.5f, 0.5f, "%s", fullcomname(c));
            else
                AddBoxItem(id, "%s", fullcomname(c));
            const i32 ap = getapleftwithunits(c);
            for (i32 a = 0; a < ap; a++) {
                // One mark per AP, 8 apart: 3 AP put them at 260, 268 and 276.
                AddBoxTab(260 + 8 * static_cast<f32>(a));
                AddBoxSpriteShrink(0, SPR_MISC, 12, 4, 0.5f);
                AddBoxPopup("%s with army has %d AP left this month", fullcomname(c), ap);
            }
            SetBoxNewline(1);
            // A unit's following field holds a commander index, so c selects his followers
            // wherever they stand.
            scoutreportcount(player, c, -1, -1, -1);
            typerows();
        }
        for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
            for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
                // Testing the square first spares a walk through all units for each empty or
                // foreign square.
                if (square[x][y].defender != player || armyhere[x][y] == 0) continue;
                // Mode 0 leaves out the units for which isstupid holds; they are gathered under
                // "Wandering units" below.
                scoutreportcount(player, -1, x, y, 0);
                if (!anycounted()) continue;
                SetBoxNewline(0);
                AddBoxAHRow(0, 300);
                AddBoxTab(30);
                AddBoxItem(0, "Units stationed at %s", getterrname(x, y));
                SetBoxNewline(1);
                typerows();
            }
        scoutreportcount(player, -1, -1, -1, 1);
        if (anycounted()) {
            SetBoxNewline(0);
            AddBoxAHRow(0, 300);
            AddBoxItem(0, "Wandering units");
            SetBoxNewline(1);
            typerows();
        }
        AddBoxMode(BOX_CENTRE);
        AddBoxItem(1, "Ok");
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        AddShortcut(1, ogl_f1);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1 || opengl_quitrequested) break;
        // Negative ids open the stats and stay in the list: -300012 and -100012 both mean unit 12.
        // For either sign the commander base is tested first, because commander ids would also
        // pass the test for type ids.
        if (id <= -ID_TYPE) {
            const i32 u = (-id >= ID_COMMANDER) ? -id - ID_COMMANDER : -id - ID_TYPE;
            if (u >= 0 && u < MAXUNITS) showstats(u, player);
        } else if (id >= ID_COMMANDER) {
            const i32 u = id - ID_COMMANDER;
            const i32 c = unit2com(u);
            // The unit is looked up again and may no longer be a commander; the list is then
            // rebuilt.
            if (c < 0) continue;
            // A commander in group -2 is given a free group first, since activegroup is taken from
            // it below.
            if (com[c].group == -2) com[c].group = getemptycomgroup();
            activecommander = activegroup = -1;
            // A commander for whom isstupid holds is not selected: the old selection is cleared
            // and the map only centres on him.
            if (!isstupid(u)) {
                activecommander = c;
                activegroup = com[c].group;
            }
            centerview(unit[u].x, unit[u].y);
            break;
        } else if (id >= ID_TYPE) {
            const i32 u = id - ID_TYPE;
            // A type row names no commander, so the selection is cleared and the view goes to the
            // one unit kept for that row.
            activecommander = activegroup = -1;
            if (u >= 0 && u < MAXUNITS) centerview(unit[u].x, unit[u].y);
            break;
        }
    }
    resetbackfade();
}

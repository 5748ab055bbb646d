// The army sentence, the army view and unit picking.
#include "ui/armyview.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/areaadders.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/plural.h"
#include "ui/seams.h"
#include "ui/uibattle.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unithooks.h"

namespace {

// Sums up the army on a map square in one sentence, and runs two screens that lay a square's units
// out on the battlefield. The sentence is built by counting the visible units by type, merging
// types that share a name and choosing a wording by the largest counts. Both screens set up the
// field through the uibattle hooks, then rebuild the GUI each frame, run MainEvent and look up the
// unit under the mouse. They clear the temporary men when they close, and a press counts once the
// button has been seen up.
char gas_str[1000];
const char* const gas_noone = "There are no units here";
i32 gas_count[MAXMONSTERS];

constexpr i32 SPRITES_MISC = 27;

// The close button of the army and transfer views: the top right corner of the grid.
void closebutton() {
    f32 x = 0, y = 0, w = 0, h = 0;
    if (uibattle.fieldrect) uibattle.fieldrect(&x, &y, &w, &h);
    // Item 1, the same id as the Escape and Return shortcuts in viewarmy, so all three close the
    // view. A field at 0,0 of 800 by 600 puts the button at 780,580.
    AddGUISprite(1, SPRITES_MISC, 36, 4, x + w - 20, y + h - 20, 20, 20);
}

// Reads the current mouse position, so it is called after MainEvent. Without a hook it gives -1,
// which callers treat as empty ground.
i32 unitunder() { return uibattle.unitat ? uibattle.unitat(mousesx, mousesy) : -1; }

void killtempmen() {
    if (uibattle.removetempmen) uibattle.removetempmen();
}

// The square's battlefield as a battle there would deploy it, for viewer.
void setupview(i32 viewer, i32 x, i32 y) {
    const squarerec& s = square[x][y];
    // The 0 asks for the outdoor field, as in chooseunit. Owner numbers come from the square
    // itself, so the sides are those of a battle there.
    if (uibattle.setupfield) uibattle.setupfield(x, y, s.defender, s.attacker, 0, viewer, 1);
    Dbg_printf("viewarmy %d (%d,%d) def %d, att %d\n", viewer, x, y, s.defender, s.attacker);
}

}  // namespace

const char* getarmystr(i32 viewer, i32 x, i32 y) {
    // The range test must come first, since armyhere is indexed with x and y. This return leaves
    // gas_str as the last call filled it.
    if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize || armyhere[x][y] == 0) return gas_noone;
    memset(gas_count, 0, sizeof gas_count);
    i32 total = 0, strongest = -1, beststr = 0;
    for (i32 u = 0; u <= highestunit; u++) {
        if (!unitishere(u, x, y) || !canseeunit(viewer, u)) continue;
        i32 t = unit[u].mnr;
        // A foreign viewer is told the disguise: the effect value is an offset added to the real
        // type. With viewer -1 this applies to every owned unit.
        if (viewer != unitowner(u)) t += getmonfx(t, fx_disguise);
        // t indexes gas_count below, so it must still be a valid type after the offset is added.
        bug2(t > MAXMONSTERS - 1 || t < 0, "gas");
        total++;
        gas_count[t]++;
        const i32 s = unit_manstrength(u);
        if (s > beststr) {
            beststr = s;
            strongest = t;
        }
    }
    // Types with the same name would read as two groups in the sentence, so their counts go to the
    // lowest type number. With 2 of type 12 and 3 of type 40 under one name, type 12 ends with 5
    // and type 40 with 0.
    for (i32 t = 0; t < MAXMONSTERS; t++) {
        if (gas_count[t] <= 0) continue;
        for (i32 o = t + 1; o < MAXMONSTERS; o++) {
            if (gas_count[o] <= 0 || strcmp(monname(o), monname(t)) != 0) continue;
            gas_count[t] += gas_count[o];
            gas_count[o] = 0;
            // The strongest type has to follow the merge, or it would point to a count that is now
            // 0.
            if (strongest == o) strongest = t;
        }
    }
    // The three largest counts, c1 >= c2 >= c3, with the types of the first two. Ties keep the
    // lower type first: counts 5, 3, 5 give c1 = 5 from the first, c2 = 5 from the third and c3 =
    // 3.
    i32 c1 = 0, c2 = 0, c3 = 0, t1 = -1, t2 = -1;
    for (i32 t = 0; t < MAXMONSTERS; t++) {
        const i32 c = gas_count[t];
        if (c > c1) {
            c3 = c2;
            c2 = c1, t2 = t1;
            c1 = c, t1 = t;
        } else if (c > c2) {
            c3 = c2;
            c2 = c, t2 = t;
        } else if (c > c3) {
            c3 = c;
        }
    }
    // One sentence may hold three plurals at once, so each has its own buffer.
    char p1[80], p2[80], ps[80];
    const char* n1 = t1 >= 0 ? monname(t1) : "";
    const char* n2 = t2 >= 0 ? monname(t2) : "";
    if (c1 == 1 && c2 == 0) {
        snprintf(gas_str, sizeof gas_str, "There is a %s here", n1);
    } else if (c1 == 1 && c2 == 1 && c3 == 0) {
        // Exactly two units of different names; c3 == 0 rules out a third kind.
        snprintf(gas_str, sizeof gas_str, "There is a %s and a %s here", n1, n2);
    } else if (total == 0) {
        // Units stand here, but the viewer sees none of them.
        snprintf(gas_str, sizeof gas_str, "There are %d units here, ???", total);
    } else if (c2 == 0) {
        snprintf(gas_str, sizeof gas_str, "There are %d %s here", total, plural(c1, n1, p1));
    } else if (c3 == 0) {
        // The smaller group is named first: 6 and 2 read as 2 of the second kind and 6 of the
        // first.
        snprintf(gas_str, sizeof gas_str, "There are %d %s and %d %s here", c2, plural(c2, n2, p2), c1,
                 plural(c1, n1, p1));
    } else if (c2 >= c1 / 2) {
        // The half is an integer division, so 7 and 3 pass (3 >= 3) while 8 and 3 do not. A
        // strongest unit outside the two main kinds is named with its count: 10, 6 and a single
        // strongest give 17 units, 1 of that kind plus mostly the other two.
        if (strongest == t1 || strongest == t2)
            snprintf(gas_str, sizeof gas_str, "There are %d units here, mostly %s and %s", total, plural(2, n1, p1),
                     plural(2, n2, p2));
        else
            snprintf(gas_str, sizeof gas_str, "There are %d units here, %d %s plus mostly %s and %s", total,
                     gas_count[strongest], plural(gas_count[strongest], monname(strongest), ps), plural(2, n1, p1),
                     plural(2, n2, p2));
    } else if (strongest < 0 || strongest == t1) {
        snprintf(gas_str, sizeof gas_str, "There are %d units here, mostly %s", total, plural(2, n1, p1));
    } else {
        snprintf(gas_str, sizeof gas_str, "There are %d units here. Most are %s, but there are also %d %s.", total,
                 plural(2, n1, p1), c2, plural(c2, n2, p2));
    }
    return gas_str;
}

i32 viewarmy(i32 viewer, i32 x, i32 y, i32 step) {
    // State kept between the frames of a stepped view: the square laid out, the unit whose
    // information is open, and whether the button has been up since the last press.
    static i32 setupx = -1, setupy = -1, viewu = -1, released = 0;
    Dbg_printf2("viewarmy %d (%d,%d)\n", viewer, x, y);
    if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize) return -1;
    // A stepped view lays the field out on its first frame and keeps it while the square stays the
    // same; step 0 does so on every call.
    if (!(step && setupx == x && setupy == y)) {
        setupview(viewer, x, y);
        if (step) {
            setupx = x;
            setupy = y;
        } else {
            // Forgets the square, so that a later stepped call sets the field up again.
            setupx = setupy = -1;
        }
        viewu = -1;
        released = 0;
    }
    if (step && viewu >= 0) {
        // One frame of the unit's information screen; the army frames come back once it closes.
        if (showstats2(viewu, viewer, 1, 0) == -1) viewu = -1;
        return 0;
    }
    for (;;) {
        ResetGUI();
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        closebutton();
        const i32 id = MainEvent(0, MODE_ARMYVIEW);
        handlestandardevents();
        if (uibattle.animateclouds) uibattle.animateclouds(mainevent_dt);
        if (mousekey == 0) released = 1;
        if (id == 1) {
            killtempmen();
            // Without this reset, reopening the same square in steps would skip the set-up
            // although the temporary men are gone.
            viewu = setupx = setupy = -1;
            return -1;
        }
        // Right button, or the left one in pad mode.
        const bool press = (mousekey & 2) || ((mousekey & 1) && switch_padmode);
        if (press && released) {
            const i32 u = unitunder();
            if (u >= 0 && (viewer == -1 || canseeunit(viewer, u))) {
                if (step) {
                    // In steps the information screen cannot run its own loop here, so the unit is
                    // remembered and shown from the next call on.
                    viewu = u;
                    FadeNow();
                } else {
                    showstats(u, viewer);
                }
            }
            // Cleared even when no unit was hit, so holding the button and dragging onto a unit
            // opens nothing.
            released = 0;
        }
        if (step) return 0;
    }
}

i32 chooseunit(const char* title, i32 x, i32 y, i32 cancelable, i32 fortmode) {
    Dbg_printf("chooseunit %d %d\n", x, y);
    if (x < 0 || y < 0 || x >= worldxsize || y >= worldysize) return -1;
    // Only 1 asks for the indoor field; the unit hook's callers pass other values for the outdoor one.
    if (uibattle.setupfield) uibattle.setupfield(x, y, activeplayer, -1, fortmode == 1 ? 1 : 0, activeplayer, 0);
    // Starts at 0 so that the click which opened this screen does not pick a unit at once.
    i32 released = 0;
    for (;;) {
        ResetGUI();
        AddBoxItem(0, "%s", title ? title : "");
        AddBoxSpace(4);
        if (cancelable) {
            AddBoxItem(1, "cancel");
            AddShortcut(1, ogl_esc);
        }
        CreateBox(-1, static_cast<f32>(gui_yres - 25));
        const i32 id = MainEvent(0, MODE_BATTLE);
        handlestandardevents();
        if (mousekey == 0) released = 1;
        const i32 u = unitunder();
        if (id == 1 && cancelable) {
            killtempmen();
            return -1;
        }
        // A press that began on empty ground does not pick a unit it is dragged onto, because
        // released was cleared on its first frame.
        if ((mousekey & 1) && u >= 0 && released) {
            killtempmen();
            return u;
        }
        // Information leaves the choice open; the loop goes on afterwards.
        if ((mousekey & 2) && u >= 0 && released) showstats(u, activeplayer);
        if (mousekey != 0) released = 0;
    }
}

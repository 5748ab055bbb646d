// The transfer-units screen and its whole-square menu.
#include "ui/transfer.h"

#include <algorithm>
#include <cstring>

#include "base/dbg.h"
#include "base/platform.h"
#include "gui/areaadders.h"
#include "gui/battleview.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "ui/help.h"
#include "ui/seams.h"
#include "ui/uibattle.h"
#include "world/armymove.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitbits.h"

namespace {

// Decides which units on a square follow one commander, by keys, mouse clicks or a small menu.
// fieldof fixes the commander, his owner and his square once; forsquare then walks that owner's
// units there, and the actions change whom a unit follows through joinarmy and leavearmy.
// changefollowers runs the frames: it waits in MainEvent, updates the press and double-click
// timers, hands the event to keyaction or mouseaction, and lets endframe tidy up. The units'
// following field is the shared state, so each action builds on the ones before it.
constexpr i32 SPRITES_MISC = 27;
constexpr i32 TIMER_DOUBLE = 250;  // ms a first click waits for its second
constexpr i32 LONGPRESS = 500;     // ms a held left button takes to open the information screen

// The commander whose screen is open, his owner and square.
struct transferfield {
    i32 cnr = -1, owner = -1, x = -1, y = -1;
    // fieldof sets owner only after its checks have passed, so a negative owner marks the whole
    // field as unusable.
    bool valid() const { return owner >= 0; }
};

// Returns the field of -1s when the number is out of range, the commander has no unit, or his unit
// has no hit points left. Callers must test valid() before using the square.
transferfield fieldof(i32 cnr) {
    transferfield f;
    if (cnr < 0 || cnr > highestcommander) return f;
    const i32 u = com2unit(cnr);
    if (u < 0 || u > highestunit || unit[u].hp <= 0) return f;
    f.cnr = cnr;
    f.owner = unit[u].owner;
    f.x = unit[u].x;
    f.y = unit[u].y;
    return f;
}

// The bounds come first because mu and loop numbers index unit[] directly.
bool ofsquare(const transferfield& f, i32 u) {
    return u >= 0 && u <= highestunit && unit[u].owner == f.owner && unitishere(u, f.x, f.y);
}
bool comunit(i32 u) { return unit2com(u) >= 0; }
// Counts direct followers only: a unit that follows another commander does not count, even if that
// commander follows this one.
bool follower(const transferfield& f, i32 u) { return unit[u].following == f.cnr; }
// Compares names rather than type numbers, so two monster types with the same name are handled as
// one kind.
bool samename(i32 u, i32 ref) { return strcmp(monname(unit[u].mnr), monname(unit[ref].mnr)) == 0; }
// A unit with exactly 3 is neither slow nor fast, so neither key touches it.
bool slow(i32 u) { return getmaxap(u) < 3; }
bool fast(i32 u) { return getmaxap(u) > 3; }
// Without the hook only the disease bit counts.
bool afflicted(i32 u) {
    return (uibattle.countafflictions && uibattle.countafflictions(u) > 0) || (getaff(u) & AFF_DISEASE);
}
bool wounded(i32 u) { return unit[u].hp < getmaxhp(u); }

void take(const transferfield& f, i32 u) { joinarmy(f.cnr, u); }

// Calls fn in rising unit number, testing each unit just before its call, so a change fn makes to
// one unit is seen when the later ones are tested.
template <class F>
void forsquare(const transferfield& f, F fn) {
    for (i32 u = 0; u <= highestunit; u++)
        if (ofsquare(f, u)) fn(u);
}

// "a": every free or foreign-led unit that can be led; when none was, the followers go.
void takeall(const transferfield& f) {
    // With five free units of which he can lead three, the first press takes three. The next press
    // adds none, as long as the other two still cannot be led, and so frees all followers.
    i32 added = 0;
    forsquare(f, [&](i32 u) {
        if (!comunit(u) && !follower(f, u) && canleadunit(f.cnr, u)) {
            take(f, u);
            added++;
        }
    });
    if (added == 0)
        forsquare(f, [&](i32 u) {
            if (follower(f, u) && !comunit(u)) leavearmy(u);
        });
}

// "s", "f", "b", "w": the candidates of the kind are taken where they can be led and counted
// either way; only with no candidate at all are the followers of the kind set free.
template <class P>
void togglekind(const transferfield& f, P kind, const char* what) {
    // With two slow followers and one free slow unit he cannot lead, count is 1 and the two
    // followers stay; takeall, which counts only the units taken, would free them.
    i32 count = 0;
    forsquare(f, [&](i32 u) {
        if (comunit(u) || follower(f, u) || !kind(u)) return;
        if (canleadunit(f.cnr, u)) take(f, u);
        count++;
    });
    if (what) Dbg_printf("(de)select %s %d\n", what, count);
    if (count == 0)
        forsquare(f, [&](i32 u) {
            if (follower(f, u) && !comunit(u) && kind(u)) leavearmy(u);
        });
}

// The ids are those of the key table in changefollowers. Cases 3, 12 and 13 read unit[mu], so the
// caller must not pass a negative mu with them.
void keyaction(const transferfield& f, i32 id, i32 mu) {
    switch (id) {
        case 2:
            takeall(f);
            break;
        case 3:
            // The unit under the pointer sets the direction for all units of its name: a follower
            // frees them, any other unit takes them, including those led by someone else.
            if (follower(f, mu)) {
                forsquare(f, [&](i32 u) {
                    if (follower(f, u) && !comunit(u) && samename(u, mu)) leavearmy(u);
                });
            } else {
                forsquare(f, [&](i32 u) {
                    if (!comunit(u) && samename(u, mu) && canleadunit(f.cnr, u)) take(f, u);
                });
            }
            break;
        case 4:
            togglekind(f, slow, nullptr);
            break;
        case 5:
            togglekind(f, fast, "fast");
            break;
        case 6:
            togglekind(f, afflicted, nullptr);
            break;
        case 7:
            togglekind(f, wounded, nullptr);
            break;
        case 8:
            helpscreen(2);
            break;
        case 9:
            forsquare(f, [&](i32 u) {
                if (follower(f, u) && !iswaterbreather(u)) leavearmy(u);
            });
            break;
        case 10:
            // Both directions move by 16 and stop at 400 either way; from 0 that is exactly 25
            // steps.
            fight_yoffs = std::min(400.0f, fight_yoffs + 16);
            break;
        case 11:
            fight_yoffs = std::max(-400.0f, fight_yoffs - 16);
            break;
        case 12:
        case 13: {
            // Handles at most ten units per press. For 12 only units following nobody are
            // considered, and one he cannot lead still uses up one of the ten; for 13 each unit
            // freed counts.
            i32 n = 0;
            for (i32 u = 0; u <= highestunit && n < 10; u++) {
                if (!ofsquare(f, u) || comunit(u) || !samename(u, mu)) continue;
                if (id == 12 && unit[u].following == -1) {
                    if (canleadunit(f.cnr, u)) take(f, u);
                    n++;
                } else if (id == 13 && follower(f, u)) {
                    leavearmy(u);
                    n++;
                }
            }
            break;
        }
        case 14:
            selectunitsmenu(f.cnr);
            break;
        default:
            break;
    }
}

// The double-click state of one opening.
struct clickstate {
    i32 released = 0, held = 0, timer = 0, last = -1, lastadded = 1;
};

void singleclick(const transferfield& f, clickstate& c, i32 mu) {
    if (unit[mu].owner != f.owner) return;
    // Set before the tests below, so a click that changes nothing can still be the first half of a
    // double click.
    c.timer = TIMER_DOUBLE;
    c.last = mu;
    if (follower(f, mu)) {
        leavearmy(mu);
        c.lastadded = 0;
        return;
    }
    c.lastadded = 1;
    const i32 other = unit2com(mu);
    // He cannot take himself, another commander with AFF_INSANEFIT, or a unit he cannot lead.
    // lastadded is already 1, so a second click still tries the others of that name.
    if (mu == com2unit(f.cnr) || (other >= 0 && (getaff(mu) & AFF_INSANEFIT)) || !canleadunit(f.cnr, mu)) return;
    take(f, mu);
    if (other >= 0) {
        // A commander taken over brings his army along, which now follows cnr directly.
        for (i32 u = 0; u <= highestunit; u++)
            if (unit[u].following == other && canleadunit(f.cnr, u)) take(f, u);
        com[other].group = getemptycomgroup();
    }
}

// Extends the first click to the units of the same name on the square. If that click freed an
// archer, lastadded is 0 and the other archers are freed too.
void doubleclick(const transferfield& f, clickstate& c, i32 mu) {
    forsquare(f, [&](i32 u) {
        if (comunit(u) || !samename(u, mu)) return;
        if (c.lastadded) {
            if (canleadunit(f.cnr, u)) take(f, u);
        } else {
            leavearmy(u);
        }
    });
    // Clearing both makes a third quick click count as a new first click.
    c.timer = 0;
    c.last = -1;
}

// A press acts as a click in its first frame, while released is still 1. Held past LONGPRESS, it
// then opens the information screen, and zeroing held makes the next opening wait the full time
// again.
void mouseaction(const transferfield& f, clickstate& c, i32 mu) {
    if (mu < 0) return;
    if (mousekey & 1) {
        if (c.held > LONGPRESS) {
            showstats(mu, f.owner);
            c.held = 0;
        } else if (c.released) {
            if (c.timer > 0 && mu == c.last)
                doubleclick(f, c, mu);
            else
                singleclick(f, c, mu);
        }
    } else if ((mousekey & 2) && c.released) {
        // With its item actions: an item given from there picks its receiver on this field.
        showstats2(mu, activeplayer, 0, 1);
    }
}

// The end of every frame: followers that cannot march are set free, and the commander follows
// nobody.
void endframe(const transferfield& f, clickstate& c) {
    // Must come after mouseaction: the first frame of a press still sees released as 1, the later
    // ones see 0, so one press clicks once.
    if (mousekey != 0) c.released = 0;
    for (i32 u = 0; u <= highestunit; u++)
        if (unit[u].following == f.cnr && (isstationary(u) || isstupid(u))) leavearmy(u);
    const i32 me = com2unit(f.cnr);
    if (me >= 0) setfollowing(me, -1);
}

void closebutton() {
    // Puts a 20 by 20 button in the corner where x and y are largest: a field at (100, 50) of 400
    // by 300 gives (480, 330).
    f32 x = 0, y = 0, w = 0, h = 0;
    if (uibattle.fieldrect) uibattle.fieldrect(&x, &y, &w, &h);
    AddGUISprite(1, SPRITES_MISC, 36, 4, x + w - 20, y + h - 20, 20, 20);
}

// Several keys may share one id; 1 and 14 each have more than one.
struct binding {
    i32 id, key;
};

}  // namespace

void changefollowers(i32 cnr) {
    Dbg_printf("changefollowers %d\n", cnr);
    const transferfield f = fieldof(cnr);
    if (!f.valid()) return;
    fight_yoffs = 0;
    activecommander = cnr;
    // A commander who follows another is refused, as his own followers would be arranged under
    // someone else's army.
    if (unit[com2unit(cnr)].following >= 0) {
        Dbg_printf("Cannot changefollowers for follower\n");
        return;
    }
    if (uibattle.setupfield) uibattle.setupfield(f.x, f.y, f.owner, -1, 1, activeplayer, 1);
    clickstate c;
    const binding keys[] = {{1, ogl_esc},   {1, ogl_ret}, {1, 't'},  {2, 'a'},       {3, 'm'},     {4, 's'},
                            {5, 'f'},       {6, 'b'},     {7, 'w'},  {8, '?'},       {9, 'l'},     {10, ogl_up},
                            {11, ogl_down}, {12, '+'},    {13, '-'}, {14, ogl_menu}, {14, ogl_f1}, {14, ogl_f2}};
    for (;;) {
        ResetGUI();
        for (const binding& b : keys) AddShortcut(b.id, b.key);
        closebutton();
        const i32 id = MainEvent(0, MODE_ARMYPICK);
        handlestandardevents();
        // Counts down by the length of the frame and may end below zero. At 16 ms a frame, 250
        // becomes -6 after 16 frames, and a click then is a single one.
        if (c.timer > 0) c.timer -= mainevent_dt;
        if (mousekey == 0) {
            c.released = 1;
            c.held = 0;
        } else {
            c.held += mainevent_dt;
        }
        // -1 stands for no unit under the pointer, which is also the result while the hook is
        // unset.
        const i32 mu = uibattle.unitat ? uibattle.unitat(mousesx, mousesy) : -1;
        if (id == 1) break;
        const bool needsunit = id == 3 || id == 12 || id == 13;
        // A key that needs a unit but has none goes to mouseaction, which returns at once on a
        // negative mu.
        if (id >= 2 && id <= 14 && !(needsunit && mu < 0))
            keyaction(f, id, mu);
        else
            mouseaction(f, c, mu);
        endframe(f, c);
    }
    // The scroll offset is shared with other battle views, so it is put back to 0 on leaving.
    fight_yoffs = 0;
    std::fill(std::begin(comunitcache), std::end(comunitcache), -1);
    if (uibattle.removetempmen) uibattle.removetempmen();
}

void selectunitsmenu(i32 cnr) {
    const transferfield f = fieldof(cnr);
    if (!f.valid()) return;
    const i32 me = com2unit(cnr);
    for (;;) {
        ResetGUI();
        AddBoxItem(2, "Take command of all free units");
        AddBoxItem(3, "Take command of all units and commanders");
        AddBoxItem(4, "Remove all units from %s's command", comname(cnr));
        AddBoxItem(5, "Remove all slow units from %s's command", comname(cnr));
        AddBoxSpace(8);
        AddBoxItem(1, "Exit");
        CreateBox(-1, -1);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one.
        for (i32 k : {static_cast<i32>(ogl_esc), static_cast<i32>(ogl_ret), static_cast<i32>(ogl_menu),
                      static_cast<i32>(ogl_f1), static_cast<i32>(ogl_f2)})
            AddShortcut(1, k);
        AddGUIRect(0, 0, 0, static_cast<f32>(gui_xres), static_cast<f32>(gui_yres), 0, 0, 0, 0.25f);
        const i32 id = MainEvent(0, MODE_ARMYPICK);
        handlestandardevents();
        // Other ids build the menu again. Exit (1) goes through the walk below, matches no case
        // and returns with nothing changed.
        if (id < 1 || id > 5) continue;
        forsquare(f, [&](i32 u) {
            switch (id) {
                case 2:
                    if (unit[u].following == -1 && !comunit(u) && !isstationary(u)) joinarmy(cnr, u);
                    break;
                case 3:
                    // Skips only himself and stationary units, so other commanders and units
                    // already led by them are taken as well.
                    if (u != me && !isstationary(u)) joinarmy(cnr, u);
                    break;
                case 4:
                    if (follower(f, u)) leavearmy(u);
                    break;
                case 5:
                    if (follower(f, u) && slow(u)) leavearmy(u);
                    break;
                default:
                    break;
            }
        });
        return;
    }
}

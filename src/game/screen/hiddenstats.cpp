// The diagnostic boxes of a unit's internal values and of a player's commanders.
#include "game/screen/hiddenstats.h"

#include "base/platform.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/target.h"
#include "game/ai/airituals.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/standardevents.h"
#include "gui/textitems.h"
#include "magic/ritual.h"
#include "ui/unitinfo.h"
#include "world/afterlife.h"
#include "world/battlesize.h"
#include "world/names.h"
#include "world/pickers.h"
#include "world/planes.h"
#include "world/unit.h"
#include "world/unitbits.h"

// Lays out two diagnostic list boxes from the unit and commander tables, one for a single unit and
// one for a player's commanders. The print functions only append lines to a box already begun,
// while the show functions pass them to listbox, which runs the loop of building, waiting and
// closing. As the lines are made again on each pass, they follow the state as it is now.
void printhiddenstats(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || unr > highestunit) return;
    const unitrec& u = unit[unr];
    const i32 cnr = unit2com(unr);
    AddBoxItem(0, "unr %d, cnr %d, mnr %d, size %d, apused %d", unr, cnr, u.mnr, u.mnr >= 0 ? unitsize(unr) : 0,
               u.apused);
    i32 bx = -1, by = -1, dist = 999999;
    getbatpos(unr, &bx, &by);
    // With a negative mnr the search is skipped and the line shows the starting 999999.
    if (u.mnr >= 0) closestenemy(unr, &dist);
    AddBoxItem(0, "batpos %d,%d, fighttarg %d, closest %d", bx, by, u.battletarget, dist);
    AddBoxItem(0, "aiguard %d", (u.aff & AFF_GUARD) ? 1 : 0);
    if (u.mnr >= 0 && isimmortal(unr)) {
        const randtabstate keep = randnow();  // the look-up may draw: the box changes nothing
        i32 x = -1, y = -1, mnr = -1, owner = -1;
        reformloc(unr, unit2plane(unr), &x, &y, &mnr, &owner, 0);
        randset(keep);
        AddBoxItem(0, "Immortal, at %s, newown %d", locationstr(x, y), owner);
    }
    if (cnr >= 0) {
        const i32 r = com[cnr].airitual;
        // A value outside 1 to MAXRITUALS - 1 is printed as a bare number, so ritualname is not
        // asked about it.
        if (r > 0 && r < MAXRITUALS)
            AddBoxItem(0, "aiplan %d (%s)", r, ritualname(r));
        else
            AddBoxItem(0, "aiplan %d", r);
        // One commander can be the main ritualist for several codes and then gets a line for each.
        for (i32 code = 501; code <= 544; code++)
            if (u.owner >= 0 && mainritualist(u.owner, code) == cnr) AddBoxItem(0, "mainritualist pow %d", code);
    }
}

namespace {

// A left-aligned list box that fill lays out, shown until Esc or Return; every other pick goes to
// pick, then the box is laid out again.
template <class Fill, class Pick>
void listbox(const char* title, Fill fill, Pick pick) {
    for (;;) {
        ResetGUI();
        SetBoxTitle(title);
        AddBoxMode(BOX_LEFTALIGN);
        fill();
        AddShortcut(1, ogl_esc);
        AddShortcut(1, ogl_ret);
        CreateBox(-1, -1);
        const i32 id = MainEvent(1, 0);
        handlestandardevents();
        if (id == 1) return;
        // An id that names no line can arrive here too, so pick has to check the range itself.
        pick(id);
    }
}

}  // namespace

void showhiddenstats(i32 unr) {
    if (unr < 0) return;
    listbox(
        "Hidden stats", [&] { printhiddenstats(unr); }, [](i32) {});
}

void printcommanderoverview(i32 p) {
    if (p < 0) return;
    for (i32 c = 0; c <= highestcommander && c < MAXCOMMANDERS; c++) {
        const i32 u = com[c].unr;
        // The bounds are tested before unit[u] is read, so a number outside the table is skipped
        // instead of indexing past it.
        if (u < 0 || u > highestunit || u >= MAXUNITS || unit[u].owner != p) continue;
        AddBoxItem(COMOVERVIEW_ID + c, "%s  HP %d", fullunitname(u), unit[u].hp);
    }
}

void commanderoverview(i32 p) {
    if (p < 0) return;
    listbox(
        "Commanders", [&] { printcommanderoverview(p); },
        [&](i32 id) {
            // Turns the id back into a commander number: 100007 gives 7, while 0 gives -100000 and
            // is dropped by the test below.
            const i32 c = id - COMOVERVIEW_ID;
            if (c >= 0 && c <= highestcommander && c < MAXCOMMANDERS && com[c].unr >= 0) showstats(com[c].unr, p);
        });
}

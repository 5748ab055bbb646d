// The world settings dialog.
#include "ui/worldsettings.h"

#include <algorithm>

#include "base/platform.h"
#include "world/squares.h"
#include "base/switches.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"
#include "gui/boxkit.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/primitives.h"
#include "gui/setup.h"
#include "gui/textitems.h"
#include "worldgen/society.h"
#include "world/descr.h"
#include "gui/standardevents.h"

namespace {

// Settles the size and society of a new random world, by dialog or by switches, and leaves them in
// globals. customizedworld calls buildbox on every pass to draw the box from the current choice
// and settings, then turns the returned id back into a size or society. Society and the toggles
// change the live settings at once, so copies are taken first for Cancel to restore. The map size
// stays a local choice until the dialog is accepted, and only then is it varied, limited and
// stored.
struct mapsize {
    const char* label;
    // Squares before the random variation of one either way.
    i32 w, h;
};
constexpr mapsize mapsizes[] = {
    {"Small", 40, 28}, {"Medium", 50, 36}, {"Large", 60, 44}, {"Huge", 70, 52}, {"Enormous", 78, 60},
};
constexpr i32 NMAPSIZES = sizeof mapsizes / sizeof mapsizes[0];

// Dialog ids.
constexpr i32 ID_TOGGLE = 1;
constexpr i32 ID_CANCEL = 8;
constexpr i32 ID_OK = 9;
// Sizes take 100 to 104 and societies start at 200; the two ranges must stay apart, since the loop
// recognises a choice by its range alone.
constexpr i32 ID_SIZE = 100;     // + size choice
constexpr i32 ID_SOCIETY = 200;  // + society

// A choice of -1 marks no size, which shows that the switches still decide it.
void buildbox(i32 choice) {
    ResetGUI();
    SetBoxTitle("Random Map Settings");
    SetBoxWidth(static_cast<f32>(static_cast<i32>(global_halfzoomfactor * 300.0)));

    StartBoxFramedSection("Map Size");
    // The pad interface leaves the largest size out.
    const i32 sizes = switch_padmode ? NMAPSIZES - 1 : NMAPSIZES;
    for (i32 c = 0; c < sizes; c++)
        AddBoxRadio(ID_SIZE + c, c == choice, "%s (%d * %d squares)", mapsizes[c].label, mapsizes[c].w, mapsizes[c].h);
    EndBoxEnclosure();

    StartBoxFramedSection("Society");
    for (i32 s = 0; s < MAXSOCIETIES; s++) {
        AddBoxRadio(ID_SOCIETY + s, s == society, "%s", socdata[s].name);
        AddBoxPopup("%s", descr[getdescr(socdata[s].name)]);
    }
    EndBoxEnclosure();

    // Without this section the three options simply keep the values they came with.
    if (!switch_padmode) {
        StartBoxFramedSection("Advanced Options");
        AddBoxToggle(ID_TOGGLE, &worldplayerloc, "Clustered start for allied players");
        AddBoxPopup(
            "When this option is checked starting positions will not be random. Instead all members of the same team "
            "will start close to each other and different teams will start as far from each other as possible.");
        AddBoxToggle(ID_TOGGLE, &world.commoncause, "Common cause");
        AddBoxPopup(
            "A player only loses if no one on the team has a citadel or commander. This setting has no effect if "
            "there are no teams.");
        AddBoxToggle(ID_TOGGLE, &world.scoregraphs, "Enable score graphs");
        AddBoxPopup(
            "Enables you to view score graphs of all players during an ongoing game. If disabled they will only be "
            "shown when the game is over.");
        EndBoxEnclosure();
    }

    AddBoxMode(9);
    AddBoxItem(ID_OK, "Ok");
    AddBoxItem(ID_CANCEL, "Cancel");
    AddBoxMode(8);
    AddShortcut(ID_OK, 13);
    AddShortcut(ID_CANCEL, ogl_esc);
    CreateBox(-1, -1);
}

}  // namespace

i32 customizedworld() {
    // What Cancel gives back.
    const i16 oldsociety = society;
    const i32 oldplayerloc = worldplayerloc, oldcommoncause = world.commoncause, oldscoregraphs = world.scoregraphs;

    // One of the two switches is enough. The choice is then -1 and both sides come from the
    // switches; a side left at 0 is raised to MINMAPSIZE at the end. Without them Medium is
    // preselected.
    const bool sizeswitch = switch_mapw > 0 || switch_maph > 0;
    i32 choice = sizeswitch ? -1 : 1;
    if (switch_graphs) world.scoregraphs = 1;
    // A size or a society given alone still opens the dialog; only both together, or one of the
    // two unattended modes, skip it.
    if (!(switch_autorun || switch_textonly || (sizeswitch && switch_society >= 0))) {
        FadeNow();
        for (;;) {
            buildbox(choice);
            i32 id = MainEvent(1, MODE_MENU);
            handlestandardevents();
            if (id == ID_CANCEL) {
                society = oldsociety;
                worldplayerloc = oldplayerloc;
                world.commoncause = oldcommoncause;
                world.scoregraphs = oldscoregraphs;
                return 0;
            }
            // Picking a size replaces the one from the switches, as choice is no longer negative.
            if (id >= ID_SIZE && id < ID_SIZE + NMAPSIZES) choice = id - ID_SIZE;
            if (id >= ID_SOCIETY && id < ID_SOCIETY + MAXSOCIETIES) society = static_cast<i16>(id - ID_SOCIETY);
            if (id == ID_OK) break;
        }
    }
    // Drawn after the loop, so that the dialog goes on showing the random entry as marked.
    if (society == 0) society = static_cast<i16>(1 + GFARAND(6));
    if (choice >= 0) {
        // Each side gets its own -1, 0 or 1: Medium, 50 by 36, becomes 49 to 51 by 35 to 37.
        worldxsize = mapsizes[choice].w + GFARAND(3) - 1;
        worldysize = mapsizes[choice].h + GFARAND(3) - 1;
    } else {
        worldxsize = switch_mapw;
        worldysize = switch_maph;
    }
    // The listed sizes stay within these limits even after the variation, from 39 by 27 to 79 by
    // 61, so this changes only sizes given by switches.
    worldxsize = std::min(std::max(worldxsize, MINMAPSIZE), MAXMAPW);
    worldysize = std::min(std::max(worldysize, MINMAPSIZE), MAXMAPH);
    return 1;
}

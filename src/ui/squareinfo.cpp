// The debug box listing the state of one square.
#include "ui/squareinfo.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/platform.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/keyinput.h"
#include "gui/layout.h"
#include "gui/mainevent.h"
#include "gui/setup.h"
#include "gui/textitems.h"
#include "world/army.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/temperature.h"
#include "world/terrain.h"

// Gathers a square's stored fields and computed values into text lines, then prints them to the
// debug log or shows them in a box until it is closed. The lines are formatted before the output
// is chosen, so log and box carry the same text. The box loop only redraws them and does not read
// the square again.
void squareinfobox(i32 x, i32 y) {
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) return;
    const squarerec& s = square[x][y];
    i32 extra[5];
    // One call fills all five slots, but they are printed out of order: 0 and 1 as the coasts, 4
    // as the army strength, 2 as Sealook and 3 as coastnearby2.
    hook_squareextras(x, y, extra);
    char lines[32][120];
    i32 n = 0;
    // A line past the 32nd is dropped, and snprintf cuts one longer than 119 characters.
    auto line = [&](const char* fmt, auto... args) {
        if (n < 32) std::snprintf(lines[n++], sizeof lines[0], fmt, args...);
    };
    line("Coords: %d %d", x, y);
    line("Tnr: %d, Ground %d", s.tnr, s.ground);
    line("EastCoast: %d, NorthCoast %d", extra[0], extra[1]);
    line("InNorth %d, InSouth %d, Snowy %d, Temp %d (%d)", innorth(x, y), insouth(x, y), issnowy(x, y),
         gettemperature(x, y), s.basetemp);
    line("Defender: %d", s.defender);
    line("Attacker: %d", s.attacker);
    line("Congregation: %d", terrdata[s.tnr].congregation);
    line("Square Owner: %d", s.owner);
    line("Holdit: %d", (s.spec & SPEC_HOLDIT) ? 1 : 0);
    line("Holditspec: %d", (s.spec & SPEC_HOLDITSPEC) ? 1 : 0);
    line("Army Here: %d", armyhere[x][y]);
    line("Armystrength : %d", extra[4]);
    line("armycanfight : %d", armycanfight(-1, x, y));
    line("Dead: %d %d %d %d", s.dead[0], s.dead[1], s.dead[2], s.dead[3]);
    line("Sealook: %d", extra[2]);
    line("Spec: %x", s.spec);
    line("Portal: %d", s.portal);
    line("knownby(0)(1): %d %d", s.knownby[0], s.knownby[1]);
    line("hasowned(0)(1): %d %d", s.hasowned[0], s.hasowned[1]);
    line("oldstr(0)(1)(2): %d %d %d", s.oldstr[0], s.oldstr[1], s.oldstr[2]);
    line("squareenchs: %d", hook_countsquareench(-1, -1, x, y));
    line("treq-53: %d", hook_terrreqok(-53, x, y));
    line("coastnearby2: %d", extra[3]);
    if (switch_textonly) {
        // No window to show it in: the lines go to the log.
        for (i32 i = 0; i < n; i++) Dbg_printf("%s\n", lines[i]);
        return;
    }
    for (;;) {
        ResetGUI();
        SetBoxTitle("%s", terrdata[s.tnr].name);
        SetMinBoxWidth(400);
        for (i32 i = 0; i < n; i++) AddBoxItem(0, "%s", lines[i]);
        AddBoxItem(1, "Ok");
        CreateBox(-1, -1);
        // Escape and Enter (13) return the same id as Ok, so each of the three ends the loop.
        AddShortcut(1, ogl_esc);
        AddShortcut(1, 13);
        if (MainEvent(1, 0) == 1) return;
    }
}

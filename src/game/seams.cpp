// Stand-ins for the start guard and the populators (see seams.h).
#include "game/seams.h"

#include <cstdio>

#include "base/dbg.h"
#include "gui/dialogs.h"

void createaiguard(i32 p, i32 n) { Dbg_printf("createaiguard %d %d: no guards in this build\n", p, n); }

void populateallplanes() {
    static const char* const notices[] = {"Populating World", "Populating Agartha",         "Populating Inferno",
                                          "Populating Hades", "Populating Elemental Plane", "Populating Void"};
    for (const char* n : notices) bulletin2(0, "%s", n);
}

// Program-start defaults.
#include "world/gamestart.h"

#include "base/dbg.h"
#include "base/switches.h"
#include "world/bugcheck.h"
#include "world/players.h"
#include "world/state.h"
#include "world/unit.h"

// Resets the units first, then fills every cult slot with its defaults, and runs the consistency
// check last, on the finished state.
void general_init() {
    delay = 400000;
    output_bool = 1;
    resetunits();
    for (cultrec& c : cult) {
        c.ailevel = 2;
        c.trade = 0;
        c.bless[0] = {40, 1};
        c.bless[1] = {0, 0};
    }
    bugcheck("geninit", dbglevel);
}

// Stand-ins for world rules that later work builds (see seams.h).
#include "world/seams.h"

#include "base/switches.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/followers.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

void beforeturn(i32, i32) {}
void afterturn(i32) {}
void aftergameturn() {}
void moveallwanderingmonsters(i32) {}
void moveplayerloners(i32) {}
void moveplayerstupids(i32) {}
i32 returnimmortals() { return 0; }

void general_init() {
    delay = 400000;
    output_bool = 1;
    resetunits();
    for (cultrec& c : cult) {
        c.ailevel = 2;
        c.trade = 0;
        c.bless[0] = {40, 1};
    }
}

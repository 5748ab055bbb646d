// The registry of the services above the unit rules, and the calls with their unset answers.
#include "world/unithooks.h"

unithooks unithook{};

i32 unit_terrreqok(i32 treq, i32 x, i32 y) { return unithook.terrreqok ? unithook.terrreqok(treq, x, y) : 0; }
i32 unit_iscoast(i32 x, i32 y) { return unithook.iscoast ? unithook.iscoast(x, y) : 0; }

i32 unit_randloc(i32 pl, i32 treq, i32* x, i32* y) {
    if (unithook.randloc) return unithook.randloc(pl, treq, x, y);
    *x = -1;
    *y = -1;
    return 0;
}

i32 unit_getritpow(i32 cnr, i32* level) {
    if (unithook.getritpow) return unithook.getritpow(cnr, level);
    if (level) *level = 0;
    return 0;
}

i32 unit_manstrength(i32 unr) { return unithook.manstrength ? unithook.manstrength(unr) : 0; }
i32 unit_armystrength(i32 x, i32 y) { return unithook.armystrength ? unithook.armystrength(x, y) : 0; }

// The registry of the services above the unit rules, and the calls with their unset answers.
#include "world/unithooks.h"

unithooks unithook{};

i32 unit_getritpow(i32 cnr, i32* level) {
    if (unithook.getritpow) return unithook.getritpow(cnr, level);
    if (level) *level = 0;
    return 0;
}

i32 unit_manstrength(i32 unr) { return unithook.manstrength ? unithook.manstrength(unr) : 0; }
i32 unit_armystrength(i32 x, i32 y) { return unithook.armystrength ? unithook.armystrength(x, y) : 0; }

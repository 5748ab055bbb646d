// The unit rules' hooks into the layers above them.
#include "game/unithooks.h"

#include "battle/strength.h"
#include "game/ai/plans.h"
#include "magic/ritualpower.h"
#include "world/terrreq.h"
#include "world/unithooks.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

// A new commander starts without a plan; the count of plans made is kept.
static void resetcomplan(i32 cnr) {
    if (cnr < 0 || cnr >= MAXPLANCOMMANDERS) return;
    c_plan[cnr] = 0;
    c_oldx[cnr] = c_oldy[cnr] = 0;
    c_destx[cnr] = c_desty[cnr] = -1;
    c_olddestx[cnr] = c_olddesty[cnr] = -1;
}

void registerunithooks() {
    unithook.terrreqok = terrreqok;
    unithook.iscoast = iscoast;
    unithook.randloc = randloc;
    unithook.getritpow = getritpow;
    unithook.manstrength = manstrength;
    unithook.resetcomplan = resetcomplan;
}

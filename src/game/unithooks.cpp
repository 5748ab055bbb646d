// The unit rules' hooks into the layers above them.
#include "game/unithooks.h"

#include "battle/afflict.h"
#include "battle/strength.h"
#include "game/ai/plans.h"
#include "magic/learning.h"
#include "magic/ritualpower.h"
#include "magic/spellbook.h"
#include "magic/summoning.h"
#include "net/netunit.h"
#include "world/unithooks.h"

// A new commander starts without a plan; the count of plans made is kept.
static void resetcomplan(i32 cnr) {
    // Commanders numbered beyond the plan tables have no plan to reset, and writing for them would
    // run past the arrays.
    if (cnr < 0 || cnr >= MAXPLANCOMMANDERS) return;
    c_plan[cnr] = 0;
    c_oldx[cnr] = c_oldy[cnr] = 0;
    // A destination of -1 means none is set; the wanderers' code picks a new target when it finds
    // c_destx below 0.
    c_destx[cnr] = c_desty[cnr] = -1;
    c_olddestx[cnr] = c_olddesty[cnr] = -1;
}

// This wrapper and the two below expose just the parameters shown and drop any result of the
// function they call.
static void startrituals(i32 cnr) { getstartrituals(cnr); }
static void teleportone(i32 unr, i32 x, i32 y) { teleportunit(unr, x, y); }
static void teleportall(i32 fromx, i32 fromy, i32 tox, i32 toy) { teleportsquare(fromx, fromy, tox, toy); }

void registerunithooks() {
    // These are plain assignments, so calling this again merely stores the same functions.
    unithook.getritpow = getritpow;
    unithook.manstrength = manstrength;
    unithook.armystrength = armystrength;
    unithook.resetcomplan = resetcomplan;
    unithook.sendunitstoserver = sendunitstoserver;
    unithook.learnstartspells = learnstartspells;
    unithook.enforceactivespells = enforceactivespells;
    unithook.getstartrituals = startrituals;
    unithook.leveluprituals = leveluprituals;
    unithook.teleportunit = teleportone;
    unithook.teleportsquare = teleportall;
}

// Registers the services of the higher layers that the unit rules of the world call.
#pragma once

// Fills unithook (world/unithooks.h) with the magic, battle and world-creation functions that exist;
// start-up calls it once, tests that need the services call it too.
void registerunithooks();

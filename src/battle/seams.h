// Battle services the game driver calls that later work builds.
#pragma once

// Fights every battle that is due; none are fought yet.
void doallfights();

// Stand-ins for game-driver parts that later work builds: the computer player's start guard
// and the populating of the planes.
#pragma once

#include "base/short.h"

// The computer player's guard of its citadel at the start (n units). Stand-in until the computer
// player's armies and guards are built: it places no guard.
void createaiguard(i32 p, i32 n);
// Populates the six planes of a new world, each after its notice ("Populating World" ...). Stand-in
// until the populators land (populateorvande, populateagartha, populateinferno,
// populateunderworld, populateelementalplane, populatevoid): it posts the notices and places
// nothing.
void populateallplanes();

// The saved-game, map-file and map-event services the driver and the screens call.
#pragma once

#include "base/short.h"
#include "persist/mapevents.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "persist/screen/savescreens.h"


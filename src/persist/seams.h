// The saved-game and map-file services the driver and the screens call.
#pragma once

#include "base/short.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"


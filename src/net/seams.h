// The network game's services the driver and the menus call: the server's entry points, the
// client's screens and the reserved unit slots.
#pragma once

#include "base/short.h"
#include "net/reserve.h"
#include "net/screen/clientscreens.h"
#include "net/server.h"


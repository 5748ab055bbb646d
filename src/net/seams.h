// The network game's services that later work builds (each does the least its service asks),
// and the server's entry points (net/server.h).
#pragma once

#include "base/short.h"
#include "net/server.h"

void reserveunitsforall();  // reserves unit slots for network players; none are needed yet

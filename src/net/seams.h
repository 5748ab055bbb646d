// The network game's services that later work builds (each does the least its service asks),
// and the server's entry points (net/server.h).
#pragma once

#include "base/short.h"
#include "net/server.h"

i32 startclient();          // the network client; 0 when it could not start (says why): not available yet
void networkscreen();       // the network menu; says it is not available yet

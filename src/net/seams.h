// The network game, which later work builds; each does the least its service asks.
#pragma once

#include "base/short.h"

void reserveunitsforall();           // reserves unit slots for network players; none are needed yet
void serverscreen(i32 mode, i32 p);  // the server loop; returns at once for now
i32 startserver();                   // the network server; 0 when it could not start (says why): not available yet
i32 startclient();                   // the network client; 0 when it could not start (says why): not available yet
void networkscreen();                // the network menu; says it is not available yet

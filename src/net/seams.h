// The network game, which later work builds; each does the least its service asks.
#pragma once

#include "base/short.h"

void reserveunitsforall();           // reserves unit slots for network players; none are needed yet
void serverscreen(i32 mode, i32 p);  // the server loop; returns at once for now
void startserver();                  // the network server; says it is not available yet
void startclient();                  // the network client; says it is not available yet
void networkscreen();                // the network menu; says it is not available yet

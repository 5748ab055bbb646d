// Magic services the game driver calls that later work builds; each does the least its service
// asks and fakes no result.
#pragma once

#include "base/short.h"

void performrepeatrituals(i32 p);  // the standing rituals of p's commanders; none are cast yet
const char* ritualname(i32 r);     // the ritual's name; "" until the ritual table exists

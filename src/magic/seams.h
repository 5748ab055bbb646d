// Magic services that later work builds; each does the least its service asks and fakes no result.
#pragma once

#include "base/short.h"

// A network server learns the changed caster; nothing without a network game.
void ritualsendcaster(i32 p, i32 unr);

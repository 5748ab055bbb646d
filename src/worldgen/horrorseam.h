// The horror spawners the populators call. The horror rules of the month's end own them; until
// they exist these place nothing (and draw nothing), so a populator outcome that calls for a
// horror leaves its square empty.
#pragma once

#include "base/short.h"

void spawnlesserhorror(i32 x, i32 y, i32 s, i32 owner);
void spawngreaterhorror(i32 x, i32 y, i32 owner);
void spawndoomhorror(i32 x, i32 y, i32 owner);

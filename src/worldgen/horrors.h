// Horrors in three ranks, and the Void's population of horrors and ether folk.
#pragma once

#include "base/short.h"

void spawnlesserhorror(i32 x, i32 y, i32 s, i32 owner);  // one group whose size grows with s
void spawngreaterhorror(i32 x, i32 y, i32 owner);        // one greater horror
void spawndoomhorror(i32 x, i32 y, i32 owner);           // one doom horror
void populateonevoid(i32 x, i32 y, i32 s);               // one random Void group
void populatevoid();                                     // peoples the free squares of the Void

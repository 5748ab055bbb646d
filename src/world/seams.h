// World rules that later work builds: each does the least its service asks and fakes no result.
#pragma once

#include "base/short.h"

// 1 when the commander's unit carries the "no commander" resistance bit (39): it may lead no army
// of its own.
i32 isnocom(i32 cnr);

// The mark map: one scratch mark per square on which the generators shape regions before they
// decide terrain. Indexed x * 160 + y; 0 no mark, other codes belong to their callers.
#pragma once

#include "base/short.h"

extern i16 markmapdata[500 * 160];
extern i16* savedmmdata;  // one saved copy of the whole map from the guarded heap, or null

void clearmapmarks();
void putmapmark(i32 x, i32 y, i32 mark);  // ignored off the map
i32 getmapmark(i32 x, i32 y);             // 0 off the map
void savemapmarks();
void restoremapmarks();  // copies the saved map back and frees it; nothing without one

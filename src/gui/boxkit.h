// A small kit of the box openings that screens repeat, built on the box items of setup.h.
#pragma once

#include "base/short.h"

// Opens a framed section (an enclosure of look 1) under a centred heading; the items added next
// are left-aligned. Close it with EndBoxEnclosure. The enclosure's start item, -1 when none opened.
i32 StartBoxSection(const char* heading);
// The same with the heading framed by a light inner enclosure of its own (look 2), closed here.
i32 StartBoxFramedSection(const char* heading);

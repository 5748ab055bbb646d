// Text lines of the box being built.
#pragma once

#include "base/short.h"

// Adds a formatted text line (up to 3,000 characters) to the box; id 0 plain text, a positive id a
// button that reports it. The index of the item added, or -1 when none could be added.
i32 AddBoxItem(i32 id, const char* fmt, ...) DVH4_PRINTF(2, 3);

// The description of the GUI area last clicked, for screens whose buttons name things the
// description table knows (the priests' ceremonies).
#pragma once

#include "base/short.h"

// Shows in a message box the description of the GUI area last clicked: the key is the area's text
// followed by one blank and extra (when not empty), else the text alone; a text ending in a price
// in brackets is also tried without it. 1 when a text was shown, else 0.
i32 showactivedescr(const char* extra);

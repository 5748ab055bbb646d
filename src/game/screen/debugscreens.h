// The debugging screens.
#pragma once

#include "base/short.h"

// The list box of p's commanders; choosing one shows its unit. Nothing for p < 0.
void commanderoverview(i32 p);

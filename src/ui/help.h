// The keyboard-shortcut help screens and the cleaning of typed names.
#pragma once

#include "base/short.h"

// The modal list of shortcuts of a screen: 1 map screen, 2 transfer, 3 battle, 4 map editor; any
// other value shows the common line only. Returns the id that closed it (1).
i32 helpscreen(i32 screen);
// The lines of one screen, appended to the box being built.
void helpmainscreen();
void helptransferscreen();
void helpfightscreen();
void helpmapeditorscreen();
// A typed player or commander name (48 bytes) made safe in place: '%' becomes '_', ',' becomes
// '.', and the text ends at 47 characters.
void sanitizename(char* name);

// English plurals of monster names.
#pragma once

#include "base/short.h"

// Writes the form of name for the count n into out (80 bytes, cut to 79 characters); returns out.
char* plural(i32 n, const char* name, char* out);

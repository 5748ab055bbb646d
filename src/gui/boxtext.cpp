// Text lines of the box being built. Until the box layout comes with the GUI toolkit no box item
// can be added: the line is formatted and logged at debug level 3.
#include "gui/boxtext.h"

#include <cstdarg>
#include <cstdio>

i32 AddBoxItem(i32 id, const char* fmt, ...) {
    char text[3000];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    Dbg_printf3("box item %d: %s\n", id, text);
    return -1;
}

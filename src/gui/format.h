// The one formatting step of the GUI's printf-like functions: the text of fmt and the enclosing
// function's variadic arguments, cut to the buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

// Formats fmt with ap into buf of n bytes (n > 0), always terminated; a null fmt gives "<null>".
inline void guivformat(char* buf, size_t n, const char* fmt, va_list ap) {
    if (!fmt) {
        snprintf(buf, n, "<null>");
        return;
    }
    vsnprintf(buf, n, fmt, ap);
}

// In a function whose last named parameter is fmt: formats its arguments into buf of n bytes.
#define GUIFORMAT(buf, n, fmt)           \
    do {                                 \
        va_list guiap_;                  \
        va_start(guiap_, fmt);           \
        guivformat(buf, n, fmt, guiap_); \
        va_end(guiap_);                  \
    } while (0)

// Debug log: four printf-style writers gated by dbglevel, and the formatted fatal exits.
#include <cstdarg>
#include <cstdio>
#include <unistd.h>

#include "base/dbg.h"

std::int32_t dbglevel = 0;

void Dbg_init() {}

// Each message goes out in one write per stream so that the lines of different threads do not
// interleave inside a message.
static void writeall(FILE* stream, const char* text, size_t len) { fwrite(text, 1, len, stream); }

void print_dbg(int toerr, const char* text) {
    size_t len = 0;
    while (text[len]) len++;
    if (toerr) {
        if (dbglevel > 0) writeall(stdout, text, len);
        fflush(stdout);
        writeall(stderr, text, len);
    } else {
        writeall(stdout, text, len);
    }
    fflush(stdout);
}

#define DBG_FORMAT(fmt)                  \
    char buf[DBG_BUFSIZE];               \
    va_list ap;                          \
    va_start(ap, fmt);                   \
    vsnprintf(buf, sizeof buf, fmt, ap); \
    va_end(ap)

void Dbg_printf0(const char* fmt, ...) {
    DBG_FORMAT(fmt);
    print_dbg(1, buf);
}

void Dbg_printf(const char* fmt, ...) {
    if (dbglevel < 1) return;
    DBG_FORMAT(fmt);
    print_dbg(0, buf);
}

void Dbg_printf2(const char* fmt, ...) {
    if (dbglevel < 2) return;
    DBG_FORMAT(fmt);
    print_dbg(0, buf);
}

void Dbg_printf3(const char* fmt, ...) {
    if (dbglevel < 3) return;
    DBG_FORMAT(fmt);
    print_dbg(0, buf);
}

void bugv(const char* fmt, ...) {
    DBG_FORMAT(fmt);
    bug(buf);
}

void bug2v(int cond, const char* fmt, ...) {
    if (!cond) return;
    DBG_FORMAT(fmt);
    bug(buf);
}

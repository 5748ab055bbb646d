// Debug log gated by the debug level, and the formatted forms of the fatal exit.
#pragma once

#include <cstdint>

extern std::int32_t dbglevel;  // debug level; 0 at start, +1 per "-d" switch (start-up only)

#if defined(__GNUC__)
#define DVH4_PRINTF(a, b) __attribute__((format(printf, a, b)))
#define DVH4_NORETURN [[noreturn]]
#else
#define DVH4_PRINTF(a, b)
#define DVH4_NORETURN [[noreturn]]
#endif

inline constexpr int DBG_BUFSIZE = 5000;  // one formatted message, terminator included

void Dbg_init();
void print_dbg(int toerr, const char* text);
void Dbg_printf0(const char* fmt, ...) DVH4_PRINTF(1, 2);  // always: stderr (and stdout first at level >= 1)
void Dbg_printf(const char* fmt, ...) DVH4_PRINTF(1, 2);   // level >= 1, stdout
void Dbg_printf2(const char* fmt, ...) DVH4_PRINTF(1, 2);  // level >= 2, stdout
void Dbg_printf3(const char* fmt, ...) DVH4_PRINTF(1, 2);  // level >= 3, stdout

// The fatal exit of the program. It first runs the clean-up registered with setfatalcleanup (the
// game's temporary files), then stops sound. An empty message is the normal end (status 0); any
// other message is printed and the process aborts.
DVH4_NORETURN void bug(const char* msg);
// Ends the program after the same clean-up with the exit status given (a failure told to the user).
DVH4_NORETURN void quitprogram(int status);
// bug(msg) when cond is non-zero; otherwise returns msg and changes nothing.
const char* bug2(int cond, const char* msg);
DVH4_NORETURN void bugv(const char* fmt, ...) DVH4_PRINTF(1, 2);
void bug2v(int cond, const char* fmt, ...) DVH4_PRINTF(2, 3);
// Registers the clean-up that bug runs before anything else; null for none.
void setfatalcleanup(void (*fn)());

// Battle rules that later work builds, each doing the least its caller needs and faking nothing a
// rule relies on: flying missiles, the slides of moved tokens, the battle log and the battle step
// pause. None of them draws from the table generator.
#pragma once

#include "base/dbg.h"
#include "base/short.h"

// Flying missiles: a missile lands at once when the missiles are ticked; the flight time and the
// drawing come with the battle screen.
void resetflywhacked();
void addflywep(i32 unr, i32 w, i64 bonus, i32 kind, i32 fx, i32 fy, i32 tx, i32 ty, i32 single);
void tickallflyweps(i32 steps);  // -1 lands every missile

// Drawing of the slides of moved tokens; nothing without a screen.
void SlideTokens(i32 n);

// The battle log and the pause of a battle step: the log goes to the debug log at level 2, and the
// pause returns at once when the battle is not shown.
void battletext(i32 level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Pause(i32 us);
i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) __attribute__((format(printf, 5, 6)));

// The battle log line, built only when the debug log would show it.
#define BATTLETEXT(level, ...)                               \
    do {                                                     \
        if (dbglevel >= 2) battletext((level), __VA_ARGS__); \
    } while (0)
#include "base/short.h"

// Fights every battle that is due; none are fought yet.
void doallfights();

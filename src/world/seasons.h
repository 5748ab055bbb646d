// The seasons: the monthly advance with its chance of a longer season, the world news that
// announces it, and the season's name for the players' screens.
#pragma once

#include "base/short.h"

extern const char* const seasonstr[4];  // "Summer", "Autumn", "Winter", "Spring"
extern char seas_name[100];             // the last text of seasonname

// Posts text to every player as "World News" (kind 0, no place, no link) and logs it; the
// message slot, -1 when no message service is connected.
i32 worldnews(const char* text);
// Sets the season directly (4 or more gives 0, negative gives 3); posts "The %s is here" when it
// changes. seasondelay is kept.
void changeseason(i32 s);
// "Early Summer of year 2" and the like, built into seas_name.
const char* seasonname();
// The month's end advance: counts seasondelay down, may lengthen Summer, Autumn or Winter while
// its marked site exists (one GFARAND(100) in the season's last month or later), and starts the
// next season when the count runs out.
void advanceseason();

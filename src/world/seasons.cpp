// The seasons and their news.
#include "world/seasons.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/random.h"
#include "world/rulehooks.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrainnumbers.h"
#include "world/terrainquery.h"

namespace tn = terrainnumber;

// Keeps the calendar of four seasons and tells the players about it. The month's end advance
// counts seasondelay down, sometimes adds a month, and otherwise moves season on and announces it;
// changeseason sets season directly. News leaves through hook_newmessage, so it reaches only the
// log while no message service is registered.
const char* const seasonstr[4] = {"Summer", "Autumn", "Winter", "Spring"};
char seas_name[100];

i32 worldnews(const char* text) {
    Dbg_printf("worldnews: %s\n", text);
    hook_newmessage(-1, -2, -1, -1, 0, 0, "World News", text);
    // The hook returns no slot, so 0 means only that a service is registered.
    return worldhook.newmessage ? 0 : -1;
}

namespace {

void announceseason() {
    char text[64];
    std::snprintf(text, sizeof text, "The %s is here", seasonstr[season & 3]);
    hook_newmessage(-1, -2, -1, -1, 0, 0, "World News", text);
}

// The site whose use lengthens each season (Spring has none).
struct longerseason {
    i32 terrain;
    const char* news;
};
constexpr longerseason longer[3] = {
    {tn::STONEHENGE, "The summer seems to be hotter and longer than usual this year."},
    {tn::SHIPSTONES, "The autumn seems to be longer than usual this year."},
    {tn::TEMPLEPYRAMID, "The winter seems to be harsher and longer than usual this year."},
};

}  // namespace

void changeseason(i32 s) {
    if (s >= 4) s = 0;
    if (s < 0) s = 3;
    if (s != season) {
        season = static_cast<i16>(s);
        announceseason();
    }
}

const char* seasonname() {
    const char* when = seasondelay == 3 ? "Early" : seasondelay == 2 ? "Mid" : seasondelay == 1 ? "Late" : "";
    // The division drops the remainder: turn 25 gives year 2. The buffer is shared, so the next
    // call overwrites the text returned earlier.
    std::snprintf(seas_name, sizeof seas_name, "%s %s of year %d", when, seasonstr[season & 3], gameturn / 12);
    return seas_name;
}

void advanceseason() {
    seasondelay--;
    // The bound of 3 keeps Spring out of longer, which has no entry for it.
    if (season >= 0 && season < 3 && seasondelay <= 1) {
        const longerseason& l = longer[season];
        // The number is drawn first, and squares are counted only when it is below 30. Success at
        // count 0 puts it back to 1, so the season stays and may be lengthened again next month.
        if (GFARAND(100) < 30 && countterrain2(-1, l.terrain, -1, SPEC_USED) > 0) {
            worldnews(l.news);
            seasondelay++;
        }
    }
    if (seasondelay <= 0) {
        seasondelay = 3;
        season = static_cast<i16>((season + 1) & 3);
        announceseason();
    }
}

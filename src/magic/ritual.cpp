// The ritual table's start-up count and the look-ups by name and by effect code.
#include "magic/ritual.h"

#include <strings.h>

#include <cstdio>

#include "magic/enchant.h"
#include "world/descr.h"

// Answers look-ups on the ritual table after a start-up count has found its end record. That count
// sets highestritual, which bounds the search by name, while the effect look-ups share findfx and
// are bounded by MAXRITUALS. A count that meets no end record leaves highestritual at -1, and
// searches by name then find nothing.
void initrituals() {
    highestench = -1;
    highestritual = -1;
    for (i32 i = 0; i < MAXRITUALS; i++) {
        if (ritual[i].school == RITSCHOOL_END) {
            highestritual = i - 1;
            break;
        }
    }
}

i32 ritname2nbr(const char* name) {
    if (!name) return -1;
    for (i32 i = 0; i <= highestritual && i < MAXRITUALS; i++)
        if (ritual[i].name && strcasecmp(ritual[i].name, name) == 0) return i;
    return -1;
}

// Index of the first entry of the code before the list's end; -1 none.
static i32 findfx(i32 rnr, i32 code) {
    if (rnr < 1 || rnr >= MAXRITUALS) return -1;
    const ritualrec& r = ritual[rnr];
    for (i32 i = 0; i < RITFX; i++) {
        if (r.fx[i].code < 1) return -1;
        if (r.fx[i].code == code) return i;
    }
    return -1;
}

i64 getritualfx(i32 rnr, i32 code) {
    i32 i = findfx(rnr, code);
    return i < 0 ? 0 : ritual[rnr].fx[i].value;
}

i64 getritualfx2(i32 rnr, i32 code, i32 def) {
    // Tested ahead of findfx, whose -1 for a bad number would otherwise be answered with def.
    if (rnr < 1) return 0;
    i32 i = findfx(rnr, code);
    return i < 0 ? static_cast<i64>(def) : ritual[rnr].fx[i].value;
}

i32 hasritualfx(i32 rnr, i32 code) { return findfx(rnr, code) >= 0 ? 1 : 0; }

const char* ritualname(i32 rnr) {
    if (rnr < 0 || rnr >= MAXRITUALS || !ritual[rnr].name) return "";
    return ritual[rnr].name;
}

i32 getritdescr(i32 rnr) {
    const char* name = ritualname(rnr);
    if (!name[0]) return 0;
    char school[16];
    // School 501 gives the key "rit501"; that text wins, and plain "rit" is tried only when it is
    // missing.
    snprintf(school, sizeof school, "rit%d", ritual[rnr].school);
    i32 d = getdescr2(school, name);
    return d > 0 ? d : getdescr2("rit", name);
}

i32 ritualsummoncount(i32 rnr) {
    if (rnr < 0 || rnr >= MAXRITUALS) return 0;
    i32 n = 0;
    while (n < RITSUMMONS && ritual[rnr].summon[n] && ritual[rnr].summon[n][0]) n++;
    return n;
}

// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

void performrepeatrituals(i32) {}
void runinfernoplayer(i32) {}
void runhadesplayer(i32) {}
void moveallindependents(i32) {}
const char* ritualname(i32) { return ""; }

i32 getpathboost(i32 unr, i32 path) {
    (void)unr;
    (void)path;
    return 0;
}

i32 getrandomactivespell(i32 unr, i32 path) {
    (void)unr;
    (void)path;
    return -1;
}

i32 spellisuseful(i32 unr, i32 spell, i32 target) {
    (void)unr;
    (void)spell;
    (void)target;
    return 0;
}

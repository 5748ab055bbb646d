// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

i32 performritualcode(caststate&, i32, i64) { return 0; }
void summoning2(i32, const char*, i32, i32, i32) {}
void farsummoning(i32, const char*, i32, i32, i32, i32) {}
void performedritual(i32) {}
void sum_slavehunt(i32) {}
void ritualchooselocation(const char*, i32* x, i32* y) { *x = *y = -1; }
i32 ritualchooseunit(const char*, i32, i32) { return -1; }
void ritualcenterview(i32, i32) {}
void ritualcentercom(i32) {}
void ritualsendcaster(i32, i32) {}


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

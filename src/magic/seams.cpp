// Stand-ins for magic services that later work builds (see seams.h).
#include "magic/seams.h"

i32 performritualcode(caststate&, i32, i64) { return 0; }
void summoning2(i32, const char*, i32, i32, i32) {}
void farsummoning(i32, const char*, i32, i32, i32, i32) {}
void ritualchooselocation(const char*, i32* x, i32* y) { *x = *y = -1; }
i32 ritualchooseunit(const char*, i32, i32) { return -1; }
void ritualcenterview(i32, i32) {}
void ritualcentercom(i32) {}
void ritualsendcaster(i32, i32) {}
void performmastery(i32) {}


#include "world/players.h"
#include "world/squares.h"
#include "world/team.h"

i32 destroyterr(i32, i32, i32) { return 0; }
i32 checkallench() { return 0; }


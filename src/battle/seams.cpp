// Stand-ins for battle rules that later work builds (see seams.h).
#include "battle/seams.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "base/dbg.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/rounds.h"
#include "battle/strike.h"
#include "battle/target.h"
#include "battle/weapon.h"
#include "battle/weaponhit.h"
#include "world/attributes.h"
#include "world/names.h"
#include "world/battlesize.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"

namespace {
struct flyingstrike {
    i32 unr, w;
    i64 bonus;
    i32 kind, x, y;
    i32 single;  // 1: the missile strikes its own cell only (area 1)
};
std::vector<flyingstrike> inflight;
}  // namespace

void resetflywhacked() {}

void addflywep(i32 unr, i32 w, i64 bonus, i32 kind, i32 fx, i32 fy, i32 tx, i32 ty, i32 single) {
    (void)fx;
    (void)fy;
    inflight.push_back({unr, w, bonus, kind, tx, ty, single ? 1 : 0});
}

void tickallflyweps(i32 steps) {
    (void)steps;
    // Strikes made on landing may launch more missiles; those land in the same call.
    while (!inflight.empty()) {
        std::vector<flyingstrike> landing;
        landing.swap(inflight);
        for (const flyingstrike& f : landing) doweaponattack(f.unr, f.w, f.bonus, f.kind, f.x, f.y, f.single, 0);
    }
}

void SlideTokens(i32 n) { (void)n; }
void battletext(i32 level, const char* fmt, ...) {
    (void)level;
    if (dbglevel < 2) return;
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Dbg_printf2("%s\n", buf);
}

void Pause(i32 us) { (void)us; }

i32 damagetext(i32 unr, f32 r, f32 g, f32 b, const char* fmt, ...) {
    (void)unr;
    (void)r;
    (void)g;
    (void)b;
    (void)fmt;
    return -1;
}

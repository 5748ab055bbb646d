// The notation of the populators' tables: a placer bound to a square and owner, and the dice.
#pragma once

#include <algorithm>

#include "base/random.h"
#include "worldgen/horrors.h"
#include "worldgen/populate.h"

namespace popkit {

inline i32 G(i32 n) { return GFARAND(n); }  // 0..n-1, no draw below 2
inline i32 d(i32 n) { return die(n); }      // 1..n, no draw below 2
inline i32 fd(i32 n) { return funnydie(n); }
inline i32 fdc(i32 n, i32 k) { return funnydice(n, k); }
inline i32 r() { return GFARAND(100); }  // a fresh percentage draw
inline i32 max1(i32 v) { return std::max(1, v); }
inline i32 max0(i32 v) { return std::max(0, v); }

// Places groups on one square for one owner. equip gives its item to the unit the group before it
// placed (none when that group placed nothing), not merely to the highest unit number in use.
struct placer {
    i32 x, y, owner;
    i32 last = -1;  // last unit placed by the latest group, -1 none
    placer(i32 x_, i32 y_, i32 owner_ = OWNER_INDEPENDENTS) : x(x_), y(y_), owner(owner_) {}
    i32 operator()(const char* name, i32 n) {
        last = populate(x, y, name, n, owner);
        return last;
    }
    i32 com(const char* name) { return (*this)(name, -1); }
    void hold() const { setholdit(x, y, 1); }
    void unhold() const { setholdit(x, y, 0); }
    void items(i32 n, i32 chance) const { addrandomitemshere(x, y, n, chance); }
    void eq(i32 pct, i32 chance) const { equip(last, pct, chance); }
    void str(const char* text) const { popstring(owner, x, y, text); }
};

}  // namespace popkit

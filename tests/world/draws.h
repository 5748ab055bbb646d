// Counting the draws a rule takes from the table generator: remember the state, run the rule, then
// step a copy of the remembered state until it meets the current one.
#pragma once

#include "base/random.h"

struct randstate {
    std::int32_t pos, shift;
    std::uint32_t x;
};

inline randstate saverand() { return {randtabpos, randshift, randxor}; }

inline bool samerand(const randstate& a) { return a.pos == randtabpos && a.shift == randshift && a.x == randxor; }

// Draws made since s (at most limit are looked for; -1 when more were made). The generator ends
// where it was.
inline long drawssince(const randstate& s, long limit = 20000000) {
    randstate now = saverand();
    randtabpos = s.pos;
    randshift = s.shift;
    randxor = s.x;
    long n = 0;
    while (!samerand(now)) {
        if (n >= limit) {
            n = -1;
            break;
        }
        randdraw();
        n++;
    }
    randtabpos = now.pos;
    randshift = now.shift;
    randxor = now.x;
    return n;
}

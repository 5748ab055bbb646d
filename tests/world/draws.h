// Counting the draws a rule takes from the table generator: remember the state, run the rule, then
// step a copy of the remembered state until it meets the current one.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "base/random.h"
#include "base/short.h"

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

// The k-th draw from now of GFARAND(n), the generator left where it was.
inline i32 ahead(i32 k, i32 n) {
    randstate s = saverand();
    for (i32 i = 0; i < k; i++) randdraw();
    i32 v = GFARAND(n);
    randtabpos = s.pos;
    randshift = s.shift;
    randxor = s.x;
    return v;
}

// Seeds the table generator with the first seed from 1 whose coming draws pass the test.
inline void seedwhere(const std::function<bool()>& ok) {
    for (u32 seed = 1; seed < 100000; seed++) {
        RANDOMIZE(seed);
        if (ok()) return;
    }
    FAIL() << "no seed found";
}

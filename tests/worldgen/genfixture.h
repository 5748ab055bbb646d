// A small world for the generator tests: the static tables, an empty grid, an empty army cache and
// mark map, fixed seeds of both generators, and a way to count the table draws a call made.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "base/short.h"
#include "world/squares.h"
#include "worldgen/worldparts.h"
#include "world/army.h"
#include "world/worldfixture.h"
#include "worldgen/markmap.h"

struct tablestate {
    i32 pos, shift;
    u32 xr;
    bool operator==(const tablestate&) const = default;
};
inline tablestate tablenow() { return {randtabpos, randshift, randxor}; }

// Table draws made since RANDOMIZE(seed) up to the state now, found by replaying; -1 past limit.
inline i64 drawssince(u32 seed, tablestate now, i64 limit = 3000000) {
    RANDOMIZE(seed);
    for (i64 k = 0; k <= limit; k++) {
        if (tablenow() == now) return k;
        randdraw();
    }
    return -1;
}

struct GenTest : WorldTest {
    static constexpr u32 SEED = 4711;
    void SetUp() override {
        WorldTest::SetUp();
        memset(armyhere, 0, sizeof armyhere);
        clearmapmarks();
        worldnorthpart = 25;
        worldsouthpart = 35;
        RANDOMIZE(SEED);
        realrandomizeseed(99);
    }
    static void put(i32 x, i32 y, i32 t) { square[x][y].tnr = static_cast<i16>(t); }
    static void fill(i32 x0, i32 y0, i32 w, i32 h, i32 t) {
        for (i32 x = x0; x < x0 + w; x++)
            for (i32 y = y0; y < y0 + h; y++) put(x, y, t);
    }
    // Draws made since SetUp (or the last RANDOMIZE(SEED)).
    static i64 draws() { return drawssince(SEED, tablenow()); }
};

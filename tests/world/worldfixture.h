// A small world for the game-state tests: the static tables prepared once (text-only, so no sprite
// archive is needed), an empty grid and planes laid out as the test asks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "world/players.h"
#include "world/squares.h"
#include "base/switches.h"
#include "world/ground.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/plane.h"

inline void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    switch_textonly = 0;
    done = true;
}

// Empties the grid, its items and the planes; then each addtestplane(w, h) adds a plane of terrain fill.
inline void resetworld() {
    resetterrain();
    resetunits();
    // No items lie on any square, as a new game starts (a conquest would hand them out).
    memset(itemhere, -1, sizeof itemhere);
    highestplane = -1;
    worldxsize = worldysize = 0;
}

inline i32 addtestplane(const char* name, i32 w, i32 h, i32 fill = 0) {
    i32 p = addplane(name, w, h);
    for (i32 x = plane[p].x; x < plane[p].x + w; x++)
        for (i32 y = 0; y < h; y++) square[x][y].tnr = static_cast<i16>(fill);
    return p;
}

struct WorldTest : ::testing::Test {
    void SetUp() override {
        preparetables();
        resetworld();
        for (int p = 0; p < MAXPLAYERS; p++) {
            cult[p].team = -1;
            controller[p] = -1;
        }
    }
};

// One-dimensional midpoint displacement.
#include <gtest/gtest.h>

#include <vector>

#include "base/short.h"
#include "worldgen/fractal.h"

namespace {

TEST(FractalTest, MidpointsBetweenTheEnds) {
    // Without amplitude every offset is 0 (the floor of 1 only adds noise of -1..1, truncated to 0
    // except for the rare draws of exactly 0 and 1), so the line falls evenly between its ends.
    realrandomizeseed(3);
    std::vector<i32> v(129, 0);
    v[0] = 0;
    v[128] = 1280;
    fraktalisera(v.data(), 0, 128, 0.0f, 0.5f);
    for (i32 i = 0; i <= 128; i++) EXPECT_NEAR(v[i], 10 * i, 1) << i;

    // With amplitude the offsets shrink by the decay at each level: the line stays within their sum.
    for (u32 seed = 1; seed <= 20; seed++) {
        realrandomizeseed(seed);
        std::vector<i32> w(500, 0);
        fraktalisera(w.data(), 0, 499, 6.0f, 0.75f);
        i32 lo = 0, hi = 0;
        for (i32 x : w) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        EXPECT_LE(hi, 6 * 4 + 10);
        EXPECT_GE(lo, -(6 * 4 + 10));
        EXPECT_GT(hi - lo, 0);
    }
}

}  // namespace

// Clock, table arctangent, integer helpers, sorts, the list store and the processor count.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "base/short.h"

namespace {

// Checks the base helpers against hand-worked values and slow reference loops. The fixture calls
// initshort once before its first test; after that the tests read program-wide state directly,
// such as the arctangent table, the list store and the memory counter. The list test builds each
// step on the store left by the one before, so its order matters, while the arithmetic tests stand
// alone.
struct MathsTest : ::testing::Test {
    static void SetUpTestSuite() { initshort(); }
};

// The table steps by 0.1: entry 10 is atan(1.0), entry 199 is atan(19.9). fast_atan interpolates
// linearly, so 0.05 gives half of atan(0.1), 0.0498343, not the true 0.0499584. Beyond the table
// it keeps the last entry, as 25 shows.
TEST_F(MathsTest, ArctangentTable) {
    EXPECT_FLOAT_EQ(atantab[10], 0.7853982f);
    EXPECT_FLOAT_EQ(atantab[199], 1.5205873f);
    struct Case {
        float t, want;
    } cases[] = {{1.0f, 0.7853982f},   {0.05f, 0.0498343f},   {25.0f, 1.5205873f},
                 {-1.0f, -0.7853982f}, {-25.0f, -1.5205873f}, {0.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(fast_atan(c.t), c.want, 2e-7) << c.t;
}

TEST_F(MathsTest, Angles) {
    EXPECT_NEAR(fast_angle(0, 0, 1, 1), 0.7853982f, 2e-7);
    // Straight up yields the table's last entry, not pi/2; just left of it the result is pi minus
    // that entry, about 1.62101.
    EXPECT_FLOAT_EQ(fast_angle(0, 0, 0, 1), 1.5205873f);
    EXPECT_NEAR(fast_angle(0, 0, -1, 1), 2.3561945f, 1e-6);
    EXPECT_EQ(fast_angle(0, 0, 1, -1), atan2f(-1.0f, 1.0f));
    EXPECT_NEAR(fast_angle(0, 0, -0.001f, 1), 1.6210053f, 1e-6);
}

// isqrt is the smallest whole number whose square is not below the value, for every value up to
// a few million and near the squares above.
TEST_F(MathsTest, IsqrtIsTheCeilingOfTheRoot) {
    auto ceilroot = [](std::int64_t v) {
        std::int64_t s = 0;
        while (s * s < v) s++;
        return s;
    };
    // The root only climbs as v grows, so no search restarts from zero. It is 64-bit because 46341
    // squared exceeds 32 bits.
    std::int64_t root = 0;
    for (std::int32_t v = 1; v <= 3000000; v++) {
        while (root * root < v) root++;
        ASSERT_EQ(isqrt(v), root) << v;
    }
    for (std::int64_t r = 46000; r <= 46340; r++)
        for (std::int64_t d = -1; d <= 1; d++) {
            const std::int64_t v = r * r + d;
            if (v > 2147483647) continue;
            ASSERT_EQ(isqrt(static_cast<std::int32_t>(v)), ceilroot(v)) << v;
        }
    EXPECT_EQ(isqrt(2147483647), 46341);
}

// ilog2 rounds up (3 gives 2), MOD keeps the dividend's sign, ICLAMP with crossed limits returns
// the lower limit (10 for 10 and 0), and IABS leaves INT32_MIN unchanged.
TEST_F(MathsTest, IntegerFunctions) {
    struct Case {
        std::int32_t got, want;
    } cases[] = {
        {isqrt(0), 0},
        {isqrt(1), 1},
        {isqrt(2), 2},
        {isqrt(624), 25},
        {isqrt(625), 25},
        {isqrt(626), 26},
        {isqrt(10000), 100},
        {isqrt(2147395600), 46340},
        {ilog2(1), 0},
        {ilog2(2), 1},
        {ilog2(3), 2},
        {ilog2(1024), 10},
        {ilog2(1025), 11},
        {ilog2(0x40000001), 32},
        {getbit(5, 0), 1},
        {getbit(5, 1), 0},
        {getbit(5, 2), 1},
        {getbit(-1, 31), 1},
        {MOD(-7, 3), -1},
        {MOD(7, 3), 1},
        {ICLAMP(5, 10, 0), 10},
        {ICLAMP(5, 0, 3), 3},
        {IABS(-4), 4},
        {IABS(INT32_MIN), INT32_MIN},
        {IMAX3(1, 9, 4), 9},
        {rotateleft10(0x200), 1},
        {rotateleft16(0x8001), 3},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    EXPECT_EQ(FMAX(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(FABS(-1.5f), 1.5f);
    std::int16_t a[4] = {1, 2, 3, 4};
    ARRAYFILL(a, 9, 3);
    EXPECT_EQ(a[2], 9);
    EXPECT_EQ(a[3], 4);
}

TEST_F(MathsTest, StableSorts) {
    std::int32_t k[] = {3, 1, 2}, c[] = {30, 10, 20};
    bubblesortlow_intint(k, c, 3);
    EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{10, 20, 30}));

    // This variant sorts downwards, and the two equal 3s must keep their companions 2 and 3 in
    // that order.
    std::int32_t k2[] = {1, 3, 3, 2}, c2[] = {1, 2, 3, 4};
    bubblesort_intint(k2, c2, 4);
    EXPECT_EQ(std::vector<int>(k2, k2 + 4), (std::vector<int>{3, 3, 2, 1}));
    EXPECT_EQ(std::vector<int>(c2, c2 + 4), (std::vector<int>{2, 3, 4, 1}));

    std::int32_t k3[] = {2, 1, 2, 1}, a3[] = {0, 1, 2, 3}, b3[] = {5, 6, 7, 8};
    bubblesortlow_intintint(k3, a3, b3, 4);
    EXPECT_EQ(std::vector<int>(a3, a3 + 4), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(std::vector<int>(b3, b3 + 4), (std::vector<int>{6, 8, 5, 7}));
    bubblesortlow_intintint(k3, nullptr, nullptr, 1);
}

TEST_F(MathsTest, ListStore) {
    resetlists(2, 3);
    EXPECT_EQ(pushlist(0, 7), 0);
    EXPECT_EQ(pushlist(0, 8), 1);
    EXPECT_EQ(pushlist(0, 9), 2);
    EXPECT_EQ(pushlist(0, 10), -1);
    EXPECT_EQ(poplist(0), 9);
    EXPECT_EQ(pushlist(2, 5), -1);
    EXPECT_EQ(usedlists(), 1);
    EXPECT_EQ(listsize(0), 2);
    EXPECT_EQ(listsize(5), -1);
    // The copy appends: list 1 takes 7 and 8, loses 8 to the pop, and two pushes then fill it to
    // its limit of 3.
    EXPECT_EQ(copylist(0, 1), 1);
    EXPECT_EQ(poplist(1), 8);
    EXPECT_EQ(pushlist(1, 1), 1);
    EXPECT_EQ(pushlist(1, 2), 2);
    EXPECT_EQ(copylist(0, 1), 0) << "a full target stops the copy";
    clearlist(1);
    EXPECT_EQ(poplist(1), -1);
    int u0 = mymemusage;
    resetlists(1, 10);
    // One list of 10 four-byte entries takes 40 bytes, and the two old lists of 3 entries give
    // back 12 each.
    EXPECT_EQ(mymemusage - u0, 40 - 2 * 12);
    resetlists(0, 0);
}

TEST_F(MathsTest, ClockAndSystem) {
    EXPECT_GT(clocktps, 0);
    std::uint32_t t0 = Timer();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unsigned subtraction stays right even if the counter wraps between the two readings.
    std::uint32_t dt = Timer() - t0;
    EXPECT_GE(dt, 19u);
    EXPECT_LT(dt, 2000u);
    EXPECT_GT(utimer(), 1700000000LL * 1000000);
    int cpus = NbrOfCpus();
    EXPECT_GE(cpus, 1);
    EXPECT_LE(cpus, 64);
    EXPECT_EQ(cpus, std::min<int>(64, static_cast<int>(std::thread::hardware_concurrency())));
}

}  // namespace

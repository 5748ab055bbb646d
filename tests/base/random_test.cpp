// The table generator reproduces the fixed table and the fixed draws; the dice draw in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/short.h"

namespace {

struct RandomTest : ::testing::Test {
    void SetUp() override {
        RANDOMIZE(0);
        randtabpos = 0;
        randshift = 0;
        randxor = 0;
    }
};

// Feeds the generator so that the next draws give the wanted rolls of an n-sided die.
// The table generator is deterministic, so instead we search for a seed whose draws fit.
std::uint32_t seedfor(const std::vector<int>& rolls, int n) {
    for (std::uint32_t seed = 0; seed < 2000000; seed++) {
        RANDOMIZE(seed);
        bool ok = true;
        for (int r : rolls) {
            if (static_cast<int>(randdraw() % static_cast<std::uint32_t>(n)) + 1 != r) {
                ok = false;
                break;
            }
        }
        if (ok) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

TEST_F(RandomTest, TableEqualsGlibcRandomAfterSrandom1) {
    srandom(1);
    for (int i = 0; i < RANDTAB_SIZE; i++) ASSERT_EQ(randtab[i], static_cast<std::uint32_t>(random())) << i;
    EXPECT_EQ(randtab[3], 1714636915u);
    EXPECT_EQ(randtab[496], 1900553541u);
    int bit30 = 0;
    for (std::uint32_t v : randtab) bit30 += (v >> 30) & 1;
    EXPECT_EQ(bit30, 257);
}

// The system generator gives what the C library's rand gives after the same seed (and before any
// seed, as after srand(1)), over many draws and seeds that reach the edges of the seeding.
#ifdef __GLIBC__
TEST_F(RandomTest, SystemGeneratorFollowsTheLibrarysRand) {
    // Only a fresh process has a generator nobody drew from or seeded: the unseeded draws are
    // checked in one (the child runs the program again up to here), whatever ran before this test.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            srand(1);
            for (int i = 0; i < 1000; i++)
                if (sysranddraw() != rand()) _exit(1);
            _exit(0);
        },
        testing::ExitedWithCode(0), "")
        << "unseeded";
    GTEST_FLAG_SET(death_test_style, style);
    const std::uint32_t seeds[] = {0u,          1u,          2u,          77u,         127773u,
                                   2147483646u, 2147483647u, 2147483648u, 0xfffffffeu, 0xffffffffu};
    for (std::uint32_t seed : seeds) {
        srand(seed);
        realrandomizeseed(seed);
        for (int i = 0; i < 20000; i++) ASSERT_EQ(sysranddraw(), rand()) << "seed " << seed << ", draw " << i;
        const int n[] = {1, 2, 7, 100, 1000003};
        for (int k : n) {
            ASSERT_EQ(realrand(k), rand() % k) << "seed " << seed << ", n " << k;
        }
        EXPECT_EQ(frand(), static_cast<float>(rand() * (1.0 / 2147483647.0)));
    }
    EXPECT_EQ(realrand(0), 0);
    EXPECT_EQ(realrand(-5), 0);
}
#endif

TEST_F(RandomTest, FixedDrawsAfterSeeds) {
    RANDOMIZE(0);
    EXPECT_EQ(randdraw(), 3951773031u);
    EXPECT_EQ(randdraw(), 2994414534u);
    EXPECT_EQ(randdraw(), 1681692777u);

    struct Case {
        std::uint32_t seed;
        std::vector<int> gfarand100;
    } cases[] = {{0, {31, 34, 77, 63, 93}}, {12345, {32, 66, 57, 18, 30}}};
    for (const Case& c : cases) {
        RANDOMIZE(c.seed);
        for (int want : c.gfarand100) EXPECT_EQ(GFARAND(100), want) << "seed " << c.seed;
    }

    RANDOMIZE(12345);
    EXPECT_EQ(randtabpos, 57);
    EXPECT_EQ(randshift, 12);
    EXPECT_EQ(randxor, 12345u);
    for (int want : {1, 5, 4, 3, 1, 2, 5, 3}) EXPECT_EQ(die(6), want);
}

TEST_F(RandomTest, UnseededStartsAtZero) {
    for (int want : {31, 534, 777}) EXPECT_EQ(GFARAND(1000), want);
}

TEST_F(RandomTest, PositionAndShiftWrap) {
    RANDOMIZE(511);
    EXPECT_EQ(randtabpos, 11);
    RANDOMIZE(499);
    EXPECT_EQ(randtabpos, 499);
    EXPECT_EQ(randshift, 0);
    randdraw();
    EXPECT_EQ(randtabpos, 0);
    EXPECT_EQ(randshift, 1);
    // A full cycle of shifts adds 4129 to the XOR word.
    RANDOMIZE(0);
    for (int i = 0; i < 15000; i++) randdraw();
    EXPECT_EQ(randtabpos, 0);
    EXPECT_EQ(randshift, 0);
    EXPECT_EQ(randxor, 4129u);
}

TEST_F(RandomTest, DegenerateArgumentsDoNotDraw) {
    RANDOMIZE(777);
    struct Case {
        int got, want;
    } cases[] = {{GFARAND(1), 0},  {GFARAND(0), 0}, {GFARAND(-5), 0},     {die(1), 1},         {die(0), 1},
                 {funnydie(1), 1}, {halfdie(1), 1}, {funnydie(0), 0},     {halfdie(0), 0},     {dice(6, 0), 0},
                 {dice(6, -3), 0}, {dice(1, 5), 5}, {funnydice(6, 0), 0}, {halfdice(6, -1), 0}};
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(randtabpos, static_cast<int>((777u & 511) % 500));
    EXPECT_EQ(randshift, 0);
}

TEST_F(RandomTest, OpenEndedAndHalfDice) {
    struct Case {
        std::vector<int> rolls;
        int funny, half;
    } cases[] = {
        {{4}, 4, 4},
        {{6, 3}, 8, 4},
        {{6, 6, 2}, 12, 6},
        {{6, 4}, 9, 6},
    };
    for (const Case& c : cases) {
        std::uint32_t seed = seedfor(c.rolls, 6);
        RANDOMIZE(seed);
        EXPECT_EQ(funnydie(6), c.funny);
        std::int32_t pos = randtabpos;
        RANDOMIZE(seed);
        EXPECT_EQ(halfdie(6), c.half);
        EXPECT_EQ(randtabpos, pos) << "both dice take the same draws";
    }
}

TEST_F(RandomTest, DiceSumDrawsInOrder) {
    RANDOMIZE(4242);
    int sum = 0;
    for (int i = 0; i < 10; i++) sum += die(6);
    RANDOMIZE(4242);
    EXPECT_EQ(dice(6, 10), sum);
    RANDOMIZE(99);
    int p = peekrand(50);
    EXPECT_EQ(randtabpos, 99);
    EXPECT_EQ(GFARAND(50), p);
}

TEST_F(RandomTest, FixFrandEnds) {
    // Find table draws whose remainders mod 50001 are 0 and 50000 by walking the generator.
    bool sawzero = false, sawone = false;
    RANDOMIZE(0);
    for (int i = 0; i < 2000000 && !(sawzero && sawone); i++) {
        std::int32_t pos = randtabpos, shift = randshift;
        std::uint32_t x = randxor;
        std::uint32_t v = randdraw();
        randtabpos = pos;
        randshift = shift;
        randxor = x;
        float f = fixfrand();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        if (v % 50001 == 0) {
            EXPECT_EQ(f, 0.0f);
            sawzero = true;
        }
        if (v % 50001 == 50000) {
            EXPECT_EQ(f, 1.0f);
            sawone = true;
        }
    }
    EXPECT_TRUE(sawzero && sawone);
}

TEST_F(RandomTest, SystemGeneratorAndSleep) {
    srand(5);
    int first = rand();
    srand(5);
    EXPECT_EQ(realrand(0), 0);
    EXPECT_EQ(realrand(-3), 0);
    EXPECT_EQ(rand(), first) << "realrand(0) must not call rand";
    realrandomizeseed(77);
    int a = realrand(1000);
    realrandomizeseed(77);
    EXPECT_EQ(realrand(1000), a);
    float f = frand();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);

    std::uint32_t t0 = Timer();
    SLEEP(-5);
    EXPECT_LT(Timer() - t0, 50u);
    SLEEP(30);
    EXPECT_GE(Timer() - t0, 29u);
}

// DVH4_SEED fixes the start seeds: one number seeds both generators, "N,M" the system generator
// with N and the table generator with M, as a clock-seeded run draws them apart.
TEST_F(RandomTest, StartSeedsComeFromTheEnvironment) {
    struct seedcase {
        const char* env;
        std::uint32_t sys, table;
    };
    for (const seedcase& c :
         {seedcase{"7", 7, 7}, seedcase{"12345,678901", 12345, 678901}, seedcase{"4000000000,3", 4000000000u, 3}}) {
        SCOPED_TRACE(c.env);
        setenv("DVH4_SEED", c.env, 1);
        realrandomize();
        randomize();
        EXPECT_EQ(startseeds[0], c.sys);
        EXPECT_EQ(startseeds[1], c.table);
        const sysrandstate sys = sysrand;
        const std::int32_t pos = randtabpos, shift = randshift;
        const std::uint32_t x = randxor;
        realrandomizeseed(c.sys);
        RANDOMIZE(c.table);
        EXPECT_TRUE(sys == sysrand);
        EXPECT_EQ(pos, randtabpos);
        EXPECT_EQ(shift, randshift);
        EXPECT_EQ(x, randxor);
    }
    unsetenv("DVH4_SEED");
}

}  // namespace

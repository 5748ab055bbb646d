// The random height board: cells and their bounds, hills and hollows, the covering hills and the
// bonus clusters, the sea level by share, the blends and the lowered coasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/random.h"
#include "digest.h"
#include "genfixture.h"
#include "worldgen/randboard.h"

namespace {

struct RandBoardTest : GenTest {
    void TearDown() override { DeinitRandboard(); }
};

// Share of every eighth cell in each direction of a field strictly below the level.
float sampledshare(const std::vector<float>& f, i32 w, i32 d, float sealevel) {
    i32 below = 0, all = 0;
    for (i32 y = 0; y < d; y += 8)
        for (i32 x = 0; x < w; x += 8) {
            all++;
            below += f[y * w + x] < sealevel;
        }
    return static_cast<float>(below) / static_cast<float>(all);
}

float lowestof(const std::vector<float>& f) {
    float m = 999999.0f;
    for (float v : f) m = std::min(m, v);
    return m;
}

TEST_F(RandBoardTest, CellsAndTheirBounds) {
    EXPECT_DEATH(GetLevel(0, 0), "GetLevel: init randboard first");
    EXPECT_DEATH(PutLevel(0, 0, 1.0f), "PutLevel: init randboard first");
    EXPECT_DEATH(InitRandboard(0, 5, 100.0f, 1.0f), "InitRandboard, bad!");
    EXPECT_DEATH(InitRandboard(5, -1, 100.0f, 1.0f), "InitRandboard, bad!");
    EXPECT_DEATH(InitRandboard(100000, 100000, 100.0f, 1.0f), "InitRandboard, bad!");

    InitRandboard(10, 8, 100.0f, 0.3f);
    EXPECT_EQ(draws(), 80);  // one per cell
    for (i32 y = 0; y < 8; y++)
        for (i32 x = 0; x < 10; x++) {
            EXPECT_GE(GetLevel(x, y), 99.85f - 1e-4f);
            EXPECT_LE(GetLevel(x, y), 100.15f + 1e-4f);
        }
    for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, 8}, {0, -1}}) EXPECT_EQ(GetLevel(x, y), 100.0f);
    PutLevel(3, 4, 7.0f);
    PutLevel(10, 4, 7.0f);  // outside: dropped
    EXPECT_EQ(GetLevel(3, 4), 7.0f);
    EXPECT_EQ(level[4 * 10 + 3], 7.0f);

    // Without a mid level the cells are defined (0) and nothing is drawn.
    RANDOMIZE(SEED);
    InitRandboard(6, 6, -1.0f, 0.3f);
    EXPECT_EQ(draws(), 0);
    for (i32 i = 0; i < 36; i++) EXPECT_EQ(level[i], 0.0f);
    DeinitRandboard();
    EXPECT_EQ(level, nullptr);
    EXPECT_EQ(newwidth, 6);
    EXPECT_EQ(newmidlevel, -1.0f);
}

TEST_F(RandBoardTest, HillsAreParaboloids) {
    InitRandboard(21, 21, 0.0f, 0.0f);
    std::vector<u16> mask(21 * 21, 0);
    CreateTop(10, 10, 5, 8.0f, mask.data());
    for (i32 y = 0; y < 21; y++) {
        for (i32 x = 0; x < 21; x++) {
            i32 d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
            float want = d2 >= 25 ? 0.0f : (25.0f - static_cast<float>(d2)) / 25.0f * 8.0f;
            EXPECT_FLOAT_EQ(GetLevel(x, y), want) << x << "," << y;
            EXPECT_EQ(mask[y * 21 + x], want > 0.5f ? 1 : 0) << x << "," << y;
        }
    }
    EXPECT_FLOAT_EQ(GetLevel(13, 10), 5.12f);

    // A hollow digs and marks nothing; a hill of radius 1 is its centre cell; one of radius 0
    // adds nothing at all; hills over the edge are cut off.
    InitRandboard(21, 21, 0.0f, 0.0f);
    std::fill(mask.begin(), mask.end(), 0);
    CreateTop(5, 5, 3, -4.0f, mask.data());
    CreateTop(15, 15, 1, 2.0f, mask.data());
    CreateTop(10, 2, 0, 9.0f, mask.data());
    CreateTop(0, 20, 4, 16.0f, nullptr);
    EXPECT_FLOAT_EQ(GetLevel(5, 5), -4.0f);
    EXPECT_FLOAT_EQ(GetLevel(15, 15), 2.0f);
    EXPECT_EQ(mask[15 * 21 + 15], 1);
    EXPECT_FLOAT_EQ(GetLevel(0, 20), 16.0f);
    EXPECT_FLOAT_EQ(GetLevel(3, 20), 7.0f);
    i32 marked = 0;
    for (i32 i = 0; i < 21 * 21; i++) {
        marked += mask[i];
        EXPECT_TRUE(std::isfinite(level[i]));
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(GetLevel(14, 15), 0.0f);
    EXPECT_EQ(GetLevel(10, 2), 0.0f);
}

TEST_F(RandBoardTest, CoveringHillsHalveTheirRadiusAndQuadrupleTheirCount) {
    InitRandboard(40, 30, 50.0f, 0.0f);
    RANDOMIZE(SEED);
    static i32 lastpass, calls;
    lastpass = calls = 0;
    CreateMountains(0.3f, [](i32 p) {
        lastpass = p;
        calls++;
    });
    // Radii 20, 10, 5, 2, 1: 1 + 4 + 16 + 64 + 256 hills of three draws each.
    EXPECT_EQ(calls, 341);
    EXPECT_EQ(lastpass, 44);
    EXPECT_EQ(draws(), 3 * 341);
    const float bound = (20 + 10 + 5 + 2 + 1) * 0.3f;
    for (i32 i = 0; i < 40 * 30; i++) EXPECT_LE(std::fabs(level[i] - 50.0f), bound);
}

TEST_F(RandBoardTest, BonusClusters) {
    InitRandboard(40, 40, 0.0f, 0.0f);
    std::vector<u16> mask(40 * 40, 0);
    RANDOMIZE(SEED);
    BonusHill(20, 20, 1, mask.data(), 0.2f);  // a single hill: no scatter draws, one height
    EXPECT_EQ(draws(), 1);
    for (i32 i = 0; i < 40 * 40; i++)
        if (i != 20 * 40 + 20) {
            EXPECT_EQ(level[i], 0.0f);
        }

    // Radius 8: 1 hill of 8 unscattered, then 3 of 4, 9 of 2 and 27 of 1 scattered (three draws).
    InitRandboard(40, 40, 0.0f, 0.0f);
    RANDOMIZE(SEED);
    BonusHill(20, 20, 8, mask.data(), 0.2f);
    EXPECT_EQ(draws(), 1 + 3 * (3 + 9 + 27));
    for (i32 y = 0; y < 40; y++)
        for (i32 x = 0; x < 40; x++)
            if (IABS(x - 20) > 8 || IABS(y - 20) > 8) {
                EXPECT_EQ(GetLevel(x, y), 0.0f);
                EXPECT_EQ(mask[y * 40 + x], 0);
            }
}

TEST_F(RandBoardTest, SeaLevelIsTheFirstWholeStepReachingTheShare) {
    // A small board samples only (0, 0): the share jumps from 0 to 1 as the level passes it.
    std::vector<float> f(8 * 8);
    float sl = 0.0f;
    CreateRandomHeights(8, 8, f.data(), 100.0f, 0.3f, 2, 0.2f, 0, 0.35f, &sl, nullptr, nullptr);
    EXPECT_LT(f[0], sl);
    EXPECT_GE(f[0], sl - 1.0f);
    float k = sl - (lowestof(f) + 0.5f);
    EXPECT_FLOAT_EQ(k, std::round(k));

    // A share above 1 is never reached: the search ends with every sample below.
    std::vector<float> g(16 * 16);
    CreateRandomHeights(16, 16, g.data(), 100.0f, 0.3f, 1, 0.2f, 0, 2.0f, &sl, nullptr, nullptr);
    EXPECT_EQ(sampledshare(g, 16, 16, sl), 1.0f);
    EXPECT_GE(sampledshare(g, 16, 16, sl - 1.0f), 0.0f);
    EXPECT_LT(sampledshare(g, 16, 16, sl - 1.0f), 1.0f);

    EXPECT_DEATH(CreateRandomHeights(8, 8, nullptr, 100.0f, 0.3f, 0, 0.2f, 0, 0.35f, &sl, nullptr, nullptr),
                 "CRH: bad array");
    EXPECT_DEATH(CreateRandomHeights(8, 8, f.data(), 100.0f, 0.3f, 0, 0.2f, 1, 0.35f, nullptr, nullptr, nullptr),
                 "sealevel null");
}

TEST_F(RandBoardTest, BlendsJoinOppositeEdges) {
    const i32 w = 40, d = 30;
    std::vector<float> f(w * d);
    CreateRandomHeights(w, d, f.data(), 100.0f, 0.3f, 6, 0.2f, 2, 0.35f, nullptr, nullptr, nullptr);
    for (i32 x = 0; x < w; x++) EXPECT_EQ(f[x], f[(d - 1) * w + x]) << x;
    CreateRandomHeights(w, d, f.data(), 100.0f, 0.3f, 6, 0.2f, 4, 0.35f, nullptr, nullptr, nullptr);
    for (i32 y = 0; y < d; y++) EXPECT_EQ(f[y * w], f[y * w + w - 1]) << y;
}

// The board main-plane creation asks for a 50 x 36 world, with fixed seeds of both generators.
struct MainBoardTest : RandBoardTest {
    static constexpr i32 W = 400, D = 288;
    std::vector<float> field = std::vector<float>(W * D);
    std::vector<u16> mask = std::vector<u16>(W * D, 0);
    float sealevel = 0.0f;
    void make(i32 flags) {
        RANDOMIZE(SEED);
        realrandomizeseed(99);
        CreateRandomHeights(W, D, field.data(), 100.0f, 0.3f, (W * D) / 200, 0.2f, flags, 0.35f, &sealevel, mask.data(),
                            nullptr);
    }
};

TEST_F(MainBoardTest, SeaLandsOnItsShareAndBonusHillsOnTheMiddle) {
    make(0);
    // Sea: the first whole step above the lowest cell with 35 % of the samples below it.
    EXPECT_GE(sampledshare(field, W, D, sealevel), 0.35f);
    EXPECT_LT(sampledshare(field, W, D, sealevel - 1.0f), 0.35f);
    float k = sealevel - (lowestof(field) + 0.5f);
    EXPECT_FLOAT_EQ(k, std::round(k));
    // Relief: every cell a number, and hills and hollows of some height.
    float lo = 1e9f, hi = -1e9f;
    for (float v : field) {
        ASSERT_TRUE(std::isfinite(v));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi - lo, 20.0f);
    // Hills: the bonus clusters raise only the middle of the field (centres in the middle 80 %,
    // radii up to a tenth of the shorter side).
    i32 marked = 0;
    for (i32 y = 0; y < D; y++)
        for (i32 x = 0; x < W; x++) {
            if (!mask[y * W + x]) continue;
            marked++;
            EXPECT_GE(x, W / 10 - D / 10);
            EXPECT_LE(x, W / 10 + (W * 8) / 10 + D / 10);
        }
    EXPECT_GT(marked, W * D / 20);
}

// Table draws of one bonus cluster of the radius: per level one hill of radius r, then three times
// as many of half the radius, each drawing its scatter (when the scatter square has room) and its
// height.
i64 clusterdraws(i32 radius) {
    i64 n = 0, count = 1;
    i32 r = radius;
    do {
        n += count * ((radius - r >= 2 ? 2 : 0) + 1);
        r /= 2;
        count *= 3;
    } while (r > 0);
    return n;
}

// Mountains: 1 hill of radius 200, 4 of 100, ... 16,384 of radius 1; hills: 576 bonus clusters,
// each with one radius from the system generator. Every draw of both generators is accounted for.
TEST_F(MainBoardTest, EveryCoveringHillAndBonusClusterIsDrawn) {
    make(0);
    const i32 next = sysranddraw();
    realrandomizeseed(99);
    i64 want = W * D + 3 * (1 + 4 + 16 + 64 + 256 + 1024 + 4096 + 16384);
    for (i32 i = 0; i < (W * D) / 200; i++) {
        float f = frand();
        want += 2 + clusterdraws(static_cast<i32>(D * (f * 0.09 + 0.01)));
    }
    EXPECT_EQ(sysranddraw(), next) << "one system draw per bonus cluster";
    make(0);
    EXPECT_EQ(draws(), want);
}

// CreateTop as its formula reads: every cell of the clamped square gets (r2 - d2) / r2 x height
// with d2 capped at r2, and the mask (if any) where that is above 0.5.
void referencetop(std::vector<float>& f, u16* mask, i32 w, i32 d, i32 x, i32 y, i32 radius, float height) {
    i32 y0 = std::clamp(y - radius, 0, d - 1), y1 = std::clamp(y + radius, 0, d - 1);
    i32 x0 = std::clamp(x - radius, 0, w - 1), x1 = std::clamp(x + radius, 0, w - 1);
    const float r2 = static_cast<float>(radius * radius);
    for (i32 cy = y0; cy <= y1; cy++)
        for (i32 cx = x0; cx <= x1; cx++) {
            float d2 = static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (d2 > r2) d2 = r2;
            const float add = (r2 - d2) / r2 * height;
            f[cy * w + cx] = f[cy * w + cx] + add;
            if (mask && add > 0.5f) mask[cy * w + cx] = 1;
        }
}

// Hills of every size, some reaching past the board or lying wholly off it, on a board of noise,
// every other one without a mask: the tables of falloffs and shares and the cells inside the
// radius give the formula's floats to the bit.
TEST_F(RandBoardTest, HillsAddTheFloatsOfTheirFormula) {
    const i32 w = 700, d = 300;
    RANDOMIZE(SEED);
    InitRandboard(w, d, 100.0f, 0.06f);
    std::vector<float> want(static_cast<size_t>(w) * d);
    for (i32 y = 0; y < d; y++)
        for (i32 x = 0; x < w; x++) want[y * w + x] = GetLevel(x, y);
    std::vector<u16> wantmask(want.size(), 0), gotmask(want.size(), 0);
    const i32 radii[] = {1, 2, 3, 4, 5, 7, 9, 16, 17, 32, 33, 40, 255, 256, 257, 300, 350};
    constexpr i32 kinds = sizeof radii / sizeof radii[0];
    for (i32 i = 0; i < 40 * kinds; i++) {
        const i32 r = radii[i % kinds];
        const bool masked = (i / kinds) % 2 == 0;
        const i32 x = GFARAND(w + 2 * r) - r, y = GFARAND(d + 2 * r) - r;
        const float h = (fixfrand() - 0.5f) * 0.6f * static_cast<float>(r);
        CreateTop(x, y, r, h, masked ? gotmask.data() : nullptr);
        referencetop(want, masked ? wantmask.data() : nullptr, w, d, x, y, r, h);
    }
    CreateTop(-500, 20, 30, 5.0f, gotmask.data());  // wholly off the board
    referencetop(want, wantmask.data(), w, d, -500, 20, 30, 5.0f);
    // Clear of the sides but touching the first, the last and the bottom row.
    for (auto [x, y, r] : {std::tuple{31, 0, 32}, {w - 32, d - 1, 32}, {4, d - 1, 5}, {w - 3, d - 3, 3}}) {
        CreateTop(x, y, r, -2.5f, nullptr);
        referencetop(want, nullptr, w, d, x, y, r, -2.5f);
    }
    i32 differ = 0;
    for (i32 y = 0; y < d; y++)
        for (i32 x = 0; x < w; x++) {
            float got = GetLevel(x, y);
            differ += memcmp(&got, &want[y * w + x], sizeof got) != 0 || gotmask[y * w + x] != wantmask[y * w + x];
        }
    EXPECT_EQ(differ, 0);
}

// The driver adds its hills in batches, band by band, four or eight cells at a time; the board and the
// mask must be those of the same hills added one at a time, to the last bit.
TEST_F(MainBoardTest, TheBoardIsThatOfItsHillsAddedOneByOne) {
    struct Case {
        i32 w, d;
        u32 seed;
        bool masked;
    } cases[] = {{W, D, 1, true}, {W, D, 7, false}, {632, 488, 3, true}, {632, 488, 4, false}, {90, 40, 5, false}};
    for (const Case& c : cases) {
        const i32 hills = (c.w * c.d) / 200;
        std::vector<float> got(static_cast<size_t>(c.w) * c.d);
        std::vector<u16> gotmask(got.size(), 0), wantmask(got.size(), 0);
        RANDOMIZE(c.seed);
        realrandomizeseed(c.seed);
        CreateRandomHeights(c.w, c.d, got.data(), 100.0f, 0.3f, hills, 0.2f, 0, 0.35f, nullptr,
                            c.masked ? gotmask.data() : nullptr, nullptr);
        // The same draws, each hill added as it is drawn.
        RANDOMIZE(c.seed);
        realrandomizeseed(c.seed);
        InitRandboard(c.w, c.d, 100.0f, static_cast<float>(0.3f * 0.2));
        CreateMountains(0.3f, nullptr);
        for (i32 i = 0; i < hills; i++) {
            i32 bx = GFARAND(static_cast<i32>(c.w * 0.8));
            i32 by = GFARAND(static_cast<i32>(c.d * 0.8));
            float f = frand();
            BonusHill(static_cast<i32>(c.w * 0.1 + bx), static_cast<i32>(c.d * 0.1 + by),
                      static_cast<i32>(std::min(c.w, c.d) * (f * 0.09 + 0.01)), c.masked ? wantmask.data() : nullptr,
                      0.2f);
        }
        i32 differ = 0;
        for (i32 y = 0; y < c.d; y++)
            for (i32 x = 0; x < c.w; x++) {
                float want = GetLevel(x, y), have = got[y * c.w + x];
                differ += memcmp(&want, &have, sizeof want) != 0 || gotmask[y * c.w + x] != wantmask[y * c.w + x];
            }
        EXPECT_EQ(differ, 0) << c.w << " x " << c.d << " seed " << c.seed;
        DeinitRandboard();
    }
}

TEST_F(MainBoardTest, CoastsAreLoweredBelowTheSea) {
    make(1);
    for (i32 x = 0; x < W; x++) {
        EXPECT_LE(field[x], sealevel - 3.0f + 1e-3f) << "north " << x;
        EXPECT_LT(field[(D - 1) * W + x], sealevel) << "south " << x;
    }
    for (i32 y = 0; y < D; y++) {
        EXPECT_LE(field[y * W], sealevel - 3.0f + 1e-3f) << "west " << y;
        EXPECT_LT(field[y * W + W - 1], sealevel) << "east " << y;
    }
    // The middle keeps land.
    i32 land = 0;
    for (i32 y = D / 3; y < 2 * D / 3; y++)
        for (i32 x = W / 3; x < 2 * W / 3; x++) land += field[y * W + x] >= sealevel;
    EXPECT_GT(land, 0);
}

TEST_F(RandBoardTest, LevellingAnArea) {
    InitRandboard(20, 20, 10.0f, 0.0f);
    i32 big = -1;
    LevelArea(5, 5, 8, 8, 1.0f, &big, 1.0f);
    EXPECT_EQ(big, 0);
    EXPECT_FLOAT_EQ(GetLevel(6, 6), 10.0f);
    PutLevel(8, 8, 30.0f);
    LevelArea(5, 5, 8, 8, 1.0f, &big, 1.0f);
    EXPECT_EQ(big, 1);
    const float mean = 10.0f + 20.0f / 64.0f;
    EXPECT_NEAR(GetLevel(8, 8), mean + 1.0f, 0.3f);  // clipped to the tolerance above the surface
    EXPECT_NEAR(GetLevel(6, 6), 10.0f, 1e-4f);       // within a quarter of the tolerance: kept
}

}  // namespace

namespace {

// A board made from seed: its floats, mask (when masked) and sea level (when asked for), with both
// generators' states after it.
u64 boarddigest(i32 w, i32 d, i32 flags, bool masked, bool sea, u32 seed) {
    std::vector<float> field(static_cast<size_t>(w) * d);
    std::vector<u16> mask(masked ? field.size() : 0, 0);
    float sealevel = 0.0f;
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    CreateRandomHeights(w, d, field.data(), 100.0f, 0.3f, (w * d) / 200, 0.2f, flags, 0.35f, sea ? &sealevel : nullptr,
                        masked ? mask.data() : nullptr, nullptr);
    digest g;
    g.bytes(field.data(), field.size() * sizeof(float));
    g.bytes(mask.data(), mask.size() * sizeof(u16));
    g.add(sealevel);
    g.add(randtabpos);
    g.add(randshift);
    g.add(randxor);
    g.add(sysranddraw());
    return g.h;
}

// Whole boards of fixed seeds reduced to a digest of every float, the mask, the sea level and
// where both generators stand: the board of the largest world and of the dialog's largest as
// main-plane creation asks for them, and smaller ones with the blends, the mask and no sea level.
TEST_F(RandBoardTest, FixedSeedBoardsAreUnchanged) {
    struct boardcase {
        i32 w, d, flags;
        bool masked, sea;
        u32 seed;
        u64 want;
    };
    constexpr boardcase cases[] = {
        {752, 1216, 1, false, true, 1u, 0xec894a9d8018b1bdull}, {752, 1216, 1, false, true, 11u, 0xf9ec281f797186e5ull},
        {632, 488, 1, false, true, 3u, 0xaebb01bcb191458cull},  {632, 488, 1, true, true, 4u, 0x3ea0526b4ae4ed0full},
        {400, 288, 7, true, true, 5u, 0x22c4d3f6727b51e4ull},   {300, 500, 2, true, false, 6u, 0xcb217021fb7a05b1ull},
        {500, 300, 4, false, false, 7u, 0xe54ceed97b684125ull}, {90, 40, 0, true, true, 8u, 0xac04f8c082a54da3ull},
        {40, 90, 3, false, true, 9u, 0x1ebbfbfdbf3e8e0eull},
    };
    for (const boardcase& c : cases) {
        const u64 h = boarddigest(c.w, c.d, c.flags, c.masked, c.sea, c.seed);
        EXPECT_EQ(h, c.want) << c.w << " x " << c.d << " flags " << c.flags << " seed " << c.seed << ": 0x" << std::hex
                             << h;
    }
}

// The eight-lane way (AVX2) and the four-lane way every x86-64 has make the same boards, float for
// float, hollows, mask and draws included: widths that are and are not whole groups of eight, and
// hills that reach over the sides.
TEST_F(RandBoardTest, BothLaneWidthsMakeTheSameBoards) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2: both runs would take the 4-lane way";
    struct boardcase {
        i32 w, d, flags;
        bool masked;
        u32 seed;
    };
    constexpr boardcase cases[] = {
        {632, 488, 1, false, 3u}, {632, 488, 1, true, 4u}, {400, 288, 7, true, 5u},
        {90, 40, 0, true, 8u},    {41, 90, 3, false, 9u},  {13, 7, 1, true, 10u},
    };
    auto board = [](const boardcase& c) { return boarddigest(c.w, c.d, c.flags, c.masked, true, c.seed); };
    for (const boardcase& c : cases) {
        randboardlanes = 8;
        const u64 wide = board(c);
        randboardlanes = 4;
        const u64 narrow = board(c);
        randboardlanes = 8;
        EXPECT_EQ(wide, narrow) << c.w << " x " << c.d << " flags " << c.flags << " seed " << c.seed;
    }
}

// The states heightboarddraws gives for a board equal the states the real board leaves, for both
// generators and field by field: boards of one cell and of sides below the scatter's range of 2,
// bonus clusters of radius 0 to the dialog's largest, no noise (midlevel -1), no clusters, every
// flag, and many seeds of each.
TEST_F(RandBoardTest, TheDrawsOfABoardAreKnownWithoutBuildingIt) {
    struct drawcase {
        i32 w, d, bonushills, flags;
        float midlevel;
        i32 seeds;
    };
    constexpr drawcase cases[] = {
        {1, 1, 3, 0, 100.0f, 4},        {2, 1, 2, 0, 100.0f, 4},    {1, 9, 5, 0, 100.0f, 4},
        {3, 3, 4, 1, 100.0f, 6},        {13, 7, 6, 1, 100.0f, 8},   {40, 90, 18, 3, 100.0f, 12},
        {90, 40, 18, 4, -1.0f, 12},     {120, 80, 0, 1, 100.0f, 3}, {200, 260, 260, 7, 100.0f, 12},
        {632, 488, 1541, 1, 100.0f, 3},
    };
    for (const drawcase& c : cases) {
        for (i32 k = 0; k < c.seeds; k++) {
            const u32 seed = 1000u * static_cast<u32>(c.w) + 7u * static_cast<u32>(k) + 1u;
            RANDOMIZE(seed);
            realrandomizeseed(seed ^ 0x5a5au);
            randtabstate table = randnow();
            sysrandstate sys = sysrand;
            const heightsetup s{c.w, c.d, c.midlevel, 0.3f, c.bonushills, 0.2f, c.flags, 0.35f, true};
            heightboarddraws(s, table, sys);
            std::vector<float> field(static_cast<size_t>(c.w) * c.d);
            float sealevel = 0.0f;
            CreateRandomHeights(c.w, c.d, field.data(), c.midlevel, 0.3f, c.bonushills, 0.2f, c.flags, 0.35f, &sealevel,
                                nullptr, nullptr);
            const std::string what =
                std::to_string(c.w) + " x " + std::to_string(c.d) + " seed " + std::to_string(seed);
            EXPECT_EQ(table.pos, randtabpos) << what;
            EXPECT_EQ(table.shift, randshift) << what;
            EXPECT_EQ(table.mask, randxor) << what;
            EXPECT_EQ(sys.f, sysrand.f) << what;
            EXPECT_EQ(sys.b, sysrand.b) << what;
            for (i32 i = 0; i < 31; i++) EXPECT_EQ(sys.r[i], sysrand.r[i]) << what << " r[" << i << "]";
        }
    }
}

// A board built apart (here and on another thread) is CreateRandomHeights's board from the same
// states: every float, the sea level, both generators after it and the log lines; and building it
// changes none of the globals. A board told to stop gives up unfinished.
TEST_F(RandBoardTest, ABoardBuiltApartIsTheOneBoardsBoard) {
    struct apartcase {
        i32 w, d, flags;
        bool sea;
        u32 seed;
    };
    constexpr apartcase cases[] = {
        {632, 488, 1, true, 11u},
        {400, 288, 7, true, 5u},
        {300, 500, 6, false, 6u},
        {13, 7, 1, true, 10u},
    };
    const auto logged = [](auto&& make) {
        const i32 saved = dbglevel;
        dbglevel = 1;
        testing::internal::CaptureStdout();
        make();
        dbglevel = saved;
        return testing::internal::GetCapturedStdout();
    };
    for (const apartcase& c : cases) {
        const std::string what = std::to_string(c.w) + " x " + std::to_string(c.d) + " seed " + std::to_string(c.seed);
        const heightsetup s{c.w, c.d, 100.0f, 0.3f, (c.w * c.d) / 200, 0.2f, c.flags, 0.35f, c.sea};
        RANDOMIZE(c.seed);
        realrandomizeseed(c.seed);
        const randtabstate table = randnow();
        const sysrandstate sys = sysrand;
        std::vector<float> field(static_cast<size_t>(c.w) * c.d);
        float sealevel = 0.0f;
        const std::string onelog = logged([&] {
            CreateRandomHeights(c.w, c.d, field.data(), 100.0f, 0.3f, s.bonushills, 0.2f, c.flags, 0.35f,
                                c.sea ? &sealevel : nullptr, nullptr, nullptr);
        });
        const randtabstate tableafter = randnow();
        const sysrandstate sysafter = sysrand;

        // Elsewhere the globals stand on: a board apart must leave them there.
        RANDOMIZE(99u);
        realrandomizeseed(98u);
        const randtabstate othertable = randnow();
        const sysrandstate othersys = sysrand;
        newwidth = 17;
        newdepth = 19;
        for (bool onthread : {false, true}) {
            heightboard b;
            makeheightboard(b, s);
            b.table = table;
            b.sys = sys;
            if (onthread)
                std::thread([&b] { buildheightboard(b); }).join();
            else
                buildheightboard(b);
            const std::string where = what + (onthread ? " on a thread" : " here");
            EXPECT_TRUE(b.finished) << where;
            EXPECT_EQ(memcmp(b.cells, field.data(), field.size() * sizeof(float)), 0) << where;
            if (c.sea) {
                EXPECT_EQ(b.sealevel, sealevel) << where;
            }
            EXPECT_TRUE(b.table == tableafter) << where;
            EXPECT_TRUE(b.sys == sysafter) << where;
            EXPECT_EQ(logged([&] { logheightboard(b); }), onelog) << where;
            EXPECT_TRUE(randnow() == othertable) << where;
            EXPECT_TRUE(sysrand == othersys) << where;
            EXPECT_EQ(newwidth, 17) << where;
            EXPECT_EQ(newdepth, 19) << where;
            EXPECT_EQ(level, nullptr) << where;

            std::atomic<bool> stop{true};
            b.stop = &stop;
            b.table = table;
            b.sys = sys;
            buildheightboard(b);
            EXPECT_FALSE(b.finished) << where;
            freeheightboard(b);
        }
    }
}

}  // namespace

// Whole new worlds of fixed seeds, reduced to one digest each: every field of every square, the
// plane list, the units, the sites the planes remember and the state both generators are left in.
// Any change to how a world is made, however small, changes the digest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <tuple>

#include "base/random.h"
#include "digest.h"
#include "world/unit.h"
#include "worldgen/inferno.h"
#include "worldgen/mainplane.h"
#include "worldgen/worldmaker.h"

namespace {

u64 worlddigest() {
    digest d;
    addworld(d);
    d.add(abaddon_homex);
    d.add(abaddon_homey);
    // Where the generators stand: a world that draws once more or once less differs here.
    d.add(randtabpos);
    d.add(randshift);
    d.add(randxor);
    d.add(realrand(1 << 30));
    return d.h;
}

struct digestcase {
    i32 w, h, soc;
    u32 seed;
    u64 want;
};

// The dialog's sizes (its largest, "Enormous", varied up to 79 x 61) and the largest the switches
// allow, over all six societies.
constexpr digestcase cases[] = {
    {40, 28, 1, 101u, 0x7dd4aef6db8cf2efull},  {50, 36, 2, 102u, 0x1ca8b029d9a1b673ull},
    {60, 44, 3, 103u, 0xd008fa5fcf0f42f5ull},  {70, 52, 4, 104u, 0x73a3feaae0f53b5full},
    {79, 61, 5, 105u, 0xa903708dba6116caull},  {77, 59, 6, 106u, 0x5d53b7f1a6c365b9ull},
    {94, 152, 1, 107u, 0x8f59027643a325bdull}, {94, 152, 4, 108u, 0x6f80dc0e47b258c5ull},
};

TEST(WorldDigestTest, FixedSeedWorldsAreUnchanged) {
    for (const digestcase& c : cases) {
        static madeworld m;
        makeworld(m, c.w, c.h, c.soc, c.seed);
        u64 got = worlddigest();
        EXPECT_EQ(got, c.want) << c.w << " x " << c.h << " society " << c.soc << " seed " << c.seed << ": 0x"
                               << std::hex << got;
    }
}

// The world benchmark's table: the largest size on twenty seeds (one to twenty shaping attempts each)
// and the dialog's largest, society following the seed as there. Only the making of the world
// counts here, so the rare sites are left out and both generators get the seed.
struct seedcase {
    u32 seed;
    u64 largest, dialog;  // digests at 94 x 152 and at 79 x 61
};
constexpr seedcase seedcases[] = {
    {1u, 0x1f5ed302c00b3d8dull, 0x91432c3e70d279eull},   {2u, 0xa558e24ba4762cffull, 0x11fb703101879bfdull},
    {3u, 0xfd26d74201d39eccull, 0x7f254d2ceb6d0012ull},  {4u, 0x160589bbd8d1e3e2ull, 0xf166853bed2b2601ull},
    {5u, 0x6ad79e262833cc31ull, 0xedb000cbb444ae52ull},  {6u, 0xc7a3d98f5abfcb75ull, 0xa6e02b40ee714b28ull},
    {7u, 0xd2f42cf1a853e4f3ull, 0x20b956e71b6e81a4ull},  {8u, 0x1c0289a392c2868eull, 0x8d96ec3811254cb6ull},
    {9u, 0x6f7f79726673a08eull, 0x4d36108185e2f3a6ull},  {10u, 0x78e244dc4c349ee5ull, 0xd57adb5c36029a46ull},
    {11u, 0xc14945f0e87c4c55ull, 0xda8a6bdafab7c9b3ull}, {12u, 0x7b9cefbbc9bac69eull, 0xaa66a9b62495ebdcull},
    {13u, 0x8bd5bc360424ea8ull, 0x48ea7946dfd9eb70ull},  {14u, 0x688d6818448a5de7ull, 0xc3bb919429e543e4ull},
    {15u, 0x468d369185ccd2a4ull, 0xfcfe58f17f2bd3c2ull}, {16u, 0x17e4cd91cddbfb4dull, 0xe22b0a57c46f7f10ull},
    {17u, 0x79a769ed1329fcebull, 0x3bb82bc91902b87full}, {18u, 0xeb63ec3ef41d519bull, 0x3e26b879f59957f9ull},
    {19u, 0xef6613ac88818419ull, 0x5570280c074a1d49ull}, {20u, 0x54ad4918b2884d23ull, 0xd7283141aab3716ull},
};

TEST(WorldDigestTest, BenchmarkSeedsMakeTheirWorlds) {
    preparetables();
    for (const seedcase& c : seedcases) {
        const i32 soc = 1 + static_cast<i32>(c.seed % 6);
        for (auto [w, h, want] : {std::tuple{94, 152, c.largest}, std::tuple{79, 61, c.dialog}}) {
            makenewworld(w, h, soc, c.seed, c.seed);
            u64 got = worlddigest();
            EXPECT_EQ(got, want) << w << " x " << h << " seed " << c.seed << ": 0x" << std::hex << got << " after "
                                 << std::dec << mainplaneattempts << " attempts";
        }
    }
}

}  // namespace

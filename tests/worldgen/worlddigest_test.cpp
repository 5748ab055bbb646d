// Whole new worlds of fixed seeds, reduced to one digest each: every field of every square, the
// plane list, the units, the sites the planes remember and the state both generators are left in.
// Any change to how a world is made, however small, changes the digest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/random.h"
#include "world/unit.h"
#include "worldgen/inferno.h"
#include "worldgen/worldmaker.h"

namespace {

struct digest {
    u64 h = 1469598103934665603ull;  // FNV-1a, 64 bits
    void bytes(const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Field by field, so that the padding of the record never counts.
void addsquare(digest& d, const squarerec& s) {
    d.bytes(s.name, sizeof s.name);
    d.add(s.tnr);
    d.add(s.ground);
    d.add(s.burn);
    d.add(s.basetemp);
    d.add(s.tempmod);
    d.add(s.dead);
    d.add(s.defender);
    d.add(s.attacker);
    d.add(s.portal);
    d.add(s.owner);
    d.add(s.knownby);
    d.add(s.hasowned);
    d.add(s.gems);
    d.add(s.spec);
    d.add(s.oldstr);
    d.add(s.highlight);
    d.add(s.miu);
}

u64 worlddigest() {
    digest d;
    d.add(worldxsize);
    d.add(worldysize);
    for (i32 x = 0; x < MAXWORLDX; x++)
        for (i32 y = 0; y < MAXWORLDY; y++) addsquare(d, square[x][y]);
    d.add(highestplane);
    for (i32 p = 0; p <= highestplane; p++) {
        d.bytes(plane[p].name, strlen(plane[p].name));
        d.add(plane[p].x);
        d.add(plane[p].y);
        d.add(plane[p].w);
        d.add(plane[p].h);
    }
    d.add(highestunit);
    for (i32 u = 0; u <= lastunit(); u++) d.bytes(&unit[u], sizeof unit[u]);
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

}  // namespace

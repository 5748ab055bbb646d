// The main plane's attempts with their height boards built ahead on other threads: the same worlds,
// generator states and log as the boards built one after another, and no thread left behind.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

#include "base/dbg.h"
#include "base/random.h"
#include "digest.h"
#include "worldgen/inferno.h"
#include "worldgen/mainplane.h"
#include "worldgen/newworld.h"
#include "world/worldfixture.h"

namespace {

// The threads of this process now.
i32 threadsnow() {
    i32 n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') n++;
        closedir(d);
    }
    return n;
}

// What a new world leaves: the world's digest, both generators and the attempts it took.
struct made {
    u64 world;
    randtabstate table;
    sysrandstate sys;
    i32 attempts;
};

made makewith(i32 threads, i32 w, i32 h, u32 seed) {
    const i32 saved = worldgenthreads;
    worldgenthreads = threads;
    makenewworld(w, h, 1 + static_cast<i32>(seed % 6), seed, seed);
    worldgenthreads = saved;
    digest d;
    addworld(d);
    d.add(abaddon_homex);
    d.add(abaddon_homey);
    return {d.h, randnow(), sysrand, mainplaneattempts};
}

struct worldcase {
    i32 w, h;
    u32 seed;
    i32 attempts;  // that the seed takes: the cases reject 0, a few and many times
};
// Seed 11 at the dialog's largest size rejects 19 times, more than any pass of builders takes.
constexpr worldcase worldcases[] = {
    {79, 61, 11u, 20}, {79, 61, 3u, 3}, {79, 61, 1u, 1}, {40, 28, 11u, 3}, {94, 152, 1u, 6},
};

TEST(BoardsAhead, WorldsAreTheSameWhateverTheNumberOfBuilders) {
    preparetables();
    // A first world with builders, so that threads a sanitizer's runtime starts on the first
    // thread it sees are there before the counts below.
    makewith(2, 40, 28, 11u);
    for (const worldcase& c : worldcases) {
        const made plain = makewith(1, c.w, c.h, c.seed);
        EXPECT_EQ(plain.attempts, c.attempts) << c.w << " x " << c.h << " seed " << c.seed;
        const bool big = c.w * c.h > 10000;
        for (i32 threads : {2, 4, 7}) {
            if (big && threads != 4) continue;
            const i32 before = threadsnow();
            const made ahead = makewith(threads, c.w, c.h, c.seed);
            const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h) + " seed " +
                                     std::to_string(c.seed) + ", " + std::to_string(threads) + " threads";
            EXPECT_EQ(ahead.world, plain.world) << what;
            EXPECT_EQ(ahead.attempts, plain.attempts) << what;
            EXPECT_EQ(ahead.table.pos, plain.table.pos) << what;
            EXPECT_EQ(ahead.table.shift, plain.table.shift) << what;
            EXPECT_EQ(ahead.table.mask, plain.table.mask) << what;
            EXPECT_TRUE(ahead.sys == plain.sys) << what;
            EXPECT_EQ(threadsnow(), before) << what << ": a builder outlived the world";
        }
    }
}

// The debug log of a world that rejects its shape 19 times: the same lines in the same order, with
// nothing of the boards built past the accepted one.
TEST(BoardsAhead, TheLogIsTheLogOfTheBoardsBuiltOneAfterAnother) {
    preparetables();
    const auto logof = [](i32 threads) {
        const i32 saved = dbglevel;
        dbglevel = 1;
        testing::internal::CaptureStdout();
        makewith(threads, 79, 61, 11u);
        dbglevel = saved;
        return testing::internal::GetCapturedStdout();
    };
    const std::string plain = logof(1), ahead = logof(4);
    const auto firstdifference = [](const std::string& a, const std::string& b) {
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) at++;
        const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        return "ahead: \"" + a.substr(start, 160) + "\"\none after another: \"" + b.substr(start, 160) + "\"";
    };
    EXPECT_TRUE(ahead == plain) << firstdifference(ahead, plain);
    size_t boards = 0, coasts = 0;
    for (size_t at = plain.find("InitRandboard 632 488\n"); at != std::string::npos;
         at = plain.find("InitRandboard 632 488\n", at + 1))
        boards++;
    for (size_t at = plain.find("eastcoast max "); at != std::string::npos; at = plain.find("eastcoast max ", at + 1))
        coasts++;
    EXPECT_EQ(boards, 20u);
    EXPECT_EQ(coasts, 20u);
}

}  // namespace

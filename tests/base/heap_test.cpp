// The guarded heap lays out its blocks, counts exactly and catches overruns and double frees.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "base/short.h"

namespace {

TEST(HeapTest, BlockLayout) {
    // Even a block of no bytes has a valid address. The eight bytes before it are the size and
    // four '1' guard bytes; four more guards follow the data, which for size 0 means they start at
    // p itself.
    auto* p = static_cast<unsigned char*>(mymalloc(0));
    ASSERT_NE(p, nullptr);
    const unsigned char want[] = {0, 0, 0, 0, '1', '1', '1', '1', '1', '1', '1', '1'};
    EXPECT_EQ(memcmp(p - 8, want, sizeof want), 0);
    myfree(p);

    p = static_cast<unsigned char*>(mymalloc(258));
    // The size is stored lowest byte first: 258 is 2 + 1 * 256.
    EXPECT_EQ(p[-8], 2);
    EXPECT_EQ(p[-7], 1);
    EXPECT_EQ(mymemcheck(p), 258);
    myfree(p);
}

// Block numbers tell a new block from a freed one, even at the same address.
TEST(HeapTest, BlockNumbersAreNeverReused) {
    void* a = mymalloc(64);
    void* b = mymalloc(64);
    // Only the address mymalloc returned has a number. A local variable, a pointer into a block
    // and a freed block all give 0.
    const std::uint64_t ida = myblockid(a), idb = myblockid(b);
    EXPECT_NE(ida, 0u);
    EXPECT_NE(idb, 0u);
    EXPECT_NE(ida, idb);
    EXPECT_EQ(myblockid(a), ida);
    int local = 0;
    EXPECT_EQ(myblockid(&local), 0u);
    EXPECT_EQ(myblockid(static_cast<char*>(a) + 1), 0u);
    myfree(a);
    EXPECT_EQ(myblockid(a), 0u);
    // Take blocks until one lands where a was (the C library usually hands it back at once; a
    // sanitizer's quarantine may never), and check that it is another block.
    std::vector<void*> taken;
    for (int i = 0; i < 64; i++) {
        void* c = mymalloc(64);
        taken.push_back(c);
        if (c == a) {
            EXPECT_NE(myblockid(c), ida);
            break;
        }
    }
    for (void* c : taken) myfree(c);
    myfree(b);
}

TEST(HeapTest, CountersAreExact) {
    // The counters are global and run on from earlier tests, so only differences are checked.
    // Seven blocks less three leave 4 * 100 = 400 bytes, guards not included.
    int m0 = mymallocs, f0 = myfrees, u0 = mymemusage;
    std::vector<void*> blocks;
    for (int i = 0; i < 7; i++) blocks.push_back(mymalloc(100));
    for (int i = 0; i < 3; i++) myfree(blocks[i]);
    EXPECT_EQ(mymallocs - m0, 7);
    EXPECT_EQ(myfrees - f0, 3);
    EXPECT_EQ(mymemusage - u0, 400);
    for (int i = 3; i < 7; i++) myfree(blocks[i]);
    EXPECT_EQ(mymemusage - u0, 0);
}

// Four threads of 2000 rounds must give exactly 8000; an unsynchronised increment could lose some.
// The sizes run from 0 to 63.
TEST(HeapTest, CountersSurviveThreads) {
    int m0 = mymallocs, f0 = myfrees, u0 = mymemusage;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([] {
            for (int i = 0; i < 2000; i++) myfree(mymalloc(i % 64));
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(mymallocs - m0, 8000);
    EXPECT_EQ(myfrees - f0, 8000);
    EXPECT_EQ(mymemusage - u0, 0);
}

TEST(HeapTest, Realloc) {
    auto* p = static_cast<char*>(mymalloc(10));
    memcpy(p, "abcdefghij", 10);
    // An unchanged size returns the same block. Otherwise the old pointer must be given up for the
    // result, which keeps as many bytes as both sizes share.
    EXPECT_EQ(myrealloc(p, 10), p);
    auto* q = static_cast<char*>(myrealloc(p, 4));
    EXPECT_EQ(memcmp(q, "abcd", 4), 0);
    EXPECT_EQ(mymemcheck(q), 4);
    auto* r = static_cast<char*>(myrealloc(q, 20));
    EXPECT_EQ(memcmp(r, "abcd", 4), 0);
    myfree(r);
    // A negative size gives null here instead of ending the program.
    EXPECT_EQ(mynicemalloc(-1), nullptr);
}

TEST(HeapTest, MyblockReleasesOnScopeExit) {
    int f0 = myfrees;
    {
        myblock b(mymalloc(16));
        // The move empties b, so only c frees the block and the count rises by one, not two.
        myblock c(std::move(b));
        EXPECT_EQ(b.p, nullptr);
    }
    EXPECT_EQ(myfrees - f0, 1);
}

TEST(HeapDeathTest, DamageIsFatal) {
    // Each case damages the heap in its own child process, leaving this one intact. p[10] is the
    // first guard after the data and p[-1] the last one before it; myfree checks both.
    EXPECT_DEATH(
        {
            auto* p = static_cast<char*>(mymalloc(10));
            p[10] = 'x';
            myfree(p);
        },
        "myfree: corrupted mem block \\(high\\)");
    EXPECT_DEATH(
        {
            auto* p = static_cast<char*>(mymalloc(10));
            p[-1] = 'x';
            myfree(p);
        },
        "myfree: corrupted mem block \\(low\\)");
    EXPECT_DEATH(
        {
            void* p = mymalloc(10);
            myfree(p);
            myfree(p);
        },
        "myfree: freeing already freed memory");
    // Unlike the C library's free and realloc, these functions treat a null pointer as a fatal
    // error.
    EXPECT_DEATH(myfree(nullptr), "myfree: adr==0");
    EXPECT_DEATH(myrealloc(nullptr, 5), "myrealloc: adr==0");
    EXPECT_DEATH(mymemcheck(nullptr), "mymemcheck: adr==0");
}

}  // namespace

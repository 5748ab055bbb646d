// The background loader: the post-and-collect protocol, independent jobs per alpha mode, failures,
// a full table, results that nobody collects, many requests at once against loading on the main
// thread, SGI saving, and the number of threads.
#include "base/bgload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/image.h"
#include "base/short.h"
#include "base/threads.h"
#include "scratch.h"

namespace {

using px = std::vector<u8>;

// A w x h picture with a pattern of its own for each seed, written as a 32-bit TGA.
std::string writepicture(const ScratchDir& dir, int seed, int w = 64, int h = 48) {
    px p(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; i++) {
        p[i * 4] = static_cast<u8>(i * 7 + seed * 31);
        p[i * 4 + 1] = static_cast<u8>(seed * 13);
        p[i * 4 + 2] = static_cast<u8>(i / w);
        p[i * 4 + 3] = (i + seed) % 5 ? 255 : 0;
    }
    std::string file = dir / ("pic" + std::to_string(seed) + ".tga");
    EXPECT_EQ(rgba32_2_tgafile(p.data(), w, h, file.c_str()), 1);
    return file;
}

// The image as the main thread loads it.
px direct(const std::string& file, int alpha) {
    i32 w, h;
    u8* p = anyfile2rgba32(file.c_str(), &w, &h, alpha);
    px r(p, p + static_cast<size_t>(w) * h * 4);
    myfree(p);
    return r;
}

// Asks every frame (1 ms apart) until the result comes, for at most 10 seconds.
i32 collect(const std::string& file, int alpha, i32* w, i32* h, u8** pixels) {
    for (int i = 0; i < 10000; i++) {
        if (i32 r = bgload_anyfile2rgba32(file.c_str(), w, h, alpha, pixels)) return r;
        SLEEP(1);
    }
    return 0;
}

// The job table is looked at as the loader itself does: while holding its semaphore.
template <typename F>
auto locked(F f) {
    waitsem(sem_data);
    auto r = f();
    postsem(sem_data);
    return r;
}

i32 slotsinuse() {
    return locked([] {
        i32 n = 0;
        for (const workrec& w : work) n += w.kind != 0;
        return n;
    });
}

bool alldone() {
    return locked([] {
        for (const workrec& w : work)
            if (w.kind && w.state != 1) return false;
        return true;
    });
}

struct BgloadTest : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        bgload_init(2);
        bgload_reclaimms = 1000;
    }
};

TEST_F(BgloadTest, PostPollCollect) {
    const std::string big =
        writepicture(dir, 1, 2048, 1024);  // long enough to decode that the next asks find it pending
    i32 w = 0, h = 0;
    u8* pixels = nullptr;
    ASSERT_EQ(bgload_anyfile2rgba32(big.c_str(), &w, &h, 0, &pixels), 0);
    EXPECT_EQ(slotsinuse(), 1);
    EXPECT_EQ(bgload_anyfile2rgba32(big.c_str(), &w, &h, 0, &pixels), 0);
    EXPECT_EQ(slotsinuse(), 1);  // nothing more posted
    ASSERT_EQ(collect(big, 0, &w, &h, &pixels), 1);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(2048, 1024));
    EXPECT_EQ(px(pixels, pixels + static_cast<size_t>(w) * h * 4), direct(big, 0));
    myfree(pixels);
    EXPECT_EQ(slotsinuse(), 0);                                            // collecting frees the slot
    EXPECT_EQ(bgload_anyfile2rgba32(big.c_str(), &w, &h, 0, &pixels), 0);  // a new job
    EXPECT_EQ(slotsinuse(), 1);
    ASSERT_EQ(collect(big, 0, nullptr, nullptr, nullptr), 1);  // collected without taking the pixels: freed

    // One file with two alpha modes: two jobs, each with its own result.
    const std::string small = writepicture(dir, 2);
    bgload_anyfile2rgba32(small.c_str(), &w, &h, 0, &pixels);
    bgload_anyfile2rgba32(small.c_str(), &w, &h, 5, &pixels);
    EXPECT_EQ(slotsinuse(), 2);
    u8 *a = nullptr, *b = nullptr;
    ASSERT_EQ(collect(small, 5, &w, &h, &b), 1);
    ASSERT_EQ(collect(small, 0, &w, &h, &a), 1);
    EXPECT_EQ(px(a, a + w * h * 4), direct(small, 0));
    EXPECT_EQ(px(b, b + w * h * 4), direct(small, 5));
    myfree(a);
    myfree(b);

    // A file that cannot be loaded: -1 and no pixels.
    pixels = reinterpret_cast<u8*>(&w);
    EXPECT_EQ(collect(dir / "missing.tga", 0, &w, &h, &pixels), -1);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(slotsinuse(), 0);
}

TEST_F(BgloadTest, AFullTableTakesBackOnlyResultsLeftUncollected) {
    std::vector<std::string> files;
    for (int i = 0; i < BGLOAD_SLOTS + 1; i++) files.push_back(writepicture(dir, 10 + i));
    const i32 blocks = mymallocs - myfrees;
    bgload_reclaimms = 3600 * 1000;
    for (int i = 0; i < BGLOAD_SLOTS; i++)
        EXPECT_EQ(bgload_anyfile2rgba32(files[i].c_str(), nullptr, nullptr, 0, nullptr), 0);
    for (int i = 0; i < 10000 && !alldone(); i++) SLEEP(1);
    ASSERT_TRUE(alldone());
    // A 21st file waits while the results are fresh: nothing is posted.
    for (int k = 0; k < 3; k++) EXPECT_EQ(bgload_anyfile2rgba32(files[20].c_str(), nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(slotsinuse(), BGLOAD_SLOTS);
    // Collecting one makes room.
    u8* p = nullptr;
    EXPECT_EQ(bgload_anyfile2rgba32(files[3].c_str(), nullptr, nullptr, 0, &p), 1);
    myfree(p);
    EXPECT_EQ(bgload_anyfile2rgba32(files[20].c_str(), nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(locked([] { return std::string(work[3].file); }), files[20]);
    for (int i = 0; i < 10000 && !alldone(); i++) SLEEP(1);

    // Left uncollected for long enough, the oldest result gives way to a new request, so that
    // loading goes on; its pixels are given back.
    bgload_reclaimms = 0;
    const i32 oldestslot = locked([] {
        i32 oldest = 0;
        for (i32 i = 1; i < BGLOAD_SLOTS; i++)
            if (work[i].doneseq < work[oldest].doneseq) oldest = i;
        return oldest;
    });
    const std::string evicted = locked([&] { return std::string(work[oldestslot].file); });
    EXPECT_EQ(bgload_anyfile2rgba32(files[3].c_str(), nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(locked([&] { return std::string(work[oldestslot].file); }), files[3]);
    EXPECT_EQ(bgload_anyfile2rgba32(evicted.c_str(), nullptr, nullptr, 0, nullptr), 0);  // asked again: posted again

    // Collect everything: every block handed out by the loader is given back.
    for (const std::string& f : files) {
        u8* q = nullptr;
        for (int i = 0; i < 10000; i++) {
            i32 r = bgload_anyfile2rgba32(f.c_str(), nullptr, nullptr, 0, &q);
            if (r) {
                EXPECT_EQ(r, 1);
                break;
            }
            SLEEP(1);
        }
        if (q) myfree(q);
    }
    for (int i = 0; i < 1000 && slotsinuse(); i++) SLEEP(1);
    EXPECT_EQ(slotsinuse(), 0);
    EXPECT_EQ(mymallocs - myfrees, blocks);
}

TEST_F(BgloadTest, ManyRequestsAtOnceGiveTheMainThreadsResults) {
    constexpr int N = 60;
    std::vector<std::string> files;
    for (int i = 0; i < N; i++) files.push_back(writepicture(dir, 100 + i, 40 + i, 30 + (i % 7)));
    const i32 blocks = mymallocs - myfrees;
    std::vector<px> got(N);
    std::vector<int> done(N, 0);
    int left = N;
    // Every frame asks for every image not yet collected, in two alpha modes for every third.
    for (int frame = 0; frame < 20000 && left; frame++) {
        for (int i = 0; i < N; i++) {
            if (done[i]) continue;
            i32 w, h;
            u8* p = nullptr;
            i32 r = bgload_anyfile2rgba32(files[i].c_str(), &w, &h, i % 3 ? 0 : 4, &p);
            if (!r) continue;
            ASSERT_EQ(r, 1) << files[i];
            got[i].assign(p, p + static_cast<size_t>(w) * h * 4);
            myfree(p);
            done[i] = 1;
            left--;
        }
        SLEEP(1);
    }
    ASSERT_EQ(left, 0);
    for (int i = 0; i < N; i++) EXPECT_EQ(got[i], direct(files[i], i % 3 ? 0 : 4)) << i;
    EXPECT_EQ(slotsinuse(), 0);
    EXPECT_EQ(mymallocs - myfrees, blocks);
}

TEST_F(BgloadTest, SavesSgiFiles) {
    const std::string src = writepicture(dir, 7, 33, 21);
    px pic = direct(src, 0);
    const std::string out = dir / "saved.sgi";
    i32 r = 0;
    for (int i = 0; i < 10000 && !r; i++) {
        r = bgload_rgba2sgifile(pic.data(), 33, 21, out.c_str(), 1);
        if (!r) SLEEP(1);
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(slotsinuse(), 0);
    EXPECT_EQ(direct(out, 0), pic);
}

TEST(BgloadThreads, HeldToOneToFour) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto threads = [] {
        int n = 0;
        for (SDL_Thread* t : thrid) n += t != nullptr;
        return n;
    };
    EXPECT_EXIT(
        {
            bgload_init(9);
            bgload_init(1);  // set up already: nothing changes
            exit(threads());
        },
        ::testing::ExitedWithCode(4), "");
    EXPECT_EXIT(
        {
            bgload_init(0);
            exit(threads());
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace

// Guarded heap: size word, low and high guards of '1', and a register of live blocks that tells a
// second release of a block without reading memory that went back to the C library.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/dbg.h"
#include "base/heap.h"

std::atomic<std::int32_t> mymallocs{0};
std::atomic<std::int32_t> myfrees{0};
std::atomic<std::int32_t> mymemusage{0};

namespace {

constexpr unsigned char GUARD = '1';
constexpr unsigned char FREED = '2';

// Live data addresses. Leaked on purpose: blocks may be released during static destruction.
std::mutex& livelock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Live data addresses with the number each block was given when it was handed out.
std::unordered_map<const void*, std::uint64_t>& liveblocks() {
    static auto* s = new std::unordered_map<const void*, std::uint64_t>;
    return *s;
}
std::uint64_t lastblockid = 0;  // under livelock

bool islive(const void* p) {
    std::lock_guard<std::mutex> g(livelock());
    return liveblocks().count(p) != 0;
}

std::int32_t blocksize(const unsigned char* data) {
    const unsigned char* b = data - 8;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                     (static_cast<std::uint32_t>(b[2]) << 16) |
                                     (static_cast<std::uint32_t>(b[3]) << 24));
}

}  // namespace

void* mynicemalloc(std::int32_t n) {
    if (n < 0) return nullptr;
    auto* b = static_cast<unsigned char*>(malloc(static_cast<size_t>(n) + 12));
    if (!b) return nullptr;
    std::uint32_t u = static_cast<std::uint32_t>(n);
    b[0] = static_cast<unsigned char>(u);
    b[1] = static_cast<unsigned char>(u >> 8);
    b[2] = static_cast<unsigned char>(u >> 16);
    b[3] = static_cast<unsigned char>(u >> 24);
    memset(b + 4, GUARD, 4);
    memset(b + 8 + n, GUARD, 4);
    {
        std::lock_guard<std::mutex> g(livelock());
        liveblocks().emplace(b + 8, ++lastblockid);
    }
    mymallocs++;
    mymemusage += n;
    return b + 8;
}

void* mymalloc(std::int32_t n) {
    void* p = mynicemalloc(n);
    if (!p) {
        printf("mymalloc %d, mu %d (%d %d)\n", n, mymemusage.load(), mymallocs.load(), myfrees.load());
        bugv("out of memory! %d bytes wanted.", n);
    }
    return p;
}

std::int32_t mymemcheck(void* p) {
    if (!p) bug("mymemcheck: adr==0");
    auto* d = static_cast<unsigned char*>(p);
    if (!islive(p)) {
        // Released already (or never handed out): its bytes are not ours to read any more.
        printf("mymemcheck, size %d\n", -1);
        bug("myfree: freeing already freed memory");
    }
    std::int32_t n = blocksize(d);
    const unsigned char* low = d - 4;
    if (low[0] == FREED) {
        printf("mymemcheck, size %d\n", n);
        bug("myfree: freeing already freed memory");
    }
    for (int i = 0; i < 4; i++) {
        if (low[i] != GUARD) {
            printf("mymemcheck, size %d\n", n);
            bug("myfree: corrupted mem block (low)");
        }
    }
    for (int i = 0; i < 4; i++) {
        if (d[static_cast<size_t>(n) + i] != GUARD) {
            printf("mymemcheck, size %d\n", n);
            bug("myfree: corrupted mem block (high)");
        }
    }
    return n;
}

void myfree(void* p) {
    if (!p) bug("myfree: adr==0");
    std::int32_t n = mymemcheck(p);
    auto* d = static_cast<unsigned char*>(p);
    {
        std::lock_guard<std::mutex> g(livelock());
        liveblocks().erase(p);
    }
    d[-4] = FREED;
    free(d - 8);
    myfrees++;
    mymemusage -= n;
}

void* myrealloc(void* p, std::int32_t n) {
    if (!p) bug("myrealloc: adr==0");
    std::int32_t old = mymemcheck(p);
    if (old == n) return p;
    void* q = mymalloc(n);
    memcpy(q, p, static_cast<size_t>(old < n ? old : n));
    myfree(p);
    return q;
}

int checkallmymemory() { return 0; }

std::uint64_t myblockid(const void* p) {
    std::lock_guard<std::mutex> g(livelock());
    auto it = liveblocks().find(p);
    return it == liveblocks().end() ? 0 : it->second;
}

// Guarded heap: every block carries its size and guard bytes; releases are checked.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Counters, updated atomically because the loader, network and audio threads allocate too.
extern std::atomic<std::int32_t> mymallocs;   // blocks handed out so far
extern std::atomic<std::int32_t> myfrees;     // blocks released so far
extern std::atomic<std::int32_t> mymemusage;  // bytes asked for by the blocks in use

void* mynicemalloc(std::int32_t n);  // null when memory is short (counters unchanged)
void* mymalloc(std::int32_t n);      // fatal when memory is short
std::int32_t mymemcheck(void* p);    // checks the guards of a live block; returns its size
void myfree(void* p);
void* myrealloc(void* p, std::int32_t n);
int checkallmymemory();  // checkpoint hook; returns 0
// A number that names the live block at p for the whole run (a block allocated later at the same
// address gets another); 0 when p is not the start of a live block.
std::uint64_t myblockid(const void* p);

// RAII owner of a guarded block, for code that must release on every path.
struct myblock {
    void* p = nullptr;
    myblock() = default;
    explicit myblock(void* q) : p(q) {}
    myblock(const myblock&) = delete;
    myblock& operator=(const myblock&) = delete;
    myblock(myblock&& o) noexcept : p(o.p) { o.p = nullptr; }
    myblock& operator=(myblock&& o) noexcept {
        if (this != &o) {
            reset();
            p = o.p;
            o.p = nullptr;
        }
        return *this;
    }
    ~myblock() { reset(); }
    void reset() {
        if (p) myfree(p);
        p = nullptr;
    }
    void* release() {
        void* q = p;
        p = nullptr;
        return q;
    }
    template <typename T>
    T* as() const {
        return static_cast<T*>(p);
    }
};

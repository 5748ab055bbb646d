// Seeding and the out-of-line members of the table generator; the system generator; SLEEP.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/random.h"

std::int32_t randtabpos = 0;
std::int32_t randshift = 0;
std::uint32_t randxor = 0;

std::int32_t funnydice(std::int32_t n, std::int32_t k) {
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < k; i++) sum += funnydie(n);
    return sum;
}

std::int32_t halfdice(std::int32_t n, std::int32_t k) {
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < k; i++) sum += halfdie(n);
    return sum;
}

std::int32_t peekrand(std::int32_t n) {
    std::int32_t pos = randtabpos, shift = randshift;
    std::uint32_t x = randxor;
    std::int32_t v = GFARAND(n);
    randtabpos = pos;
    randshift = shift;
    randxor = x;
    return v;
}

// The time in seconds XOR four bytes of /dev/urandom; the time alone when the device is closed.
static std::uint32_t startseed() {
    std::uint32_t seed = static_cast<std::uint32_t>(time(nullptr));
    FILE* f = fopen("/dev/urandom", "rb");
    if (f) {
        unsigned char b[4] = {0, 0, 0, 0};
        if (fread(b, 1, 4, f) == 4) {
            seed ^= static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                    (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        }
        fclose(f);
    }
    return seed;
}

void randomize() { RANDOMIZE(startseed()); }

void realrandomize() { srand(startseed()); }

void realrandomizeseed(std::uint32_t seed) { srand(seed); }

std::int32_t realrand(std::int32_t n) {
    if (n < 1) return 0;
    return rand() % n;
}

float frand() { return static_cast<float>(rand() * (1.0 / 2147483647.0)); }

void SLEEP(std::int32_t ms) {
    if (ms < 0) ms = 0;
    timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    nanosleep(&ts, nullptr);
}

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
// DVH4_SEED fixes the start seeds, so that a run (an unattended game in a test) can be repeated:
// "N" seeds both generators with N, "N,M" the system generator with N and the table generator with
// M (the two differ in a clock-seeded run). `which` is 0 for the system generator, 1 for the table.
static std::uint32_t startseed(int which) {
    if (const char* fixed = getenv("DVH4_SEED"); fixed && *fixed) {
        char* end = nullptr;
        const unsigned long first = strtoul(fixed, &end, 10);
        if (which == 1 && end && *end == ',') return static_cast<std::uint32_t>(strtoul(end + 1, nullptr, 10));
        return static_cast<std::uint32_t>(first);
    }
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

std::uint32_t startseeds[2] = {0, 0};

void randomize() { RANDOMIZE(startseeds[1] = startseed(1)); }

// srand's seeding: the seed (0 counts as 1) spread by the minimal standard generator over the 31
// values, then 310 draws thrown away.
static constexpr sysrandstate seededstate(std::uint32_t seed) {
    sysrandstate s{};
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    s.r[0] = word;
    for (int i = 1; i < 31; i++) {
        const std::int64_t hi = word / 127773, lo = word % 127773;
        word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        s.r[i] = word;
    }
    s.f = 3;
    s.b = 0;
    for (int i = 0; i < 310; i++) sysrandstep(s);
    return s;
}

constinit sysrandstate sysrand = seededstate(1);

void realrandomizeseed(std::uint32_t seed) { sysrand = seededstate(seed); }

void realrandomize() { realrandomizeseed(startseeds[0] = startseed(0)); }

constinit sysrandstate vfxrand = seededstate(2);

void vfxrandomizeseed(std::uint32_t seed) { vfxrand = seededstate(seed); }

float frand() { return frandof(sysrand); }

void SLEEP(std::int32_t ms) {
    if (ms < 0) ms = 0;
    timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    nanosleep(&ts, nullptr);
}

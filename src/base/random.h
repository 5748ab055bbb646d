// The table generator (every game rule draws from it, so a battle re-fought from its seed repeats
// bit for bit), its dice, the system generator (seeds, names), its second instance for the screen
// (visual effects) and SLEEP.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int RANDTAB_SIZE = 500;

// The first 500 outputs of glibc's random() after srandom(1): the additive feedback generator of
// degree 31 and separation 3, computed here so that the table never depends on the platform.
consteval std::array<std::uint32_t, RANDTAB_SIZE> make_randtab() {
    std::array<std::uint32_t, 344 + RANDTAB_SIZE> r{};
    r[0] = 1;
    for (int i = 1; i < 31; i++) {
        r[i] = static_cast<std::uint32_t>((16807ll * static_cast<std::int64_t>(r[i - 1])) % 2147483647ll);
    }
    for (int i = 31; i < 34; i++) r[i] = r[i - 31];
    for (std::size_t i = 34; i < r.size(); i++) r[i] = r[i - 31] + r[i - 3];
    std::array<std::uint32_t, RANDTAB_SIZE> t{};
    for (int k = 0; k < RANDTAB_SIZE; k++) t[k] = r[k + 344] >> 1;
    return t;
}
inline constexpr std::array<std::uint32_t, RANDTAB_SIZE> randtab = make_randtab();
static_assert(randtab[0] == 1804289383u && randtab[1] == 846930886u && randtab[499] == 1081174232u);

extern std::int32_t randtabpos;  // 0 .. 499: next table entry
extern std::int32_t randshift;   // 0 .. 29: shift of the current cycle
extern std::uint32_t randxor;    // grows by 4129 after every 30 cycles

// One draw of the table generator. The left shift is by 30 - s (not 32 - s): not a rotation.
inline std::uint32_t randdraw() {
    std::uint32_t e = randtab[randtabpos];
    std::uint32_t s = static_cast<std::uint32_t>(randshift);
    std::uint32_t v = ((e >> s) | (e << (30 - s))) ^ randxor;
    if (++randtabpos > RANDTAB_SIZE - 1) {
        randtabpos = 0;
        if (++randshift > 29) {
            randshift = 0;
            randxor += 4129;
        }
    }
    return v;
}

inline void RANDOMIZE(std::uint32_t seed) {
    randtabpos = static_cast<std::int32_t>((seed & 511) % RANDTAB_SIZE);
    randshift = static_cast<std::int32_t>((seed >> 10) & 15);
    randxor = seed;
}

// 0 .. n-1; n < 2 gives 0 without a draw.
inline std::int32_t GFARAND(std::int32_t n) {
    if (n < 2) return 0;
    return static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n));
}

// 1 .. n; n < 2 gives 1 without a draw.
inline std::int32_t die(std::int32_t n) {
    if (n < 2) return 1;
    return static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n)) + 1;
}

// Sum of k dice of n sides, drawn in order; 0 for k < 1.
inline std::int32_t dice(std::int32_t n, std::int32_t k) {
    if (k < 1) return 0;
    if (n < 2) return k;
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < k; i++)
        sum += static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n)) + 1;
    return sum;
}

// Open-ended die: a top roll counts n - 1 and rolls again.
inline std::int32_t funnydie(std::int32_t n) {
    if (n < 1) return 0;
    if (n == 1) return 1;
    std::int32_t total = 0;
    for (;;) {
        std::int32_t r = static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n)) + 1;
        if (r < n) return total + r;
        total += n - 1;
    }
}

// Die whose top roll is replaced by a re-roll, each re-roll adding half of itself on top.
inline std::int32_t halfdie(std::int32_t n) {
    if (n < 1) return 0;
    if (n == 1) return 1;
    std::int32_t r = static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n)) + 1;
    std::int32_t extra = 0;
    while (r == n) {
        r = static_cast<std::int32_t>(randdraw() % static_cast<std::uint32_t>(n)) + 1;
        extra += r;
    }
    return r + extra / 2;
}

// 0.0 .. 1.0 in steps of 0.00002 from one table draw (inline: world creation draws millions).
inline float fixfrandof(std::uint32_t v) { return static_cast<float>(static_cast<double>(v % 50001u) * 0.00002); }
inline float fixfrand() { return fixfrandof(randdraw()); }

// What die(n) and GFARAND(n) (n >= 2) make of a draw v already taken, for loops that take a run
// of draws first and turn them into values after.
inline std::int32_t dieof(std::uint32_t v, std::int32_t n) {
    return static_cast<std::int32_t>(v % static_cast<std::uint32_t>(n)) + 1;
}
inline std::int32_t gfarandof(std::uint32_t v, std::int32_t n) {
    return static_cast<std::int32_t>(v % static_cast<std::uint32_t>(n));
}
// v % n for one n (>= 1) taken for millions of draws: the remainder by two multiplications,
// exact for every 32-bit v, in place of a division.
struct remainderby {
    std::uint32_t n;
    std::uint64_t magic;
    explicit remainderby(std::uint32_t n_) : n(n_), magic(~0ull / n_ + 1) {}
    std::uint32_t of(std::uint32_t v) const {
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(magic * v) * n) >> 64);
    }
};

// The table generator's state held apart from its globals, for work that draws on its own copy (a
// height board built on another thread) and puts the state back, or not, when it is done.
struct randtabstate {
    std::int32_t pos, shift;  // as randtabpos and randshift
    std::uint32_t mask;       // as randxor
    bool operator==(const randtabstate&) const = default;
};
inline randtabstate randnow() { return {randtabpos, randshift, randxor}; }
inline void randset(const randtabstate& s) {
    randtabpos = s.pos;
    randshift = s.shift;
    randxor = s.mask;
}

// randdraw on a state of its own.
inline std::uint32_t randdraw(randtabstate& g) {
    std::uint32_t e = randtab[g.pos];
    std::uint32_t s = static_cast<std::uint32_t>(g.shift);
    std::uint32_t v = ((e >> s) | (e << (30 - s))) ^ g.mask;
    if (++g.pos > RANDTAB_SIZE - 1) {
        g.pos = 0;
        if (++g.shift > 29) {
            g.shift = 0;
            g.mask += 4129;
        }
    }
    return v;
}

// Moves the state on by n draws (n >= 0), as n calls of randdraw would: the position runs through
// the table, each round moves the shift on, each 30 shifts the mask.
inline void randskip(randtabstate& g, std::int64_t n) {
    const std::int64_t pos = g.pos + n;
    g.pos = static_cast<std::int32_t>(pos % RANDTAB_SIZE);
    const std::int64_t shift = g.shift + pos / RANDTAB_SIZE;
    g.shift = static_cast<std::int32_t>(shift % 30);
    g.mask += static_cast<std::uint32_t>(static_cast<std::uint64_t>(shift / 30) * 4129u);
}
inline void randskip(std::int64_t n) {
    randtabstate g = randnow();
    randskip(g, n);
    randset(g);
}

// n draws of the state into out, as n calls of randdraw would make them. The draws of one pass over
// the table share their shift and mask, so each pass is one plain loop that the compiler can do
// several draws at a time.
inline void randdraws(randtabstate& g, std::uint32_t* out, std::int64_t n) {
    while (n > 0) {
        const std::int32_t p = g.pos;
        const std::int32_t run = n < RANDTAB_SIZE - p ? static_cast<std::int32_t>(n) : RANDTAB_SIZE - p;
        const std::uint32_t s = static_cast<std::uint32_t>(g.shift), x = g.mask;
        const std::uint32_t* e = randtab.data() + p;
        for (std::int32_t k = 0; k < run; k++) out[k] = ((e[k] >> s) | (e[k] << (30 - s))) ^ x;
        randskip(g, run);
        out += run;
        n -= run;
    }
}

std::int32_t funnydice(std::int32_t n, std::int32_t k);
std::int32_t halfdice(std::int32_t n, std::int32_t k);
std::int32_t peekrand(std::int32_t n);  // what GFARAND(n) would return now; the state stays
void randomize();                       // seeds the table generator from the clock and /dev/urandom

// The system generator: seeds and choices that need no replay. It is the C library's
// rand() as glibc makes it (the additive feedback generator of degree 31 and separation 3 that the
// table above comes from, seeded as srand seeds it), kept here: the same sequences as before, without
// the library's lock on every draw (the start-position search draws tens of millions).
struct sysrandstate {
    std::int32_t r[31];  // the last 31 values
    std::int32_t f, b;   // the front index (written next) and the back one, 3 behind it
    bool operator==(const sysrandstate&) const = default;
};
extern sysrandstate sysrand;  // as after srand(1) until a seed is given
void realrandomize();
// The seeds `realrandomize` and `randomize` took last (system, table), for the debug log.
extern std::uint32_t startseeds[2];
void realrandomizeseed(std::uint32_t seed);
// The next value 0 .. 2^31 - 1 of the state, as rand() would give it.
constexpr std::int32_t sysrandstep(sysrandstate& s) {
    const std::uint32_t v = static_cast<std::uint32_t>(s.r[s.f]) + static_cast<std::uint32_t>(s.r[s.b]);
    s.r[s.f] = static_cast<std::int32_t>(v);
    if (++s.f == 31) s.f = 0;
    if (++s.b == 31) s.b = 0;
    return static_cast<std::int32_t>(v >> 1);
}
inline std::int32_t sysranddraw() { return sysrandstep(sysrand); }
// 0 .. n-1; 0 for n < 1 without a draw.
inline std::int32_t realrand(std::int32_t n) {
    if (n < 1) return 0;
    return sysranddraw() % n;
}
// 0.0 .. 1.0 from one draw of the state.
inline float frandof(sysrandstate& s) { return static_cast<float>(sysrandstep(s) * (1.0 / 2147483647.0)); }
float frand();  // 0.0 .. 1.0, frandof(sysrand)

// A second instance of the system generator for what only a window draws: particles, weather,
// backdrops, the jitter and colours of effects, random texture pixels and sprite slots. The game
// never reads it and it is not saved, so a game played in a window draws the same battle seeds
// and names from sysrand as the same game played text-only.
extern sysrandstate vfxrand;  // as after srand(2) until a seed is given
void vfxrandomizeseed(std::uint32_t seed);
// As realrand and frand, from vfxrand.
inline std::int32_t vfxrealrand(std::int32_t n) {
    if (n < 1) return 0;
    return sysrandstep(vfxrand) % n;
}
inline float vfxfrand() { return frandof(vfxrand); }

void SLEEP(std::int32_t ms);  // negative counts as 0

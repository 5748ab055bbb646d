// Millisecond clock, table arctangent, integer helpers, sorts, the list store and system queries.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <ctime>
#include <sys/time.h>
#include <unistd.h>

#include "base/dbg.h"
#include "base/heap.h"
#include "base/maths.h"

// Mostly stateless helpers around two pieces of shared state, the arctangent table and the list
// store. initshort fills the table that fast_atan and fast_angle interpolate in, so it has to run
// before either gives a useful angle. resetlists allocates the buffers and sets the limits against
// which the other list functions check an index; until then maxlists is 0 and they refuse every
// index. Nothing here takes a lock, so threads sharing the lists must coordinate themselves.
std::int32_t clocktps = 100;
float atantab[200];

// Live entries of list l are sl_listdata[l][0] to [sl_listsize[l] - 1], with the top of the stack
// last.
std::int32_t* sl_listdata[SL_MAXLISTS];
std::int32_t sl_listsize[SL_MAXLISTS];
std::int32_t maxlists = 0;
std::int32_t maxlistsize = 0;

void initshort() {
    long t = sysconf(_SC_CLK_TCK);
    clocktps = t > 0 ? static_cast<std::int32_t>(t) : 100;
    for (int i = 0; i < 200; i++) atantab[i] = atanf(static_cast<float>(i * 0.1));
}

// Milliseconds of the monotonic clock, computed in 64 bits so that nothing jumps when a tick
// counter wraps; the unsigned 32-bit result wraps cleanly for differences.
std::uint32_t Timer() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::uint64_t ms =
        static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::uint32_t RawTimer() { return Timer(); }

// Runs from 0 to 858993459 and then restarts at 0, because the division comes after the 32-bit
// wrap.
std::uint32_t TIMER() { return Timer() / 5; }

// Follows the system's wall clock, so it can jump when that is set; Timer suits intervals better.
std::int64_t utimer() {
    timeval tv;
    if (gettimeofday(&tv, nullptr) != 0) bug("gettimeofday failed");
    return static_cast<std::int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

static float atan_interp(double v, int i) {
    // Entry 199 has no right-hand neighbour, so slopes from 19.9 up all give atan(19.9).
    if (i > 198) return atantab[199];
    float f = static_cast<float>(v - i);
    return static_cast<float>(atantab[i] * (1 - f) + f * atantab[i + 1]);
}

// Linear interpolation between table steps of 0.1: t = 0.25 gives v = 2.5, halfway between entries
// 2 and 3. A t between -0.1 and 0 truncates to i = 0 and still comes out negative, since f is
// negative and entry 0 is 0.
float fast_atan(float t) {
    double v = t * 10.0;
    int i = static_cast<int>(v);
    if (i >= 0) return atan_interp(v, i);
    double w = -t * 10.0;
    return -atan_interp(w, -i);
}

float fast_angle(float x1, float y1, float x2, float y2) {
    float dy = y2 - y1;
    float dx = x2 - x1;
    // The table serves only the upper half plane; dy <= 0, and NaN through the negated test, goes
    // to atan2f.
    if (!(dy > 0)) return atan2f(dy, dx);
    if (dx > 0) return fast_atan(dy / dx);
    if (dx == 0) return atantab[199];
    // Mirrors the left quadrant: dx = -1, dy = 1 gives pi - pi/4.
    return static_cast<float>(M_PI - fast_atan(dy / -dx));
}

// b must not be 0. MOD(-7, 3) is -1, so a negative a cannot yield an array index directly.
std::int32_t MOD(std::int32_t a, std::int32_t b) { return div(a, b).rem; }

void ARRAYFILL(std::int16_t* p, std::int16_t v, std::int32_t n) {
    for (std::int32_t i = 0; i < n; i++) p[i] = v;
}

// Rounds up: 5 and 8 both give 3. Above 1 << 30 no larger signed power fits, and the result is 32.
std::int32_t ilog2(std::int32_t v) {
    if (v < 2) return 0;
    for (int k = 1; k <= 30; k++) {
        if ((1 << k) >= v) return k;
    }
    return 32;
}

std::int32_t isqrt(std::int32_t v) {
    if (v < 1) return 0;
    // The double's root is within one of the answer for every 32-bit value; the steps settle it.
    std::int64_t s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (s * s < v) s++;
    while (s > 1 && (s - 1) * (s - 1) >= v) s--;
    return static_cast<std::int32_t>(s);
}

void bubblesortlow_intintint(std::int32_t* keys, std::int32_t* a, std::int32_t* b, std::int32_t n) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::int32_t i = 0; i + 1 < n; i++) {
            // The strict comparison also ends the loop: swapping equal keys would keep swapped
            // true forever.
            if (keys[i] > keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                if (a) std::swap(a[i], a[i + 1]);
                if (b) std::swap(b[i], b[i + 1]);
                swapped = true;
            }
        }
    }
}

void bubblesortlow_intint(std::int32_t* keys, std::int32_t* a, std::int32_t n) {
    bubblesortlow_intintint(keys, a, nullptr, n);
}

void bubblesort_intint(std::int32_t* keys, std::int32_t* a, std::int32_t n) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::int32_t i = 0; i + 1 < n; i++) {
            if (keys[i] < keys[i + 1]) {
                std::swap(keys[i], keys[i + 1]);
                if (a) std::swap(a[i], a[i + 1]);
                swapped = true;
            }
        }
    }
}

void resetlists(std::int32_t nlists, std::int32_t capacity) {
    static bool cleared = false;
    if (!cleared) {
        for (int i = 0; i < SL_MAXLISTS; i++) {
            sl_listdata[i] = nullptr;
            sl_listsize[i] = 0;
        }
        cleared = true;
    }
    // maxlists still holds the previous count here, so the old buffers must be freed before the
    // new limits are stored.
    for (std::int32_t i = 0; i < maxlists; i++) {
        if (sl_listdata[i]) myfree(sl_listdata[i]);
        sl_listdata[i] = nullptr;
        sl_listsize[i] = 0;
    }
    if (nlists > SL_MAXLISTS) nlists = SL_MAXLISTS;
    if (nlists < 0) nlists = 0;
    if (capacity < 0) capacity = 0;
    maxlists = nlists;
    maxlistsize = capacity;
    for (std::int32_t i = 0; i < nlists; i++) {
        sl_listdata[i] = static_cast<std::int32_t*>(mymalloc(capacity * 4));
        sl_listsize[i] = 0;
    }
}

static bool listinuse(std::int32_t l) { return l >= 0 && l < maxlists; }

// Returns the index of the new entry, or -1 when the list is full or not in use.
std::int32_t pushlist(std::int32_t l, std::int32_t v) {
    if (!listinuse(l) || sl_listsize[l] >= maxlistsize) return -1;
    sl_listdata[l][sl_listsize[l]] = v;
    return sl_listsize[l]++;
}

// A stored -1 looks the same as an empty list; listsize tells them apart.
std::int32_t poplist(std::int32_t l) {
    if (!listinuse(l) || sl_listsize[l] < 1) return -1;
    return sl_listdata[l][--sl_listsize[l]];
}

std::int32_t listsize(std::int32_t l) { return listinuse(l) ? sl_listsize[l] : -1; }

void clearlist(std::int32_t l) {
    if (listinuse(l)) sl_listsize[l] = 0;
}

std::int32_t usedlists() {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < maxlists; i++) n += sl_listsize[i] > 0;
    return n;
}

// Appends to the target without clearing it. If the target fills up, the result is 0 and the
// entries already pushed stay.
std::int32_t copylist(std::int32_t from, std::int32_t to) {
    if (!listinuse(from) || !listinuse(to)) return 0;
    // Taken once, so copying a list onto itself ends: 3 entries become 6, given room.
    std::int32_t n = sl_listsize[from];
    for (std::int32_t i = 0; i < n; i++) {
        if (pushlist(to, sl_listdata[from][i]) < 0) return 0;
    }
    return 1;
}

// The system's count of processors online (sysconf), held to 1 .. 64, 2 when unknown.
std::int32_t NbrOfCpus() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    if (n < 0) return 2;
    if (n < 1) return 1;
    if (n > 64) return 64;
    return static_cast<std::int32_t>(n);
}

std::int32_t TotalRAM() { return 0; }

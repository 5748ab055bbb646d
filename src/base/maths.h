// Millisecond clock, table arctangent, small integer functions, stable sorts, int-stack lists and
// system queries.
#pragma once

#include <cstdint>

extern std::int32_t clocktps;  // clock ticks per second of the system (100 until initshort)
extern float atantab[200];     // atantab[i] = atan(i * 0.1), i = 0 .. 199

void initshort();       // sets clocktps and fills atantab; once at start-up
std::uint32_t Timer();  // milliseconds of a monotonic clock; only differences count
std::uint32_t RawTimer();
std::uint32_t TIMER();  // Timer() / 5
std::int64_t utimer();  // wall clock in microseconds

float fast_atan(float t);
float fast_angle(float x1, float y1, float x2, float y2);  // radians, from (x1,y1) to (x2,y2)

inline std::int32_t IABS(std::int32_t v) {
    return v < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v;
}
inline std::int32_t IMIN(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
inline std::int32_t IMAX(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
inline std::int32_t IMAX3(std::int32_t a, std::int32_t b, std::int32_t c) { return IMAX(IMAX(a, b), c); }
inline std::int32_t ICLAMP(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float FMAX(float a, float b) { return (a - b) >= 0.0f ? a : b; }
inline float FABS(float x) { return x < 0.0f ? -x : x; }
std::int32_t MOD(std::int32_t a, std::int32_t b);  // remainder with the sign of a
void ARRAYFILL(std::int16_t* p, std::int16_t v, std::int32_t n);
std::int32_t ilog2(std::int32_t v);
std::int32_t isqrt(std::int32_t v);  // smallest whole number not below the square root
inline std::int32_t getbit(std::int32_t v, std::int32_t n) {
    std::uint32_t u = static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(n < 1 ? (u & 1) : ((u >> (n & 31)) & 1));
}
inline std::int32_t rotateleft10(std::int32_t v) { return ((v * 2) & 0x3FE) + ((v >> 9) & 1); }
inline std::int32_t rotateleft16(std::int32_t v) { return ((v * 2) & 0xFFFE) + ((v >> 15) & 1); }

// Stable bubble sorts of parallel arrays; the companion arrays may be null.
void bubblesortlow_intintint(std::int32_t* keys, std::int32_t* a, std::int32_t* b, std::int32_t n);
void bubblesortlow_intint(std::int32_t* keys, std::int32_t* a, std::int32_t n);
void bubblesort_intint(std::int32_t* keys, std::int32_t* a, std::int32_t n);  // descending

// Store of up to 128 int stacks of one capacity.
inline constexpr int SL_MAXLISTS = 128;
extern std::int32_t* sl_listdata[SL_MAXLISTS];
extern std::int32_t sl_listsize[SL_MAXLISTS];
extern std::int32_t maxlists;
extern std::int32_t maxlistsize;
void resetlists(std::int32_t nlists, std::int32_t capacity);
std::int32_t pushlist(std::int32_t l, std::int32_t v);
std::int32_t poplist(std::int32_t l);
std::int32_t listsize(std::int32_t l);
void clearlist(std::int32_t l);
std::int32_t usedlists();
std::int32_t copylist(std::int32_t from, std::int32_t to);

std::int32_t NbrOfCpus();  // processors online, 1 .. 64 (2 when unknown)
std::int32_t TotalRAM();   // 0

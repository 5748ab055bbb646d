// One-dimensional midpoint displacement.
#include "worldgen/fractal.h"

// A whole offset of up to amp in either direction.
static i32 noise(float amp) { return static_cast<i32>(2.0f * (frand() - 0.5f) * amp); }

void fraktalisera(i32* v, i32 lo, i32 hi, float amp, float decay) {
    while (lo + 1 < hi) {
        i32 mid = lo + (hi - lo) / 2;
        if (mid < lo + 1) mid = lo + 1;
        v[mid] = v[lo] + (v[hi] - v[lo]) / 2 + noise(amp);
        amp *= decay;
        if (amp < 1.0f) amp = 1.0f;
        fraktalisera(v, lo, mid, amp, decay);
        lo = mid;
    }
    for (i32 i = lo; i <= hi; i++) v[i] += noise(amp);
}

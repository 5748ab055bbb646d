// One-dimensional midpoint displacement, for ragged edges and lines.
#pragma once

#include "base/short.h"

// Fills v[lo+1..hi-1] between the end values v[lo] and v[hi] by recursive midpoint displacement
// with offsets of up to amp that shrink by decay per level (never below 1), then adds a last noise
// of the remaining size to the ends of each finest span. Draws from the system generator.
void fraktalisera(i32* v, i32 lo, i32 hi, float amp, float decay);

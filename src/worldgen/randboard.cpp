// The random height board.
#include "worldgen/randboard.h"

#include <cstring>

float* level;
i32 newwidth = 512, newdepth = 512;
float newmidlevel = 128.0f;

static inline float& cell(i32 x, i32 y) { return level[x + y * newwidth]; }
static inline bool onboard(i32 x, i32 y) { return x >= 0 && y >= 0 && x < newwidth && y < newdepth; }

void InitRandboard(i32 width, i32 depth, float midlevel, float amplitude) {
    Dbg_printf("InitRandboard %d %d\n", width, depth);
    bug2(width < 1 || depth < 1 || static_cast<i64>(width) * depth > INT32_MAX / 4, "InitRandboard, bad!\n");
    DeinitRandboard();
    newmidlevel = midlevel;
    newwidth = width;
    newdepth = depth;
    i32 cells = width * depth;
    level = static_cast<float*>(mymalloc(cells * static_cast<i32>(sizeof(float))));
    if (midlevel == -1.0f) {
        // The cells would be whatever the heap held; give them a defined value instead.
        memset(level, 0, static_cast<size_t>(cells) * sizeof(float));
        return;
    }
    for (i32 i = 0; i < cells; i++) level[i] = static_cast<float>(midlevel + (fixfrand() - 0.5) * amplitude);
}

void DeinitRandboard() {
    if (level) myfree(level);
    level = nullptr;
}

float GetLevel(i32 x, i32 y) {
    bug2(!level, "GetLevel: init randboard first");
    return onboard(x, y) ? cell(x, y) : newmidlevel;
}

void PutLevel(i32 x, i32 y, float value) {
    bug2(!level, "PutLevel: init randboard first");
    if (onboard(x, y)) cell(x, y) = value;
}

void CreateTop(i32 x, i32 y, i32 radius, float height, u16* mask) {
    bug2(!level, "GetLevel: init randboard first");
    // At and beyond the radius a hill adds nothing, so one of radius 0 adds nothing anywhere
    // (the formula would divide by zero).
    if (radius < 1) return;
    i32 y0 = ICLAMP(y - radius, 0, newdepth - 1), y1 = ICLAMP(y + radius, 0, newdepth - 1);
    i32 x0 = ICLAMP(x - radius, 0, newwidth - 1), x1 = ICLAMP(x + radius, 0, newwidth - 1);
    const float r2 = static_cast<float>(radius * radius);
    for (i32 cy = y0; cy <= y1; cy++) {
        const i64 dy = static_cast<i64>(y) - cy;
        for (i32 cx = x0; cx <= x1; cx++) {
            const i64 dx = static_cast<i64>(x) - cx;
            float d2 = static_cast<float>(dx * dx + dy * dy);
            if (d2 > r2) d2 = r2;
            const float add = (r2 - d2) / r2 * height;
            cell(cx, cy) = cell(cx, cy) + add;
            if (mask && add > 0.5f) mask[cx + cy * newwidth] = 1;
        }
    }
}

// A height drawn uniformly from -h to +h by one table draw.
static float drawheight(float h) { return static_cast<float>(2.0 * (fixfrand() - 0.5) * h); }

void CreateMountains(float amplitude, randboardprogress progress) {
    i32 r = IMAX(newwidth, newdepth) / 2, pass = 0;
    i64 count = 1;
    do {
        const float h = static_cast<float>(r * static_cast<double>(amplitude));
        for (i64 i = 0; i < count; i++) {
            i32 x = GFARAND(newwidth);
            i32 y = GFARAND(newdepth);
            CreateTop(x, y, r, drawheight(h), nullptr);
            if (progress) progress(40 + pass);
        }
        r /= 2;
        count *= 4;
        pass++;
    } while (r > 0);
}

void BonusHill(i32 x, i32 y, i32 radius, u16* mask, float scale) {
    i32 r = radius;
    i64 count = 1;
    do {
        const float h = static_cast<float>(r * static_cast<double>(scale));
        const i32 span = radius - r, half = span / 2;
        for (i64 i = 0; i < count; i++) {
            i32 dx = GFARAND(span);
            i32 dy = GFARAND(span);
            CreateTop(x + dx - half, y + dy - half, r, drawheight(h), mask);
        }
        r /= 2;
        count *= 3;
    } while (r > 0);
}

void LevelArea(i32 x, i32 y, i32 w, i32 h, float maxslope, i32* bigcount, float tolerance) {
    if (bigcount) *bigcount = 0;
    if (w < 1 || h < 1) return;
    double sum = 0.0;
    for (i32 j = y; j < y + h; j++)
        for (i32 i = x; i < x + w; i++) sum += GetLevel(i, j);
    const i32 cells = w * h;
    const double mean = sum / cells;
    const i32 mid = static_cast<i32>(y + h * 0.5);
    float slopel = static_cast<float>((GetLevel(x, mid) - mean) / (w * 0.5));
    float sloper = static_cast<float>((GetLevel(x + w, mid) - mean) / (w * 0.5));  // one column past the area
    slopel = slopel < -maxslope ? -maxslope : (slopel > maxslope ? maxslope : slopel);
    sloper = sloper < -maxslope ? -maxslope : (sloper > maxslope ? maxslope : sloper);
    const double cx = x + w * 0.5, q = tolerance * 0.25;
    i32 small = 0, big = 0;
    for (i32 j = y; j < y + h; j++) {
        for (i32 i = x; i < x + w; i++) {
            const float target = static_cast<float>(i < cx ? mean + (cx - i) * slopel : mean + (i - cx) * sloper);
            float v = GetLevel(i, j);
            double d = v - target;
            if (d < -q) {
                v = static_cast<float>((d + q) * 0.35 + (target - q));
                small++;
            } else if (d > q) {
                v = static_cast<float>((d - q) * 0.35 + (target + q));
                small++;
            }
            d = v - target;
            if (d < -tolerance) {
                v = target - tolerance;
                big++;
            } else if (d > tolerance) {
                v = target + tolerance;
                big++;
            }
            PutLevel(i, j, v);
        }
    }
    Dbg_printf("%f (%d) small changes and %f (%d) big\n", static_cast<double>(small - big) / cells, small,
               static_cast<double>(big) / cells, big);
    if (bigcount) *bigcount = big;
}

// Share of the cells of every eighth row and column strictly below the sea level.
static float seashareat(float sealevel) {
    i32 below = 0, above = 0;
    for (i32 y = 0; y < newdepth; y += 8) {
        for (i32 x = 0; x < newwidth; x += 8) {
            if (cell(x, y) < sealevel)
                below++;
            else
                above++;
        }
    }
    return static_cast<float>(below) / static_cast<float>(below + above);
}

// Highest of the three rows (or columns, for cols) over the whole board, read through GetLevel so
// that one outside the board reads the mid level.
static float highestof(i32 a, i32 b, i32 c, bool cols) {
    float m = -99999.0f;
    const i32 lines[3] = {a, b, c};
    for (i32 line : lines) {
        for (i32 k = 0; k < (cols ? newdepth : newwidth); k++) {
            float v = cols ? GetLevel(line, k) : GetLevel(k, line);
            if (v > m) m = v;
        }
    }
    return m;
}

// Lowers (or raises) the four edges so that the outermost rows and columns end at or below three
// below the sea level, fading to nothing 30 % of the way in.
static void lowercoasts(float sealevel) {
    const i32 w = newwidth, d = newdepth;
    float mx = highestof(0, d / 8, d / 10, false);
    float dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("northcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    const double bandy = d * 0.3, bandx = w * 0.3;
    for (i32 y = 0; y < bandy; y++)
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + dh * (bandy - y) / bandy);

    mx = highestof(d - 1, d - d / 8, d - d / 10, false);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("southcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    for (i32 y = d - 1; y >= d * 0.7; y--)
        for (i32 x = 0; x < w; x++) cell(x, y) = static_cast<float>(cell(x, y) + dh * (y - d * 0.7) / bandy);

    mx = highestof(0, w / 8, w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("westcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    for (i32 x = 0; x < bandx; x++)
        for (i32 y = 0; y < d; y++) cell(x, y) = static_cast<float>(cell(x, y) + dh * (bandx - x) / bandx);

    mx = highestof(w - 1, w - w / 8, w - w / 10, true);
    dh = static_cast<float>((sealevel - mx) - 3.0);
    Dbg_printf("eastcoast max %f, sealevel %f, dh %f\n", mx, sealevel, dh);
    for (i32 x = w - 1; x >= w * 0.7; x--)
        for (i32 y = 0; y < d; y++) cell(x, y) = static_cast<float>(cell(x, y) + dh * (x - w * 0.7) / bandx);
}

void CreateRandomHeights(i32 width, i32 depth, float* out, float midlevel, float amplitude, i32 bonushills,
                         float bonusscale, i32 flags, float seashare, float* sealevel, u16* mask,
                         randboardprogress progress) {
    bug2(!out, "CRH: bad array");
    checkallmymemory();
    if (progress) progress(0);
    InitRandboard(width, depth, midlevel, static_cast<float>(amplitude * 0.2));
    if (progress) progress(5);
    CreateMountains(amplitude, progress);

    for (i32 i = 0; i < bonushills; i++) {
        if (progress) progress(65 + static_cast<i32>((25ll * i) / bonushills));
        i32 bx = GFARAND(static_cast<i32>(width * 0.8));
        i32 by = GFARAND(static_cast<i32>(depth * 0.8));
        float f = frand();
        i32 cx = static_cast<i32>(width * 0.1 + bx), cy = static_cast<i32>(depth * 0.1 + by);
        i32 radius = static_cast<i32>(IMIN(width, depth) * (f * 0.09 + 0.01));
        BonusHill(cx, cy, radius, mask, bonusscale);
    }
    if (progress) progress(90);

    float lowest = 999999.0f;
    for (i32 i = 0; i < width * depth; i++)
        if (level[i] < lowest) lowest = level[i];

    if (sealevel) {
        float sl = lowest - 0.5f, share = 0.0f;
        // A wanted share above 1 is never reached; the search stops once every sample is below.
        while (share < seashare && share < 1.0f) {
            sl += 1.0f;
            share = seashareat(sl);
            Dbg_printf2("setting sealevel to %.1f (%.1f%%)\n", sl, share * 100.0);
        }
        *sealevel = sl;
    }

    if (flags & 2) {
        const i32 third = depth / 3;
        for (i32 x = 0; x < width; x++) {
            for (i32 y = 0; y < third; y++) {
                float t = static_cast<float>(y) / static_cast<float>(third);
                cell(x, y) = cell(x, depth - 1 - y) * (1 - t) + t * cell(x, y);
            }
        }
    }
    if (flags & 4) {
        const i32 third = width / 3;
        for (i32 x = 0; x < third; x++) {
            float t = static_cast<float>(x) / static_cast<float>(third);
            for (i32 y = 0; y < depth; y++) cell(x, y) = cell(width - 1 - x, y) * (1 - t) + t * cell(x, y);
        }
    }
    if (flags & 1) {
        bug2(!sealevel, "sealevel null");
        lowercoasts(*sealevel);
    }

    if (progress) progress(99);
    for (i32 y = 0; y < depth; y++)
        for (i32 x = 0; x < width; x++) out[y * width + x] = cell(x, y);
    DeinitRandboard();
}

// The random height board.
#include "worldgen/randboard.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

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

namespace {

// Hills of a radius up to this keep their falloff in a table: they come by the thousand.
constexpr i32 PROFILEDRADIUS = 256;

// Largest |dx| with dx * dx + dy * dy below radius * radius (the cells a hill raises in the row
// |dy| away from its centre); -1 when the row lies at or beyond the radius.
i32 hillreach(i32 radius, i32 dy) {
    const i64 rem = static_cast<i64>(radius) * radius - static_cast<i64>(dy) * dy;
    if (rem < 1) return -1;
    i64 k = static_cast<i64>(std::sqrt(static_cast<double>(rem - 1)));
    while ((k + 1) * (k + 1) < rem) k++;
    while (k * k >= rem) k--;
    return static_cast<i32>(k);
}

// The falloff (r2 - d2) / r2 of a hill, for each row |dy| = 0..radius and column dx = -radius..
// radius, worked out once per radius by the very operations of the hill formula, so that a hill
// read from the table adds the same float to each cell.
struct hillprofile {
    i32 radius = 0;
    std::vector<float> q;    // row |dy| starts at |dy| * (2 * radius + 1); column dx at dx + radius
    std::vector<i32> reach;  // hillreach by |dy|
};

// The profiles made so far, by radius; each is made once and kept for the program's run.
std::array<hillprofile*, PROFILEDRADIUS + 1> profiles{};

__attribute__((noinline)) const hillprofile& makeprofile(i32 radius) {
    static std::array<std::unique_ptr<hillprofile>, PROFILEDRADIUS + 1> owned;
    owned[radius] = std::make_unique<hillprofile>();
    hillprofile& p = *owned[radius];
    const i32 side = 2 * radius + 1;
    const float r2 = static_cast<float>(radius * radius);
    p.radius = radius;
    p.q.assign(static_cast<size_t>(side) * (radius + 1), 0.0f);
    p.reach.resize(radius + 1);
    for (i32 dy = 0; dy <= radius; dy++) {
        p.reach[dy] = hillreach(radius, dy);
        for (i32 dx = -p.reach[dy]; dx <= p.reach[dy]; dx++) {
            const float d2 = static_cast<float>(dx * dx + dy * dy);
            p.q[static_cast<size_t>(dy) * side + dx + radius] = (r2 - d2) / r2;
        }
    }
    profiles[radius] = &p;
    return p;
}

inline const hillprofile& profileof(i32 radius) {
    const hillprofile* p = profiles[radius];
    return p ? *p : makeprofile(radius);
}

// Adds the hill to the board's rows rowfrom .. rowto - 1. Cells at and beyond the radius would
// add (r2 - r2) / r2 x height, a zero that leaves them as they are (no cell is ever -0.0), so only
// the cells inside the radius are visited.
void addhillrows(i32 x, i32 y, i32 radius, float height, u16* mask, i32 rowfrom, i32 rowto) {
    const i32 y0 = IMAX(IMAX(y - radius + 1, 0), rowfrom), y1 = IMIN(IMIN(y + radius - 1, newdepth - 1), rowto - 1);
    const hillprofile* prof = radius <= PROFILEDRADIUS ? &profileof(radius) : nullptr;
    const float r2 = static_cast<float>(radius * radius);
    for (i32 cy = y0; cy <= y1; cy++) {
        const i32 dy = y > cy ? y - cy : cy - y;
        const i32 reach = prof ? prof->reach[dy] : hillreach(radius, dy);
        const i32 x0 = IMAX(x - reach, 0), x1 = IMIN(x + reach, newwidth - 1);
        if (reach < 0 || x0 > x1) continue;
        float* row = level + static_cast<i64>(cy) * newwidth;
        u16* maskrow = mask ? mask + static_cast<i64>(cy) * newwidth : nullptr;
        if (prof) {
            // The factor of column cx is q[cx + off].
            const float* q = prof->q.data() + static_cast<size_t>(dy) * (2 * radius + 1);
            const i32 off = radius - x;
            if (maskrow) {
                for (i32 cx = x0; cx <= x1; cx++) {
                    const float add = q[cx + off] * height;
                    row[cx] = row[cx] + add;
                    if (add > 0.5f) maskrow[cx] = 1;
                }
            } else {
                for (i32 cx = x0; cx <= x1; cx++) row[cx] = row[cx] + q[cx + off] * height;
            }
        } else {
            const i32 dy2 = dy * dy;
            for (i32 cx = x0; cx <= x1; cx++) {
                const i32 dx = x - cx;
                const float add = (r2 - static_cast<float>(dx * dx + dy2)) / r2 * height;
                row[cx] = row[cx] + add;
                if (maskrow && add > 0.5f) maskrow[cx] = 1;
            }
        }
    }
}

// A hill that CreateRandomHeights has drawn but not yet added.
struct hill {
    i32 x, y, radius;
    float height;
};

// Rows per band: a band of the largest boards stays in the cache while every hill of a batch
// that reaches it is added.
constexpr i32 BANDROWS = 32;
// Hills drawn before they are added; a batch bounds the memory whatever the board's size.
constexpr size_t BATCHHILLS = 262144;
// Threads that add a batch's bands (the calling one among them).
constexpr i32 MAXBANDTHREADS = 8;

// While CreateRandomHeights builds a board, the hills of its builders are gathered in batches and
// added band by band; otherwise each hill is added at once.
struct hillbatch {
    bool gathering = false;
    u16* mask = nullptr;       // the mask of the hills that raise one (the bonus hills)
    bool masked = false;       // the hills gathered so far raise the mask
    std::vector<hill> hills;   // the batch being drawn
    std::vector<hill> adding;  // the batch before it, being added meanwhile by adder
    u16* addingmask = nullptr;
    std::thread adder;
    std::vector<hill> banded;  // the batch's hills by band, each band in the hills' order
    std::vector<u32> start;    // first entry of each band in banded
};
hillbatch batch;

// Adds the batch as CreateTop one hill after another would: each cell receives the additions of
// the hills that reach it in the hills' order, so the floats come out the same; but the board is
// worked band by band, each band taking every hill of the batch that reaches it.
void addbatch() {
    if (batch.adding.empty()) return;
    const i32 bands = (newdepth + BANDROWS - 1) / BANDROWS;
    std::vector<u32>& start = batch.start;
    start.assign(static_cast<size_t>(bands) + 1, 0);
    auto bandsof = [](const hill& h, i32& b0, i32& b1) {
        const i32 y0 = IMAX(h.y - h.radius + 1, 0), y1 = IMIN(h.y + h.radius - 1, newdepth - 1);
        const bool touches = h.radius >= 1 && y0 <= y1 && h.x + h.radius - 1 >= 0 && h.x - h.radius + 1 < newwidth;
        b0 = y0 / BANDROWS;
        b1 = touches ? y1 / BANDROWS : b0 - 1;
    };
    for (const hill& h : batch.adding) {
        i32 b0, b1;
        bandsof(h, b0, b1);
        for (i32 b = b0; b <= b1; b++) start[b + 1]++;
    }
    for (i32 b = 0; b < bands; b++) start[b + 1] += start[b];
    batch.banded.resize(start[bands]);
    static std::vector<u32> fill;
    fill.assign(start.begin(), start.end() - 1);
    for (const hill& h : batch.adding) {
        i32 b0, b1;
        bandsof(h, b0, b1);
        for (i32 b = b0; b <= b1; b++) batch.banded[fill[b]++] = h;
    }
    // The bands share no cell, so threads may take them in any order; the falloff tables they
    // read are all made first.
    for (const hill& h : batch.adding)
        if (h.radius >= 1 && h.radius <= PROFILEDRADIUS && !profiles[h.radius]) makeprofile(h.radius);
    u16* mask = batch.addingmask;
    std::atomic<i32> next{0};
    auto addbands = [&]() {
        for (i32 b; (b = next.fetch_add(1)) < bands;) {
            const i32 rowfrom = b * BANDROWS, rowto = IMIN(rowfrom + BANDROWS, newdepth);
            for (u32 k = start[b]; k < start[b + 1]; k++) {
                const hill& h = batch.banded[k];
                addhillrows(h.x, h.y, h.radius, h.height, mask, rowfrom, rowto);
            }
        }
    };
    static const i32 cores = static_cast<i32>(std::thread::hardware_concurrency());
    const i32 helpers = IMIN(IMIN(cores, MAXBANDTHREADS), bands) - 1;
    std::vector<std::thread> threads;
    for (i32 i = 0; i < helpers; i++) threads.emplace_back(addbands);
    addbands();
    for (std::thread& t : threads) t.join();
    batch.adding.clear();
}

// Hands the batch drawn so far to the adder, once the batch before it is added: the next batch
// is drawn while this one is added (nothing else touches the board meanwhile). With wait, returns
// when every hill is added.
void handover(bool wait) {
    if (batch.adder.joinable()) batch.adder.join();
    batch.adding.swap(batch.hills);
    batch.addingmask = batch.masked ? batch.mask : nullptr;
    if (!batch.adding.empty()) batch.adder = std::thread(addbatch);
    if (wait && batch.adder.joinable()) batch.adder.join();
}

void puthill(i32 x, i32 y, i32 radius, float height, u16* mask) {
    if (!batch.gathering) {
        CreateTop(x, y, radius, height, mask);
        return;
    }
    // A batch holds hills of one kind: all raising the mask or none.
    if ((mask != nullptr) != batch.masked || batch.hills.size() >= BATCHHILLS) {
        handover(false);
        batch.masked = mask != nullptr;
        batch.mask = mask;
    }
    batch.hills.push_back({x, y, radius, height});
}

}  // namespace

void CreateTop(i32 x, i32 y, i32 radius, float height, u16* mask) {
    bug2(!level, "GetLevel: init randboard first");
    // At and beyond the radius a hill adds nothing, so one of radius 0 adds nothing anywhere
    // (the formula would divide by zero).
    if (radius < 1) return;
    addhillrows(x, y, radius, height, mask, 0, newdepth);
}

// A height drawn uniformly from -h to +h by one table draw.
static float drawheight(float h) { return static_cast<float>(2.0 * (fixfrand() - 0.5) * h); }

// GFARAND(n) for an n drawn from again and again: the same draw and the same remainder, with the
// division worked out once (a 64-bit reciprocal gives the exact remainder of every 32-bit draw).
namespace {
struct drawrange {
    u32 n;  // 0 for a range below 2, which draws nothing
    u64 m;
    explicit drawrange(i32 range)
        : n(range < 2 ? 0 : static_cast<u32>(range)), m(n ? ~static_cast<u64>(0) / n + 1 : 0) {}
    i32 operator()() const {
        if (n == 0) return 0;
        const u64 low = m * randdraw();
        return static_cast<i32>((static_cast<unsigned __int128>(low) * n) >> 64);
    }
};
}  // namespace

void CreateMountains(float amplitude, randboardprogress progress) {
    i32 r = IMAX(newwidth, newdepth) / 2, pass = 0;
    i64 count = 1;
    do {
        const float h = static_cast<float>(r * static_cast<double>(amplitude));
        const drawrange drawx(newwidth), drawy(newdepth);
        for (i64 i = 0; i < count; i++) {
            i32 x = drawx();
            i32 y = drawy();
            puthill(x, y, r, drawheight(h), nullptr);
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
        const drawrange drawoffset(span);
        for (i64 i = 0; i < count; i++) {
            i32 dx = drawoffset();
            i32 dy = drawoffset();
            puthill(x + dx - half, y + dy - half, r, drawheight(h), mask);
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
    // The hills are drawn in their order and added to the board in batches.
    batch.gathering = true;
    batch.masked = false;
    batch.mask = nullptr;
    batch.hills.reserve(BATCHHILLS);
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
    handover(true);
    batch.gathering = false;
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

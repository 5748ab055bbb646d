// The four tileable pictures of the nebula backdrop (moss, cloud, leaves and death), grey so that
// each layer's colour tints them, 512 x 512, drawn additively: bright where the cloudscape glows.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "datagen.h"
#include "paint.h"

namespace {

constexpr int SIZE = 512;

// Fractal sum of signed tiling noise from a base period of cells over the picture; about -1 .. 1.
float fbm(float u, float v, int period, int octaves, float gain, std::uint32_t seed) {
    return tilefbm(u, v, period, octaves, gain, seed, true);
}

// Grey of brightness g with full alpha.
rgba grey(float g) {
    g = clamp01(g);
    return {g, g, g, 1};
}

template <typename F>
canvas paint(F f) {
    canvas c(SIZE, SIZE);
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++)
            c.at(x, y) = f((static_cast<float>(x) + 0.5f) / SIZE, (static_cast<float>(y) + 0.5f) / SIZE);
    return c;
}

// Moss: a dense, fine-grained carpet with darker hollows.
canvas moss() {
    return paint([](float u, float v) {
        const float coarse = fbm(u, v, 4, 3, 0.5f, 11);
        const float fine = fbm(u, v, 32, 4, 0.55f, 17);
        const float tufts = std::pow(clamp01(0.5f + 0.9f * fine), 2.2f);
        return grey((0.35f + 0.45f * coarse) * 0.6f + tufts * 0.55f);
    });
}

// Cloud: soft billows, bright crests over dark gaps.
canvas cloud() {
    return paint([](float u, float v) {
        const float warp = fbm(u, v, 2, 3, 0.5f, 23) * 0.08f;
        const float n = fbm(u + warp, v - warp, 3, 6, 0.55f, 29);
        return grey(smooth01(-0.35f, 0.6f, n) * 0.95f);
    });
}

// Leaves: a litter of small leaves of many sizes, each with a midrib, wrapped at the edges.
canvas leaves() {
    canvas c = paint([](float u, float v) { return grey(0.08f + 0.1f * (0.5f + 0.5f * fbm(u, v, 4, 3, 0.5f, 31))); });
    std::uint32_t seed = 37;
    auto rnd = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int k = 0; k < 900; k++) {
        const float cx = rnd() * SIZE, cy = rnd() * SIZE, len = 6 + rnd() * 12, ang = rnd() * 6.2831853f;
        const float bright = 0.35f + 0.6f * rnd();
        const float ca = std::cos(ang), sa = std::sin(ang);
        const int reach = static_cast<int>(len) + 2;
        for (int dy = -reach; dy <= reach; dy++)
            for (int dx = -reach; dx <= reach; dx++) {
                // Leaf frame: a along the blade, b across it.
                const float a = (static_cast<float>(dx) * ca + static_cast<float>(dy) * sa) / len;
                const float b = (-static_cast<float>(dx) * sa + static_cast<float>(dy) * ca) / len;
                const float halfw = 0.42f * std::sqrt(clamp01(1 - a * a)) * (1 - 0.35f * a);
                const float edge = halfw - std::fabs(b);
                if (std::fabs(a) > 1 || edge <= 0) continue;
                const float cover = clamp01(edge * len * 0.8f);
                const float rib = std::fabs(b) < 0.035f ? 1.25f : 1.0f;
                const float vein = 0.85f + 0.15f * std::cos(40 * (a + 2 * std::fabs(b)));
                const int px = ((static_cast<int>(cx) + dx) % SIZE + SIZE) % SIZE;
                const int py = ((static_cast<int>(cy) + dy) % SIZE + SIZE) % SIZE;
                c.over(px, py, grey(bright * rib * vein * (0.75f + 0.25f * (1 - std::fabs(a)))), cover);
            }
    }
    return c;
}

// Death: pale veils pulled into thin, twisting strands, like smoke over a battlefield at dusk.
canvas death() {
    return paint([](float u, float v) {
        const float wu = fbm(u, v, 2, 4, 0.5f, 41) * 0.25f, wv = fbm(u, v, 2, 4, 0.5f, 43) * 0.25f;
        const float n = fbm(u + wu, v + wv, 4, 5, 0.55f, 47);
        const float strands = std::pow(1 - std::fabs(n), 6.0f);
        const float veil = 0.5f + 0.5f * fbm(u, v, 3, 3, 0.5f, 53);
        return grey(strands * 0.85f + veil * 0.15f);
    });
}

struct picture {
    const char* file;
    canvas (*make)();
};
constexpr picture pictures[] = {{"moss.tga", moss}, {"cloud.tga", cloud}, {"leaves.tga", leaves}, {"death.tga", death}};

}  // namespace

int gen_nebula(const char* outdir) {
    constexpr size_t n = sizeof pictures / sizeof pictures[0];
    int ok[n];
    std::vector<std::thread> pool;
    for (size_t i = 0; i < n; i++)
        pool.emplace_back(
            [&, i] { ok[i] = save_tga24(pictures[i].make(), std::string(outdir) + "/" + pictures[i].file, rgba{}); });
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < n; i++)
        if (!ok[i]) {
            fprintf(stderr, "datagen: cannot write %s/%s\n", outdir, pictures[i].file);
            return 0;
        }
    return 1;
}

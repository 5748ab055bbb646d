// The grounds: tileable pictures of the field a battle is fought on, one per kind of land (grass,
// mountain rock, sand, savanna, snow, lava, flames, clouds, the void), muted so that the figures
// and their tokens stand out on them; and the sixteen ground textures the world map blends into
// its ground picture ("mapsnow.tga" .. "mapash.tga"), larger so that their repeat is hard to see,
// each with a colour of its own that reads at a glance. The battle shows the map's water and deep
// water too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "datagen.h"
#include "paint.h"

namespace {

constexpr int SIZE = 256;     // battle grounds
constexpr int MAPSIZE = 512;  // map ground textures: 8 squares of the map picture

float fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    return tilefbm(u, v, period, octaves, 0.5f, seed, false);
}

struct groundlook {
    const char* file;
    rgba low, high;  // colours at the noise's low and high end
    rgba fleck;      // small specks: stones, flowers, embers, stars
    float flecks;    // share of pixels with a speck
    int period;      // size of the blotches: cells across the picture
    std::uint32_t seed;
    float ridges;  // 0 soft blotches, 1 sharp cracks and veins
    int size = SIZE;
};

constexpr groundlook looks[] = {
    {"batgrass.tga", hex(0x3c5a2a), hex(0x5f7e3a), hex(0xb8b070), 0.012f, 4, 11, 0},
    {"batmount.tga", hex(0x55504a), hex(0x86807a), hex(0x3a3633), 0.02f, 3, 12, 0.7f},
    {"batsand.tga", hex(0x9a8457), hex(0xc5ac78), hex(0x7d6a45), 0.015f, 5, 13, 0},
    {"batsavanna.tga", hex(0x7c7236), hex(0xa59a52), hex(0x5c6a2c), 0.02f, 4, 14, 0},
    {"batsnow.tga", hex(0xb8c2cc), hex(0xe8eef2), hex(0x9aa8b6), 0.01f, 4, 15, 0},
    {"batlava.tga", hex(0x2a1a16), hex(0x4a2a1e), hex(0xff7a20), 0.01f, 3, 16, 1},
    {"batflames.tga", hex(0x5a1a0a), hex(0xb0501a), hex(0xffd060), 0.02f, 4, 17, 0.4f},
    {"batclouds.tga", hex(0x8a94a6), hex(0xd4dae4), hex(0xffffff), 0.004f, 3, 18, 0},
    {"batvoid.tga", hex(0x07060e), hex(0x1e1630), hex(0xc8b8ff), 0.003f, 3, 19, 0.3f},
    // The map's grounds, in the order the map loads them.
    {"mapsnow.tga", hex(0xc4ccd8), hex(0xf4f7fb), hex(0xa8b8cc), 0.004f, 4, 30, 0, MAPSIZE},
    {"mapgrass.tga", hex(0x3f6e2a), hex(0x6c9a3a), hex(0xc8c060), 0.010f, 4, 31, 0, MAPSIZE},
    {"mapshadeland.tga", hex(0x3e3a50), hex(0x6a6282), hex(0x8a86a0), 0.006f, 4, 32, 0.2f, MAPSIZE},
    {"mapwater.tga", hex(0x1e4a78), hex(0x3474a6), hex(0x8ab8d8), 0.004f, 4, 20, 0.5f, MAPSIZE},
    {"mapsand.tga", hex(0xc0a46c), hex(0xe4d098), hex(0x9a8050), 0.010f, 4, 33, 0, MAPSIZE},
    {"mapwaste.tga", hex(0x4e2418), hex(0x84462a), hex(0x2a120c), 0.012f, 4, 34, 0.7f, MAPSIZE},
    {"mapsavanna.tga", hex(0x8a8238), hex(0xb8ac58), hex(0x6a7a30), 0.016f, 4, 35, 0, MAPSIZE},
    {"mapdeep.tga", hex(0x0a1c3e), hex(0x183660), hex(0x3a6a98), 0.003f, 4, 21, 0.5f, MAPSIZE},
    {"mapcave.tga", hex(0x221c18), hex(0x4a4038), hex(0x0e0a08), 0.010f, 4, 36, 0.6f, MAPSIZE},
    {"maplava.tga", hex(0x2a100a), hex(0xff6a10), hex(0xffd040), 0.006f, 4, 37, 1, MAPSIZE},
    {"mapstone.tga", hex(0x5c5852), hex(0x9a958c), hex(0x3a3632), 0.012f, 4, 38, 0.7f, MAPSIZE},
    {"mapfrozen.tga", hex(0x7ab0c4), hex(0xc4e6f0), hex(0xffffff), 0.004f, 4, 39, 0.6f, MAPSIZE},
    {"mapblacksea.tga", hex(0x081010), hex(0x1c2c2a), hex(0x3a5a50), 0.003f, 4, 40, 0.5f, MAPSIZE},
    {"mapcloud.tga", hex(0x9890c0), hex(0xe8e4f8), hex(0xffffff), 0.002f, 4, 41, 0, MAPSIZE},
    {"mapflames.tga", hex(0x8c200a), hex(0xf09028), hex(0xffe070), 0.020f, 4, 42, 0.4f, MAPSIZE},
    {"mapash.tga", hex(0x504a44), hex(0x7e766c), hex(0xd0501a), 0.010f, 4, 43, 0.3f, MAPSIZE},
};

canvas paintground(const groundlook& g) {
    const int n = g.size;
    canvas c(n, n);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            const float u = static_cast<float>(x) / static_cast<float>(n),
                        v = static_cast<float>(y) / static_cast<float>(n);
            float n = fbm(u, v, g.period, 5, g.seed);
            if (g.ridges > 0) {
                const float r = 1 - std::fabs(fbm(u, v, g.period * 2, 4, g.seed + 50) * 2 - 1);
                n = n * (1 - g.ridges) + std::pow(r, 4.0f) * g.ridges;
            }
            rgba p = mix(g.low, g.high, clamp01(n * 1.4f - 0.2f));
            const float grain = hash01(x, y, g.seed + 99);
            p = scale(p, 0.93f + 0.14f * grain);
            if (hash01(x / 2, y / 2, g.seed + 7) < g.flecks) p = mix(p, g.fleck, 0.7f);
            p.a = 1;
            c.at(x, y) = p;
        }
    return c;
}

}  // namespace

int gen_batgrounds(const char* outdir) {
    constexpr size_t n = sizeof looks / sizeof looks[0];
    int ok[n];
    std::vector<std::thread> pool;
    for (size_t i = 0; i < n; i++)
        pool.emplace_back(
            [&, i] { ok[i] = save_tga24(paintground(looks[i]), std::string(outdir) + "/" + looks[i].file, rgba{}); });
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < n; i++)
        if (!ok[i]) {
            fprintf(stderr, "datagen: cannot write %s/%s\n", outdir, looks[i].file);
            return 0;
        }
    return 1;
}

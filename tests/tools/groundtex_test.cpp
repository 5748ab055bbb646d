// The sixteen ground textures of the world map: each loads as the map loads it, repeats without a
// seam, and has a colour of its own, so that neighbouring grounds read apart at a glance.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/heap.h"
#include "base/image.h"

namespace {

struct texture {
    std::string name;
    std::int32_t w = 0, h = 0;
    std::vector<std::uint8_t> px;
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

int step(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(DataGrounds, TheGroundTexturesTileAndReadApart) {
    const char* names[] = {"snow", "grass", "shadeland", "water",    "sand",  "waste", "savanna", "deep",
                           "cave", "lava",  "stone",     "frozen",   "blacksea", "cloud", "flames",  "ash"};
    std::vector<texture> all;
    for (const char* n : names) {
        texture t;
        t.name = n;
        std::uint8_t* img = anyfile2rgba32(datafile(std::string("map") + n + ".tga").c_str(), &t.w, &t.h, 0);
        ASSERT_NE(img, nullptr) << n;
        t.px.assign(img, img + static_cast<size_t>(t.w) * t.h * 4);
        myfree(img);
        all.push_back(t);
    }
    for (const texture& t : all) {
        // Eight squares of the map picture before the texture repeats, as large as grass (the open
        // grounds and water are looked up by the grass texture's size).
        EXPECT_EQ(t.w, 512) << t.name;
        EXPECT_EQ(t.h, 512) << t.name;
        // Across the wrap the colour changes no more than between neighbouring texels inside.
        long seam = 0, inside = 0;
        for (int k = 0; k < t.h; k++) {
            seam += step(t.at(t.w - 1, k), t.at(0, k)) + step(t.at(k, t.h - 1), t.at(k, 0));
            inside += step(t.at(t.w / 2, k), t.at(t.w / 2 + 1, k)) + step(t.at(k, t.h / 2), t.at(k, t.h / 2 + 1));
        }
        EXPECT_LE(seam, inside * 2 + 2 * t.h) << t.name << ": a seam where the texture repeats";
        // Not one flat colour: blotches larger than a texel.
        long spread = 0;
        for (int k = 0; k < t.w; k += 8) spread += step(t.at(k, k), t.at((k + 97) % t.w, (k + 211) % t.h));
        EXPECT_GT(spread, 64 * 6) << t.name;
    }
    // Mean colours far enough apart to tell every pair of grounds apart.
    std::vector<std::array<double, 3>> mean;
    for (const texture& t : all) {
        std::array<double, 3> m{};
        for (size_t i = 0; i < t.px.size(); i += 4)
            for (int c = 0; c < 3; c++) m[static_cast<size_t>(c)] += t.px[i + static_cast<size_t>(c)];
        for (double& v : m) v /= static_cast<double>(t.px.size() / 4);
        mean.push_back(m);
    }
    for (size_t a = 0; a < all.size(); a++)
        for (size_t b = a + 1; b < all.size(); b++) {
            const double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
            EXPECT_GE(d, 20) << all[a].name << " and " << all[b].name << " look alike";
        }
}

}  // namespace

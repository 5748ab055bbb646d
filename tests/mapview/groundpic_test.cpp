// The ground pictures: which ground changes mark a plane for rebuilding, the weight maps and
// their ragged borders, the blend of one pixel, the same picture with and without the worker
// threads and in every run, and the stop on a missing or damaged ground texture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "mapview/groundpic.h"
#include "world/ground.h"
#include "world/planes.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/worldfixture.h"

namespace {

u64 digestof(const u8* p, size_t n) {
    u64 h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

struct GroundPicTest : WorldTest {
    i32 nothread = 0;
    void SetUp() override {
        WorldTest::SetUp();
        snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        nothread = switch_nothread;
        clearbackground();
        initbackground();
    }
    void TearDown() override {
        clearbackground();
        initbackground();
        switch_nothread = nothread;
        bgpicceiling = 80000000;
    }
    // Every square of the plane gets ground g.
    static void fillground(i32 pl, i32 g) {
        for (i32 x = plane[pl].x; x < plane[pl].x + plane[pl].w; x++)
            for (i32 y = 0; y < plane[pl].h; y++) square[x][y].ground = static_cast<i16>(g);
    }
    // A plane of many grounds side by side and in corners, the same every time.
    static void patchwork(i32 pl) {
        const i32 grounds[] = {0, 3, 7, 8, 9, 2, 6, 13, 11, 1, 12, 5, 14, 15, 10, 4, 16};
        for (i32 x = plane[pl].x; x < plane[pl].x + plane[pl].w; x++)
            for (i32 y = 0; y < plane[pl].h; y++)
                square[x][y].ground = static_cast<i16>(grounds[(x * 7 + y * 3 + (x * y) % 5) % 17]);
        square[plane[pl].x + 2][2].spec |= SPEC_FLOODED;
    }
    static u64 picturedigest(i32 pl) {
        return digestof(bgmapdata[pl], static_cast<size_t>(bgpicdim[pl][0]) * bgpicdim[pl][1] * 4);
    }
};

TEST_F(GroundPicTest, AGroundChangeMarksItsPlaneAndOnlyThen) {
    addtestplane("West", 6, 4);
    addtestplane("East", 6, 4);
    for (i32 x = 0; x < 12; x++)
        for (i32 y = 0; y < 4; y++) square[x][y].basetemp = 30;  // grass, neither desert nor arctic
    terrain2ground(0, -1);
    terrain2ground(1, -1);
    struct Case {
        const char* what;
        void (*change)();
        i32 west, east;
    } cases[] = {
        {"the same ground again", [] { putground(1, 1, getground(1, 1)); }, 0, 0},
        {"a ground of the west", [] { putground(1, 1, 3); }, 1, 0},
        {"a ground of the east", [] { putground(7, 2, 13); }, 0, 1},
        {"ground 17", [] { putground(2, 1, 17); }, 0, 0},
        {"ground -1", [] { putground(2, 1, -1); }, 0, 0},
        {"off the world", [] { putground(30, 1, 3); }, 0, 0},
        {"a summer month", [] { updateground(); }, 0, 0},
        {"frost in the east",
         [] {
             square[9][3].basetemp = -60;
             updateground();
         },
         0, 1},
        {"the next frosty month", [] { updateground(); }, 0, 0},
        {"a thaw",
         [] {
             square[9][3].basetemp = 30;
             updateground();
         },
         0, 1},
    };
    for (const Case& c : cases) {
        bgaltered[0] = bgaltered[1] = 0;
        c.change();
        EXPECT_EQ(bgaltered[0], c.west) << c.what;
        EXPECT_EQ(bgaltered[1], c.east) << c.what;
    }
    EXPECT_EQ(getground(9, 3), 0) << "grass again after the thaw";
}

// A built picture stays until a ground of its plane differs from what it was built from; a change
// made behind its back (terrain2ground) is found by validateground, and the rebuild paints anew.
// Showing another plane lets the first one go.
TEST_F(GroundPicTest, ARebuildFollowsAChangedGroundOnly) {
    switch_nothread = 1;
    addtestplane("West", 6, 4);
    addtestplane("East", 5, 3);
    terrain2ground(0, -1);
    terrain2ground(1, -1);
    validateground(0);
    EXPECT_EQ(bgaltered[0], 1) << "never built";
    paintbgpicture(0);
    ASSERT_EQ(bgpiccreated[0], 1);
    EXPECT_EQ(bgpicdim[0][0], 6 * 64);
    EXPECT_EQ(bgpicdim[0][1], 4 * 64);
    EXPECT_EQ(bgpiccreated[1], 0) << "only the plane asked";
    EXPECT_EQ(bgaltered[0], 0);
    const u8* first = bgmapdata[0];
    validateground(0);
    maybeupdatebg(0);
    EXPECT_EQ(bgaltered[0], 0);
    EXPECT_EQ(bgmapdata[0], first) << "a current picture is kept";
    const u64 before = picturedigest(0);
    square[2][1].tnr = 117;  // desert, its ground written behind the picture's back
    terrain2ground(0, 117);
    EXPECT_EQ(bgaltered[0], 0);
    validateground(1);
    EXPECT_EQ(bgaltered[0], 0) << "the other plane's check";
    validateground(0);
    EXPECT_EQ(bgaltered[0], 1);
    maybeupdatebg(0);
    EXPECT_EQ(bgaltered[0], 0);
    EXPECT_EQ(bgpiccreated[0], 1);
    EXPECT_EQ(bgmapdata[0], nullptr) << "the old picture went with the change";
    EXPECT_EQ(oldground[2][1], 3);
    paintbgpicture(0);
    EXPECT_NE(picturedigest(0), before);
    for (const u8* m : grpixdata) EXPECT_EQ(m, nullptr) << "painting needs no weight maps of the plane";
    maybeupdatebg(1);
    EXPECT_EQ(bgpiccreated[1], 1);
    EXPECT_EQ(bgpiccreated[0], 0) << "the plane out of view is let go";
    EXPECT_EQ(bgmapdata[0], nullptr);
    EXPECT_EQ(groundpicturebytes(), 0);
    clearbackground();
    EXPECT_EQ(bgmapdata[0], nullptr);
    EXPECT_EQ(bgpiccreated[1], 0);
    EXPECT_EQ(oldground[2][1], 3) << "the old grounds stay";
    clearbackground();  // with no pictures: nothing to free
}

TEST_F(GroundPicTest, APlaneOfOneGroundHasOneFullMap) {
    addtestplane("Snow", 5, 4);
    fillground(0, 6);
    activeplane = 0;
    calculategrpix();
    for (i32 g = 0; g < GROUNDTYPES; g++) {
        if (g != 6) {
            EXPECT_EQ(grpixdata[g], nullptr) << g;
            continue;
        }
        ASSERT_NE(grpixdata[g], nullptr);
        for (i32 i = 0; i < grpixw * grpixh; i++) ASSERT_EQ(grpixdata[g][i], 100) << i;
    }
    freegrpix();
}

// Grass (0) left of sand (3): in every pixel row of the sand square the grass reaches in with a
// band of full weight and then fades, the depth varying along the border; the sand takes what is
// left. With the grass on the right the band starts at the sand's own edge.
TEST_F(GroundPicTest, ALowerGroundReachesIntoItsNeighbourRaggedly) {
    addtestplane("Pair", 2, 1);
    for (const bool grassleft : {true, false}) {
        square[0][0].ground = grassleft ? 0 : 3;
        square[1][0].ground = grassleft ? 3 : 0;
        activeplane = 0;
        calculategrpix();
        const u8* grass = grpixdata[0];
        const u8* sand = grpixdata[3];
        ASSERT_TRUE(grass && sand);
        i32 mindepth = 99, maxdepth = -1;
        for (i32 r = 0; r < 64; r++) {
            const u8* g = grass + r * grpixw;
            const u8* s = sand + r * grpixw;
            // Along the row from the border into the sand square.
            std::vector<i32> into;
            for (i32 k = 0; k < 64; k++) into.push_back(grassleft ? 64 + k : 63 - k);
            i32 depth = 0;
            while (g[into[static_cast<size_t>(depth)]] == 100) depth++;
            mindepth = std::min(mindepth, depth);
            maxdepth = std::max(maxdepth, depth);
            // The first pixel of the band is whole; toward x - 1 it is the grass square's own.
            ASSERT_GE(depth, grassleft ? 1 : 0);
            i32 prev = 100, fading = 0;
            for (size_t k = static_cast<size_t>(depth); k < into.size(); k++) {
                const i32 v = g[into[k]];
                ASSERT_LT(v, prev == 0 ? 1 : prev) << "the fade falls, row " << r;
                if (v > 0) fading++;
                prev = v;
            }
            // The fade is 16 pixels from the band's last whole one, the first of them whole too.
            ASSERT_EQ(fading, 15) << "row " << r;
            for (i32 c : into) ASSERT_EQ(g[c] + s[c], 100) << "row " << r << " column " << c;
            for (i32 c = 0; c < 64; c++) {
                const i32 own = grassleft ? c : 64 + c;
                ASSERT_EQ(g[own], 100) << "the grass keeps its own square";
            }
        }
        EXPECT_LT(mindepth, maxdepth) << "a ragged border";
        EXPECT_LE(maxdepth, 20);
        freegrpix();
    }
}

// Border shapes repeat every 16 squares each way, and are the same whatever the system generator
// drew before and in every run; computing them leaves the generator's own sequence as it was.
TEST_F(GroundPicTest, BorderShapesAreFixed) {
    auto borders = [](i32 x, i32 y) {
        squpdatefract(x, y);
        return std::vector<i32>(&fract[0][0], &fract[0][0] + 4 * GROUNDPIX);
    };
    const std::vector<i32> a = borders(3, 5);
    EXPECT_EQ(borders(3 + 16, 5 + 32), a);
    EXPECT_NE(borders(4, 5), a);
    for (i32 v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 19);
    }
    realrandomizeseed(12345);
    const sysrandstate before = sysrand;
    resetfractcache();
    EXPECT_EQ(borders(3, 5), a) << "computed again after other draws";
    EXPECT_TRUE(sysrand == before) << "the system generator's sequence is untouched";
}

// The blend rules of one pixel, read back from the weights the painter settles on.
TEST_F(GroundPicTest, OnePixelFollowsTheWaterCaveAndCapRules) {
    addtestplane("Plain", 2, 2);
    loadbgdata();
    struct Case {
        const char* what;
        std::vector<std::pair<i32, i32>> in;  // ground, weight
        u32 spec;
        std::vector<std::pair<i32, i32>> out;
        i32 alpha;
    } cases[] = {
        {"a beach", {{0, 30}, {7, 40}}, 0, {{3, 60}, {7, 40}}, 255},
        {"savanna at the sea", {{2, 80}, {7, 20}}, 0, {{2, 60}, {3, 40}}, 255},
        {"a thin sea is filled up", {{7, 30}}, 0, {{7, 100}}, 255},
        {"nothing at all is void", {}, 0, {{16, 100}}, 55},
        {"half void", {{16, 50}, {0, 50}}, 0, {{0, 50}, {16, 50}}, 155},
        {"a river keeps sharp banks, no beach", {{0, 60}, {9, 50}, {7, 20}}, 0, {{0, 60}, {7, 20}, {9, 20}}, 255},
        {"flooded grass", {{0, 100}}, SPEC_FLOODED, {{0, 50}, {7, 50}}, 255},
        {"a flooded cave stays dry", {{11, 100}}, SPEC_FLOODED, {{11, 100}}, 255},
        {"cave 69 is dropped", {{11, 69}}, 0, {{16, 100}}, 55},
        {"cave 70 stays", {{11, 70}}, 0, {{11, 100}}, 255},
        {"lower grounds keep their weight", {{1, 80}, {4, 70}, {12, 30}}, 0, {{1, 80}, {4, 20}}, 255},
    };
    for (const Case& c : cases) {
        i32 w[GROUNDTYPES] = {};
        for (auto [g, v] : c.in) w[g] = v;
        u8 out[4];
        paintgrpixel(w, 5, 9, 0, c.spec, out);
        i32 want[GROUNDTYPES] = {};
        for (auto [g, v] : c.out) want[g] = v;
        for (i32 g = 0; g < GROUNDTYPES; g++) EXPECT_EQ(w[g], want[g]) << c.what << ", ground " << g;
        EXPECT_EQ(out[3], c.alpha) << c.what;
    }
    // A whole ground shows its texture unchanged; full void is black.
    i32 grass[GROUNDTYPES] = {100};
    i32 none[GROUNDTYPES] = {};
    u8 a[4], b[4], v[4];
    paintgrpixel(grass, 70, 3, 0, 0, a);
    paintgrpixel(grass, 70 + 512 * 3, 3 + 512, 0, 0, b);
    EXPECT_EQ(std::memcmp(a, b, 4), 0) << "the texture repeats by its size";
    paintgrpixel(none, 70, 3, 0, 0, v);
    EXPECT_EQ(v[0] + v[1] + v[2], 0);
}

// The same picture painted on the calling thread and by the workers, and by a fresh process
// whose system generator was seeded from the clock: it depends on the grounds alone.
TEST_F(GroundPicTest, ThePictureIsTheSameWithAndWithoutThreadsAndInEveryRun) {
    addtestplane("Patchwork", 13, 9);
    addtestplane("Below", 7, 3);
    patchwork(0);
    fillground(1, 11);
    switch_nothread = 1;
    paintbgpicture(0);
    const u64 alone = picturedigest(0);
    clearbackground();
    switch_nothread = 0;
    paintbgpicture(1);
    paintbgpicture(0);
    EXPECT_EQ(picturedigest(0), alone) << "the workers paint what the calling thread paints";
    clearbackground();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        realrandomize();
        initbackground();
        switch_nothread = 1;
        paintbgpicture(0);
        const u64 d = picturedigest(0);
        _exit(write(fds[1], &d, sizeof d) == static_cast<ssize_t>(sizeof d) ? 0 : 98);
    }
    close(fds[1]);
    u64 other = 0;
    const ssize_t r = read(fds[0], &other, sizeof other);
    close(fds[0]);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(r, static_cast<ssize_t>(sizeof other));
    EXPECT_EQ(other, alone) << "another run paints the same picture";
}

// The painters weigh each square from its neighbours alone; the picture must be the blend, pixel
// by pixel, of the weight maps the whole plane's passes build: on a patchwork of every ground with
// corners, flooded squares, the black sea of the realm of the dead and a neighbour plane across
// the edges (whose grounds count for the interior squares but bleed nothing into this plane).
TEST_F(GroundPicTest, ThePictureIsTheBlendOfThePlanesWeightMaps) {
    for (i32 k = 0; k < 4; k++) addtestplane("Around", 3, 5);
    addtestplane("Patchwork", 11, 7);
    addtestplane("After", 4, 7);
    const i32 pl = 4;
    ASSERT_EQ(pl, PLANE_HADES + 1);
    for (const i32 q : {PLANE_HADES, pl}) {
        for (i32 k = 0; k <= highestplane; k++) patchwork(k);
        // Larger areas of one ground too, so that interior squares and their edges occur.
        for (i32 x = plane[q].x + 1; x < plane[q].x + 4; x++)
            for (i32 y = 2; y < 5; y++) square[x][y].ground = static_cast<i16>(q == pl ? 0 : 7);
        square[plane[q].x + 2][3].spec |= SPEC_FLOODED;
        switch_nothread = 1;
        paintbgpicture(q);
        ASSERT_EQ(bgpiccreated[q], 1);
        activeplane = q;
        calculategrpix();
        const i32 w = grpixw, h = grpixh;
        std::vector<u8> want(static_cast<size_t>(w) * h * 4);
        for (i32 r = 0; r < h; r++)
            for (i32 c = 0; c < w; c++) {
                i32 wt[GROUNDTYPES];
                for (i32 g = 0; g < GROUNDTYPES; g++) wt[g] = grpixdata[g] ? grpixdata[g][r * w + c] : 0;
                const i32 px = 64 * plane[q].x + c;
                paintgrpixel(wt, px, r, q, getsquarespec(px / 64, r / 64),
                             &want[((static_cast<size_t>(h - 1 - r)) * w + c) * 4]);
            }
        freegrpix();
        ASSERT_EQ(bgpicdim[q][0], w);
        for (size_t i = 0; i < want.size(); i++)
            ASSERT_EQ(bgmapdata[q][i], want[i])
                << "plane " << q << ", pixel " << (i / 4) % w << "," << h - 1 - (i / 4) / w;
        clearbackground();
    }
}

// A plane whose picture would be larger than the ceiling keeps it at half size each way: each
// kept pixel the rounded mean of the four painted in its place; the workers keep the same. A tile
// painted when first drawn, with no picture held, is the picture's block, whole or halved.
TEST_F(GroundPicTest, APlaneOverTheCeilingKeepsItsPictureAtHalfSize) {
    addtestplane("Patchwork", 9, 5);
    patchwork(0);
    switch_nothread = 1;
    paintbgpicture(0);
    ASSERT_EQ(bgpicscale[0], 1);
    const i32 w = bgpicdim[0][0], h = bgpicdim[0][1];
    const std::vector<u8> full(bgmapdata[0], bgmapdata[0] + static_cast<size_t>(w) * h * 4);
    auto tiles = [](i32 edge) {
        std::vector<u8> all;
        u8 t[64 * 64 * 4];
        for (i32 col = 0; col < 9; col++)
            for (i32 row = 0; row < 5; row++) {
                bgtilepixels(0, col, row, edge, t);
                all.insert(all.end(), t, t + edge * edge * 4);
            }
        return all;
    };
    const std::vector<u8> cut64 = tiles(64), cut32 = tiles(32), cut16 = tiles(16);
    clearbackground();
    maybeupdatebg(0);
    ASSERT_EQ(bgmapdata[0], nullptr);
    EXPECT_TRUE(tiles(64) == cut64) << "painted tiles are the picture's blocks";
    EXPECT_TRUE(tiles(32) == cut32);
    EXPECT_TRUE(tiles(16) == cut16);
    clearbackground();
    bgpicceiling = static_cast<i64>(w) * h * 4 - 1;
    paintbgpicture(0);
    ASSERT_EQ(bgpicscale[0], 2);
    ASSERT_EQ(bgpicdim[0][0], w / 2);
    ASSERT_EQ(bgpicdim[0][1], h / 2);
    EXPECT_EQ(groundpicturebytes(), static_cast<i64>(w) * h);
    const auto at = [&](i32 x, i32 y, i32 k) { return full[(static_cast<size_t>(y) * w + x) * 4 + k]; };
    for (i32 y = 0; y < h / 2; y++)
        for (i32 x = 0; x < w / 2; x++)
            for (i32 k = 0; k < 4; k++) {
                const i32 mean = (at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) +
                                  at(2 * x + 1, 2 * y + 1, k) + 2) /
                                 4;
                ASSERT_EQ(bgmapdata[0][(static_cast<size_t>(y) * (w / 2) + x) * 4 + k], mean) << x << "," << y;
            }
    EXPECT_TRUE(tiles(32) == cut32) << "the half-size picture's blocks are the halved tiles";
    const u64 alone = picturedigest(0);
    clearbackground();
    switch_nothread = 0;
    paintbgpicture(0);
    EXPECT_EQ(picturedigest(0), alone);
}

// Every texture is read once; a missing or damaged one stops the program with its own message,
// whatever loaded before it.
TEST_F(GroundPicTest, AMissingOrDamagedTextureStopsWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDir dir;
    for (const auto& e : std::filesystem::directory_iterator(datadir())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("map", 0) == 0 && e.path().extension() == ".tga")
            std::filesystem::copy_file(e.path(), dir.path / name);
    }
    snprintf(filepath_data, sizeof filepath_data, "%s", dir.path.string().c_str());
    unloadbgdata();
    loadbgdata();  // all present
    std::filesystem::remove(dir.path / "mapsnow.tga");
    loadbgdata();  // loaded already: nothing is read again
    unloadbgdata();
    const std::filesystem::path shade = dir.path / "mapshadeland.tga";
    std::filesystem::copy_file(datafile("mapsnow.tga"), dir.path / "mapsnow.tga");
    std::filesystem::remove(shade);
    EXPECT_DEATH(loadbgdata(), "failed to load mapshade");
    {
        std::ofstream f(shade, std::ios::binary);
        f << "not a picture at all";
    }
    EXPECT_DEATH(loadbgdata(), "failed to load mapshade");
    {
        // A header that promises more pixels than the file holds.
        std::ifstream in(datafile("mapshadeland.tga"), std::ios::binary);
        std::vector<char> head(18 + 1000);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream f(shade, std::ios::binary | std::ios::trunc);
        f.write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    EXPECT_DEATH(loadbgdata(), "failed to load mapshade");
    std::filesystem::remove(dir.path / "mapflames.tga");
    std::filesystem::copy_file(datafile("mapshadeland.tga"), shade, std::filesystem::copy_options::overwrite_existing);
    EXPECT_DEATH(loadbgdata(), "failed to load mapflame");
    unloadbgdata();
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
}

}  // namespace

// The map frame in a window under Xvfb: the sprite queue draws far sprites first, the fog edges of
// a square, the frames of a new random world in map mode (ground, terrain, veil over remembered
// squares, nothing on unknown ones), the highlight's fade. With DVH4_MAPSHOTS naming a directory,
// the frames of each plane at three zooms and of the largest world are saved there as PNG files.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/drawbatch.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "gui/capture.h"
#include "gui/frame.h"
#include "gui/hooks.h"
#include "gui/mainevent.h"
#include "gui/nebula.h"
#include "gui/particles.h"
#include "gui/view.h"
#include "mapview/mapcomp.h"
#include "mapview/decorations.h"
#include "mapview/mapdraw.h"
#include "game/initvars.h"
#include "mapview/mapspr.h"
#include "mapview/sprinkle.h"
#include "base/random.h"
#include "mapview/shownunit.h"
#include "png.h"
#include "scenes.h"
#include "world/ground.h"
#include "world/knownby.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldfixture.h"
#include "world/worldrec.h"

namespace {

std::vector<unsigned char> readframe() {
    std::vector<unsigned char> px(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// The picture of the frame drawn last (the back buffer before the swap), top row first.
void saveshot(const std::vector<unsigned char>& px, const std::string& name) {
    const char* dir = getenv("DVH4_MAPSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> flipped(px.size());
    const size_t row = static_cast<size_t>(xres) * 4;
    for (i32 y = 0; y < yres; y++)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &px[static_cast<size_t>(yres - 1 - y) * row], row);
    EXPECT_EQ(write_png(std::string(dir) + "/" + name + ".png", flipped.data(), xres, yres), 1) << name;
}

// The map drawn into the back buffer as the frame loop draws it, with the tokens and marks over it
// (chits) or without, for reading back.
std::vector<unsigned char> mapframe(i32 p, i32 dt = 16, bool chits = true) {
    glViewport(0, 0, xres, yres);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Flat();
    drawmap(p, dt);
    if (chits) drawmapchits(p, dt, 1);
    glFinish();
    return readframe();
}

// The window pixel under the centre of square (x, y).
const unsigned char* squarepixel(const std::vector<unsigned char>& px, i32 x, i32 y) {
    f32 sx, sy;
    map2screencoords(x, y, &sx, &sy);
    const i32 wx = static_cast<i32>((sx + 0.5f * viewzoom) * static_cast<f32>(xres) / static_cast<f32>(gui_xres));
    const i32 wy = static_cast<i32>((sy + 0.5f * viewzoom) * static_cast<f32>(yres) / static_cast<f32>(gui_yres));
    return &px[(static_cast<size_t>(wy) * static_cast<size_t>(xres) + static_cast<size_t>(wx)) * 4];
}
i32 brightness(const unsigned char* p) { return p[0] + p[1] + p[2]; }

struct MapFrameTest : FrameTest {
    i32 textonly = 0, quality = 12;
    void SetUp() override {
        FrameTest::SetUp();
        textonly = switch_textonly;
        quality = switch_quality;
    }
    void TearDown() override {
        switch_textonly = textonly;
        switch_quality = quality;
        mapcompose = -1;
        mapcompwide = -1;
        clearbackground();
        activeplayer = -1;
        mapviewplayer = -1;
        initvars();
        FrameTest::TearDown();
    }
    static void newworld(i32 w, i32 h, u32 seed) {
        scenes::newworld(w, h, seed);
        switch_textonly = 0;
    }
    static void centreon(i32 x, i32 y, f32 zoom) {
        viewplane = coord2plane(x, y) < 0 ? 0 : coord2plane(x, y);
        viewx = static_cast<f32>(x) + 0.5f;
        viewy = static_cast<f32>(y) - 0.5f;
        viewzoom = zoom;
    }
};

// Two copies of one sprite, the far one a pixel higher on the screen: wherever both cover a pixel
// the near one, drawn last, shows, although it was queued first.
TEST_F(MapFrameTest, TheSpriteQueueDrawsFarSpritesFirst) {
    struct Case {
        i32 quality;
    } cases[] = {{10}, {11}, {12}, {13}};
    for (const Case& c : cases) {
        switch_quality = c.quality;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Flat();
        highestmapspr = -1;
        const auto queue = [](f32 y, f32 r, f32 g) {
            mapsprrec e{};
            e.set = 32;
            e.nr = 403;  // a mountain piece
            FetchSprite(e.set, e.nr, 4);
            e.x = 300;
            e.y = y;
            e.w = 200;
            e.h = 200;
            e.r = r, e.g = g, e.b = 0;
            e.alpha = 1;
            ASSERT_TRUE(pushmapspr(e));
        };
        for (i32 k = 0; k < 3; k++) queue(200.0f - static_cast<f32>(k) * 0.1f, 0, 1);  // near, green
        queue(203, 1, 0);                                                              // far, red
        if (c.quality > 12)
            drawallmapspr_buckets();
        else
            drawallmapspr_buckets_fast();
        glFinish();
        const std::vector<unsigned char> px = readframe();
        i32 red = 0, green = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            if (px[i] > 2 * px[i + 1] + 20) red++;
            if (px[i + 1] > 2 * px[i] + 20) green++;
        }
        EXPECT_GT(green, 1000) << c.quality;
        EXPECT_LT(red * 10, green) << "the far sprite shows only where the near one does not cover it, quality "
                                   << c.quality;
    }
    // Deeper than the buckets reach, sprites are clamped into the last bucket, still drawn.
    highestmapspr = -1;
    mapsprrec e{};
    e.y = 99999;
    pushmapspr(e);
    e.y = -99999;
    pushmapspr(e);
    bucketsortallmapspr_part1();
    EXPECT_EQ(mapsprbucketcount(MSBUCKETS - 1), 1);
    EXPECT_EQ(mapsprbucketcount(0), 1);
    // A bucket holds 64; the rest of the frame's sprites there are counted and left out.
    highestmapspr = -1;
    for (i32 i = 0; i < 70; i++) pushmapspr(mapsprrec{});
    bucketsortallmapspr_part1();
    EXPECT_EQ(msbucketoverflows, 6);
    // Two buckets filled in turns: each keeps its first 64 in queue order, the next one's right
    // after it.
    highestmapspr = -1;
    for (i32 i = 0; i < 140; i++) {
        mapsprrec t{};
        t.y = i % 2 ? 150.0f : 100.0f;
        pushmapspr(t);
    }
    bucketsortallmapspr_part1();
    EXPECT_EQ(msbucketoverflows, 12);
    for (const i32 k : {mapsprlowbucket(), mapsprhighbucket()}) {
        ASSERT_EQ(mapsprbucketcount(k), MSBUCKETSIZE);
        const i32 odd = k == mapsprhighbucket();
        for (i32 j = 0; j < MSBUCKETSIZE; j++) EXPECT_EQ(mapsprbucket(k)[j], 2 * j + odd) << "bucket " << k;
    }
    highestmapspr = MAXMAPSPR - 1;
    EXPECT_FALSE(pushmapspr(e)) << "the queue is full";
    highestmapspr = -1;
}

// Each bucket ends in the order of its sort's passes: at each gap (a third of the last, down to 1)
// swap entries gap apart whose y is in the wrong order until a pass swaps nothing. Entries of
// equal y keep the order those passes leave them in, which decides which of two overlapping
// sprites shows; buckets full of ties, of distinct depths, reversed and already in order.
TEST(SpriteBucketsTest, EachBucketIsInTheOrderOfItsSortPasses) {
    const auto passes = [](std::vector<i32> idx, const std::vector<f32>& y) {
        const i32 n = static_cast<i32>(idx.size());
        if (n == 2 && y[static_cast<size_t>(idx[0])] < y[static_cast<size_t>(idx[1])]) std::swap(idx[0], idx[1]);
        if (n <= 2) return idx;
        for (i32 gap = n;;) {
            const i32 third = gap / 3;
            gap = std::max(1, third);
            for (bool swapped = true; swapped;) {
                swapped = false;
                for (i32 i = 0; i + gap < n; i++)
                    if (y[static_cast<size_t>(idx[static_cast<size_t>(i)])] <
                        y[static_cast<size_t>(idx[static_cast<size_t>(i + gap)])]) {
                        std::swap(idx[static_cast<size_t>(i)], idx[static_cast<size_t>(i + gap)]);
                        swapped = true;
                    }
            }
            if (third <= 1) break;
        }
        return idx;
    };
    const f32 savedviewy = viewy, savedzoom = viewzoom;
    viewy = 0;
    viewzoom = 16;
    struct Case {
        i32 n, depths;  // entries in the bucket, distinct depths among them
        u32 seed;
    } cases[] = {{64, 3, 1}, {64, 64, 2}, {13, 2, 3}, {27, 5, 4}, {3, 2, 5}, {2, 1, 6}, {40, 40, 0}, {40, 40, 99}};
    for (const Case& c : cases) {
        highestmapspr = -1;
        std::vector<f32> y;
        u32 r = c.seed;
        for (i32 i = 0; i < c.n; i++) {
            r = r * 1664525u + 1013904223u;
            // Depths within one bucket (a quarter of a GUI pixel); seed 0 in order, 99 reversed.
            const i32 d = c.seed == 0    ? c.n - 1 - i
                          : c.seed == 99 ? i
                                         : static_cast<i32>((r >> 8) % static_cast<u32>(c.depths));
            mapsprrec e{};
            e.nr = static_cast<i16>(i);
            e.y = 100.0f + 0.2f * static_cast<f32>(d) / static_cast<f32>(c.depths);
            y.push_back(e.y);
            ASSERT_TRUE(pushmapspr(e));
        }
        bucketsortallmapspr_part1();
        const i32 k = mapsprhighbucket();
        ASSERT_EQ(k, mapsprlowbucket()) << "one bucket, seed " << c.seed;
        ASSERT_EQ(mapsprbucketcount(k), c.n);
        const std::vector<i32> filled(mapsprbucket(k), mapsprbucket(k) + c.n);
        bucketsortallmapspr_part2();
        const std::vector<i32> sorted(mapsprbucket(k), mapsprbucket(k) + c.n);
        EXPECT_EQ(sorted, passes(filled, y)) << "seed " << c.seed;
    }
    highestmapspr = -1;
    viewy = savedviewy;
    viewzoom = savedzoom;
}

// The grouped drawer's order within a bucket is that of its scans: draw every entry not yet
// drawn whose number is the current one (or any while none is current), remember the first of
// another number, and start again there with none current; the current number carries over
// into the next bucket. Buckets of one number, of all different ones, mixed, with the carried
// number present, absent and unset, and empty.
TEST(SpriteBucketsTest, TheGroupedOrderIsThatOfTheScans) {
    const auto scans = [](const std::vector<i16>& nr, i32& current) {
        const i32 n = static_cast<i32>(nr.size());
        std::vector<i32> order;
        std::vector<bool> done(static_cast<size_t>(n), false);
        for (i32 start = 0;;) {
            i32 remembered = -1;
            for (i32 j = start; j < n; j++) {
                if (done[static_cast<size_t>(j)]) continue;
                if (current < 0 || nr[static_cast<size_t>(j)] == current) {
                    order.push_back(j);
                    done[static_cast<size_t>(j)] = true;
                    current = nr[static_cast<size_t>(j)];
                } else if (remembered < 0) {
                    remembered = j;
                }
            }
            if (remembered < 0) break;
            current = -1;
            start = remembered;
        }
        return order;
    };
    struct Case {
        i32 n, numbers, current;
        u32 seed;
    } cases[] = {{64, 1, -1, 1}, {64, 64, 403, 2}, {13, 3, 401, 3}, {27, 5, 404, 4},  {40, 8, -1, 5},
                 {2, 2, 400, 6}, {1, 1, 407, 7},   {0, 1, 402, 8},  {64, 12, 400, 9}, {30, 6, 409, 10}};
    for (const Case& c : cases) {
        std::vector<i16> nr;
        u32 r = c.seed;
        for (i32 i = 0; i < c.n; i++) {
            r = r * 1664525u + 1013904223u;
            nr.push_back(static_cast<i16>(400 + (r >> 8) % static_cast<u32>(c.numbers)));
        }
        i32 current = c.current, order[MSBUCKETSIZE];
        const std::vector<i32> want = scans(nr, current);
        const i32 last = groupbucket(nr.data(), c.n, c.current, order);
        EXPECT_EQ(std::vector<i32>(order, order + c.n), want) << "seed " << c.seed;
        EXPECT_EQ(last, current) << "seed " << c.seed;
    }
}

// The decorations' point sets and fixed numbers are made once, from states of their own: the
// shared system generator, which games draw from too, is left as it was.
TEST(DecorationTablesTest, TheyLeaveTheSharedGeneratorAlone) {
    realrandomizeseed(4242);
    const sysrandstate before = sysrand;
    initsprinkles();
    initfixrandom();
    EXPECT_TRUE(sysrand == before);
    for (const auto& set : sprinklecoord)
        for (i32 i = 0; i + 1 < SPRINKLEPOINTS; i++) ASSERT_GE(set[i][1] - set[i + 1][1], 0.005f) << i;
    i32 low = 0;
    for (f32 v : fixrandom) low += v < 0.5f;
    EXPECT_NEAR(low, FIXRANDOMS / 2, FIXRANDOMS / 20);
}

TEST(FogEdgesTest, KnownLandGetsEdgesAndCorners) {
    preparetables();
    resetworld();
    addtestplane("Fog", 8, 8);
    struct Case {
        const char* what;
        std::vector<std::pair<i32, i32>> known;
        i32 x, y;
        std::vector<i32> pieces;
    } cases[] = {
        {"nothing known near", {{6, 6}}, 2, 2, {}},
        {"only the lower-right neighbour", {{3, 3}}, 2, 2, {336}},
        {"a lone known square", {{3, 3}}, 3, 3, {342, 343, 344, 345}},
        {"the map's corner counts as unknown", {{0, 0}, {1, 0}, {0, 1}}, 0, 0, {342}},
        {"known on both sides", {{1, 2}, {3, 2}}, 2, 2, {332, 333}},
        {"two opposite diagonals", {{3, 3}, {1, 1}}, 2, 2, {336, 339, 336}},
        {"a right column", {{3, 1}, {3, 3}}, 2, 2, {332, 336}},
        {"below and lower right", {{2, 3}, {3, 3}}, 2, 2, {334}},
    };
    for (const Case& c : cases) {
        for (i32 x = 0; x < 8; x++)
            for (i32 y = 0; y < 8; y++) square[x][y].knownby[0] = 0;
        for (auto [x, y] : c.known) square[x][y].knownby[0] = 1;
        i32 out[12];
        const i32 n = fogedges(0, c.x, c.y, out);
        EXPECT_EQ(std::vector<i32>(out, out + n), c.pieces) << c.what;
    }
}

// A new world seen by one of its players: the squares it sees show their ground and terrain,
// remembered ones the same darker, unknown ones nothing; the next frames reuse the picture.
TEST_F(MapFrameTest, ANewWorldShowsWhatItsPlayerKnows) {
    newworld(40, 28, 7);
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    centreon(cx, cy, 48);
    const std::vector<unsigned char> first = mapframe(0, 0);
    EXPECT_EQ(bgpiccreated[viewplane], 1);
    const std::vector<unsigned char> again = mapframe(0, 0);  // no time passes: the trees hold still
    EXPECT_EQ(differing(first, again, xres), "none") << "a still view draws the same frame";
    // The citadel's square is seen and lit. Made remembered it is veiled; a block of squares
    // beside it made unknown shows nothing (its middle is out of reach of the decorations and
    // edges of known squares).
    const i32 lit = brightness(squarepixel(mapframe(0, 16, false), cx, cy));
    EXPECT_GT(lit, 60) << "the citadel's square shows its ground";
    const planerec& pl = plane[viewplane];
    const i32 dir = cx - pl.x >= 8 ? -1 : 1;
    for (i32 k = 2; k <= 6; k++)
        for (i32 y = cy - 2; y <= cy + 2; y++)
            if (onmap(cx + dir * k, y)) square[cx + dir * k][y].knownby[0] = 0;
    square[cx][cy].knownby[0] = 1;
    const std::vector<unsigned char> fog = mapframe(0, 16, false);
    const i32 veiled = brightness(squarepixel(fog, cx, cy));
    EXPECT_LT(veiled, lit) << "the veil darkens a remembered square";
    EXPECT_GT(veiled, lit / 3);
    EXPECT_EQ(brightness(squarepixel(fog, cx + dir * 4, cy)), 0) << "an unknown square shows nothing";
    saveshot(fog, "newworld_fog");
    saveshot(mapframe(0), "newworld_fog_tokens");
    // The highlight of a square fades by 1 % a started 10 ms; below 0.01 it is gone.
    square[cx][cy].highlight = 1.0f;
    mapframe(0, 25);
    EXPECT_NEAR(square[cx][cy].highlight, 0.970299f, 1e-5f);
    square[cx][cy].highlight = 0.0101f;
    mapframe(0, 10);
    EXPECT_EQ(square[cx][cy].highlight, 0);
    // Nobody's view draws nothing and leaves the clock alone.
    const u32 t = mapframetime();
    const i32 burn = mapburntime();
    drawmap(-1, 100);
    EXPECT_EQ(mapframetime(), t);
    EXPECT_EQ(mapburntime(), burn);
    // Through the frame loop in map mode.
    const i32 f0 = framesnow();
    for (i32 k = 0; k < 3; k++) MainEvent(0, 1);
    EXPECT_EQ(framesnow() - f0, 3);
    EXPECT_EQ(oldmaineventmode, MODE_MAP);
}

// How far two frames are apart: the mean difference of a colour channel, and the share of pixels
// where some channel differs by more than 64.
struct framedistance {
    double mean = 0, far = 0;
};
framedistance distance(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    framedistance d;
    size_t farpixels = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        i32 most = 0;
        for (size_t k = 0; k < 3; k++) {
            const i32 v = std::abs(static_cast<i32>(a[i + k]) - static_cast<i32>(b[i + k]));
            d.mean += v;
            most = std::max(most, v);
        }
        farpixels += most > 64;
    }
    d.mean /= static_cast<double>(a.size() / 4 * 3);
    d.far = static_cast<double>(farpixels) / static_cast<double>(a.size() / 4);
    return d;
}

// The same views drawn by GL and composed on the CPU look the same: mixed grounds, mountains,
// swaying decorations, remembered and unknown squares with their edges, a highlight, at several
// zooms and at views between whole pixels; a scissor box cuts a composed frame as it cuts GL's
// draws, and a changed ground shows at once. The composed copies are scaled once and placed at
// whole pixels, so an edge may land up to half a pixel from where GL puts it and the 8-bit
// arithmetic rounds differently: the mean difference of a channel stays within a few levels (2.5
// at most here), and only sprite outlines, a few in ten thousand pixels, differ by more than 64.
TEST_F(MapFrameTest, TheComposedFrameLooksAsGLDrawsIt) {
    newworld(40, 28, 7);
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    square[cx + 1][cy].highlight = 0.6f;
    // Mostly: seen near the citadel, a remembered ring, unknown beyond with known islands. All
    // seen, the composed frame covers the window and goes there as it is, else it is blended.
    struct Case {
        f32 zoom, dx, dy;
        bool allseen;
    } cases[] = {{48, 0, 0, false},         {48, 0.37f, 0.61f, false}, {24, 0.13f, -0.45f, false},
                 {16, 0.71f, 0.29f, false}, {100, 0.5f, 0.25f, false}, {48, 0.21f, 0.83f, true}};
    for (const Case& c : cases) {
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                const i32 dx = std::abs(x - cx), dy = std::abs(y - cy);
                square[x][y].knownby[0] = c.allseen                  ? 2
                                          : dx + dy < 7              ? 2
                                          : dx + dy < 11             ? 1
                                          : (x * 7 + y * 3) % 5 == 0 ? 2
                                                                     : 0;
            }
        centreon(cx, cy, c.zoom);
        viewx += c.dx;
        viewy += c.dy;
        mapcompose = 0;
        const std::vector<unsigned char> gl = mapframe(0, 0, false);
        mapcompose = 1;
        const std::vector<unsigned char> cpu = mapframe(0, 0, false);
        const std::string name = "compare_zoom" + std::to_string(static_cast<i32>(c.zoom)) +
                                 (c.dx != 0 ? "_between" : "") + (c.allseen ? "_allseen" : "");
        saveshot(gl, name + "_gl");
        saveshot(cpu, name + "_cpu");
        std::vector<unsigned char> diff(gl.size(), 255);
        for (size_t i = 0; i + 3 < gl.size(); i += 4)
            for (size_t k = 0; k < 3; k++)
                diff[i + k] = static_cast<unsigned char>(std::min(255, 8 * std::abs(gl[i + k] - cpu[i + k])));
        saveshot(diff, name + "_diff8");
        // Unknown squares in view leave holes, through which the window shows.
        if (c.allseen || c.zoom == 16) {
            EXPECT_EQ(mapcompcopied(), c.allseen) << name;
        }
        const framedistance d = distance(gl, cpu);
        EXPECT_LT(d.mean, 3.5) << name;
        EXPECT_LT(d.far, 0.002) << name;
        i32 lit = 0;
        for (size_t i = 0; i + 3 < cpu.size(); i += 4) lit += cpu[i] + cpu[i + 1] + cpu[i + 2] > 30;
        EXPECT_GT(lit, xres * yres / 8) << name << ": the composed frame shows the map";
    }
    EXPECT_EQ(square[cx + 1][cy].highlight, 0.6f) << "no time passed";
    // Under a scissor box a covering composed frame reaches the box only, as GL's draws do.
    mapcompose = 1;
    glViewport(0, 0, xres, yres);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, xres / 2, yres);
    Flat();
    drawmap(0, 0);
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    const std::vector<unsigned char> cut = readframe();
    EXPECT_FALSE(mapcompcopied());
    const auto magenta = [&](i32 x, i32 y) {
        const unsigned char* p = &cut[(static_cast<size_t>(y) * xres + x) * 4];
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    EXPECT_FALSE(magenta(xres / 4, yres / 2)) << "the map inside the box";
    EXPECT_TRUE(magenta(3 * xres / 4, yres / 2)) << "the window as it was outside";
    // A changed ground shows in the next composed frame, as in GL's.
    const std::vector<unsigned char> before = mapframe(0, 0, false);
    for (i32 dx = -3; dx <= 3; dx++) putground(cx + dx, cy - 1, 7);  // water
    const std::vector<unsigned char> after = mapframe(0, 0, false);
    mapcompose = 0;
    const std::vector<unsigned char> glafter = mapframe(0, 0, false);
    EXPECT_GT(distance(before, after).mean, 0.2) << "the new ground shows";
    EXPECT_LT(distance(glafter, after).mean, 3.5);
}

// One sprite composed alone at window pixel (px, py) (its lower-left corner) over a cleared
// window, read back.
std::vector<unsigned char> onesprite(i32 nr, i32 px, i32 py, i32 pw, i32 ph, f32 shear, f32 grey, f32 alpha) {
    glViewport(0, 0, xres, yres);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Flat();
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(sprites_xres);
    const f32 ys = static_cast<f32>(yres) / static_cast<f32>(sprites_yres);
    // A third of a pixel right of and above the pixel's corner: placed at the pixel itself.
    compbegin();
    compsprite(TREESPR, nr, 14, (static_cast<f32>(px) + 0.37f) / xs, (static_cast<f32>(py) + 0.33f) / ys,
               static_cast<f32>(pw) / xs, static_cast<f32>(ph) / ys, shear / xs, grey, grey, grey, alpha);
    compend();
    glFinish();
    return readframe();
}

// A sprite cut by the window's left or lower edge shows the pixels of the same sprite wholly in
// the window, moved: small sprites wholly inside are blended by a path of their own, those cut
// row by row. Tree pictures of widths that are no multiple of four, upright and swaying both
// ways, plain and shaded.
TEST_F(MapFrameTest, ASpriteCutByTheWindowEdgeShowsAsWhole) {
    newworld(40, 28, 7);
    mapcompose = 1;
    struct Look {
        i32 pw, ph;
        f32 shear, grey, alpha;
    } looks[] = {{5, 7, 0, 1, 1},        {7, 11, 1.13f, 1, 1},    {10, 13, -2.3f, 0.6f, 0.8f}, {14, 17, 0.7f, 0.8f, 1},
                 {9, 6, -0.4f, 1, 0.5f}, {19, 23, 3.1f, 0.9f, 1}, {11, 15, 0, 0.7f, 1},        {13, 9, -1.7f, 1, 1}};
    const i32 wx = 200, wy = 150;
    for (const i32 nr : {0, 3, 8, 12, 20, 33, 47, 60})
        for (const Look& c : looks) {
            const std::vector<unsigned char> whole = onesprite(nr, wx, wy, c.pw, c.ph, c.shear, c.grey, c.alpha);
            i64 lit = 0;
            for (size_t i = 3; i < whole.size(); i += 4) lit += whole[i] != 0;
            EXPECT_GT(lit, 0) << "sprite " << nr << " shows";
            for (const auto& [cx, cy] : {std::pair{-3, wy}, std::pair{wx, -4}, std::pair{-2, -5}}) {
                const std::vector<unsigned char> cut = onesprite(nr, cx, cy, c.pw, c.ph, c.shear, c.grey, c.alpha);
                i32 differ = 0;
                for (i32 y = 0; y < c.ph + 8; y++)
                    for (i32 x = 0; x < c.pw + 12; x++) {
                        const i32 ux = x - cx + wx, uy = y - cy + wy;
                        const size_t a = (static_cast<size_t>(y) * xres + x) * 4;
                        const size_t b = (static_cast<size_t>(uy) * xres + ux) * 4;
                        differ += std::memcmp(&cut[a], &whole[b], 4) != 0;
                    }
                EXPECT_EQ(differ, 0) << "sprite " << nr << " " << c.pw << "x" << c.ph << " cut at " << cx << "," << cy;
            }
        }
}

// Copies are blended eight pixels at a time where the CPU can, giving the bytes of four at a
// time: whole frames of shaded, swaying decorations over the ground, and single sprites two to
// twelve groups wide, upright and swaying, plain, shaded and translucent, over a coloured background.
TEST_F(MapFrameTest, TheWideBlendGivesTheBytesOfTheNarrowOne) {
    newworld(40, 28, 7);
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    mapcompose = 1;
    const auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        i64 n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
        return n;
    };
    for (const f32 zoom : {16.0f, 24.0f, 48.0f}) {  // 48: the largest copies
        centreon(citadelx[0], citadely[0], zoom);
        viewx += 0.31f;
        mapcompwide = 0;
        const std::vector<unsigned char> narrow = mapframe(0, 0, false);
        mapcompwide = -1;
        const std::vector<unsigned char> wide = mapframe(0, 0, false);
        EXPECT_EQ(differing(narrow, wide), 0) << "zoom " << zoom;
    }
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(sprites_xres);
    const f32 ys = static_cast<f32>(yres) / static_cast<f32>(sprites_yres);
    const auto drawn = [&](i32 nr, i32 pw, f32 shear, f32 grey, f32 alpha) {
        glViewport(0, 0, xres, yres);
        Flat();
        compbegin();
        comprect(0, 0, static_cast<f32>(sprites_xres), static_cast<f32>(sprites_yres), 0.3f, 0.6f, 0.9f, 1);
        compsprite(TREESPR, nr, 14, 200.37f / xs, 150.33f / ys, static_cast<f32>(pw) / xs, 13 / ys, shear / xs, grey,
                   grey, grey, alpha);
        compend();
        glFinish();
        return readframe();
    };
    for (const i32 nr : {3, 23, 40})
        for (const i32 pw : {6, 9, 13, 16, 27, 45})
            for (const f32 shear : {0.0f, 1.7f})
                for (const auto& [grey, alpha] : {std::pair{1.0f, 1.0f}, std::pair{0.6f, 1.0f}, std::pair{0.8f, 0.7f}}) {
                    mapcompwide = 0;
                    const std::vector<unsigned char> narrow = drawn(nr, pw, shear, grey, alpha);
                    mapcompwide = -1;
                    const std::vector<unsigned char> wide = drawn(nr, pw, shear, grey, alpha);
                    EXPECT_EQ(differing(narrow, wide), 0)
                        << "sprite " << nr << " " << pw << " wide, shear " << shear << ", grey " << grey << ", alpha " << alpha;
                }
}

// A ground tile composed over what the buffer holds covers its own pixels only: what lies right
// of it stays, for tiles of widths that are and are not whole groups of four pixels.
TEST_F(MapFrameTest, AComposedTileCoversItsSquareOnly) {
    newworld(40, 28, 7);
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    centreon(citadelx[0], citadely[0], 16);
    mapcompose = 1;
    mapframe(0, 0, false);  // the plane's picture
    const f32 xs = static_cast<f32>(xres) / static_cast<f32>(sprites_xres);
    const f32 ys = static_cast<f32>(yres) / static_cast<f32>(sprites_yres);
    const i32 px = 300, py = 200;
    for (const i32 w : {24, 25, 26, 27}) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Flat();
        compbegin();
        comprect(0, 0, static_cast<f32>(sprites_xres), static_cast<f32>(sprites_yres), 1, 0, 1, 1);
        compground(viewplane, 3, 3, (static_cast<f32>(px) + 0.37f) / xs, (static_cast<f32>(py) + 0.33f) / ys,
                   static_cast<f32>(w) / xs);
        compend();
        glFinish();
        const std::vector<unsigned char> got = readframe();
        const auto magenta = [&](i32 x, i32 y) {
            const unsigned char* p = &got[(static_cast<size_t>(y) * xres + x) * 4];
            return p[0] == 255 && p[1] == 0 && p[2] == 255;
        };
        i32 kept = 0, covered = 0;
        for (i32 y = py + 2; y < py + w - 4; y++) {
            for (i32 x = px + w + 1; x < px + w + 5; x++) kept += magenta(x, y);
            covered += !magenta(px + w / 2, y);
        }
        EXPECT_EQ(kept, 4 * (w - 6)) << "width " << w;
        EXPECT_EQ(covered, w - 6) << "width " << w;
    }
}

// The ground (tiles and terrain sprites) kept from the frames before fills a frame only while it is
// drawn alike: after each change that moves or alters it the frame is the one drawn without the
// kept ground, byte for byte, and once drawn alike again it is filled from the kept one again.
TEST_F(MapFrameTest, TheKeptGroundIsTheGroundDrawnAgain) {
    newworld(40, 28, 7);
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    centreon(cx, cy, 48);
    mapcompose = 1;
    const i32 savedx = xres, savedy = yres;
    // No time passes (the decorations stand) and no particles: frames differ by the ground only.
    const auto frame = [](i32 keep) {
        ResetParticles2D();
        mapcompkeep = keep;
        std::vector<unsigned char> px = mapframe(0, 0, false);
        mapcompkeep = 1;
        return px;
    };
    struct Case {
        const char* name;
        void (*change)(i32 cx, i32 cy);
        bool shows = true;  // the frame's pixels change
    } cases[] = {
        {"the terrain of squares in view",
         [](i32 x, i32 y) {
             for (i32 dx = -2; dx <= 2; dx++) putground(x + dx, y - 1, getground(x + dx, y - 1) == 7 ? 1 : 7);
         }},
        {"squares in view unknown",
         [](i32 x, i32 y) { square[x + 2][y + 1].knownby[0] = square[x][y + 2].knownby[0] = 0; }},
        {"a scroll of a fraction of a square", [](i32, i32) { viewx += 0.37f; }},
        {"the zoom", [](i32, i32) { viewzoom = 24; }},
        {"the window's size and with it the scale", [](i32, i32) { xres = 640, yres = 480; }},
        {"the sprites read again", [](i32, i32) { FlushSprites(); }, false},
    };
    for (const Case& c : cases) {
        for (i32 i = 0; i < 3; i++) frame(1);
        const i64 reused = mapcompgroundreused();
        const std::vector<unsigned char> before = frame(1);
        EXPECT_EQ(mapcompgroundreused(), reused + 1) << c.name << ": the kept ground fills a frame drawn alike";
        c.change(cx, cy);
        const std::vector<unsigned char> after = frame(1);
        EXPECT_EQ(mapcompgroundreused(), reused + 1) << c.name << " is seen";
        const std::vector<unsigned char> drawn = frame(0);
        EXPECT_TRUE(after == drawn) << c.name;
        if (c.shows) {
            EXPECT_FALSE(after == before) << c.name << " shows";
        }
        frame(1);
        const std::vector<unsigned char> again = frame(1);
        EXPECT_EQ(mapcompgroundreused(), reused + 2) << c.name << ": kept again once drawn alike twice";
        EXPECT_TRUE(again == drawn) << c.name;
    }
    xres = savedx, yres = savedy;
    // The window's size alone: the same draws of tiles, at one window pixel a GUI pixel, into a
    // narrower window and back.
    const i32 guix = gui_xres, spritex = sprites_xres;
    const auto tiles = [&](i32 keep, i32 w) {
        xres = gui_xres = sprites_xres = w;
        glViewport(0, 0, xres, yres);
        glClear(GL_COLOR_BUFFER_BIT);
        Flat();
        mapcompkeep = keep;
        compbegin();
        compgroundbegin();
        for (i32 i = 0; i < 10; i++) compground(viewplane, 3 + i, 3, 20.37f + 60.0f * static_cast<f32>(i), 200.33f, 48);
        compgroundend();
        compend();
        mapcompkeep = 1;
        glFinish();
        return readframe();
    };
    for (const i32 w : {800, 640, 800}) {
        for (i32 i = 0; i < 3; i++) tiles(1, w);
        EXPECT_TRUE(tiles(1, w) == tiles(0, w)) << w << " wide";
    }
    xres = savedx, gui_xres = guix, sprites_xres = spritex;
}

// The map drawn over a window that owes its black clear (the frame loop's map mode) is the map
// drawn over the clear: composed, put as it is, holes and all, or drawn by GL after paying the
// clear; either way nothing of what the window held before shows and nothing is owed after.
TEST_F(MapFrameTest, TheMapOverTheOwedClearIsTheMapOverTheClear) {
    newworld(40, 28, 7);
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    centreon(cx, cy, 48);
    // The frame loop's order: the map, what it left owed paid, the tokens, the put they owe.
    const auto frame = [](bool owe) {
        glViewport(0, 0, xres, yres);
        glClearColor(owe ? 1.0f : 0.0f, 0, owe ? 1.0f : 0.0f, owe ? 1.0f : 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        if (owe) mainevent_oweclear();
        Flat();
        mainevent_tokensfollow = 1;
        drawmap(0, 0);
        mainevent_paynebula();
        drawmapchits(0, 0, 1);
        mainevent_tokensfollow = 0;
        comppayput();
        glFinish();
        return readframe();
    };
    for (const bool allseen : {true, false})
        for (const i32 compose : {1, 0}) {
            for (i32 x = 0; x < worldxsize; x++)
                for (i32 y = 0; y < worldysize; y++)
                    square[x][y].knownby[0] = allseen || std::abs(x - cx) + std::abs(y - cy) < 7 ? 2 : 0;
            mapcompose = compose;
            const std::string name =
                std::string(allseen ? "all seen" : "with holes") + (compose ? ", composed" : ", GL");
            frame(false);  // the map's copy of the window made
            const std::vector<unsigned char> cleared = frame(false);
            const std::vector<unsigned char> owed = frame(true);
            EXPECT_TRUE(owed == cleared) << name;
            EXPECT_FALSE(mainevent_clearowed()) << name;
            if (compose) {
                EXPECT_TRUE(mapcompcopied()) << name << ": put as it is";
            }
        }
}

// The tokens and marks composed into the map's frame look as GL draws them over it: owner frames
// in their players' colours, chits, army pictures, at the farthest and the default zoom. With
// particles alive (drawn between the map and the tokens) the tokens are composed as a layer of
// their own and blended over the window where they reach: the same picture.
TEST_F(MapFrameTest, TheComposedTokensLookAsGLDrawsThem) {
    newworld(94, 152, 7);
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    // The middle of the main world: the map covers the window at every zoom.
    const i32 cx = plane[0].x + plane[0].w / 2, cy = plane[0].y + plane[0].h / 2;
    for (const f32 zoom : {16.0f, 48.0f}) {
        centreon(cx, cy, zoom);
        const std::string name = "tokens_zoom" + std::to_string(static_cast<i32>(zoom));
        mapcompose = 0;
        const std::vector<unsigned char> gl = mapframe(0, 0, false), glchits = mapframe(0, 0, true);
        mapcompose = 1;
        ResetParticles2D();
        const std::vector<unsigned char> cpu = mapframe(0, 0, true);
        EXPECT_TRUE(mapcompcopied()) << name;
        EXPECT_EQ(batch_prims, 0) << name << ": the tokens were composed";
        saveshot(glchits, name + "_gl");
        saveshot(cpu, name + "_cpu");
        // Where the tokens change GL's picture the composed one shows them alike.
        i64 covered = 0, apart = 0, sum = 0;
        for (size_t i = 0; i + 3 < gl.size(); i += 4) {
            i32 change = 0, off = 0;
            for (size_t k = 0; k < 3; k++) {
                change = std::max(change, std::abs(gl[i + k] - glchits[i + k]));
                off = std::max(off, std::abs(cpu[i + k] - glchits[i + k]));
            }
            if (change < 24) continue;
            covered++;
            sum += off;
            apart += off > 48;
        }
        ASSERT_GT(covered, 500) << name << ": the view shows tokens";
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(covered), 8.0) << name;
        EXPECT_LT(static_cast<double>(apart) / static_cast<double>(covered), 0.03) << name;
    }
    // A particle alive: the tokens go over the window as a layer, after it; GL draws none of them.
    for (const f32 zoom : {16.0f, 48.0f}) {
        centreon(cx, cy, zoom);
        mapcompose = 1;
        ResetParticles2D();
        const std::vector<unsigned char> composed = mapframe(0, 0, true);
        AddParticle2D(-100, -100, 0, 0, 0, 1, 0.01f, 1, 1, 1);
        const std::vector<unsigned char> layered = mapframe(0, 0, true);
        EXPECT_EQ(batch_prims, 0) << zoom;
        const framedistance d = distance(composed, layered);
        EXPECT_LT(d.mean, 0.05) << zoom;
        EXPECT_EQ(d.far, 0) << zoom;
    }
    // Particles the composed frame took in: the tokens go into that frame again, over them, and
    // look as the layer of tokens laid over the particles in the window.
    ASSERT_TRUE(scenes::particletextures());
    const auto framewithparticles = [](bool taken) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Flat();
        particlesfollow = taken ? 1 : 0;
        drawmap(0, 0);
        DrawAllParticles2D(1, 1, 0);
        particlesfollow = 0;
        drawmapchits(0, 0, 1);
        glFinish();
        return readframe();
    };
    const i32 savedlayer = particlelayer_on;
    particlelayer_on = 1;
    for (const f32 zoom : {16.0f, 48.0f}) {
        centreon(cx, cy, zoom);
        mapcompose = 1;
        ResetParticles2D();
        for (i32 i = 0; i < 600; i++)
            ASSERT_GE(
                AddStillParticle2D(static_cast<f32>(xres * (i % 30)) / 30.0f, static_cast<f32>(yres * (i / 30)) / 20.0f,
                                   i % 2 ? PART_SMOKE : 0, 30, 1, 0.7f, 0.3f, 0.5f),
                0);
        const std::vector<unsigned char> laid = framewithparticles(false), taken = framewithparticles(true);
        EXPECT_TRUE(mapcompcopied()) << zoom;
        const framedistance d = distance(laid, taken);
        EXPECT_LT(d.mean, 0.5) << zoom;
        EXPECT_LT(d.far, 0.001) << zoom;
        saveshot(taken, "tokens_over_particles_zoom" + std::to_string(static_cast<i32>(zoom)));
    }
    particlelayer_on = savedlayer;
    ResetParticles2D();
}

// A composed frame owed to the window while the tokens follow (as the frame loop draws) shows as
// the frame put at once: with the tokens composed into it, with particles between (taken into it
// or not), and with no tokens pass, paid after it; until paid, the window holds only its clear.
TEST_F(MapFrameTest, AFrameOwedToTheTokensShowsAsOnePutAtOnce) {
    newworld(94, 152, 7);
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
    centreon(plane[0].x + plane[0].w / 2, plane[0].y + plane[0].h / 2, 48);
    ASSERT_TRUE(scenes::particletextures());
    const i32 savedlayer = particlelayer_on;
    particlelayer_on = 1;
    mapcompose = 1;
    // The frame loop's order; chits: the tokens pass draws; pay: the loop pays what is owed.
    const auto frame = [](bool follow, bool taken, i32 chits, bool pay) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Flat();
        mainevent_tokensfollow = follow ? 1 : 0;
        particlesfollow = taken ? 1 : 0;
        drawmap(0, 0);
        DrawAllParticles2D(1, 1, 0);
        particlesfollow = 0;
        drawmapchits(0, 0, chits);
        mainevent_tokensfollow = 0;
        if (pay) comppayput();
        glFinish();
        return readframe();
    };
    struct way {
        const char* name;
        i32 particles;  // still particles alive
        bool taken;     // into the composed frame
        i32 chits;
    };
    constexpr way ways[] = {{"tokens", 0, false, 1},
                            {"particles taken", 300, true, 1},
                            {"particles over the window", 300, false, 1},
                            {"no tokens", 0, false, 0}};
    for (const way& w : ways) {
        ResetParticles2D();
        for (i32 i = 0; i < w.particles; i++)
            ASSERT_GE(AddStillParticle2D(static_cast<f32>(xres * (i % 20)) / 20.0f,
                                         static_cast<f32>(yres * (i / 20)) / 15.0f, i % 2 ? PART_SMOKE : 0, 24, 1, 0.7f,
                                         0.3f, 0.5f),
                      0);
        frame(false, w.taken, w.chits, true);  // the map's copy of the window made
        const std::vector<unsigned char> atonce = frame(false, w.taken, w.chits, true);
        const std::vector<unsigned char> owed = frame(true, w.taken, w.chits, true);
        EXPECT_TRUE(atonce == owed) << w.name;
    }
    // Owed and not paid: the put waited (the window shows its clear where the map covers it).
    ResetParticles2D();
    const std::vector<unsigned char> unpaid = frame(true, false, 0, false);
    i64 lit = 0;  // colour bytes (the window may have no alpha of its own)
    for (size_t i = 0; i < unpaid.size(); i++) lit += i % 4 != 3 && unpaid[i] != 0;
    EXPECT_EQ(lit, 0);
    comppayput();
    particlelayer_on = savedlayer;
    ResetParticles2D();
}

// Over the still nebula kept as a picture, the composed map takes the nebula under its holes in
// memory, or hides it where the map covers the window: the frame loop's frame is the one of putting
// the nebula back and blending the map over it, with holes and without.
TEST_F(MapFrameTest, TheComposedMapOverTheKeptNebulaIsTheMapOverTheNebula) {
    newworld(40, 28, 7);
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    CreateNebulas();
    const i32 minframe = global_minframetime;
    global_minframetime = 0;
    const auto drawmode = guihooks.drawmode;
    const auto drawmapchits = guihooks.drawmapchits;
    guihooks.drawmode = [](i32, i32) { drawmap(0, 0); };  // no time passes: the trees hold still
    guihooks.drawmapchits = nullptr;
    mapviewplayer = 0;
    mapcompose = 1;
    i32 tries = 0;
    while ((PrefetchNebula(1) != 1 || nebtex1 == 0) && tries++ < 300) MainEvent(0, MODE_MAP);
    ASSERT_EQ(PrefetchNebula(1), 1);
    // The last of a few frames, the nebula drawn, kept and put back (or owed and taken).
    const auto frame = [](bool owe) {
        mainevent_owenebula = owe ? 1 : 0;
        for (i32 k = 0; k < 4; k++) {
            fadeneb = 0;  // the colours stand still
            captureframes = k == 3;
            MainEvent(0, MODE_MAP);
        }
        captureframes = false;
        mainevent_owenebula = 1;
        return capturedframe;
    };
    // tokens: the frame loop's tokens pass follows the map, as in a game (composed into the frame
    // the map put, or laid over the window).
    for (const auto& [allseen, tokens] : std::initializer_list<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}) {
        guihooks.drawmapchits = tokens ? drawmapchits : nullptr;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                const i32 d = std::abs(x - cx) + std::abs(y - cy);
                square[x][y].knownby[0] = allseen || d < 7 ? 2 : d < 11 ? 1 : 0;
            }
        centreon(cx, cy, 48);
        viewx += 0.37f;
        const std::string name = std::string(allseen ? "allseen" : "holes") + (tokens ? ", tokens" : "");
        const i32 putback = mainevent_nebulaputback;
        const std::vector<unsigned char> put = frame(false);
        if (!tokens) {
            EXPECT_EQ(mapcompcopied(), allseen) << name << ": with holes the map is blended over the window";
        }
        const std::vector<unsigned char> owed = frame(true);
        if (!tokens) {
            EXPECT_TRUE(mapcompcopied()) << name << ": the map goes to the window as one copy";
        }
        EXPECT_GE(mainevent_nebulaputback - putback, 6) << name << ": the nebula was kept";
        ASSERT_EQ(put.size(), owed.size());
        saveshot(owed, "nebula_" + name);
        i32 most = 0;
        for (size_t i = 0; i < put.size(); i++) most = std::max(most, std::abs(put[i] - owed[i]));
        EXPECT_LE(most, 1) << name;
        if (!allseen) {
            // Where the map over black leaves black, the nebula shows.
            const std::vector<unsigned char> black = mapframe(0, 0, false);
            i32 holes = 0, shown = 0;
            for (size_t i = 0; i + 3 < black.size(); i += 4) {
                if (black[i] + black[i + 1] + black[i + 2] != 0) continue;
                holes++;
                shown += owed[i] + owed[i + 1] + owed[i + 2] > 6;
            }
            EXPECT_GT(holes, xres * yres / 20);
            EXPECT_GT(shown, holes / 4) << "the nebula shows through the holes";
        }
    }
    guihooks.drawmode = drawmode;
    guihooks.drawmapchits = drawmapchits;
    global_minframetime = minframe;
}

// Pictures to look at: each plane of a new world at three zooms around a square of it, with one
// player's knowledge (the whole plane revealed), and the largest world with that player's fog.
TEST_F(MapFrameTest, ShotsOfEveryPlaneAndTheLargestWorld) {
    const char* dir = getenv("DVH4_MAPSHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "DVH4_MAPSHOTS names no directory for the pictures";
    newworld(60, 44, 11);
    for (i32 p = 0; p <= highestplane; p++) {
        revealmap(0, p);
        for (const f32 zoom : {16.0f, 48.0f, 100.0f}) {
            centreon(plane[p].x + plane[p].w / 2, plane[p].h / 2, zoom);
            const std::vector<unsigned char> px = mapframe(0);
            saveshot(px, "plane" + std::to_string(p) + "_zoom" + std::to_string(static_cast<i32>(zoom)));
        }
    }
    newworld(94, 152, 12);
    for (const f32 zoom : {16.0f, 48.0f}) {
        centreon(citadelx[0], citadely[0], zoom);
        saveshot(mapframe(0), "largest_fog_zoom" + std::to_string(static_cast<i32>(zoom)));
    }
    for (i32 p = 0; p <= highestplane; p++) revealmap(0, p);
    centreon(plane[0].w / 2, plane[0].h / 2, 16);
    saveshot(mapframe(0), "largest_revealed_zoom16");
}

}  // namespace

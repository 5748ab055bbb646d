// The living map: the gliding token and the top layer, the decorations of every terrain, the
// smoke sources painted into the terrain pictures, the particle pool against a model of its
// rules, and the news markup. The busy-map frames are saved as PNG files when DVH4_MAPSHOTS
// names a directory.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/drawbatch.h"
#include "base/image.h"
#include "base/maths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/sprites.h"
#include "base/spritedraw.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "gui/capture.h"
#include "gui/frame.h"
#include "gui/mainevent.h"
#include "gui/gui.h"
#include "gui/particles.h"
#include "gui/view.h"
#include "magic/enchant.h"
#include "mapview/decorations.h"
#include "mapview/groundpages.h"
#include "mapview/groundpic.h"
#include "mapview/mapatlas.h"
#include "mapview/mapcomp.h"
#include "mapview/mapcache.h"
#include "mapview/mapdraw.h"
#include "mapview/mapeffects.h"
#include "mapview/mapspr.h"
#include "mapview/screen/news.h"
#include "mapview/shownunit.h"
#include "mapview/sprinkle.h"
#include "mapview/tokens.h"
#include "png.h"
#include "scenes.h"
#include "world/enchkinds.h"
#include "world/commanders.h"
#include "world/knownby.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/square.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/worldfixture.h"
#include "world/worldrec.h"
#include "world/army.h"
#include "worldgen/populate.h"
#include "gui/shotfile.h"

namespace {

void saveshotmaps(const std::string& name) { saveshotto("DVH4_MAPSHOTS", name); }

std::vector<unsigned char> readframe() {
    std::vector<unsigned char> px(static_cast<size_t>(xres) * static_cast<size_t>(yres) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, xres, yres, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// How far two RGBA frames of one size lie apart in colour: the largest difference of a channel,
// and the pixels that differ by more than step.
struct framediff {
    i32 apart = 0, worst = 0;
};
framediff comparergb(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, i32 step) {
    framediff f;
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
        i32 d = 0;
        for (size_t c = 0; c < 3; c++) d = std::max(d, std::abs(a[i + c] - b[i + c]));
        f.worst = std::max(f.worst, d);
        f.apart += d > step;
    }
    return f;
}

// Player 0's map drawn alone (no tokens, no time passing) into a cleared window, read back.
std::vector<unsigned char> drawnmap() {
    glViewport(0, 0, xres, yres);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Flat();
    drawmap(0, 0);
    glFinish();
    return readframe();
}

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

struct MapFxTest : FrameTest {
    i32 quality = 12;
    void SetUp() override {
        FrameTest::SetUp();
        quality = switch_quality;
        switch_quality = 12;
        preparetables();
        initsprinkles();
        initfixrandom();
    }
    void TearDown() override {
        switch_quality = quality;
        mapcompose = -1;
        view_destx = view_unr = -1;
        ResetParticles2D();
        LimitParticleAmount2D(MAXPARTICLES2D);
        highestmapspr = -1;
        clearbackground();
        activeplayer = -1;
        mapviewplayer = -1;
        initvars();
        FrameTest::TearDown();
    }
    // A plane of one terrain, every square seen by player 0, viewed at zoom 48 about (4, 4).
    static void smallworld(i32 fill) {
        resetworld();
        addtestplane("Test", 10, 10, fill);
        for (i32 x = 0; x < 10; x++)
            for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 2;
        viewplane = 0;
        viewx = 4.5f;
        viewy = 4.5f;
        viewzoom = 48;
    }
};

// The queued map sprites without their sway.
struct queued {
    i32 set, nr;
    f32 x, y, w, h, grey, alpha;
    bool operator==(const queued&) const = default;
};
std::vector<queued> queuedsprites() {
    std::vector<queued> q;
    for (i32 i = 0; i <= highestmapspr; i++) {
        const mapsprrec& e = mapspr[i];
        q.push_back({e.set, e.nr, e.x, e.y, e.w, e.h, e.r, e.alpha});
    }
    return q;
}
std::vector<queued> decorate(i32 x, i32 y) {
    highestmapspr = -1;
    sprinkletrees(x, y);
    return queuedsprites();
}

// ---- the glide and the top layer ----

TEST_F(MapFxTest, TheGlideAdvancesByTimeWithOrWithoutDrawing) {
    smallworld(0);
    struct Case {
        const char* what;
        i32 p, flag, delay, calls, dt;
        bool over;
        f32 part;
    } cases[] = {
        {"no viewer: nothing at all", -1, 1, 400, 4, 100, false, 0.0f},
        {"flag 0: four steps of 100 end 400 ms", 0, 0, 400, 4, 100, true, 1.0f},
        {"drawn: the same", 0, 1, 400, 4, 100, true, 1.0f},
        {"three steps leave a quarter", 0, 1, 400, 3, 100, false, 0.75f},
        {"a delay of 0 counts as 1 ms", 0, 0, 0, 1, 1, true, 1.0f},
    };
    for (const Case& c : cases) {
        view_unr = -1;
        view_srcx = 2, view_srcy = 2, view_destx = 3, view_desty = 2;
        view_delay = c.delay;
        view_part = 0;
        for (i32 k = 0; k < c.calls; k++) drawmapchits(c.p, c.dt, c.flag);
        EXPECT_EQ(view_destx < 0, c.over) << c.what;
        if (!c.over) {
            EXPECT_NEAR(view_part, c.part, 1e-5f) << c.what;
        }
    }
    // A move on another plane than the one shown advances unseen.
    addtestplane("Other", 4, 4, 0);
    view_srcx = plane[1].x, view_srcy = 1, view_destx = plane[1].x + 1, view_desty = 1;
    view_delay = 200;
    view_part = 0;
    drawmapchits(0, 100, 1);
    EXPECT_NEAR(view_part, 0.5f, 1e-5f);
}

// The moving token is drawn at the point the move has reached: it leaves the old square and its
// last frame stands on the new one. Nothing else is known, so the token is all the layer draws.
TEST_F(MapFxTest, AGlidingTokenEndsOnItsTargetSquare) {
    smallworld(0);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 0;
    const i32 u = populate(3, 4, "Spearman", 1, 1);
    ASSERT_GE(u, 0);
    cult[1].color[0] = 1, cult[1].color[1] = 0, cult[1].color[2] = 0;
    view_unr = u;
    view_srcx = 3, view_srcy = 4, view_destx = 5, view_desty = 3;
    view_delay = 500;
    view_part = 0;
    // The centre of the red pixels, in squares of the map.
    auto tokenat = [&](f32* mx, f32* my) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Flat();
        drawmapchits(0, 100, 1);
        glFinish();
        const std::vector<unsigned char> px = readframe();
        f64 sx = 0, sy = 0;
        i32 n = 0;
        for (i32 y = 0; y < yres; y++)
            for (i32 x = 0; x < xres; x++) {
                const unsigned char* p =
                    &px[(static_cast<size_t>(y) * static_cast<size_t>(xres) + static_cast<size_t>(x)) * 4];
                if (p[0] > 120 && p[1] < 60 && p[2] < 60) sx += x, sy += y, n++;
            }
        ASSERT_GT(n, 100);
        const f32 gx = static_cast<f32>(sx / n) * static_cast<f32>(gui_xres) / static_cast<f32>(xres);
        const f32 gy = static_cast<f32>(sy / n) * static_cast<f32>(gui_yres) / static_cast<f32>(yres);
        *mx = (gx - static_cast<f32>(gui_xres) / 2) / viewzoom + viewx;
        *my = viewy - (gy - static_cast<f32>(gui_yres) / 2) / viewzoom;
    };
    std::vector<std::pair<f32, f32>> path;
    while (view_destx >= 0) {
        f32 mx, my;
        tokenat(&mx, &my);
        path.emplace_back(mx, my);
    }
    ASSERT_EQ(path.size(), 5u) << "a 500 ms move in frames of 100 ms";
    // The chit's centre lies half a square right of and above the square's lower-left corner.
    EXPECT_NEAR(path.front().first, 3.5f, 0.15f);
    EXPECT_NEAR(path.front().second, 3.5f, 0.15f);
    EXPECT_NEAR(path[2].first, 3.5f + 2 * 0.4f, 0.15f) << "40 % of the way after two frames";
    const f32 t = 0.8f;  // the last frame drawn
    EXPECT_NEAR(path.back().first, 3.5f + 2 * t, 0.15f);
    EXPECT_NEAR(path.back().second, 3.5f - t, 0.15f);
    f32 sx, sy, tx, ty;
    view_part = 1;
    view_srcx = 3, view_srcy = 4, view_destx = 5, view_desty = 3;
    glidecorner(&sx, &sy);
    map2screencoords(5, 3, &tx, &ty);
    view_destx = -1;
    EXPECT_FLOAT_EQ(sx, tx) << "the glide's end is the target square's corner";
    EXPECT_FLOAT_EQ(sy, ty);
}

TEST_F(MapFxTest, TokensScaleTheVisiblePartWithAFloorOf64) {
    scenes::newworld(40, 28, 7);
    viewzoom = 48;
    const i32 u = com[cult[0].maincom].unr;  // the class leader, whose picture the data holds
    ASSERT_GE(u, 0);
    const i32 spr = unit2spr(u, 1);
    cachedrealmonsize[spr][0] = -1;
    drawunittoken(u, 1, 100, 100);
    i32 rw = 0, rh = 0;
    RealSpriteDim(33, spr, &rw, &rh);
    EXPECT_EQ(cachedrealmonsize[spr][0], rw) << "measured on first use";
    EXPECT_EQ(cachedrealmonsize[spr][1], rh);
    // On a red chit the picture still reads: dark outline pixels inside the chit.
    cult[0].color[0] = 1, cult[0].color[1] = 0, cult[0].color[2] = 0;
    glViewport(0, 0, xres, yres);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Flat();
    drawunittoken(u, 1, 100, 100);
    glFinish();
    const std::vector<unsigned char> px = readframe();
    i32 red = 0, other = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i] > 150 && px[i + 1] < 40 && px[i + 2] < 40)
            red++;
        else if (px[i] + px[i + 1] + px[i + 2] > 30)
            other++;
    }
    EXPECT_GT(red, 100) << "the chit";
    EXPECT_GT(other, red / 10) << "the picture over it";
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    drawunittoken(u, 0, 100, 100);
    glFinish();
    const std::vector<unsigned char> px2 = readframe();
    i32 lit = 0;
    for (size_t i = 0; i + 3 < px2.size(); i += 4) lit += px2[i] + px2[i + 1] + px2[i + 2] > 30;
    EXPECT_GT(lit, 100) << "without a chit the picture alone";
    cachedrealmonsize[spr][0] = 40, cachedrealmonsize[spr][1] = 30;  // a small picture
    drawunittoken(u, 1, 100, 100);
    EXPECT_EQ(cachedrealmonsize[spr][0], 40) << "later uses read the cache";
    cachedrealmonsize[spr][0] = -1;
}

// A remembered square keeps only its portal, the gold-cut mark of the class that cuts gold and the
// inner frame of a square never owned: no owner frame, no army.
TEST_F(MapFxTest, ARememberedSquareShowsOnlyWhatItKeeps) {
    smallworld(0);
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].knownby[0] = 0;
    cult[0].color[0] = 0, cult[0].color[1] = 1, cult[0].color[2] = 0;
    putsquareowner(4, 4, 1);
    ASSERT_GE(populate(4, 4, "Spearman", 1, 1), 0);
    recalcarmyhere();
    clearmiucache();
    auto lit = [&] {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Flat();
        drawmapchits(0, 16, 1);
        glFinish();
        const std::vector<unsigned char> px = readframe();
        i32 n = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) n += px[i] + px[i + 1] + px[i + 2] > 30;
        return n;
    };
    square[4][4].knownby[0] = 1;
    square[4][4].hasowned[0] = 255;
    EXPECT_EQ(lit(), 0) << "an enemy's remembered square, never owned by the viewer in the table";
    square[4][4].hasowned[0] = 0;
    const i32 frame = lit();
    EXPECT_GT(frame, 50) << "the inner frame of a square the viewer owned once";
    square[4][4].portal = 1;
    EXPECT_GT(lit(), frame) << "and the portal";
    square[4][4].knownby[0] = 2;
    EXPECT_GT(lit(), frame) << "seen now: owner frame and army";
    square[4][4].portal = 0;
    square[4][4].hasowned[0] = 255;
}

// A busy map at the default zoom: armies of four players, a burning forest, an enchanted square
// and a town beside the citadel, with the smoke and glows of a few burn ticks over them.
TEST_F(MapFxTest, ABusyMapShowsArmiesFireEnchantmentsAndTowns) {
    scenes::newworld(40, 28, 7);
    const i32 cx = citadelx[0], cy = citadely[0];
    ASSERT_GE(cx, 0);
    viewplane = coord2plane(cx, cy);
    viewx = static_cast<f32>(cx) + 0.5f;
    viewy = static_cast<f32>(cy) - 0.5f;
    viewzoom = 48;
    const planerec& pl = plane[viewplane];
    for (i32 x = std::max(pl.x, cx - 12); x < std::min(pl.x + pl.w, cx + 13); x++)
        for (i32 y = std::max(pl.y, cy - 9); y < std::min(pl.y + pl.h, cy + 10); y++) square[x][y].knownby[0] = 2;
    auto at = [&](i32 dx, i32 dy, i32* x, i32* y) {
        *x = std::clamp(cx + dx, pl.x, pl.x + pl.w - 1);
        *y = std::clamp(cy + dy, pl.y, pl.y + pl.h - 1);
    };
    // The armies of the four players' citadels stand side by side below the first one.
    for (i32 p = 0; p < 4; p++) {
        i32 x, y;
        at(-3 + 2 * p, 2, &x, &y);
        i32 moved = 0;
        for (i32 u = 0; u <= lastunit(); u++)
            if (unit[u].owner == p && unit[u].hp > 0 && unit[u].x == citadelx[p] && unit[u].y == citadely[p]) {
                unit[u].x = x;
                unit[u].y = y;
                moved++;
            }
        ASSERT_GT(moved, 0) << p;
    }
    i32 fx, fy, ex, ey, tx, ty, wx, wy;
    at(2, -2, &fx, &fy);
    at(-2, -2, &ex, &ey);
    at(3, 0, &tx, &ty);
    at(-3, 0, &wx, &wy);
    square[fx][fy].tnr = 2;  // a forest on fire
    square[fx][fy].burn = 100;
    square[fx + 1][fy].tnr = 2;
    square[ex][ey].tnr = 0;
    square[ex][ey].spec |= SPEC_ENCHANTED;
    ASSERT_GE(newench(-1, ENCH_SECONDSUN, ex, ey, 0, 1, 0), 0);
    square[tx][ty].tnr = 17;   // a town
    square[wx][wy].tnr = 115;  // jungle
    recalcarmyhere();
    clearmiucache();
    ResetParticles2D();
    std::vector<unsigned char> px;
    for (i32 f = 0; f < 12; f++) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Flat();
        drawmap(0, 100);
        MoveAllParticles2D(0.1f);
        DrawAllParticles2D(1, 1, 0);
        drawmapchits(0, 100, 1);
        glFinish();
        px = readframe();
    }
    EXPECT_GT(highestparticle2d, 40) << "fire, smoke and the Second Sun's glows";
    saveshot(px, "busymap");
    // The same squares decorate the same way in the next frame.
    const std::vector<queued> trees = decorate(wx, wy);
    EXPECT_GT(trees.size(), 10u);
    EXPECT_EQ(decorate(wx, wy), trees);
}

// ---- decorations ----

TEST_F(MapFxTest, SprinkleCountsDropWithSizeAndQuality) {
    struct Case {
        i32 count;
        f32 size;
        i32 quality, divisor, want;
    } cases[] = {
        {10, 1.5f, 12, 4, 2}, {10, 1.5f, 9, 4, 1}, {20, 30, 11, 4, 15}, {15, 30, 11, 4, 15},  {20, 30, 10, 4, 10},
        {20, 30, 9, 5, 4},    {3, 2.5f, 12, 4, 1}, {1, 1.5f, 12, 4, 0}, {10, 0.9f, 13, 4, 0}, {125, 30, 13, 4, 125},
    };
    for (const Case& c : cases) {
        switch_quality = c.quality;
        EXPECT_EQ(sprinklecount(c.count, c.size, c.divisor), c.want)
            << c.count << " at " << c.size << " q" << c.quality;
    }
}

TEST_F(MapFxTest, DecorationsAreTheSameEveryFrameAndFollowTheTable) {
    smallworld(2);  // forest
    const std::vector<queued> first = decorate(4, 4);
    ASSERT_EQ(first.size(), 35u);
    for (i32 f = 0; f < 3; f++) {
        for (f32& w : mapwind) w = frand();  // the wind changes, the decorations do not
        EXPECT_EQ(decorate(4, 4), first) << "frame " << f;
    }
    for (const queued& q : first) {
        EXPECT_EQ(q.set, TREESPR);
        EXPECT_GE(q.nr, 23);
        EXPECT_LE(q.nr, 31);
    }
    // The same run of the program always has the same point sets and fixed numbers; these sums
    // are those of every run.
    f64 sum = 0;
    for (const auto& set : sprinklecoord)
        for (const auto& p : set) sum += p[0] + 2 * p[1];
    f64 fixed = 0;
    for (f32 v : fixrandom) fixed += v;
    EXPECT_NEAR(sum, 8192 * 1.5, 8192 * 0.05) << "uniform points";
    static const f64 pinned = sum, pinnedfixed = fixed;  // within the run, from any state of the generator
    realrandomizeseed(99);
    EXPECT_EQ(sum, pinned);
    EXPECT_EQ(fixed, pinnedfixed);
    // Squares of the same hash get the same decorations: (0, 58) and (2, 0) in one call.
    highestmapspr = -1;
    sprinklemapspr(0, 58, TREESPR, 3, 1, 5, 20, 0, 0);
    sprinklemapspr(2, 0, TREESPR, 3, 1, 5, 20, 0, 0);
    ASSERT_EQ(highestmapspr, 9);
    for (i32 i = 0; i < 5; i++) {
        EXPECT_EQ(mapspr[i].w, mapspr[i + 5].w);
        EXPECT_EQ(mapspr[i].h, mapspr[i + 5].h);
    }
    // Shade 0 leaves every decoration white; shade 1 takes the table value.
    for (const queued& q : decorate(4, 4)) EXPECT_GE(q.grey, 0.5f);
    highestmapspr = -1;
    sprinklemapspr(4, 4, TREESPR, 3, 1, 10, 20, 0, 0);
    for (const queued& q : queuedsprites()) EXPECT_EQ(q.grey, 1.0f);
}

TEST_F(MapFxTest, SeasonsSnowAndTheTranslucentTerrains) {
    smallworld(0);
    const i16 oldseason = season;
    struct Case {
        const char* what;
        i32 terrain, season, ground;
        size_t count;
    } cases[] = {
        {"Plain in summer on grass", 0, 0, 1, 10},
        {"Plain in winter", 0, 2, 1, 0},
        {"Plain on snow in summer", 0, 0, 6, 0},
        {"Tower in summer", 26, 0, 1, 1 + 25 + 25},
        {"Tower in winter keeps building and trees", 26, 2, 1, 1 + 25},
        {"Fortified Hoburg has nothing", 1, 0, 1, 0},
        {"terrain 217", 217, 0, 1, 1},
    };
    for (const Case& c : cases) {
        square[4][4].tnr = static_cast<i16>(c.terrain);
        square[4][4].ground = static_cast<i16>(c.ground);
        season = static_cast<i16>(c.season);
        EXPECT_EQ(decorate(4, 4).size(), c.count) << c.what;
    }
    season = oldseason;
    // Only the Cloud Citadel (0.7) and the Cloud Forest (0.5, 0.35) are translucent.
    for (i32 t = 0; t < MAXTERRAIN; t++) {
        square[4][4].tnr = static_cast<i16>(t);
        square[4][4].ground = 1;
        for (const queued& q : decorate(4, 4)) {
            if (t >= 215 && t <= 217)
                EXPECT_FLOAT_EQ(q.alpha, 0.7f);
            else if (t == 208)
                EXPECT_TRUE(q.alpha == 0.5f || q.alpha == 0.35f) << q.alpha;
            else
                EXPECT_EQ(q.alpha, 1.0f) << t;
        }
    }
    // A desert square with d1 = 0.3 and d2 = 0.2 gets one sprite 6 and one sprite 7.
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++) {
            const i32 i = (33 * x + 3 * y) % 4990;
            const f32 d1 = fixrandom[i], d2 = fixrandom[i + 1];
            square[x][y].tnr = 117;
            std::vector<i32> nrs;
            for (const queued& q : decorate(x, y)) nrs.push_back(q.nr);
            const size_t sixes = static_cast<size_t>(std::count(nrs.begin(), nrs.end(), 6));
            EXPECT_EQ(sixes, d1 < 0.25f ? 2u : d1 < 0.5f ? 1u : 0u);
            EXPECT_EQ(std::count(nrs.begin(), nrs.end(), 7), d2 < 0.3f ? 1 : 0);
        }
}

// Every decoration of every terrain names a picture that exists: tree pictures within the 64 of
// "tree.trs", each with visible pixels, and terrain pictures that are painted.
TEST_F(MapFxTest, EveryDecorationOfEveryTerrainHasItsPicture) {
    smallworld(0);
    viewzoom = 200;  // no reduction by size
    switch_quality = 13;
    std::set<std::pair<i32, i32>> used;
    for (i32 t = 0; t < MAXTERRAIN; t++) {
        square[4][4].tnr = static_cast<i16>(t);
        square[4][4].ground = 1;
        for (const queued& q : decorate(4, 4)) used.insert({q.set, q.nr});
    }
    i32 trees = 0;
    for (auto [set, nr] : used) {
        if (set == TREESPR) {
            trees++;
            EXPECT_LT(nr, TREESPRITES);
        }
        FetchSprite(set, nr, 4);
        i32 rw = 0, rh = 0;
        RealSpriteDim(set, nr, &rw, &rh);
        EXPECT_GT(rw * rh, 4) << "sprite " << nr << " of set " << set << " shows nothing";
    }
    EXPECT_GT(trees, 50) << "the table uses most of the tree pictures";
}

// A gallery of the decorated terrains at zoom 96, one square each on a plain, for the eye; each of
// them queues something of its own.
TEST_F(MapFxTest, AGalleryOfDecoratedTerrains) {
    smallworld(0);
    const i32 terrains[] = {2, 36, 37, 97, 98, 107, 115, 116, 119, 130, 195, 196, 197, 208, 17, 12};
    for (i32 k = 0; k < 16; k++) {
        square[1 + 2 * (k % 4)][1 + 2 * (k / 4)].tnr = static_cast<i16>(terrains[k]);
        square[1 + 2 * (k % 4)][1 + 2 * (k / 4)].ground = 1;
        EXPECT_GT(decorate(1 + 2 * (k % 4), 1 + 2 * (k / 4)).size(), 0u) << terrains[k];
    }
    viewx = 4.5f;
    viewy = 3.5f;
    viewzoom = 72;
    saveshot(drawnmap(), "decorations");
}

// The map drawn queued from the shared sprite pages looks as drawn at once from each sprite's own
// texture: decorated terrains of every sprite size, buildings, mountains and fog edges at a near, the
// default and the farthest zoom. The pages sample as the sprites do up to the rounding of texture
// coordinates, so only a few pixels may differ, and those only slightly.
TEST_F(MapFxTest, TheSharedSpritePagesDrawWhatEachSpriteDraws) {
    mapcompose = 0;  // the pages serve the frames GL draws
    smallworld(0);
    const i32 terrains[] = {2, 36, 37, 97, 98, 107, 115, 116, 119, 130, 195, 196, 197, 208, 17, 12, 73, 71, 0, 4};
    for (i32 k = 0; k < 20; k++) {
        squarerec& s = square[k % 5 * 2][k / 5 * 2 + 1];
        s.tnr = static_cast<i16>(terrains[k]);
        s.ground = 1;
    }
    for (i32 x = 0; x < 10; x++) square[x][9].knownby[0] = 0;  // fog edges along the bottom row
    square[9][0].knownby[0] = 0;
    const auto mapframe = drawnmap;
    const i32 batching = drawbatching;
    for (const f32 zoom : {96.0f, 48.0f, 16.0f}) {
        viewzoom = zoom;
        mapatlas_on = 0;
        drawbatching = 0;
        const std::vector<unsigned char> own = mapframe();
        mapatlas_on = 1;
        drawbatching = batching;
        const std::vector<unsigned char> paged = mapframe();
        ASSERT_EQ(own.size(), paged.size());
        const auto [apart, worst] = comparergb(own, paged, 2);
        EXPECT_LT(apart, static_cast<i32>(own.size() / 4 / 1000)) << "zoom " << zoom << ", worst " << worst;
        EXPECT_LE(worst, 24) << "zoom " << zoom;
        if (zoom == 48.0f) {
            saveshot(own, "pages_off");
            saveshot(paged, "pages_on");
        }
    }
    EXPECT_GT(mapatlaspages(), 0);
}

// The ground drawn from the shared tile pages looks as drawn from each tile's own texture, at zooms
// whose tiles the pages serve (96, 48, 40, 24, 16) and at one whose tiles they leave alone (7): the
// seams between squares of different grounds, where the clamped edges of two tiles meet, included.
// The pages hold the tiles' own levels and sample them alike: the pixels are the same.
TEST_F(MapFxTest, TheGroundPagesDrawWhatEachTileDraws) {
    mapcompose = 0;  // the pages serve the frames GL draws
    smallworld(0);
    constexpr i16 grounds[] = {0, 7, 2, 6, 11, 13, 3, 12};
    for (i32 x = 0; x < 10; x++)
        for (i32 y = 0; y < 10; y++) square[x][y].ground = grounds[(x * 3 + y * 5 + x * y) % 8];
    viewx = 4.3f;  // squares at fractions of a pixel
    viewy = 4.7f;
    auto mapframe = [] {
        FlushBackground(-1);
        return drawnmap();
    };
    for (const f32 zoom : {96.0f, 48.0f, 40.0f, 24.0f, 16.0f, 7.0f}) {
        viewzoom = zoom;
        groundpages_on = 0;
        const std::vector<unsigned char> own = mapframe();
        EXPECT_EQ(groundpagecount(), 0);
        groundpages_on = 1;
        const std::vector<unsigned char> paged = mapframe();
        EXPECT_EQ(groundpagecount() > 0, zoom >= 16) << "zoom " << zoom;
        const auto [apart, worst] = comparergb(own, paged, 0);
        EXPECT_EQ(apart, 0) << "zoom " << zoom << ", worst " << worst;
        if (zoom == 48.0f) {
            saveshot(own, "groundpages_off");
            saveshot(paged, "groundpages_on");
        }
    }
    FlushBackground(-1);
    EXPECT_EQ(groundpagecount(), 0) << "the emptied pages are given back";
}

// The ways of drawing the particles look alike: as quads (the reference), as point sprites, blended
// on the CPU into one layer drawn over the map, and that layer blended into the map frame composed
// in memory before it is put (the frame loop's way, under the usual projection). Both kinds, sizes
// from below a pixel (quads between the points) through the usual ones to hundreds of pixels, over
// the map and over each other, the normal and the front particles, some across the screen's edges,
// under the usual projection and under one with y downwards.
// Points and quads cover the same pixels and spread the texture alike, so only the rounding of
// texture coordinates may move a pixel, by two steps at most. The layer places the squares to an
// eighth of a pixel, sizes them to a sixteenth and rounds once where the frame rounds after every
// square: a step or two on the glows' edges, a pixel in a thousand by more than 2, none by more
// than 8.
TEST_F(MapFxTest, ParticlesLookAlikeByEveryWayOfDrawing) {
    smallworld(2);
    particlelayer_on = 0;
    ASSERT_TRUE(scenes::particletextures());
    // Mostly small ones, a few large ones (the last above the largest point), faint enough that
    // the bright ones do not add up to white; every fifth in the front layer.
    constexpr f32 sizes[] = {0.6f, 2.5f, 6, 6, 8, 13.3f, 6, 20};
    std::mt19937 gen(7);
    std::uniform_real_distribution<f32> u(0, 1);
    for (i32 i = 0; i < 2000; i++) {
        const f32 size = i < 6 ? 60.0f * static_cast<f32>(i + 1) : sizes[i % 8];
        const i32 type = (i % 3 == 0 ? PART_SMOKE : 0) | (i % 5 == 0 ? PART_FRONT : 0);
        const i32 k = AddStillParticle2D(u(gen) * static_cast<f32>(xres), u(gen) * static_cast<f32>(yres), type, size,
                                         u(gen), u(gen), u(gen), 0.05f + 0.4f * u(gen));
        ASSERT_GE(k, 0);
    }
    // Some across the edges, their centres just off the screen.
    for (i32 i = 0; i < 40; i++) {
        const f32 along = u(gen), off = -1.5f - 2 * u(gen), size = 8 + 4 * u(gen);
        const f32 x = i % 4 == 0 ? off : i % 4 == 1 ? static_cast<f32>(xres) - off : along * static_cast<f32>(xres);
        const f32 y = i % 4 == 2 ? off : i % 4 == 3 ? static_cast<f32>(yres) - off : along * static_cast<f32>(yres);
        ASSERT_GE(AddStillParticle2D(x, y, i % 2 ? PART_SMOKE : 0, size, 1, 0.8f, 0.5f, 0.5f), 0);
    }
    // intoframe: the map composed in memory takes the normal particles into its pixels, as in the
    // frame loop.
    auto frame = [](bool ydown, bool intoframe) {
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Flat();
        particlesfollow = intoframe;
        drawmap(0, 0);
        if (ydown) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, xres, yres, 0, -1, 1);
        }
        DrawAllParticles2D(1, 1, 0);
        particlesfollow = 0;
        DrawAllParticles2D(1, 1, 1);
        glFinish();
        return readframe();
    };
    struct way {
        const char* name;
        i32 points, layer;
        bool intoframe;
        i32 step;      // a difference above it counts
        i32 most;      // pixels in a thousand that may differ by more than step
        i32 farthest;  // the largest difference allowed
    };
    constexpr way ways[] = {
        {"points", 1, 0, false, 2, 0, 2}, {"layer", 0, 1, false, 2, 1, 8}, {"frame", 0, 1, true, 2, 1, 8}};
    const i32 savedcompose = mapcompose;
    mapcompose = 1;
    for (const bool ydown : {false, true}) {
        particlepoints_on = 0;
        const std::vector<unsigned char> quads = frame(ydown, false);
        for (const way& w : ways) {
            if (w.intoframe && ydown) continue;  // the frame loop draws the map and the particles alike
            particlepoints_on = w.points;
            particlelayer_on = w.layer;
            const std::vector<unsigned char> other = frame(ydown, w.intoframe);
            particlelayer_on = 0;
            const auto [apart, worst] = comparergb(quads, other, w.step);
            EXPECT_LE(apart * 1000, w.most * xres * yres) << w.name << (ydown ? ", y down" : "") << ": worst " << worst;
            EXPECT_LE(worst, w.farthest) << w.name << (ydown ? ", y down" : "");
            if (!ydown) saveshot(other, std::string("particles_") + w.name);
        }
        if (!ydown) saveshot(quads, "particles_quads");
    }
    mapcompose = savedcompose;
    particlepoints_on = 1;
    particlelayer_on = -1;
}

// Blinking and flickering particles of both kinds, drawn by GL as quads and through the CPU layer:
// the same particles show, and the flicker makes the same draws of the screen's generator in the
// same order.
TEST_F(MapFxTest, BlinkingAndFlickeringParticlesShowAlikeByGLAndByTheLayer) {
    smallworld(2);
    ASSERT_TRUE(scenes::particletextures());
    std::mt19937 gen(11);
    std::uniform_real_distribution<f32> u(0, 1);
    auto frame = [](i32 layer) {
        particlelayer_on = layer;
        glViewport(0, 0, xres, yres);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Flat();
        DrawAllParticles2D(1, 1, 0);
        glFinish();
        return readframe();
    };
    particlepoints_on = 0;
    bool steady = false;
    for (i32 attempt = 0; attempt < 10 && !steady; attempt++) {
        ResetParticles2D();
        // A blinking particle only where its phase stays clear of a change for 200 ms, so that
        // both frames drawn within that time show the same ones.
        const u32 t0 = Timer();
        for (i32 i = 0; i < 3000; i++) {
            const u32 phase = (t0 + 23 * static_cast<u32>(i)) & 255;
            const i32 type = (i % 3 == 0 ? PART_SMOKE : 0) | (i % 2 == 0 ? PART_FLICKER : 0) |
                             (i % 2 == 1 && phase < 48 ? PART_BLINK : 0) | (i % 7 == 0 ? PART_FRONT : 0);
            ASSERT_GE(AddStillParticle2D(u(gen) * static_cast<f32>(xres), u(gen) * static_cast<f32>(yres), type,
                                         6 + 6 * u(gen), u(gen), u(gen), u(gen), 0.1f + 0.3f * u(gen)),
                      0);
        }
        const sysrandstate before = vfxrand;
        const std::vector<unsigned char> quads = frame(0);
        const sysrandstate afterquads = vfxrand;
        vfxrand = before;
        const std::vector<unsigned char> layered = frame(1);
        steady = Timer() - t0 < 200;
        if (!steady) continue;
        EXPECT_TRUE(vfxrand == afterquads) << "the flicker draws as many numbers";
        const auto [apart, worst] = comparergb(quads, layered, 2);
        EXPECT_LE(apart * 1000, xres * yres) << "worst " << worst;
        EXPECT_LE(worst, 8);
    }
    EXPECT_TRUE(steady) << "no two frames within 200 ms";
    particlepoints_on = 1;
    particlelayer_on = -1;
    ResetParticles2D();
}

// A sprite whose picture is replaced (a mod's picture) shows its new picture on the map: the pages
// of a frame drawn by GL, and the scaled copies of a composed one, are made anew once the sprite
// textures were given back.
TEST_F(MapFxTest, AReplacedDecorationPictureShowsFromThePages) {
    for (const i32 composed : {0, 1}) {
        SCOPED_TRACE(composed ? "composed" : "drawn by GL");
        mapcompose = composed;
        smallworld(2);  // forest: trees 23 .. 31 of "tree.trs"
        viewzoom = 48;
        auto reds = [] {
            const std::vector<unsigned char> px = drawnmap();
            i32 n = 0;
            for (size_t i = 0; i < px.size(); i += 4)
                if (px[i] > 200 && px[i + 1] < 40 && px[i + 2] < 40) n++;
            return n;
        };
        EXPECT_EQ(reds(), 0);
        if (!composed) {
            ASSERT_GT(mapatlaspages(), 0);
        }
        ScratchDir dir;
        std::vector<u8> pic(64 * 64 * 4, 0);
        for (size_t i = 0; i < pic.size(); i += 4) pic[i] = 255, pic[i + 3] = 255;
        const std::string file = (dir.path / "red.tga").string();
        ASSERT_EQ(rgba32_2_tgafile(pic.data(), 64, 64, file.c_str()), 1);
        for (i32 nr = 23; nr <= 31; nr++) ASSERT_GE(ReplaceSprite(TREESPR, nr, 0, file.c_str()), 0);
        const i32 replaced = reds();
        ClearReplacements();
        EXPECT_GT(replaced, xres * yres / 20) << "the forest's trees drawn red";
        EXPECT_EQ(reds(), 0);
    }
}

// ---- smoke, fire and enchantments ----

// Every terrain whose smoke the map reads from its picture caches only marker pixels, so "bad
// scc" cannot be reached from the shipped pictures, and smoking terrains do smoke.
TEST_F(MapFxTest, EveryTerrainSpriteTheEffectsReadHasValidMarkers) {
    smallworld(0);
    const i32 special[] = {52, 53, 66, 194, 196, 198, 208};
    i32 smoking = 0, withmarkers = 0;
    for (i32 t = 0; t < MAXTERRAIN; t++) {
        if (!(terrdata[t].flags & TF_SMOKE) ||
            std::find(std::begin(special), std::end(special), t) != std::end(special))
            continue;
        smoking++;
        terrdata[t].smokepts[0] = -2;
        calcscc(t);
        const i16* pts = terrdata[t].smokepts;
        ASSERT_NE(pts[0], -2) << t;
        i32 n = 0;
        for (; n < SMOKEPOINTS && pts[2 * n] >= 0; n++) {
            const i32 c = GetSpritePix(32, t, pts[2 * n], pts[2 * n + 1]);
            EXPECT_TRUE(c == SMOKEMARKER || c == FIREMARKER) << terrdata[t].name;
        }
        if (n > 0) withmarkers++;
        i32 want = 0;  // a smoke marker sends up one particle, a fire marker a glow and smoke
        for (i32 k = 0; k < n; k++) want += GetSpritePix(32, t, pts[2 * k], pts[2 * k + 1]) == FIREMARKER ? 2 : 1;
        ResetParticles2D();
        addsmoke(100, 100, 1, 1, t);  // would stop the program on a bad marker
        EXPECT_EQ(highestparticle2d + 1, want) << terrdata[t].name;
    }
    EXPECT_GT(smoking, 5);
    EXPECT_EQ(withmarkers, smoking) << "every smoking terrain has a chimney or a fire";
}

TEST_F(MapFxTest, SpecialTerrainsAndEnchantmentsEmitTheirParticles) {
    smallworld(0);
    struct Case {
        const char* what;
        bool ench;
        i32 kind;
        f32 zoom, xs;
        i32 ticks, low, high;
    } cases[] = {
        {"Hot Sea: a puff a tick", false, 66, 48, 1, 100, 100, 100},
        {"Flames: a glow a tick", false, 198, 48, 1, 100, 100, 100},
        {"Clouds: about one in twenty", false, 194, 48, 1, 2000, 60, 150},
        {"Crystal Forest: half the ticks", false, 196, 48, 1, 400, 160, 240},
        {"smoke too small to see", false, 66, 16, 0.5f, 10, 0, 0},
        {"Second Sun: a puff and 25 glows", true, ENCH_SECONDSUN, 48, 1, 2, 52, 52},
        {"Eternal Pyre: a puff and 5 flames", true, ENCH_ETERNALPYRE, 48, 1, 2, 12, 12},
        {"Miasma: one cloud", true, ENCH_MIASMA, 48, 1, 3, 3, 3},
        {"enchantments still show at zoom 16 and scale 0.5", true, ENCH_MIASMA, 16, 0.5f, 1, 1, 1},
        {"kind 5 has no effect", true, 5, 48, 1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        ResetParticles2D();
        viewzoom = c.zoom;
        for (i32 k = 0; k < c.ticks; k++) {
            if (c.ench)
                addenchgfx(100, 100, c.xs, c.xs, c.kind);
            else
                addsmoke(100, 100, c.xs, c.xs, c.kind);
        }
        const i32 n = highestparticle2d + 1;
        EXPECT_GE(n, c.low) << c.what;
        EXPECT_LE(n, c.high) << c.what;
    }
    ResetParticles2D();
    viewzoom = 48;
    addenchgfx(100, 100, 1, 1, ENCH_MIASMA);
    EXPECT_EQ(particle2d[0].alpha, 0.5f);
    addsmoke(100, 100, 1, 1, 198);
    EXPECT_FLOAT_EQ(particle2d[1].alpha, 0.01f) << "the glow fades in";
    EXPECT_GE(particle2d[1].dx, 0) << "it drifts right only";
}

// A sprite with more than twelve markers keeps the first twelve in reading order, without an end
// mark; one without markers keeps an empty list and costs nothing later.
TEST_F(MapFxTest, TheMarkerCacheKeepsTwelveInReadingOrder) {
    const i32 special[] = {52, 53, 66, 194, 196, 198, 208};  // their effects read no markers
    for (i32 t = 0; t < MAXTERRAIN; t++) {
        if (!(terrdata[t].flags & TF_SMOKE) ||
            std::find(std::begin(special), std::end(special), t) != std::end(special))
            continue;
        terrdata[t].smokepts[0] = -2;
        calcscc(t);
        const i16* p = terrdata[t].smokepts;
        for (i32 n = 1; n < SMOKEPOINTS && p[2 * n] >= 0; n++)
            EXPECT_TRUE(p[2 * n + 1] > p[2 * n - 1] || (p[2 * n + 1] == p[2 * n - 1] && p[2 * n] > p[2 * n - 2]))
                << "reading order in " << terrdata[t].name << " at " << n << ": " << p[2 * n] << "," << p[2 * n + 1];
    }
    terrdata[0].smokepts[0] = -2;  // Plain: no markers
    calcscc(0);
    EXPECT_EQ(terrdata[0].smokepts[0], -1);
    terrdata[0].smokepts[0] = 7;  // already known: left alone
    calcscc(0);
    EXPECT_EQ(terrdata[0].smokepts[0], 7);
    terrdata[0].smokepts[0] = -2;
    calcscc(-1);  // nothing
}

// ---- the particle pool against a model of its rules ----

// The model: a new particle takes the lowest free slot unless that is the last usable one; a full
// pool takes every second particle, overwriting the slots in rotation; a particle fading out dies
// when its alpha falls below 0.01. After every step the pool's live slots are the model's, no live
// slot lies above the highest mark and no free one below the lowest.
TEST(ParticlePoolModel, ThePoolNeverLosesALiveParticle) {
    std::mt19937 rng(20261228);
    const i32 limit = 300;
    ResetParticles2D();
    LimitParticleAmount2D(limit);
    std::vector<f32> alpha(limit, -1);  // the model's alpha per slot, -1 free
    i32 overflow = 0, modellowest = 0;
    auto live = [&](i32 i) { return alpha[static_cast<size_t>(i)] >= 0; };
    for (i32 step = 0; step < 4000; step++) {
        const u32 op = rng() % 10;
        if (op < 6) {  // a burst of new particles
            const i32 n = 1 + static_cast<i32>(rng() % 40);
            for (i32 k = 0; k < n; k++) {
                const f32 fade = 0.2f + 0.1f * static_cast<f32>(rng() % 20);
                i32 want = -1;
                if (modellowest < limit) {
                    i32 m = 0;
                    while (m < limit && live(m)) m++;
                    modellowest = m + 1;
                    want = m + 1 >= limit ? -1 : m;
                } else {
                    if (++overflow >= limit) overflow = 0;
                    want = (overflow & 1) ? -1 : overflow;
                }
                const i32 got = AddParticle2D(10, 10, 5, 0, 0, 4, fade, 1, 1, 1);
                ASSERT_EQ(got, want) << "step " << step;
                if (got >= 0) alpha[static_cast<size_t>(got)] = 1.0f;
                if (got >= 0) particle2d[got].fade = fade;
            }
        } else if (op < 9) {  // a frame
            const f32 dt = 0.05f + 0.05f * static_cast<f32>(rng() % 10);
            MoveAllParticles2D(dt);
            for (i32 i = 0; i < limit; i++) {
                if (!live(i)) continue;
                f32& a = alpha[static_cast<size_t>(i)];
                a -= dt * particle2d[i].fade;
                if (a < 0.01f) {
                    a = -1;
                    modellowest = std::min(modellowest, i);
                }
            }
        } else if (rng() % 20 == 0) {
            ResetParticles2D();
            std::fill(alpha.begin(), alpha.end(), -1.0f);
            overflow = 0, modellowest = 0;
        }
        for (i32 i = 0; i < limit; i++) {
            const bool poollive = i <= highestparticle2d && particle2d[i].type != -1;
            ASSERT_EQ(poollive, live(i)) << "slot " << i << " at step " << step;
        }
        ASSERT_TRUE(highestparticle2d < 0 || particle2d[highestparticle2d].type != -1) << "the top is live";
        // No free slot below the lowest mark, but for the last usable slot: a refusing scan passes it.
        for (i32 i = 0; i < std::min(lowestfreeparticle2d, limit - 1); i++)
            ASSERT_TRUE(live(i)) << "no gap below " << i;
    }
    ResetParticles2D();
    LimitParticleAmount2D(MAXPARTICLES2D);
}

// ---- news and instructions ----

struct NewsTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        captureframes = true;
    }
    void TearDown() override {
        captureframes = false;
        SetMainEventMode(MODE_PLAIN);
        FrameTest::TearDown();
    }
};

bool areashown(const char* text) {
    for (const guiarearec& g : capturedareas)
        if (g.text && std::strcmp(g.text, text) == 0) return true;
    return false;
}

// Both screens in the frame loop, over the backdrops they are opened on: the news over the
// drifting nebula of the main menu, the instructions over falling snow and over ash. Each closes
// on its keys.
TEST_F(NewsTest, BothScreensShowTheirTextAndCloseOnTheirKeys) {
    struct Case {
        const char* name;
        void (*screen)();
        i32 mode;
        const char* title;
        const char* line;
        int sym, unicode;
    } cases[] = {
        {"news-nebula", newsscreen, MODE_MENU, "News", " Dravenholt 4.00", ' ', ' '},
        {"instructions-snow", instructionsscreen, MODE_SNOW, "Instuctions", " Starting a new game", 0, 13},
        {"instructions-ash", instructionsscreen, MODE_ASH, "Instuctions", " Winning", 0, '?'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMainEventMode(c.mode);
        for (i32 k = 0; k < 60; k++) MainEvent(0, 0);  // the backdrop settles, flakes fall
        bool title = false, line = false, exitbutton = false;
        {
            later input(3, [&] {
                waitframes(40);
                title = areashown(c.title);
                line = areashown(c.line);
                exitbutton = areashown("Exit");
                saveshotmaps(c.name);
                if (c.sym)
                    typekey(c.sym, c.unicode);
                else if (c.unicode == 13)
                    typekey(ogl_ret, 13);
                else
                    typekey('/', '?');
            });
            c.screen();
        }
        EXPECT_TRUE(title);
        EXPECT_TRUE(line);
        EXPECT_EQ(exitbutton, c.mode != MODE_MENU) << "the long news scroll, the Exit button below them";
    }
}

TEST_F(NewsTest, TheMarkupMakesHeadingsDatesAndLines) {
    const char* const text[] = {"#H1 Release", "#D 1 May", "#H2General", "#HxMore", "one",
                                "two",         "#Xplain",  "",           "end",     "after the end"};
    ResetGUI();
    SetBoxWidth(600);
    AddBoxMode(8);
    const i32 before = highestboxitem;
    addmarkuplines(text);
    struct shown {
        std::string text;
        f32 size, r, a;
        i16 centred;
    };
    std::vector<shown> items;
    i16 mode = 8;
    for (i32 i = before + 1; i <= highestboxitem; i++) {
        const boxitemrec& b = boxitem[i];
        if (b.type == BOX_LEFTALIGN || b.type == BOX_CENTRE) mode = b.type;
        if (b.type != BOX_PLAIN && b.type != BOX_TEXT) continue;
        items.push_back({b.text, b.h, b.r, b.a, mode});
    }
    const f32 base = default_boxsize;
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].text, " Release") << "the main heading keeps its space";
    EXPECT_FLOAT_EQ(items[0].size, 1.3f * base);
    EXPECT_EQ(items[0].centred, BOX_CENTRE);
    EXPECT_FLOAT_EQ(items[0].a, 0.75f);
    EXPECT_EQ(items[1].text, " 1 May");
    EXPECT_FLOAT_EQ(items[1].size, 0.9f * base);
    EXPECT_FLOAT_EQ(items[1].r, 0.8f);
    EXPECT_EQ(items[1].centred, BOX_CENTRE);
    EXPECT_EQ(items[2].text, "General") << "a sub-heading shows from its fourth character";
    EXPECT_FLOAT_EQ(items[2].size, 1.1f * base);
    EXPECT_EQ(items[2].centred, BOX_LEFTALIGN);
    EXPECT_EQ(items[3].text, "More");
    EXPECT_FLOAT_EQ(items[3].size, 1.1f * base) << "a sub-heading after a sub-heading keeps 1.1";
    EXPECT_EQ(items[4].text, "one");
    EXPECT_FLOAT_EQ(items[4].size, base);
    EXPECT_FLOAT_EQ(items[4].a, 1.0f);
    EXPECT_EQ(items[6].text, "#Xplain") << "another # line is plain";
    EXPECT_EQ(items[7].text, "");
    i32 rows = 0;
    for (i32 i = before + 1; i <= highestboxitem; i++) rows += boxitem[i].type == BOX_RECT;
    EXPECT_EQ(rows, 2) << "a highlight row under each sub-heading";
    // A text that ends at once adds nothing.
    const char* const empty[] = {"end"};
    const i32 n = highestboxitem;
    addmarkuplines(empty);
    EXPECT_EQ(highestboxitem, n);
    // The shipped texts end and use the markup.
    for (const char* const* t : {newsdata, instdata}) {
        i32 k = 0, heads = 0;
        for (; t[k] && std::strcmp(t[k], "end") != 0; k++) heads += std::strncmp(t[k], "#H", 2) == 0;
        EXPECT_TRUE(t[k] != nullptr);
        EXPECT_GE(heads, 4);
    }
}

}  // namespace

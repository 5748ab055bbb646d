// A whole new world for each size of the settings dialog, the largest size the switches allow, and
// a range of seeds: where the planes lie, how the portal groups join them, and what each plane
// holds, checked over the generated grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/short.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/inferno.h"
#include "worldgen/portal.h"
#include "worldgen/worldmaker.h"

namespace {

// A coordinate pair in world squares, not in squares of one plane; checkmainshape also uses it for
// the four steps to a neighbour.
struct sq {
    i32 x, y;
};

// The terrain table is indexed only for a valid number. Anything else, such as the -1 that made
// gives off the world, has no flags at all, so each bit test on it is false.
u32 flags(i32 t) { return validterrain(t) ? terrdata[t].flags : 0; }
u32 flags2(i32 t) { return validterrain(t) ? terrdata[t].flags2 : 0; }
bool in(i32 t, std::initializer_list<i32> set) { return std::find(set.begin(), set.end(), t) != set.end(); }
// The overload for sets held in a variable, needed by the table of kinds in checksitecounts; a
// braced list in the call picks the one above. An empty set contains nothing, so checksitecounts
// handles its empty lists separately.
bool in(i32 t, const std::vector<i32>& set) { return std::find(set.begin(), set.end(), t) != set.end(); }
// The three sea depths that checkmainshape tells apart. A river or an off-world -1 is not open
// water, so both count as dry wherever this is negated.
bool openwater(i32 t) { return in(t, {27, 68, 69}); }

// Reads the world as it stands now, not as made, over one plane's rectangle. The squares are in
// world coordinates, and the result is empty if the plane has none of the terrains.
std::vector<sq> squaresof(i32 pl, std::initializer_list<i32> terrains) {
    std::vector<sq> out;
    const planerec& p = plane[pl];
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++)
            if (in(square[x][y].tnr, terrains)) out.push_back({x, y});
    return out;
}

// Squares of one kind that the placing rules keep apart: every pair at Manhattan distance >= d.
void expectapart(i32 pl, std::initializer_list<i32> terrains, i32 d, const char* what) {
    std::vector<sq> s = squaresof(pl, terrains);
    // Starting j after i visits each pair once and never compares a square with itself, so a list
    // of none or one passes. With d = 5, squares 10,10 and 12,12 are 4 apart and fail, while 10,10
    // and 13,12 are 5 apart and pass.
    for (size_t i = 0; i < s.size(); i++)
        for (size_t j = i + 1; j < s.size(); j++)
            EXPECT_GE(std::abs(s[i].x - s[j].x) + std::abs(s[i].y - s[j].y), d)
                << what << " at " << s[i].x << "," << s[i].y << " and " << s[j].x << "," << s[j].y;
}

// The size handed to makeworld. The main world comes out 8 squares larger each way, see SetUp.
struct Size {
    i32 w, h;
};

// Each parameter pair gets a newly made world, and the check methods then only read it: the
// terrain and portals now come from the global grid, the terrain before the later passes from m. A
// check may lean on what an earlier one established, so their order in the test body matters.
class NewWorldTest : public ::testing::TestWithParam<std::tuple<Size, u32>> {
protected:
    // Shared by all cases and filled again by each SetUp, so it holds just the latest world.
    // Nothing may be kept from it between cases.
    static madeworld m;
    i32 P = 0, Q = 0;  // the main world's size

    void SetUp() override {
        auto [size, seed] = GetParam();
        // The fourth argument runs from 1 to 6 with the seed: seeds 1, 2 and 3 give 2, 3 and 4,
        // and seed 4 gives 5.
        makeworld(m, size.w, size.h, 1 + seed % 6, seed);
        // Four border squares on each side, two of Void and two of deep sea as checkmainshape
        // demands, add 8 to each dimension: 40 by 28 becomes 48 by 36.
        P = size.w + 8;
        Q = size.h + 8;
    }
    // Terrain as the planes were made, and now; -1 off the world.
    i32 made(i32 x, i32 y) const { return onmap(x, y) ? m.planemade[x][y] : -1; }
    i32 now(i32 x, i32 y) const { return getterrain(x, y); }
    // Gives -1 off the world, which isbridge rejects. The checks of the Inferno and Hades use it
    // to tell bridges laid by the bridge pass from terrain that the plane's own rules put there.
    i32 bridged(i32 x, i32 y) const { return onmap(x, y) ? m.bridged[x][y] : -1; }
    static bool isbridge(i32 t) { return in(t, {48, 49, 168, 169}); }
    // Rings of the main world counted from its edge.
    i32 ring(i32 x, i32 y) const { return std::min({x, y, P - 1 - x, Q - 1 - y}); }

    // The planes stand side by side along x, all with their top at y 0. For size 40 by 28, P is
    // 48, so they begin at 0, 48, 96, 144, 192 and 256, and the world ends at 281, which is 4 * 48
    // + 89.
    void checklayout() {
        SCOPED_TRACE("layout");
        struct Want {
            const char* name;
            i32 x, w, h;
        } want[] = {{"Orvande", 0, P, Q},
                    {"Agartha", P, P, Q},
                    {"Inferno", 2 * P, P, Q},
                    {"Hades", 3 * P, P, Q},
                    {"Elemental Planes", 4 * P, 64, 64},
                    {"Void", 4 * P + 64, 25, 25}};
        // Fatal, so that the loop below does not read planes that were not made.
        ASSERT_EQ(highestplane, 5);
        for (int k = 0; k < 6; k++) {
            EXPECT_STREQ(plane[k].name, want[k].name);
            EXPECT_EQ(plane[k].x, want[k].x) << k;
            EXPECT_EQ(plane[k].y, 0) << k;
            EXPECT_EQ(plane[k].w, want[k].w) << k;
            EXPECT_EQ(plane[k].h, want[k].h) << k;
        }
        EXPECT_EQ(worldxsize, 4 * P + 89);
        EXPECT_EQ(worldysize, std::max(Q, 64));
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                // The world is as high as its tallest plane, so squares under a shorter one belong
                // to no plane and are skipped. With Q = 36 the height is 64, and rows 36 to 63
                // below the main world are such squares.
                if (coord2plane(x, y) < 0) continue;
                ASSERT_TRUE(validterrain(now(x, y))) << x << "," << y;
                ASSERT_TRUE(square[x][y].ground >= 0 && square[x][y].ground <= 16) << x << "," << y;
            }
    }

    // Works on the terrain as made throughout, because sites placed later would hide the shape. It
    // checks the border rings, then the sea depths, then the rivers.
    void checkmainshape() {
        SCOPED_TRACE("main world as made");
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) {
                i32 t = made(x, y), r = ring(x, y);
                if (r <= 1) {
                    ASSERT_EQ(t, TERR_VOID) << x << "," << y;
                    continue;
                }
                if (r <= 3) {
                    ASSERT_EQ(t, TERR_DEEPSEA) << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(in(t, {0, 2, 12, 27, 44, 67, 68, 69, 115, 117, 119})) << t << " at " << x << "," << y;
                // The two squares along the map's edge were sea before the passes and stay sea.
                if (r <= 5) {
                    EXPECT_TRUE(openwater(t)) << t << " at " << x << "," << y;
                }
                if (!openwater(t)) continue;
                // The sea depth follows from the nearest dry square, diagonals included: 69 if it
                // is one step away, 27 if two, 68 if farther. With land at 20,20 alone, 21,21 must
                // be 69, 22,20 must be 27 and 23,20 must be 68. Only rings 4 and up get here, so
                // the window reaches ring 2 at most and never the Void, which would count as dry.
                bool dry1 = false, dry2 = false;
                for (i32 dx = -2; dx <= 2; dx++)
                    for (i32 dy = -2; dy <= 2; dy++) {
                        bool dry = !openwater(made(x + dx, y + dy));
                        dry2 |= dry;
                        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) dry1 |= dry;
                    }
                i32 want = dry1 ? 69 : dry2 ? 27 : 68;
                ASSERT_EQ(t, want) << "sea depth at " << x << "," << y;
            }
        // Every river runs into the sea: each river square is joined through rivers to one beside it.
        std::vector<std::vector<int>> seen(P, std::vector<int>(Q, 0));
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) {
                if (made(x, y) != TERR_RIVER || seen[x][y]) continue;
                std::vector<sq> todo{{x, y}};
                seen[x][y] = 1;
                bool reachessea = false;
                // A flood fill with its own stack, over the four direct neighbours; rivers that
                // touch only at a corner are separate. One sea neighbour anywhere is enough for
                // the whole river.
                while (!todo.empty()) {
                    sq s = todo.back();
                    todo.pop_back();
                    for (sq d : {sq{1, 0}, sq{-1, 0}, sq{0, 1}, sq{0, -1}}) {
                        i32 nx = s.x + d.x, ny = s.y + d.y;
                        if (openwater(made(nx, ny))) reachessea = true;
                        // The bounds of seen are not tested here. The fatal checks above have
                        // already left the method if a river lay in the outer four rings, so every
                        // neighbour of a river square is inside the main world.
                        if (made(nx, ny) == TERR_RIVER && !seen[nx][ny]) {
                            // Marked when pushed, not when popped, so that a square with several
                            // river neighbours enters the stack once.
                            seen[nx][ny] = 1;
                            todo.push_back({nx, ny});
                        }
                    }
                }
                EXPECT_TRUE(reachessea) << "river at " << x << "," << y;
            }
    }

    // Compares each square now with the same square as made. Most tests run from the special
    // terrain back to its origin, so a square that was never changed into a site is not held to
    // anything here.
    void checkmainsites() {
        SCOPED_TRACE("main world sites");
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) {
                i32 t = now(x, y), was = made(x, y);
                if (ring(x, y) <= 1) {
                    ASSERT_EQ(t, TERR_VOID);
                }
                // Each special square comes from the terrain its case names.
                if (in(t, {73, 74, 14, 15, 105, 33})) {
                    EXPECT_EQ(was, 12) << t << " at " << x << "," << y;
                }
                if (in(t, {125, 36, 107, 97})) {
                    EXPECT_EQ(was, 2) << t << " at " << x << "," << y;
                }
                if (in(t, {157, 158})) {
                    EXPECT_EQ(was, 115) << t << " at " << x << "," << y;
                }
                if (in(t, {45, 46, 178})) {
                    EXPECT_EQ(was, 27) << t << " at " << x << "," << y;
                }
                if (in(t, {170, 171, 172, 173})) {
                    EXPECT_EQ(was, 68) << t << " at " << x << "," << y;
                }
                if (in(t, {40, 41, 42, 43, 160, 98})) {
                    EXPECT_EQ(was, 117) << t << " at " << x << "," << y;
                }
                if (in(t, {10, 11, 197, 16, 153, 19, 78, 188})) {
                    EXPECT_TRUE(in(was, {0, 44, 119})) << t << " at " << x << "," << y;
                }
                // A port faces the land it serves.
                if (t == 79) {
                    // The neighbour is read as it is now, so a site placed there serves as land
                    // just as well as bare ground. Terrain 79 looks to x - 1, terrain 81 to y - 1.
                    EXPECT_FALSE(openwater(now(x - 1, y))) << x << "," << y;
                }
                if (t == 81) {
                    EXPECT_FALSE(openwater(now(x, y - 1))) << x << "," << y;
                }
                if (in(t, {79, 80, 81, 82})) {
                    EXPECT_TRUE(openwater(was)) << x << "," << y;
                }
                if (in(t, {48, 49, 168, 169})) {
                    // By the depth rule in checkmainshape, a square made as 69 has dry ground
                    // right beside it, so a bridge lies over a river or over water next to land.
                    EXPECT_TRUE(in(was, {67, 69})) << x << "," << y;
                }
            }
        // Kinds in one list are kept apart from each other as well as from their own kind: a 17
        // and an 83 must be 5 apart. Towns and ports are in different lists and are not measured
        // against each other.
        expectapart(PLANE_ORVANDE, {17, 9, 83}, 5, "towns");
        expectapart(PLANE_ORVANDE, {79, 80, 81, 82}, 6, "ports");
        expectapart(PLANE_ORVANDE, {160}, 3, "desert palaces");
        expectapart(PLANE_ORVANDE, {98}, 3, "oases");
    }

    // Agartha lies under the main world square for square: x,y above is ax + x,y below. The void
    // and deep sea of the border are copied, and everything inside them is cave terrain.
    void checkagartha() {
        SCOPED_TRACE("Agartha");
        const i32 ax = plane[PLANE_AGARTHA].x;
        i32 cavern = 0, counts[MAXTERRAIN] = {};
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) {
                i32 main = made(x, y), was = made(ax + x, y), t = now(ax + x, y);
                if (main == TERR_VOID || main == TERR_DEEPSEA)
                    ASSERT_EQ(was, main) << x << "," << y;
                else
                    ASSERT_TRUE(in(was, {51, 47, 189})) << was << " at " << x << "," << y;
                cavern += was == 189;
                counts[t]++;
                if (t != was) {
                    // Which cave terrain each later site may replace. The test looks only at
                    // squares that changed, so a square still as made passes without being listed.
                    bool ok = (was == 189 && in(t, {10, 209, 195, 196})) ||
                              (was == 47 && in(t, {195, 196, 174, 175, 176, 177, 179, 186, 187})) ||
                              (was == 51 && t == 225);
                    EXPECT_TRUE(ok) << was << " became " << t << " at " << x << "," << y;
                }
                // Pits: a main-world Pit and the small cave below it share one number.
                i32 nr = square[x][y].portal;
                // The link is tested from both sides: here a pit above needs its number and bare
                // ground below, and further down a portal in Agartha needs a pit above.
                if (now(x, y) == TERR_PIT) {
                    EXPECT_GE(nr, 1000);
                    EXPECT_LE(nr, 10999);
                    EXPECT_EQ(square[ax + x][y].portal, nr) << x << "," << y;
                    EXPECT_EQ(t, TERR_ROCKGROUND) << x << "," << y;
                }
                // The only other portal of Agartha is the earth gate of its Granite Citadel.
                if (square[ax + x][y].portal != 0 && t != 209) {
                    EXPECT_EQ(now(x, y), TERR_PIT) << x << "," << y;
                }
            }
        EXPECT_LE(cavern, 33);
        EXPECT_LE(counts[10], 1);
        EXPECT_LE(counts[209], 1);
        EXPECT_LE(counts[225], 1);
        // A world may have no pit of this kind at all, so there is no lower bound.
        EXPECT_LE(squaresof(PLANE_ORVANDE, {TERR_PIT}).size(), 2u);
    }

    void checkinferno() {
        SCOPED_TRACE("Inferno");
        const planerec& p = plane[PLANE_INFERNO];
        const std::set<i32> vocabulary = {12, 14, 15, 16, 19,  36,  37,  40,  41,  42,  43,  47,
                                          51, 52, 53, 54, 55,  56,  57,  58,  59,  60,  61,  62,
                                          63, 64, 66, 69, 104, 107, 140, 141, 142, 143, 168, 169};
        // The block around the plane's middle, at most 44 squares each way, in which the home of
        // Abaddon must lie. For P = 48 and Q = 36 the plane starts at 96, so cw is 44, ch is 36,
        // and the block spans x 98 to 141 and y 0 to 35.
        const i32 cw = std::min(p.w, 44), ch = std::min(p.h, 44), cx = p.x + p.w / 2, cy = p.h / 2;
        const i32 left = cx - cw / 2, top = cy - ch / 2;
        i32 counts[MAXTERRAIN] = {};
        for (i32 x = p.x; x < p.x + p.w; x++)
            for (i32 y = 0; y < p.h; y++) {
                i32 t = now(x, y);
                counts[t]++;
                ASSERT_TRUE(vocabulary.count(t)) << t << " at " << x << "," << y;
                if (y == 0 || y == p.h - 1) {
                    EXPECT_EQ(t, TERR_CAVEWALL) << x << "," << y;
                }
                // Entries 0 and 1 are the neighbours along x, 2 and 3 those along y. A 168 needs
                // its x pair free of these terrains and a 169 its y pair, so the order of nb must
                // match the tests below.
                bool water[4];
                i32 nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (int k = 0; k < 4; k++) water[k] = in(now(nb[k][0], nb[k][1]), {51, 52, 53, 66, 69});
                // The Inferno's own Tower Bridges (not those of the bridge pass over the world).
                if (t == 168 && !isbridge(bridged(x, y))) {
                    EXPECT_FALSE(water[0] || water[1]) << x << "," << y;
                }
                if (t == 169 && !isbridge(bridged(x, y))) {
                    EXPECT_FALSE(water[2] || water[3]) << x << "," << y;
                }
                // The upper left quarter of a site two squares wide and high. One at 100,10 needs
                // 141 at 101,10, 142 at 100,11 and 143 at 101,11.
                if (t == 140) {
                    EXPECT_EQ(now(x + 1, y), 141);
                    EXPECT_EQ(now(x, y + 1), 142);
                    EXPECT_EQ(now(x + 1, y + 1), 143);
                }
            }
        // Exactly one 62 and the home coordinates on it together prove that they point at the
        // right square, not at one of several.
        EXPECT_EQ(counts[62], 1);
        EXPECT_EQ(now(abaddon_homex, abaddon_homey), 62);
        EXPECT_GE(abaddon_homex, left);
        EXPECT_LT(abaddon_homex, left + cw);
        EXPECT_GE(abaddon_homey, top);
        EXPECT_LT(abaddon_homey, top + ch);
        for (i32 t : {60, 61, 63, 64, 140}) EXPECT_LE(counts[t], 1) << t;
    }

    // Predicts each square of Hades from the main world square above it. A site above decides
    // first, by its terrain now; without one, the terrain as made casts the shadow.
    void checkhades() {
        SCOPED_TRACE("Hades");
        const i32 hx = plane[PLANE_HADES].x;
        i32 temples = 0, citadels = 0;
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) {
                i32 was = made(x, y), main = now(x, y), t = now(hx + x, y);
                // Only the first of each is excused from the prediction, as it may stand on any
                // square. A second one goes through the checks below and also breaks the limit at
                // the end.
                if (t == 224 && temples++ == 0) continue;  // the Sheol Temple and the Citadel of the Dead
                if (t == 65 && citadels++ == 0) continue;
                if (main == TERR_PIT) continue;  // pits are dug after the sites of Hades
                i32 site = -1;
                if (in(main, {12, 13, 14, 15, 19, 33, 34, 73, 74, 88, 104, 105, 153, 107, 97})) site = main;
                if (in(main, {5, 6})) site = 144;
                if (in(main, {18, 206})) site = 147;
                if (main == 17) site = 148;
                if (in(main, {9, 207})) site = 149;
                if (in(main, {20, 21})) site = 151;
                if (in(main, {22, 38})) site = 152;
                // Both ranges land on the same four terrains: 83 to 86 plus 97, and 135 to 138
                // plus 45, each give 180 to 183.
                if (main >= 83 && main <= 86) site = main + 97;
                if (main >= 135 && main <= 138) site = main + 45;
                // Two results are allowed here, so this cannot go through the single value in
                // site.
                if (in(main, {7, 8})) {
                    EXPECT_TRUE(in(t, {145, 146})) << x << "," << y;
                    continue;
                }
                if (site >= 0) {
                    EXPECT_EQ(t, site) << main << " at " << x << "," << y;
                    continue;
                }
                // The order decides. Terrains given by number come before the flag tests, so 67
                // always yields 77 and 107 yields itself, whatever flags they carry. A square with
                // no match gives 0.
                i32 shadow = in(was, {0, 44, 117, 119}) ? 150
                             : was == 4                 ? 37
                             : was == 114               ? 115
                             : in(was, {50, 107, 97})   ? was
                             : was == 67                ? 77
                             : flags(was) & TF_WATER    ? 76
                             : flags(was) & TF_FOREST   ? 36
                             : flags(was) & TF_MOUNTAIN ? 12
                                                        : 0;
                // The bridge pass spans the Sea of the Dead too.
                if (isbridge(bridged(hx + x, y))) shadow = bridged(hx + x, y);
                EXPECT_EQ(t, shadow) << was << " at " << x << "," << y;
            }
        EXPECT_LE(temples, 1);
        EXPECT_LE(citadels, 1);
    }

    // The sign gives the direction: PORTAL_VOID marks squares inside the Void, its negative the
    // squares elsewhere that are joined to it. All other groups use one positive number at every
    // end.
    void checkvoidandportals() {
        SCOPED_TRACE("Void and portals");
        const planerec& v = plane[PLANE_VOID];
        i32 entrances = 0, exits = 0;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                i32 nr = square[x][y].portal, t = now(x, y), pl = coord2plane(x, y);
                if (pl == PLANE_VOID) {
                    if (t == TERR_VOID) {
                        EXPECT_EQ(nr, 0);
                    } else {
                        EXPECT_EQ(nr, PORTAL_VOID) << x << "," << y;
                        EXPECT_TRUE(t == TERR_GATEWAY || (flags2(t) & TF2_VOIDLINK)) << t;
                    }
                }
                if (nr == PORTAL_VOID) {
                    entrances++;
                    EXPECT_EQ(pl, PLANE_VOID) << x << "," << y;
                }
                if (nr == -PORTAL_VOID) {
                    exits++;
                    EXPECT_TRUE((pl == PLANE_ORVANDE && (flags2(t) & TF2_VOIDLINK)) ||
                                (pl == PLANE_ELEMENTAL && t == 223))
                        << t << " at " << x << "," << y;
                }
                // A wonder of the main world is always joined: the Void has room for all.
                if (pl == PLANE_ORVANDE && (flags2(t) & TF2_VOIDLINK)) {
                    EXPECT_EQ(nr, -PORTAL_VOID) << x << "," << y;
                }
                // Every portal belongs to a group the builders make.
                i32 a = std::abs(nr);
                // The groups from 5 to 12 are those of the Elemental Planes, checked in
                // checkelemental, and 1000 to 10999 are the pits.
                EXPECT_TRUE(a == 0 || a == 4 || (a >= 5 && a <= 12) || (a >= 1000 && a <= 10999)) << nr;
                if (nr < 0) {
                    EXPECT_EQ(nr, -PORTAL_VOID) << "exits are only those of the Void";
                }
            }
        EXPECT_GE(entrances, 1);
        EXPECT_LE(entrances, exits);
        EXPECT_EQ(v.w * v.h, 625);
    }

    // The plane is 64 by 64 with the Nexus at 32,32 from its corner. The four realms are the
    // quarters around it.
    void checkelemental() {
        SCOPED_TRACE("Elemental Planes");
        const planerec& p = plane[PLANE_ELEMENTAL];
        const i32 x0 = p.x, cx = x0 + 32, cy = 32;
        EXPECT_EQ(now(cx, cy), 223);
        EXPECT_EQ(square[cx][cy].portal, -PORTAL_VOID);
        // Each number appears twice: once diagonally beside the Nexus and once inside the realm on
        // that side. Number 5 joins 31,31 to 20,20 in the upper left quarter, and number 6 joins
        // 33,33 to 44,44 in the lower right.
        struct gate {
            i32 x, y, nr;
        } gates[] = {{cx - 1, cy - 1, 5}, {cx + 1, cy + 1, 6}, {cx + 1, cy - 1, 7}, {cx - 1, cy + 1, 8},
                     {x0 + 20, 20, 5},    {x0 + 44, 44, 6},    {x0 + 44, 20, 7},    {x0 + 20, 44, 8}};
        for (const gate& g : gates) {
            EXPECT_EQ(now(g.x, g.y), TERR_GATEWAY) << g.nr;
            EXPECT_EQ(square[g.x][g.y].portal, g.nr);
        }
        // Realm terrain stays in its quarter: fire upper left, air upper right, earth lower left,
        // water lower right.
        i32 counts[MAXTERRAIN] = {}, groups[13] = {};
        for (i32 x = x0; x < x0 + 64; x++)
            for (i32 y = 0; y < 64; y++) {
                // The quarters split between 31 and 32, so column 31 is still left and column 32
                // already right. Terrain in none of the four lists, such as a Gateway, may lie in
                // any quarter.
                i32 t = now(x, y), dx = x - x0;
                counts[t]++;
                if (in(t, {198, 53, 212, 213, 214})) {
                    EXPECT_TRUE(dx < 32 && y < 32) << t << " at " << dx << "," << y;
                }
                if (in(t, {194, 208, 215, 216, 217})) {
                    EXPECT_TRUE(dx >= 32 && y < 32) << t << " at " << dx << "," << y;
                }
                if (in(t, {51, 47, 196, 210, 211})) {
                    EXPECT_TRUE(dx < 32 && y >= 32) << t << " at " << dx << "," << y;
                }
                if (in(t, {68, 54, 139, 218, 219, 220})) {
                    EXPECT_TRUE(dx >= 32 && y >= 32) << t << " at " << dx << "," << y;
                }
                i32 nr = square[x][y].portal;
                if (nr >= 5 && nr <= 12) groups[nr]++;
            }
        // Exactly two, so the eight squares in the table of gates are the only ones with these
        // numbers.
        for (i32 nr = 5; nr <= 8; nr++) EXPECT_EQ(groups[nr], 2) << nr;
        for (i32 t = 210; t <= 220; t++) EXPECT_LE(counts[t], 1) << t;
        EXPECT_LE(counts[139], 1);

        // Gates from the main world and Agartha: each site has its partner Gateway in the realm.
        struct realm {
            u32 bit;
            i32 nr;
        } realms[] = {{TF2_FIREGATE, 9}, {TF2_WATERGATE, 10}, {TF2_AIRGATE, 11}, {TF2_EARTHGATE, 12}};
        for (const realm& r : realms) {
            i32 sites = 0;
            // Agartha begins where the main world ends, so 2 * P columns cover both planes in one
            // scan.
            for (i32 x = 0; x < 2 * P; x++)
                for (i32 y = 0; y < Q; y++) {
                    bool site = flags2(now(x, y)) & r.bit;
                    if (site) sites++;
                    if (square[x][y].portal == r.nr) {
                        EXPECT_TRUE(site) << x << "," << y;
                    }
                    if (site) {
                        EXPECT_EQ(square[x][y].portal, r.nr) << x << "," << y;
                    }
                }
            // One partner square for each site: three sites with the fire bit need three squares
            // numbered 9 in the Elemental Planes.
            EXPECT_EQ(groups[r.nr], sites) << "gateways of group " << r.nr;
        }
    }

    // Every kind of site that a plane must have, with its count: the fixed sites exactly, the kinds
    // the special-terrain passes scatter at least once.
    void checksitecounts() {
        SCOPED_TRACE("site counts");
        struct kind {
            i32 pl;
            const char* what;
            std::vector<i32> terrains;  // empty: every terrain of the rare-place flag
            i32 min, max;
        };
        const std::vector<kind> kinds = {
            {PLANE_ORVANDE, "Coral Towers", {TERR_CORALTOWERS}, 1, 1},
            {PLANE_ORVANDE, "rare places", {}, 6, 6},
            {PLANE_ORVANDE, "farms", {TERR_FARM, TERR_FARM2}, 1, 9999},
            {PLANE_ORVANDE,
             "hamlets and villages",
             {TERR_HAMLET, TERR_HAMLET2, TERR_VILLAGE, TERR_MARKETVILLAGE, TERR_TENTVILLAGE, TERR_HOBURGVILLAGE,
              TERR_HYENATRIBEVILLAGE, TERR_COASTALHAMLET},
             1,
             9999},
            {PLANE_ORVANDE, "mines", {TERR_IRONMINE, TERR_SILVERMINE, TERR_GOLDSTREAM, TERR_COALMINE}, 1, 9999},
            {PLANE_ORVANDE, "hills", {TERR_HILLS, TERR_HILLS2}, 1, 9999},
            {PLANE_AGARTHA, "Granite Citadel", {TERR_GRANITECITADEL}, 1, 1},
            {PLANE_AGARTHA, "the cavern's lake", {TERR_LAKE}, 1, 1},
            {PLANE_AGARTHA, "Sealed Chamber", {TERR_SEALEDCHAMBER}, 0, 1},
            {PLANE_AGARTHA, "underground forests", {TERR_FUNGUSFOREST, TERR_CRYSTALFOREST}, 1, 9999},
            {PLANE_INFERNO, "Citadel of Abaddon", {TERR_CITADELOFABADDON}, 1, 1},
            {PLANE_INFERNO, "Citadel of Belphegor", {TERR_CITADELOFBELPHEGOR}, 1, 1},
            {PLANE_INFERNO, "Citadel of Sin", {TERR_CITADELOFSIN}, 1, 1},
            {PLANE_INFERNO, "Citadel of Buer", {TERR_CITADELOFBUER}, 1, 1},
            {PLANE_INFERNO, "Citadel of Geryon", {TERR_CITADELOFGERYON}, 1, 1},
            {PLANE_INFERNO, "Infernal Capitolium", {TERR_INFERNALCAPITOLIUM}, 1, 1},
            {PLANE_INFERNO, "City of Sinners", {TERR_CITYOFSINNERS}, 1, 2},
            {PLANE_INFERNO, "the pit to the world", {TERR_PIT}, 1, 1},
            {PLANE_INFERNO, "Villages of the Damned", {TERR_VILLAGEOFTHEDAMNED}, 1, 9999},
            {PLANE_HADES, "Sheol Temple", {TERR_SHEOLTEMPLE}, 1, 1},
            {PLANE_HADES, "Citadel of the Dead", {TERR_CITADELOFTHEDEAD}, 1, 1},
            {PLANE_HADES, "ghost farms", {TERR_GHOSTFARM}, 1, 9999},
            {PLANE_ELEMENTAL, "Nexus", {TERR_NEXUS}, 1, 1},
            {PLANE_ELEMENTAL, "Granite Citadels", {TERR_GRANITECITADEL2, TERR_GRANITECITADEL3}, 2, 2},
            {PLANE_ELEMENTAL, "Fire Citadels", {TERR_FIRECITADEL, TERR_FIRECITADEL2, TERR_FIRECITADEL3}, 3, 3},
            {PLANE_ELEMENTAL, "Cloud Citadels", {TERR_CLOUDCITADEL, TERR_CLOUDCITADEL2, TERR_CLOUDCITADEL3}, 3, 3},
            {PLANE_ELEMENTAL, "Coral Citadels", {TERR_CORALCITADEL, TERR_CORALCITADEL2, TERR_CORALCITADEL3}, 3, 3},
            {PLANE_ELEMENTAL, "Fimbul Fortress", {TERR_FIMBULFORTRESS}, 1, 1},
            {PLANE_VOID, "the gateway to the Nexus", {TERR_GATEWAY}, 1, 1},
        };
        for (const kind& k : kinds) {
            const planerec& p = plane[k.pl];
            i32 n = 0;
            for (i32 x = p.x; x < p.x + p.w; x++)
                for (i32 y = p.y; y < p.y + p.h; y++) {
                    i32 t = now(x, y);
                    bool rare = validterrain(t) && (terrdata[t].flags & TF_RARE);
                    // A rule with no terrain list counts by flag instead. Passing the empty list
                    // to in would count nothing, and the rule would fail its minimum.
                    n += k.terrains.empty() ? rare : in(t, k.terrains);
                }
            EXPECT_GE(n, k.min) << k.what << " on " << p.name;
            EXPECT_LE(n, k.max) << k.what << " on " << p.name;
        }
        // Each wonder of the main world has its copy in the Void.
        i32 wonders = 0, copies = 0;
        for (i32 x = 0; x < P; x++)
            for (i32 y = 0; y < Q; y++) wonders += (flags2(now(x, y)) & TF2_VOIDLINK) != 0;
        const planerec& v = plane[PLANE_VOID];
        for (i32 x = v.x; x < v.x + v.w; x++)
            for (i32 y = v.y; y < v.y + v.h; y++) copies += (flags2(now(x, y)) & TF2_VOIDLINK) != 0;
        // Compares totals only. The Void's Gateway to the Nexus is no copy of a wonder and is
        // counted by its own rule in the table.
        EXPECT_EQ(copies, wonders);
    }
};

// The static member needs this one definition outside the class to link.
madeworld NewWorldTest::m;

// One world serves all the checks, since making it is part of SetUp. A fatal failure leaves only
// the check it occurs in and the following ones still run, so the first failure reported may be
// the cause of later ones.
TEST_P(NewWorldTest, PlanesPortalsAndSites) {
    checklayout();
    checkmainshape();
    checkmainsites();
    checkagartha();
    checkinferno();
    checkhades();
    checkvoidandportals();
    checkelemental();
    checksitecounts();
}

// Five sizes with three seeds make 15 worlds. Up to 70 by 52 the Elemental Planes set the world's
// height of 64; at 79 by 61 the main world does, with Q = 69.
INSTANTIATE_TEST_SUITE_P(DialogSizes, NewWorldTest,
                         ::testing::Combine(::testing::Values(Size{40, 28}, Size{50, 36}, Size{60, 44}, Size{70, 52},
                                                              Size{79, 61}),
                                            ::testing::Values(1u, 2u, 3u)));
// Gives P = 102 and Q = 160, a world of 497 by 160 squares. Here the plane is larger than the 44
// by 44 block of checkinferno in both directions.
INSTANTIATE_TEST_SUITE_P(LargestSwitchSize, NewWorldTest,
                         ::testing::Combine(::testing::Values(Size{94, 152}), ::testing::Values(4u)));

}  // namespace

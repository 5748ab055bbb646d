// The builders of the other planes on small fixtures: the shadows and sites of Hades, the Void's
// copies of the wonders, the Inferno's caves, and the gates into the elemental realms.
#include <gtest/gtest.h>

#include <string>

#include "world/terrain.h"
#include "worldgen/elemental.h"
#include "worldgen/genfixture.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/plane.h"
#include "worldgen/portal.h"

namespace {

struct logcapture {
    i32 saved = dbglevel;
    logcapture() {
        dbglevel = 1;
        testing::internal::CaptureStdout();
    }
    std::string text() {
        dbglevel = saved;
        return testing::internal::GetCapturedStdout();
    }
};

struct OtherPlanesTest : GenTest {
    // Planes 0 to 2 of w x h (main world, Agartha, Inferno), ready for the next builder.
    void firstplanes(i32 w, i32 h, i32 fill = TERR_PLAIN) {
        addtestplane("Orvande", w, h, fill);
        addtestplane("Agartha", w, h, TERR_CAVEWALL);
        addtestplane("Inferno", w, h, TERR_CAVEWALL);
    }
};

TEST_F(OtherPlanesTest, HadesShadowsTheMainWorldAndMirrorsItsSites) {
    struct Case {
        i32 main, shadow, site;  // site -1: the shadow stays
    } cases[] = {
        {0, 150, -1},    {44, 150, -1}, {117, 150, -1}, {119, 150, -1}, {4, 37, -1},   {114, 115, -1},
        {107, 107, 107}, {97, 97, 97},  {67, 77, -1},   {10, 76, -1},   {27, 76, -1},  {2, 36, -1},
        {115, 36, -1},   {12, 12, 12},  {71, 12, -1},   {96, 0, -1},    {17, 0, 148},  {9, 0, 149},
        {207, 0, 149},   {5, 0, 144},   {18, 0, 147},   {206, 0, 147},  {20, 0, 151},  {22, 0, 152},
        {38, 0, 152},    {83, 0, 180},  {86, 0, 183},   {135, 0, 180},  {138, 0, 183}, {14, 12, 14},
        {34, 12, 34},    {73, 0, 73},   {104, 0, 104},  {153, 0, 153},  {19, 0, 19},   {13, 0, 13},
    };
    const i32 n = sizeof cases / sizeof cases[0];
    firstplanes(n, 3);
    for (i32 i = 0; i < n; i++) put(i, 1, cases[i].main);
    ASSERT_EQ(adddeathrealm(), PLANE_HADES);
    const i32 hx = plane[PLANE_HADES].x;
    for (i32 i = 0; i < n; i++) EXPECT_EQ(square[hx + i][1].tnr, cases[i].shadow) << cases[i].main;
    // The sites come from the main world as it is when they are placed; a Sheol Temple and a
    // Citadel of the Dead then stand on a square of dry land each.
    deathrealmspecterr();
    i32 temples = 0, citadels = 0;
    for (i32 i = 0; i < n; i++) {
        i32 t = square[hx + i][1].tnr;
        if (t == 224 && temples++ == 0) continue;
        if (t == 65 && citadels++ == 0) continue;
        EXPECT_EQ(t, cases[i].site < 0 ? cases[i].shadow : cases[i].site) << cases[i].main;
    }
    EXPECT_EQ(temples, 1);
    EXPECT_EQ(citadels, 1);
    // A hamlet leaves one of the two ghost hamlets.
    put(0, 1, 7);
    deathrealmspecterr();
    EXPECT_TRUE(square[hx][1].tnr == 145 || square[hx][1].tnr == 146);
    EXPECT_DEATH(adddeathrealm(), "wrong hades plane");
}

TEST_F(OtherPlanesTest, TheVoidCopiesEveryWonderAndJoinsItByGroupFour) {
    firstplanes(20, 12);
    adddeathrealm();
    addtestplane("Elemental Planes", 64, 64, TERR_VOID);
    const i32 ex = plane[PLANE_ELEMENTAL].x;
    put(ex + 32, 32, 223);  // the Nexus
    ASSERT_EQ(addvoidplane(), PLANE_VOID);
    const planerec& v = plane[PLANE_VOID];
    for (i32 x = v.x; x < v.x + v.w; x++)
        for (i32 y = 0; y < v.h; y++) ASSERT_EQ(square[x][y].tnr, TERR_VOID);
    put(3, 3, 90);   // Stonehenge
    put(8, 5, 165);  // Pyramids
    put(9, 5, 94);   // a Colossus joins nothing
    logcapture log;
    voidplanespecterr();
    std::string text = log.text();
    EXPECT_EQ(square[3][3].portal, -PORTAL_VOID);
    EXPECT_EQ(square[8][5].portal, -PORTAL_VOID);
    EXPECT_EQ(square[9][5].portal, 0);
    EXPECT_EQ(square[ex + 32][32].portal, -PORTAL_VOID);
    i32 copies[MAXTERRAIN] = {};
    for (i32 x = v.x; x < v.x + v.w; x++)
        for (i32 y = 0; y < v.h; y++) {
            i32 t = square[x][y].tnr;
            EXPECT_EQ(square[x][y].portal, t == TERR_VOID ? 0 : PORTAL_VOID) << x << "," << y;
            copies[t]++;
        }
    EXPECT_EQ(copies[90], 1);
    EXPECT_EQ(copies[165], 1);
    EXPECT_EQ(copies[TERR_GATEWAY], 1);
    EXPECT_NE(text.find("voidret 90  "), std::string::npos) << text;
    EXPECT_NE(text.find("voidret 223  "), std::string::npos) << text;

    // A Void with no square left to change: the wonder stays without a portal.
    for (i32 x = v.x; x < v.x + v.w; x++)
        for (i32 y = 0; y < v.h; y++) {
            put(x, y, TERR_CAVEWALL);
            square[x][y].portal = 0;
        }
    square[3][3].portal = 0;
    logcapture again;
    voidplanespecterr();
    EXPECT_NE(again.text().find("voidret 90  -1,-1\n"), std::string::npos);
    EXPECT_EQ(square[3][3].portal, 0);
}

TEST_F(OtherPlanesTest, OnlyTheFirstInfernalCaveMustFindAPlace) {
    firstplanes(30, 30);
    // An Inferno of Magma has no square inside solid Cave Wall.
    fill(plane[PLANE_INFERNO].x, 0, 30, 30, 53);
    i32 x, y;
    abaddon_homex = abaddon_homey = 77;
    logcapture log;
    EXPECT_EQ(makeinfernalcave(3, &x, &y), 0);
    EXPECT_NE(log.text().find("bad cave loc for cave 3, left out\n"), std::string::npos);
    EXPECT_EQ(abaddon_homex, 77);
    EXPECT_DEATH(makeinfernalcave(0, &x, &y), "bad cave loc");
    // With a block of wall the first cave takes 15 squares there and is Abaddon's home.
    const i32 ix = plane[PLANE_INFERNO].x;
    fill(ix + 5, 5, 10, 10, TERR_CAVEWALL);
    ASSERT_EQ(makeinfernalcave(0, &x, &y), 1);
    EXPECT_EQ(abaddon_homex, x);
    EXPECT_EQ(abaddon_homey, y);
    EXPECT_TRUE(x >= ix + 6 && x <= ix + 13 && y >= 6 && y <= 13) << x << "," << y;
    i32 marked = 0;
    for (i32 cx = ix; cx < ix + 30; cx++)
        for (i32 cy = 0; cy < 30; cy++) marked += markmapdata[cx * 160 + cy] == 9;
    EXPECT_EQ(marked, 15);
}

TEST_F(OtherPlanesTest, SitesOfTheMainWorldAndAgarthaGetGatewaysInTheirRealms) {
    firstplanes(20, 12);
    adddeathrealm();
    ASSERT_EQ(addelementalplane(), PLANE_ELEMENTAL);
    const i32 ex = plane[PLANE_ELEMENTAL].x, ax = plane[PLANE_AGARTHA].x;
    put(4, 4, 102);       // Volcano
    put(6, 4, 102);       // another
    put(8, 4, 101);       // Cloud Castle
    put(5, 8, 221);       // Coral Towers
    put(ax + 5, 5, 209);  // the Granite Citadel of Agartha
    logcapture log;
    elementalplanespecterr();
    std::string text = log.text();
    struct Want {
        i32 x, y, nr;
    } sites[] = {{4, 4, 9}, {6, 4, 9}, {8, 4, 11}, {5, 8, 10}, {ax + 5, 5, 12}};
    for (const Want& s : sites) EXPECT_EQ(square[s.x][s.y].portal, s.nr) << s.x << "," << s.y;
    // Each gate's Gateways lie in the quarter of its realm.
    i32 gateways[13] = {};
    for (i32 x = ex; x < ex + 64; x++)
        for (i32 y = 0; y < 64; y++) {
            i32 nr = square[x][y].portal, dx = x - ex;
            if (nr < 9 || nr > 12) {
                if (square[x][y].tnr >= 210 && square[x][y].tnr <= 211) {
                    EXPECT_EQ(nr, 0);
                }
                continue;
            }
            gateways[nr]++;
            EXPECT_EQ(square[x][y].tnr, TERR_GATEWAY);
            bool west = dx < 32, north = y < 32;
            if (nr == 9) {
                EXPECT_TRUE(west && north) << dx << "," << y;
            }
            if (nr == 10) {
                EXPECT_TRUE(!west && !north) << dx << "," << y;
            }
            if (nr == 11) {
                EXPECT_TRUE(!west && north) << dx << "," << y;
            }
            if (nr == 12) {
                EXPECT_TRUE(west && !north) << dx << "," << y;
            }
        }
    EXPECT_EQ(gateways[9], 2);
    EXPECT_EQ(gateways[10], 1);
    EXPECT_EQ(gateways[11], 1);
    EXPECT_EQ(gateways[12], 1);
    EXPECT_NE(text.find("firegate 102  4,4 <-> "), std::string::npos) << text;
    EXPECT_NE(text.find("watergate 221  5,8 <-> "), std::string::npos) << text;
    EXPECT_NE(text.find("airgate 101  8,4 <-> "), std::string::npos) << text;
    char earth[64];
    snprintf(earth, sizeof earth, "earthgate 209  %d,5 <-> ", ax + 5);
    EXPECT_NE(text.find(earth), std::string::npos) << text;
}

}  // namespace

// A new game as the set-up starts it: the world, the classes, the start positions and the players'
// start; and the class table, the random class and the kept player effect totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

#include "base/datadir.h"
#include "base/dbg.h"
#include "base/inchild.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/newgamedigest.h"
#include "game/newgamesetup.h"
#include "game/screen/participants.h"
#include "game/startpos.h"
#include "game/turn.h"
#include "worldgen/society.h"
#include "world/army.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/deadgems.h"
#include "world/elimination.h"
#include "world/equip.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/income.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/worldrec.h"
#include "worldgen/bridges.h"
#include "worldgen/plane.h"
#include "worldgen/worldswitches.h"
#include "forkedgames.h"
#include "textgame.h"

namespace {

struct NewGameTest : ::testing::Test {
    textgame::savedswitches saved;  // the program's, put back after the test
    void SetUp() override {
        static bool tables = false;
        saved = textgame::textonly();
        if (!tables) {
            textgame::tables();
            tables = true;
        }
        textgame::cleanstate();
        // initvars leaves each slot's class as the last game set it, and only the participants'
        // count; the digests take every slot's, so each test starts from none, as the program does.
        for (i16& c : playerclass) c = 0;
        playerfxcaching = 0;
        teamsearchrounds = 2000;
        teamtrimrounds = 300;
    }
    // Later tests of this program build their maps by hand and expect no planes.
    void TearDown() override {
        playerfxcaching = 0;
        playerfxcheck = 0;
        initvars();
        saved.restore();
    }
};

// Sets up n computer players of AI level 3 with random classes, optionally in teams of two with
// clustered start, and starts the game as the set-up does after its screen.
void startgame(i32 n, i32 w, i32 h, u32 seed, bool teams) {
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = static_cast<i16>(1 + seed % 6);
    worldxsize = w;
    worldysize = h;
    worldplayerloc = teams ? 1 : 0;
    for (i32 k = 0; k < n; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].ailevel = 3;
        playerclass[k] = -1;
        if (teams) cult[k].team = static_cast<i16>(1 + k / 2);
    }
    startnewgame(0, 0);
}

// Two runs' game logs and reports are the same; where the logs part, both are shown from the line
// of the first differing byte.
void expectsamegame(const std::string logs[2], const std::string reports[2]) {
    size_t at = 0;
    while (at < logs[0].size() && at < logs[1].size() && logs[0][at] == logs[1][at]) at++;
    const size_t nl = logs[0].rfind('\n', at);
    const size_t line = nl == std::string::npos ? 0 : nl + 1;
    EXPECT_TRUE(logs[0] == logs[1]) << "the game logs differ from byte " << at << ":\n"
                                    << logs[0].substr(line, 300) << "\n---\n"
                                    << logs[1].substr(line, 300);
    EXPECT_EQ(reports[0], reports[1]);
}

i32 unitsof(i32 p, i32 mnr, i32 x, i32 y) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == p && unit[u].mnr == mnr && unit[u].x == x && unit[u].y == y) n++;
    return n;
}

i32 totemsof(i32 p) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].owner == p && getmonfx(unit[u].mnr, fx_totem) > 0) n++;
    return n;
}

// Every participant starts on its own citadel with its leader, its start army and its gold.
void checkstart(i32 n) {
    const i32 startpct = 2 * 3 + 6 < 10 ? 10 : 2 * 3 + 6;
    for (i32 p = 0; p < n; p++) {
        SCOPED_TRACE("player " + std::to_string(p));
        const i32 cls = playerclass[p];
        ASSERT_GE(cls, 1);
        ASSERT_LE(cls, highestclass);
        const i32 x = citadelx[p], y = citadely[p];
        ASSERT_GE(x, 0);
        ASSERT_LT(x, plane[PLANE_ORVANDE].w);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, plane[PLANE_ORVANDE].h);
        i32 t = classdata[cls].citterr[0];
        EXPECT_TRUE(getterrain(x, y) >= t && getterrain(x, y) <= t + 3) << getterrain(x, y) << " for " << t;
        EXPECT_EQ(getsquareowner(x, y), p);
        EXPECT_EQ(cult[p].res[0], 2 * startpct);
        EXPECT_NE(cult[p].name[0], 0);
        const i32 c = cult[p].maincom;
        ASSERT_TRUE(cominuse(c));
        const i32 lu = com[c].unr;
        ASSERT_TRUE(unitinuse(lu));
        EXPECT_EQ(unit[lu].owner, p);
        EXPECT_EQ(unit[lu].x, x);
        EXPECT_EQ(unit[lu].y, y);
        if (cls != 12)
            EXPECT_EQ(unit[lu].mnr, monname2nbr(classdata[cls].leader, 0));
        else
            EXPECT_EQ(strncmp(monname(unit[lu].mnr), "Warlock of ", 11), 0);
        for (i32 k = 0; k < 16 && classdata[cls].startunits[k][0]; k++) {
            const char* s = classdata[cls].startunits[k];
            if (strcasecmp(s, "1 random totem") == 0) {
                EXPECT_EQ(totemsof(p), 1);
                continue;
            }
            i32 count = atoi(s);
            if (count <= 0) continue;
            i32 mnr = monname2nbr(strchr(s, ' ') + 1, 0);
            i32 want = count * startpct < 10 ? 1 : count * startpct / 10;
            // The Druid's and the Witch's cavalry and scouts may share a type with nothing else.
            EXPECT_GE(unitsof(p, mnr, x, y), want) << s;
        }
    }
}

struct gamecase {
    u32 seed;
    i32 w, h, players;
    bool teams;
};

TEST_F(NewGameTest, ANewGameStartsEveryPlayerAsItsClassSays) {
    // Every map size of the settings dialog and the largest world, each with 3 and with 16 players,
    // alone or in teams of two with clustered start.
    const gamecase cases[] = {
        {1, 40, 28, 3, false},   {2, 40, 28, 16, true},   {3, 50, 36, 3, true},   {4, 50, 36, 16, false},
        {5, 60, 44, 3, false},   {6, 60, 44, 16, true},   {7, 70, 52, 3, true},   {8, 70, 52, 16, false},
        {9, 78, 60, 3, false},   {10, 78, 60, 16, true},  {11, 94, 152, 3, true}, {12, 94, 152, 16, false},
        {13, 40, 28, 16, false}, {14, 78, 60, 16, false},
    };
    for (const gamecase& g : cases) {
        SCOPED_TRACE("seed " + std::to_string(g.seed) + ", " + std::to_string(g.w) + " x " + std::to_string(g.h) +
                     ", " + std::to_string(g.players) + " players" + (g.teams ? ", teams" : ""));
        initvars();
        initworld();
        startgame(g.players, g.w, g.h, g.seed, g.teams);
        checkstart(g.players);
        for (i32 p = 0; p < g.players; p++) {
            // Every start is connected and apart from the others: alone at least a square away, in a
            // team close to its partner.
            for (i32 q = 0; q < g.players; q++) {
                if (q == p) continue;
                i32 d = abs(citadelx[p] - citadelx[q]) + abs(citadely[p] - citadely[q]);
                EXPECT_GE(d, 1) << p << " and " << q;
                if (g.teams && cult[p].team == cult[q].team) {
                    EXPECT_LE(d, 12) << p << " and " << q;
                }
            }
        }
        // The garrisons of the sites, citadels and realms lay their treasure on their squares:
        // valid item numbers, each list ending at its first -1.
        i32 lying = 0;
        for (i32 x = 0; x < MAXWORLDX; x++)
            for (i32 y = 0; y < MAXWORLDY; y++)
                for (i32 k = 0; k < 4 && itemhere[x][y][k] != -1; k++) {
                    EXPECT_TRUE(itemvalid(itemhere[x][y][k])) << itemhere[x][y][k] << " at " << x << "," << y;
                    lying++;
                }
        EXPECT_GE(lying, 10);
        testing::internal::CaptureStderr();
        playerfxcheck = 1;
        bugcheck("newgame test", 100);
        playerfxcheck = 0;
        std::string warn = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warn, "");
        EXPECT_EQ(playerfxcaching, 1);
    }
}

// Whole new games of fixed seeds reduced to one digest each (squares, planes, units, commanders,
// players, both generators): any change to how a new game is set up, however small, shows here.
// Each game in a forked child, which starts from the fixture's state and leaves nothing behind.
TEST_F(NewGameTest, FixedSeedNewGamesAreUnchanged) {
    struct digestcase {
        gamecase g;
        u64 want;
    };
    const digestcase cases[] = {
        {{21, 40, 28, 3, false}, 0xbe9245385b261c0full},   {{22, 40, 28, 16, true}, 0xdd726ab3b554b740ull},
        {{23, 60, 44, 16, false}, 0xccf1d77e347fb605ull},  {{24, 60, 44, 3, true}, 0xa2921649cc886f58ull},
        {{25, 78, 60, 16, true}, 0x58d7d942587eca26ull},   {{26, 78, 60, 16, false}, 0x26af9c73575a0c49ull},
        {{27, 94, 152, 16, false}, 0x3b7603501c57d6cbull}, {{28, 94, 152, 16, true}, 0x50a1589683a8b6d2ull},
    };
    constexpr size_t n = sizeof cases / sizeof cases[0];
    u64 got[n] = {};
    for (size_t k = 0; k < n; k++) {
        int status = -1;
        const bool sent = valueinchild(
            [&] {
                const gamecase& g = cases[k].g;
                initvars();
                initworld();
                startgame(g.players, g.w, g.h, g.seed, g.teams);
                return newgamedigest();
            },
            got[k], status);
        ASSERT_TRUE(sent) << "case " << k << ": status " << status;
    }
    for (size_t k = 0; k < n; k++) {
        const gamecase& g = cases[k].g;
        EXPECT_EQ(got[k], cases[k].want) << "seed " << g.seed << ", " << g.w << " x " << g.h << ", " << g.players
                                         << " players" << (g.teams ? ", teams" : "") << ": 0x" << std::hex << got[k];
    }
}

TEST_F(NewGameTest, TeamLocationsSpreadTheTeamsAndKeepTheBest) {
    RANDOMIZE(11);
    realrandomizeseed(11);
    society = 2;
    for (i32 k = 0; k < 8; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        playerclass[k] = 1;
        cult[k].team = static_cast<i16>(1 + k / 2);
    }
    newgame(60, 44, 11);
    fixteams();
    setupteamlocations();
    i32 md = 0;
    i32 best = teamposscore(2000000000, -1, -1, &md);
    EXPECT_GT(best, 0);
    // Four teams on a 60 x 44 world stand well apart.
    EXPECT_GE(md, 10 * 10);
    for (i32 t = 1; t <= 4; t++) {
        EXPECT_EQ(activeteam[t], 1);
        EXPECT_FALSE(badstartloc(teampos[t].x, teampos[t].y, -1) && sea(teampos[t].x, teampos[t].y));
    }
    EXPECT_EQ(activeteam[5], 0);
    EXPECT_EQ(teampos[5].x, -1);
}

// The team search draws its placings a block at a time and weighs in full only those that may
// pass the best; one square at a time with every placing weighed it must draw the same from both
// generators and choose the same locations: on made worlds of several sizes with classes that
// weigh north, south and coast, with uneven teams, on a world whose every draw fails the square
// tests (so narrow that the search takes its middle anyway; each placing takes the last of its
// many draws), and on one whose middle no placing reaches.
TEST_F(NewGameTest, TheFastTeamSearchDrawsAndChoosesAsThePlainOne) {
    enum world { MADE, NOGOODSQUARE, CUTOFFMIDDLE };
    struct searchcase {
        world kind;
        i32 w, h, players, perteam, rounds, trims;
        u32 seed;
    };
    const searchcase cases[] = {
        {MADE, 60, 44, 8, 2, 3000, 400, 11},       {MADE, 78, 60, 16, 2, 2500, 300, 5},
        {MADE, 40, 28, 5, 2, 4000, 400, 7},        {MADE, 60, 44, 6, 3, 3000, 300, 2},
        {MADE, 40, 28, 2, 2, 1000, 200, 3},        {NOGOODSQUARE, 6, 40, 4, 2, 3, 20, 4},
        {CUTOFFMIDDLE, 24, 16, 4, 1, 600, 100, 9}, {MADE, 40, 28, 4, 1, 10005, 50, 6},
    };
    for (const searchcase& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.kind << ", " << c.w << " x " << c.h << ", " << c.players
                                        << " players, seed " << c.seed);
        initvars();
        initworld();
        for (i16& cls : playerclass) cls = 0;
        RANDOMIZE(c.seed);
        realrandomizeseed(c.seed);
        society = static_cast<i16>(1 + c.seed % 6);
        for (i32 k = 0; k < c.players; k++) {
            controller[k] = CONTROLLER_COMPUTER;
            playerclass[k] = static_cast<i16>(1 + k);
            cult[k].team = static_cast<i16>(1 + k / c.perteam);
        }
        if (c.kind == MADE) {
            newgame(c.w, c.h, c.seed);
        } else {
            resetterrain();
            highestplane = -1;
            worldxsize = worldysize = 0;
            addplane("Orvande", c.w, c.h);
            for (i32 x = 0; x < c.w; x++)
                for (i32 y = 0; y < c.h; y++) {
                    const i32 d = std::max(abs(x - c.w / 2), abs(y - c.h / 2));
                    const bool sea = c.kind == CUTOFFMIDDLE && d >= 2 && d <= 3;
                    square[x][y].tnr = static_cast<i16>(sea ? TERR_DEEPSEA : TERR_PLAIN);
                    if (c.kind == NOGOODSQUARE) square[x][y].spec |= SPEC_BADSTART;
                }
        }
        fixteams();
        teamsearchrounds = c.rounds;
        teamtrimrounds = c.trims;
        const sysrandstate sys0 = sysrand;
        const randtabstate tab0 = randnow();
        struct outcome {
            teamloc pos[MAXTEAMS], saved[MAXTEAMS];
            sysrandstate sys;
            randtabstate tab;
        } got[2];
        for (i32 plain = 0; plain < 2; plain++) {
            sysrand = sys0;
            randset(tab0);
            teamsearch_plain = plain;
            setupteamlocations();
            memcpy(got[plain].pos, teampos, sizeof teampos);
            memcpy(got[plain].saved, savedtp, sizeof savedtp);
            got[plain].sys = sysrand;
            got[plain].tab = randnow();
        }
        teamsearch_plain = 0;
        EXPECT_TRUE(got[0].sys == got[1].sys) << "the system generator stands elsewhere";
        EXPECT_TRUE(got[0].tab == got[1].tab) << "the table generator stands elsewhere";
        for (i32 t = 0; t < MAXTEAMS; t++) {
            EXPECT_TRUE(got[0].pos[t].x == got[1].pos[t].x && got[0].pos[t].y == got[1].pos[t].y)
                << "team " << t << ": " << got[0].pos[t].x << "," << got[0].pos[t].y << " against " << got[1].pos[t].x
                << "," << got[1].pos[t].y;
            EXPECT_TRUE(got[0].saved[t].x == got[1].saved[t].x && got[0].saved[t].y == got[1].saved[t].y)
                << "team " << t;
        }
    }
}

// A terrain placed at random: 200,000 tries, the need of told squares around a try falling from 8
// by one after each 30,000 (to 3 at the least). On a plain with one 2 x 2 forest (4 forest squares
// around each of its squares) the first try from the fifth need on that hits the forest takes
// it; on a plain without forest every try fails. Either way the table generator stands after the
// tries' two draws each, read ahead here.
TEST_F(NewGameTest, ARandomTerrainWaitsForItsNeedAndDrawsEveryTry) {
    constexpr i32 W = 20, H = 12, FX = 7, FY = 5;
    for (const bool forest : {true, false}) {
        SCOPED_TRACE(forest ? "a small forest" : "no forest");
        resetterrain();
        highestplane = -1;
        worldxsize = worldysize = 0;
        addplane("Orvande", W, H);
        for (i32 x = 0; x < W; x++)
            for (i32 y = 0; y < H; y++) {
                const bool wood = forest && x >= FX && x <= FX + 1 && y >= FY && y <= FY + 1;
                square[x][y].tnr = static_cast<i16>(wood ? TERR_FOREST : TERR_PLAIN);
            }
        RANDOMIZE(41);
        randtabstate ahead = randnow();
        i32 hit = -1, wx = -1, wy = -1;
        for (i32 t = 0; t < 200000 && hit < 0; t++) {
            const i32 x = 1 + gfarandof(randdraw(ahead), W - 2), y = 1 + gfarandof(randdraw(ahead), H - 2);
            // Need 4 from try 120,003 on: the need falls at tries 30,000, 60,001, 90,002 and 120,003.
            if (forest && t >= 120003 && x >= FX && x <= FX + 1 && y >= FY && y <= FY + 1) {
                hit = t;
                wx = x;
                wy = y;
            }
        }
        ASSERT_EQ(hit >= 0, forest) << "the read-ahead found no try on the forest";
        EXPECT_EQ(placerandomterrain(TERR_ANCIENTFOREST, PLANE_ORVANDE, 4, TERR_FOREST), forest ? 1 : 0);
        EXPECT_TRUE(randnow() == ahead) << "the generator stands at " << randnow().pos << " of pass " << randnow().shift
                                        << ", not " << ahead.pos << " of " << ahead.shift;
        i32 placed = 0;
        for (i32 x = 0; x < W; x++)
            for (i32 y = 0; y < H; y++) placed += square[x][y].tnr == TERR_ANCIENTFOREST;
        EXPECT_EQ(placed, forest ? 1 : 0);
        if (forest) {
            EXPECT_EQ(square[wx][wy].tnr, TERR_ANCIENTFOREST) << "at " << wx << "," << wy;
        }
    }
}

TEST_F(NewGameTest, TheNorthStartScoreFollowsTheClass) {
    // Two teams; team 1 in the north. The Priest King (north -2) loses 10,000 there.
    resetterrain();
    worldxsize = worldysize = 0;
    highestplane = -1;
    addplane("Orvande", 30, 20);
    for (i32 k = 0; k < 2; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].team = static_cast<i16>(1 + k);
    }
    for (i32 t = 0; t < MAXTEAMS; t++) activeteam[t] = 0;
    activeteam[1] = activeteam[2] = 1;
    teampos[1] = {5, 1};
    teampos[2] = {5, 15};
    for (i32 x = 0; x < 30; x++)
        for (i32 y = 0; y < 20; y++) square[x][y].basetemp = static_cast<i16>(y < 5 ? -10 : 20);
    i32 md = 0;
    playerclass[0] = playerclass[1] = 9;  // no start effects
    const i32 plain = teamposscore(2000000000, 0, 0, &md);
    playerclass[0] = 13;
    EXPECT_EQ(teamposscore(2000000000, 0, 0, &md), plain - 10000);
    EXPECT_EQ(md, 14 * 14);
}

TEST_F(NewGameTest, StartArmiesCountInTenthsOfTheStartFactor) {
    i32 mnr, n;
    struct {
        const char* text;
        i32 count;
        const char* name;
    } cases[] = {{"5 Spearman", 5, "Spearman"}, {"High Lord", -1, "High Lord"}, {"", 0, nullptr}};
    for (auto c : cases) {
        string2units(c.text, &mnr, &n);
        EXPECT_EQ(n, c.count) << c.text;
        EXPECT_EQ(mnr, c.name ? monname2nbr(c.name, 0) : -1) << c.text;
    }
    string2units("1 Random Totem", &mnr, &n);
    EXPECT_EQ(n, 1);
    EXPECT_GT(getmonfx(mnr, fx_totem), 0);

    // A small world of plain land: a fixed start takes its square without a search.
    RANDOMIZE(3);
    realrandomizeseed(3);
    newgame(40, 28, 3);
    struct {
        i32 cls, startpct;
        const char* unitname;
        i32 expected;
    } armies[] = {{1, 26, "Spearman", 15}, {10, 10, "Barechested Scout", 1}, {10, 26, "Barechested Warrior", 26}};
    i32 p = 0;
    for (auto a : armies) {
        controller[p] = CONTROLLER_COMPUTER;
        playerclass[p] = static_cast<i16>(a.cls);
        world.fixstart[p] = {static_cast<i16>(5 + 8 * p), 5};
        initplayer(p, a.cls, a.startpct);
        EXPECT_EQ(citadelx[p], 5 + 8 * p);
        EXPECT_EQ(citadely[p], 5);
        EXPECT_EQ(cult[p].res[0], 2 * a.startpct);
        EXPECT_EQ(unitsof(p, monname2nbr(a.unitname, 0), citadelx[p], citadely[p]), a.expected) << a.unitname;
        p++;
    }
}

// The start army is placed as the populators place creatures: a name shared by several types gives
// each unit a random one of them, the leader and the commanders of the list included.
TEST_F(NewGameTest, AStartArmyOfASharedNameTakesItsTypesAtRandom) {
    monnamematches levies, captains;
    findmonname("Levy", &levies);
    findmonname("Captain", &captains);
    ASSERT_GE(levies.count, 2);
    ASSERT_GE(captains.count, 2);
    RANDOMIZE(3);
    realrandomizeseed(3);
    newgame(40, 28, 3);
    const classrec saved = classdata[1];
    snprintf(classdata[1].leader, sizeof classdata[1].leader, "%s", "Captain");
    for (auto& su : classdata[1].startunits) su[0] = 0;
    snprintf(classdata[1].startunits[0], sizeof classdata[1].startunits[0], "%s", "24 Levy");
    for (i32 k = 1; k <= 6; k++)
        snprintf(classdata[1].startunits[k], sizeof classdata[1].startunits[k], "%s", "Captain");
    controller[0] = CONTROLLER_COMPUTER;
    playerclass[0] = 1;
    world.fixstart[0] = {5, 5};
    initplayer(0, 1, 10);
    classdata[1] = saved;
    std::set<i32> levytypes, captaintypes;
    i32 levycount = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        if (unit[u].hp <= 0 || unit[u].owner != 0) continue;
        const std::string name = monname(unit[u].mnr);
        if (name == "Levy") levytypes.insert(unit[u].mnr), levycount++;
        if (name == "Captain") captaintypes.insert(unit[u].mnr);
    }
    EXPECT_EQ(levycount, 24);
    EXPECT_GE(levytypes.size(), 2u) << "every levy draws its own type";
    EXPECT_GE(captaintypes.size(), 2u) << "so does every commander";
    EXPECT_EQ(getsquareowner(5, 5), 0);
}

TEST_F(NewGameTest, TheWarlockFollowsTheGemsAndNoCitadelKeepsTheTerrain) {
    RANDOMIZE(5);
    realrandomizeseed(5);
    newgame(40, 28, 5);
    world.startcitadels = 0;
    i32 seen[4] = {0, 0, 0, 0};
    for (i32 p = 0; p < 12; p++) {
        controller[p] = CONTROLLER_COMPUTER;
        playerclass[p] = 12;
        i32 x = 2 + (p % 6) * 6, y = 4 + (p / 6) * 10;
        world.fixstart[p] = {static_cast<i16>(x), static_cast<i16>(y)};
        const i32 before = getterrain(x, y);
        initplayer(p, 12, 10);
        EXPECT_EQ(getterrain(x, y), before);
        EXPECT_EQ(getsquareowner(x, y), p);
        i32 g = square2gemtype(x, y);
        const char* want = g == 0   ? "Warlock of Fire"
                           : g == 1 ? "Warlock of Water"
                           : g == 2 ? "Warlock of Air"
                                    : "Warlock of Earth";
        EXPECT_STREQ(monname(unit[com[cult[p].maincom].unr].mnr), want);
        seen[g >= 0 && g <= 2 ? g : 3]++;
    }
}

TEST_F(NewGameTest, BadStartSquares) {
    resetterrain();
    highestplane = -1;
    worldxsize = worldysize = 0;
    addplane("Orvande", 20, 12);
    for (i32 x = 0; x < 20; x++)
        for (i32 y = 0; y < 12; y++) square[x][y].tnr = TERR_PLAIN;
    for (i32 y = 0; y < 12; y++) square[0][y].tnr = TERR_DEEPSEA;
    i32 coastal = -1;
    for (i32 t = 0; t <= highestterr; t++)
        if (terrdata[t].flags & TF_COASTALCITADEL) {
            coastal = t;
            break;
        }
    ASSERT_GE(coastal, 0);
    square[10][3].spec |= SPEC_BADSTART;
    square[12][3].portal = 1;
    square[14][3].tnr = TERR_VOID;
    struct {
        i32 x, y, t, bad;
    } cases[] = {
        {10, 6, -1, 0}, {1, 6, -1, 1},  {10, 6, coastal, 1}, {10, 3, -1, 1}, {12, 3, -1, 1},
        {14, 3, -1, 1}, {-1, 3, -1, 1}, {5, 40, -1, 1},      {0, 6, -1, 1},
    };
    for (auto c : cases) EXPECT_EQ(badstartloc(c.x, c.y, c.t), c.bad) << c.x << "," << c.y << " t" << c.t;
}

// A world whose middle is a lone square in the sea: no start connects to it, the search runs down
// to its last distance and gives up, and the citadel goes to a square that passed the terrain tests
// (never the corner of the map, nor the sea).
TEST_F(NewGameTest, AStartThatNoSquareConnectsTakesASquareThatPassedTheTests) {
    resetterrain();
    highestplane = -1;
    worldxsize = worldysize = 0;
    addplane("Orvande", 24, 16);
    for (i32 x = 0; x < 24; x++)
        for (i32 y = 0; y < 16; y++) {
            const i32 d = std::max(abs(x - 12), abs(y - 8));
            square[x][y].tnr = static_cast<i16>(d >= 1 && d <= 2 ? TERR_DEEPSEA : TERR_PLAIN);
        }
    realrandomizeseed(3);
    controller[0] = controller[1] = CONTROLLER_COMPUTER;
    world.fixstart[1] = {20, 3};
    initplayer(1, 1, 10);
    testing::internal::CaptureStderr();
    initplayer(0, 1, 10);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("*** No start loc found for 0 1"), std::string::npos) << err;
    const i32 x = citadelx[0], y = citadely[0];
    EXPECT_FALSE(x == 0 && y == 0);
    EXPECT_FALSE(x == 12 && y == 8);
    EXPECT_EQ(getsquareowner(x, y), 0);
    EXPECT_GT(abs(x - 20) + abs(y - 3), 0);
    // The square passed the land tests before the search gave up on distance and connection.
    square[x][y].tnr = TERR_PLAIN;
    EXPECT_EQ(badstartloc(x, y, -1), 0) << x << "," << y;
}

// A main world with no square a citadel may stand on (a strip of land one square wide) ends the
// set-up with a message instead of drawing for ever or building in the sea.
TEST_F(NewGameTest, AWorldWithoutAStartSquareStopsWithAMessage) {
    resetterrain();
    highestplane = -1;
    worldxsize = worldysize = 0;
    addplane("Orvande", 24, 16);
    for (i32 x = 0; x < 24; x++)
        for (i32 y = 0; y < 16; y++) square[x][y].tnr = static_cast<i16>(y == 8 ? TERR_PLAIN : TERR_DEEPSEA);
    controller[0] = CONTROLLER_COMPUTER;
    EXPECT_EXIT(initplayer(0, 1, 10), testing::KilledBySignal(SIGABRT), "rc: no start square for player 0");
}

TEST_F(NewGameTest, TheWorldIsRemadeABoundedNumberOfTimes) {
    controller[0] = CONTROLLER_COMPUTER;
    playerclass[0] = 4;  // the Witch needs swamps
    RANDOMIZE(8);
    realrandomizeseed(8);
    society = 1;
    EXPECT_GE(newgame(40, 28, 8), 1);
    EXPECT_GE(countplaneterr(PLANE_ORVANDE, getclassfx(4, fx_needterrain)), 1);
    // A terrain that no main world holds: the last world is kept after the limit.
    setclassfx(4, fx_needterrain, TERR_INFERNALCAPITOLIUM);
    testing::internal::CaptureStderr();
    EXPECT_EQ(newgame(20, 20, 9), MAXWORLDREMAKES);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Warning"), std::string::npos);
    EXPECT_GT(plane[PLANE_ORVANDE].w, 0);
    EXPECT_EQ(specialsquare(-1), 0);
    EXPECT_EQ(specialsquare(TERR_STONEHENGE), 1);
    EXPECT_EQ(specialsquare(TERR_PLAIN), 0);
}

TEST_F(NewGameTest, TheClassTableIsComplete) {
    ASSERT_EQ(highestclass, 23);
    for (i32 c = 1; c <= highestclass; c++) {
        SCOPED_TRACE(classdata[c].name);
        EXPECT_GE(monname2nbr(classdata[c].leader, 0), 0);
        EXPECT_TRUE(validterrain(classdata[c].citterr[0]));
        EXPECT_TRUE(terrdata[classdata[c].citterr[0]].flags & TF_CITADEL);
        for (i32 k = 1; k < 5 && classdata[c].citterr[k] != -1; k++) EXPECT_TRUE(validterrain(classdata[c].citterr[k]));
        EXPECT_GT(strlen(classdata[c].descr), 200u);
        EXPECT_NE(classdata[c].libtext[0], 0);
        EXPECT_NE(classdata[c].startunits[0][0], 0);
        for (i32 k = 0; k < 16 && classdata[c].startunits[k][0]; k++) {
            i32 mnr, n;
            string2units(classdata[c].startunits[k], &mnr, &n);
            EXPECT_GE(mnr, 0) << classdata[c].startunits[k];
            EXPECT_NE(n, 0);
        }
    }
    EXPECT_STREQ(classdata[7].startunits[2], "5 barbarian Bowman");
    EXPECT_STREQ(classdata[21].templetext, "bishops");
    EXPECT_EQ(classname2nbr("nil"), 0);
    EXPECT_EQ(classname2nbr("Markgraf"), 23);
    EXPECT_EQ(classname2nbr("baron"), -1);
    EXPECT_EQ(classname2nbr("end"), -1);
}

TEST_F(NewGameTest, ClassEffectsAreStoredRemovedAndReused) {
    // Baron: 200:25, 201:25, 224:1, 225:2, 226:4, 223:1.
    removeclassfx(1, 201);
    EXPECT_EQ(getclassfx(1, 201), 0);
    EXPECT_EQ(getclassfx(1, 224), 1);
    controller[0] = CONTROLLER_COMPUTER;
    playerclass[0] = 1;
    EXPECT_EQ(getplayerfx(0, 201, 1), 0);
    EXPECT_EQ(getplayerfx(0, 226, 0), 4);
    setclassfx(1, 212, 7);  // reuses the removed pair
    EXPECT_EQ(classdata[1].fx[1].code, 212);
    EXPECT_EQ(getclassfx(1, 223), 1);
    setclassfx(1, 205, 3);  // appended after the last
    EXPECT_EQ(classdata[1].fx[6].code, 205);
    EXPECT_EQ(classdata[1].fx[7].code, 0);
    setclassfx(1, 200, 60);  // the same code in place
    EXPECT_EQ(classdata[1].fx[0].value, 60);
    for (i32 k = 0; k < 20; k++) setclassfx(9, 300 + k, 1);
    EXPECT_EQ(getclassfx(9, 315), 1);
    EXPECT_EQ(getclassfx(9, 316), 0);  // full
    EXPECT_EQ(addstartunit(14, "Troll", 2), 1);
    EXPECT_STREQ(classdata[14].startunits[1], "2 Troll");
    EXPECT_EQ(addstartunit(14, "Troll King", -1), 2);
    EXPECT_STREQ(classdata[14].startunits[2], "Troll King");
    EXPECT_EQ(addstartunit(14, "Troll", 0), -1);
    EXPECT_EQ(addstartunit(-1, "Troll", 1), -1);
}

// The resource gatherers by every edge of the listed code ranges (539 uses hands but gathers
// nothing), and the ritual cost and the "no commander" bit of a commander read from its unit.
TEST_F(NewGameTest, GatherersAndTheRitualCostOfACommander) {
    monrec& spare = mondata[MAXMONSTERS - 1];
    const monrec kept = spare;
    const struct {
        i32 code, value, want;
    } cases[] = {
        {500, 1, 0}, {501, 1, 1}, {502, 1, 0}, {503, 1, 1}, {505, 2, 1}, {506, 1, 0},  {507, 1, 1}, {510, 1, 1},
        {511, 1, 0}, {512, 1, 1}, {513, 1, 1}, {514, 1, 0}, {515, 1, 1}, {516, 1, 0},  {517, 1, 0}, {518, 1, 1},
        {526, 1, 1}, {527, 1, 0}, {532, 1, 0}, {533, 1, 1}, {538, 1, 1}, {539, 1, 0},  {540, 1, 1}, {543, 1, 1},
        {544, 1, 0}, {803, 1, 0}, {804, 1, 1}, {810, 1, 1}, {811, 1, 0}, {501, -1, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        memset(spare.fx, 0, sizeof spare.fx);
        spare.fx[0] = {fx_leadership, 2};
        spare.fx[1] = {c.code, c.value};
        EXPECT_EQ(monisgatherer(MAXMONSTERS - 1), c.want) << c.code << ":" << c.value;
    }
    spare = kept;
    EXPECT_EQ(monisgatherer(monname2nbr("Zamzummite", 0)), 1);
    EXPECT_EQ(monisgatherer(-1), 0);

    const i32 z = monname2nbr("Zamzummite", 0);  // fx_ritualcost 100
    ASSERT_GE(z, 0);
    highestunit = 3;
    highestcommander = 1;
    memset(&unit[3], 0, sizeof unit[3]);
    for (i16& it : unit[3].items) it = -1;
    unit[3].mnr = static_cast<i16>(z);
    unit[3].hp = 10;
    unit[3].owner = 0;
    com[0].unr = 3;
    com[1].unr = -1;
    i32 pct = -7;
    EXPECT_EQ(getclassability(0, &pct), 0);
    EXPECT_EQ(pct, 200);
    unit[3].ufx[0] = fx_ritualcost;
    unit[3].ufxval[0] = -30;
    EXPECT_EQ(getclassability(0, &pct), 0);
    EXPECT_EQ(pct, 170);
    EXPECT_EQ(getclassability(0, nullptr), 0);
    for (i32 bad : {1, 2, -1}) {
        pct = -7;
        EXPECT_EQ(getclassability(bad, &pct), -1) << bad;
        EXPECT_EQ(pct, 0) << bad;
        EXPECT_EQ(isnocom(bad), 0) << bad;
    }

    // The "no commander" bit is bit 39 of the ability set: bit 7 of its high word.
    EXPECT_EQ(isnocom(0), 0);
    unit[3].mnr = MAXMONSTERS - 1;
    spare.res[0] = 1u << 7;
    spare.res[1] = 0xffffffffu;
    EXPECT_EQ(isnocom(0), 1);
    spare.res[0] = ~(1u << 7);
    EXPECT_EQ(isnocom(0), 0);
    spare = kept;
}

TEST_F(NewGameTest, RandomClassesKeepToTheLevelsAndEnd) {
    RANDOMIZE(77);
    struct {
        i32 ctl, level;
    } cases[] = {{CONTROLLER_HUMAN, 1}, {CONTROLLER_COMPUTER, 4}, {CONTROLLER_COMPUTER, 5}};
    for (auto c : cases) {
        controller[0] = static_cast<i16>(c.ctl);
        cult[0].ailevel = static_cast<i16>(c.level);
        for (i32 i = 0; i < 400; i++) {
            i32 cls = getrandomclass(0, 0);
            ASSERT_GE(cls, 1);
            ASSERT_LE(cls, highestclass);
            if (c.ctl == CONTROLLER_HUMAN) {
                EXPECT_EQ(getclassfx(cls, fx_aionlyclass), 0) << cls;
            }
            if (c.level == 4 && c.ctl == CONTROLLER_COMPUTER) {
                EXPECT_NE(getclassfx(cls, fx_aiminlevel), 5) << cls;
            }
            if (c.level == 5) {
                EXPECT_NE(cls, 18);
            }
        }
    }
    // Unique classes for 21 humans: 20 classes fit humans, so the last must repeat; it ends.
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = CONTROLLER_HUMAN;
        playerclass[p] = -1;
    }
    bool seen[MAXCLASSES] = {};
    i32 repeats = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        playerclass[p] = static_cast<i16>(getrandomclass(p, 1));
        if (seen[playerclass[p]]) repeats++;
        seen[playerclass[p]] = true;
    }
    EXPECT_EQ(repeats, 1);
}

TEST_F(NewGameTest, KeptPlayerEffectsMatchTheFullScan) {
    RANDOMIZE(4);
    realrandomizeseed(4);
    newgame(40, 28, 4);
    playerclass[0] = 8;
    playerclass[1] = 2;
    controller[0] = controller[1] = CONTROLLER_COMPUTER;
    playerfxcaching = 1;
    playerfxchanged();
    const i32 codes[] = {200, 201, fx_citadel1, 7, fx_scry, fx_totem, 804, 805, 806};
    auto same = [&](const char* step) {
        for (i32 p = 0; p < 3; p++)
            for (i32 code : codes)
                for (i32 sum = 0; sum < 2; sum++)
                    ASSERT_EQ(getplayerfx(p, code, sum), getplayerfxscan(p, code, sum))
                        << step << ": p" << p << " code " << code << " sum " << sum;
    };
    same("empty");
    i32 lord = newcommander(5, 5, 0, monname2nbr("Senator", 0));
    ASSERT_GE(lord, 0);
    same("commander made");
    i32 totem = newunit(5, 5, 0, lord, randomtotem());
    same("unit made");
    i32 seer = newcommander(6, 6, 1, monname2nbr("Necromancer", 0));
    same("second commander");
    for (i32 it = 0; it <= highestitem; it += 7) {
        giveitem(com[lord].unr, it);
        same("item given");
    }
    for (i32 s = 0; s < 8; s++) {
        if (unit[com[lord].unr].items[s] >= 0) removeitem(com[lord].unr, unit[com[lord].unr].items[s]);
        same("item removed");
    }
    convertunit2(0, totem, monname2nbr("Witch", 0), 1);
    same("unit converted");
    killunit(totem);
    same("unit killed");
    killcomwithmen(seer);
    same("commander killed");
    // The kept totals do not scan again: a field changed behind the rules' back stays unseen until
    // playerfxchanged.
    i32 u = com[lord].unr;
    const i32 kept = getplayerfx(0, 200, 1);
    unit[u].owner = 2;
    EXPECT_EQ(getplayerfx(0, 200, 1), kept);
    playerfxchanged();
    EXPECT_EQ(getplayerfx(0, 200, 1), getplayerfxscan(0, 200, 1));
    unit[u].owner = 0;
    playerfxchanged();
}

// The kept totals against the full scan while computer players play: every total the rules ask
// for during four months of a 16-player game is checked as it is asked, and at the consistency
// checks around the battles the totals of every player (a stale one is fatal); at the end once more.
TEST_F(NewGameTest, KeptPlayerEffectsStayTrueThroughMonthsOfPlay) {
    ScratchDir scratch;
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch.path);  // the autorun's "autostats.txt"
    startgame(16, 40, 28, 21, false);
    ASSERT_EQ(playerfxcaching, 1);
    playerfxcheck = 1;
    switch_autorun = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(textgame::playfrom(196), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameturn, 200);
    EXPECT_NE(out.find("winner: "), std::string::npos) << out;
    // The report's last lines: the winner's living units of each type that has any.
    ASSERT_GE(gamewinner, 0);
    std::string want;
    for (i32 m = 0; m <= highestmonster; m++)
        if (const i32 n = countplayermonsters2(gamewinner, m); n > 0) {
            char line[96];
            snprintf(line, sizeof line, "%5d %s\n", n, monname(m));
            want += line;
        }
    EXPECT_FALSE(want.empty());
    const size_t types = out.find('\n', out.find("highestcom "));
    ASSERT_NE(types, std::string::npos);
    EXPECT_EQ(out.substr(types + 1), want);
    const i32 codes[] = {200, 201, 202, 216, 217, fx_citadel1, fx_citadel2, fx_citadel3, 205, 206, 212, 7, 804, 809};
    for (i32 p = 0; p < MAXPLAYERS; p++)
        for (i32 code : codes)
            for (i32 sum = 0; sum < 2; sum++)
                EXPECT_EQ(getplayerfx(p, code, sum), getplayerfxscan(p, code, sum))
                    << "p" << p << " code " << code << " sum " << sum;
    playerfxcheck = 0;
    switch_autorun = 0;
    laddat_global = 0;
    std::filesystem::current_path(cwd);
}

// An unattended game from the same seeds in two fresh programs (forked): the set-up as the program
// runs it (no dialog, 16 computer players on a small map), then the last twenty months before the
// month limit; the game logs and the final reports are the same.
TEST_F(NewGameTest, TheSameSeedPlaysTheSameGameTwice) {
    ScratchDir scratch;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    pid_t pids[2];
    for (int run = 0; run < 2; run++) {
        const std::string dir = scratch / ("run" + std::to_string(run));
        std::filesystem::create_directory(dir);
        fflush(stdout);
        pids[run] = fork();
        if (pids[run] == 0) {
            if (chdir(dir.c_str()) != 0 || !freopen("report.txt", "w", stdout)) _exit(98);
            snprintf(switch_gamelog, sizeof switch_gamelog, "%s/game.log", dir.c_str());
            if (!textgame::setupautorun(24, 18, 77)) _exit(97);
            const i32 r = textgame::playfrom(180);
            fflush(stdout);
            _exit(r == 1 ? 0 : 96);
        }
    }
    std::string logs[2], reports[2];
    for (int run = 0; run < 2; run++) {
        int status = -1;
        ASSERT_EQ(waitpid(pids[run], &status, 0), pids[run]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run << ": status " << status;
        const std::string dir = scratch / ("run" + std::to_string(run));
        logs[run] = slurp(dir + "/game.log");
        reports[run] = slurp(dir + "/report.txt");
    }
    ASSERT_NE(logs[0].find("turn: 181,"), std::string::npos) << logs[0].substr(0, 400);
    EXPECT_NE(logs[0].find("turn: 200,"), std::string::npos);
    EXPECT_NE(reports[0].find("winner: "), std::string::npos) << reports[0];
    expectsamegame(logs, reports);
}

// A fixed-seed unattended game plays as it always has: the digest of everything after the last
// twenty months before the month limit is the one it was. The runs above show that a game
// repeats; this one shows that a change meant to keep the rules (a check asked twice, a draw
// moved, an order taken another way) keeps the game. A change of the rules takes a new value.
TEST_F(NewGameTest, AFixedSeedGameIsUnchanged) {
    if (!datadirset()) GTEST_SKIP() << "the battles read the figure sizes of the data directory";
    ScratchDir scratch;
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    u64 got = 0;
    int status = -1;
    const bool sent = valueinchild(
        [&] {
            if (chdir(scratch.path.c_str()) != 0 || !freopen("report.txt", "w", stdout)) _exit(98);
            if (!textgame::setupautorun(24, 18, 77)) _exit(97);
            if (textgame::playfrom(180) != 1) _exit(96);
            return newgamedigest();
        },
        got, status);
    ASSERT_TRUE(sent) << "status " << status;
    EXPECT_EQ(got, 0x7af6d1fa8aa085d9ull) << "0x" << std::hex << got;
}

// Two unattended games from the same seeds, one after the other in this program, give the same
// game: the first game's commanders, tip of the turn, society and planes must not steer the
// second one's draws. Each is set up as the program sets it up and plays the last twenty months
// before the month limit.
TEST_F(NewGameTest, TheSameSeedPlaysTheSameGameTwiceInOneProgram) {
    ScratchDir scratch;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(scratch.path);  // the autorun's "autostats.txt"
    switch_autorun = 1;
    switch_mapw = 24;
    switch_maph = 18;
    std::string logs[2], reports[2];
    for (int run = 0; run < 2; run++) {
        const std::string log = scratch / ("game" + std::to_string(run) + ".log");
        snprintf(switch_gamelog, sizeof switch_gamelog, "%s", log.c_str());
        RANDOMIZE(77);
        realrandomizeseed(77);
        ASSERT_TRUE(textgame::setupgame());
        testing::internal::CaptureStdout();
        EXPECT_EQ(textgame::playfrom(180), 1);
        reports[run] = testing::internal::GetCapturedStdout();
        logs[run] = slurp(log);
    }
    switch_gamelog[0] = 0;
    switch_autorun = 0;
    switch_mapw = switch_maph = -1;
    laddat_global = 0;
    std::filesystem::current_path(cwd);
    ASSERT_NE(logs[0].find("turn: 181,"), std::string::npos) << logs[0].substr(0, 400);
    EXPECT_NE(reports[0].find("winner: "), std::string::npos) << reports[0];
    expectsamegame(logs, reports);
}

// Whole unattended games on small maps, each from its own seeds in a fresh program (forked, at
// most three at once), played from the set-up to their end: each ends with a winner, by conquest
// (then the winner alone is left in the game) or at the turn driver's month limit of 200.
TEST_F(NewGameTest, GamesOfSeveralSeedsOnSmallMapsEndWithAWinner) {
    struct seedcase {
        u32 seed;
        i32 w, h;
    };
    const seedcase games[] = {{1, 20, 20}, {2, 20, 20}, {3, 20, 20}, {1, 30, 22}, {2, 30, 22}, {3, 30, 22}};
    constexpr int N = sizeof games / sizeof games[0];
    ScratchDir scratch;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    forkedgames(scratch.path, N, [&](int g) {
        switch_autorun = 1;
        switch_mapw = games[g].w;
        switch_maph = games[g].h;
        RANDOMIZE(games[g].seed);
        realrandomizeseed(games[g].seed);
        laddat_global = 0;
        const i32 r = start(0);
        printf("left:");
        for (i32 p = 0; p < 16; p++)
            if (controller[p] == CONTROLLER_COMPUTER) printf(" %d", p);
        printf("\nwinner slot %d\n", gamewinner);
        fflush(stdout);
        return r == 1 ? 0 : 96;
    });
    for (int g = 0; g < N; g++) {
        SCOPED_TRACE("seed " + std::to_string(games[g].seed) + " on " + std::to_string(games[g].w) + "x" +
                     std::to_string(games[g].h));
        const std::string report = slurp(gamefolder(scratch.path, g) + "/report.txt");
        const std::string stats = slurp(gamefolder(scratch.path, g) + "/autostats.txt");
        const size_t won = report.find("winner: ");
        ASSERT_NE(won, std::string::npos) << report.substr(report.size() > 2000 ? report.size() - 2000 : 0);
        const std::string cls = report.substr(won + 8, report.find('\n', won) - won - 8);
        EXPECT_NE(cls, "unknown");
        // "# class" and "months class-number".
        ASSERT_EQ(stats.rfind("# " + cls + "\n", 0), 0u) << stats;
        const i32 months = atoi(stats.c_str() + cls.size() + 3);
        EXPECT_GE(months, 1) << stats;
        EXPECT_LE(months, 200) << stats;
        const size_t slotat = report.find("winner slot ");
        ASSERT_NE(slotat, std::string::npos);
        const i32 slot = atoi(report.c_str() + slotat + 12);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, 16);
        if (months < 200) {
            EXPECT_NE(report.find("left: " + std::to_string(slot) + "\n"), std::string::npos)
                << "a game won before the month limit leaves only its winner: " << report.substr(report.find("left:"));
        }
    }
}

TEST_F(NewGameTest, ParticipantsAreAddedAndRemovedAsTheScreenSays) {
    controller[0] = CONTROLLER_HUMAN;
    playerclass[0] = 5;
    cult[0].ailevel = 4;
    for (i32 k = 1; k < MAXPLAYERS; k++) controller[k] = CONTROLLER_EMPTY;
    participantschoice(2, 1);  // "<new player>": a copy of slot 0
    EXPECT_EQ(controller[1], CONTROLLER_HUMAN);
    EXPECT_EQ(playerclass[1], 5);
    EXPECT_EQ(cult[1].ailevel, 4);
    participantschoice(301, 2);  // "<del>" with two rows removes nothing
    EXPECT_EQ(controller[1], CONTROLLER_HUMAN);
    participantschoice(2, 2);
    participantschoice(201, 3);  // the controller toggles
    EXPECT_EQ(controller[1], CONTROLLER_COMPUTER);
    participantschoice(301, 3);
    EXPECT_EQ(controller[1], CONTROLLER_EMPTY);
    cult[2].team = -1;
    const i16 steps[] = {1, 2, 3, 4, 5, 6, -1, 1};
    for (i16 s : steps) {
        participantschoice(502, 2);
        EXPECT_EQ(cult[2].team, s);
    }
}

}  // namespace

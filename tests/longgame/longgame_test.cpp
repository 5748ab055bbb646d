// Whole unattended games of 16 computer players on every map size of the world settings dialog,
// each from a fixed seed to its end (a conquest, the month limit, or a last month that ends it as
// the limit would), as the program plays them with `--autorun`. The test build runs them under the
// address and undefined-behaviour sanitizers, which stop the game at the first fault; the leaks
// are looked for at the game's end. Every battle of a game is fought again from its replay at
// once, right after it was fought, to the same result: a replay fought months later meets another
// world around its square (the players' effects and blessings are not in the file). Each game is a
// test of its own, so that ctest plays them side by side.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/scratch.h"
#include "base/sprites.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/replay.h"
#include "battle/strength.h"
#include "battle/screen/pacing.h"
#include "digest.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "worldgen/society.h"
#include "worldgen/worldswitches.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define DVH4_LEAKCHECK 1
#endif

namespace {

// One game: the seed of both generators, the map size (a row of the world settings dialog), the
// society (0: drawn at random, as the dialog's default) and the month the turn driver starts from:
// 0 plays the whole game from its set-up; a later month sets the world up the same way and lets the
// driver begin there, so that the month limit ends the game 200 - from months later. A last month
// (to, 0 none) ends the game there as the month limit would, with the strongest player the winner.
struct longgame {
    const char* name;
    u32 seed;
    i32 w, h;
    i32 society;
    i32 from;
    i32 to = 0;
};

// What the battles of a game came to.
struct battlecounts {
    i32 fought = 0;     // battles fought by the game
    i32 kept = 0;       // of those, with a replay written and read back
    i32 same = 0;       // of those, fought again to the same digest and winner
    i32 refused = 0;    // replays the reader refused
    std::string first;  // the first that differed, or was refused
};
battlecounts battles;
bool refighting = false;
i32 lastmonth = 0;  // the game ends at this month's end, 0 at the turn driver's own limit

// The battle's replay as the battle driver keeps one for a report: written right after deployment
// and read back whole.
bool keepreplay(const std::string& path, std::vector<char>& bytes) {
    if (!savefight(path.c_str())) return false;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !bytes.empty();
}

}  // namespace

extern "C" void __real__Z13fightthefightii(i32 x, i32 y);

// Every battle of the game, as the battle driver fights it: its replay is taken as a report would
// carry it, the battle is fought, and the replay is fought again at once from the file with both
// generators put back after it, so that the game goes on as it would have.
extern "C" void __wrap__Z13fightthefightii(i32 x, i32 y) {
    if (!refighting || fight_replay) {
        __real__Z13fightthefightii(x, y);
        return;
    }
    battles.fought++;
    const std::string path = std::string(filepath_temp) + "/refight.vcr";
    std::vector<char> bytes;
    const bool kept = keepreplay(path, bytes);
    __real__Z13fightthefightii(x, y);
    if (!kept) return;
    battles.kept++;
    const u32 digest = fightdigest();
    const i32 winner = fight_winner;
    const i32 tp = randtabpos, ts = randshift;
    const u32 tx = randxor;
    const sysrandstate sr = sysrand;
    char err[200] = "";
    const i32 ok = replayfight(path.c_str(), 0, err, sizeof err);
    if (ok == 1 && replaydigest == digest && replaywinner == winner) {
        battles.same++;
    } else {
        if (ok != 1) battles.refused++;
        if (battles.first.empty()) {
            char line[400];
            snprintf(line, sizeof line,
                     "month %d, battle %d at (%d, %d), %d against %d: fought %08x winner %d, replay %s %08x winner %d",
                     gameturn, battles.fought, x, y, fight_attacker, fight_defender, digest, winner,
                     ok == 1 ? "fought" : err, replaydigest, replaywinner);
            battles.first = line;
        }
    }
    randtabpos = tp, randshift = ts, randxor = tx;
    sysrand = sr;
    remove(path.c_str());
}

extern "C" void __real__Z12runalleventsv();

// The month's map events, run once a month after the month counter moved on: at the last month the
// strongest player is declared the winner, which ends the game at this month's end.
extern "C" void __wrap__Z12runalleventsv() {
    if (refighting && lastmonth > 0 && gameturn >= lastmonth && gamewinner < 0) gamewinner = strongestplayer();
    __real__Z12runalleventsv();
}

extern "C" void __real__Z16runinfernoplayeri(i32 p);
extern "C" void __real__Z24moveallwanderingmonstersi(i32 player);

// The Inferno's turn and the special slots' wandering monsters are followed by the full consistency
// check (the army cache of every square among it), which the games otherwise skip for its cost: a
// wrong count is printed as a warning, which fails the test.
extern "C" void __wrap__Z16runinfernoplayeri(i32 p) {
    __real__Z16runinfernoplayeri(p);
    if (refighting) bugcheck("longgame inferno", 3);
}
extern "C" void __wrap__Z24moveallwanderingmonstersi(i32 player) {
    __real__Z24moveallwanderingmonstersi(player);
    if (refighting && player >= 16) bugcheck("longgame wanderers", 3);
}

namespace {

// The game's end state: the world, the units, the players, the generators.
u64 enddigest() {
    digest d;
    addworld(d);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        d.add(controller[p]);
        d.add(cult[p].res);
    }
    d.add(randtabpos);
    d.add(randshift);
    d.add(randxor);
    return d.h;
}

double cpuseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The child's game: the program's autorun start (`--autorun --textonly --mapw= --maph=
// --society=`), then one line of results. Sanitizer reports end the child with their own exit.
[[noreturn]] void playgame(const longgame& g, const std::string& dir) {
    if (chdir(dir.c_str()) != 0 || !freopen("game.txt", "w", stdout)) _exit(98);
    dup2(fileno(stdout), fileno(stderr));
    snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(filepath_temp, sizeof filepath_temp, "%s", dir.c_str());
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", dir.c_str());
    snprintf(sprdatapath, sizeof sprdatapath, "%s", datadir().c_str());  // the battles read figure sizes
    registerworldhooks();
    registerunithooks();
    switch_textonly = 1;
    switch_sound = 0;
    switch_autorun = 1;
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    initvars();
    initworld();
    switch_mapw = g.w;
    switch_maph = g.h;
    switch_society = g.society;
    RANDOMIZE(g.seed);
    realrandomizeseed(g.seed);
    lastmonth = g.to;
    refighting = true;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuseconds();
    i32 started = 0;
    if (g.from == 0) {
        laddat_global = 0;
        started = start(0);
    } else {
        activeplayer = 999;
        gameturn = -1;
        checkturn = 0;
        if (!chooseyourgame(0)) _exit(97);
        laddat_global = 1;
        gameturn = g.from;
        activeplayer = 0;
        started = start(0);
    }
    refighting = false;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    i32 leaks = 0;
#ifdef DVH4_LEAKCHECK
    leaks = __lsan_do_recoverable_leak_check();
#endif
    i32 players = 0;  // the slots set up with a class
    for (i32 p = 0; p < 16; p++) players += playerclass[p] > 0 ? 1 : 0;
    printf(
        "\nlonggame: started %d players %d months %d winner %d main plane %d x %d society %d battles %d kept %d same "
        "%d "
        "refused %d "
        "leaks %d digest %016llx wall %.1f s cpu %.1f s\n",
        started, players, gameturn, gamewinner, plane[0].w, plane[0].h, society, battles.fought, battles.kept,
        battles.same, battles.refused, leaks, static_cast<unsigned long long>(enddigest()), wall, cpuseconds() - c0);
    if (!battles.first.empty()) printf("longgame differs: %s\n", battles.first.c_str());
    fflush(stdout);
    _exit(0);
}

i32 field(const std::string& line, const char* name) {
    const size_t at = line.find(std::string(" ") + name + " ");
    return at == std::string::npos ? -1 : atoi(line.c_str() + at + strlen(name) + 2);
}

class LongGame : public testing::TestWithParam<longgame> {};

void PrintTo(const longgame& g, std::ostream* os) {
    *os << "seed " << g.seed << ", " << g.w << " x " << g.h << ", society " << g.society << ", from month " << g.from;
}

TEST_P(LongGame, PlaysToItsEndCleanAndEachBattlesReplayFightsAgainTheSame) {
    if (!datadirset()) GTEST_SKIP() << "the battles read the figure sizes of the data directory";
    const longgame& g = GetParam();
    ScratchDir scratch;
    const std::string dir = scratch.path.string();
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) playgame(g, dir);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string out = slurp(dir + "/game.txt");
    const std::string tail = out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << tail;
    // The sanitizers stop at their first report; their words are looked for all the same.
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer", "***Warning"})
        EXPECT_EQ(out.find(report), std::string::npos) << report << "\n" << tail;
    const size_t at = out.rfind("\nlonggame: ");
    ASSERT_NE(at, std::string::npos) << tail;
    const std::string line = out.substr(at + 1);
    std::printf("%s", line.c_str());  // the figures of the game in the test's log
    // The figures go with each check (a trace the framework keeps per thread would reach the next
    // test's child, whose leak check cannot follow it after the fork).
    EXPECT_EQ(field(line, "started"), 1) << line;
    EXPECT_EQ(field(line, "players"), 16) << line;
    // To its end: a conquest before the month limit, or the limit's strongest player.
    const i32 months = field(line, "months");
    EXPECT_GE(field(line, "winner"), 0) << line;
    EXPECT_LT(field(line, "winner"), 16) << line;
    EXPECT_GT(months, g.from) << line;
    EXPECT_LE(months, g.to > 0 ? g.to : 201) << line;
    EXPECT_NE(out.find("\nwinner: "), std::string::npos) << "the autorun report\n" << tail;
    // Every battle kept its replay and fought again the same.
    EXPECT_GT(field(line, "battles"), 0) << line;
    EXPECT_EQ(field(line, "kept"), field(line, "battles")) << line;
    EXPECT_EQ(field(line, "same"), field(line, "kept")) << line;
    EXPECT_EQ(field(line, "refused"), 0) << line;
    EXPECT_EQ(field(line, "leaks"), 0) << line;
}

// Seeds and sizes: four games on each size of the dialog, on a random society (the dialog's
// default) and on each society, from seeds of both kinds (below 1,024 the table generator's shift
// is always 0). The small world's games are whole; on the larger ones a whole game under the
// sanitizers costs too much for the test run (a 78 x 60 game can run the whole 200 months), so
// those begin late in the calendar and end at the month limit: 30 months on the medium world down
// to 15 on the largest, each with its own new world, set-up and battles.
const longgame games[] = {
    {"Small1", 1, 40, 28, 0, 0},      {"Small2", 3971817805u, 40, 28, 1, 0},
    {"Small3", 3, 40, 28, 2, 0},      {"Small4", 1581020765u, 40, 28, 3, 0},
    {"Medium1", 1, 50, 36, 0, 170},   {"Medium2", 2740451769u, 50, 36, 4, 170},
    {"Medium3", 3, 50, 36, 5, 170},   {"Medium4", 3455278389u, 50, 36, 6, 170},
    {"Large1", 1, 60, 44, 0, 175},    {"Large2", 3278015607u, 60, 44, 1, 175},
    {"Large3", 3, 60, 44, 2, 175},    {"Large4", 1053864306u, 60, 44, 3, 175},
    {"Huge1", 1, 70, 52, 0, 180},     {"Huge2", 3521865969u, 70, 52, 4, 180},
    {"Huge3", 3, 70, 52, 5, 180},     {"Huge4", 3061081350u, 70, 52, 6, 180},
    {"Enormous1", 1, 78, 60, 0, 185}, {"Enormous2", 3174456515u, 78, 60, 1, 185},
    {"Enormous3", 3, 78, 60, 2, 185}, {"Enormous4", 2, 78, 60, 3, 185},
};

// The opening and the middle game of a whole game on each larger size, whose armies, battles and
// conquests grow out of the game itself rather than a late set-up: the medium world's months 0-170,
// which meet its late games' start, and the first 100 months of the larger ones, whose months to
// 170 would cost too much (about 200 to 430 CPU-s each under the sanitizers).
const longgame openings[] = {
    {"MediumTo170", 1, 50, 36, 0, 0, 170},
    {"LargeTo100", 1, 60, 44, 0, 0, 100},
    {"HugeTo100", 1, 70, 52, 0, 0, 100},
    {"EnormousTo100", 1, 78, 60, 0, 0, 100},
};

// The larger sizes' months between their openings and their late games: set-ups at month 100 and
// 135, each played to where the next begins, so that with the openings and the late games every
// month of the calendar is played on each size.
const longgame middles[] = {
    {"LargeFrom100", 2, 60, 44, 4, 100, 135},    {"LargeFrom135", 5, 60, 44, 5, 135, 175},
    {"HugeFrom100", 2, 70, 52, 1, 100, 135},     {"HugeFrom135", 5, 70, 52, 2, 135, 180},
    {"EnormousFrom100", 2, 78, 60, 4, 100, 135}, {"EnormousFrom135", 5, 78, 60, 6, 135, 185},
};

std::string gamename(const testing::TestParamInfo<longgame>& i) { return std::string(i.param.name); }

INSTANTIATE_TEST_SUITE_P(Sizes, LongGame, testing::ValuesIn(games), gamename);
INSTANTIATE_TEST_SUITE_P(FromTheStart, LongGame, testing::ValuesIn(openings), gamename);
INSTANTIATE_TEST_SUITE_P(Middle, LongGame, testing::ValuesIn(middles), gamename);

}  // namespace

// An unattended game of 16 computer players from a fixed seed on the settings dialog's largest map,
// as `dvh4 --autorun --textonly` plays it: the time of each month (wall and process CPU) and of its
// month's end alone, the resident memory at each month's end and the peak; at the game's end the CPU
// time of months 1, 100 and 200, the median month and the slowest month. The months are timed at the
// month's map events, which the turn driver runs once per month.
//
// Settings from the environment:
//   DVH4_AUTORUN_MONTHS  months to play (20 by default, which `make bench` runs; 200 plays to the
//                        turn driver's own month limit). At the limit the strongest player is
//                        declared the winner, as the month limit does.
//   DVH4_AUTORUN_SEED    the seed of both generators (2718 by default).
//   DVH4_AUTORUN_MAPW, DVH4_AUTORUN_MAPH  the map size (78 x 60 by default).
//   DVH4_AUTORUN_GAMES   games played one after another in this process (1 by default); the same
//                        seed must give the same game each time.
//   DVH4_AUTORUN_LOGDIR  a directory for the game log of each game ("game1.log", ...).
//   DVH4_AUTORUN_DIGEST  1: print a digest of the game state and the table generator each month.
//   DVH4_AUTORUN_DEBUG   the debug level (0 by default), as `-d` switches raise it.
//   DVH4_AUTORUN_PLAYERS computer players, 2..16 (16 by default).
//   DVH4_AUTORUN_AILEVEL their level, 1..10 (2 by default).
//   DVH4_AUTORUN_STATS   1: print how the game went at its end, one "stats game" line and a
//                        "stats player" line per player (bench/gamestats.sh reads them).
//   DVH4_AUTORUN_WINDOW  1: play in the benchmarks' GL window (run under xvfb-run) instead of text
//                        only, so that each month also does the work a windowed game does beside
//                        the rules (the map view's ground and shown units, the statistics, the
//                        messages and status lines). The window is set up as the program sets it
//                        up (the GUI's textures and fonts, the menu backdrop's nebula), and each
//                        month line also gives the frames drawn, the CPU time spent in them and
//                        how many put their nebula back from its kept picture.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/dbg.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/strength.h"
#include "game/ai/airecruit.h"
#include "gui/backdrop.h"
#include "gui/dialogs.h"
#include "gui/guielements.h"
#include "gui/mainevent.h"
#include "gui/nebula.h"
#include "game/ai/airituals.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "mapview/groundpic.h"
#include "world/army.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/worldswitches.h"
#include "scenes.h"

namespace {

using clk = std::chrono::steady_clock;
clk::time_point monthstart;
double monthcpu = 0;
i32 monthlimit = 20;
bool timing = false;
bool digest = false;
bool stats = false;
bool windowed = false;
double framecpu = 0;  // CPU time in the frame loop this month, ms
i32 frames0 = 0;      // framecount at this month's start
i32 putbacks0 = 0;    // mainevent_nebulaputback at this month's start

// How one game goes for each player: set at the game's start, followed by the month's ends, the
// battles and the moves.
struct playerstats {
    bool in = false;      // a participant at the start
    i32 cls = -1;         // its class
    i32 out = -1;         // the month it left the game, -1 still in
    i32 lastfought = -1;  // the other side of its last battle, -1 none
    i32 battles = 0;
    i32 portalmoves = 0;
    i32 bought0 = 0, rituals0 = 0;  // the game's counters at the start
};
playerstats players[MAXPLAYERS];
bool statsstarted = false;
u64 cut0 = 0;
i32 playerbattles = 0;  // battles between two players' armies (slots 0..15)

bool inthegame(i32 p) {
    const i16 c = controller[p];
    return c == CONTROLLER_HUMAN || c == CONTROLLER_COMPUTER || c == CONTROLLER_SLEEPING;
}

void startstats() {
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        playerstats& s = players[p];
        s = playerstats{};
        s.in = p < 16 && inthegame(p);
        s.cls = playerclass[p];
        s.bought0 = p <= 20 ? aiunitsbought[p] : 0;
        s.rituals0 = airitualscast[p];
    }
    cut0 = commanderscut;
    playerbattles = 0;
    statsstarted = true;
}

void monthstats() {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (players[p].in && players[p].out < 0 && !inthegame(p)) players[p].out = gameturn;
}

void printstats() {
    monthstats();  // a conquest ends the game before another month's end
    const i32 w = gamewinner;
    const bool limit = gameturn >= monthlimit;
    i64 gold = -1, other = -1;
    if (w >= 0 && w < MAXPLAYERS) {
        gold = cult[w].res[0];
        other = 0;
        for (i32 k = 1; k < 13; k++) other += cult[w].res[k];
    }
    printf("stats game: months %d end %s winner %d class %d gold %lld resources %lld cut %llu pvp %d\n", gameturn,
           limit ? "limit" : "conquest", w, w >= 0 && w < MAXPLAYERS ? playerclass[w] : -1,
           static_cast<long long>(gold), static_cast<long long>(other),
           static_cast<unsigned long long>(commanderscut - cut0), playerbattles);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        const playerstats& s = players[p];
        if (!s.in) continue;
        printf("stats player: %d class %d out %d lastfought %d battles %d bought %d rituals %d portal %d name %s\n", p,
               s.cls, s.out, s.lastfought, s.battles, aiunitsbought[p] - s.bought0, airitualscast[p] - s.rituals0,
               s.portalmoves, s.cls >= 0 && s.cls < MAXCLASSES ? classdata[s.cls].name : "?");
    }
    fflush(stdout);
}
std::vector<double> monthms;  // CPU time of each month played, in ms, [0] month 1

long peakkb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The resident set now, in kB.
long residentkb() {
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (!f) return -1;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes malloc has handed out and not taken back (mapped blocks included), in kB.
long heapkb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// User and system time of the whole process in ms.
double cpums() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

u64 fnv(u64 h, const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// The units, commanders, squares, players, army cache and the table generator's position.
u64 statedigest() {
    u64 h = 1469598103934665603ull;
    h = fnv(h, &highestunit, sizeof highestunit);
    h = fnv(h, unit, sizeof(unitrec) * static_cast<size_t>(highestunit + 1));
    h = fnv(h, &highestcommander, sizeof highestcommander);
    h = fnv(h, com, sizeof(comrec) * static_cast<size_t>(highestcommander + 1));
    for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
        h = fnv(h, square[x], sizeof(squarerec) * static_cast<size_t>(worldysize));
        h = fnv(h, armyhere[x], sizeof armyhere[x][0] * static_cast<size_t>(worldysize));
    }
    h = fnv(h, cult, sizeof cult);
    h = fnv(h, controller, sizeof controller);
    h = fnv(h, &randtabpos, sizeof randtabpos);
    h = fnv(h, &randshift, sizeof randshift);
    h = fnv(h, &randxor, sizeof randxor);
    return h;
}

}  // namespace

extern "C" void __real__Z12runalleventsv();
extern "C" i32 __real__Z9MainEventii(i32 wait, i32 mode);

// A frame of the window (the status boxes, the views): its CPU time is summed by month.
extern "C" i32 __wrap__Z9MainEventii(i32 wait, i32 mode) {
    const double c0 = cpums();
    const i32 r = __real__Z9MainEventii(wait, mode);
    framecpu += cpums() - c0;
    return r;
}
extern "C" void __real__Z13aftergameturnv();

namespace {
double monthendms = 0, longestmonthend = 0;  // this month's end, and the game's longest
i32 longestmonth = -1;
}  // namespace

// The month's end alone (after every player's turn): timed apart from the whole month.
extern "C" void __wrap__Z13aftergameturnv() {
    const auto t0 = clk::now();
    __real__Z13aftergameturnv();
    monthendms = std::chrono::duration<double, std::milli>(clk::now() - t0).count();
    if (monthendms > longestmonthend) {
        longestmonthend = monthendms;
        longestmonth = gameturn;
    }
}
extern "C" void __real__Z13fightthefightii(i32 x, i32 y);
extern "C" i32 __real__Z4moveiii(i32 cnr, i32 x, i32 y);

// A battle: each side's last opponent.
extern "C" void __wrap__Z13fightthefightii(i32 x, i32 y) {
    const i32 a = fight_attacker, d = fight_defender;
    if (stats && a >= 0 && a < MAXPLAYERS && d >= 0 && d < MAXPLAYERS) {
        players[a].lastfought = d;
        players[d].lastfought = a;
        players[a].battles++;
        players[d].battles++;
        if (a < 16 && d < 16) playerbattles++;
    }
    __real__Z13fightthefightii(x, y);
}

// A commander's step: those through a portal are counted.
extern "C" i32 __wrap__Z4moveiii(i32 cnr, i32 x, i32 y) {
    const i32 u = cnr >= 0 && cnr <= lastcom() ? com[cnr].unr : -1;
    const bool far = u >= 0 && u <= lastunit() && (std::abs(unit[u].x - x) > 1 || std::abs(unit[u].y - y) > 1);
    const i32 owner = u >= 0 && u <= lastunit() ? unit[u].owner : -1;
    const i32 r = __real__Z4moveiii(cnr, x, y);
    if (stats && far && r == 0 && owner >= 0 && owner < MAXPLAYERS) players[owner].portalmoves++;
    return r;
}

// The month's map events: the end of one month (and the start of the game).
extern "C" void __wrap__Z12runalleventsv() {
    if (stats && timing) {
        if (!statsstarted) startstats();
        monthstats();
    }
    if (timing && gameturn > 0) {
        const double ms = std::chrono::duration<double, std::milli>(clk::now() - monthstart).count();
        // Living units, and dead records kept for their owner's next unit (those of a player out of
        // the game are never taken again).
        i32 live = 0, dead = 0, deadout = 0;
        for (i32 u = 0; u <= highestunit; u++) {
            if (unit[u].hp > 0) {
                live++;
            } else if (unit[u].owner >= 0) {
                dead++;
                if (unit[u].owner < MAXPLAYERS && controller[unit[u].owner] < 0) deadout++;
            }
        }
        printf(
            "month %3d: %8.1f ms, month-end %7.1f ms, cpu %8.1f ms, resident %ld kB, heap %ld kB, peak %ld kB, units "
            "%d live %d dead "
            "(%d of players out) %d highest",
            gameturn, ms, monthendms, cpums() - monthcpu, residentkb(), heapkb(), peakkb(), live, dead, deadout,
            highestunit);
        monthms.push_back(cpums() - monthcpu);
        if (windowed)
            printf(", frames %d in %.1f ms cpu (%d nebulas put back)", framecount - frames0, framecpu,
                   mainevent_nebulaputback - putbacks0);
        if (digest) printf(", digest %016llx", static_cast<unsigned long long>(statedigest()));
        printf("\n");
        fflush(stdout);
        if (gameturn >= monthlimit && gamewinner < 0) gamewinner = strongestplayer();
    }
    __real__Z12runalleventsv();
    monthstart = clk::now();
    monthcpu = cpums();
    framecpu = 0;
    frames0 = framecount;
    putbacks0 = mainevent_nebulaputback;
}

namespace {

// "game g months: 1 t, 100 t, 200 t, median t, slowest m t ms cpu", "-" for a month not played.
void printmonths(i32 g) {
    if (monthms.empty()) return;
    std::string line = "game " + std::to_string(g) + " months:";
    char b[48];
    for (size_t m : {1u, 100u, 200u}) {
        if (m <= monthms.size())
            snprintf(b, sizeof b, " %zu %.1f,", m, monthms[m - 1]);
        else
            snprintf(b, sizeof b, " %zu -,", m);
        line += b;
    }
    std::vector<double> sorted = monthms;
    std::sort(sorted.begin(), sorted.end());
    const size_t slowest = static_cast<size_t>(std::max_element(monthms.begin(), monthms.end()) - monthms.begin());
    printf("%s median %.1f, slowest %zu %.1f ms cpu\n", line.c_str(), sorted[(sorted.size() - 1) / 2], slowest + 1,
           monthms[slowest]);
}

// What the program's start-up does once its window is open: the GUI's borders and fonts, then the
// nebula the computer players' status boxes are drawn over. Once a run.
void programwindow() {
    static bool done = false;
    if (done) return;
    done = true;
    setguielements();
    InitGLStuff();
    while (!PrefetchNebula(0)) SLEEP(1);
    CreateNebulas();
    PrefetchNebula(1);
}

i32 envint(const char* name, i32 fallback) {
    const char* v = getenv(name);
    return v && atoi(v) > 0 ? atoi(v) : fallback;
}

void BM_autorungame(benchmark::State& state) {
    monthlimit = envint("DVH4_AUTORUN_MONTHS", 20);
    const u32 seed = static_cast<u32>(envint("DVH4_AUTORUN_SEED", 2718));
    const i32 mapw = envint("DVH4_AUTORUN_MAPW", 78), maph = envint("DVH4_AUTORUN_MAPH", 60);
    const i32 games = envint("DVH4_AUTORUN_GAMES", 1);
    const char* logdir = getenv("DVH4_AUTORUN_LOGDIR");
    digest = envint("DVH4_AUTORUN_DIGEST", 0) == 1;
    dbglevel = envint("DVH4_AUTORUN_DEBUG", 0);
    stats = envint("DVH4_AUTORUN_STATS", 0) == 1;
    switch_autorunplayers = envint("DVH4_AUTORUN_PLAYERS", 16);
    switch_autorunailevel = envint("DVH4_AUTORUN_AILEVEL", 2);
    const bool window = envint("DVH4_AUTORUN_WINDOW", 0) == 1;
    if (window && !scenes::benchwindow()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    windowed = window;
    switch_textonly = window ? 0 : 1;
    if (window) programwindow();
    initbackground();
    switch_sound = 0;
    switch_autorun = 1;
    // datadir() is absolute: the game runs in a scratch directory below and reads data files
    // after the move (the sprite tags a new game reads again, which size the battles' figures).
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    // The game's end appends its result to "autostats.txt" in the working directory.
    char dir[] = "/tmp/dvh4_autorunbench_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        state.SkipWithError("no scratch directory");
        return;
    }
    for (auto _ : state) {
        for (i32 g = 1; g <= games; g++) {
            if (logdir) {
                snprintf(switch_gamelog, sizeof switch_gamelog, "%s/game%d.log", logdir, g);
                remove(switch_gamelog);
            }
            switch_mapw = mapw;
            switch_maph = maph;
            RANDOMIZE(seed);
            realrandomizeseed(seed);
            laddat_global = 0;
            timing = true;
            statsstarted = false;
            longestmonthend = 0;
            longestmonth = -1;
            monthms.clear();
            const auto t0 = clk::now();
            const double c0 = cpums();
            printf("game %d: seed %u, %d x %d\n", g, seed, mapw, maph);
            start(0);
            timing = false;
            if (stats && statsstarted) printstats();
            printf(
                "game %d: %d months in %.1f s (cpu %.1f s), resident %ld kB, peak %ld kB, longest month-end %.1f ms "
                "(month %d)\n",
                g, gameturn, std::chrono::duration<double>(clk::now() - t0).count(), (cpums() - c0) / 1e3, residentkb(),
                peakkb(), longestmonthend, longestmonth);
            printmonths(g);
            fflush(stdout);
        }
    }
    state.counters["peak_kB"] = static_cast<double>(peakkb());
    remove("autostats.txt");
    if (chdir("/") == 0) rmdir(dir);
}
BENCHMARK(BM_autorungame)->Iterations(1)->Unit(benchmark::kSecond);

// One status box of the computer players' turns ("Computer Moving", "Independents Moving", the
// keep-alive boxes of their long passes) as the turn driver draws it: over the drifting nebula of
// the menu backdrop (Arg 0), and with the nebula's layers left out (Arg 1), which is the rest of
// the frame (the box, the clear and the swap; a game has ended the intro overlay), with the
// layers standing still (Arg 2), so that every frame puts the nebula back from its kept picture,
// and with a new fade of the colours every 30 boxes (Arg 3), as while the players move in turn.
// The counter "putback" is the share of frames whose nebula was put back. CPU time of the whole process,
// the software rasteriser's included (run with LP_NUM_THREADS=0 under xvfb-run).
void BM_statusframe(benchmark::State& state) {
    if (!scenes::benchwindow()) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    switch_textonly = 0;
    programwindow();
    StopIntro();  // as the turn driver's start does
    const i32 layers = highestneb;
    if (state.range(0) == 1) highestneb = -1;
    f32 scale[MAXNEBULAS];
    memcpy(scale, nebscale, sizeof scale);
    if (state.range(0) == 2)
        for (i32 i = 0; i <= highestneb; i++) nebscale[i] = 0;
    SetMainEventMode(MODE_MENU);
    i32 k = 0;
    const i32 putback0 = mainevent_nebulaputback, frames0 = framecount;
    for (auto _ : state) {
        if (state.range(0) == 3 && k % 30 == 0) FadeNebula((k / 30) & 1 ? -1 : -3);  // new random targets
        bulletin2(0, "%s Moving", (k++ & 1) ? "Independents" : "Computer");
    }
    // The share of frames whose drifting nebula was put back from its kept picture.
    state.counters["putback"] =
        static_cast<double>(mainevent_nebulaputback - putback0) / std::max(1, framecount - frames0);
    highestneb = layers;
    memcpy(nebscale, scale, sizeof scale);
}
BENCHMARK(BM_statusframe)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

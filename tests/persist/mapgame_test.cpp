// A map with scripted events played by computer players: the same map and seeds give the same game
// month by month, and the same map without one event gives another game from that event's month
// on. Each game runs as a fresh program (forked), text-only, from the set-up of --loadmap; the
// month's map events are wrapped to record the digest of the saved state and to end the game.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/strength.h"
#include "game/initvars.h"
#include "game/newgamedigest.h"
#include "game/turn.h"
#include "persist/mapfile.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "worldgen/newworld.h"
#include "worldgen/worldswitches.h"

namespace fs = std::filesystem;

namespace {

constexpr i32 MONTHS = 24;
FILE* digests = nullptr;  // "month digest" lines of the running game

void tables() {
    switch_textonly = 1;
    switch_sound = 0;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    initmonsters();
    inititems();
    initclasses();
}

// The map's twelve events; the one of month 6 is left out when without6 is set.
std::string events(bool without6) {
    std::string e =
        "startevent 5 -4 0 0 6 \"Spearman\"\n"
        "chainevent 3 0 0 0 0 \"Captain Map\"\n"
        "recurringevent 3 10 -1 100 0 0 \"\"\n"
        "chanceevent 30 7 -2 0 0 0 \"A storm gathers\"\n"
        "chainevent 8 -3 -3 2 0 \"\"\n"
        "ownsterrevent 1 999 -2 23 11 -1 40 0 0 \"\"\n"
        "hasmonevent 1 1000 -1 \"Spearman\" 14 -1 30 0 0 \"\"\n"
        "onechanceevent 50 12 1 20 0 0 \"\"\n"
        "recurringevent 4 8 -2 -2 2 0 \"\"\n"
        "comlocevent -4 1 -1 3 \"\" 10 -1 200 0 0 \"\"\n"
        "turnevent 12 6 16 0 0 0 \"\"\n";
    if (!without6) e += "turnevent 6 5 -3 -3 2 8 \"Spearman\"\n";
    return e;
}

// Plays the map in a child: n computer players, its digests into out, one line a month.
int playmap(const fs::path& dir, const fs::path& map, const fs::path& out) {
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        tables();
        if (chdir(dir.c_str()) != 0) _exit(3);
        snprintf(filepath_savegames, sizeof filepath_savegames, "%s", dir.c_str());
        snprintf(switch_loadmap, sizeof switch_loadmap, "%s", map.c_str());
        switch_autorun = 1;
        switch_autosave = 0;
        switch_autorunplayers = 6;
        switch_autorunailevel = 3;
        digests = fopen(out.c_str(), "w");
        RANDOMIZE(2024);
        realrandomizeseed(2024);
        laddat_global = 0;
        start(0);
        fclose(digests);
        fflush(nullptr);
        _exit(0);
    }
    return pid;
}

std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> v;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

}  // namespace

extern "C" void __real__Z12runalleventsv();

extern "C" void __wrap__Z12runalleventsv() {
    if (digests && gameturn > 0) {
        fprintf(digests, "%d %016llx\n", gameturn, static_cast<unsigned long long>(newgamedigest()));
        fflush(digests);
        if (gameturn >= MONTHS && gamewinner < 0) gamewinner = strongestplayer();
    }
    __real__Z12runalleventsv();
}

TEST(MapGame, AMapWithEventsPlaysTheSameGameAndAnEventChangesIt) {
    if (!datadirset()) GTEST_SKIP() << "the battles read the figure sizes of the data directory";
    const fs::path dir = fs::temp_directory_path() / ("dvh4_mapgame_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The map: the main world of a random world, saved without events, then the events added.
    tables();
    initvars();
    makenewworld(30, 24, 2, 11, 11);
    worldxsize = plane[0].w;
    worldysize = plane[0].h;
    initworld();
    ASSERT_EQ(savemap((dir / "base.dvhm").c_str()), 1) << loaderror();
    std::string base;
    {
        std::ifstream in(dir / "base.dvhm");
        base.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir / "full.dvhm") << base << events(false);
    std::ofstream(dir / "less.dvhm") << base << events(true);
    initvars();

    const fs::path maps[3] = {dir / "full.dvhm", dir / "full.dvhm", dir / "less.dvhm"};
    pid_t pids[3];
    for (int g = 0; g < 3; g++) pids[g] = playmap(dir, maps[g], dir / ("digests" + std::to_string(g) + ".txt"));
    for (int g = 0; g < 3; g++) {
        int status = -1;
        ASSERT_EQ(waitpid(pids[g], &status, 0), pids[g]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << g << ": status " << status;
    }
    const std::vector<std::string> a = lines(dir / "digests0.txt"), b = lines(dir / "digests1.txt"),
                                   c = lines(dir / "digests2.txt");
    ASSERT_GE(a.size(), static_cast<size_t>(MONTHS)) << "the game ended early";
    EXPECT_EQ(a, b) << "the same map and seeds played another game";
    ASSERT_GE(c.size(), 7u);
    // The month's digest is taken before its events: the games part after month 6's.
    for (size_t m = 0; m < 6; m++) EXPECT_EQ(a[m], c[m]) << "month " << m + 1;
    EXPECT_NE(a[6], c[6]) << "the month-6 event changed nothing";
    EXPECT_NE(a.back(), c.back());
    if (!HasFailure()) fs::remove_all(dir);
}

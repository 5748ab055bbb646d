// Prints the digest of new games of many seeds, player counts, map sizes, with and without teams,
// each started as the set-up starts it with the full team search; to compare two builds of the
// new game's code:
//   newgamedigests [first_seed [seeds]] > digests.txt     (one line a game)
// Each game runs in a child process of its own, so that no game inherits another's tables.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <sys/wait.h>

#include "base/inchild.h"
#include "base/random.h"
#include "benchgame.h"
#include "game/initvars.h"
#include "game/newgame.h"
#include "game/newgamedigest.h"
#include "game/newgamesetup.h"
#include "worldgen/society.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/worldrec.h"

namespace {

struct gamecase {
    i32 players, w, h;
    bool teams;
};

// The set-up dialog's sizes and the largest world; lone starts and teams of two, and uneven teams.
const gamecase cases[] = {
    {2, 40, 28, true},   {3, 40, 28, true},   {5, 40, 28, false},  {16, 40, 28, true},  {4, 60, 44, true},
    {7, 60, 44, true},   {16, 60, 44, false}, {2, 78, 60, true},   {9, 78, 60, true},   {16, 78, 60, true},
    {16, 78, 60, false}, {6, 78, 60, false},  {16, 94, 152, true}, {11, 94, 152, true}, {16, 94, 152, false},
};

u64 onegame(const gamecase& g, u32 seed) {
    initvars();
    initworld();
    for (i16& c : playerclass) c = 0;
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = static_cast<i16>(1 + seed % 6);
    worldxsize = g.w;
    worldysize = g.h;
    worldplayerloc = g.teams ? 1 : 0;
    for (i32 k = 0; k < g.players; k++) {
        controller[k] = CONTROLLER_COMPUTER;
        cult[k].ailevel = 2;
        playerclass[k] = -1;
        // Teams of two; with an odd count the last player stands alone.
        if (g.teams) cult[k].team = static_cast<i16>(1 + k / 2);
    }
    startnewgame(0, 0);
    return newgamedigest();
}

}  // namespace

int main(int argc, char** argv) {
    const u32 first = argc > 1 ? static_cast<u32>(strtoul(argv[1], nullptr, 10)) : 1;
    const u32 seeds = argc > 2 ? static_cast<u32>(strtoul(argv[2], nullptr, 10)) : 3;
    benchgame::programstart();
    int failed = 0;
    for (u32 seed = first; seed < first + seeds; seed++)
        for (const gamecase& g : cases) {
            u64 d = 0;
            int status = -1;
            const bool sent = valueinchild(
                [&] {
                    if (!freopen("/dev/null", "w", stdout)) _exit(97);
                    return onegame(g, seed);
                },
                d, status);
            if (!sent) {
                printf("seed %u, %d players, %d x %d%s: failed (status %d)\n", seed, g.players, g.w, g.h,
                       g.teams ? ", teams" : "", status);
                failed = 1;
                continue;
            }
            printf("seed %u, %d players, %d x %d%s: %016llx\n", seed, g.players, g.w, g.h, g.teams ? ", teams" : "",
                   static_cast<unsigned long long>(d));
            fflush(stdout);
        }
    return failed;
}

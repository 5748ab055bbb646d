// A game saved and continued in a new process plays on exactly as the game that never stopped:
// computer players only, text-only, the turn driver's own autosave at the start of each month.
// The month's map events (run once a month by the turn driver) are wrapped to record the digest
// of the saved state at each month's end and to stop the game at a month limit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/datadir.h"
#include "base/inchild.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "base/short.h"
#include "battle/strength.h"
#include "game/shop.h"
#include "game/turn.h"
#include "persist/savegame.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/terrain.h"
#include "worldgen/worldswitches.h"

namespace fs = std::filesystem;

namespace {

struct recorder {
    FILE* digests = nullptr;  // "month digest" lines
    i32 limit = 0;            // the month at which the strongest player is declared the winner
    i32 keepat = -1;          // at this month's end the autosave (of the month's start) is kept
    std::string keepas;
} rec;

// Both runs start as the program does: the content tables, text-only autorun, a scratch folder.
void programstart(const fs::path& dir) {
    switch_textonly = 1;
    switch_sound = 0;
    switch_autorun = 1;
    switch_autosave = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    snprintf(filepath_savegames, sizeof filepath_savegames, "%s", dir.c_str());
    initshort();
    initterrain();
    initmonsters();
    inititems();
    initclasses();
    initshops();
    if (chdir(dir.c_str()) != 0) _exit(3);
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
    if (rec.digests && gameturn > 0) {
        fprintf(rec.digests, "%d %016llx\n", gameturn, static_cast<unsigned long long>(savedstatedigest()));
        fflush(rec.digests);
        if (gameturn == rec.keepat) {
            std::error_code ec;
            fs::copy_file(fs::path(filepath_savegames) / "autosave", rec.keepas, fs::copy_options::overwrite_existing,
                          ec);
        }
        if (gameturn >= rec.limit && gamewinner < 0) gamewinner = strongestplayer();
    }
    __real__Z12runalleventsv();
}

// The second half, started by the test below as a new program: loads the kept save and plays on.
TEST(SaveAndContinue, ContinuedHalf) {
    const char* save = getenv("DVH4_CONTINUE_SAVE");
    if (!save) GTEST_SKIP() << "run by SaveAndContinueGame.SameDigestsMonthByMonth";
    const fs::path dir = getenv("DVH4_CONTINUE_DIR");
    programstart(dir);
    rec.digests = fopen((dir / "continued.txt").c_str(), "w");
    rec.limit = atoi(getenv("DVH4_CONTINUE_LIMIT"));
    ASSERT_EQ(load(save, 0), 1) << loaderror();
    laddat_global = 1;
    start(0);
    fclose(rec.digests);
    rec.digests = nullptr;
}

struct gamecase {
    u32 seed;
    i32 w, h;
};
struct SaveAndContinueGame : testing::TestWithParam<gamecase> {};

// One game per case, so that each runs as a test of its own.
TEST_P(SaveAndContinueGame, SameDigestsMonthByMonth) {
    const gamecase c = GetParam();
    const i32 saveat = 30, limit = 60;
    {
        const fs::path dir = fs::temp_directory_path() / ("dvh4_continue_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path kept = dir / "month30";

        ASSERT_EQ(inchild([&] {
                      programstart(dir);
                      rec.digests = fopen((dir / "whole.txt").c_str(), "w");
                      rec.limit = limit;
                      rec.keepat = saveat + 1;
                      rec.keepas = kept.string();
                      switch_mapw = c.w;
                      switch_maph = c.h;
                      RANDOMIZE(c.seed);
                      realrandomizeseed(c.seed);
                      laddat_global = 0;
                      start(0);
                      fclose(rec.digests);
                  }),
                  0);
        ASSERT_TRUE(fs::exists(kept)) << "the autosave of month " << saveat << " was not written";

        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string limittext = std::to_string(limit);
        ASSERT_EQ(inchild([&] {
                      setenv("DVH4_CONTINUE_SAVE", kept.c_str(), 1);
                      setenv("DVH4_CONTINUE_DIR", dir.c_str(), 1);
                      setenv("DVH4_CONTINUE_LIMIT", limittext.c_str(), 1);
                      execl(self.c_str(), self.c_str(), "--gtest_filter=SaveAndContinue.ContinuedHalf", nullptr);
                      _exit(4);
                  }),
                  0);

        std::vector<std::string> whole = lines(dir / "whole.txt"), continued = lines(dir / "continued.txt");
        // The game may end before the limit; the continued one must end with it.
        ASSERT_GT(whole.size(), static_cast<size_t>(saveat + 10));
        if (whole.size() > static_cast<size_t>(limit)) whole.resize(limit);
        if (continued.size() > whole.size() - saveat) continued.resize(whole.size() - saveat);
        const std::vector<std::string> secondhalf(whole.begin() + saveat, whole.end());
        EXPECT_EQ(continued, secondhalf);
        fs::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndSizes, SaveAndContinueGame,
                         testing::Values(gamecase{2718, 40, 30}, gamecase{31337, 30, 24}, gamecase{4242, 50, 36}),
                         [](const testing::TestParamInfo<gamecase>& i) {
                             return "seed" + std::to_string(i.param.seed) + "_" + std::to_string(i.param.w) + "x" +
                                    std::to_string(i.param.h);
                         });

// Whole games side by side in child processes, each a fresh program with nothing left from another.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The folder of game g of forkedgames under dir: dir/game<g>.
inline std::string gamefolder(const std::filesystem::path& dir, int g) { return dir / ("game" + std::to_string(g)); }

// Plays games 0 .. n-1 three at a time, each in a child process in its own folder (gamefolder),
// with its standard output in report.txt there; the child exits with play(g). Every child must
// end with status 0.
template <class F>
void forkedgames(const std::filesystem::path& dir, int n, F play) {
    std::vector<pid_t> pids(static_cast<size_t>(n));
    auto finish = [&](int g) {
        int status = -1;
        ASSERT_EQ(waitpid(pids[g], &status, 0), pids[g]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << g << ": status " << status;
    };
    for (int g = 0; g < n; g++) {
        if (g >= 3) finish(g - 3);
        std::filesystem::create_directory(gamefolder(dir, g));
        fflush(stdout);
        pids[g] = fork();
        if (pids[g] == 0) {
            if (chdir(gamefolder(dir, g).c_str()) != 0 || !freopen("report.txt", "w", stdout)) _exit(98);
            _exit(play(g));
        }
    }
    for (int g = std::max(0, n - 3); g < n; g++) finish(g);
}

// Runs a piece of a test in a forked child process, so that a whole game's globals stay apart.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Runs fn in a child process; its exit status (128 when it did not exit normally).
template <class F>
int inchild(F fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        fn();
        fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

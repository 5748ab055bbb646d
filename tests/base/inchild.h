// Runs a piece of a test in a forked child process, so that a whole game's globals stay apart.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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

// Runs fn, which returns a value such as a digest, in a child process and sends the value back
// through a pipe; true with value set when the child sent it whole and exited with status 0.
// status is the child's wait status (-1 when no child could be made).
template <class F>
bool valueinchild(F fn, std::uint64_t& value, int& status) {
    status = -1;
    int fds[2];
    if (pipe(fds) != 0) return false;
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::uint64_t v = fn();
        _exit(write(fds[1], &v, sizeof v) == static_cast<ssize_t>(sizeof v) ? 0 : 98);
    }
    close(fds[1]);
    const ssize_t r = pid > 0 ? read(fds[0], &value, sizeof value) : -1;
    close(fds[0]);
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return r == static_cast<ssize_t>(sizeof value) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Display helpers of the window tests: a GL window on the display the tests run under, and a
// private X server (with a window manager where asked) for tests that send real input or that
// need the desktop size or the window manager to themselves.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/platform.h"

// Output of a shell command (a tool that looks at the display from outside).
inline std::string commandoutput(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// A caption no other test process on the display uses.
inline std::string uniquecaption(const char* what) {
    return std::string("dvh4 ") + what + " " + std::to_string(getpid());
}

// Opens a window of w x h with a depth buffer and double buffering. Mesa's software renderer
// draws on the calling thread: many test processes share the machine, and no renderer threads are
// left running when the process ends. The shader disk cache is off too: its queue thread would
// still be running when LeakSanitizer stops the threads at exit, which now and then crashes it.
inline void openwindow(const char* what, int w, int h) {
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
    std::string caption = uniquecaption(what);
    ASSERT_EQ(opengl_init(caption.c_str(), w, h, 32, 1, 1, 0), 1);
}

// An Xvfb of its own (started with the given screen size), optionally with openbox; DISPLAY points
// at it while the object lives. Both processes are ended by their ids on destruction, and DISPLAY
// is put back, so that later tests of the same program find the display they were started under.
struct PrivateDisplay {
    pid_t xvfb = -1, wm = -1;
    std::string display;
    bool hadprevious = false;
    std::string previous;

    explicit PrivateDisplay(const char* screen, bool windowmanager) {
        if (const char* d = getenv("DISPLAY")) {
            hadprevious = true;
            previous = d;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        xvfb = fork();
        if (xvfb == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char num[32] = {};
        ssize_t n = 0, r;
        while (n < static_cast<ssize_t>(sizeof num) - 1 && (r = read(fds[0], num + n, 1)) > 0 && num[n] != '\n') n++;
        num[n] = 0;
        close(fds[0]);
        if (n == 0) return;
        display = std::string(":") + num;
        setenv("DISPLAY", display.c_str(), 1);
        if (!windowmanager) return;
        wm = fork();
        if (wm == 0) {
            if (FILE* null = fopen("/dev/null", "w")) dup2(fileno(null), 2);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The window manager is ready once it names itself on the root window.
        for (int i = 0; i < 200; i++) {
            if (commandoutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                std::string::npos)
                break;
            usleep(20000);
        }
    }
    bool ok() const { return !display.empty(); }
    ~PrivateDisplay() {
        for (pid_t p : {wm, xvfb}) {
            if (p <= 0) continue;
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
        }
        if (display.empty()) return;
        if (hadprevious)
            setenv("DISPLAY", previous.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
};

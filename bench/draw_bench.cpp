// CPU cost of a sprite draw and of a cached text draw or measure, with the heap allocations each
// makes (counted by wrapping the C library's allocator). Draws go to a small window of an X
// server the benchmark starts for itself when no display is set.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/datadir.h"
#include "base/font.h"
#include "base/glstate.h"
#include "base/platform.h"
#include "base/spritedraw.h"
#include "base/sprites.h"

static std::atomic<long> allocations{0};

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}

namespace {

pid_t xserver = -1;

void stopxserver() {
    if (xserver > 0) {
        kill(xserver, SIGTERM);
        waitpid(xserver, nullptr, 0);
    }
}

// Starts Xvfb on a free display number when none is set.
void ensuredisplay() {
    if (getenv("DISPLAY")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    xserver = fork();
    if (xserver == 0) {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with the benchmark, however that ends
        if (FILE* null = fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char num[16] = {};
    ssize_t n = 0, r;
    while (n < 15 && (r = read(fds[0], num + n, 1)) > 0 && num[n] != '\n') n++;
    num[n] = 0;
    close(fds[0]);
    setenv("DISPLAY", (std::string(":") + num).c_str(), 1);
    atexit(stopxserver);
}

void ensurewindow() {
    static bool open = false;
    if (open) return;
    open = true;
    ensuredisplay();
    if (!opengl_init("dvh4 draw bench", 320, 240, 32, 1, 1, 0)) {
        fprintf(stderr, "no window\n");
        exit(1);
    }
    InitSprites(datadir().c_str());
    InitPrint();
    ResetGlState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, xres, 0, yres, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

long finishallocations = 0;  // made by the renderer in finish(), left out of the counts

// Allocations per iteration, without those of the renderer's flushes between frames. What remains
// is made by the draw calls themselves: ours, or the GL driver's (Mesa flushes its vertex buffer
// when the bound texture or the matrix changes).
void countallocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before - finishallocations),
                                                  benchmark::Counter::kAvgIterations);
    finishallocations = 0;
}

// The frame's vertices go to the renderer outside the timed loop.
void finish(benchmark::State& state) {
    state.PauseTiming();
    const long before = allocations.load();
    glFinish();
    finishallocations += allocations.load() - before;
    state.ResumeTiming();
}

void BM_DrawSpriteCached(benchmark::State& state) {
    ensurewindow();
    DrawSprite(11, 0, 4, 10, 10, 8, 8);  // the texture exists from here on
    const long before = allocations.load();
    int i = 0;
    for (auto _ : state) {
        DrawSprite(11, 0, 4, static_cast<f32>(i % 300), 10, 8, 8);
        if (++i % 4096 == 0) finish(state);
    }
    countallocations(state, before);
}
BENCHMARK(BM_DrawSpriteCached);

// Two sprites in turn: every draw binds a texture.
void BM_DrawSpriteAlternating(benchmark::State& state) {
    ensurewindow();
    DrawSprite(2, 0, 4, 10, 10, 8, 8);
    DrawSprite(2, 1, 4, 10, 10, 8, 8);
    const long before = allocations.load();
    int i = 0;
    for (auto _ : state) {
        DrawSprite(2, i & 1, 4, static_cast<f32>(i % 300), 10, 8, 8);
        if (++i % 4096 == 0) finish(state);
    }
    countallocations(state, before);
}
BENCHMARK(BM_DrawSpriteAlternating);

void BM_DrawRotatedSprite(benchmark::State& state) {
    ensurewindow();
    DrawCSprite(11, 0, 4, 50, 50, 8, 8, 30);
    const long before = allocations.load();
    int i = 0;
    for (auto _ : state) {
        DrawCSprite(11, 0, 4, 50, 50, 8, 8, static_cast<f32>(i % 360));
        if (++i % 4096 == 0) finish(state);
    }
    countallocations(state, before);
}
BENCHMARK(BM_DrawRotatedSprite);

void BM_RenderTextCached(benchmark::State& state) {
    ensurewindow();
    const std::string font = datafile("guifont.ttf");
    RenderText(font.c_str(), 5, 5, 16, 0, 1, 1, 1, 1, "Cached text, drawn every frame");
    const long before = allocations.load();
    const int renders = tcrenders;
    int i = 0;
    for (auto _ : state) {
        RenderText(font.c_str(), 5, 5, 16, 0, 1, 1, 1, 1, "Cached text, drawn every frame");
        if (++i % 4096 == 0) finish(state);
    }
    countallocations(state, before);
    state.counters["renders"] = tcrenders - renders;
}
BENCHMARK(BM_RenderTextCached);

// The cache's hit path alone: font look-up, hash, probe, no GL.
void BM_TextWidthCached(benchmark::State& state) {
    ensurewindow();
    const std::string font = datafile("guifont.ttf");
    TextWidth(font.c_str(), 16, 0, "Cached text, measured every frame");
    const long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(TextWidth(font.c_str(), 16, 0, "Cached text, measured every frame"));
    countallocations(state, before);
}
BENCHMARK(BM_TextWidthCached);

}  // namespace

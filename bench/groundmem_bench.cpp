// The memory of a windowed game on the largest world (94 x 152): a new game started, the map of
// every plane looked at over its whole extent at the default and at the farthest zoom, the human's
// turn loop run for a while, the rest of the month played by the computer and special players and
// the month closed, then the main plane drawn again. Counters: the ground pictures held at the end
// and at most, the tile textures made, and the process's peak resident memory (VmHWM), which is
// why this is a program of its own: nothing else has run in it. DVH4_TILEBUDGET=bytes sets the
// tiles' budget; DVH4_MEMSTEPS=1 prints the resident memory after each plane's first frame and
// sweep.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/platform.h"
#include "base/switches.h"
#include "game/ai/aiturn.h"
#include "game/turnrules.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "gui/view.h"
#include "magic/independents.h"
#include "mapview/groundpic.h"
#include "mapview/mapdraw.h"
#include "mapview/tokens.h"
#include "scenes.h"
#include "ui/seams.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"

namespace {

// Kilobytes of the named line of /proc/self/status ("VmHWM", "VmRSS"); -1 when not found.
long statuskb(const char* name) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = strlen(name);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, name, n) == 0 && line[n] == ':') {
            kb = strtol(line + n + 1, nullptr, 10);
            break;
        }
    fclose(f);
    return kb;
}

i64 tilecount() {
    i64 n = 0;
    for (const auto& col : bgtiletex)
        for (u32 t : col) n += t != 0;
    return n;
}

i64 mostpictures = 0;

void frame() {
    glClear(GL_COLOR_BUFFER_BIT);
    drawmap(0, 16);
    drawmapchits(0, 16, 1);
    glFinish();
    mostpictures = std::max(mostpictures, groundpicturebytes());
}

// The plane in view swept from corner to corner at the zoom, a frame at every step.
void sweep(i32 p, f32 zoom) {
    viewzoom = zoom;
    const f32 stepx = 800.0f / zoom, stepy = 600.0f / zoom;
    for (f32 y = static_cast<f32>(plane[p].y); y < static_cast<f32>(plane[p].y + plane[p].h) + stepy; y += stepy)
        for (f32 x = static_cast<f32>(plane[p].x); x < static_cast<f32>(plane[p].x + plane[p].w) + stepx; x += stepx) {
            viewx = x;
            viewy = y;
            frame();
        }
}

void BM_windowedgamememory(benchmark::State& state) {
    if (!scenes::benchwindow()) {
        state.SkipWithError("no window");
        return;
    }
    scenes::newworld(94, 152, 12);
    switch_textonly = 0;
    controller[0] = CONTROLLER_HUMAN;
    global_autoselcom = 1;
    glViewport(0, 0, xres, yres);
    if (const char* b = getenv("DVH4_TILEBUDGET")) bgtilebudget = atoll(b);
    state.counters["rss_MB_newgame"] = static_cast<double>(statuskb("VmRSS")) / 1024.0;
    for (auto _ : state) {
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = 2;
        for (i32 p = highestplane; p >= 0; p--) {
            SetViewplane(p);
            Flat();
            if (getenv("DVH4_MEMSTEPS")) {
                frame();
                fprintf(stderr, "plane %d %dx%d: first frame rss %ld KB\n", p, plane[p].w, plane[p].h,
                        statuskb("VmRSS"));
            }
            sweep(p, 48);
            sweep(p, MINZOOM);
            if (getenv("DVH4_MEMSTEPS")) fprintf(stderr, "plane %d: swept rss %ld KB\n", p, statuskb("VmRSS"));
        }
        state.counters["tiles_after_views"] = static_cast<double>(tilecount());
        state.counters["rss_MB_views"] = static_cast<double>(statuskb("VmRSS")) / 1024.0;
        // The human's turn on the map screen, then everybody else's share of the month.
        switch_benchmark = 1;
        switch_benchmarktime = 1500;
        activeplayer = 0;
        runhumanplayer(0);
        switch_benchmark = 0;
        for (i32 p = 1; p < MAXPLAYERS; p++) {
            const i32 c = controller[p];
            if (c < 0 && c != CONTROLLER_BEATEN) continue;
            activeplayer = p;
            beforeturn(p, 0);
            if (c == CONTROLLER_COMPUTER)
                runaiplayer(p);
            else if (c == CONTROLLER_SPECIAL) {
                if (p == PLAYER_INFERNO)
                    runinfernoplayer(p);
                else if (p == PLAYER_HADES)
                    runhadesplayer(p);
                else
                    moveallindependents(p);
            }
            slotturnend(p);
        }
        gameturn++;
        aftergameturn();
        SetViewplane(0);
        Flat();
        viewzoom = 48;
        for (i32 k = 0; k < 10; k++) frame();
    }
    state.counters["pictures_MB_end"] = static_cast<double>(groundpicturebytes()) / 1e6;
    state.counters["pictures_MB_most"] = static_cast<double>(mostpictures) / 1e6;
    state.counters["tiles_end"] = static_cast<double>(tilecount());
    state.counters["tiles_MB_end"] = static_cast<double>(bgtilebytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(statuskb("VmHWM")) / 1024.0;
    state.counters["rss_MB_end"] = static_cast<double>(statuskb("VmRSS")) / 1024.0;
}
BENCHMARK(BM_windowedgamememory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The map screen during a human turn on the largest world (94 x 152): the turn's own loop run for
// a fixed time (the benchmark switches), with the panels, the commander list and the icon bar built
// every frame. Counters: CPU milliseconds a frame with no frame-time floor (as fast as frames come),
// and the share of one core the idle screen takes at the normal floor of 16 ms a frame.
#include <benchmark/benchmark.h>

#include <ctime>

#include "base/platform.h"
#include "base/switches.h"
#include "gui/gui.h"
#include "gui/mainevent.h"
#include "scenes.h"
#include "ui/seams.h"
#include "world/players.h"
#include "world/state.h"

namespace {

double cpuseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double wallseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool largestworld() {
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    if (!scenes::benchwindow()) return false;
    scenes::newworld(94, 152, 12);
    switch_textonly = 0;
    controller[0] = CONTROLLER_HUMAN;
    global_autoselcom = 1;
    made = 1;
    return true;
}

// Argument: the frame-time floor in ms (0: none).
void BM_humanturnframe(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    const i32 floor = global_minframetime;
    global_minframetime = static_cast<i32>(state.range(0));
    switch_benchmark = 1;
    switch_benchmarktime = 3000;
    activeplayer = 0;
    runhumanplayer(0);  // the ground picture and the tiles in view are made before timing
    double cpu = 0, wall = 0;
    i32 frames = 0;
    for (auto _ : state) {
        activeplayer = 0;
        const i32 f0 = framecount;
        const double c0 = cpuseconds(), w0 = wallseconds();
        runhumanplayer(0);
        cpu += cpuseconds() - c0;
        wall += wallseconds() - w0;
        frames += framecount - f0;
    }
    switch_benchmark = 0;
    global_minframetime = floor;
    state.counters["frames"] = frames;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? 1000 * cpu / frames : 0;
    state.counters["core_share"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_humanturnframe)->Arg(0)->Arg(16)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

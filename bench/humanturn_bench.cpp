// The map screen during a human turn on the largest world (94 x 152), at the default zoom with
// the panels, the commander box, the commander list and the icon bar, over the still nebula and
// with the GUI's borders as the program's start-up sets them up: the turn's own loop, fed by
// a player on a thread of its own who pushes SDL events as a person would and ends the turn with
// End Turn (y) once the measured span is over.
// - moving: the mouse travels over the map every frame and an arrow key scrolls the view now and
//   then; no frame-time floor, so every frame is a full frame (cpu_ms_per_frame, fps).
// - dragging: the middle button held, the mouse pulling the map to and fro: the view scrolls in
//   every frame.
// - idle: no input at the normal floor of 16 ms a frame, measured once the rest has set in
//   (core_share, the share of one core the screen takes).
// - explored: moving, with the whole world known and the land within 8 squares of the citadel
//   seen, as after months of play; the others show the first month, where most of the screen is
//   still unknown.
// CPU is the main thread's, which draws too (LP_NUM_THREADS=0), from a span that begins after the
// tiles in view were made. With DVH4_SHOTS naming a directory, the last frame of each case is
// saved there as humanturn-<case>.png. DVH4_KEEPNEBULA=0 draws the nebula in every frame instead
// of putting its kept picture back (for comparisons; nebula_kept is the share of frames put back,
// nebula_inmemory the share whose moving nebula was added up in memory under the composed map);
// DVH4_OWENEBULA=0 puts the kept picture back before the map instead of laying it under the
// composed map in memory.
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/platform.h"
#include "base/switches.h"
#include "capture.h"
#include "gui/gui.h"
#include "gui/guielements.h"
#include "gui/mainevent.h"
#include "gui/nebula.h"
#include "gui/view.h"
#include "mapview/groundpic.h"
#include "mapview/shownunit.h"
#include "scenes.h"
#include "shotpng.h"
#include "ui/messages.h"
#include "ui/seams.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"

namespace {

enum : int { MOVING = 0, DRAGGING = 1, IDLE = 2, EXPLORED = 3 };
const char* const CASENAME[] = {"moving", "dragging", "idle", "explored"};

double seconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

i32 framesnow() { return __atomic_load_n(&framecount, __ATOMIC_RELAXED); }
// The nebula's fade toward the colours of the player whose turn begins: it changes the picture in
// every frame until it ends (2 s of frame time, at most 50 ms a frame: 40 frames, some ten seconds
// at the idle screen's rest), and nothing can be kept while it runs.
bool fading() { return __atomic_load_n(&fadeneb, __ATOMIC_RELAXED) != 0; }

void push(SDL_Event e) {
    while (SDL_PushEvent(&e) != 0) usleep(1000);  // the queue is full: let the frames take some
}
void pushmotion(int x, int y, bool middle) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = middle ? SDL_BUTTON(2) : 0;
    push(e);
}
void pushbutton(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    push(e);
}
void pushkey(int sym, int unicode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    e.key.keysym.unicode = static_cast<Uint16>(unicode);
    push(e);
}

// Waits until a frame after the one numbered from has been swapped.
void nextframe(i32 from) {
    while (framesnow() == from) usleep(200);
}

bool largestworld() {
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    if (!scenes::benchwindow()) return false;
    // What the program's start-up does once its window is open: the GUI's borders and fonts, and
    // the nebula the map is drawn over.
    setguielements();
    InitGLStuff();
    while (!PrefetchNebula(0)) SLEEP(1);
    CreateNebulas();
    PrefetchNebula(1);
    if (const char* k = getenv("DVH4_KEEPNEBULA")) mainevent_keepnebula = atoi(k) != 0;
    if (const char* k = getenv("DVH4_OWENEBULA")) mainevent_owenebula = atoi(k) != 0;
    scenes::newworld(94, 152, 12);
    switch_textonly = 0;
    controller[0] = CONTROLLER_HUMAN;
    global_autoselcom = 1;
    deletemessages(0);  // the turn would open them first and wait for the player
    made = 1;
    return true;
}

// What one measured span saw.
struct span {
    double cpu = 0, wall = 0;
    i32 frames = 0, putback = 0;  // putback: frames whose nebula was put back from its kept picture
    i32 inmemory = 0;             // frames whose moving nebula was made in memory
};

// The player of one turn: waits warmup seconds and the end of the nebula's fade (at most 20 s),
// then plays the case for length seconds while the span is measured on the main thread's clock,
// then ends the turn.
void player(int kind, clockid_t maincpu, double warmup, double length, span* out) {
    // Over the map, clear of the panels on the right and the bars at the top (SDL's y is down).
    const int cx = 300, cy = 260;
    const double t0 = seconds(CLOCK_MONOTONIC);
    if (kind == DRAGGING) {
        pushmotion(cx, cy, false);
        pushbutton(2, true, cx, cy);
    }
    auto input = [&](i32 k) {
        if (kind == IDLE) return;
        const double a = 0.05 * k;
        if (kind == MOVING || kind == EXPLORED) {
            pushmotion(cx + static_cast<int>(220 * std::sin(a)), cy + static_cast<int>(150 * std::sin(0.7 * a)), false);
            // An arrow key held for 20 frames in every 60, right then left: the view scrolls now
            // and then and comes back, so that every run sees about the same part of the world.
            const int arrow = k / 60 % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT;
            if (k % 60 == 30) pushkey(arrow, 0, true);
            if (k % 60 == 50) pushkey(arrow, 0, false);
        } else {
            pushmotion(cx + static_cast<int>(150 * std::sin(a)), cy + static_cast<int>(60 * std::sin(0.5 * a)), true);
        }
    };
    i32 k = 0;
    auto warming = [&] {
        const double t = seconds(CLOCK_MONOTONIC) - t0;
        return t < warmup || (fading() && t < 20);
    };
    if (kind == IDLE) {
        while (warming()) usleep(50000);
    } else {
        while (warming()) {
            const i32 f = framesnow();
            input(k++);
            nextframe(f);
        }
    }
    const i32 f0 = framesnow(), putback0 = mainevent_nebulaputback, inmemory0 = mainevent_nebulainmemory;
    const double c0 = seconds(maincpu), w0 = seconds(CLOCK_MONOTONIC);
    if (kind == IDLE) {
        usleep(static_cast<useconds_t>(length * 1e6));
    } else {
        while (seconds(CLOCK_MONOTONIC) - w0 < length) {
            const i32 f = framesnow();
            input(k++);
            nextframe(f);
        }
    }
    out->putback = mainevent_nebulaputback - putback0;
    out->inmemory = mainevent_nebulainmemory - inmemory0;
    out->cpu = seconds(maincpu) - c0;
    out->wall = seconds(CLOCK_MONOTONIC) - w0;
    out->frames = framesnow() - f0;
    if (kind == DRAGGING) pushbutton(2, false, cx, cy);
    if (kind == MOVING || kind == EXPLORED) {  // an arrow key may be down: the next turn must not scroll on
        pushkey(SDLK_RIGHT, 0, false);
        pushkey(SDLK_LEFT, 0, false);
    }
    captureframes = getenv("DVH4_SHOTS") != nullptr;
    pushkey('y', 'y', true);
    pushkey('y', 'y', false);
}

void saveshot(const char* name) {
    captureframes = false;
    writeshot(getenv("DVH4_SHOTS"), std::string("humanturn-") + name);
}

// Argument: the case (MOVING, DRAGGING, IDLE).
void BM_humanturnframe(benchmark::State& state) {
    if (!largestworld()) {
        state.SkipWithError("no window");
        return;
    }
    const int kind = static_cast<int>(state.range(0));
    const i32 floor = global_minframetime;
    global_minframetime = kind == IDLE ? 16 : 0;
    std::vector<u8> known;
    if (kind == EXPLORED) {
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) {
                u8& k = square[x][y].knownby[0];
                known.push_back(k);
                k = std::abs(x - citadelx[0]) <= 8 && std::abs(y - citadely[0]) <= 8 ? 2 : 1;
            }
        clearbackground();
        clearmiucache();
    }
    clockid_t maincpu;
    pthread_getcpuclockid(pthread_self(), &maincpu);
    span total;
    for (auto _ : state) {
        // Each turn opens at the default zoom on the first commander, as a month's turn does.
        cult[0].zoom = 48;
        activeplayer = 0;
        span s;
        // The first 1.5 s make the ground picture and the tiles in view; the idle rest needs
        // 1.5 s without input before it sets in.
        std::thread t(player, kind, maincpu, 2.0, 3.0, &s);
        runhumanplayer(0);
        t.join();
        total.cpu += s.cpu, total.wall += s.wall, total.frames += s.frames, total.putback += s.putback;
        total.inmemory += s.inmemory;
    }
    saveshot(CASENAME[kind]);
    if (kind == EXPLORED) {
        size_t i = 0;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) square[x][y].knownby[0] = known[i++];
        clearbackground();
        clearmiucache();
    }
    global_minframetime = floor;
    activeplayer = -1;
    state.counters["frames"] = total.frames;
    state.counters["nebula_kept"] = total.frames > 0 ? static_cast<double>(total.putback) / total.frames : 0;
    state.counters["nebula_inmemory"] = total.frames > 0 ? static_cast<double>(total.inmemory) / total.frames : 0;
    state.counters["cpu_ms_per_frame"] = total.frames > 0 ? 1000 * total.cpu / total.frames : 0;
    state.counters["fps"] = total.wall > 0 ? total.frames / total.wall : 0;
    state.counters["core_share"] = total.wall > 0 ? total.cpu / total.wall : 0;
}
BENCHMARK(BM_humanturnframe)
    ->ArgName("case")
    ->Arg(MOVING)
    ->Arg(DRAGGING)
    ->Arg(IDLE)
    ->Arg(EXPLORED)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Main-plane creation: shaping the main world from the height board and assembling the planes.
#include "worldgen/mainplane.h"

#include <algorithm>
#include <condition_variable>
#ifdef __linux__
#include <sched.h>
#endif
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "world/squares.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/terrain.h"
#include "worldgen/agartha.h"
#include "worldgen/elemental.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/randboard.h"
#include "worldgen/sea.h"

i32 samplemainplane(i32 w, i32 h, const float* heights, float sealevel) {
    const i32 W = 8 * w, D = 8 * h;
    // The box of the land in the field's interior: the first and last rows with land, and between
    // them each row read only from its ends inwards as far as the columns found so far.
    i32 minx = W, maxx = -1, miny = D, maxy = -1;
    const auto land = [&](i32 bx, i32 by) { return heights[by * W + bx] > sealevel; };
    const auto rowhasland = [&](i32 by) {
        for (i32 bx = 1; bx < W - 1; bx++)
            if (land(bx, by)) return true;
        return false;
    };
    for (i32 by = 1; by < D - 1 && miny == D; by++)
        if (rowhasland(by)) miny = by;
    for (i32 by = D - 2; by >= miny && maxy == -1; by--)
        if (rowhasland(by)) maxy = by;
    for (i32 by = miny; by <= maxy; by++) {
        for (i32 bx = 1; bx < std::min(minx, W - 1); bx++)
            if (land(bx, by)) {
                minx = bx;
                break;
            }
        for (i32 bx = W - 2; bx > std::max(maxx, 0); bx--)
            if (land(bx, by)) {
                maxx = bx;
                break;
            }
    }
    if (minx >= maxx || miny >= maxy) {
        Dbg_printf("Map has no land, recreating\n");
        return 0;
    }

    // Cut the land out with a margin of four map squares and stretch it over the map.
    float fx = static_cast<float>(maxx - minx) / static_cast<float>(w);
    float fy = static_cast<float>(maxy - miny) / static_cast<float>(h);
    i32 x0 = std::clamp(static_cast<i32>(minx - 4.0 * fx), 0, W - 1);
    i32 x1 = std::clamp(static_cast<i32>(maxx + 4.0 * fx), 0, W - 1);
    i32 y0 = std::clamp(static_cast<i32>(miny - 4.0 * fy), 0, D - 1);
    i32 y1 = std::clamp(static_cast<i32>(maxy + 4.0 * fy), 0, D - 1);
    float sx = static_cast<float>(x1 - x0) / static_cast<float>(w);
    float sy = static_cast<float>(y1 - y0) / static_cast<float>(h);
    Dbg_printf("cutout: x %d-%d  z %d-%d  (%f*%f)\n", x0, x1, y0, y1, sx, sy);
    // Each square takes the height at the centre of its share of the cut-out.
    for (i32 y = 0; y < h; y++) {
        i32 by = std::clamp(static_cast<i32>(static_cast<float>(sy * y + y0) + sy * 0.5), 0, D - 1);
        for (i32 x = 0; x < w; x++) {
            i32 bx = std::clamp(static_cast<i32>(static_cast<float>(sx * x + x0) + sx * 0.5), 0, W - 1);
            if (heights[by * W + bx] < sealevel) putterrain(x, y, TERR_SHALLOWSEA);
        }
    }
    return 1;
}

i32 acceptmainplane(i32 w, i32 h) {
    Dbg_printf("addwater\n");
    for (i32 y = 0; y < h; y++)
        for (i32 x = 0; x < w; x++)
            if (x <= 1 || y <= 1 || x >= w - 2 || y >= h - 2) putterrain(x, y, TERR_SHALLOWSEA);
    removesmallislands();

    float share = mapseapart();
    if (share < 0.4 || share > 0.65) {
        Dbg_printf("Map has a bad amount of sea (%f), recreating\n", share);
        return 0;
    }
    if (issea(w / 2, h / 2) || issea(w / 2 - 3, h / 2) || issea(w / 2 + 3, h / 2)) {
        Dbg_printf("Map center is sea, recreating\n");
        return 0;
    }
    return 1;
}

i32 mainplaneattempts = 0;

// The processors this process may run on (a process held to one core by its affinity gets the
// plain loop, where workers would only take turns with it), or the machine's where that is unknown.
static i32 usableprocessors() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<i32>(std::thread::hardware_concurrency());
}

i32 worldgenthreads = IMAX(1, IMIN(4, usableprocessors()));

// Boards of more cells than this are built at most this many ahead of the attempt being checked: a
// board the loop drops costs its whole time, and beyond the dialog's sizes that is tens of ms.
static constexpr i64 BIGBOARD = 500000;
static constexpr i32 BIGBOARDAHEAD = 2;

namespace {

// The height board every attempt asks for: 8 x 8 cells a square.
heightsetup mainboard(i32 w, i32 h) {
    const i32 W = 8 * w, D = 8 * h;
    return {W, D, 100.0f, 0.3f, (W * D) / 200, 0.2f, 1, 0.35f, true};
}

// Puts the map back for the next attempt. A rejected attempt has changed nothing but the terrain of
// the w x h map, so putting that back to Plain leaves the grid as a full reset would.
void startattempt(i32 w, i32 h) {
    if (mainplaneattempts++ == 0) {
        resetterrain();
    } else {
        for (i32 x = 0; x < w; x++)
            for (i32 y = 0; y < h; y++) square[x][y].tnr = TERR_PLAIN;
    }
    clearmapmarks();
}

// One attempt with its board built here, on the one board, into heights (made on first use: every
// attempt fills the whole field, so one block serves them all).
bool plainattempt(i32 w, i32 h, float*& heights) {
    startattempt(w, h);
    const heightsetup s = mainboard(w, h);
    if (!heights) heights = static_cast<float*>(mymalloc(static_cast<i32>(sizeof(float)) * s.width * s.depth));
    float sealevel = 0.0f;
    Dbg_printf("CRH\n");
    CreateRandomHeights(s.width, s.depth, heights, s.midlevel, s.amplitude, s.bonushills, s.bonusscale, s.flags,
                        s.seashare, &sealevel, nullptr, nullptr);
    return samplemainplane(w, h, heights, sealevel) && acceptmainplane(w, h);
}

// The next attempts' boards built ahead on worker threads while the loop checks them in order. Each
// attempt's generator states at its start follow from the one before without building it
// (heightboarddraws), so a worker takes the next attempt, its start states, and moves the states on
// for the one after. Attempts next .. next + ahead - 1 may be in hand; attempt a uses slot a % ahead.
struct aheadboards {
    i32 ahead;
    std::vector<heightboard> slots;
    std::vector<randtabstate> tablestart;  // per slot, its attempt's start states
    std::vector<sysrandstate> sysstart;
    std::vector<i32> built;  // per slot, the attempt whose board is finished there, or 0
    std::mutex lock;
    std::condition_variable changed;
    i32 next;            // the attempt the loop checks next
    i32 given;           // the first attempt no builder has taken
    randtabstate table;  // the start states of attempt given
    sysrandstate sys;
    std::atomic<bool> stop{false};
    std::vector<std::thread> crew;

    aheadboards(const heightsetup& s, i32 slotcount, i32 first)
        : ahead(slotcount),
          slots(static_cast<size_t>(slotcount)),
          tablestart(slots.size()),
          sysstart(slots.size()),
          built(slots.size(), 0),
          next(first),
          given(first),
          table(randnow()),
          sys(sysrand) {
        for (heightboard& b : slots) {
            makeheightboard(b, s);
            b.stop = &stop;
        }
    }
    // Every worker is stopped and joined, and the memory freed, however the loop ends.
    ~aheadboards() {
        {
            std::lock_guard<std::mutex> hold(lock);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& t : crew) t.join();
        for (heightboard& b : slots) freeheightboard(b);
    }

    // Under the lock: gives the next attempt to the caller, with its start states.
    heightboard& take(i32& attempt) {
        attempt = given++;
        const size_t k = static_cast<size_t>(attempt % ahead);
        heightboard& b = slots[k];
        built[k] = 0;
        tablestart[k] = b.table = table;
        sysstart[k] = b.sys = sys;
        heightboarddraws(b.setup, table, sys);
        return b;
    }
    void build(std::unique_lock<std::mutex>& held) {
        i32 attempt = 0;
        heightboard& b = take(attempt);
        held.unlock();
        buildheightboard(b);
        held.lock();
        if (b.finished) built[static_cast<size_t>(attempt % ahead)] = attempt;
        changed.notify_all();
    }
    void work() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            changed.wait(held, [&] { return stop || given < next + ahead; });
            if (stop) return;
            build(held);
        }
    }
    // The board of attempt next, built by a worker or, when none has taken it yet, here.
    heightboard& wait() {
        std::unique_lock<std::mutex> held(lock);
        const size_t k = static_cast<size_t>(next % ahead);
        while (built[k] != next) {
            if (given == next)
                build(held);
            else
                changed.wait(held);
        }
        return slots[k];
    }
    void checked() {
        {
            std::lock_guard<std::mutex> hold(lock);
            next++;
        }
        changed.notify_all();
    }
};

// The attempts after the first, until one passes, with the boards built ahead by threads - 1 workers
// (fewer for big boards). The loop prints and checks each attempt as plainattempt would, and leaves
// both generators where the accepted board left them; the boards past it are dropped unseen.
void shapeahead(i32 w, i32 h, i32 threads) {
    const heightsetup s = mainboard(w, h);
    i32 ahead = threads;
    if (static_cast<i64>(s.width) * s.depth > BIGBOARD) ahead = IMIN(ahead, BIGBOARDAHEAD);
    aheadboards boards(s, ahead, mainplaneattempts + 1);
    for (i32 k = 0; k < ahead - 1; k++) {
        try {
            boards.crew.emplace_back([&boards] { boards.work(); });
        } catch (const std::system_error&) {
            break;  // fewer workers: the loop builds what none has taken
        }
    }
    randtabstate table = randnow();
    sysrandstate sys = sysrand;
    for (;;) {
        const heightboard& b = boards.wait();
        const size_t k = static_cast<size_t>(boards.next % ahead);
        bug2(!(boards.tablestart[k] == table) || !(boards.sysstart[k] == sys), "createrandommap: board out of step");
        table = b.table;
        sys = b.sys;
        startattempt(w, h);
        Dbg_printf("CRH\n");
        checkallmymemory();
        logheightboard(b);
        if (samplemainplane(w, h, b.cells, b.sealevel) && acceptmainplane(w, h)) break;
        boards.checked();
    }
    randset(table);
    sysrand = sys;
}

}  // namespace

void createrandommap() {
    const i32 w = worldxsize, h = worldysize;
    Dbg_printf("createrandommap\n");
    highestplane = -1;
    bug2(addplane("Orvande", w, h) != PLANE_ORVANDE, "bad orvande");

    // Each attempt draws afresh, so the loop ends as soon as one shape passes. The first is built
    // here alone (many worlds need no second); after a rejection the next boards are built ahead on
    // other threads, unless the debug level prints the sea level's steps, which only the one board
    // prints.
    float* heights = nullptr;
    mainplaneattempts = 0;
    bool accepted = plainattempt(w, h, heights);
    const i32 threads = dbglevel >= 2 ? 1 : worldgenthreads;
    if (!accepted && threads > 1) {
        shapeahead(w, h, threads);
    } else {
        while (!accepted) accepted = plainattempt(w, h, heights);
    }
    myfree(heights);
    makemainterrain();

    terrain2ground(PLANE_ORVANDE, -1);
    enlargeplane(PLANE_ORVANDE, 4, 4, 2, 2, TERR_DEEPSEA);
    enlargeplane(PLANE_ORVANDE, 4, 4, 2, 2, TERR_VOID);
    terrain2ground(PLANE_ORVANDE, TERR_DEEPSEA);
    terrain2ground(PLANE_ORVANDE, TERR_VOID);
    addagarthaplane();
    terrain2ground(PLANE_AGARTHA, -1);
    addinfernalplane();
    terrain2ground(PLANE_INFERNO, -1);
    adddeathrealm();
    terrain2ground(PLANE_HADES, -1);
    addelementalplane();
    terrain2ground(PLANE_ELEMENTAL, -1);
    addvoidplane();
    terrain2ground(PLANE_VOID, -1);
}

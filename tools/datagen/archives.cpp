// The archive table and the generator step that builds the 36 archives on worker threads.
#include "archives.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/short.h"
#include "datagen.h"

// Ties archive numbers to file names and builders, and builds the files in parallel. gen_archives
// starts a pool of threads that draw table indices from one shared counter; a thread fills a
// tcsarchive of its own, pads it and writes it, so only the counter and the failure count are
// shared here. A row's position is the number handed to its builder, so moving a row changes what
// build_army is told. The sprite helpers are what the builders use to fill an archive by number.
const archivedef archivedefs[ARCHIVE_COUNT] = {
    /*  0 */ {"guistuff.trs", build_guistuff},
    /*  1 */ {"mapstuff.trs", build_mapstuff},
    /*  2 */ {"item.trs", build_item},
    /*  3 */ {"blast.trs", build_blast},
    /*  4 */ {"tree.trs", build_tree},
    /*  5 */ {"build.trs", build_build},
    /*  6 */ {"ship.trs", build_ship},
    /*  7 */ {"debris.trs", build_debris},
    /*  8 */ {"flag.trs", build_flag},
    /*  9 */ {"bullets.trs", build_bullets},
    /* 10 */ {"res.trs", build_res},
    /* 11 */ {"army.trs", build_army},
    /* 12 */ {"army2.trs", build_army},
    /* 13 */ {"army3.trs", build_army},
    /* 14 */ {"army4.trs", build_army},
    /* 15 */ {"army5.trs", build_army},
    /* 16 */ {"army6.trs", build_army},
    /* 17 */ {"army7.trs", build_army},
    /* 18 */ {"army8.trs", build_army},
    /* 19 */ {"army9.trs", build_army},
    /* 20 */ {"army10.trs", build_army},
    /* 21 */ {"army11.trs", build_army},
    /* 22 */ {"army12.trs", build_army},
    /* 23 */ {"army13.trs", build_army},
    /* 24 */ {"army14.trs", build_army},
    /* 25 */ {"army15.trs", build_army},
    /* 26 */ {"mineral.trs", build_mineral},
    /* 27 */ {"misc.trs", build_misc},
    /* 28 */ {"misc2.trs", build_misc2},
    /* 29 */ {"unit1.trs", build_unit1},
    /* 30 */ {"trade1.trs", build_trade1},
    /* 31 */ {"weapon.trs", build_weapon},
    /* 32 */ {"terrain.trs", build_terrain},
    /* 33 */ {"monster.trs", build_monster},
    /* 34 */ {"ground.trs", build_ground},
    /* 35 */ {"walls.trs", build_walls},
};

// Sized 1x1 rather than 0x0, with one value in px to match w * h.
tcssprite blanksprite() {
    tcssprite s;
    s.w = s.h = 1;
    s.px = {0};
    return s;
}

// Only grows the archive; one that already holds n sprites or more is left as it is.
void reservesprites(tcsarchive& a, int n) {
    while (static_cast<int>(a.sprites.size()) < n) a.sprites.push_back(blanksprite());
}

// With 3 sprites present and nr 5, slots 3 and 4 become blanks and slot 5 takes s. nr must not be
// negative.
void putsprite(tcsarchive& a, int nr, tcssprite s) {
    reservesprites(a, nr + 1);
    a.sprites[static_cast<size_t>(nr)] = std::move(s);
}

int gen_archives(const char* outdir) {
    std::atomic<int> next{0}, failed{0};
    auto worker = [&] {
        // The atomic increment gives an index to one thread only; drawing ARCHIVE_COUNT or more
        // ends the thread.
        for (int i = next++; i < ARCHIVE_COUNT; i = next++) {
            tcsarchive a;
            archivedefs[i].build(a, i);
            reservesprites(a, 1);  // every archive has a sprite 0: the loaders fetch it
            std::string path = std::string(outdir) + "/" + archivedefs[i].file;
            if (!tcs_write(a, path.c_str())) {
                fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
                failed++;
            }
        }
    };
    unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, and a pool of none would build
    // nothing.
    n = n < 1 ? 1 : n > 16 ? 16 : n;
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; k++) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    // Read after the joins, when the count is final.
    return failed == 0 ? 1 : 0;
}

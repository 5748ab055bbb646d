// The archive table and the generator step that builds the 36 archives on worker threads.
#include "archives.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/short.h"
#include "datagen.h"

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

tcssprite blanksprite() {
    tcssprite s;
    s.w = s.h = 1;
    s.px = {0};
    return s;
}

void reservesprites(tcsarchive& a, int n) {
    while (static_cast<int>(a.sprites.size()) < n) a.sprites.push_back(blanksprite());
}

void putsprite(tcsarchive& a, int nr, tcssprite s) {
    reservesprites(a, nr + 1);
    a.sprites[static_cast<size_t>(nr)] = std::move(s);
}

void paintlater(tcsarchive& a, int nr, std::function<tcssprite()> paint) {
    reservesprites(a, nr + 1);
    a.later.emplace_back(nr, std::move(paint));
}

namespace {

// Runs job(0) .. job(n - 1) on a pool of worker threads, each index once.
template <typename F>
void onpool(int n, F job) {
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < n; i = next++) job(i);
    };
    unsigned k = std::thread::hardware_concurrency();
    k = k < 1 ? 1 : k > 16 ? 16 : k;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < k; t++) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
}

}  // namespace

// Three rounds on the pool: every builder, then every sprite a builder left to paint later (the
// monster, item and terrain archives hold thousands), then the files.
int gen_archives(const char* outdir) {
    std::vector<tcsarchive> archives(ARCHIVE_COUNT);
    onpool(ARCHIVE_COUNT, [&](int i) {
        archivedefs[i].build(archives[static_cast<size_t>(i)], i);
        reservesprites(archives[static_cast<size_t>(i)], 1);  // every archive has a sprite 0: the loaders fetch it
    });
    struct job {
        tcsarchive* a;
        std::int32_t nr;
        std::function<tcssprite()>* paint;
    };
    std::vector<job> jobs;
    for (tcsarchive& a : archives) {
        std::vector<bool> taken(a.sprites.size(), false);
        for (size_t k = a.later.size(); k-- > 0;) {  // the last request for a number wins
            std::int32_t nr = a.later[k].first;
            if (taken[static_cast<size_t>(nr)]) continue;
            taken[static_cast<size_t>(nr)] = true;
            jobs.push_back({&a, nr, &a.later[k].second});
        }
    }
    onpool(static_cast<int>(jobs.size()), [&](int i) {
        job& j = jobs[static_cast<size_t>(i)];
        j.a->sprites[static_cast<size_t>(j.nr)] = (*j.paint)();
    });
    std::atomic<int> failed{0};
    onpool(ARCHIVE_COUNT, [&](int i) {
        std::string path = std::string(outdir) + "/" + archivedefs[i].file;
        if (!tcs_write(archives[static_cast<size_t>(i)], path.c_str())) {
            fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
            failed++;
        }
    });
    return failed == 0 ? 1 : 0;
}

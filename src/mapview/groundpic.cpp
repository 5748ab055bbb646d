// The ground-picture state of the planes, the seasonal ground pass, the rebuild check and the
// painting of a picture from the weight maps on worker threads.
#include "mapview/groundpic.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/dbg.h"
#include "base/heap.h"
#include "base/image.h"
#include "base/maths.h"
#include "base/platform.h"
#include "base/switches.h"
#include "base/threads.h"
#include "mapview/groundpages.h"
#include "mapview/mapcomp.h"
#include "world/ground.h"
#include "world/planes.h"
#include "world/square.h"
#include "world/temperature.h"
#include "world/terrain.h"

// Keeps the ground tiles, and sometimes a whole painted picture, in step with the squares'
// grounds. maybeupdatebg comes first for the plane in view: it trims old tiles, drops the plane's
// tiles if bgaltered is set, gives back what other planes hold, then loads the painting data and
// records the grounds in oldground. paintbgpicture builds on that state, shares the rows among
// worker threads and flushes the tiles afterwards. Tile ids, edges and stamps are indexed by world
// square, and bgtilebytes has to follow each tile dropped.
i64 bgpicceiling = 80000000;
i32 bgpicscale[PICPLANES] = {1, 1, 1, 1, 1, 1};
u8* bgmapdata[PICPLANES];
i32 bgpicdim[PICPLANES][2];
// Becomes 1 once a plane is set up for drawing, even while bgmapdata is still null.
i32 bgpiccreated[PICPLANES];
i32 oldground[MAXWORLDX][MAXWORLDY];
// 0 means no tile, which works because makegroundtile never returns 0.
u32 bgtiletex[MAXWORLDX][MAXWORLDY];
u8 bgtileedge[MAXWORLDX][MAXWORLDY];
u32 bgtilestamp[MAXWORLDX][MAXWORLDY];
u32 bgframe = 0;
i64 bgtilebytes = 0;
// A soft limit: tiles stamped in the current or previous frame stay even above it.
i64 bgtilebudget = 8000000;
i32 bgmapw = 0, bgmaph = 0;

namespace {

bool planeok(i32 pl) { return pl >= 0 && pl < PICPLANES && pl < MAXPLANES; }

void freepicture(i32 pl) {
    if (bgmapdata[pl]) myfree(bgmapdata[pl]);
    bgmapdata[pl] = nullptr;
}

}  // namespace

// Overwrites pointers and tile ids without freeing them, so it belongs before anything is held;
// clearbackground is the one that gives memory back.
void initbackground() {
    for (u8*& m : grpixdata) m = nullptr;
    for (i32 p = 0; p < PICPLANES; p++) {
        bgpiccreated[p] = 0;
        bgpicdim[p][0] = bgpicdim[p][1] = 0;
        bgmapdata[p] = nullptr;
        bgaltered[p] = 0;
    }
    std::memset(bgtiletex, 0, sizeof bgtiletex);
    std::memset(bgtileedge, 0, sizeof bgtileedge);
    bgtilebytes = 0;
    // No ground on the map is -1, so validateground reports a plane as altered until maybeupdatebg
    // has recorded its real grounds.
    for (auto& col : oldground) std::fill(std::begin(col), std::end(col), -1);
    resetfractcache();
}

void clearbackground() {
    FlushBackground(-1);
    for (i32 p = 0; p < PICPLANES; p++) {
        bgpiccreated[p] = 0;
        bgpicdim[p][0] = bgpicdim[p][1] = 0;
        freepicture(p);
    }
}

void flushbackgroundtex(i32 x, i32 y) {
    if (x < 0 || y < 0 || x >= MAXWORLDX || y >= MAXWORLDY) return;
    // Done before the test for a tile, so that a square without one is forgotten too.
    compforgetsquare(x, y);
    if (bgtiletex[x][y] == 0) return;
    releasegroundtile(bgtiletex[x][y]);
    bgtiletex[x][y] = 0;
    // The edge gives the size to subtract, so it may be cleared only after this.
    bgtilebytes -= tilebytes(bgtileedge[x][y]);
    bgtileedge[x][y] = 0;
}

void trimbackgroundtiles(i32 pl) {
    if (bgtilebytes <= bgtilebudget || !planeok(pl)) return;
    const planerec& p = plane[pl];
    // maybeupdatebg has already advanced bgframe: in frame 10 a tile stamped 9 stays and one
    // stamped 8 goes.
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++)
            if (bgtiletex[x][y] && bgtilestamp[x][y] + 1 < bgframe) flushbackgroundtex(x, y);
}

// A negative plane means the whole world array, whatever the planes' rectangles are; another
// number out of range does nothing.
void FlushBackground(i32 pl) {
    if (pl < 0) {
        for (i32 x = 0; x < MAXWORLDX; x++)
            for (i32 y = 0; y < MAXWORLDY; y++) flushbackgroundtex(x, y);
        return;
    }
    if (!planeok(pl)) return;
    const planerec& p = plane[pl];
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++) flushbackgroundtex(x, y);
}

// Compares with the grounds of the last setup and stops at the first difference, since one is
// enough to have the whole plane rebuilt.
void validateground(i32 pl) {
    if (!planeok(pl)) return;
    const planerec& p = plane[pl];
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++)
            if (oldground[x][y] != getground(x, y)) {
                bgaltered[pl] = 1;
                Dbg_printf("validateground: plane %d altered\n", pl);
                return;
            }
}

// A temperature of exactly 0 counts as cold: ground 0 then turns to 6, and back to 0 once it is
// above 0. River terrain overrides this with 9 or 10 by terrain alone; ground 9 or 10 without such
// terrain follows the temperature. putground marks a plane just for real changes, so a pass that
// alters nothing costs no rebuild.
void updateground() {
    for (i32 x = 0; x < worldxsize; x++)
        for (i32 y = 0; y < worldysize; y++) {
            const i32 t = getterrain(x, y);
            const i32 g = getground(x, y);
            const bool warm = gettemperature(x, y) > 0;
            if (g == 0 && !warm) putground(x, y, 6);
            if (g == 6 && warm) putground(x, y, 0);
            if (t == TERR_FROZENRIVER)
                putground(x, y, 10);
            else if (t == TERR_RIVER)
                putground(x, y, 9);
            else if (g == 9 || g == 10)
                putground(x, y, warm ? 9 : 10);
        }
}

i64 groundpicturebytes() {
    i64 n = 0;
    // The pointer decides, because bgpicdim is also filled in for a plane that has tiles but no
    // picture.
    for (i32 p = 0; p < PICPLANES; p++)
        if (bgmapdata[p]) n += static_cast<i64>(bgpicdim[p][0]) * bgpicdim[p][1] * 4;
    return n;
}

// ---- painting

namespace {

// The job the workers share, guarded by rowdatasem.
i32 rowdata_y = 0, rowdata_maxy = -1, rowdata_planenr = 0, rowdata_activethreads = 0;
// One post of gotrowwork lets one worker claim a band, rowworkfin wakes the waiting drawallgrpix,
// and rowdatasem starts at 1 and serves as the lock.
SDL_semaphore* gotrowwork = nullptr;
SDL_semaphore* rowworkfin = nullptr;
SDL_semaphore* rowdatasem = nullptr;
bool threadsstarted = false;
bool threadsfailed = false;
constexpr i32 BANDROWS = 128;

// Each worker claims a band and passes the wake-up on if rows remain. With rowdata_maxy 299 the
// bands are 0-127, 128-255 and 256-299; the third posts nothing, as 256 + 128 is past the end.
int bgdrawrowthread(void*) {
    for (;;) {
        waitsem(gotrowwork);
        waitsem(rowdatasem);
        const i32 y0 = rowdata_y;
        rowdata_y += BANDROWS;
        if (y0 + BANDROWS <= rowdata_maxy) postsem(gotrowwork);  // another band remains
        const i32 pl = rowdata_planenr, maxy = rowdata_maxy;
        // Counted under the same lock as the claim; otherwise another worker could see no one
        // active and report the end while this band is still unpainted.
        rowdata_activethreads++;
        postsem(rowdatasem);
        if (y0 >= 0 && y0 <= maxy) drawgrpixrows(pl, y0, std::min(y0 + BANDROWS - 1, maxy));
        waitsem(rowdatasem);
        rowdata_activethreads--;
        // True just once a job: after the last band is claimed the count can only fall, and it
        // reaches zero with the last worker.
        if (rowdata_activethreads < 1 && rowdata_y > rowdata_maxy) postsem(rowworkfin);
        postsem(rowdatasem);
    }
    return 0;
}

// The workers, made on the first threaded build and kept for the run; false when they could not
// be made (the build then paints on the calling thread).
bool startworkers() {
    // Both outcomes are remembered, so a failure is not tried again.
    if (threadsstarted) return true;
    if (threadsfailed) return false;
    i32 n = NbrOfCpus();
    if (n <= 1) n = 2;
    if (n > 64) n = 64;
    Dbg_printf("Creating %d drawBG threads\n", n);
    gotrowwork = createsem(0);
    rowworkfin = createsem(0);
    rowdatasem = createsem(1);
    if (!gotrowwork || !rowworkfin || !rowdatasem) {
        threadsfailed = true;
        return false;
    }
    i32 made = 0;
    // Fewer threads than asked for will do, since even one worker can take all the bands in turn.
    for (i32 i = 0; i < n; i++)
        if (createthread(bgdrawrowthread, nullptr)) made++;
    if (made == 0) {
        threadsfailed = true;
        return false;
    }
    threadsstarted = true;
    return true;
}

}  // namespace

// Returns when all bands are done. The picture must be allocated and bgpicscale set beforehand,
// because the workers read both without a lock.
void drawallgrpix(i32 pl) {
    const i32 rows = GROUNDPIX * plane[pl].h;
    if (switch_nothread || !startworkers()) {
        drawgrpixrows(pl, 0, rows - 1);
        return;
    }
    Dbg_printf("drawallgrpix plane %d, %d*%d\n", pl, grpixw, grpixh);
    waitsem(rowdatasem);
    rowdata_y = 0;
    rowdata_planenr = pl;
    rowdata_maxy = rows - 1;
    postsem(rowdatasem);
    // Posted after the job is complete, and just once; the workers wake each other from there.
    postsem(gotrowwork);
    Dbg_printf("drawallgrpix waiting for drawBG threads to finish\n");
    waitsem(rowworkfin);
    Dbg_printf("drawallgrpix finished\n");
}

void drawgrpixrows(i32 pl, i32 y0, i32 y1) {
    const planerec& p = plane[pl];
    const i32 w = GROUNDPIX * p.w, h = GROUNDPIX * p.h;
    const i32 scale = bgpicscale[pl] == 2 ? 2 : 1, keptw = w / scale, kepth = h / scale;
    u8* pic = bgmapdata[pl];
    // Each worker weighs and paints a square at a time, then keeps the rows asked for: as they
    // are, or at half size each 2 x 2 block as its rounded mean.
    thread_local squareweights sw;
    // Scratch space for each thread, so workers painting at the same time don't overwrite each
    // other's square.
    thread_local u8 block[GROUNDPIX * GROUNDPIX * 4];
    const i32 top = GROUNDPIX * p.y;
    y0 = std::max(y0, top);
    y1 = std::min(y1, top + h - 1);
    for (i32 sy = y0 / GROUNDPIX; sy <= y1 / GROUNDPIX; sy++)
        for (i32 sx = p.x; sx < p.x + p.w; sx++) {
            squaregrpix(pl, sx, sy, sw);
            paintgrsquare(pl, sx, sy, sw, block);
            const i32 c0 = GROUNDPIX * (sx - p.x);
            for (i32 r = 0; r < GROUNDPIX; r += scale) {
                const i32 py = GROUNDPIX * sy + r;
                // A square cut by a band's edge is painted by both workers, and each keeps only
                // the rows of its own band.
                if (py < y0 || py > y1) continue;
                const u8* a = block + static_cast<size_t>(r) * GROUNDPIX * 4;
                if (scale == 1) {
                    u8* row = pic + static_cast<size_t>(py - top) * static_cast<size_t>(w) * 4;
                    std::memcpy(row + static_cast<size_t>(c0) * 4, a, GROUNDPIX * 4);
                    continue;
                }
                // Two source rows and columns go to one kept pixel; the minimum holds the row
                // inside the picture.
                u8* kept = pic +
                           static_cast<size_t>(std::min((py - top) / 2, kepth - 1)) * static_cast<size_t>(keptw) * 4 +
                           static_cast<size_t>(c0 / 2) * 4;
                const u8* b = a + GROUNDPIX * 4;
                for (i32 c = 0; c < GROUNDPIX / 2; c++)
                    for (i32 k = 0; k < 4; k++) {
                        // Two source pixels take 8 bytes, so i + 4 is the right-hand neighbour and
                        // b the row below. Adding 2 rounds the mean: 1, 2, 2, 2 gives 9 / 4 = 2,
                        // not 1.
                        const size_t i = static_cast<size_t>(c) * 8 + static_cast<size_t>(k);
                        kept[static_cast<size_t>(c) * 4 + static_cast<size_t>(k)] =
                            static_cast<u8>((a[i] + a[i + 4] + b[i] + b[i + 4] + 2) / 4);
                    }
            }
        }
}

void maybeupdatebg(i32 pl) {
    if (!planeok(pl) || pl > highestplane) return;
    bgframe++;
    trimbackgroundtiles(pl);
    if (bgaltered[pl] > 0) {
        FlushBackground(pl);
        bgaltered[pl] = 0;
        // Makes the call run on to the setup below instead of returning early.
        bgpiccreated[pl] = 0;
    }
    // Only the plane in view keeps tiles (and a picture, when one was painted): the others are
    // made again when next shown, so the largest world's six planes are never held at once.
    for (i32 q = 0; q < PICPLANES; q++)
        if (q != pl && (bgmapdata[q] || bgpiccreated[q])) {
            FlushBackground(q);
            freepicture(q);
            bgpiccreated[q] = 0;
            bgpicdim[q][0] = bgpicdim[q][1] = 0;
        }
    if (bgpiccreated[pl] >= 1) return;
    // The tiles in view are painted square by square when first drawn (drawbgpart), from the
    // grounds as they are now; a whole picture would take 16 MB for every 1,000 squares.
    Dbg_printf("createbgpic pn%d (Time %u)\n", pl, Timer());
    activeplane = pl;
    freepicture(pl);
    fillfractcache();
    loadbgdata();
    const planerec& p = plane[pl];
    bgpicscale[pl] = 1;
    bgaltered[pl] = 0;
    bgpicdim[pl][0] = GROUNDPIX * p.w;
    bgpicdim[pl][1] = GROUNDPIX * p.h;
    bgpiccreated[pl] = 1;
    // The snapshot that validateground compares with later.
    for (i32 x = p.x; x < p.x + p.w; x++)
        for (i32 y = p.y; y < p.y + p.h; y++) oldground[x][y] = getground(x, y);
    Dbg_printf("done (Time %u)\n", Timer());
}

void paintbgpicture(i32 pl) {
    if (!planeok(pl) || pl > highestplane) return;
    // Brings in the painting data and frees other planes' pictures before this one is allocated;
    // it also counts as a frame for the tile stamps.
    maybeupdatebg(pl);
    Dbg_printf("createbgpic plane %d\n", pl);
    freepicture(pl);
    const planerec& p = plane[pl];
    // Computed in 64 bits and at full size: above bgpicceiling both edges are halved, leaving a
    // quarter of the bytes.
    const i64 full = static_cast<i64>(GROUNDPIX) * GROUNDPIX * 4 * p.w * p.h;
    bgpicscale[pl] = full > bgpicceiling ? 2 : 1;
    bgmaph = GROUNDPIX * p.h / bgpicscale[pl];
    bgmapw = GROUNDPIX * p.w / bgpicscale[pl];
    bgmapdata[pl] = static_cast<u8*>(mymalloc(bgmapw * bgmaph * 4));
    Dbg_printf("draw background squares (Time %u)\n", Timer());
    drawallgrpix(pl);
    Dbg_printf("mirroring (Time %u)\n", Timer());
    // Reverses the order of the rows, so it has to wait until all workers have finished writing.
    ymirror32(bgmapdata[pl], bgmapw, bgmaph);
    bgpicdim[pl][0] = bgmapw;
    bgpicdim[pl][1] = bgmaph;
    FlushBackground(pl);  // tiles are cut from the picture from now on
    Dbg_printf("done (Time %u)\n", Timer());
}

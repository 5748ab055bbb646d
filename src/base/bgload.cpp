// Background loader: the job table, its loader threads, and the texture made from a loaded image.
#include "base/bgload.h"

#include <cstring>

#include "base/image.h"
#include "base/rgba.h"
#include "base/sgi.h"
#include "base/texture.h"
#include "base/threads.h"

// Runs image loading and SGI saving on worker threads, with one shared job table between them and
// the callers. A caller's request either posts a job or polls an earlier one; a worker woken by
// sem_nofwork claims a posted slot, does the slow work without holding the table, and stores the
// result for a later poll to collect. All use of the slots happens under sem_data, so bgload_init
// must have created the semaphores before the first request.
workrec work[BGLOAD_SLOTS];
i32 highestwork = -1;
SDL_semaphore* sem_data = nullptr;
SDL_semaphore* sem_nofwork = nullptr;
SDL_Thread* thrid[BGLOAD_MAXTHREADS];
i32 bgload_reclaimms = 1000;

namespace {

bool setup = false;
u32 doneseq = 0;  // guarded by sem_data

// A slot for a new job: a free one, else the oldest done job left uncollected for too long (its
// pixels are given back, logged); -1 when every slot is busy or recently done.
i32 freeslot() {
    // The caller must hold sem_data. Slots above highestwork have not been used yet.
    for (i32 i = 0; i < BGLOAD_SLOTS; i++)
        if (work[i].kind == 0 || i > highestwork) return i;
    i32 oldest = -1;
    const u32 now = Timer();
    for (i32 i = 0; i < BGLOAD_SLOTS; i++) {
        const workrec& w = work[i];
        // The unsigned difference stays right when the timer wraps. With a limit of 1000, a job
        // done at 5000 is spared at 5999 and can be taken at 6000.
        if (w.state != 1 || static_cast<i32>(now - w.donetime) < bgload_reclaimms) continue;
        // Comparing by signed difference keeps the order across a wrap: 0xFFFFFFFF against 2 gives
        // -3, so it counts as older.
        if (oldest < 0 || static_cast<i32>(w.doneseq - work[oldest].doneseq) < 0) oldest = i;
    }
    if (oldest < 0) return -1;
    workrec& w = work[oldest];
    Dbg_printf0("bgload: taking back slot %d, whose result for '%s' was never collected\n", oldest, w.file);
    // Only loaded pixels belong to the table; those of a save job are the caller's.
    if (w.kind == 1 && w.pixels) myfree(w.pixels);
    w.kind = 0;
    w.pixels = nullptr;
    return oldest;
}

// Finds or posts the job; returns 0 while pending, else the result (the slot then freed).
i32 request(i32 kind, const char* file, i32 key, const u8* pixels, i32 w, i32 h, i32* ow, i32* oh, u8** opixels) {
    waitsem(sem_data);
    for (i32 i = 0; i <= highestwork; i++) {
        workrec& s = work[i];
        // Kind, path and alpha or rle identify a job. Size and pixels do not, so a save to the
        // same path with the same flag joins the job already there.
        if (s.kind != kind || strcmp(s.file, file) != 0 || (kind == 1 ? s.alpha : s.rle) != key) continue;
        if (s.state <= 0) {
            postsem(sem_data);
            return 0;
        }
        const i32 r = s.result;
        if (kind == 1) {
            if (ow) *ow = s.w;
            if (oh) *oh = s.h;
            if (opixels) {
                *opixels = s.pixels;
            } else if (s.pixels) {
                // A caller that passes no pixel pointer cannot take ownership, so the image is
                // freed here.
                myfree(s.pixels);
            }
        }
        s.kind = 0;
        s.pixels = nullptr;
        postsem(sem_data);
        return r;
    }
    const i32 i = freeslot();
    // A full table looks like a pending job to the caller, whose next poll tries to post again.
    if (i < 0) {
        postsem(sem_data);
        return 0;
    }
    workrec& s = work[i];
    // Clearing the slot also sets state to 0, the value workers search for.
    s = workrec{};
    s.kind = kind;
    snprintf(s.file, sizeof s.file, "%s", file);
    if (kind == 1) {
        s.alpha = key;
    } else {
        s.rle = key;
        s.pixels = const_cast<u8*>(pixels);  // only read by the SGI writer
        s.w = w;
        s.h = h;
    }
    if (i > highestwork) highestwork = i;
    if (kind == 1)
        Dbg_printf2("bgload: New work posted, %d\n", i);
    else
        Dbg_printf2("bgload: New work posted (save sgi), %d\n", i);
    postsem(sem_data);
    // The count is raised only once the job is complete and the table released, so a woken worker
    // finds it ready.
    postsem(sem_nofwork);
    return 0;
}

}  // namespace

i32 bgload_init(i32 n) {
    if (setup) return 1;
    n = ICLAMP(n, 1, BGLOAD_MAXTHREADS);
    Dbg_printf("bgload_init: %d thread\n", n);
    // Both semaphores must exist before any thread starts, because bgthread waits on them at once.
    sem_nofwork = createsem(0);
    sem_data = createsem(1);
    for (i32 i = 0; i < BGLOAD_MAXTHREADS; i++) thrid[i] = nullptr;
    for (i32 i = 0; i < n; i++) thrid[i] = createthread(bgthread, nullptr);
    setup = true;
    return 1;
}

int bgthread(void* unused) {
    (void)unused;
    char file[sizeof work[0].file];
    for (;;) {
        waitsem(sem_nofwork);
        waitsem(sem_data);
        i32 i = 0;
        while (i <= highestwork && !(work[i].state == 0 && (work[i].kind == 1 || work[i].kind == 2))) i++;
        if (i > highestwork) {
            printf("bgthread, no work\n");
            postsem(sem_data);
            continue;
        }
        workrec& s = work[i];
        // While state is -1 no other worker claims the slot, and neither request nor freeslot
        // releases it, so s still refers to this job after the unlocked work.
        s.state = -1;
        // The job's parameters, taken while the table is held.
        const i32 kind = s.kind, alpha = s.alpha, rle = s.rle;
        i32 w = s.w, h = s.h;
        const u8* out = s.pixels;
        memcpy(file, s.file, sizeof file);
        postsem(sem_data);

        u8* pixels = nullptr;
        i32 r = 0;
        if (kind == 1)
            pixels = anyfile2rgba32(file, &w, &h, alpha);
        else
            r = rgba32_2_sgifile(out, w, h, file, rle);

        waitsem(sem_data);
        if (kind == 1) {
            s.w = w;
            s.h = h;
            s.pixels = pixels;
            // A failed load is stored as -1, since 0 tells the caller to keep waiting.
            s.result = pixels ? 1 : -1;
        } else {
            s.result = r;
        }
        s.state = 1;
        s.donetime = Timer();
        s.doneseq = ++doneseq;
        postsem(sem_data);
    }
}

i32 bgload_anyfile2rgba32(const char* file, i32* w, i32* h, i32 alpha, u8** pixels) {
    if (pixels) *pixels = nullptr;
    return request(1, file, alpha, nullptr, 0, 0, w, h, pixels);
}

i32 bgload_rgba2sgifile(const u8* pixels, i32 w, i32 h, const char* file, i32 rle) {
    Dbg_printf2("bgload %s\n", file);
    return request(2, file, rle, pixels, w, h, nullptr, nullptr, nullptr);
}

i32 bgload_CreateMaxTexture(const char* file, i32 alpha, i32 bright, i32 texmode, i32 maxsize) {
    i32 w = 0, h = 0;
    u8* img = nullptr;
    const i32 r = bgload_anyfile2rgba32(file, &w, &h, alpha, &img);
    if (r == 0) return 0;
    if (r < 0) bugv("bgload_CMT failed '%s'", file);
    Dbg_printf2("bgload_CreateMaxTexture %s, alpha %d, mipmaps %d, magfilt %d, minfilt %d, compr %d\n", file, alpha,
                usemipmaps, usemagfilter, useminfilter, usetexcompression);
    // The size recorded is that of the file, before any halving.
    createtexture_width = w;
    createtexture_height = h;
    if (maxsize > 0) {
        // Both edges are halved until the longer one fits: 1000 x 300 with maxsize 256 becomes 500
        // x 150, then 250 x 75.
        while (w > maxsize || h > maxsize) {
            ZoomDown32(img, w, h);
            w /= 2;
            h /= 2;
        }
    }
    const i32 n = w * h;
    if (bright != 100)
        for (i32 i = 0; i < n * 4; i++)
            if ((i & 3) != 3) img[i] = static_cast<u8>(IMIN(255, img[i] * bright / 100));
    if (alpha == 5)
        for (i32 i = 0; i < n; i++) {
            u8* p = img + static_cast<size_t>(i) * 4;
            // The weights add up to 100 and the 50 rounds to nearest: 200, 100, 50 gives 12800 /
            // 100 = 128.
            const u8 g = static_cast<u8>((35 * p[0] + 50 * p[1] + 15 * p[2] + 50) / 100);
            p[0] = p[1] = p[2] = g;
        }
    const i32 tex = RGBA2Texture(w, h, img, alpha != 0, texmode);
    myfree(img);
    return tex;
}

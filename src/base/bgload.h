// Background loader: image files read and decoded (or RGBA images written as SGI files) by one to
// four loader threads, so that the frame loop never waits for the disk. The main thread posts a job
// to a table of 20 slots and asks again on later frames with the same file; the call that finds
// the job done returns its result and frees the slot.
#pragma once

#include "base/short.h"

struct SDL_semaphore;
struct SDL_Thread;

inline constexpr int BGLOAD_SLOTS = 20;
inline constexpr int BGLOAD_MAXTHREADS = 4;

// One job slot.
struct workrec {
    i32 kind;         // 0 free, 1 load an image file into RGBA pixels, 2 save RGBA pixels as an SGI file
    i32 state;        // 0 posted, -1 being worked on, 1 done
    char file[2500];  // the image file's path
    i32 alpha;        // kind 1: the loader's alpha mode; kind 2: 0
    i32 rle;          // kind 2: the SGI storage flag; kind 1: 0
    i32 result;       // kind 1: 1 loaded, -1 failed; kind 2: the SGI writer's result
    u8* pixels;       // kind 1: the decoded pixels (guarded heap), null after a failure; kind 2: the caller's
    i32 w, h;         // the image's size in pixels
    u32 donetime;     // Timer() when the job was done
    u32 doneseq;      // order in which jobs were done
};

extern workrec work[BGLOAD_SLOTS];
extern i32 highestwork;             // highest slot ever used; -1 at start
extern SDL_semaphore* sem_data;     // binary: guards work and highestwork
extern SDL_semaphore* sem_nofwork;  // one count per posted job
extern SDL_Thread* thrid[BGLOAD_MAXTHREADS];
// A done job whose result nobody collected for this many milliseconds is taken back when the table
// is full and a new job needs a slot (1000).
extern i32 bgload_reclaimms;

i32 bgload_init(i32 n);  // starts n threads (held to 1 .. 4) once; returns 1
// 0 while the image is not ready (the first call posts the job); then, once, the result (1 or -1)
// with the size and the pixels (null after a failure), which the caller then owns (myfree).
i32 bgload_anyfile2rgba32(const char* file, i32* w, i32* h, i32 alpha, u8** pixels);
// The same protocol for writing pixels as an SGI file; the pixels must stay valid until the result.
i32 bgload_rgba2sgifile(const u8* pixels, i32 w, i32 h, const char* file, i32 rle);
// 0 while the image is pending; then a texture of at most maxsize pixels an edge (0: no limit),
// brightened by bright percent, grey for alpha 5. A file that cannot be loaded stops the program.
i32 bgload_CreateMaxTexture(const char* file, i32 alpha, i32 bright, i32 texmode, i32 maxsize);
int bgthread(void* unused);  // the body of each loader thread; never returns

// Wrappers over SDL's threads and semaphores.
#include "base/threads.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <cstdio>

// Failure means a null pointer from the two creators and a negative number from wait and post;
// nothing here retries or exits, so the caller still has to test what it gets back.
SDL_semaphore* createsem(unsigned initial) {
    SDL_sem* s = SDL_CreateSemaphore(initial);
    if (!s) printf("createsem error\n");
    return s;
}

int waitsem(SDL_semaphore* sem) {
    int r = SDL_SemWait(sem);
    if (r < 0) printf("waitsem error\n");
    return r;
}

int postsem(SDL_semaphore* sem) {
    int r = SDL_SemPost(sem);
    if (r < 0) printf("postsem error\n");
    return r;
}

SDL_Thread* createthread(int (*fn)(void*), void* data) {
    SDL_Thread* t = SDL_CreateThread(fn, data);
    if (!t) printf("createthread error\n");
    return t;
}

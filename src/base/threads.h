// Thin wrappers over SDL's threads and semaphores, shared by the background loader, the workers
// that build the map's ground picture and the network threads. Each prints a line on standard
// output when SDL reports a failure and returns SDL's result unchanged.
#pragma once

struct SDL_semaphore;
struct SDL_Thread;

SDL_semaphore* createsem(unsigned initial);              // "createsem error" on failure
int waitsem(SDL_semaphore* sem);                         // "waitsem error"
int postsem(SDL_semaphore* sem);                         // "postsem error"
SDL_Thread* createthread(int (*fn)(void*), void* data);  // "createthread error"

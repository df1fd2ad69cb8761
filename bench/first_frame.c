/* Preloaded into mygame by bench/run: the first frame that reaches the screen
 * (SDL_RenderPresent in the window host; in the headless runner the flush of
 * its first shot) ends the process, after one line on stderr with the time
 * since MYGAME_LAUNCH_T0 (seconds since the epoch, as bash's EPOCHREALTIME
 * gives them just before it starts the game). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void firstFrame(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("MYGAME_LAUNCH_T0");
    if (t0) {
        const double ms = ((double)now.tv_sec + (double)now.tv_nsec / 1e9 - strtod(t0, NULL)) * 1000;
        fprintf(stderr, "first-frame-ms %.2f\n", ms);
    }
    fflush(stderr);
    _exit(0);
}

void SDL_RenderPresent(void* renderer) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    firstFrame();
}

int SDL_RenderFlush(void* renderer) {
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderFlush");
    if (real) real(renderer);
    firstFrame();
    return 0;
}

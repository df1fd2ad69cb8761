/* Preloaded into mygame by bench/run. By default the first frame that
 * reaches the screen (SDL_RenderPresent in the window host; in the headless
 * runner the flush of its first shot) ends the process, after one line on
 * stderr with the time since MYGAME_LAUNCH_T0 (seconds since the epoch, as
 * bash's EPOCHREALTIME gives them just before it starts the game).
 *
 * With MYGAME_COUNT_PRESENTS set the game runs on, and at its end one line
 * "presents N SECONDS CPU_MS WORST_MS" gives the frames presented, the
 * seconds from the first to the last, the presenting thread's CPU time a
 * frame and the longest gap between two presents. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double seconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void firstFrame(void) {
    const double now = seconds(CLOCK_REALTIME);
    const char* t0 = getenv("MYGAME_LAUNCH_T0");
    if (t0) fprintf(stderr, "first-frame-ms %.2f\n", (now - strtod(t0, NULL)) * 1000);
    fflush(stderr);
    _exit(0);
}

static long presents;
static double firstAt, lastAt, firstCpu, lastCpu, worstGap;

static void counted(void) {
    const double now = seconds(CLOCK_MONOTONIC), cpu = seconds(CLOCK_THREAD_CPUTIME_ID);
    if (presents == 0) {
        firstAt = now;
        firstCpu = cpu;
    } else if (now - lastAt > worstGap) {
        worstGap = now - lastAt;
    }
    lastAt = now;
    lastCpu = cpu;
    ++presents;
}

__attribute__((destructor)) static void report(void) {
    if (!getenv("MYGAME_COUNT_PRESENTS") || presents == 0) return;
    const double frames = presents > 1 ? (double)(presents - 1) : 1;
    fprintf(stderr, "presents %ld %.3f %.2f %.2f\n", presents, lastAt - firstAt, (lastCpu - firstCpu) * 1000 / frames,
            worstGap * 1000);
}

void SDL_RenderPresent(void* renderer) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    if (getenv("MYGAME_COUNT_PRESENTS"))
        counted();
    else
        firstFrame();
}

int SDL_RenderFlush(void* renderer) {
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderFlush");
    const int status = real ? real(renderer) : -1;
    if (!getenv("MYGAME_COUNT_PRESENTS")) firstFrame();
    return status;
}

/* Compares the window host's picture of a moment with the headless runner's
 * picture of the same moment: same size, not blank, and alike (the window may
 * filter textures differently, so small differences are allowed). */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Returns a surface the caller must free, or NULL when reading or converting fails. RGBA32 puts
   the bytes in the order R, G, B, A on any machine, which rgb() relies on. */
static SDL_Surface* load(const char* file) {
    SDL_Surface* raw = IMG_Load(file);
    if (!raw) {
        fprintf(stderr, "cannot read %s: %s\n", file, IMG_GetError());
        return NULL;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

/* Rows are stepped by pitch, which is in bytes and can exceed w * 4. Alpha is dropped: bytes 255,
   128, 0 give 0xFF8000. */
static Uint32 rgb(const SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * 4;
    return (Uint32)p[0] << 16 | (Uint32)p[1] << 8 | p[2];
}

static int cmpu32(const void* a, const void* b) {
    Uint32 x = *(const Uint32*)a, y = *(const Uint32*)b;
    return x < y ? -1 : x > y;
}

static int distinctColours(const SDL_Surface* s) {
    const int n = s->w * s->h;
    Uint32* all = malloc(sizeof(Uint32) * (size_t)n);
    int i = 0, distinct = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) all[i++] = rgb(s, x, y);
    /* Sorting puts equal colours side by side, so counting the places where the value changes is
       enough: 5 2 5 2 becomes 2 2 5 5, giving 2. */
    qsort(all, (size_t)n, sizeof(Uint32), cmpu32);
    for (i = 0; i < n; ++i)
        if (i == 0 || all[i] != all[i - 1]) ++distinct;
    free(all);
    return distinct;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s WINDOW.png HEADLESS.png\n", argv[0]);
        return 2;
    }
    SDL_Surface* window = load(argv[1]);
    SDL_Surface* headless = load(argv[2]);
    if (!window || !headless) return 1;
    /* Must come before the pixel loop, which reads both pictures at the window's coordinates. */
    if (window->w != headless->w || window->h != headless->h) {
        fprintf(stderr, "window picture is %dx%d, headless %dx%d\n", window->w, window->h, headless->w, headless->h);
        return 1;
    }
    const int colours = distinctColours(window);
    /* Mean difference per channel, and the share of pixels that differ a lot. */
    double sum = 0;
    long far = 0;
    for (int y = 0; y < window->h; ++y)
        for (int x = 0; x < window->w; ++x) {
            Uint32 a = rgb(window, x, y), b = rgb(headless, x, y);
            int worst = 0;
            /* Shifts 0, 8 and 16 pick blue, green and red. The casts to int keep the difference
               signed for abs(). */
            for (int shift = 0; shift <= 16; shift += 8) {
                int d = abs((int)((a >> shift) & 255) - (int)((b >> shift) & 255));
                sum += d;
                if (d > worst) worst = d;
            }
            /* One channel is enough: a pixel off by 100 in red alone counts as far. */
            if (worst > 96) ++far;
        }
    const double pixels = (double)window->w * window->h;
    const double mean = sum / (pixels * 3);
    const double farShare = far / pixels;
    printf("window picture: %d colours; against headless: mean difference %.2f, %.2f%% of pixels far off\n", colours,
           mean, farShare * 100);
    int ok = 1;
    if (colours < 64) {
        fprintf(stderr, "the window picture is blank or nearly so (%d colours)\n", colours);
        ok = 0;
    }
    /* The two limits catch different faults. A shift of 20 in every channel has no far pixels but
       a mean of 20; 6% of pixels off by 100 in every channel have a mean of only 6 but exceed the
       5% share. */
    if (mean > 12 || farShare > 0.05) {
        fprintf(stderr, "the window picture does not look like the headless one\n");
        ok = 0;
    }
    SDL_FreeSurface(window);
    SDL_FreeSurface(headless);
    return ok ? 0 : 1;
}
